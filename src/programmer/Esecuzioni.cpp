#include "programmer/Esecuzioni.h"

#include "programmer/FileDati.h"
#include "programmer/Programmatore.h"
#include "programmer/Protocollo.h"

#include "common/Vocabolario.h"

#include <algorithm>

namespace vardo
{

namespace
{

// The progress bar is 16-bit signed; a count past its range stays at the top.
qint16 a16(qint64 v)
{
    return qint16(std::clamp<qint64>(v, 0, 32767));
}

void avanza(Interfaccia &ui)
{
    ui.impostaValore(a16(qint64(ui.valore()) + 1));
}

void preparaBarra(Interfaccia &ui, qint64 lunghezza, int blocco)
{
    ui.impostaMassimo(a16((lunghezza - 1) / blocco + 3));
    ui.mostraBarra(true);
    ui.impostaValore(0);
}

// Every kind 1 and kind 3 run ends with the bar hidden, whichever way it ends.
class BarraNascosta
{
public:
    explicit BarraNascosta(Interfaccia &ui) : m_ui(ui) {}
    ~BarraNascosta() { m_ui.mostraBarra(false); }
    BarraNascosta(const BarraNascosta &) = delete;
    BarraNascosta &operator=(const BarraNascosta &) = delete;

private:
    Interfaccia &m_ui;
};

// The file of a chosen code: ZV and the code.
std::optional<QByteArray> fileScelto(const QString &cartellaFile, const SezioneProgramma &s,
                                     const Dialetto &d)
{
    return leggiFileCodice(cartellaFile, PREFISSO_FILE_DATI + s.codice, QString::fromLatin1(d.estensione));
}

// The blocks of a write reach past the top of the 16-bit address space: the
// addresses would wrap to 0x0000 and overwrite what lies there.
bool oltreIndirizzi(quint16 inizio, quint8 dimensione, qint64 lunghezza)
{
    const qint64 blocchi = (lunghezza + dimensione - 1) / dimensione;
    return qint64(inizio) + blocchi * dimensione > 0x10000;
}

// The blocks of section i's file would reach the address of another section
// and overwrite its code.
bool sopraAltraSezione(const std::array<quint16, NUMERO_SEZIONI> &indirizzi, int i, quint8 dimensione,
                       qint64 lunghezza)
{
    const qint64 inizio = indirizzi[std::size_t(i)];
    const qint64 fine = inizio + (lunghezza + dimensione - 1) / dimensione * dimensione;
    for (int j = 0; j < NUMERO_SEZIONI; ++j)
        if (j != i && indirizzi[std::size_t(j)] >= inizio && indirizzi[std::size_t(j)] < fine)
            return true;
    return false;
}

// Printable ASCII only: what a section's name is made of.
bool nomeStampabile(const QString &testo)
{
    for (QChar ch : testo)
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7E)
            return false;
    return true;
}

// The bytes of the sections the user did not choose, read from the remote:
// each asked twice (the answer carries no check) and starting with the name
// read for it. 15 when a section's bytes cannot be had so; the sizes are
// those of the header (the fourth, which the size answer leaves out, read
// from the header itself).
ConEsito<std::array<QByteArray, NUMERO_SEZIONI>> sezioniTenute(const SessioneHid &c, const StatoTipo3 &stato,
                                                               const Selezione &selezione)
{
    ConEsito<std::array<QByteArray, NUMERO_SEZIONI>> r;
    const quint8 maschere = quint8(stato.configurazione.at(0));
    std::array<quint16, NUMERO_SEZIONI> dimensioni = stato.dimensioni;
    const auto leggiDue = [&](quint16 indirizzo, int quanti) -> std::optional<QByteArray> {
        QByteArray byte;
        for (int da = 0; da < quanti; da += LETTURA_MASSIMA) {
            const quint8 k = quint8(std::min(LETTURA_MASSIMA, quanti - da));
            const Letto<QByteArray> primo = leggiMemoriaTipo3(c, quint16(indirizzo + da), k);
            if (!primo.ok())
                return std::nullopt;
            const Letto<QByteArray> secondo = leggiMemoriaTipo3(c, quint16(indirizzo + da), k);
            if (!secondo.ok() || secondo.valore != primo.valore)
                return std::nullopt;
            byte.append(primo.valore);
        }
        return byte;
    };
    const bool quartaTenuta = !selezione[3].scelta && !(maschere & mascheraSezione(3));
    if (quartaTenuta) {
        const std::optional<QByteArray> quarta = leggiDue(quint16(stato.origine + 6), 2);
        if (!quarta)
            return {Esito::ErroreModelli, {}};
        dimensioni[3] = quint16(quint8(quarta->at(0)) | quint8(quarta->at(1)) << 8);
        int totale = 8;
        for (int i = 0; i < NUMERO_SEZIONI; ++i)
            if (!(maschere & mascheraSezione(i)))
                totale += dimensioni[std::size_t(i)];
        if (dimensioni[3] < LUNGHEZZA_NOME_TIPO3 || stato.origine % PAGINA_TIPO3 + totale > PAGINA_TIPO3)
            return {Esito::ErroreDelta, {}};
    }
    quint16 indirizzo = quint16(stato.origine + 8);
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        const auto s = std::size_t(i);
        if (maschere & mascheraSezione(i))
            continue;
        if (!selezione[s].scelta) {
            const std::optional<QByteArray> byte = leggiDue(indirizzo, dimensioni[s]);
            if (!byte || stato.nomi[s].illeggibile ||
                rifilaSpazi(QString::fromLatin1(byte->left(LUNGHEZZA_NOME_TIPO3))) != stato.nomi[s].codice)
                return {Esito::ErroreModelli, {}};
            r.valore[s] = *byte;
        }
        indirizzo = quint16(indirizzo + dimensioni[s]);
    }
    return r;
}

