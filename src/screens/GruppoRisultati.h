#pragma once

#include "screens/Registro.h"
#include "screens/SorgenteProgrammatore.h"

#include <array>
#include <memory>

namespace vardo
{

class Contesto;
class FinestraRisultato;

// The five result windows: each is created on first use (first fill or first
// show) and kept until the program ends. They share the programmer they talk
// to, and no two commands run at once: while one runs, PROGRAMMA and LEGGI are
// disabled in every window.
class GruppoRisultati : public DestinatarioRisultato
{
public:
    explicit GruppoRisultati(Contesto &contesto);
    ~GruppoRisultati() override;

    FinestraRisultato &finestra(Famiglia quale);
    // The window when it has been created, else nullptr.
    FinestraRisultato *seEsiste(Famiglia quale) const;

    // A model resolution fills all five windows.
    void applica(const RisultatoModello &risultato) override;
    void mostraIngresso(bool famigliaQuarn) override;

    // The programmer of the settings, made at the first command, unless one
    // was set here first.
    SorgenteProgrammatore &sorgente();
    void impostaSorgente(std::unique_ptr<SorgenteProgrammatore> sorgente);

    // Whether a programmer command runs: kept once, in Contesto::comandoInCorso
    // (where the program's end also looks); setting it locks or frees the
    // commands of every window of the set.
    bool comandoInCorso() const;
    void impostaComandoInCorso(bool inCorso);

private:
    Contesto &m_contesto;
    std::array<std::unique_ptr<FinestraRisultato>, NUMERO_FAMIGLIE> m_finestre;
    std::unique_ptr<SorgenteProgrammatore> m_sorgente;
};

// Where a simulated remote's memory is kept: the user's data folder.
QString cartellaDatiUtente();

} // namespace vardo
