#pragma once

#include <QString>

namespace vardo
{

// The platform's side of the desktop shortcut.

// The current user's desktop folder, or the empty text when it is unknown.
QString Cartella_Desktop();

// The launcher that start-up copies to the desktop: the fixed shortcut of the
// Windows installation, or the .desktop file beside the program elsewhere.
QString sorgenteCollegamento(const QString &cartellaProgramma);

// Copies the launcher into the desktop folder, replacing an older copy. Does
// nothing when either is missing; never more than a best effort.
bool Copia_Collegamento(const QString &sorgente, const QString &cartellaDesktop);

} // namespace vardo