// The kind 3 image of the chosen files and the kept bytes: 8 bytes of sizes,
// then the sections in order; 1 when a chosen file is missing, 16 when the
// image does not fit its page.
ImmagineTipo3 componiImmagine(const QString &cartellaFile, const Dialetto &d, const Selezione &selezione,
                              const std::array<QByteArray, NUMERO_SEZIONI> &tenute, quint16 origine,
                              std::array<QByteArray, NUMERO_SEZIONI> &sezioni)
{
    ImmagineTipo3 r;
    r.immagine = QByteArray(8, '\0');
    bool mancante = false;
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        const auto s = std::size_t(i);
        if (selezione[s].scelta) {
            const std::optional<QByteArray> file = fileScelto(cartellaFile, selezione[s], d);
            if (!file) {
                mancante = true;
                break;
            }
            sezioni[s] = *file;
        } else {
            sezioni[s] = tenute[s];
        }
        if (sezioni[s].isEmpty()) {
            r.configurazione0 = quint8(r.configurazione0 + mascheraSezione(i));
            continue;
        }
        r.immagine.append(sezioni[s]);
        r.immagine[2 * i] = char(sezioni[s].size() & 0xFF);
        r.immagine[2 * i + 1] = char((sezioni[s].size() >> 8) & 0xFF);
    }
    if (r.immagine.size() + origine % PAGINA_TIPO3 > PAGINA_TIPO3)
        r.esito = Esito::TroppiDati;
    else if (mancante)
        r.esito = Esito::FileNonTrovato;
    return r;
}

QString nomeDi(int sezione)
{
    return nomeSezione(SEZIONI[std::size_t(sezione)]);
}

