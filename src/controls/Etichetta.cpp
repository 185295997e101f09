/*
 * Makes a fitted label behave as a button, by mouse at once and by keyboard after rendiAttivabile.
 * Left clicks and the activation keys end in the same clic signal. Focus gained by Tab also shows
 * the tooltip, and m_suggerimentoDopoTab carries that fact from focusInEvent to keyReleaseEvent,
 * which shows it again; losing the focus clears it.
 */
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
    // A release outside the label, after dragging off it, cancels the click.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        emit clic();
}

void Etichetta::mouseDoubleClickEvent(QMouseEvent *evento)
{
    EtichettaAdattata::mouseDoubleClickEvent(evento);
    // Qt sends press, release, double click, release, so listeners get clic, doppioClic, then clic
    // again.
    if (evento->button() == Qt::LeftButton)
        emit doppioClic();
}

void Etichetta::keyPressEvent(QKeyEvent *evento)
{
    const int tasto = evento->key();
    // The keypad's Enter arrives with KeypadModifier set, so that flag is masked out; Ctrl+Enter
    // still goes to the base class.
    if (m_attivabile && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (tasto == Qt::Key_Space || tasto == Qt::Key_Return || tasto == Qt::Key_Enter)) {
        evento->accept();
        // A held key clicks once; its repeats are consumed here.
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
        (perche == Qt::TabFocusReason || perche == Qt::BacktabFocusReason)) {
        mostraSuggerimento();
        m_suggerimentoDopoTab = true;
    }
}

void Etichetta::focusOutEvent(QFocusEvent *evento)
{
    m_suggerimentoDopoTab = false;
    EtichettaAdattata::focusOutEvent(evento);
}

void Etichetta::keyReleaseEvent(QKeyEvent *evento)
{
    // Qt closes a tooltip at any key's release, so the one shown when Tab
    // brought the focus here would last only while the key is down.
    if (m_suggerimentoDopoTab && (evento->key() == Qt::Key_Tab || evento->key() == Qt::Key_Backtab)) {
        m_suggerimentoDopoTab = false;
        mostraSuggerimento();
        evento->accept();
        return;
    }
    EtichettaAdattata::keyReleaseEvent(evento);
}

void Etichetta::mostraSuggerimento()
{
    QToolTip::showText(mapToGlobal(contentsRect().bottomLeft()), toolTip(), this);
}

} // namespace vardo
