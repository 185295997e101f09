#pragma once

#include "catalogue/Codice.h"

#include <QString>

namespace vardo
{

struct PianoProgrammazione;

// The program-wide state. The application owns exactly one; tests make a fresh
// one each. Everything runs on the interface thread, so nothing here is locked.
struct StatoProgramma {
    qint16 posTop = 0; // shared window position, twips
    qint16 posLeft = 0;
    bool Famiglia_Quarn = true;
    bool Vintra_Supportato = false;
    bool Prosegui = false;
    bool Immagini_Presenti = false;
    QString selTV = QStringLiteral("TV: ..........");
    QString selSAT = QStringLiteral("SAT: ..........");
    QString selTV2 = QStringLiteral("DVD/TV2: ........."); // nine dots, as shipped
    QString selDDT = QStringLiteral("DDT: ..........");
    bool inserimentoManuale = false;
    bool annullaRichiesto = false;
    vardo::PartiCodice PartiCodice;
    QString Posizione_Lettere;

    // What the code test of a ticked box found: its pairs over the earlier
    // ones, and the flag and letter position where it decided them.
    void applica(const CodiceScomposto &esito);
    // The flag, letter position and code pairs PROGRAMMAZIONE planned.
    void applica(const PianoProgrammazione &piano);
};

} // namespace vardo
