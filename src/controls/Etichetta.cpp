#include "controls/Etichetta.h"

#include "controls/TestoSemplice.h"

#include <QMouseEvent>

namespace vardo
{

Etichetta::Etichetta(QWidget *padre) : QLabel(padre)
{
    testoSemplice(this);
}

Etichetta::Etichetta(const QString &testo, QWidget *padre) : QLabel(padre)
{
    testoSemplice(this);
    setText(testo);
}

void Etichetta::mouseReleaseEvent(QMouseEvent *evento)
{
    QLabel::mouseReleaseEvent(evento);
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        emit clic();
}

void Etichetta::mouseDoubleClickEvent(QMouseEvent *evento)
{
    QLabel::mouseDoubleClickEvent(evento);
    if (evento->button() == Qt::LeftButton)
        emit doppioClic();
}

} // namespace vardo
