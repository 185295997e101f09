#pragma once

#include "catalogue/Ricerca.h"
#include "catalogue/Suggerimenti.h"
#include "controls/EtichettaAdattata.h"
#include "screens/Finestra.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vardo
{

// The heading over the suggestions of a search that listed nothing.
QString titoloSuggerimenti(Lingua lingua);

// Whether the brand block that starts at primaVoce holds a picture entry.
bool Marca_Con_Immagini(const Rudarivu &catalogo, qint32 primaVoce);

// F_Sel_Modelli: the models a search found; choosing one resolves it and
// opens the entry result window.
class F_Sel_Modelli : public Finestra
{
    Q_OBJECT
public:
    explicit F_Sel_Modelli(Contesto &contesto);

    EtichettaAdattata *Et_Marca = nullptr; // a full-width brand shrinks, then elides
    QListWidget *Lista_Modelli = nullptr;
    QPushButton *Cmd_Sfoglia = nullptr;
    QPushButton *p_avanti = nullptr;
    QPushButton *p_indietro = nullptr;
    QPushButton *p_istruzioni = nullptr;
    QLabel *Et_Forse_Cercavi = nullptr; // over the list while it holds suggestions

    // Fills the model list with a search's lines: line 0 selected and its
    // brand shown, or Et_Marca emptied when there are none.
    void mostraModelli(const QVector<RigaModello> &righe);
    // A search that listed nothing: its suggestions, nearest first, as lines
    // chosen exactly as found models are, under the heading.
    void mostraSuggerimenti(const QVector<Suggerimento> &suggerimenti);

    // Opening the result; the message for a model the Vintra family does not
    // support depends on whether a double-click or AVANTI asked.
    void Apri_Risultato(bool daDoppioClic);
    // The brand of the chosen line, as Et_Marca shows it.
    QString marca() const;
    // The pictures button, which only a single brand can offer.
    void mostraSfoglia(bool visibile);
    void Cmd_Sfoglia_Click();

protected:
};

} // namespace vardo
