#pragma once

#include "catalogue/Ricerca.h"
#include "screens/Finestra.h"

class QLineEdit;
class QPushButton;

namespace vardo
{

class ComboSemplice;

// F_Sel_Marche: the brand list and the model text that start a search.
class F_Sel_Marche : public Finestra
{
    Q_OBJECT
public:
    explicit F_Sel_Marche(Contesto &contesto);

    ComboSemplice *Lista_Marche = nullptr;
    QLineEdit *Sel_Modello = nullptr;
    QLabel *Et_Marca_Sel = nullptr;
    QLabel *Numero_Assistenza = nullptr;
    QPushButton *p_avanti = nullptr;
    QPushButton *p_indietro = nullptr;
    QPushButton *p_istruzioni = nullptr;

    void Avvia_Ricerca();
    void Scelta_Modello();
    void Cerca_Modelli();

    // The selected brand line, when there is one.
    std::optional<RigaMarca> marcaSelezionata() const;
    // The brand field's text as the search knows it: the all-brands line
    // in the catalogue's own words, whatever the interface language.
    QString testoMarca() const;
    // Empties the model text and the brand field (no brand selected).
    void svuotaTesti();

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;
};

} // namespace vardo
