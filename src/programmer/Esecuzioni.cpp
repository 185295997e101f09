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
    return leggiFileCodice(cartellaFile, QStringLiteral("ZV") + s.codice, QString::fromLatin1(d.estensione));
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

QString estensione(const Dialetto &d)
{
    return QString::fromLatin1(d.estensione);
}

// Every section the user did not choose is rewritten from what the remote
// holds in it: its name must have been read, and the file that name finds
// must be the one the remote holds (its own name at its head and, where the
// header tells, the size the remote keeps for it). Any doubt is 15, before
// anything is written; a missing file is left to the image (1).
Esito nomiConfermati(const StatoTipo3 &stato, const Selezione &selezione, const QString &cartellaFile,
                     const QString &estensione)
{
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        const auto s = std::size_t(i);
        if (selezione[s].scelta)
            continue;
        const SezioneProgramma &nome = stato.nomi[s];
        if (nome.illeggibile)
            return Esito::ErroreModelli;
        if (nome.codice.isEmpty())
            continue;
        const std::optional<QByteArray> file = leggiFileCodice(cartellaFile, nome.codice, estensione);
        if (!file)
            continue;
        const bool stessoNome =
            rifilaSpazi(QString::fromLatin1(file->left(LUNGHEZZA_NOME_TIPO3))) == nome.codice;
        const bool stessaDimensione = i == 3 || file->size() == stato.dimensioni[s];
        if (!stessoNome || !stessaDimensione)
            return Esito::ErroreModelli;
    }
    return Esito::Successo;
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
                     const QString &cartellaFile)
{
    BarraNascosta barra(ui);
    // A read that fails is a read error, not a missing file: the window keeps
    // the user's choice for another try.
    const Letto<std::array<quint16, NUMERO_SEZIONI>> indirizzi = leggiIndirizziSezioni(c, d);
    if (!indirizzi.ok())
        return Esito::ErroreDati;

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
        if (scriviBlocchi(c, d, ui, indirizzo, dimensione, qint32(file->size()), *file, &punti) !=
            Esito::Successo)
            return Esito::ErroreProgrammazione;
    }

    const ConEsito<BloccoConfigurazione> configurazione =
        leggiBloccoConfigurazione(c, d, Esito::ErroreVersione, &indirizzi.valore);
    if (!configurazione.ok())
        return configurazione.esito;
    QByteArray blocco = configurazione.valore.byte;
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        if (!selezione[std::size_t(i)].scelta)
            continue;
        blocco[2 * i + 2] = char(0x80);
        blocco[2 * i + 3] = char(i);
    }
    // A configuration block that was not written back is a failed write.
    if (scriviBlocchi(c, d, ui, configurazione.valore.indirizzo, dimensione, qint32(blocco.size()), blocco) !=
        Esito::Successo)
        return Esito::ErroreProgrammazione;
    return Esito::Successo;
}

Esito aggiornaTelecomando(const SessioneHid &c, const Dialetto &d, Interfaccia &ui,
                          const QByteArray &bloccoAggiornamento)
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
    const Esito scrittura = scriviBlocchi(c, d, ui, INDIRIZZO_AGGIORNAMENTO, dimensione.valore,
                                          DIMENSIONE_AGGIORNAMENTO, bloccoAggiornamento);
    if (scrittura != Esito::Successo)
        return comeAggiornamento(scrittura);
    passo(4);
    // The configuration address answer carries no check: the section
    // addresses (which do) tell where the block can lie, as in the run.
    const Letto<std::array<quint16, NUMERO_SEZIONI>> sezioni = leggiIndirizziSezioni(c, d);
    if (!sezioni.ok())
        return Esito::ErroreDelta;
    const ConEsito<BloccoConfigurazione> configurazione =
        leggiBloccoConfigurazione(c, d, Esito::ErroreVersione, &sezioni.valore);
    if (!configurazione.ok())
        return comeAggiornamento(configurazione.esito);
    passo(5);
    QByteArray blocco = configurazione.valore.byte;
    blocco[52] = char(0x31);
    const Esito riscrittura = scriviBlocchi(c, d, ui, configurazione.valore.indirizzo, dimensione.valore,
                                            qint32(blocco.size()), blocco);
    return riscrittura == Esito::Successo ? Esito::Successo : comeAggiornamento(riscrittura);
}

Esito programmaTipo2(const SessioneHid &c, const Dialetto &d, Interfaccia &ui, const Selezione &selezione,
                     const QString &cartellaFile)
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
                     std::optional<Selezione> *istantanea)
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
    if (istantanea)
        *istantanea = stato.nomi;
    esito = nomiConfermati(stato, selezione, cartellaFile, estensione(d));
    if (esito != Esito::Successo)
        return esito;
    const ImmagineTipo3 immagine =
        immagineTipo3(cartellaFile, estensione(d), stato.nomi, selezione, stato.origine);
    if (immagine.esito != Esito::Successo)
        return immagine.esito;
    esito = sincronizza(c, attesa);
    if (esito != Esito::Successo)
        return esito;

    ui.impostaStato(testoProgrammazioneInCorso(attesa.lingua));
    ui.abilitaAnnulla(false);

    if (scriviImmagine(c, d, ui, immagine.immagine, stato.origine) != Esito::Successo)
        return Esito::ErroreProgrammazione;
    QByteArray configurazione = stato.configurazione;
    configurazione[0] = char(immagine.configurazione0);
    if (scriviConfigurazione(c, d, configurazione) != Riscontro::Risposto)
        return Esito::ErroreProgrammazione;
    return chiudiTipo3(c) == Riscontro::Risposto ? Esito::Successo : Esito::ErroreProgrammazione;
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

Esito leggiTipo2(const SessioneHid &c, const Dialetto &, Selezione &sezioni)
{
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        SezioneProgramma &sezione = sezioni[std::size_t(i)];
        const Letto<QString> nome = leggiSezioneTipo2(c, baseSezioneTipo2(i));
        if (!nome.ok()) {
            sezione.illeggibile = true;
            continue;
        }
        // An erased section reads as 0xFF throughout: it holds nothing.
        if (nome.valore == QString(25, QChar(0xFF)))
            continue;
        if (!nomeStampabile(nome.valore)) {
            sezione.illeggibile = true;
            continue;
        }
        sezione.codice = nome.valore;
        sezione.scelta = true;
    }
    return fineMessaggi(c) == Riscontro::Risposto ? Esito::LetturaEseguita : Esito::ErroreFineMessaggi;
}

Esito leggiTipo3(const SessioneHid &c, const Dialetto &d, Selezione &sezioni)
{
    StatoTipo3 stato;
    const Esito esito = leggiStatoTipo3(c, d, stato);
    sezioni = stato.nomi;
    return esito == Esito::Successo ? Esito::LetturaEseguita : esito;
}

} // namespace vardo
