#pragma once

#include <QByteArray>
#include <QString>

namespace vardo::cli
{

// The rules every command that writes an OUT file follows.

// OUT is replaced only when it is a regular file or does not exist yet: a
// device node, a pipe or a link to nothing named by mistake (as root, /dev/null)
// is never renamed over.
bool destinazioneAccettabile(const QString &percorso, QString &errore);

// Writes the bytes through a temporary file in the destination folder, so an
// existing file is replaced only by a complete new one; a failed write names
// its cause (the system's words when Qt has none).
bool scriviFile(const QString &percorso, const QByteArray &dati, QString &errore);

} // namespace vardo::cli
