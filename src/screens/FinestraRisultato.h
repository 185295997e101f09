#pragma once

#include "catalogue/Immagini.h"
#include "catalogue/Risoluzione.h"
#include "controls/Etichetta.h"
#include "controls/EtichettaAdattata.h"
#include "jobs/Incarico.h"
#include "programmer/Esito.h"
#include "screens/DatiRisultato.h"
#include "screens/Finestra.h"
#include "screens/InterfacciaFinestra.h"
#include "screens/SelezioneSezioni.h"
#include "screens/TestiLavoro.h"

#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QKeyEvent;
class QLineEdit;

namespace vardo
{

class DispositivoHid;
class GruppoRisultati;
class progressBar;

// One result window of the five (F_Modello, F_Modello_BestQuarn,
// F_Modello_NewQuarn, F_Modello_Vintra, F_Modello_BestVintra); what tells
// them apart is the table of DatiRisultato. The window shows the chosen
// model's code for its family, shows the section selection that
// SelezioneSezioni keeps, and runs PROGRAMMA, LEGGI and ANNULLA as jobs,
// lending its status line, cancel button, progress bar and yield.
class FinestraRisultato : public Finestra, public InterfacciaFinestra
{
    Q_OBJECT
public:
    FinestraRisultato(Contesto &contesto, GruppoRisultati &insieme, Famiglia quale);
    ~FinestraRisultato() override;

    const DatiFinestraRisultato &dati() const { return m_dati; }
    // The remote family the window's title names ("BestQuarn"), which the
    // record of a job run from it keeps.
    QString nomeFamiglia() const;

    // The window's controls by group, for the screenshot switch and the
    // tests; the window's own code keeps them as its fields.
    // A label a model's resolution writes, by its name; nullptr for a code
    // label the window's family does not have.
    QLabel *etichettaRisultato(EtichettaPiano etichetta) const;
    // A section slot: its caption, its box, its typed-code box.
    Etichetta *didascaliaSezione(Sezione sezione) const;
    QCheckBox *casella(Sezione sezione) const;
    QLineEdit *campoCodice(Sezione sezione) const;
    // The push buttons; PROGRAMMA, LEGGI and ANNULLA come first, in that order.
    enum class Comando {
        Programma,
        Leggi,
        Annulla,
        SchedaTecnica,
        ResetSelezione,
        Istruzioni,
        Indietro,
        Chiudi
    };
    QPushButton *pulsanteComando(Comando comando) const;
    // The family button that opens the window of `bersaglio`; nullptr for one
    // the window does not show.
    Etichetta *pulsanteFamiglia(Famiglia bersaglio) const;
    EtichettaAdattata *rigaStato() const { return Label5; }
    progressBar *barra() const { return progressBar1; }
    // nullptr in the windows without a red dot.
    Etichetta *puntoRosso() const { return punto_rosso; }

    // Writes a model resolution into the window's labels.
    void applica(const ModelloRisolto &risultato);
    // A code label by name; a label the window does not have is ignored.
    void impostaCodice(EtichettaPiano etichetta, const QString &testo);
    // A result that names a brand but no model: the photograph's codes.
    void mostraSoloMarca(const QString &marca);
    // The brand and model the window shows, and a brand and model to show in
    // their place (the screenshot switch's longest texts).
    QString marca() const;
    QString modello() const;
    void mostraNomi(const QString &marca, const QString &modello);

    // Sets one slot from outside: no click logic, shared captions, status
    // line and pending manual entry untouched.
    void impostaSezione(Sezione sezione, const QString &didascalia, bool spuntata);
    // Clears the slots (after a successful command, or INDIETRO after one).
    void svuotaSelezione();

    void programma();
    void leggi();
    void annulla();
    // Shown or hidden by another window of the set while a command runs.
    void bloccaComandi(bool bloccati);

