#include "screens/SorgenteProgrammatore.h"

#include "programmer/Dispositivi.h"
#include "programmer/Simulatore.h"

#include <QDir>
#include <QFileInfo>

namespace vardo
{

namespace
{
int tipoDaImpostazione(const QString &programmatore)
{
    const QString valore = programmatore.trimmed().toLower();
    if (valore == QLatin1String("simulato1"))
        return 1;
    if (valore == QLatin1String("simulato2"))
        return 2;
    if (valore == QLatin1String("simulato3"))
        return 3;
    if (valore == QLatin1String("simulato-vuoto"))
        return 0;
    // A real programmer is what a dealer's installation has; any other value
    // leaves the demo off rather than pretend a remote is there.
    return -1;
}
} // namespace

QString fileTraccia(const QString &impostazione)
{
    const QString ambiente = qEnvironmentVariable("VARDO_TRACE");
    return ambiente.isEmpty() ? impostazione.trimmed() : ambiente;
}

SorgenteConfigurata::SorgenteConfigurata(const QString &programmatore, const QString &traccia,
                                         const QString &cartellaDati)
    : m_tipo(tipoDaImpostazione(programmatore)), m_traccia(traccia), m_cartellaDati(cartellaDati)
{
}

SorgenteConfigurata::~SorgenteConfigurata() = default;

QString SorgenteConfigurata::fileMemoria() const
{
    if (m_tipo < 0 || m_cartellaDati.isEmpty())
        return {};
    return QDir(m_cartellaDati).filePath(QStringLiteral("telecomando-simulato%1.mem").arg(m_tipo));
}

DispositivoHid &SorgenteConfigurata::prepara()
{
    m_tracciato.reset();
    DispositivoHid *dispositivo = nullptr;
    if (m_tipo < 0) {
        if (!m_hidapi)
            m_hidapi = creaDispositivoHidapi();
        dispositivo = m_hidapi.get();
    } else {
        // A fresh remote each time, then what the last command left in it: a
        // missing or damaged memory file gives an empty remote.
        m_simulatore = std::make_unique<Simulatore>(m_tipo);
        const QString memoria = fileMemoria();
        if (!memoria.isEmpty() && QFileInfo::exists(memoria))
            (void)m_simulatore->carica(memoria);
        dispositivo = m_simulatore.get();
    }
    if (!m_traccia.isEmpty()) {
        m_tracciato = std::make_unique<DispositivoTracciato>(*dispositivo, m_traccia);
        dispositivo = m_tracciato.get();
    }
    return *dispositivo;
}

void SorgenteConfigurata::concludi()
{
    m_tracciato.reset();
    if (!m_simulatore)
        return;
    const QString memoria = fileMemoria();
    // A demo whose memory cannot be kept still worked for this command; the
    // next one simply starts from an empty remote.
    if (!memoria.isEmpty() && QDir().mkpath(m_cartellaDati))
        (void)m_simulatore->salva(memoria);
}

} // namespace vardo
