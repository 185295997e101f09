#pragma once

#include "programmer/Interfaccia.h"

namespace vardo
{

class Contesto;
class progressBar;

// What every window that runs a programmer job lends it alike: its progress
// bar, the event loop as the yield, and the program's end as the close
// request. The status line and the cancel button differ from window to
// window and stay theirs.
class InterfacciaFinestra : public Interfaccia
{
public:
    qint16 massimo() const override;
    void impostaMassimo(qint16 massimo) override;
    qint16 valore() const override;
    void impostaValore(qint16 valore) override;
    bool barraVisibile() const override;
    void mostraBarra(bool visibile) override;
    // QCoreApplication::processEvents: a cancel click reaches the job here.
    void cedi() override;
    bool chiusuraRichiesta() const override;

protected:
    // The window's context and its bar, once the window has built them.
    void impostaControlli(const Contesto &contesto, progressBar *barra);

private:
    const Contesto *m_contestoLavoro = nullptr;
    progressBar *m_barra = nullptr;
};

} // namespace vardo
