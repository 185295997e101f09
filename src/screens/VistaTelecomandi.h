#pragma once

#include "screens/Finestra.h"
#include "screens/Registro.h"

class QPushButton;

namespace vardo
{

class EtichettaAdattata;

// F_Vista_Telecomandi: the range of remotes, their technical sheets and the
// function-scheme pictures, between the index and the brand search.
class F_Vista_Telecomandi : public Finestra
{
    Q_OBJECT
public:
    explicit F_Vista_Telecomandi(Contesto &contesto);

    EtichettaAdattata *Label2 = nullptr; // heading of the sheet buttons
    QPushButton *p_BestQuarn = nullptr;
    QPushButton *p_BestVintra = nullptr;
    QPushButton *p_NewQuarn = nullptr;
    QPushButton *p_NewVintra = nullptr;
    QPushButton *p_FullQuarn = nullptr;
    QPushButton *c_Funzioni = nullptr;
    QPushButton *c_Funzioni2 = nullptr;
    QPushButton *p_indietro = nullptr;
    QPushButton *p_avanti = nullptr;

    void p_avanti_Click();
    void p_indietro_Click();
};

} // namespace vardo
