#pragma once

#include "common/Vocabolario.h"
#include "screens/Registro.h"

#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vardo
{

// A control's place and size, twips.
struct Riquadro {
    int x = 0;
    int y = 0;
    int larghezza = 0;
    int altezza = 0;
};

// One section slot of a result window: where its caption, box and typed-code
// box stand, and the texts each action writes into it.
struct DatiSlot {
    bool offerto = true; // shown to the user; a slot not offered still exists, hidden
    Riquadro etichetta;
    QColor colore;
    int xCasella = 0;
    QColor coloreCasella;
    int xCampo = 0;
    int yCampo = 0;
    QString suggerimento; // tooltip of the slot, empty for none

    QString testoCreazione;   // caption when the window is created
    QString testoVuoto;       // caption after a user untick
    QString condivisoVuoto;   // shared caption after a user untick
    QString testoReset;       // caption and shared caption after RESET SELEZIONE
    QString testoSvuota;      // caption after svuotaSelezione
    QString prefissoCatalogo; // a code taken from the window: "TV : "
    QString prefissoDigitato; // a typed code: "TV: "
};

// Where distribuisciParti puts one kind of code part.
struct CollocazioneParte {
    QString tipo;                // "TV", "DVD", "VCR", "DDT"
    std::optional<Sezione> slot; // the slot ticked; none: only the shared caption is written
    QString prefisso;
    Sezione condivisa; // the shared caption written
};

// On creation: a shared caption that differs from its start-up value goes to a slot.
struct Creazione {
    Sezione da;
    Sezione slot;
};

// How a text of the window is drawn.
enum class Carattere {
    Piccolo,     // Verdana 8.25 bold
    Medio,       // Verdana 9.75 bold
    Predefinito, // the controls' default font, 8.25
    Titolo,      // Verdana 18 bold italic
};

// A label that only shows a text of the window: centred, wrapped at blanks.
struct Didascalia {
    int testo = 0; // numbered text; 0: the fixed text
    QString fisso;
    Riquadro riquadro;
    Carattere carattere = Carattere::Piccolo;
    QColor colore; // text; invalid: default
    QColor sfondo;
    bool cornice = true; // sunken panel
};

// A family button of the top row.
struct PulsanteFamiglia {
    Famiglia bersaglio;
    int testo;
    int x;
};

// Where each control of a result window stands, in the order the window
// creates them (which is also the order they stack in). The slots, which
// differ most between the windows, are in DatiSlot.
struct PiantaRisultato {
    Riquadro pannello{0, 3480, 10995, 5175}; // yellow, behind every lower control
    Riquadro logo{120, 120, 3270, 930};
    std::vector<Didascalia> testata;               // above the family buttons
    std::vector<PulsanteFamiglia> famiglie;        // left to right
    Riquadro pulsanteFamiglia{0, 1080, 1350, 480}; // x from famiglie
    Didascalia titolo;
    // Brand, model and device type: each a column head over its field.
    std::array<Didascalia, 3> colonne;
    std::array<Riquadro, 3> campi;
    // The code block: its captions, then the code labels (Quarn windows: one
    // place for all four; Vintra windows: TV, then DDT/SAT).
    std::vector<Didascalia> bloccoCodice;
    std::vector<Riquadro> codici;
    Riquadro command2;
    std::vector<Didascalia> striscia;     // instructions, strip head, strip hint
    Riquadro casella{0, 5985, 255, 195};  // x from the slot
    Riquadro campoCodice{0, 0, 780, 285}; // x, y from the slot
    std::array<Riquadro, 3> command1;     // PROGRAMMA, LEGGI, ANNULLA
    Riquadro reset;
    Riquadro stato; // Label5's top left; it sizes to its text
    Riquadro barra{840, 7320, 9015, 375};
    Riquadro puntoRosso{200, 6300, 330, 300};
    Riquadro istruzioni{1440, 7965, 1590, 375};
    Riquadro indietro{4545, 7950, 1590, 375};
    Riquadro chiudi{7620, 7965, 1590, 375};
};

// Everything that tells the five result windows apart.
struct DatiFinestraRisultato {
    Famiglia quale;
    QString nome; // the window's name, also its object name
    Gamma scheda; // technical sheet of CARATTERISTICHE TECNICHE

    // Quarn windows take every section's code from their Quarn code labels
    // and show one code; Vintra windows have a TV and a DDT/SAT code label.
    bool quarn() const { return serie(quale) == Serie::Quarn; }

    std::array<DatiSlot, NUMERO_SEZIONI> slot;
    std::vector<CollocazioneParte> collocazioni;
    std::vector<Creazione> creazione;
    std::vector<Sezione> ordineReset;
    std::vector<Sezione> ordineSvuota;

    // PROGRAMMA: the record each box feeds (-1: the window has no such box).
    std::array<int, NUMERO_SEZIONI> recordProgramma;
    // LEGGI: the record each section label shows (-1: not shown).
    std::array<int, NUMERO_SEZIONI> recordLettura;

    // Boxes whose tick shows the red dot at PROGRAMMA; empty: no red dot.
    std::vector<Sezione> puntoRosso;
    bool puntoRossoSpentoIndietro = false; // INDIETRO hides the red dot

    // Messages of the Vintra family buttons for a model the family does not
    // support; the window's own button has none.
    QString messaggioVintra;
    QString messaggioBestVintra;

    PiantaRisultato pianta;
};

const DatiFinestraRisultato &datiRisultato(Famiglia quale);

// estraiNumero: the decimal digits of testo, in order.
QString estraiNumero(const QString &testo);

// The read-back caption prefixes, by section.
QString prefissoLettura(Sezione s);

} // namespace vardo
