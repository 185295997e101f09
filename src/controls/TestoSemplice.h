#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace vardo
{

// Texts from the catalogue, the device, a file or the settings are data:
// whatever they hold is shown as written. Qt guesses rich text for labels and
// tooltips alike, and rich text draws markup and loads the images it names.

// Makes the label show every text it is given as written.
void testoSemplice(QLabel *etichetta);

// The tooltip text that Qt shows as testo reads: unchanged unless Qt would
// take it for markup, escaped then.
QString suggerimentoSemplice(const QString &testo);
void impostaSuggerimento(QWidget *controllo, const QString &testo);

} // namespace vardo
