#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace vardo
{

class Contesto;

// Saving a PDF from a window, the same from every window that offers it:
// the save dialog opens in the folder the user last saved one in, else in
// the user's documents folder (the home folder when there is none), never in
// the working directory; the folder chosen is remembered for the next time,
// in the program's own file beside the user's settings (the user's file is
// never rewritten).

// The folder the dialog opens in.
QString cartellaPdf(const Contesto &contesto);
// Remembers the folder of a file just saved.
void ricordaCartellaPdf(const Contesto &contesto, const QString &file);
// The file where the program keeps what it remembers for the user.
QString fileRicordi(const Contesto &contesto);

// Asks where to save (a dialog over `padre`, or Contesto::scegliFile in a
// test): the full path, empty when the user cancelled.
QString scegliFilePdf(Contesto &contesto, QWidget *padre, const QString &titolo, const QString &nomeProposto);

// Writes the PDF whole or not at all: the old file stays until the new one
// is complete, and what is not a regular file (a device, a folder, a link to
// one) is never written over.
bool scriviPdf(const QString &percorso, const QByteArray &pdf);

} // namespace vardo
