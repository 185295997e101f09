#include "jobs/Incarico.h"

#include "common/CartellaProgramma.h"
#include "common/Traduzione.h"
#include "journal/Giornale.h"
#include "programmer/Dialetto.h"
#include "programmer/FileDati.h"
#include "programmer/Programmatore.h"

#include <QDateTime>
#include <QUuid>

namespace vardo
{

namespace
{

QString nomeAtteso(const QString &codice)
{
    return PREFISSO_FILE_DATI + codice;
}

// The read-back runs under the job's status line: the synchronisation and
// the read show nothing of their own, while cancel, the bar and the yield
// reach the front end as in any run.
class InterfacciaMuta : public Interfaccia
{
public:
    explicit InterfacciaMuta(Interfaccia &ui) : m_ui(ui) {}
    QString testoStato() const override { return m_ui.testoStato(); }
    void impostaStato(const QString &) override {}
    bool annullaAbilitato() const override { return m_ui.annullaAbilitato(); }
    void abilitaAnnulla(bool abilitato) override { m_ui.abilitaAnnulla(abilitato); }
    qint16 massimo() const override { return m_ui.massimo(); }
    void impostaMassimo(qint16 massimo) override { m_ui.impostaMassimo(massimo); }
    qint16 valore() const override { return m_ui.valore(); }
    void impostaValore(qint16 valore) override { m_ui.impostaValore(valore); }
    bool barraVisibile() const override { return m_ui.barraVisibile(); }
    void mostraBarra(bool visibile) override { m_ui.mostraBarra(visibile); }
    void cedi() override { m_ui.cedi(); }
    bool chiusuraRichiesta() const override { return m_ui.chiusuraRichiesta(); }
    bool arrestoImmediato() const override { return m_ui.arrestoImmediato(); }

private:
    Interfaccia &m_ui;
};

// The marker for an unreadable section travels with the names into the journal, where
// pianoRipristino() recognises it again.
QString nomeLetto(const SezioneProgramma &s)
{
    return s.illeggibile ? NOME_ILLEGGIBILE : s.codice;
}

// The data file's base name in a name read back: some kinds keep a
// description after it ("ZV1002 BEKO").
QString nomeFile(const QString &letto)
{
    // "ZV1002 BEKO" gives "ZV1002"; blanks in front are skipped, and an empty name stays empty.
    return letto.section(u' ', 0, 0, QString::SectionSkipEmpty);
}

} // namespace

// What the front end's interface says, as the job lets it through: a close
// request stops the job only while nothing has been written.
class Incarico::InterfacciaIncarico : public InterfacciaMuta
{
public:
    InterfacciaIncarico(Interfaccia &ui, const bool &scritturaIniziata)
        : InterfacciaMuta(ui), m_ui(ui), m_scritturaIniziata(scritturaIniziata)
    {
    }
    void impostaStato(const QString &testo) override { m_ui.impostaStato(testo); }
    bool chiusuraRichiesta() const override
    {
        return m_ui.arrestoImmediato() || (m_ui.chiusuraRichiesta() && !m_scritturaIniziata);
    }

private:
    Interfaccia &m_ui;
    const bool &m_scritturaIniziata;
};

Esito Resoconto::esitoFinale() const
{
    if (fermato)
        return scritturaIniziata ? Esito::Interrotta : Esito::Annullata;
    // A run that failed says why, whatever became of the memory (it holds
    // what it held before either way).
    if (memoriaNonSalvata && scritturaIniziata && esito == Esito::Successo)
        return Esito::MemoriaNonSalvata;
    switch (verifica) {
    case Verifica::NonVerificata:
        return operazione == Operazione::Ripristina ? Esito::RipristinoIncompleto
                                                    : Esito::VerificaNonRiuscita;
    case Verifica::NonVerificabile:
        return Esito::VerificaImpossibile;
    case Verifica::Nessuna:
    case Verifica::Verificata:
        break;
    }
    if (operazione == Operazione::Ripristina && esito == Esito::Successo && !nonRipristinabili.isEmpty())
        return Esito::RipristinoIncompleto;
    return esito;
}

QStringList Resoconto::sezioniInCausa() const
{
    QStringList sezioni;
    if (verifica == Verifica::NonVerificata)
        sezioni = diverse;
    if (operazione == Operazione::Ripristina && esito == Esito::Successo)
        for (const QString &s : nonRipristinabili) {
            const QString nome = s.section(QStringLiteral(" ("), 0, 0);
            if (!sezioni.contains(nome))
                sezioni << nome;
        }
    return sezioni;
}

// Enters a name for each section, even an empty one, so that an empty map in a Lavoro means the
// sections were not read.
SezioniLavoro sezioniLette(const Selezione &lette)
{
    SezioniLavoro sezioni;
    for (Sezione s : SEZIONI)
        sezioni.insert(nomeSezione(s), nomeLetto(lette[indice(s)]));
    return sezioni;
}

SezioniLavoro codiciLetti(const Selezione &lette)
{
    SezioniLavoro sezioni;
    for (Sezione s : SEZIONI) {
        const SezioneProgramma &letta = lette[indice(s)];
        sezioni.insert(nomeSezione(s), letta.illeggibile ? CODICE_IGNOTO : codiceDaNomeLetto(letta.codice));
    }
    return sezioni;
}

// registra() fills prima only when the run took a snapshot, so a job without one is turned down
// here.
bool haIstantanea(const Lavoro &lavoro)
{
    return lavoro.operazione != Operazione::Leggi && lavoro.tipo != 0 && !lavoro.prima.isEmpty();
}

bool Incarico::codiceAmmesso(const QString &codice)
{
    if (codice.isEmpty() || codice.size() > LUNGHEZZA_MASSIMA_CODICE)
        return false;
    // What a file name holds on every system the program runs on.
    for (QChar c : codice)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'-' && c != u'_' && c != u'.')
            return false;
    return codice != QLatin1String(".") && codice != QLatin1String("..");
}

