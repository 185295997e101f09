#include "cli/Lavori.h"

#include "common/Traduzione.h"

#include "catalogue/Testo.h"
#include "cli/Comandi.h"
#include "cli/Negozio.h"
#include "journal/Giornale.h"

#include <QUuid>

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
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo",
                                            "--drop-section vuole TV, SAT, DVD/TV2 o DDT, con --simulate"))
              << '\n';
        return false;
    }
    descrizione.sezionePersa = int(indice(*sezione));
    return true;
}

bool leggiArgomenti(const QStringList &args, const QStringList &flag, const QStringList &conValore,
                    QMap<QString, QString> &o, QStringList &posizionali)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (flag.contains(a)) {
            if (o.contains(a))
                return false;
            o.insert(a, QString());
        } else if (conValore.contains(a)) {
            if (i + 1 >= args.size() || o.contains(a))
                return false;
            o.insert(a, args[++i]);
        } else if (a.startsWith(QLatin1String("--"))) {
            return false;
        } else {
            posizionali << a;
        }
    }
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
    ChiaveLavoro chiave;
    chiave.numero = id;
    return lavoroDelGiornale(opzioni, chiave, lavoro);
}

std::optional<ChiaveLavoro> chiaveLavoro(const QString &argomento)
{
    ChiaveLavoro chiave;
    bool ok = false;
    chiave.numero = argomento.toLongLong(&ok);
    if (ok && chiave.numero > 0)
        return chiave;
    const QUuid uid = QUuid::fromString(argomento);
    if (uid.isNull())
        return std::nullopt;
    chiave.numero = 0;
    chiave.uid = uid.toString(QUuid::WithoutBraces);
    return chiave;
}

int lavoroDelGiornale(const QMap<QString, QString> &opzioni, const ChiaveLavoro &chiave, Lavoro &lavoro)
{
    const QString id = chiave.testo();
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
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo", "nessun lavoro %1: %2"))
                     .arg(id, testoStampabile(giornale.errore()))
              << '\n';
        return USCITA_RIFIUTO;
    default:
        err() << "vardo-cli: " << testoStampabile(giornale.errore()) << '\n';
        return USCITA_IO;
    }
    std::optional<Lavoro> trovato;
    const bool letto = chiave.uid.isEmpty() ? giornale.cerca(chiave.numero, trovato)
                                            : giornale.cercaUid(chiave.uid, trovato);
    if (!letto) {
        err() << "vardo-cli: " << testoStampabile(giornale.errore()) << '\n';
        return USCITA_IO;
    }
    if (!trovato && !chiave.uid.isEmpty()) {
        // Another counter's job, from the shop's journal.
        int uscita = USCITA_OK;
        QString banco;
        if (const std::unique_ptr<Giornale> negozio = giornaleDelNegozio(opzioni, uscita, banco)) {
            if (!negozio->cercaUid(chiave.uid, trovato)) {
                err() << "vardo-cli: " << testoStampabile(negozio->errore()) << '\n';
                return USCITA_IO;
            }
        }
    }
    if (!trovato) {
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo", "nessun lavoro %1 nel giornale %2"))
                     .arg(id, testoStampabile(fonte.descrizione()))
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
