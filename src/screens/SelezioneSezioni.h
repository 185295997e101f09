#pragma once

#include "common/Vocabolario.h"
#include "programmer/SezioneProgramma.h"

#include <QString>
#include <optional>

namespace vardo
{

struct DatiFinestraRisultato;
struct StatoProgramma;

// The text a code label shows when the model has no code of its kind, as the
// catalogue writes it.
inline const QString NON_DISPONIBILE = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Non Disponibile"));

// A "no code" text as the interface shows it; any other text as it is.
QString codiceMostrato(const QString &testo);

// What the result window's code labels show when a box is ticked: the
// selection takes a section's code from them. A label the window does not
// have stays empty.
struct CodiciFinestra {
    QString tv;        // Et_Codice_TV (Vintra windows)
    QString sat;       // Et_Codice_SAT (Vintra windows)
    QString quarnTv;   // Et_Quarn_Tv_Codice (Quarn windows)
    QString quarnPlus; // Et_Quarn_Plus_Codice (Quarn windows)
};

// One section slot as the user sees it.
struct StatoSlot {
    QString didascalia;         // the caption
    bool spuntata = false;      // the box
    QString digitato;           // the typed-code box's text
    bool campoVisibile = false; // the typed-code box is shown
};

// What the window does after an action of the user, besides showing the slots.
struct RispostaSelezione {
    enum class Avviso {
        Nessuno,
        TroppoLungo, // "Puoi inserire al massimo 4 caratteri numerici"
    };
    Avviso avviso = Avviso::Nessuno; // shown first, before anything else changes
    bool svuotaStato = false;        // the status line is cleared
    std::optional<Sezione> fuoco;    // the typed-code box that takes the focus
};

// The section selection of one result window: per slot its caption, its box,
// its typed code and whether the typed-code box shows; the captions the
// result windows share and the pending manual entry live in StatoProgramma.
// It decides; the window shows what it holds (FinestraRisultato::aggiornaSlot).
class SelezioneSezioni
{
public:
    // The slots as the window creates them: each slot's first caption, then
    // the shared captions another window changed.
    SelezioneSezioni(const DatiFinestraRisultato &dati, StatoProgramma &stato);

    const StatoSlot &slot(Sezione s) const { return m_slot[s]; }

    // A click on a box; `spuntata` is the box as the click left it. It
    // confirms a code typed for the section, or ticks the section with the
    // window's code (a compound code ticks the sections of its parts), or
    // unticks it.
    [[nodiscard]] RispostaSelezione clic(Sezione s, bool spuntata, const CodiciFinestra &codici);
    // A double-click on a caption (F2 or Enter on its box): the typed-code
    // box opens empty, the section unticked.
    [[nodiscard]] RispostaSelezione apriDigitazione(Sezione s);
    // Esc in a typed-code box: the next click on a box is a click again.
    void abbandonaDigitazione();
    // The typed-code box's text as the user changes it.
    void digita(Sezione s, const QString &testo);
    // The typed-code box lost the focus: it hides, its text stays.
    void chiudiCampo(Sezione s);

    // RESET SELEZIONE.
    [[nodiscard]] RispostaSelezione reset();
    // After a command that ends the user's choice.
    void svuota();
    // One slot from outside: caption and box only.
    void imposta(Sezione s, const QString &didascalia, bool spuntata);

    // What PROGRAMMA writes: the code of each ticked slot the window feeds a
    // record with; nullopt when no slot gives a code.
    std::optional<Selezione> selezioneProgramma() const;
    // A successful read: the captions show what the remote holds, unticked.
    void applicaLettura(const Selezione &letti);

private:
    void togliSpunta(Sezione s);
    void distribuisciParti();
    QString codiceDaFinestra(Sezione s, const CodiciFinestra &codici) const;

    const DatiFinestraRisultato &m_dati;
    StatoProgramma &m_stato;
    PerSezione<StatoSlot> m_slot;
};

} // namespace vardo
