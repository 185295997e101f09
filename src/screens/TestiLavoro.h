#pragma once

#include "jobs/Incarico.h"
#include "programmer/Esito.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace vardo
{

class Contesto;

// How the windows tell what a programmer job did, in the interface language.

// After a job: the status lines in the interface language (the result, the
// programmer's cause when known, the verification's outcome)...
QStringList righeResoconto(const Resoconto &r, bool lettura);
// ...and the warnings, over `padre`: a section read back otherwise than
// written, a journal set aside (damaged) or a job that could not be recorded.
void avvisiResoconto(Contesto &contesto, QWidget *padre, const Resoconto &r);

// The status line of a command's result in the interface language.
QString testoEsito(Esito esito);
// The status line of a cancelled command: PROGRAMMA keeps the programmer's
// own text, a cancelled read says that the read was cancelled.
QString testoAnnullato(bool lettura);

} // namespace vardo
