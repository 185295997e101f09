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

// Everything that tells the five result windows apart.
struct DatiFinestraRisultato {
    Famiglia quale;
    QString nome; // the window's name, also its object name
    Gamma scheda; // technical sheet of CARATTERISTICHE TECNICHE

    // Title line and code block head: a numbered text, or a fixed one when
    // the number is 0.
    int testoTitolo = 0;
    QString titoloFisso;
    int testoIntestazione = 0;

    // Quarn windows take every section's code from their Quarn code labels
    // and show one code; Vintra windows have a TV and a DDT/SAT code label.
    bool quarn = true;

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

    // Layout of what moves from window to window.
    Riquadro istruzioni;           // text 119
    Riquadro testaStriscia;        // text 120
    Riquadro suggerimentoStriscia; // text 121
    QColor coloreSuggerimento;
    int yComandi = 6600; // Command1(0..2) and p_reset
    int xStato = 5400;   // Label5, which grows to the right from here
    int yStato = 7080;
    int xCommand2 = 8190;
};

const DatiFinestraRisultato &datiRisultato(Famiglia quale);

// estraiNumero: the decimal digits of testo, in order.
QString estraiNumero(const QString &testo);

// The read-back caption prefixes, by section.
QString prefissoLettura(Sezione s);

} // namespace vardo
