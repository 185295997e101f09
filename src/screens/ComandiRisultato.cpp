// The result window's commands: PROGRAMMA, LEGGI and ANNULLA, the job they
// run and what the window does with its outcome, and the window as the
// programmer sees it while a job runs.
#include "screens/FinestraRisultato.h"

#include "controls/progressBar.h"
#include "programmer/Programmatore.h"
#include "screens/Contesto.h"
#include "screens/GruppoRisultati.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace vardo
{

namespace
{
const QString NESSUNA_CASELLA =
    QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Devi selezionare almeno una casella"));
} // namespace

// --- PROGRAMMA, LEGGI, ANNULLA ---------------------------------------------

void FinestraRisultato::mostraPuntoRosso()
{
    if (!punto_rosso)
        return;
    bool acceso = false;
    for (Sezione s : m_dati.puntoRosso)
        acceso = acceso || m_selezione.slot(s).spuntata;
    if (!acceso)
        return;
    // A missing picture leaves the dot empty.
    punto_rosso->setPixmap(QPixmap(m_contesto.percorso(QStringLiteral("lampeggia3.jpg"))));
    punto_rosso->show();
}

void FinestraRisultato::bloccaComandi(bool bloccati)
{
    // Disabling the button that has the window's focus would pass the focus
    // on along the row, to RESET SELEZIONE; the window keeps it meanwhile and
    // gives it back.
    if (bloccati) {
        QWidget *fuoco = focusWidget();
        if (fuoco == Command1[0] || fuoco == Command1[1]) {
            m_fuocoBloccato = fuoco;
            setFocus(Qt::OtherFocusReason);
        }
    }
    Command1[0]->setEnabled(!bloccati);
    Command1[1]->setEnabled(!bloccati);
    // Nor does the dealer leave the window or clear the choice while a job
    // runs: what the window shows is what the job is doing. Closing the
    // program waits for the job (Contesto::terminaProgramma).
    for (QWidget *w : std::initializer_list<QWidget *>{p_indietro, p_reset})
        if (w)
            w->setEnabled(!bloccati);
    for (QWidget *w : famiglia)
        if (w)
            w->setEnabled(!bloccati);
    if (!bloccati) {
        if (m_fuocoBloccato && focusWidget() == this)
            m_fuocoBloccato->setFocus(Qt::OtherFocusReason);
        m_fuocoBloccato = nullptr;
    }
}

void FinestraRisultato::programma()
{
    // A click that reached a disabled button through a yield starts nothing.
    if (m_insieme.comandoInCorso())
        return;
    const std::optional<Selezione> sezioni = m_selezione.selezioneProgramma();
    mostraPuntoRosso();
    if (!sezioni) {
        m_contesto.messaggio(this, tradottoTesto(NESSUNA_CASELLA), TITOLO_APPLICAZIONE,
                             Contesto::TipoMessaggio::Avviso);
        return;
    }
    m_lettura = false;
    const std::optional<Resoconto> r =
        esegui([&](Incarico &incarico) { return incarico.programma(*sezioni); });
    if (r)
        concludiComando(*r);
}

void FinestraRisultato::leggi()
{
    if (m_insieme.comandoInCorso())
        return;
    m_lettura = true;
    const std::optional<Resoconto> r = esegui([](Incarico &incarico) { return incarico.leggi(); });
    if (!r)
        return;
    if (r->esito == Esito::LetturaEseguita) {
        m_selezione.applicaLettura(r->letti);
        aggiornaSlot();
    }
    concludiComando(*r);
}

void FinestraRisultato::annulla()
{
    // Only a command that waits for the remote can be cancelled; a click that
    // reached a disabled button through a yield asks for nothing.
    if (!m_insieme.comandoInCorso() || !Command1[2]->isEnabled())
        return;
    richiediAnnullamento(m_contesto.stato.annullaRichiesto);
    impostaStato(testoAnnullato(m_lettura));
}

QString FinestraRisultato::nomeFamiglia() const
{
    const Didascalia &titolo = m_dati.pianta.titolo;
    return titolo.testo ? m_contesto.testo(titolo.testo) : titolo.fisso;
}

std::optional<Resoconto> FinestraRisultato::esegui(const std::function<Resoconto(Incarico &)> &lavoro)
{
    // The job's record names the model the window shows, and the family of
    // remotes it shows it for.
    ImpostazioniIncarico impostazioni = m_insieme.impostazioniIncarico();
    impostazioni.marca = Et_Marca->text();
    impostazioni.modello = Et_Modello->text();
    impostazioni.famiglia = nomeFamiglia();
    if (!impostazioni.modello.isEmpty())
        impostazioni.voce = m_contesto.stato.voceScelta;
    // The focus leaves PROGRAMMA and LEGGI, which lock, for the window
    // itself, where Enter and Space do nothing, and for ANNULLA while it can
    // cancel; it comes back where the user started.
    QPointer<QWidget> partenza = focusWidget();
    if (m_insieme.sorgente().errore().isEmpty())
        setFocus(Qt::OtherFocusReason);
    const std::optional<Resoconto> r = m_insieme.esegui(*this, this, impostazioni, lavoro);
    if (!r)
        return std::nullopt;
    if (partenza && partenza->isVisible() && partenza->isEnabled() && partenza != Command1[2])
        partenza->setFocus(Qt::OtherFocusReason);
    else
        Command1[0]->setFocus(Qt::OtherFocusReason);
    return r;
}

void FinestraRisultato::concludiComando(const Resoconto &r)
{
    if (!r.eseguito()) {
        // No job ran: the choice stays, the reason is told.
        m_contesto.messaggio(this, testoEsito(Esito::ProgrammatoreNonCollegato) + QStringLiteral("\n\n") +
                                       r.erroreDispositivo);
        return;
    }
    // The job's one outcome decides, as it does for the history and the
    // terminal: a run that did not verify keeps the choice for another try.
    const Esito esito = r.esitoFinale();
    m_ultimoEsito = esito;
    impostaStato(righeResoconto(r, m_lettura).join(QStringLiteral("\r\n")));
    if (esito == Esito::Successo || esito == Esito::FileNonTrovato || esito == Esito::TelecomandoAssente)
        svuotaSelezione();
    avvisiResoconto(m_contesto, this, r);
}

// --- The programmer's view of the window -----------------------------------

QString FinestraRisultato::testoStato() const
{
    return Label5->text();
}

void FinestraRisultato::impostaStato(const QString &testo)
{
    Label5->setText(testo);
}

bool FinestraRisultato::annullaAbilitato() const
{
    return Command1[2]->isEnabled();
}

void FinestraRisultato::abilitaAnnulla(bool abilitato)
{
    QPushButton *annulla = Command1[2];
    if (m_insieme.comandoInCorso()) {
        // While the command runs the focus is on ANNULLA when it can cancel,
        // on the window otherwise: never on a control that Enter would press.
        if (abilitato) {
            annulla->setEnabled(true);
            annulla->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (annulla->hasFocus() || focusWidget() == annulla)
            setFocus(Qt::OtherFocusReason);
    }
    annulla->setEnabled(abilitato);
}

} // namespace vardo
