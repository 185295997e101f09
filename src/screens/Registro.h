#pragma once

#include "catalogue/Risoluzione.h"
#include "common/Vocabolario.h"

#include <QtGlobal>

class QWidget;

namespace vardo
{

class F_Index;
class F_Vista_Telecomandi;
class F_Sel_Marche;
class F_Sel_Modelli;
class F_Car;
class FinestraRisultato;
class GruppoRisultati;

// The four help windows.
enum class Aiuto { SelMarche, SelModello, Modello, Sfoglia };

// The five remotes of the range, each with its technical sheet.
enum class Gamma { BestQuarn, NewQuarn, FullQuarn, BestVintra, NewVintra };

// The five result windows as the model window and the picture detail see
// them: a resolution is written into all of them, then the entry window of
// the current family group is shown.
class DestinatarioRisultato
{
public:
    virtual ~DestinatarioRisultato() = default;
    virtual void applica(const ModelloRisolto &risultato) = 0;
    // F_Modello_BestQuarn when famigliaQuarn, F_Modello_BestVintra otherwise.
    virtual void mostraIngresso(bool famigliaQuarn) = 0;
};

// Every window the others open. Each is created on first use and then kept
// until the program ends; help windows are created anew at each opening.
class Registro
{
public:
    virtual ~Registro() = default;
    virtual F_Index &indice() = 0;
    virtual F_Vista_Telecomandi &vistaTelecomandi() = 0;
    virtual F_Sel_Marche &selMarche() = 0;
    virtual F_Sel_Modelli &selModelli() = 0;
    virtual F_Car &scheda(Gamma modello) = 0;
    // Shows a help window at the shared window position, or brings forward
    // the one that is still open.
    virtual void mostraAiuto(Aiuto quale, QWidget *proprietario = nullptr) = 0;
    virtual DestinatarioRisultato &risultati() = 0;
    // One result window, created on first use (first fill or first show).
    virtual FinestraRisultato &risultato(Famiglia quale) = 0;
    // The five result windows together, with the programmer they share and
    // the lock that lets one programmer command run at a time.
    virtual GruppoRisultati &gruppoRisultati() = 0;
    // The picture browser for the brand block that starts at primaVoce.
    virtual void apriSfoglia(qint32 primaVoce) = 0;
};

} // namespace vardo
