#pragma once

#include <QList>

class QWidget;

namespace vardo
{

// The controls of a window that Tab reaches, in the order of its layout: row
// by row from the top, each row from the left. A control belongs to the row
// of the control before it while its top lies above the middle of that row's
// first control. Controls inside a composite control keep their place in it.
QList<QWidget *> ordineLayout(QWidget *finestra);

// The control Tab moves to from this one (whether shown or not).
QWidget *prossimoPerTab(QWidget *controllo);

// Gives the window that Tab order. Hidden and disabled controls keep their
// place and are skipped while they stay so.
void ordinaTabulazione(QWidget *finestra);

} // namespace vardo