    // The status line and cancel button of the job (Label5, Command1(2)); the
    // bar and the yield are InterfacciaFinestra's.
    QString testoStato() const override;
    void impostaStato(const QString &testo) override;
    bool annullaAbilitato() const override;
    void abilitaAnnulla(bool abilitato) override;

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void costruisci();
    void costruisciTestata();
    void costruisciCodici();
    void costruisciSezioni();
    void costruisciComandi();
    // F2 or Enter on a section box, Enter or Esc in a typed-code box.
    bool tastoSezione(QObject *oggetto, const QKeyEvent *tasto);
    QLabel *etichetta(const QString &testo, const Riquadro &riquadro, Carattere carattere,
                      const QColor &colore = QColor(), const QColor &sfondo = QColor());
    QLabel *didascalia(const Didascalia &d);
    QPushButton *comando(int testo, const Riquadro &riquadro);

    // Section selection: m_selezione decides, the window shows.
    void clicCasella(Sezione x, bool spuntata);
    void inserimentoManuale(Sezione x);
    void reset();
    // What the selection asked for after an action, then the slots shown.
    void rispondi(const RispostaSelezione &risposta);
    // Writes the slots m_selezione holds into their captions, boxes and
    // typed-code boxes.
    void aggiornaSlot();
    // What the code labels show, for a tick.
    CodiciFinestra codiciMostrati() const;

    void famiglia_Click(Famiglia bersaglio);
    void indietro();
    void mostraPuntoRosso();
    // Runs one programmer command with the others locked out.
    // nullopt when the program was closed during the command (it ends once
    // the job has), or when no command can run (the message was shown).
    std::optional<Resoconto> esegui(const std::function<Resoconto(Incarico &)> &lavoro);
    // The tail every command shares: the status line (the result, the
    // programmer's cause, the verification), a cleared selection after the
    // results that end the user's choice, the warnings.
    void concludiComando(const Resoconto &r);

    // The controls. The Quarn code labels exist only in the Quarn windows,
    // the Vintra ones only in the Vintra windows; the others are nullptr.
    // Names of any width up to the catalogue's: they shrink, then elide.
    EtichettaAdattata *Et_Marca = nullptr;
    EtichettaAdattata *Et_Modello = nullptr;
    EtichettaAdattata *Et_Tipo = nullptr;
    QLabel *Et_Full_Quarn_Codice = nullptr;
    QLabel *Et_New_Quarn_Codice = nullptr;  // hidden
    QLabel *Et_Quarn_Tv_Codice = nullptr;   // hidden
    QLabel *Et_Quarn_Plus_Codice = nullptr; // hidden
    QLabel *Et_Codice_TV = nullptr;
    QLabel *Et_Codice_SAT = nullptr;

    // The section slots, indexed by Sezione; a window keeps all four, hiding
    // those it does not offer.
    std::array<Etichetta *, NUMERO_SEZIONI> Et_Pr{};
    std::array<QCheckBox *, NUMERO_SEZIONI> Check_Pr{};
    std::array<QLineEdit *, NUMERO_SEZIONI> T{};

    std::array<QPushButton *, 3> Command1{}; // PROGRAMMA, LEGGI, ANNULLA
    QPushButton *Command2 = nullptr;         // technical sheet
    QPushButton *p_reset = nullptr;
    QPushButton *p_istruzioni = nullptr;
    QPushButton *p_indietro = nullptr;
    QPushButton *p_chiudi = nullptr;
    // The status line sizes to its text from its corner, wrapping and
    // shrinking so that every message shows whole inside the window.
    EtichettaAdattata *Label5 = nullptr;
    progressBar *progressBar1 = nullptr;
    Etichetta *punto_rosso = nullptr; // only in the windows that have one

    // Family buttons, indexed by Famiglia.
    std::array<Etichetta *, NUMERO_FAMIGLIE> famiglia{};

    GruppoRisultati &m_insieme;
    const DatiFinestraRisultato &m_dati;
    SelezioneSezioni m_selezione;
    // A message of the selection is open: a typed-code box it takes the
    // focus from hides, but comes back when it closes.
    bool m_avvisoAperto = false;
    bool m_lettura = false;             // the last command started was LEGGI
    std::optional<Esito> m_ultimoEsito; // the outcome of the last job, until the dealer moves on
    QPointer<QWidget> m_fuocoBloccato;  // where the focus was when the commands locked
};

} // namespace vardo