PianoRipristino Incarico::pianoRipristino(const Lavoro &lavoro, const QString &cartellaProgramma,
                                          Lingua lingua)
{
    PianoRipristino piano;
    piano.lavoro = lavoro;
    // A record the journal could not read whole says nothing to trust.
    if (!lavoro.illeggibile.isEmpty() || !haIstantanea(lavoro)) {
        piano.rifiuto = Esito::NienteDaRipristinare;
        return piano;
    }
    const Dialetto *d = dialetto(lavoro.tipo);
    const QString cartellaFile = cartellaFileDati(cartellaProgramma);
    for (Sezione s : SEZIONI) {
        const QString codice = lavoro.prima.value(nomeSezione(s));
        QString perche;
        if (codice.isEmpty())
            perche = tradottoIn(QT_TRANSLATE_NOOP("vardo", "vuota prima"), lingua);
        else if (codice == CODICE_IGNOTO)
            perche = tradottoIn(QT_TRANSLATE_NOOP("vardo", "nome non letto"), lingua);
        else if (!d || !codiceAmmesso(codice) ||
                 !leggiFileCodice(cartellaFile, nomeAtteso(codice), QString::fromLatin1(d->estensione)))
            perche = tradottoIn(QT_TRANSLATE_NOOP("vardo", "nessun file dati"), lingua);
        if (!perche.isEmpty()) {
            piano.nonRipristinabili << nomeSezione(s) + QStringLiteral(" (") + perche + u')';
            continue;
        }
        piano.selezione[indice(s)] = SezioneProgramma{codice, true};
        piano.dascrivere.insert(nomeSezione(s), codice);
    }
    if (piano.dascrivere.isEmpty())
        piano.rifiuto = Esito::NienteDaRipristinare;
    return piano;
}

QString testoVerificaInCorso(Lingua lingua)
{
    return tradottoIn(QT_TRANSLATE_NOOP("vardo", "Verifica del telecomando in corso ..."), lingua);
}