// The kind 1 configuration block as written: bytes 2i + 2 and 2i + 3 are
// section i's marks, the rest is the block's own.
void aggiungiConfigurazioneTipo1(Scritto *scritto, quint16 indirizzo, const QByteArray &byte)
{
    if (!scritto)
        return;
    scritto->aggiungi(-1, ZONA_CONFIGURAZIONE, indirizzo, byte.left(2));
    for (int i = 0; i < NUMERO_SEZIONI; ++i)
        scritto->aggiungi(i, nomeDi(i), quint16(indirizzo + 2 + 2 * i), byte.mid(2 + 2 * i, 2));
    const int resto = 2 + 2 * NUMERO_SEZIONI;
    scritto->aggiungi(-1, ZONA_CONFIGURAZIONE, quint16(indirizzo + resto), byte.mid(resto));
}

} // namespace

Esito scriviBlocchi(const SessioneHid &c, const Dialetto &d, Interfaccia &ui, quint16 inizio,
                    quint8 dimensione, qint32 lunghezza, const QByteArray &dati, quint16 *contatorePunti)
{
    if (dimensione == 0)
        return Esito::FileNonTrovato;
    if (oltreIndirizzi(inizio, dimensione, lunghezza))
        return Esito::TroppiDati;
    qint32 offset = 0;
    quint16 indirizzo = inizio;
    int fallimenti = 0;
    Esito esito = Esito::Successo;
    while (offset < lunghezza && fallimenti < 2) {
        if (contatorePunti) {
            if (*contatorePunti < 5) {
                ui.impostaStato(ui.testoStato() + u'.');
                ++*contatorePunti;
            } else {
                QString testo = ui.testoStato();
                testo.chop(5);
                ui.impostaStato(testo);
                *contatorePunti = 0;
            }
        }
        esito = scriviBlocco(c, d, indirizzo, dimensione, dati, offset) == Riscontro::Risposto
                    ? Esito::Successo
                    : Esito::FileNonTrovato;
        if (esito != Esito::Successo) {
            ++fallimenti;
            continue;
        }
        indirizzo = quint16(indirizzo + dimensione);
        offset += dimensione;
        avanza(ui);
        fallimenti = 0;
    }
    return esito;
}

ConEsito<BloccoConfigurazione> leggiBloccoConfigurazione(const SessioneHid &c, const Dialetto &d,
                                                         Esito codice,
                                                         const std::array<quint16, NUMERO_SEZIONI> *sezioni)
{
    const Letto<quint16> indirizzo = leggiIndirizzoConfigurazione(c, d);
    if (!indirizzo.ok())
        return {codice, {}};
    const int fine = indirizzo.valore + DIMENSIONE_CONFIGURAZIONE_TIPO1;
    if (fine > 0x10000)
        return {codice, {}};
    if (indirizzo.valore < INDIRIZZO_AGGIORNAMENTO + DIMENSIONE_AGGIORNAMENTO &&
        fine > INDIRIZZO_AGGIORNAMENTO)
        return {codice, {}};
    if (sezioni && fine > *std::min_element(sezioni->begin(), sezioni->end()))
        return {codice, {}};
    ConEsito<BloccoConfigurazione> r;
    r.valore.indirizzo = indirizzo.valore;
    for (int i = 0; i < 64; i += 16) {
        const Letto<QByteArray> memoria = leggiMemoria(c, quint16(indirizzo.valore + i), 17);
        if (!memoria.ok())
            return {codice, {}};
        r.valore.byte.append(memoria.valore.left(16));
    }
    return r;
}

