#include "programmer/Simulatore.h"

#include "programmer/SimulatoreRemoto.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <deque>
#include <map>

namespace vardo
{

namespace
{

const QByteArray FRAME_SINCRONIZZAZIONE = QByteArray::fromHex("06000A01A501");
const QByteArray FRAME_FINE = QByteArray::fromHex("0603E8016401");
const QByteArray INTESTAZIONE_FILE = "VARDOSIM 1";

std::uint8_t u8(const QByteArray &b, int i)
{
    return static_cast<std::uint8_t>(b[i]);
}

bool superato(const std::optional<int> &soglia, int conteggio)
{
    return soglia && conteggio >= *soglia;
}

// A frame too short to carry its time-out field (garbage on the wire) has none.
int timeoutFrame(const QByteArray &f)
{
    return f.size() < 3 ? 0 : u8(f, 1) << 8 | u8(f, 2);
}

// An announcement is exactly L = 6, a time-out of 2000 or 3000 ms, count 1,
// the announced length, and one answer byte.
bool eAnnuncio(const QByteArray &f)
{
    if (f.size() != 6)
        return false;
    const int w = timeoutFrame(f);
    return u8(f, 3) == 1 && u8(f, 5) == 1 && (w == 2000 || w == 3000);
}

} // namespace

struct Simulatore::Stato {
    sim::Remoto remoto;
    Guasti guasti;

    // The programmer's side.
    QByteArray frameInCorso;
    std::deque<ReportIngresso> coda;
    // At the real pace: when each queued report reaches the host (ms on the
    // clock below).
    std::deque<qint64> pronti;
    Passo passo = Passo::Immediato;
    QElapsedTimer orologio;
    std::optional<std::uint8_t> annunciato;
    int annuncioMs = 0; // the time-out the pending announcement carried
    int frame = 0;
    int reportScritti = 0;
    int reportLetti = 0;
    int reportNonLetti = 0;
    int sincronizzazioni = 0;
    int scrittureAccettate = 0;
    int rifiutiFatti = 0;
    bool scrittoNellaSessione = false;
    bool sezioneGiaPersa = false;
    bool byteGiaAlterati = false;
    bool semeImpostato = false;
    std::map<std::uint8_t, int> annunciPerValore;
    std::uint32_t seme = 0x2545F491;

    // Each unplug makes a new "connection"; channels opened before it stay dead
    // even after the programmer comes back, like a handle to a removed device.
    int generazione = 0;
    bool eraScollegato = false;

    bool scollegato()
    {
        bool ora = guasti.scollegato ||
                   (superato(guasti.scollegaDopo, frame) && coda.empty() && frameInCorso.isEmpty());
        if (ora && !eraScollegato) {
            ++generazione;
            // The programmer loses power: half-received frames, queued answers
            // and a pending announcement go with it.
            frameInCorso.clear();
            coda.clear();
            pronti.clear();
            annunciato.reset();
        }
        eraScollegato = ora;
        return ora;
    }

    void ricevi(const ReportUscita &report)
    {
        ++reportScritti;
        if (frameInCorso.isEmpty() && report[1] == 0)
            return; // a zero length byte starts no frame
        const int lunghezza = frameInCorso.isEmpty() ? report[1] : u8(frameInCorso, 0);
        const int quanti = std::min<int>(8, lunghezza - static_cast<int>(frameInCorso.size()));
        frameInCorso.append(reinterpret_cast<const char *>(report.data() + 1), quanti);
        if (frameInCorso.size() == lunghezza) {
            const QByteArray f = frameInCorso;
            frameInCorso.clear();
            elabora(f);
        }
    }

