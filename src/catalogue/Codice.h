#pragma once

#include <QString>
#include <array>
#include <optional>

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

    // Writes every pair found over the pair at its place; a place where
    // nothing was found keeps what an earlier code left there.
    void aggiorna(const PartiCodice &trovate);
};

// What Scomponi_Codice finds in a code. The program keeps the pairs, the
// Vintra flag and the letter position across ticks, so the result says what
// changes and leaves the rest to the caller's earlier values.
struct CodiceScomposto {
    bool semplice = false;                    // a plain code
    QString codice;                           // the code without its prefixes: what a plain code loads
    PartiCodice parti;                        // the pairs found; a pair with an empty tipo was not found
    std::optional<bool> Vintra_Supportato;    // when a section word decided it
    std::optional<QString> Posizione_Lettere; // when letters stood at an end of a part
};

// Scomponi_Codice: takes a code apart into its section pairs, or finds it
// plain.
CodiceScomposto Scomponi_Codice(const QString &codice);

} // namespace vardo
