#include "screens/GruppoRisultati.h"

#include "screens/Contesto.h"
#include "screens/FinestraRisultato.h"
#include "screens/Storico.h"

#include <QStandardPaths>

namespace vardo
{

QString cartellaDatiUtente()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

GruppoRisultati::GruppoRisultati(Contesto &contesto) : m_contesto(contesto) {}

GruppoRisultati::~GruppoRisultati() = default;

FinestraRisultato &GruppoRisultati::finestra(Famiglia quale)
{
    auto &finestra = m_finestre[indice(quale)];
    if (!finestra) {
        finestra = std::make_unique<FinestraRisultato>(m_contesto, *this, quale);
        finestra->bloccaComandi(comandoInCorso());
        // Right of CHIUDI, where the navigation row of every family leaves room.
        aggiungiAccessoStorico(*finestra, m_contesto, 9420, 7965, 1365, 375);
    }
    return *finestra;
}

FinestraRisultato *GruppoRisultati::seEsiste(Famiglia quale) const
{
    return m_finestre[indice(quale)].get();
}

void GruppoRisultati::applica(const RisultatoModello &risultato)
{
    for (Famiglia quale : FAMIGLIE)
        finestra(quale).applica(risultato);
}

void GruppoRisultati::mostraIngresso(bool famigliaQuarn)
{
    finestra(famigliaIngresso(famigliaQuarn)).show();
}

SorgenteProgrammatore &GruppoRisultati::sorgente()
{
    if (!m_sorgente) {
        const Impostazioni &impostazioni = m_contesto.impostazioni;
        m_sorgente = std::make_unique<SorgenteConfigurata>(impostazioni.programmatore, impostazioni.traccia,
                                                           cartellaDatiUtente(), Passo::Reale);
    }
    return *m_sorgente;
}

void GruppoRisultati::impostaSorgente(std::unique_ptr<SorgenteProgrammatore> sorgente)
{
    m_sorgente = std::move(sorgente);
}

bool GruppoRisultati::comandoInCorso() const
{
    return m_contesto.comandoInCorso;
}

void GruppoRisultati::impostaComandoInCorso(bool inCorso)
{
    m_contesto.comandoInCorso = inCorso;
    for (const auto &finestra : m_finestre)
        if (finestra)
            finestra->bloccaComandi(inCorso);
}

} // namespace vardo