    void elabora(const QByteArray &f)
    {
        const int precedenti = frame++;
        const int t = u8(f, f.size() - 1);
        QByteArray risposta;
        if (const auto alterata = guasti.rispostaAlFrame.find(precedenti);
            alterata != guasti.rispostaAlFrame.end()) {
            annunciato.reset();
            risposta = alterata->second;
        } else if (guasti.rifiutoAlFrame.count(precedenti)) {
            // Refused before the remote acted on it: an announcement is not
            // taken either.
            annunciato.reset();
            risposta = rifiuto(f);
        } else {
            risposta = rispondi(f, precedenti);
        }
        // The programmer answers at once what the remote answered; for a
        // remote that said nothing it waits out the frame's time-out first.
        const qint64 attesa = risposta.isEmpty() ? timeoutFrame(f) : 0;
        risposta = risposta.left(t);
        risposta.append(QByteArray(t - risposta.size(), 0));
        if (superato(guasti.spazzaturaDopo, precedenti) || guasti.spazzaturaAlFrame.count(precedenti))
            risposta = spazzatura(risposta);

        int report = t / 8 + 1;
        if (superato(guasti.rispostaCortaDopo, precedenti))
            --report;
        const bool persaOgni = guasti.rispostaPersaOgni && *guasti.rispostaPersaOgni > 0 &&
                               (precedenti + 1) % *guasti.rispostaPersaOgni == 0;
        if (superato(guasti.programmatoreMutoDopo, precedenti) ||
            guasti.rispostaPersaAlFrame.count(precedenti) || persaOgni)
            report = 0;
        risposta.append(QByteArray(report * 8 - risposta.size(), 0));
        for (int i = 0; i < report; ++i) {
            ReportIngresso r{};
            std::copy_n(risposta.constData() + 8 * i, 8, reinterpret_cast<char *>(r.data()));
            coda.push_back(r);
            pronti.push_back(orologio.elapsed() + attesa + i + 1);
        }
    }

    bool remotoPresente(int precedenti) const
    {
        return remoto.tipo != 0 && !superato(guasti.silenzioDopo, precedenti) &&
               !guasti.silenzioAlFrame.count(precedenti);
    }

    QByteArray rispondi(const QByteArray &f, int precedenti)
    {
        if (f == FRAME_SINCRONIZZAZIONE) {
            chiudiSessione();
            annunciato.reset();
            ++sincronizzazioni;
            if (!remotoPresente(precedenti))
                return {};
            if (guasti.rompiSerieOgni && *guasti.rompiSerieOgni > 0 &&
                sincronizzazioni % *guasti.rompiSerieOgni == 0)
                return {};
            return QByteArray(1, '\xA5');
        }
        if (f == FRAME_FINE) {
            annunciato.reset();
            if (!remotoPresente(precedenti) || remoto.tipo == 3)
                return {};
            chiudiSessione();
            return QByteArray(1, 100);
        }
        if (eAnnuncio(f))
            return annuncio(f, precedenti);

        const std::optional<std::uint8_t> annuncioPrecedente = annunciato;
        annunciato.reset();
        if (!remotoPresente(precedenti))
            return {};
        const sim::Voce *voce = sim::trovaVoce(remoto.tipo, f);
        if (!voce)
            return {};
        const std::uint8_t atteso = static_cast<std::uint8_t>(f.size() - voce->annuncioMeno);
        const std::optional<sim::Comando> c = sim::decodifica(f, voce->forma);
        if (!c || annuncioPrecedente != atteso || u8(f, 3) != atteso)
            return rifiuto(f);
        // The time-outs are part of the protocol: the command's own and the
        // one its announcement gave the programmer.
        if (timeoutFrame(f) != sim::TIMEOUT_COMANDO_MS || annuncioMs != voce->annuncioMs)
            return rifiuto(f);

        if (voce->scrittura && scritturaRifiutata())
            return rifiuto(f);
        std::optional<QByteArray> r = voce->esegui(remoto, *c);
        if (!r)
            return rifiuto(f);
        if (voce->scrittura) {
            ++scrittureAccettate;
            scrittoNellaSessione = true;
        }
        if (guasti.checksumErrataComando == c->codice &&
            (!guasti.checksumErrataIndirizzo || *guasti.checksumErrataIndirizzo == c->indirizzo)) {
            // The last byte the run asked for carries the check of every
            // judged answer; bumping it makes the answer fail.
            r->append(QByteArray(std::max<int>(0, c->t - static_cast<int>(r->size())), 0));
            if (c->t > 0)
                (*r)[c->t - 1] = static_cast<char>(u8(*r, c->t - 1) + 1);
        }
        return *r;
    }

