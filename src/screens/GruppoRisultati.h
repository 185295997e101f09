#pragma once

#include "jobs/Incarico.h"
#include "screens/Registro.h"
#include "screens/SorgenteProgrammatore.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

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
    void applica(const ModelloRisolto &risultato) override;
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

    // How the windows' jobs run and are recorded: the interface language,
    // the verification setting, the journal, the trace.
    ImpostazioniIncarico impostazioniIncarico();
    // Runs one job on the programmer with every window's commands locked,
    // reporting through `ui`. nullopt when no job can run (a setting names
    // no programmer this program knows: the message was shown over `padre`)
    // or when the program was closed during the job (it is ending now).
    std::optional<Resoconto> esegui(Interfaccia &ui, QWidget *padre, const ImpostazioniIncarico &impostazioni,
                                    const std::function<Resoconto(Incarico &)> &lavoro);

private:
    Contesto &m_contesto;
    std::array<std::unique_ptr<FinestraRisultato>, NUMERO_FAMIGLIE> m_finestre;
    std::unique_ptr<SorgenteProgrammatore> m_sorgente;
};

// Where a simulated remote's memory is kept: the user's data folder.
QString cartellaDatiUtente();

} // namespace vardo