Esito programmaTipo1(const SessioneHid &c, const Dialetto &d, Interfaccia &ui, const Selezione &selezione,
                     const QString &cartellaFile, Scritto *scritto)
{
    BarraNascosta barra(ui);
    // A read that fails is a read error, not a missing file: the window keeps
    // the user's choice for another try.
    const Letto<std::array<quint16, NUMERO_SEZIONI>> indirizzi = leggiIndirizziSezioni(c, d);
    if (!indirizzi.ok())
        return Esito::ErroreDati;
    // Where the configuration lies is known before any section is written: a
    // block that cannot lie there stops the run with nothing written.
    const ConEsito<BloccoConfigurazione> configurazione =
        leggiBloccoConfigurazione(c, d, Esito::ErroreVersione, &indirizzi.valore);
    if (!configurazione.ok())
        return configurazione.esito;

    quint8 dimensione = 0;
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        const SezioneProgramma &s = selezione[std::size_t(i)];
        if (!s.scelta)
            continue;
        ui.impostaStato(testoProgrammazioneBlocco(i));
        ui.cedi();
        const std::optional<QByteArray> file = fileScelto(cartellaFile, s, d);
        if (!file)
            return Esito::FileNonTrovato;
        const Letto<quint8> blocco = leggiDimensioneBlocco(c);
        if (!blocco.ok())
            return Esito::ErroreCancellazione;
        dimensione = blocco.valore;
        const quint16 indirizzo = indirizzi.valore[std::size_t(i)];
        // "x at most 65535": a file that would run past the top of the
        // address space is refused before its first block is written.
        if (oltreIndirizzi(indirizzo, dimensione, file->size()) ||
            sopraAltraSezione(indirizzi.valore, i, dimensione, file->size()))
            return Esito::TroppiDati;
        preparaBarra(ui, file->size(), dimensione);
        quint16 punti = 0;
        const Esito esito =
            scriviBlocchi(c, d, ui, indirizzo, dimensione, qint32(file->size()), *file, &punti);
        if (scritto)
            scritto->aggiungi(i, nomeDi(i), indirizzo, inBlocchi(*file, file->size(), dimensione));
        if (esito != Esito::Successo)
            return Esito::ErroreProgrammazione;
    }

    QByteArray blocco = configurazione.valore.byte;
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        if (!selezione[std::size_t(i)].scelta)
            continue;
        blocco[2 * i + 2] = char(0x80);
        blocco[2 * i + 3] = char(i);
    }
    // A configuration block that was not written back is a failed write.
    const Esito esito =
        scriviBlocchi(c, d, ui, configurazione.valore.indirizzo, dimensione, qint32(blocco.size()), blocco);
    aggiungiConfigurazioneTipo1(scritto, configurazione.valore.indirizzo,
                                inBlocchi(blocco, blocco.size(), dimensione));
    if (esito != Esito::Successo)
        return Esito::ErroreProgrammazione;
    return Esito::Successo;
}

Esito aggiornaTelecomando(const SessioneHid &c, const Dialetto &d, Interfaccia &ui,
                          const QByteArray &bloccoAggiornamento, Scritto *scritto)
{
    const QString didascalia = testoAggiornamento();
    auto passo = [&](int punti) {
        ui.impostaStato(punti == 0 ? didascalia : didascalia + u' ' + QString(punti, u'.'));
    };
    auto comeAggiornamento = [](Esito e) { return e == Esito::ErroreVersione ? e : Esito::ErroreDelta; };

    passo(0);
    if (!interroga4(c, d).ok())
        return Esito::ErroreDelta;
    passo(1);
    if (!interroga7(c, d).ok())
        return Esito::ErroreDelta;
    passo(2);
    const Letto<quint8> dimensione = leggiDimensioneBlocco(c);
    if (!dimensione.ok())
        return Esito::ErroreDelta;
    passo(3);
    // Without a whole update block there is nothing to send: the step fails
    // rather than write a short or empty block.
    if (bloccoAggiornamento.size() != DIMENSIONE_AGGIORNAMENTO)
        return Esito::ErroreDelta;
    // The configuration address answer carries no check: the section
    // addresses (which do) tell where the block can lie, as in the run, and
    // both are known before the update block is written.
    const Letto<std::array<quint16, NUMERO_SEZIONI>> sezioni = leggiIndirizziSezioni(c, d);
    if (!sezioni.ok())
        return Esito::ErroreDelta;
    const ConEsito<BloccoConfigurazione> configurazione =
        leggiBloccoConfigurazione(c, d, Esito::ErroreVersione, &sezioni.valore);
    if (!configurazione.ok())
        return comeAggiornamento(configurazione.esito);
    const Esito scrittura = scriviBlocchi(c, d, ui, INDIRIZZO_AGGIORNAMENTO, dimensione.valore,
                                          DIMENSIONE_AGGIORNAMENTO, bloccoAggiornamento);
    if (scritto)
        scritto->aggiungi(-1, ZONA_AGGIORNAMENTO, INDIRIZZO_AGGIORNAMENTO,
                          inBlocchi(bloccoAggiornamento, DIMENSIONE_AGGIORNAMENTO, dimensione.valore));
    if (scrittura != Esito::Successo)
        return comeAggiornamento(scrittura);
    passo(4);
    passo(5);
    QByteArray blocco = configurazione.valore.byte;
    blocco[52] = char(0x31);
    const Esito riscrittura = scriviBlocchi(c, d, ui, configurazione.valore.indirizzo, dimensione.valore,
                                            qint32(blocco.size()), blocco);
    aggiungiConfigurazioneTipo1(scritto, configurazione.valore.indirizzo,
                                inBlocchi(blocco, blocco.size(), dimensione.valore));
    if (scritto)
        scritto->aggiornato = true;
    return riscrittura == Esito::Successo ? Esito::Successo : comeAggiornamento(riscrittura);
}

