#include "programmer/Fabbrica.h"

#include "common/Traduzione.h"

#include "programmer/AdattatoreHidapi.h"
#include "programmer/Dialetto.h"
#include "programmer/DispositivoTracciato.h"
#include "programmer/Simulatore.h"

#include <QFileInfo>
#include <QLockFile>

namespace vardo
{

namespace
{

// Another run on the same state file is waited for this long before the
// command gives up: long enough for any bounded run to end.
constexpr int ATTESA_BLOCCO_STATO_MS = 5 * 60 * 1000;

class Pronto : public DispositivoPronto
{
public:
    DispositivoHid &dispositivo() override { return *m_esterno; }
    Simulatore *simulatore() override { return m_simulatore.get(); }
    bool tracciaIntegra() const override { return !m_traccia || m_traccia->integra(); }

    bool salva() override
    {
        if (!m_simulatore)
            return true;
        // The command is over: the remote leaves the programmer.
        m_simulatore->chiudiSessione();
        if (m_fileStato.isEmpty())
            return true;
        return m_simulatore->salva(m_fileStato);
    }

    std::unique_ptr<DispositivoHid> m_hidapi;
    std::unique_ptr<Simulatore> m_simulatore;
    std::unique_ptr<DispositivoTracciato> m_traccia;
    DispositivoHid *m_esterno = nullptr;
    QString m_fileStato;
    // Declared last so that it is released last, after the state is saved.
    std::unique_ptr<QLockFile> m_blocco;
};

Preparazione fallita(const QString &errore, bool diFile)
{
    Preparazione p;
    p.errore = errore;
    p.erroreDiFile = diFile;
    return p;
}

// Why the state file cannot hold a simulated remote of this kind; empty when
// it can (or does not exist yet).
QString caricaStato(Simulatore &simulatore, const QString &percorso, int tipo)
{
    const QFileInfo info(percorso);
    if (!info.exists())
        return {};
    // Only a regular file of a remote's size is opened: a FIFO or a device
    // would block the read, a huge file would be read whole for nothing.
    if (!info.isFile() || info.size() > DIMENSIONE_MASSIMA_STATO)
        return tradotto(QT_TRANSLATE_NOOP("vardo", "%1 non è lo stato di un telecomando simulato"))
            .arg(percorso);
    if (!simulatore.carica(percorso))
        return tradotto(QT_TRANSLATE_NOOP("vardo", "%1 non è lo stato di un telecomando simulato"))
            .arg(percorso);
    if (simulatore.tipo() != tipo) {
        const auto nome = [](int t) {
            return t == 0 ? tradotto(QT_TRANSLATE_NOOP("vardo", "nessun telecomando"))
                          : tradotto(QT_TRANSLATE_NOOP("vardo", "un telecomando di tipo %1")).arg(t);
        };
        return tradotto(QT_TRANSLATE_NOOP("vardo", "%1 contiene %2, non %3"))
            .arg(percorso, nome(simulatore.tipo()), nome(tipo));
    }
    return {};
}

} // namespace

Preparazione prestaDispositivo(DispositivoHid &dispositivo)
{
    auto pronto = std::make_unique<Pronto>();
    pronto->m_esterno = &dispositivo;
    Preparazione p;
    p.pronto = std::move(pronto);
    return p;
}

Preparazione preparaDispositivo(const DescrizioneDispositivo &descrizione)
{
    auto pronto = std::make_unique<Pronto>();
    if (descrizione.genere == GenereDispositivo::Reale) {
        if (!descrizione.fileStato.isEmpty())
            return fallita(
                tradotto(QT_TRANSLATE_NOOP("vardo", "un file di stato richiede un programmatore simulato")),
                false);
        pronto->m_hidapi = creaDispositivoHidapi();
        pronto->m_esterno = pronto->m_hidapi.get();
    } else {
        const int tipo = descrizione.genere == GenereDispositivo::Scollegato ? 0 : descrizione.tipoSimulato;
        if (tipo != 0 && !dialetto(tipo))
            return fallita(
                tradotto(QT_TRANSLATE_NOOP("vardo", "nessun telecomando simulato di tipo %1")).arg(tipo),
                false);
        pronto->m_simulatore = std::make_unique<Simulatore>(tipo);
        pronto->m_simulatore->guasti().scollegato = descrizione.genere == GenereDispositivo::Scollegato;
        pronto->m_simulatore->impostaPasso(descrizione.passo);
        // An unplugged programmer reaches no remote: its state is neither read nor kept.
        if (!descrizione.fileStato.isEmpty() && descrizione.genere != GenereDispositivo::Scollegato) {
            auto blocco = std::make_unique<QLockFile>(descrizione.fileStato + QStringLiteral(".lock"));
            // Only a lock whose owner is gone is stale: a long run keeps its own.
            blocco->setStaleLockTime(0);
            if (!blocco->tryLock(ATTESA_BLOCCO_STATO_MS))
                return fallita(tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile bloccare %1"))
                                   .arg(descrizione.fileStato),
                               true);
            const QString errore = caricaStato(*pronto->m_simulatore, descrizione.fileStato, tipo);
            if (!errore.isEmpty()) {
                if (!descrizione.statoIllegibileVuoto)
                    return fallita(errore, true);
                pronto->m_simulatore = std::make_unique<Simulatore>(tipo);
                pronto->m_simulatore->impostaPasso(descrizione.passo);
            }
            pronto->m_blocco = std::move(blocco);
            pronto->m_fileStato = descrizione.fileStato;
        }
        pronto->m_simulatore->guasti().sezionePersaAllaChiusura = descrizione.sezionePersa;
        pronto->m_esterno = pronto->m_simulatore.get();
    }
    if (!descrizione.fileTraccia.isEmpty()) {
        pronto->m_traccia =
            std::make_unique<DispositivoTracciato>(*pronto->m_esterno, descrizione.fileTraccia);
        if (!pronto->m_traccia->aperta())
            return fallita(tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile aprire il file di traccia %1"))
                               .arg(descrizione.fileTraccia),
                           true);
        pronto->m_esterno = pronto->m_traccia.get();
    }
    Preparazione p;
    p.pronto = std::move(pronto);
    p.fileTraccia = descrizione.fileTraccia;
    return p;
}

std::optional<DescrizioneDispositivo> descrizioneDaImpostazione(const QString &programmatore)
{
    const QString valore = programmatore.trimmed().toLower();
    DescrizioneDispositivo d;
    if (valore.isEmpty() || valore == QLatin1String("hidapi"))
        return d;
    d.genere = GenereDispositivo::Simulato;
    if (valore == QLatin1String("simulato-vuoto"))
        return d;
    for (const Dialetto &dialettoTipo : dialetti()) {
        if (valore == QStringLiteral("simulato%1").arg(dialettoTipo.tipo)) {
            d.tipoSimulato = dialettoTipo.tipo;
            return d;
        }
    }
    return std::nullopt;
}

std::optional<DescrizioneDispositivo> descrizioneDaOpzione(const QString &simula)
{
    DescrizioneDispositivo d;
    d.genere = GenereDispositivo::Simulato;
    if (simula == QLatin1String("none"))
        return d;
    if (simula == QLatin1String("unplugged")) {
        d.genere = GenereDispositivo::Scollegato;
        return d;
    }
    for (const Dialetto &dialettoTipo : dialetti()) {
        if (simula == QString::number(dialettoTipo.tipo)) {
            d.tipoSimulato = dialettoTipo.tipo;
            return d;
        }
    }
    return std::nullopt;
}

QString sceltaTraccia(const QString &opzione, const QString &impostazione)
{
    if (!opzione.isEmpty())
        return opzione;
    const QString ambiente = qEnvironmentVariable("VARDO_TRACE");
    if (!ambiente.isEmpty())
        return ambiente;
    return impostazione.trimmed();
}

} // namespace vardo
