/*
 * Lends a running job the window's bar, lets Qt deliver pending events when the job yields, and
 * reports a close request once the context holds a postponed end. impostaControlli comes first:
 * the bar and close-request methods dereference its pointers.
 */
#include "screens/InterfacciaFinestra.h"

#include "controls/progressBar.h"
#include "screens/Contesto.h"

#include <QCoreApplication>

namespace vardo
{

void InterfacciaFinestra::impostaControlli(const Contesto &contesto, progressBar *barra)
{
    m_contestoLavoro = &contesto;
    m_barra = barra;
}

qint16 InterfacciaFinestra::massimo() const
{
    return m_barra->max();
}

void InterfacciaFinestra::impostaMassimo(qint16 valore)
{
    m_barra->setMax(valore);
}

qint16 InterfacciaFinestra::valore() const
{
    return m_barra->value();
}

void InterfacciaFinestra::impostaValore(qint16 valore)
{
    m_barra->setValue(valore);
}

bool InterfacciaFinestra::barraVisibile() const
{
    // isHidden looks at the bar's own flag, so a bar inside a hidden window still counts as shown.
    return !m_barra->isHidden();
}

void InterfacciaFinestra::mostraBarra(bool visibile)
{
    m_barra->setVisible(visibile);
}

void InterfacciaFinestra::cedi()
{
    QCoreApplication::processEvents();
}

bool InterfacciaFinestra::chiusuraRichiesta() const
{
    return m_contestoLavoro->fineRimandata.has_value();
}

} // namespace vardo