Esito programmaTipo2(const SessioneHid &c, const Dialetto &d, Interfaccia &ui, const Selezione &selezione,
                     const QString &cartellaFile, Scritto *scritto)
{
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        const SezioneProgramma &s = selezione[std::size_t(i)];
        if (!s.scelta)
            continue;
        const quint16 base = baseSezioneTipo2(i);
        const std::optional<QByteArray> file = fileScelto(cartellaFile, s, d);
        if (!file)
            return Esito::FileNonTrovato;
        const QByteArray immagine = sezioneTipo2(*file);
        // From its first erase on, the section holds what this run makes of it.
        if (scritto)
            scritto->aggiungi(i, nomeDi(i), base, immagine);

        // Caption and yield before each half, so the window is serviced
        // between the two erases too.
        for (const quint16 meta : {base, quint16(base + 0x200)}) {
            ui.impostaStato(testoCancellazioneBlocco(i));
            ui.cedi();
            if (cancella(c, d, meta) != Riscontro::Risposto)
                return Esito::ErroreCancellazione;
        }

        ui.impostaStato(testoProgrammazioneBlocco(i));
        for (int p = 0; p < 16; ++p) {
            bool scritto = false;
            for (int tentativo = 0; tentativo < 3 && !scritto; ++tentativo)
                scritto = scriviPezzo(c, d, quint16(base + 64 * p), immagine, 64 * p) == Riscontro::Risposto;
            if (!scritto)
                return Esito::ErroreProgrammazione;
        }
    }
    return Esito::Successo;
}

Esito scriviImmagine(const SessioneHid &c, const Dialetto &d, Interfaccia &ui, const QByteArray &immagine,
                     quint16 origine)
{
    preparaBarra(ui, immagine.size(), BLOCCO_TIPO3);
    ui.cedi();
    quint16 indirizzo = origine;
    for (qint32 offset = 0; offset <= immagine.size() - 1; offset += BLOCCO_TIPO3) {
        if (scriviBloccoTipo3(c, d, indirizzo, immagine, offset) != Riscontro::Risposto)
            return Esito::ErroreProgrammazione;
        avanza(ui);
        ui.cedi();
        indirizzo = quint16(indirizzo + BLOCCO_TIPO3);
    }
    return Esito::Successo;
}

