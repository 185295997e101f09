#pragma once

#include <QString>
#include <array>

namespace vardo
{

// One (section word, code digits) pair of a code that is not plain.
struct CoppiaCodice {
    QString tipo;   // "TV", "SAT", "DVD", "VCR", "DDT" or empty
    QString codice; // the digits of the code for that section
};

// The four pairs into which Scomponi_Codice splits a compound code
// (tipo1/codice1 .. tipo4/codice4 are coppie[0] .. coppie[3]).
struct PartiCodice {
    std::array<CoppiaCodice, 4> coppie;
};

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
};

} // namespace vardo
