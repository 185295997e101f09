#include "controls/Etichetta.h"

#include <QMouseEvent>

namespace vardo
{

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
