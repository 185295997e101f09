#pragma once

#include <QString>

namespace vardo
{

class Applicazione;

// Opens every window of the program in turn and saves a picture of each into
// cartella as <window>.png; messages are answered without showing them.
// geometrie.txt there lists where each window stood, frame included, and the
// screen's available area.
bool Salva_Schermate(Applicazione &programma, const QString &cartella);

} // namespace vardo
