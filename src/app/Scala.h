#pragma once

#include <QSize>
#include <optional>

namespace vardo
{

// The program's windows have a fixed size; the largest, with the frame the
// window manager adds, must fit the screen whole (title bar and bottom row)
// at the scale the user chose (QT_SCALE_FACTOR, the screen's own factor).
// When it does not, the whole interface is drawn smaller: this gives the
// QT_SCALE_FACTOR that makes it fit, from the screen's available area in
// device pixels, its current device pixel ratio and the QT_SCALE_FACTOR in
// force; nothing when the windows fit as they are.
std::optional<double> scalaAdattata(QSize disponibileFisico, double rapporto, double fattoreAttuale);

// The largest client area in logical pixels: the main windows' width and
// the picture detail's height. And the room the frame takes in device
// pixels (a title bar of a large desktop theme).
inline constexpr QSize FINESTRA_MASSIMA(727, 606);
inline constexpr QSize CORNICE_FISICA(16, 64);

} // namespace vardo