QString rigaVerifica(const Resoconto &r, const std::function<QString(const QString &)> &traduci)
{
    const auto t = [&](const QString &testo) { return traduci ? traduci(testo) : testo; };
    switch (r.verifica) {
    case Verifica::Nessuna:
        return {};
    case Verifica::Verificata:
        return t(QStringLiteral(
            QT_TRANSLATE_NOOP("vardo", "Verifica riuscita: il telecomando contiene quanto scritto")));
    case Verifica::NonVerificata:
        return t(messaggiEsito(Esito::VerificaNonRiuscita)) + QStringLiteral(" (") +
               r.diverse.join(QStringLiteral(", ")) + u')';
    case Verifica::NonVerificabile:
        if (!r.nonLeggibili.isEmpty())
            return t(messaggiEsito(Esito::VerificaImpossibile)) + QStringLiteral(": ") +
                   t(QStringLiteral(QT_TRANSLATE_NOOP("vardo", "nomi verificati, byte non leggibili"))) +
                   QStringLiteral(" (") + r.nonLeggibili.join(QStringLiteral(", ")) + u')';
        return t(messaggiEsito(Esito::VerificaImpossibile)) + QStringLiteral(": ") +
               t(messaggiEsito(r.esitoVerifica));
    }
    return {};
}

QStringList righeEsito(const Resoconto &r, const std::function<QString(const QString &)> &traduci)
{
    const auto t = [&](const QString &testo) { return traduci ? traduci(testo) : testo; };
    const Esito esito = r.esitoFinale();
    QStringList righe;
    const QStringList sezioni = r.sezioniInCausa();
    switch (esito) {
    case Esito::VerificaNonRiuscita:
    case Esito::VerificaImpossibile:
        // The verification's line is the outcome's.
        righe << rigaVerifica(r, traduci);
        break;
    case Esito::RipristinoIncompleto:
        righe << t(messaggiEsito(esito)) + QStringLiteral(" (") + sezioni.join(QStringLiteral(", ")) + u')';
        break;
    default:
        righe << t(messaggiEsito(codice(esito), r.operazione == Operazione::Ripristina));
        break;
    }
    if (!r.causa.isEmpty())
        righe << r.causa;
    if (esito == Esito::Successo ||
        (esito == Esito::RipristinoIncompleto && r.verifica == Verifica::Verificata))
        if (const QString verifica = rigaVerifica(r, traduci); !verifica.isEmpty())
            righe << verifica;
    switch (esito) {
    case Esito::VerificaNonRiuscita:
    case Esito::VerificaImpossibile:
    case Esito::Interrotta:
    case Esito::RipristinoIncompleto:
        righe << t(QStringLiteral(
            QT_TRANSLATE_NOOP("vardo", "Rimettere il telecomando davanti al programmatore e premere di nuovo "
                                       "PROGRAMMA, oppure ripristinare il lavoro dallo storico")));
        break;
    default:
        break;
    }
    return righe;
}

Incarico::Incarico(Interfaccia &ui, bool &annullaRichiesto, ImpostazioniIncarico impostazioni)
    : m_interfaccia(std::make_unique<InterfacciaIncarico>(ui, m_scritturaIniziata)), m_ui(*m_interfaccia),
      m_annullaRichiesto(annullaRichiesto), m_impostazioni(std::move(impostazioni))
{
}

Incarico::Incarico(DispositivoHid &dispositivo, Interfaccia &ui, bool &annullaRichiesto,
                   ImpostazioniIncarico impostazioni)
    : Incarico(ui, annullaRichiesto, std::move(impostazioni))
{
    m_impostazioni.prepara = [&dispositivo] { return prestaDispositivo(dispositivo); };
}

Incarico::~Incarico() = default;

