#pragma once

#include "screens/Registro.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vardo
{

class Contesto;

// What tells the five technical sheets apart.
struct DatiScheda {
    Gamma modello;
    QString nome;  // model name: title, picture file and control names
    int xImmagine; // picture box x and design width, twips
    int larghezzaImmagine;
    // Value lines of the seven heading groups, in the headings' order.
    std::array<QStringList, 7> valori;
};

const DatiScheda &datiScheda(Gamma modello);
// The sheet text: seven headings, each followed by its value lines, groups
// separated by an empty line.
QString testoScheda(const DatiScheda &dati);

// F_car_<model>: the technical sheet of one remote of the range, a window of
// its own that belongs to the window that opened it.
class F_Car : public QWidget
{
    Q_OBJECT
public:
    F_Car(Contesto &contesto, Gamma modello);

    QLabel *Label1 = nullptr;
    QLabel *Descrizione = nullptr;
    QLabel *p_Tel = nullptr;
    QPushButton *p_chiudi = nullptr;

    // Shows the sheet over the window that asked for it; one already shown
    // comes to the front as it is.
    void mostra(QWidget *proprietario = nullptr);

protected:
    // Enter and Esc close the sheet as its CHIUDI does, its only action.
    void keyPressEvent(QKeyEvent *evento) override;
};

} // namespace vardo
