#pragma once

#include "catalogue/Rudarivu.h"

#include <QString>
#include <QVector>
#include <memory>

namespace vardo
{

inline const QString TUTTE_LE_MARCHE = QStringLiteral("(TUTTE LE MARCHE)");
inline constexpr int LIMITE_ELENCO = 1000;

// One line of the brand list: its text and attached entry index.
struct RigaMarca {
    QString testo;
    qint32 voce = 0;
};

// Line 0 is "(TUTTE LE MARCHE)" (0); then one line per brand block in file order.
QVector<RigaMarca> Costruisci_Lista_Marche(const Rudarivu &catalogo);

// One line of the model list: trimmed Modello and its entry index.
struct RigaModello {
    QString modello;
    qint32 voce = 0;
};

struct RisultatoRicerca {
    QVector<RigaModello> righe;
    bool limiteRaggiunto = false; // all-brands search stopped at LIMITE_ELENCO
    bool nonTrovato = false;      // nothing listed: the caller shows the message and clears Prosegui
};

// Precomputed filtered model keys; optional, results are identical to the
// plain scan. Build it once per catalogue and keep it beside the catalogue; an
// index handed in with another catalogue is ignored (the plain scan runs).
class IndiceModelli;
std::shared_ptr<const IndiceModelli> Costruisci_Indice(const Rudarivu &catalogo);

// Cerca_Modelli over the brand line (its text decides the all-brands range,
// its attached number the block) for the model text as typed.
RisultatoRicerca Cerca_Modelli(const Rudarivu &catalogo, const RigaMarca &marca, const QString &testoModello,
                               const IndiceModelli *indice = nullptr);

// The messages of the search, worded as the user sees them.
QString messaggioLimite();
QString messaggioNonTrovato(const QString &numeroAssistenza);
// The brand window's refusals before a search: no brand line selected, and the
// all-brands line with an empty model text (title "ATTENZIONE").
QString messaggioNessunaMarca();
QString messaggioTutteSenzaModello();

} // namespace vardo