bool Incarico::prepara(Resoconto &r)
{
    m_inizio = QDateTime::currentDateTimeUtc();
    m_tempo.start();
    m_scritturaIniziata = false;
    r.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Preparazione p =
        m_impostazioni.prepara ? m_impostazioni.prepara() : preparaDispositivo(DescrizioneDispositivo{});
    if (!p.pronto) {
        r.erroreDispositivo =
            p.errore.isEmpty() ? tradotto(QT_TRANSLATE_NOOP("vardo", "nessun programmatore con cui parlare"))
                               : p.errore;
        r.erroreDiFile = p.erroreDiFile;
        return false;
    }
    m_pronto = std::move(p.pronto);
    m_dispositivo = &m_pronto->dispositivo();
    r.fileTraccia = p.fileTraccia;
    return true;
}

void Incarico::concludi(Resoconto &r)
{
    if (!m_pronto)
        return;
    // The remote's memory is kept before the record is written, so that the
    // record says what the remote holds.
    r.memoriaNonSalvata = !m_pronto->salva();
    r.tracciaPersa = !m_pronto->tracciaIntegra();
    m_pronto.reset();
    m_dispositivo = nullptr;
}

Resoconto Incarico::programma(const Selezione &selezione)
{
    Resoconto r;
    r.operazione = Operazione::Programma;
    for (const SezioneProgramma &s : selezione)
        if (s.scelta && !codiceAmmesso(s.codice)) {
            // Nothing on the wire: a code no data file can be named after.
            r.erroreDispositivo =
                tradotto(QT_TRANSLATE_NOOP("vardo", "il codice \"%1\" non può dare il nome a un file dati"))
                    .arg(s.codice.left(80));
            return r;
        }
    return scrivi(Operazione::Programma, selezione, 0, QString(), std::move(r));
}

Resoconto Incarico::ripristina(const PianoRipristino &piano)
{
    Resoconto r;
    r.operazione = Operazione::Ripristina;
    r.nonRipristinabili = piano.nonRipristinabili;
    if (!piano.possibile()) {
        // Nothing to write back: the remote is not touched, nothing is recorded.
        r.esito = piano.rifiuto;
        return r;
    }
    // The restore is about the same catalogue entry as the job it undoes.
    if (m_impostazioni.marca.isEmpty() && m_impostazioni.modello.isEmpty()) {
        m_impostazioni.marca = piano.lavoro.marca;
        m_impostazioni.modello = piano.lavoro.modello;
        m_impostazioni.voce = piano.lavoro.voce;
    }
    if (m_impostazioni.famiglia.isEmpty())
        m_impostazioni.famiglia = piano.lavoro.famiglia;
    m_piano = &piano;
    r = scrivi(Operazione::Ripristina, piano.selezione, piano.lavoro.tipo, piano.lavoro.identificativo,
               std::move(r));
    m_piano = nullptr;
    return r;
}

void Incarico::valutaRipristino(const PianoRipristino &piano, Resoconto &r) const
{
    if (r.esito != Esito::Successo)
        return;
    // Restored is what holds the snapshot again: the sections written, and
    // those the restore left as they were before it (its own snapshot).
    QStringList mancanti;
    for (Sezione s : SEZIONI) {
        const QString nome = nomeSezione(s);
        const QString atteso = piano.lavoro.prima.value(nome);
        const SezioneProgramma &scritta = piano.selezione[indice(s)];
        const QString ora = scritta.scelta ? scritta.codice
                            : r.istantanea ? codiciLetti(r.prima).value(nome)
                                           : CODICE_IGNOTO;
        if (atteso != CODICE_IGNOTO && ora == atteso)
            continue;
        QString voce = nome + QStringLiteral(" (");
        for (const QString &perche : piano.nonRipristinabili)
            if (perche.startsWith(voce))
                voce = perche;
        mancanti << (voce.endsWith(u'(') ? nome : voce);
    }
    r.nonRipristinabili = mancanti;
}

