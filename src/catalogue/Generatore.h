#pragma once

#include "catalogue/ScritturaRudarivu.h"

#include <QVector>

namespace vardo
{

// A synthetic catalogue of `voci` entries, the same for the same seed on every
// platform: brand blocks of varied size (one of 30,000 entries when there is
// room for it), picture and redirect entries mixed in, model names with the
// punctuation and spacing of real ones, and codes in every form the code test
// knows. Num_Voci is set; the result can go straight to Componi_Rudarivu.
QVector<VoceCatalogo> Genera_Catalogo(qint32 voci, quint32 seme);

} // namespace vardo
