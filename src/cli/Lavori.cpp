#include "cli/Lavori.h"

#include "catalogue/Testo.h"
#include "cli/Comandi.h"
#include "journal/Giornale.h"

#include <QDateTime>

namespace vardo::cli
{

const QStringList &opzioniLavoro()
{
    static const QStringList opzioni{QStringLiteral("--journal"), QStringLiteral("--drop-section")};
    return opzioni;
}

bool applicaGuasti(const QMap<QString, QString> &opzioni, DescrizioneDispositivo &descrizione)
{
    if (!opzioni.contains(QStringLiteral("--drop-section")))
        return true;
    const qsizetype sezione = nomiSezioniLavoro().indexOf(opzioni.value(QStringLiteral("--drop-section")));
    if (sezione < 0 || !opzioni.contains(QStringLiteral("--simulate"))) {
        err() << "vardo-cli: --drop-section takes TV, SAT, DVD/TV2 or DDT, with --simulate\n";
        return false;
    }
    descrizione.sezionePersa = int(sezione);
    return true;
}

QString percorsoGiornale(const QMap<QString, QString> &opzioni)
{
    return opzioni.contains(QStringLiteral("--journal")) ? opzioni.value(QStringLiteral("--journal"))
                                                         : Giornale::percorsoPredefinito();
}

RegistrazioneLavoro::RegistrazioneLavoro(Operazione operazione, const QMap<QString, QString> &opzioni)
    : m_percorso(percorsoGiornale(opzioni))
{
    m_lavoro.ora = QDateTime::currentDateTimeUtc();
    m_lavoro.operazione = operazione;
    m_lavoro.fileTraccia = sceltaTraccia(opzioni.value(QStringLiteral("--trace")), QString());
    m_tempo.start();
}

void RegistrazioneLavoro::registra(Esito esito, const Selezione &scelte, const Selezione &lette)
{
    m_lavoro.durataMs = m_tempo.elapsed();
    m_lavoro.esito = codice(esito);
    m_lavoro.tipo = rilevato.tipoTelecomando;
    m_lavoro.identificativo = rilevato.identificativo.testo;
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        const QString &nome = nomiSezioniLavoro()[i];
        const SezioneProgramma &scelta = scelte[std::size_t(i)];
        if (scelta.scelta) {
            m_lavoro.scelte.insert(nome, scelta.codice);
            // Only a run that ended well is known to have written.
            if (esito == Esito::Successo)
                m_lavoro.scritte.insert(nome, scelta.codice);
        }
        if (esito == Esito::LetturaEseguita)
            m_lavoro.dopo.insert(nome, lette[std::size_t(i)].codice);
    }

    Giornale giornale(m_percorso);
    const bool aperto = giornale.apri();
    if (!giornale.avviso().isEmpty())
        err() << "vardo-cli: " << testoStampabile(giornale.avviso()) << '\n';
    if (!aperto || !giornale.registra(m_lavoro))
        err() << "vardo-cli: the job was not recorded: " << testoStampabile(giornale.errore()) << '\n';
}

} // namespace vardo::cli
