#pragma once

#include "common/CartellaProgramma.h"
#include "screens/Finestra.h"

class QPushButton;

namespace vardo
{

// The description paragraph of the index window for the maker's company name.
QString descrizioneIndice(const QString &nomeAzienda);
// The tooltip of the update arrow.
QString suggerimentoAggiornamento(Lingua lingua);

// F_Index: the home window with the catalogue date, the update link and the
// way on to the range view.
class F_Index : public Finestra
{
    Q_OBJECT
public:
    explicit F_Index(Contesto &contesto);

    QLabel *Ultimo_Aggiornamento = nullptr;
    QLabel *Descrizione = nullptr;
    Etichetta *Label_Link = nullptr;
    // The picture of the update arrow: a button that does what the link does.
    Etichetta *Freccia_Aggiornamento = nullptr;
    QPushButton *p_avanti = nullptr;
    QPushButton *p_istruzioni = nullptr;
    QPushButton *p_chiudi = nullptr;

    void p_avanti_Click();
    void p_istruzioni_Click();
    void Label_Link_Click();

protected:
};

} // namespace vardo
