/*
 * Keeps in plain members what a window would show, and passes status changes and yields to
 * optional callbacks.
 */
#include "programmer/InterfacciaTesto.h"

namespace vardo
{

void InterfacciaTesto::impostaStato(const QString &testo)
{
    m_stato = testo;
    m_storia.append(testo);
    if (allCambioStato)
        allCambioStato(testo);
}

void InterfacciaTesto::impostaValore(qint16 valore)
{
    m_valore = valore;
    // The peak outlives a later reset of the bar to a lower value.
    if (valore > m_valorePiuAlto)
        m_valorePiuAlto = valore;
}

void InterfacciaTesto::mostraBarra(bool visibile)
{
    m_barra = visibile;
    m_barraMostrata = m_barraMostrata || visibile;
}

void InterfacciaTesto::cedi()
{
    ++m_cessioni;
    if (allaCessione)
        allaCessione();
}

} // namespace vardo
