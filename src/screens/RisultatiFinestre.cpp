/*
 * Owns the five result windows and the programmer source they share. Windows are created by
 * finestra on first request and kept in m_finestre, indexed by family. The command lock is held
 * here as well, so that it reaches both the windows that exist and those created later.
 */
#include "screens/RisultatiFinestre.h"

#include "screens/Contesto.h"
#include "screens/FinestraRisultato.h"

#include <QStandardPaths>

namespace vardo
{

QString cartellaDatiUtente()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

RisultatiFinestre::RisultatiFinestre(Contesto &contesto) : m_contesto(contesto) {}

RisultatiFinestre::~RisultatiFinestre() = default;

FinestraRisultato &RisultatiFinestre::finestra(FinestraFamiglia quale)
{
    auto &finestra = m_finestre[static_cast<std::size_t>(quale)];
    if (!finestra) {
        finestra = std::make_unique<FinestraRisultato>(m_contesto, *this, quale);
        // A window first created while a command runs must start locked, because
        // impostaComandoInCorso reached only the windows that existed then.
        finestra->bloccaComandi(m_comandoInCorso);
    }
    return *finestra;
}

FinestraRisultato *RisultatiFinestre::seEsiste(FinestraFamiglia quale) const
{
    // Gives nullptr for a window not yet created, where finestra would create it.
    return m_finestre[static_cast<std::size_t>(quale)].get();
}

void RisultatiFinestre::applica(const RisultatoModello &risultato)
{
    // Going through finestra creates the missing windows, so all five hold the resolution before
    // one is shown.
    for (FinestraFamiglia quale :
         {FinestraFamiglia::Modello, FinestraFamiglia::BestQuarn, FinestraFamiglia::NewQuarn,
          FinestraFamiglia::Vintra, FinestraFamiglia::BestVintra})
        finestra(quale).applica(risultato);
}

void RisultatiFinestre::mostraIngresso(bool famigliaQuarn)
{
    finestra(famigliaQuarn ? FinestraFamiglia::BestQuarn : FinestraFamiglia::BestVintra).show();
}

SorgenteProgrammatore &RisultatiFinestre::sorgente()
{
    if (!m_sorgente) {
        const Impostazioni &impostazioni = m_contesto.impostazioni;
        m_sorgente = std::make_unique<SorgenteConfigurata>(impostazioni.programmatore, impostazioni.traccia,
                                                           cartellaDatiUtente(), Passo::Reale);
    }
    return *m_sorgente;
}

void RisultatiFinestre::impostaSorgente(std::unique_ptr<SorgenteProgrammatore> sorgente)
{
    // The previous source is destroyed here, so references obtained from sorgente() end with it.
    // After a null argument the next sorgente() builds the configured one again.
    m_sorgente = std::move(sorgente);
}

void RisultatiFinestre::impostaComandoInCorso(bool inCorso)
{
    m_comandoInCorso = inCorso;
    for (const auto &finestra : m_finestre)
        if (finestra)
            finestra->bloccaComandi(inCorso);
}

} // namespace vardo
