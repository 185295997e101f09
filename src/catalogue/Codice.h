#pragma once

#include "catalogue/StatoProgramma.h"

#include <QString>

namespace vardo
{

// Scomponi_Codice: true for a plain code (codice is replaced by its cleaned
// form); false otherwise, with the recognised pairs written into
// stato.PartiCodice. May change stato.Vintra_Supportato and
// stato.Posizione_Lettere.
bool Scomponi_Codice(QString &codice, StatoProgramma &stato);

} // namespace vardo
