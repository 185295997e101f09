#include "screens/GruppoRisultati.h"

#include "journal/Giornale.h"
#include "screens/Contesto.h"
#include "screens/FinestraRisultato.h"
#include "screens/Storico.h"

#include "catalogue/Testo.h"

#include <QDebug>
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
        // A window can be created while a command runs, after impostaComandoInCorso has gone
        // through the existing ones, so it takes the current lock state here.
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

void GruppoRisultati::applica(const ModelloRisolto &risultato)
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
        auto configurata = std::make_unique<SorgenteConfigurata>(
            impostazioni.programmatore, impostazioni.traccia, cartellaDatiUtente(), Passo::Reale);
        // Set while the pointer still has its concrete type; m_sorgente holds it as the base type.
        configurata->perdiSezione(impostazioni.sezionePersa);
        m_sorgente = std::move(configurata);
    }
    return *m_sorgente;
}

// Destroys the previous source, so references obtained from sorgente() become invalid; esegui
// holds one for the whole job. Passing null makes the next sorgente() call build the configured
// source again.
void GruppoRisultati::impostaSorgente(std::unique_ptr<SorgenteProgrammatore> sorgente)
{
    m_sorgente = std::move(sorgente);
}

bool GruppoRisultati::comandoInCorso() const
{
    return m_contesto.comandoInCorso;
}

ImpostazioniIncarico GruppoRisultati::impostazioniIncarico()
{
    ImpostazioniIncarico i;
    i.lingua = m_contesto.lingua;
    i.verifica = m_contesto.impostazioni.verifica;
    i.cartellaProgramma = m_contesto.cartellaProgramma;
    i.giornale = m_contesto.giornale;
    return i;
}

std::optional<Resoconto> GruppoRisultati::esegui(Interfaccia &ui, QWidget *padre,
                                                 const ImpostazioniIncarico &impostazioni,
                                                 const std::function<Resoconto(Incarico &)> &lavoro)
{
    SorgenteProgrammatore &sorgente = this->sorgente();
    // A setting that names no known programmer runs nothing: the user is told
    // which value is wrong.
    if (const QString errore = sorgente.errore(); !errore.isEmpty()) {
        m_contesto.messaggio(padre, errore);
        return std::nullopt;
    }
    impostaComandoInCorso(true);
    ImpostazioniIncarico conDispositivo = impostazioni;
    conDispositivo.prepara = [&sorgente] { return sorgente.prepara(); };
    Incarico incarico(ui, m_contesto.stato.annullaRichiesto, std::move(conDispositivo));
    const Resoconto r = lavoro(incarico);
    impostaComandoInCorso(false);
    // A demo whose memory or trace cannot be kept still worked for this
    // job; the outcome says what the remote holds, the log says why.
    if (r.memoriaNonSalvata)
        qWarning().noquote() << "vardo: cannot keep the simulated remote's memory";
    if (r.tracciaPersa)
        qWarning().noquote() << "vardo: the trace" << testoStampabile(r.fileTraccia)
                             << "lost lines: cannot write it";
    // Nothing is left to cancel once the job has returned.
    ui.abilitaAnnulla(false);
    m_contesto.stato.annullaRichiesto = false;
    // Sent in the background; nothing here waits for it.
    if (r.idRegistrato && m_contesto.lavoroRegistrato)
        m_contesto.lavoroRegistrato();
    // Closed during the job: it has finished (or stopped before writing)
    // and the device is closed.
    if (m_contesto.fineRimandata) {
        m_contesto.terminaProgramma(*m_contesto.fineRimandata);
        return std::nullopt;
    }
    return r;
}

void GruppoRisultati::impostaComandoInCorso(bool inCorso)
{
    m_contesto.comandoInCorso = inCorso;
    for (const auto &finestra : m_finestre)
        if (finestra)
            finestra->bloccaComandi(inCorso);
}

} // namespace vardo