Resoconto Incarico::scrivi(Operazione operazione, const Selezione &selezione, int tipoAtteso,
                           const QString &identificativoAtteso, Resoconto r)
{
    r.operazione = operazione;
    if (!prepara(r))
        return r;
    std::optional<Selezione> istantanea;
    PrimaDiScrivere prima;
    prima.istantanea = &istantanea;
    prima.scritto = &r.scritto;
    prima.tipoAtteso = tipoAtteso;
    prima.identificativoAtteso = identificativoAtteso;
    prima.scritturaIniziata = &m_scritturaIniziata;
    r.esito = programmaTelecomando(*m_dispositivo, m_ui, m_annullaRichiesto, selezione,
                                   cartellaFileDati(m_impostazioni.cartellaProgramma), m_impostazioni.lingua,
                                   &r.rilevato, &prima);
    r.istantanea = istantanea.has_value();
    r.prima = istantanea.value_or(Selezione{});
    r.scritturaIniziata = m_scritturaIniziata;
    // A run that ended well wrote the remote whole, whatever was asked meanwhile.
    r.fermato = m_ui.chiusuraRichiesta() && r.esito != Esito::Successo;
    if (r.esito == Esito::ProgrammatoreNonCollegato)
        r.causa = causaAssenza(*m_dispositivo, m_impostazioni.lingua);
    if (r.esito == Esito::Successo && m_impostazioni.verifica) {
        if (m_ui.chiusuraRichiesta()) {
            // Stopped before the read-back could start.
            r.verifica = Verifica::NonVerificabile;
            r.esitoVerifica = Esito::Annullata;
        } else {
            verifica(selezione, r);
        }
    }
    if (m_piano)
        valutaRipristino(*m_piano, r);
    concludi(r);
    registra(selezione, r);
    return r;
}

void Incarico::verifica(const Selezione &selezione, Resoconto &r)
{
    m_ui.impostaStato(testoVerificaInCorso(m_impostazioni.lingua));
    InterfacciaMuta muta(m_ui);
    const Rilettura letta = rileggiScritto(*m_dispositivo, muta, m_annullaRichiesto, r.rilevato, r.scritto,
                                           m_impostazioni.lingua);
    m_ui.abilitaAnnulla(false);
    r.letti = letta.nomi;
    // Another remote in front now (20) says nothing of the one that was
    // written, and a read-back that did not end cannot vouch for it.
    if (letta.esito != Esito::LetturaEseguita) {
        r.verifica = Verifica::NonVerificabile;
        r.esitoVerifica = letta.esito;
        return;
    }
    const auto aggiungi = [](QStringList &lista, const QString &nome) {
        if (!lista.contains(nome))
            lista << nome;
    };
    // Bytes first: every stretch the run wrote must hold what it sent.
    QStringList diverse;
    for (const ZonaRiletta &z : letta.zone) {
        if (z.confronto == Riscontrato::Diverso)
            aggiungi(diverse, z.nome);
        else if (z.confronto == Riscontrato::NonLeggibile)
            aggiungi(r.nonLeggibili, z.nome);
    }
    // Bytes read twice the same and otherwise than sent differ, whatever
    // became of the names after them.
    if (!diverse.isEmpty() && letta.esitoNomi != Esito::LetturaEseguita) {
        r.diverse = diverse;
        r.verifica = Verifica::NonVerificata;
        return;
    }
    if (letta.esitoNomi != Esito::LetturaEseguita) {
        r.verifica = Verifica::NonVerificabile;
        r.esitoVerifica = letta.esitoNomi;
        return;
    }
    // Then the names: a written section holds the file's name; another
    // holds what it held before, when that is known. A name that could not
    // be read back says nothing either way.
    bool nomiIlleggibili = false;
    for (Sezione s : SEZIONI) {
        const SezioneProgramma &scritta = selezione[indice(s)];
        const SezioneProgramma &letta = r.letti[indice(s)];
        if (letta.nonRisposto) {
            nomiIlleggibili = true;
            continue;
        }
        bool uguale = true;
        if (scritta.scelta)
            uguale = !letta.illeggibile && nomeFile(letta.codice) == nomeAtteso(scritta.codice);
        else if (r.istantanea && !r.prima[indice(s)].illeggibile)
            uguale = nomeLetto(letta) == nomeLetto(r.prima[indice(s)]);
        if (!uguale)
            aggiungi(diverse, nomeSezione(s));
    }
    // In the order of the sections, the areas after them.
    for (Sezione s : SEZIONI)
        if (diverse.contains(nomeSezione(s)))
            r.diverse << nomeSezione(s);
    for (const QString &nome : diverse)
        if (!r.diverse.contains(nome))
            r.diverse << nome;
    if (!r.diverse.isEmpty()) {
        r.verifica = Verifica::NonVerificata;
        return;
    }
    if (nomiIlleggibili) {
        r.verifica = Verifica::NonVerificabile;
        r.esitoVerifica = Esito::ErroreModelli;
        return;
    }
    // Names that match say nothing of the bytes behind them: a job whose
    // bytes could not be read back is not verified.
    if (!r.nonLeggibili.isEmpty()) {
        r.verifica = Verifica::NonVerificabile;
        r.esitoVerifica = Esito::ErroreDati;
        return;
    }
    r.verifica = Verifica::Verificata;
}

