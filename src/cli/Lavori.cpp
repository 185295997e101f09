#include "cli/Lavori.h"

#include "catalogue/Testo.h"
#include "cli/Comandi.h"
#include "journal/Giornale.h"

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
    const std::optional<Sezione> sezione = sezioneDaNome(opzioni.value(QStringLiteral("--drop-section")));
    if (!sezione || !opzioni.contains(QStringLiteral("--simulate"))) {
        err() << "vardo-cli: --drop-section takes TV, SAT, DVD/TV2 or DDT, with --simulate\n";
        return false;
    }
    descrizione.sezionePersa = int(indice(*sezione));
    return true;
}

FonteGiornale fonteGiornale(const QMap<QString, QString> &opzioni)
{
    if (opzioni.contains(QStringLiteral("--journal")))
        return FonteGiornale(opzioni.value(QStringLiteral("--journal")));
    return FonteGiornale();
}

int lavoroDelGiornale(const QMap<QString, QString> &opzioni, qint64 id, Lavoro &lavoro)
{
    // Only read: a journal that is missing, damaged or newer is never
    // created, migrated or set aside here.
    const FonteGiornale fonte = fonteGiornale(opzioni);
    const std::unique_ptr<Giornale> g = fonte.apri();
    Giornale &giornale = *g;
    const Giornale::Lettura stato = giornale.apriInLettura();
    if (!giornale.avviso().isEmpty())
        err() << "vardo-cli: " << testoStampabile(giornale.avviso()) << '\n';
    switch (stato) {
    case Giornale::Lettura::Pronto:
    case Giornale::Lettura::Vuoto:
        break;
    case Giornale::Lettura::Mancante:
        err() << "vardo-cli: no job " << id << ": " << testoStampabile(giornale.errore()) << '\n';
        return USCITA_RIFIUTO;
    default:
        err() << "vardo-cli: " << testoStampabile(giornale.errore()) << '\n';
        return USCITA_IO;
    }
    std::optional<Lavoro> trovato;
    if (!giornale.cerca(id, trovato)) {
        err() << "vardo-cli: " << testoStampabile(giornale.errore()) << '\n';
        return USCITA_IO;
    }
    if (!trovato) {
        err() << "vardo-cli: no job " << id << " in the journal " << testoStampabile(fonte.descrizione())
              << '\n';
        return USCITA_RIFIUTO;
    }
    if (!trovato->illeggibile.isEmpty()) {
        err() << "vardo-cli: " << testoStampabile(trovato->illeggibile) << '\n';
        return USCITA_IO;
    }
    lavoro = *trovato;
    return USCITA_OK;
}

} // namespace vardo::cli