Esito programmaTipo3(const SessioneHid &c, const Dialetto &d, const Attesa &attesa,
                     const Selezione &selezione, const QString &cartellaFile,
                     std::optional<Selezione> *istantanea, Scritto *scritto)
{
    Interfaccia &ui = attesa.interfaccia;
    BarraNascosta barra(ui);

    Esito esito = sincronizza(c, attesa);
    if (esito != Esito::Successo)
        return esito;
    StatoTipo3 stato;
    esito = leggiStatoTipo3(c, d, stato);
    if (esito != Esito::Successo)
        return esito;
    if (istantanea) {
        // A snapshot with a name missing would let the job write over a code
        // nobody saved.
        for (const SezioneProgramma &nome : stato.nomi)
            if (nome.nonRisposto)
                return Esito::ErroreModelli;
        *istantanea = stato.nomi;
    }
    const ConEsito<std::array<QByteArray, NUMERO_SEZIONI>> tenute = sezioniTenute(c, stato, selezione);
    if (!tenute.ok())
        return tenute.esito;
    std::array<QByteArray, NUMERO_SEZIONI> sezioni;
    const ImmagineTipo3 immagine =
        componiImmagine(cartellaFile, d, selezione, tenute.valore, stato.origine, sezioni);
    if (immagine.esito != Esito::Successo)
        return immagine.esito;
    esito = sincronizza(c, attesa);
    if (esito != Esito::Successo)
        return esito;

    ui.impostaStato(testoProgrammazioneInCorso(attesa.lingua));
    ui.abilitaAnnulla(false);

    const Esito scrittura = scriviImmagine(c, d, ui, immagine.immagine, stato.origine);
    if (scritto) {
        scritto->origine = stato.origine;
        // The image as the blocks carry it: each section's size in the
        // header, each section, and the zeros of the last block (with the
        // last stretch).
        const QByteArray inviata = inBlocchi(immagine.immagine, immagine.immagine.size(), BLOCCO_TIPO3);
        std::vector<std::pair<int, qsizetype>> pezzi;
        for (int i = 0; i < NUMERO_SEZIONI; ++i)
            pezzi.emplace_back(i, 2);
        for (int i = 0; i < NUMERO_SEZIONI; ++i)
            if (!sezioni[std::size_t(i)].isEmpty())
                pezzi.emplace_back(i, sezioni[std::size_t(i)].size());
        qsizetype da = 0;
        for (std::size_t k = 0; k < pezzi.size(); ++k) {
            const qsizetype quanti = k + 1 == pezzi.size() ? inviata.size() - da : pezzi[k].second;
            scritto->aggiungi(pezzi[k].first, nomeDi(pezzi[k].first), quint16(stato.origine + da),
                              inviata.mid(da, quanti));
            da += quanti;
        }
    }
    if (scrittura != Esito::Successo)
        return Esito::ErroreProgrammazione;
    QByteArray configurazione = stato.configurazione;
    configurazione[0] = char(immagine.configurazione0);
    const Riscontro configurata = scriviConfigurazione(c, d, configurazione);
    if (scritto)
        scritto->aggiungi(-1, ZONA_CONFIGURAZIONE, INDIRIZZO_CONFIGURAZIONE_TIPO3, configurazione);
    if (configurata != Riscontro::Risposto)
        return Esito::ErroreProgrammazione;
    return chiudiTipo3(c) == Riscontro::Risposto ? Esito::Successo : Esito::ErroreProgrammazione;
}

std::optional<Esito> nomiScrittiTipo3(const SessioneHid &c, const Dialetto &d, const Scritto &scritto,
                                      Selezione &sezioni)
{
    if (!scritto.origine)
        return std::nullopt;
    const Letto<quint16> origine = leggiOrigineDati(c, d);
    if (!origine.ok() || origine.valore != *scritto.origine)
        return std::nullopt;
    sezioni = Selezione{};
    for (const ZonaScritta &z : scritto.zone) {
        // Each section's stretch of code follows the 8 bytes of sizes.
        if (z.sezione < 0 || z.indirizzo < *scritto.origine + 8)
            continue;
        SezioneProgramma &s = sezioni[std::size_t(z.sezione)];
        s.codice = rifilaSpazi(QString::fromLatin1(z.byte.left(LUNGHEZZA_NOME_TIPO3))).toString();
        s.scelta = true;
    }
    return Esito::LetturaEseguita;
}

