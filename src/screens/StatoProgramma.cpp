/*
 * A code test merges its pairs over the present ones and leaves the flag and letter position alone
 * when it did not decide them; a plan replaces all three.
 */
#include "screens/StatoProgramma.h"

#include "catalogue/Immagini.h"

namespace vardo
{

void StatoProgramma::applica(const CodiceScomposto &esito)
{
    PartiCodice.aggiorna(esito.parti);
    if (esito.Vintra_Supportato)
        Vintra_Supportato = *esito.Vintra_Supportato;
    if (esito.Posizione_Lettere)
        Posizione_Lettere = *esito.Posizione_Lettere;
}

void StatoProgramma::applica(const PianoProgrammazione &piano)
{
    Vintra_Supportato = piano.Vintra_Supportato;
    Posizione_Lettere = piano.Posizione_Lettere;
    PartiCodice = piano.PartiCodice;
}

} // namespace vardo