Resoconto Incarico::leggi()
{
    Resoconto r;
    r.operazione = Operazione::Leggi;
    if (!prepara(r))
        return r;
    r.esito = leggiTelecomando(*m_dispositivo, m_ui, m_annullaRichiesto, r.letti, m_impostazioni.lingua,
                               &r.rilevato);
    r.fermato = m_ui.chiusuraRichiesta() && r.esito != Esito::LetturaEseguita;
    if (r.esito == Esito::ProgrammatoreNonCollegato)
        r.causa = causaAssenza(*m_dispositivo, m_impostazioni.lingua);
    concludi(r);
    registra(Selezione{}, r);
    return r;
}

void Incarico::registra(const Selezione &scelte, Resoconto &r)
{
    if (!m_impostazioni.giornale)
        return;
    Lavoro l;
    l.uid = r.uid;
    l.ora = m_inizio;
    l.operazione = r.operazione;
    l.versioneCatalogo = versioneCatalogo(m_impostazioni.cartellaProgramma);
    l.marca = m_impostazioni.marca;
    l.modello = m_impostazioni.modello;
    l.voce = m_impostazioni.voce;
    if (r.operazione != Operazione::Leggi)
        l.famiglia = m_impostazioni.famiglia;
    l.tipo = r.rilevato.tipoTelecomando;
    l.identificativo = r.rilevato.identificativo.testo;
    if (r.istantanea) {
        l.prima = codiciLetti(r.prima);
        l.nomiPrima = sezioniLette(r.prima);
    }
    const Esito esito = r.esitoFinale();
    // A remote whose memory was not kept holds what it held before.
    const bool rimasto = !(r.memoriaNonSalvata && r.scritturaIniziata);
    for (Sezione s : SEZIONI) {
        const SezioneProgramma &scelta = scelte[indice(s)];
        if (!scelta.scelta)
            continue;
        l.scelte.insert(nomeSezione(s), scelta.codice);
        // Only a run that ended well, on a remote that kept it, is known to
        // have written.
        if (r.esito == Esito::Successo && rimasto)
            l.scritte.insert(nomeSezione(s), scelta.codice);
    }
    if (!rimasto) {
        l.dopo = l.prima;
        l.nomiDopo = l.nomiPrima;
    } else if (r.esito == Esito::LetturaEseguita || r.verifica == Verifica::Verificata ||
               r.verifica == Verifica::NonVerificata) {
        l.dopo = codiciLetti(r.letti);
        l.nomiDopo = sezioniLette(r.letti);
    }
    l.esito = codice(esito);
    l.verifica = rimasto ? r.verifica : Verifica::Nessuna;
    l.diverse = r.sezioniInCausa();
    l.durataMs = m_tempo.elapsed();
    l.fileTraccia = r.fileTraccia;

    const std::unique_ptr<Giornale> giornale = m_impostazioni.giornale->apri();
    const bool aperto = giornale->apri();
    r.avvisoGiornale = giornale->avviso();
    if (aperto)
        r.idRegistrato = giornale->registra(l);
    if (!r.idRegistrato)
        r.erroreGiornale = giornale->errore();
}

} // namespace vardo
