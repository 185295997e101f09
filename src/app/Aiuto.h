#pragma once

#include "screens/Finestra.h"
#include "screens/Registro.h"

#include <QStringList>
#include <vector>

class QPushButton;

namespace vardo
{

// What tells the four help windows apart; places in twips.
struct DatiAiuto {
    struct Titolo {
        QString testo;
        int x, y;
    };
    struct Testo {
        int x, y, larghezza, altezza;
        QStringList righe; // joined by line feeds; an empty item is an empty line
    };
    Aiuto quale;
    QString nome;
    int larghezza, altezza;
    std::vector<Titolo> titoli;
    std::vector<Testo> testi;
    int xChiudi, yChiudi;
    bool chiudiPredefinito; // CHIUDI answers Enter
};

const DatiAiuto &datiAiuto(Aiuto quale);

// F_HELP_*: a small help window opened over the window that asked for it.
class F_Help : public Finestra
{
    Q_OBJECT
public:
    F_Help(Contesto &contesto, Aiuto quale);

    std::vector<QLabel *> Help; // Help1, Help2
    QPushButton *p_chiudi = nullptr;
};

} // namespace vardo
