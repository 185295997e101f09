#include "jobs/Incarico.h"

#include "journal/Giornale.h"
#include "programmer/Dialetto.h"
#include "programmer/FileDati.h"
#include "programmer/Programmatore.h"

#include <QDateTime>

namespace vardo
{

namespace
{

// The data file of a code is "ZV" and the code; a name read back is the
// file's base name.
const QString PREFISSO_FILE = QStringLiteral("ZV");

QString nomeAtteso(const QString &codice)
{
    return PREFISSO_FILE + codice;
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

private:
    Interfaccia &m_ui;
};

QString nomeLetto(const SezioneProgramma &s)
{
    return s.illeggibile ? NOME_ILLEGGIBILE : s.codice;
}

// The data file's base name in a name read back: some kinds keep a
// description after it ("ZV1002 BEKO").
QString nomeFile(const QString &letto)
{
    return letto.section(u' ', 0, 0, QString::SectionSkipEmpty);
}

} // namespace

Esito Resoconto::esitoFinale() const
{
    switch (verifica) {
    case Verifica::NonVerificata:
        return Esito::VerificaNonRiuscita;
    case Verifica::NonVerificabile:
        return Esito::VerificaImpossibile;
    case Verifica::Nessuna:
    case Verifica::Verificata:
        break;
    }
    return esito;
}

SezioniLavoro sezioniLette(const Selezione &lette)
{
    SezioniLavoro sezioni;
    for (Sezione s : SEZIONI)
        sezioni.insert(nomeSezione(s), nomeLetto(lette[indice(s)]));
    return sezioni;
}

bool haIstantanea(const Lavoro &lavoro)
{
    return lavoro.operazione != Operazione::Leggi && lavoro.tipo != 0 && !lavoro.prima.isEmpty();
}

PianoRipristino pianoRipristino(const Lavoro &lavoro, const QString &cartellaFile, Lingua lingua)
{
    const bool it = lingua == Lingua::Italiano;
    PianoRipristino piano;
    const Dialetto *d = dialetto(lavoro.tipo);
    for (Sezione s : SEZIONI) {
        const QString nome = nomeFile(lavoro.prima.value(nomeSezione(s)));
        QString perche;
        if (nome.isEmpty())
            perche = it ? QStringLiteral("vuota prima") : QStringLiteral("empty before");
        else if (nome == NOME_ILLEGGIBILE)
            perche = it ? QStringLiteral("nome non letto") : QStringLiteral("its name was not read");
        else if (!d || !nome.startsWith(PREFISSO_FILE) || nome.size() == PREFISSO_FILE.size() ||
                 !leggiFileCodice(cartellaFile, nome, QString::fromLatin1(d->estensione)))
            perche = it ? QStringLiteral("nessun file dati") : QStringLiteral("no data file");
        if (!perche.isEmpty()) {
            piano.nonRipristinabili << nomeSezione(s) + QStringLiteral(" (") + perche + u')';
            continue;
        }
        piano.selezione[indice(s)] = SezioneProgramma{nome.mid(PREFISSO_FILE.size()), true};
        piano.dascrivere.insert(nomeSezione(s), nome);
    }
    return piano;
}

QString testoVerificaInCorso(Lingua lingua)
{
    return lingua == Lingua::Inglese ? QStringLiteral("Verifying what the remote holds ...")
                                     : QStringLiteral("Verifica del telecomando in corso ...");
}

QString rigaVerifica(const Resoconto &r, const std::function<QString(const QString &)> &traduci)
{
    const auto t = [&](const QString &testo) { return traduci ? traduci(testo) : testo; };
    switch (r.verifica) {
    case Verifica::Nessuna:
        return {};
    case Verifica::Verificata:
        return t(QStringLiteral("Verifica riuscita: il telecomando contiene quanto scritto"));
    case Verifica::NonVerificata:
        return t(messaggiEsito(Esito::VerificaNonRiuscita)) + QStringLiteral(" (") +
               r.diverse.join(QStringLiteral(", ")) + u')';
    case Verifica::NonVerificabile:
        return t(messaggiEsito(Esito::VerificaImpossibile)) + QStringLiteral(": ") +
               t(messaggiEsito(r.esitoVerifica));
    }
    return {};
}

Incarico::Incarico(DispositivoHid &dispositivo, Interfaccia &ui, bool &annullaRichiesto,
                   ImpostazioniIncarico impostazioni)
    : m_dispositivo(dispositivo), m_ui(ui), m_annullaRichiesto(annullaRichiesto),
      m_impostazioni(std::move(impostazioni))
{
}

Resoconto Incarico::programma(const Selezione &selezione, const QString &cartellaFile)
{
    return scrivi(Operazione::Programma, selezione, cartellaFile, 0, QString(), Resoconto{});
}

Resoconto Incarico::ripristina(const Lavoro &lavoro, const QString &cartellaFile)
{
    Resoconto r;
    const PianoRipristino piano = pianoRipristino(lavoro, cartellaFile);
    r.nonRipristinabili = piano.nonRipristinabili;
    if (!haIstantanea(lavoro) || piano.dascrivere.isEmpty()) {
        // Nothing to write back: the remote is not touched.
        m_inizio = QDateTime::currentDateTimeUtc();
        m_tempo.start();
        r.operazione = Operazione::Ripristina;
        r.esito = Esito::FileNonTrovato;
        registra(Selezione{}, r);
        return r;
    }
    return scrivi(Operazione::Ripristina, piano.selezione, cartellaFile, lavoro.tipo, lavoro.identificativo,
                  std::move(r));
}

Resoconto Incarico::scrivi(Operazione operazione, const Selezione &selezione, const QString &cartellaFile,
                           int tipoAtteso, const QString &identificativoAtteso, Resoconto r)
{
    m_inizio = QDateTime::currentDateTimeUtc();
    m_tempo.start();
    r.operazione = operazione;
    std::optional<Selezione> istantanea;
    PrimaDiScrivere prima;
    prima.istantanea = &istantanea;
    prima.tipoAtteso = tipoAtteso;
    prima.identificativoAtteso = identificativoAtteso;
    r.esito = programmaTelecomando(m_dispositivo, m_ui, m_annullaRichiesto, selezione, cartellaFile,
                                   m_impostazioni.lingua, &r.rilevato, &prima);
    r.istantanea = istantanea.has_value();
    r.prima = istantanea.value_or(Selezione{});
    if (r.esito == Esito::ProgrammatoreNonCollegato)
        r.causa = causaAssenza(m_dispositivo, m_impostazioni.lingua);
    if (r.esito == Esito::Successo && m_impostazioni.verifica && !m_ui.chiusuraRichiesta())
        verifica(selezione, r);
    registra(selezione, r);
    return r;
}

void Incarico::verifica(const Selezione &selezione, Resoconto &r)
{
    m_ui.impostaStato(testoVerificaInCorso(m_impostazioni.lingua));
    InterfacciaMuta muta(m_ui);
    Rilevamento dopo;
    const Esito letto =
        leggiTelecomando(m_dispositivo, muta, m_annullaRichiesto, r.letti, m_impostazioni.lingua, &dopo);
    m_ui.abilitaAnnulla(false);
    if (letto != Esito::LetturaEseguita) {
        r.verifica = Verifica::NonVerificabile;
        r.esitoVerifica = letto;
        return;
    }
    // Another remote in front now: what it holds says nothing of the one
    // that was written.
    if (dopo.tipoTelecomando != r.rilevato.tipoTelecomando ||
        dopo.identificativo.testo != r.rilevato.identificativo.testo) {
        r.verifica = Verifica::NonVerificabile;
        r.esitoVerifica = Esito::TelecomandoDiverso;
        return;
    }
    for (Sezione s : SEZIONI) {
        const SezioneProgramma &scritta = selezione[indice(s)];
        const SezioneProgramma &letta = r.letti[indice(s)];
        // A written section holds the file's name; another holds what it
        // held before, when that is known.
        bool uguale = true;
        if (scritta.scelta)
            uguale = !letta.illeggibile && nomeFile(letta.codice) == nomeAtteso(scritta.codice);
        else if (r.istantanea && !r.prima[indice(s)].illeggibile)
            uguale = nomeLetto(letta) == nomeLetto(r.prima[indice(s)]);
        if (!uguale)
            r.diverse << nomeSezione(s);
    }
    r.verifica = r.diverse.isEmpty() ? Verifica::Verificata : Verifica::NonVerificata;
}

Resoconto Incarico::leggi()
{
    m_inizio = QDateTime::currentDateTimeUtc();
    m_tempo.start();
    Resoconto r;
    r.operazione = Operazione::Leggi;
    r.esito = leggiTelecomando(m_dispositivo, m_ui, m_annullaRichiesto, r.letti, m_impostazioni.lingua,
                               &r.rilevato);
    if (r.esito == Esito::ProgrammatoreNonCollegato)
        r.causa = causaAssenza(m_dispositivo, m_impostazioni.lingua);
    registra(Selezione{}, r);
    return r;
}

void Incarico::registra(const Selezione &scelte, Resoconto &r)
{
    if (!m_impostazioni.giornale)
        return;
    Lavoro l;
    l.ora = m_inizio;
    l.operazione = r.operazione;
    l.versioneCatalogo = m_impostazioni.versioneCatalogo;
    l.marca = m_impostazioni.marca;
    l.modello = m_impostazioni.modello;
    l.voce = m_impostazioni.voce;
    l.tipo = r.rilevato.tipoTelecomando;
    l.identificativo = r.rilevato.identificativo.testo;
    if (r.istantanea)
        l.prima = sezioniLette(r.prima);
    for (Sezione s : SEZIONI) {
        const SezioneProgramma &scelta = scelte[indice(s)];
        if (!scelta.scelta)
            continue;
        l.scelte.insert(nomeSezione(s), scelta.codice);
        // Only a run that ended well is known to have written.
        if (r.esito == Esito::Successo)
            l.scritte.insert(nomeSezione(s), scelta.codice);
    }
    if (r.esito == Esito::LetturaEseguita || r.verifica == Verifica::Verificata ||
        r.verifica == Verifica::NonVerificata)
        l.dopo = sezioniLette(r.letti);
    l.esito = codice(r.esito);
    l.verifica = r.verifica;
    l.durataMs = m_tempo.elapsed();
    l.fileTraccia = m_impostazioni.fileTraccia;

    const std::unique_ptr<Giornale> giornale = m_impostazioni.giornale->apri();
    const bool aperto = giornale->apri();
    r.avvisoGiornale = giornale->avviso();
    if (aperto)
        r.idRegistrato = giornale->registra(l);
    if (!r.idRegistrato)
        r.erroreGiornale = giornale->errore();
}

} // namespace vardo
