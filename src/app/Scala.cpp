/*
 * Compares the available area, less the frame, with the largest window and scales the factor in
 * force by the shortfall.
 */
#include "app/Scala.h"

#include <algorithm>

namespace vardo
{

std::optional<double> scalaAdattata(QSize disponibileFisico, double rapporto, double fattoreAttuale)
{
    if (rapporto <= 0 || fattoreAttuale <= 0 || disponibileFisico.isEmpty())
        return std::nullopt;
    const double entra =
        std::min(double(disponibileFisico.width() - CORNICE_FISICA.width()) / FINESTRA_MASSIMA.width(),
                 double(disponibileFisico.height() - CORNICE_FISICA.height()) / FINESTRA_MASSIMA.height());
    // At ratio 1, a 1024 x 600 area gives min(1.39, 0.88), so factor 1 becomes about 0.88.
    if (entra >= rapporto || entra <= 0)
        return std::nullopt;
    // Not below half size: smaller than that nothing is readable anyway.
    return fattoreAttuale * std::max(entra, rapporto / 2) / rapporto;
}

} // namespace vardo
