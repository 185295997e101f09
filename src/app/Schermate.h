#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vardo
{

class Applicazione;

// Opens every window of the program in turn and saves a picture of each into
// cartella as <window>.png; messages are answered without showing them.
// geometrie.txt there lists where each window stood, frame included, and the
// screen's available area. osserva, when given, sees each window as it is
// saved, and osservaMessaggi each message answered (the tests read what they
// show).
using OsservaSchermata = std::function<void(QWidget &finestra, const QString &nome)>;
using OsservaMessaggio = std::function<void(const QString &testo, const QString &titolo)>;
bool Salva_Schermate(Applicazione &programma, const QString &cartella, const OsservaSchermata &osserva = {},
                     const OsservaMessaggio &osservaMessaggi = {});

} // namespace vardo
