#include "screens/SorgenteProgrammatore.h"
#include "common/Traduzione.h"

#include "catalogue/Testo.h"
#include "common/Vocabolario.h"

#include <QDebug>
#include <QDir>

namespace vardo
{

SorgenteConfigurata::SorgenteConfigurata(const QString &programmatore, const QString &traccia,
                                         const QString &cartellaDati, Passo passo)
    : m_descrizione(descrizioneDaImpostazione(programmatore).value_or(DescrizioneDispositivo{})),
      m_cartellaDati(cartellaDati)
{
    if (!descrizioneDaImpostazione(programmatore))
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "Programmatore sconosciuto nelle impostazioni "
                                                       "(programmatore=%1): usare hidapi, simulato1, "
                                                       "simulato2, simulato3 o simulato-vuoto."))
                       .arg(programmatore);
    m_descrizione.fileTraccia = sceltaTraccia(QString(), traccia);
    m_descrizione.passo = passo;
    m_descrizione.fileStato = fileMemoria();
    // The memory file is the program's own: a damaged one starts an empty remote.
    m_descrizione.statoIllegibileVuoto = true;
}

SorgenteConfigurata::~SorgenteConfigurata() = default;

void SorgenteConfigurata::perdiSezione(const QString &sezione)
{
    m_descrizione.sezionePersa.reset();
    if (m_descrizione.genere == GenereDispositivo::Reale)
        return;
    if (const std::optional<Sezione> s = sezioneDaNome(sezione))
        m_descrizione.sezionePersa = int(indice(*s));
}

QString SorgenteConfigurata::fileMemoria() const
{
    if (m_descrizione.genere == GenereDispositivo::Reale || m_cartellaDati.isEmpty())
        return {};
    return QDir(m_cartellaDati)
        .filePath(QStringLiteral("telecomando-simulato%1.mem").arg(m_descrizione.tipoSimulato));
}

Preparazione SorgenteConfigurata::prepara()
{
    DescrizioneDispositivo descrizione = m_descrizione;
    // The lock and the memory file need the data folder; without it the
    // remote lives for this command only.
    if (!descrizione.fileStato.isEmpty() && !QDir().mkpath(m_cartellaDati))
        descrizione.fileStato.clear();
    Preparazione p = preparaDispositivo(descrizione);
    if (!p.pronto) {
        // A trace or memory file that fails must not stop the command: it
        // runs on the same programmer without them.
        qWarning().noquote() << "vardo:" << testoStampabile(p.errore);
        descrizione.fileStato.clear();
        descrizione.fileTraccia.clear();
        p = preparaDispositivo(descrizione);
    }
    return p;
}

} // namespace vardo