QByteArray bloccoAggiornamento(const QString &cartellaFile)
{
    const std::optional<QByteArray> file =
        leggiFileDati(conBarra(cartellaFile) + QLatin1String(FILE_AGGIORNAMENTO), QString());
    if (!file || file->size() != DIMENSIONE_AGGIORNAMENTO)
        return {};
    return *file;
}

Esito leggiTipo1(const SessioneHid &c, const Dialetto &, Selezione &sezioni)
{
    const Letto<std::array<QString, NUMERO_SEZIONI>> nomi = leggiNomiTipo1(c);
    if (!nomi.ok())
        return Esito::ErroreDati;
    // The answer carries no check: a name that is not plain text is a
    // garbled answer, not what the section holds.
    for (std::size_t i = 0; i < std::size_t(NUMERO_SEZIONI); ++i) {
        if (nomeStampabile(nomi.valore[i]))
            sezioni[i].codice = nomi.valore[i];
        else
            sezioni[i].illeggibile = true;
    }
    return Esito::LetturaEseguita;
}

namespace
{

// What a kind 2 section's name bytes say.
void nomeTipo2(SezioneProgramma &sezione, const QString &nome)
{
    // An erased section reads as 0xFF throughout: it holds nothing.
    if (nome == QString(LUNGHEZZA_NOME_TIPO2, QChar(0xFF)))
        return;
    if (!nomeStampabile(nome)) {
        sezione.illeggibile = true;
        return;
    }
    sezione.codice = nome;
    sezione.scelta = true;
}

// The kind 2 names, those of the sections in `scritte` (0..3 -> the image
// written and found so) taken from there, the others read.
Esito nomiTipo2(const SessioneHid &c, Selezione &sezioni,
                const std::array<const QByteArray *, NUMERO_SEZIONI> &scritte)
{
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        SezioneProgramma &sezione = sezioni[std::size_t(i)];
        if (const QByteArray *immagine = scritte[std::size_t(i)]) {
            nomeTipo2(sezione,
                      rifilaSpazi(QString::fromLatin1(immagine->left(LUNGHEZZA_NOME_TIPO2))).toString());
            continue;
        }
        const Letto<QString> nome = leggiSezioneTipo2(c, baseSezioneTipo2(i));
        if (!nome.ok()) {
            sezione.illeggibile = true;
            sezione.nonRisposto = true;
            continue;
        }
        nomeTipo2(sezione, nome.valore);
    }
    return fineMessaggi(c) == Riscontro::Risposto ? Esito::LetturaEseguita : Esito::ErroreFineMessaggi;
}

} // namespace

Esito leggiTipo2(const SessioneHid &c, const Dialetto &, Selezione &sezioni)
{
    return nomiTipo2(c, sezioni, {});
}

std::optional<Esito> nomiScrittiTipo2(const SessioneHid &c, const Dialetto &, const Scritto &scritto,
                                      Selezione &sezioni)
{
    std::array<const QByteArray *, NUMERO_SEZIONI> scritte{};
    for (const ZonaScritta &z : scritto.zone)
        if (z.sezione >= 0 && z.indirizzo == baseSezioneTipo2(z.sezione) &&
            z.byte.size() >= LUNGHEZZA_NOME_TIPO2)
            scritte[std::size_t(z.sezione)] = &z.byte;
    sezioni = Selezione{};
    return nomiTipo2(c, sezioni, scritte);
}

Esito leggiTipo3(const SessioneHid &c, const Dialetto &d, Selezione &sezioni)
{
    StatoTipo3 stato;
    const Esito esito = leggiStatoTipo3(c, d, stato);
    sezioni = stato.nomi;
    return esito == Esito::Successo ? Esito::LetturaEseguita : esito;
}

} // namespace vardo
