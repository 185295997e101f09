#include "controls/Etichetta.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace vardo
{

QString nomeAccessibile(const QString &didascalia)
{
    return didascalia.simplified();
}

void Etichetta::rendiAttivabile(const QString &nome, const QString &descrizione)
{
    m_attivabile = true;
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(nomeAccessibile(nome));
    setAccessibleDescription(descrizione.simplified());
}

void Etichetta::mouseReleaseEvent(QMouseEvent *evento)
{
    EtichettaAdattata::mouseReleaseEvent(evento);
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        emit clic();
}

void Etichetta::mouseDoubleClickEvent(QMouseEvent *evento)
{
    EtichettaAdattata::mouseDoubleClickEvent(evento);
    if (evento->button() == Qt::LeftButton)
        emit doppioClic();
}

void Etichetta::keyPressEvent(QKeyEvent *evento)
{
    const int tasto = evento->key();
    if (m_attivabile && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (tasto == Qt::Key_Space || tasto == Qt::Key_Return || tasto == Qt::Key_Enter)) {
        evento->accept();
        if (!evento->isAutoRepeat())
            emit clic();
        return;
    }
    EtichettaAdattata::keyPressEvent(evento);
}

void Etichetta::focusInEvent(QFocusEvent *evento)
{
    EtichettaAdattata::focusInEvent(evento);
    const Qt::FocusReason perche = evento->reason();
    if (m_attivabile && !toolTip().isEmpty() &&
        (perche == Qt::TabFocusReason || perche == Qt::BacktabFocusReason))
        QToolTip::showText(mapToGlobal(contentsRect().bottomLeft()), toolTip(), this);
}

} // namespace vardo