    QByteArray annuncio(const QByteArray &f, int precedenti)
    {
        if (!remotoPresente(precedenti))
            return {};
        const std::uint8_t valore = u8(f, 4);
        annunciato = valore;
        annuncioMs = timeoutFrame(f);
        std::uint8_t eco = valore;
        if (guasti.ecoErrataAnnuncio == valore && annunciPerValore[valore]++ >= guasti.ecoErrataSalta)
            eco = static_cast<std::uint8_t>(valore + 1);
        return QByteArray(1, static_cast<char>(eco));
    }

    void chiudiSessione()
    {
        const std::optional<int> persa = guasti.sezionePersaAllaChiusura;
        if (scrittoNellaSessione && persa && !sezioneGiaPersa) {
            sezioneGiaPersa = true;
            remoto.caricaSezione(*persa, QByteArray());
        }
        if (scrittoNellaSessione && !byteGiaAlterati) {
            const auto &azzerati = guasti.azzeratiAllaChiusura;
            byteGiaAlterati = !guasti.byteAlteratiAllaChiusura.empty() || azzerati.has_value();
            for (const auto &[indirizzo, maschera] : guasti.byteAlteratiAllaChiusura)
                remoto.memoria[indirizzo] = static_cast<char>(u8(remoto.memoria, indirizzo) ^ maschera);
            if (azzerati)
                for (int i = 0; i < azzerati->second && azzerati->first + i < sim::DIMENSIONE_MEMORIA; ++i)
                    remoto.memoria[azzerati->first + i] = '\0';
        }
        scrittoNellaSessione = false;
    }

    bool scritturaRifiutata()
    {
        if (!guasti.scritturaRifiutataBlocco || scrittureAccettate != *guasti.scritturaRifiutataBlocco)
            return false;
        if (guasti.scritturaRifiutataSempre)
            return true;
        if (rifiutiFatti >= guasti.scritturaRifiutataVolte)
            return false;
        ++rifiutiFatti;
        return true;
    }

    // A refusal must fail whatever check the run applies: not 0xA5, not 100,
    // not the frame's checksum, and a non-zero byte 0 over a zero check byte
    // so that no summed check passes.
    static QByteArray rifiuto(const QByteArray &f)
    {
        const std::uint8_t checksumFrame = f.size() >= 2 ? u8(f, f.size() - 2) : 0;
        return QByteArray(1, static_cast<char>(checksumFrame == 0x5A ? 0x3C : 0x5A));
    }

    QByteArray spazzatura(const QByteArray &buona)
    {
        if (guasti.semeSpazzatura && !semeImpostato) {
            semeImpostato = true;
            seme = *guasti.semeSpazzatura;
        }
        QByteArray r(buona.size(), 0);
        for (auto &b : r) {
            seme = seme * 1664525u + 1013904223u;
            b = static_cast<char>(seme >> 24);
        }
        // Garbage never passes by chance: byte 0 is not the right answer and
        // the last byte is not the sum of those before it.
        if (!r.isEmpty() && r[0] == buona[0])
            r[0] = static_cast<char>(~u8(r, 0));
        if (r.size() >= 2 && u8(r, r.size() - 1) == sim::somma(r, 0, r.size() - 1))
            r[r.size() - 1] = static_cast<char>(u8(r, r.size() - 1) + 1);
        return r;
    }
};

class Simulatore::Canale : public CanaleHid
{
public:
    Canale(std::shared_ptr<Simulatore::Stato> s, int generazione) : s(std::move(s)), generazione(generazione)
    {
    }

    bool scrivi(const ReportUscita &report) override
    {
        if (morto())
            return false;
        // One report per millisecond on the USB wire.
        if (s->passo == Passo::Reale)
            QThread::msleep(1);
        s->ricevi(report);
        return true;
    }

    int leggi(ReportIngresso &report, int timeoutMs) override
    {
        if (morto())
            return -1;
        if (s->passo == Passo::Reale) {
            const qint64 tra =
                s->coda.empty() ? qint64(timeoutMs) + 1 : s->pronti.front() - s->orologio.elapsed();
            if (tra > timeoutMs) {
                QThread::msleep(static_cast<unsigned long>(std::max(0, timeoutMs)));
                return 0;
            }
            if (tra > 0)
                QThread::msleep(static_cast<unsigned long>(tra));
        }
        if (s->coda.empty())
            return 0; // at once: time-outs cost no real time
        report = s->coda.front();
        s->coda.pop_front();
        s->pronti.pop_front();
        ++s->reportLetti;
        return 8;
    }

private:
    bool morto() { return s->scollegato() || s->generazione != generazione; }

