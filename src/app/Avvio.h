#pragma once

#include "screens/Finestra.h"

namespace vardo
{

class Etichetta;

// F_Main: the start window. Its load sets the program-wide start values,
// copies the desktop shortcut and tests for the picture folder; its first
// activation loads the catalogue; the flag opens the index window.
class F_Main : public Finestra
{
    Q_OBJECT
public:
    // cartellaDesktop: where the shortcut goes; empty skips the copy.
    F_Main(Contesto &contesto, const QString &cartellaDesktop);

    Etichetta *p_italiano = nullptr;
    QLabel *sfondo = nullptr;
    bool Var_Carica = false;

    // Loads the catalogue of the program folder; on failure tells the user
    // which file and why, and ends the program.
    bool Carica();
    void p_italiano_Click();

signals:
    // After the first activation, whatever its outcome.
    void attivata(bool caricato);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void attivazione();
    bool m_attivata = false;
};

} // namespace vardo
