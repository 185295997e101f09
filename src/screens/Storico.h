#pragma once

#include "jobs/Incarico.h"
#include "journal/Giornale.h"
#include "screens/Finestra.h"
#include "screens/InterfacciaFinestra.h"
#include "sheet/SchedaLavoro.h"

#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QTimer;
class QCloseEvent;

namespace vardo
{

class CampoGiorno;
class LettoreNegozio;
class ModelloStorico;
class progressBar;

// F_Storico: the job history. Lists the journal newest first, narrowed by a
// typed text (brand, model, code) and by days, shows one job in full, and
// prints or saves its sheet for the customer. Listing only reads the
// journal: a journal that is missing, empty, locked, damaged or of a newer
// program is told in the window and left as it is. With a shop's journal
// the list is every counter's, read by a process of its own (LettoreNegozio)
// so that the server is never waited for; until it answers, or when it
// cannot be read, this counter's own jobs are listed, and the status line
// says so. RIPRISTINA runs a restore job, which records itself like any job.
//
// Opened over the window that asked for it (a result window or the index
// window, by F9 or their STORICO button), as its child, centred over it.
class F_Storico : public Finestra, public InterfacciaFinestra
{
    Q_OBJECT
public:
    F_Storico(Contesto &contesto, QWidget *apritore);
    ~F_Storico() override;

    QLineEdit *T_Cerca = nullptr;
    CampoGiorno *T_Dal = nullptr; // empty: no bound
    CampoGiorno *T_Al = nullptr;
    QLabel *Et_Stato = nullptr;
    QTableView *Lista = nullptr;
    QPlainTextEdit *Dettaglio = nullptr;
    QPushButton *p_stampa = nullptr; // only where Qt's printing support is built in
    QPushButton *p_salva = nullptr;
    QPushButton *p_ripristina = nullptr; // writes the job's snapshot back; cancels while it runs
    progressBar *progressBar1 = nullptr;
    QPushButton *p_chiudi = nullptr;

    ModelloStorico &modello() { return *m_modello; }
    // How the last opening of the journal went.
    Giornale::Lettura statoGiornale() const { return m_stato; }

    // Opens the journal again and lists it through the filter (F5).
    void ricarica();
    // Lists through the filter now (Enter in the search box, a changed day).
    void applicaFiltro();
    // Makes that row the current job: highlighted, shown in full, and what
    // STAMPA, SALVA PDF and RIPRISTINA act on (arrows, a click, Enter; a
    // new listing makes its first row current). A row that is not there
    // leaves no job current.
    void mostraLavoro(int riga);
    std::optional<Lavoro> lavoroMostrato() const { return m_mostrato; }

    // The sheet of the job shown, into that file (the save dialog's choice).
    bool salvaPdf(const QString &percorso);

    // The settings' and catalogue's part of the sheet of this job.
    IntestazioneScheda intestazione(const Lavoro &lavoro) const;

    // Writes the snapshot of the job shown back into the remote, after the
    // user confirmed what goes over what (RIPRISTINA), through the programmer
    // of the result windows.
    void ripristina();
    // The confirmation's question: the job, the remote, each section's code
    // over what the job left there, the sections left as they are.
    QString domandaRipristino(const Lavoro &lavoro, const PianoRipristino &piano) const;

    // The status line and cancel button of a restore (Et_Stato, p_ripristina).
    QString testoStato() const override;
    void impostaStato(const QString &testo) override;
    bool annullaAbilitato() const override;
    void abilitaAnnulla(bool abilitato) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    // Shows the job of that row (the list's current row) and sets the buttons.
    void mostra(int riga);
    // This counter's own journal through the filter.
    void elencaLocale();
    // The shop's journal answered, or could not be read.
    void paginaNegozio(qint64 primaDi, const QList<Lavoro> &lavori);
    void negozioFallito(qint64 primaDi, const QString &perche);
    // The row of the job with that uid among those listed; the first when none.
    int rigaDi(const QString &uid) const;
    void stampa();
    void salva();
    void dicaStato();
    // The status line, when the list says nothing: the shop's journal's state.
    void diciNegozio(const StatoNegozio &stato);

    std::unique_ptr<Giornale> m_giornale;
    Giornale::Lettura m_stato = Giornale::Lettura::Mancante;
    ModelloStorico *m_modello = nullptr;
    QTimer *m_attesaFiltro = nullptr;
    std::optional<Lavoro> m_mostrato;
    bool m_inCorso = false; // a restore runs
    FiltroLavori m_filtro;
    // The shop's journal, when one is set, and how its last reading went.
    LettoreNegozio *m_lettore = nullptr;
    enum class Negozio { Nessuno, InLettura, Letto, NonLeggibile };
    Negozio m_negozio = Negozio::Nessuno;
    QString m_perche;
};

// The key that opens the history from the windows that offer it.
inline constexpr int TASTO_STORICO = Qt::Key_F9;

// Gives a window the way to the history: F9 anywhere in it, and a STORICO
// button at x, y, larghezza × altezza twips (a place the window leaves free).
void aggiungiAccessoStorico(Finestra &finestra, Contesto &contesto, int x, int y, int larghezza, int altezza);

// Opens the history over that window, or brings forward the one already open.
F_Storico &apriStorico(Contesto &contesto, QWidget *apritore);

} // namespace vardo