    std::shared_ptr<Simulatore::Stato> s;
    int generazione;
};

Simulatore::Simulatore(int tipo) : d(std::make_shared<Stato>())
{
    d->remoto = sim::Remoto::nuovo(tipo);
    d->orologio.start();
}

void Simulatore::impostaPasso(Passo passo)
{
    d->passo = passo;
}

Simulatore::~Simulatore() = default;

std::unique_ptr<CanaleHid> Simulatore::apri(std::uint16_t vendorId, std::uint16_t productId)
{
    if (vendorId != VENDOR_ID || productId != PRODUCT_ID)
        return nullptr;
    // Answers nobody read before the previous handle closed stay queued in
    // the programmer: a client that reads fewer reports than it asked for
    // reads them as the answer to its next frame, and fails there.
    if (!d->coda.empty())
        d->reportNonLetti += static_cast<int>(d->coda.size());
    if (d->scollegato())
        return nullptr;
    return std::make_unique<Canale>(d, d->generazione);
}

Simulatore::Guasti &Simulatore::guasti()
{
    return d->guasti;
}

void Simulatore::chiudiSessione()
{
    d->chiudiSessione();
}

void Simulatore::impostaIdentificativo(const QString &testo)
{
    d->remoto.impostaIdentificativo(testo);
}

QString Simulatore::identificativo() const
{
    return QString::fromLatin1(d->remoto.identificativo);
}

int Simulatore::tipo() const
{
    return d->remoto.tipo;
}

QByteArray Simulatore::memoria() const
{
    return d->remoto.memoria;
}

bool Simulatore::salva(const QString &percorso) const
{
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray testo = INTESTAZIONE_FILE + '\n';
    testo += "tipo " + QByteArray::number(d->remoto.tipo) + '\n';
    testo += "identificativo " + d->remoto.identificativo.toHex().toUpper() + "\n\n";
    testo += d->remoto.memoria;
    // Only a state written whole (a full disk writes part of it) replaces
    // the one kept before: otherwise the old file stays as it was.
    if (file.write(testo) != testo.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool Simulatore::carica(const QString &percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray tutto = file.readAll();
    const qsizetype fineIntestazione = tutto.indexOf("\n\n");
    if (fineIntestazione < 0 || tutto.size() - (fineIntestazione + 2) != sim::DIMENSIONE_MEMORIA)
        return false;
    const QList<QByteArray> righe = tutto.left(fineIntestazione).split('\n');
    if (righe.size() != 3 || righe[0] != INTESTAZIONE_FILE || !righe[1].startsWith("tipo ") ||
        !righe[2].startsWith("identificativo "))
        return false;
    bool ok = false;
    const int tipo = righe[1].mid(5).toInt(&ok);
    const QByteArray esa = righe[2].mid(15);
    const QByteArray id = QByteArray::fromHex(esa);
    if (!ok || tipo < 0 || tipo > 3 || esa.size() != 16 || id.size() != 8 ||
        id.toHex().toUpper() != esa.toUpper())
        return false;

    d->remoto.tipo = tipo;
    d->remoto.identificativo = id;
    d->remoto.memoria = tutto.mid(fineIntestazione + 2);
    return true;
}

bool Simulatore::caricaSezione(int sezione, const QByteArray &contenuto)
{
    return d->remoto.caricaSezione(sezione, contenuto);
}

QString Simulatore::nomeSezione(int sezione) const
{
    return d->remoto.nomeSezione(sezione);
}

int Simulatore::frameRicevuti() const
{
    return d->frame;
}
int Simulatore::reportScritti() const
{
    return d->reportScritti;
}
int Simulatore::reportLetti() const
{
    return d->reportLetti;
}
int Simulatore::reportNonLetti() const
{
    return d->reportNonLetti;
}

} // namespace vardo
