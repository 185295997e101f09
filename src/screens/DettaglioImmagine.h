#pragma once

#include "catalogue/Immagini.h"
#include "screens/Finestra.h"

#include <functional>

class QPushButton;

namespace vardo
{

class Etichetta;
class Registro;

// Writes the plan's code labels and sections into the result windows,
// creating those it names that do not exist yet.
void applicaPiano(Registro &registro, const PianoProgrammazione &piano);

// F_Img: one photograph at full size, its spare codes as the tooltip, and
// PROGRAMMAZIONE, which turns those codes into a result. Created once, then
// hidden and shown again; modal over the browser.
class F_Img : public Finestra
{
    Q_OBJECT
public:
    explicit F_Img(Contesto &contesto);

    Etichetta *Immagine = nullptr;
    QPushButton *Command1 = nullptr;

    // Closes the browser that opened this window (the common end of
    // PROGRAMMAZIONE does it).
    std::function<void()> chiudiSfoglia;

    // Shows the picture file (an empty path: no picture) with its codes text
    // and blocks the other windows until this one is hidden or closed.
    // Over the window that asked for it (the browser).
    void apri(const QString &percorsoFile, const QString &codici, QWidget *proprietario = nullptr);
    // The codes text T of the picture shown.
    QString codici() const { return m_codici; }

    void Command1_Click();

private:
    QString m_codici;
};

} // namespace vardo
