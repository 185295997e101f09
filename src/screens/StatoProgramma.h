#pragma once

#include "catalogue/Codice.h"
#include "common/Vocabolario.h"

#include <QString>
#include <optional>

namespace vardo
{

struct PianoProgrammazione;

// The text a section shows before a code is chosen for it: its name and ten
// dots (nine for DVD/TV2, as shipped).
inline QString testoInizialeSezione(Sezione s)
{
    return nomeSezione(s) +
           (s == Sezione::TV2 ? QStringLiteral(": .........") : QStringLiteral(": .........."));
}

inline PerSezione<QString> selezioniIniziali()
{
    PerSezione<QString> testi;
    for (Sezione s : SEZIONI)
        testi[s] = testoInizialeSezione(s);
    return testi;
}

// The program-wide state. The application owns exactly one; tests make a fresh
// one each. Everything runs on the interface thread, so nothing here is locked.
struct StatoProgramma {
    qint16 posTop = 0; // shared window position, twips
    qint16 posLeft = 0;
    bool Famiglia_Quarn = true;
    bool Vintra_Supportato = false;
    bool Prosegui = false;
    bool Immagini_Presenti = false;
    // The section texts the result windows share.
    PerSezione<QString> sel = selezioniIniziali();
    bool inserimentoManuale = false;
    bool annullaRichiesto = false;
    // The catalogue entry of the model the result windows show, for the
    // journal; unset before the first model is chosen.
    std::optional<qint64> voceScelta;
    vardo::PartiCodice PartiCodice;
    QString Posizione_Lettere;

    // What the code test of a ticked box found: its pairs over the earlier
    // ones, and the flag and letter position where it decided them.
    void applica(const CodiceScomposto &esito);
    // The flag, letter position and code pairs PROGRAMMAZIONE planned.
    void applica(const PianoProgrammazione &piano);
};

} // namespace vardo
