#pragma once

#include "catalogue/Immagini.h"
#include "catalogue/Rudarivu.h"

#include <QString>
#include <optional>

namespace vardo
{

inline const QString NON_DISP = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Non Disp."));

// Which Vintra code label a device type writes.
enum class EtichettaVintra { TV, SAT };

// Everything a model resolution puts into the five result windows.
struct ModelloRisolto {
    // A redirect entry: the caller shows messaggioReindirizzamento(), clears
    // Prosegui, and writes nothing else.
    bool reindirizzamento = false;

    QString marca;   // Et_Marca of all five windows
    QString modello; // Et_Modello of all five windows

    // Tipo 1..14: its caption and flag. Unset for any other Tipo: Et_Tipo is
    // not written and Vintra_Supportato keeps its value.
    std::optional<QString> tipo;
    std::optional<bool> vintraSupportato;

    // Quarn windows: Et_Quarn_Tv_Codice, and the one code shared by
    // Et_Quarn_Plus_Codice, Et_Full_Quarn_Codice and Et_New_Quarn_Codice.
    QString quarnTv;
    QString quarnPlus;

    // Vintra windows: label and code; unset when no candidate applies.
    EtichettaVintra etichettaVintra = EtichettaVintra::TV;
    std::optional<QString> codiceVintra;
};

// Risolvi_Modello for the selected model line (its text and entry index) with
// the brand label of the model window. vintraSupportatoAttuale is the flag as
// it stands before the call (kept for a Tipo outside 1..14).
ModelloRisolto Risolvi_Modello(const Rudarivu &catalogo, const QString &testoRiga, qint32 voce,
                               const QString &marcaSelModelli, bool vintraSupportatoAttuale);

// A Vintra code label with no code: fifteen dots.
inline const QString QUINDICI_PUNTI = QStringLiteral("...............");

// One text a resolution writes into one label of one result window. `azzera`:
// the text only clears what the model before left there; the windows write
// it, vardo-cli resolve does not list it.
struct TestoRisoluzione {
    Famiglia finestra;
    EtichettaPiano etichetta;
    QString testo;
    bool azzera = false;
    bool operator==(const TestoRisoluzione &) const = default;
};

// What the result windows show of a resolution, the one list that the windows
// apply and vardo-cli resolve prints: the Quarn windows, then the Vintra
// ones, each in the order of its series, and within a window the labels in
// the order they are written. Nothing for a redirect entry.
QList<TestoRisoluzione> testiRisoluzione(const ModelloRisolto &r);

QString messaggioReindirizzamento();

// Caption of a device type 1..14, empty for any other value.
QString testoTipo(qint16 tipo);

} // namespace vardo
