#include "cli/Comandi.h"
#include "cli/Csv.h"
#include "cli/Lavori.h"
#include "cli/Negozio.h"
#include "cli/Uscita.h"

#include "catalogue/Testo.h"
#include "journal/Giornale.h"
#include "programmer/Esito.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vardo::cli
{

namespace
{

QJsonObject sezioniJson(const SezioniLavoro &sezioni)
{
    QJsonObject o;
    for (auto i = sezioni.cbegin(); i != sezioni.cend(); ++i)
        o.insert(i.key(), i.value());
    return o;
}

// The outcome's text, with the sections it concerns: "Verifica non
// riuscita (TV, DDT)".
QString testoEsito(const Lavoro &l)
{
    if (l.esito < 0)
        return {};
    QString t = messaggiEsito(l.esito);
    if (!l.diverse.isEmpty())
        t += QStringLiteral(" (") + l.diverse.join(QStringLiteral(", ")) + u')';
    return t;
}

// One job as one JSON object; absent values are null, absent sections left out.
QJsonObject lavoroJson(const Lavoro &l)
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), l.id > 0 ? QJsonValue(l.id) : QJsonValue());
    if (!l.illeggibile.isEmpty()) {
        o.insert(QStringLiteral("unreadable"), l.illeggibile);
        return o;
    }
    const auto testoONull = [](const QString &s) { return s.isEmpty() ? QJsonValue() : QJsonValue(s); };
    o.insert(QStringLiteral("uid"), testoONull(l.uid));
    o.insert(QStringLiteral("time"), l.ora.toUTC().toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("command"), nomeOperazione(l.operazione));
    o.insert(QStringLiteral("kind"), l.tipo == 0 ? QJsonValue() : QJsonValue(l.tipo));
    o.insert(QStringLiteral("identification"), testoONull(l.identificativo));
    o.insert(QStringLiteral("result"), l.esito < 0 ? QJsonValue() : QJsonValue(l.esito));
    o.insert(QStringLiteral("result_text"), l.esito < 0 ? QJsonValue() : QJsonValue(testoEsito(l)));
    o.insert(QStringLiteral("verified"), l.verifica == Verifica::Verificata      ? QJsonValue(true)
                                         : l.verifica == Verifica::NonVerificata ? QJsonValue(false)
                                                                                 : QJsonValue());
    o.insert(QStringLiteral("verification"), nomeVerifica(l.verifica));
    o.insert(QStringLiteral("differing"), QJsonValue::fromVariant(l.diverse));
    o.insert(QStringLiteral("before"), sezioniJson(l.prima));
    o.insert(QStringLiteral("chosen"), sezioniJson(l.scelte));
    o.insert(QStringLiteral("written"), sezioniJson(l.scritte));
    o.insert(QStringLiteral("after"), sezioniJson(l.dopo));
    o.insert(QStringLiteral("names_before"), sezioniJson(l.nomiPrima));
    o.insert(QStringLiteral("names_after"), sezioniJson(l.nomiDopo));
    o.insert(QStringLiteral("catalogue_version"), testoONull(l.versioneCatalogo));
    o.insert(QStringLiteral("brand"), testoONull(l.marca));
    o.insert(QStringLiteral("model"), testoONull(l.modello));
    o.insert(QStringLiteral("entry"), l.voce ? QJsonValue(*l.voce) : QJsonValue());
    o.insert(QStringLiteral("duration_ms"), l.durataMs);
    o.insert(QStringLiteral("trace"), testoONull(l.fileTraccia));
    if (!l.banco.isEmpty())
        o.insert(QStringLiteral("counter"), l.banco);
    return o;
}

void stampaJson(const Lavoro &l)
{
    out() << QString::fromUtf8(QJsonDocument(lavoroJson(l)).toJson(QJsonDocument::Compact)) << '\n';
}

// "TV=1234;DDT=77": the sections of one stage in one column. A ";" or "="
// inside a value is written \x3B or \x3D, so that the column splits one way.
QString sezioniInRiga(const SezioniLavoro &sezioni)
{
    QStringList parti;
    for (const QString &nome : nomiSezioniLavoro())
        if (sezioni.contains(nome))
            parti << nome + u'=' +
                         testoStampabile(sezioni.value(nome))
                             .replace(u';', QStringLiteral("\\x3B"))
                             .replace(u'=', QStringLiteral("\\x3D"));
    return parti.join(u';');
}

// ID TIME COMMAND KIND IDENTIFICATION RESULT VERIFICATION WRITTEN AFTER UID
// BEFORE NAMES_BEFORE NAMES_AFTER DIFFERING; a record that cannot be read has
// "unreadable" for its command and nothing else.
void stampaRiga(const Lavoro &l)
{
    if (!l.illeggibile.isEmpty()) {
        // A record without a number a job is given has none in the list.
        out() << (l.id > 0 ? QString::number(l.id) : QString()) << "\t\tunreadable" << QString(11, u'\t')
              << '\n';
        return;
    }
    out() << l.id << '\t' << l.ora.toUTC().toString(Qt::ISODateWithMs) << '\t' << nomeOperazione(l.operazione)
          << '\t' << (l.tipo == 0 ? QString() : QString::number(l.tipo)) << '\t'
          << testoStampabile(l.identificativo) << '\t' << (l.esito < 0 ? QString() : QString::number(l.esito))
          << '\t' << nomeVerifica(l.verifica) << '\t' << sezioniInRiga(l.scritte) << '\t'
          << sezioniInRiga(l.dopo) << '\t' << testoStampabile(l.uid) << '\t' << sezioniInRiga(l.prima) << '\t'
          << sezioniInRiga(l.nomiPrima) << '\t' << sezioniInRiga(l.nomiDopo) << '\t'
          << testoStampabile(l.diverse.join(u','));
    // The shop's journal says which counter ran the job.
    if (!l.banco.isEmpty())
        out() << '\t' << testoStampabile(l.banco);
    out() << '\n';
}

// Every field on its own line: NAME<TAB>VALUE, a section as
// STAGE<TAB>SECTION<TAB>CODE (or NAME for the names read back).
void stampaScheda(const Lavoro &l)
{
    const auto campo = [](const char *nome, const QString &valore) {
        out() << nome << '\t' << testoStampabile(valore) << '\n';
    };
    campo("id", QString::number(l.id));
    campo("uid", l.uid);
    campo("time", l.ora.toUTC().toString(Qt::ISODateWithMs));
    campo("command", nomeOperazione(l.operazione));
    campo("catalogue_version", l.versioneCatalogo);
    campo("brand", l.marca);
    campo("model", l.modello);
    campo("entry", l.voce ? QString::number(*l.voce) : QString());
    campo("kind", l.tipo == 0 ? QString() : QString::number(l.tipo));
    campo("identification", l.identificativo);
    const std::pair<const char *, const SezioniLavoro *> fasi[] = {
        {"before", &l.prima}, {"chosen", &l.scelte},         {"written", &l.scritte},
        {"after", &l.dopo},   {"name_before", &l.nomiPrima}, {"name_after", &l.nomiDopo}};
    for (const auto &[fase, sezioni] : fasi)
        for (const QString &nome : nomiSezioniLavoro())
            if (sezioni->contains(nome))
                out() << fase << '\t' << nome << '\t' << testoStampabile(sezioni->value(nome)) << '\n';
    out() << "result\t" << (l.esito < 0 ? QString() : QString::number(l.esito)) << '\t'
          << testoStampabile(testoEsito(l)) << '\n';
    campo("verification", nomeVerifica(l.verifica));
    campo("differing", l.diverse.join(QStringLiteral(", ")));
    campo("duration_ms", QString::number(l.durataMs));
    campo("trace", l.fileTraccia);
    if (!l.banco.isEmpty())
        campo("counter", l.banco);
}

// The journal for a history command, open for reading only, or nullptr
// (message printed, `uscita` set) when it cannot be read.
std::unique_ptr<Giornale> apriGiornale(const QMap<QString, QString> &o, int &uscita)
{
    std::unique_ptr<Giornale> giornale = fonteGiornale(o).apri();
    const Giornale::Lettura stato = giornale->apriInLettura();
    if (!giornale->avviso().isEmpty())
        err() << "vardo-cli: " << testoStampabile(giornale->avviso()) << '\n';
    switch (stato) {
    case Giornale::Lettura::Pronto:
    case Giornale::Lettura::Vuoto:
        uscita = giornale->avviso().isEmpty() ? USCITA_OK : USCITA_IO;
        return giornale;
    case Giornale::Lettura::Mancante:
        err() << "vardo-cli: " << testoStampabile(giornale->errore()) << " (no job recorded there yet)\n";
        uscita = USCITA_RIFIUTO;
        return nullptr;
    default:
        err() << "vardo-cli: " << testoStampabile(giornale->errore()) << '\n';
        uscita = USCITA_IO;
        return nullptr;
    }
}

// A record listed as unreadable is told on standard error too.
void diIllegibile(const Lavoro &l)
{
    err() << "vardo-cli: " << testoStampabile(l.illeggibile) << '\n';
}

// --json is a flag; --limit and --journal take a value.
bool leggiOpzioni(const QStringList &args, const QStringList &conValore, QMap<QString, QString> &o,
                  QStringList &posizionali)
{
    return leggiArgomenti(args, {QStringLiteral("--json")}, conValore, o, posizionali);
}

int mostra(const QStringList &posizionali, const QMap<QString, QString> &o)
{
    const std::optional<ChiaveLavoro> chiave = chiaveLavoro(posizionali.value(1));
    if (posizionali.size() != 2 || !chiave)
        return uso("history");
    const QString id = chiave->testo();
    int uscita = USCITA_OK;
    QString banco;
    std::unique_ptr<Giornale> giornale = giornaleDelNegozio(o, uscita, banco);
    if (uscita != USCITA_OK)
        return uscita;
    if (!giornale)
        giornale = apriGiornale(o, uscita);
    if (!giornale)
        return uscita == USCITA_RIFIUTO ? USCITA_RIFIUTO : USCITA_IO;
    std::optional<Lavoro> lavoro;
    const bool letto = chiave->uid.isEmpty() ? giornale->cerca(chiave->numero, lavoro)
                                             : giornale->cercaUid(chiave->uid, lavoro);
    if (!letto) {
        err() << "vardo-cli: " << testoStampabile(giornale->errore()) << '\n';
        return USCITA_IO;
    }
    if (!lavoro) {
        err() << "vardo-cli: no job " << id << " in the journal " << testoStampabile(giornale->descrizione())
              << '\n';
        return USCITA_RIFIUTO;
    }
    if (!lavoro->illeggibile.isEmpty()) {
        diIllegibile(*lavoro);
        return USCITA_IO;
    }
    // A job read whole is shown and counts as read, whatever else the
    // journal holds (what was found is on standard error).
    if (o.contains(QStringLiteral("--json")))
        stampaJson(*lavoro);
    else
        stampaScheda(*lavoro);
    return USCITA_OK;
}

} // namespace

int comandoHistory(const QStringList &args)
{
    QMap<QString, QString> o;
    QStringList posizionali;
    if (!leggiOpzioni(args,
                      {QStringLiteral("--limit"), QStringLiteral("--journal"),
                       QStringLiteral("--journal-server"), QStringLiteral("--counter")},
                      o, posizionali))
        return uso("history");
    if (!posizionali.isEmpty()) {
        if (posizionali.first() != QLatin1String("show") || o.contains(QStringLiteral("--limit")) ||
            o.contains(QStringLiteral("--counter")))
            return uso("history");
        return mostra(posizionali, o);
    }
    int limite = 0;
    if (o.contains(QStringLiteral("--limit"))) {
        bool ok = false;
        limite = o.value(QStringLiteral("--limit")).toInt(&ok);
        if (!ok || limite <= 0) {
            err() << "vardo-cli: --limit takes a positive number\n";
            return USCITA_USO;
        }
    }
    int uscita = USCITA_OK;
    QString banco;
    std::unique_ptr<Giornale> giornale = giornaleDelNegozio(o, uscita, banco);
    if (uscita != USCITA_OK)
        return uscita;
    FiltroLavori filtro;
    filtro.banco = o.value(QStringLiteral("--counter"));
    if (!giornale) {
        // This counter's own journal holds its jobs only.
        if (!filtro.banco.isEmpty() && filtro.banco != (banco.isEmpty() ? bancoPredefinito() : banco))
            return USCITA_OK;
        filtro.banco.clear();
        giornale = apriGiornale(o, uscita);
    }
    if (!giornale)
        return uscita;
    // Page by page, so that a long journal is never held in memory whole.
    constexpr int PAGINA = 500;
    const bool json = o.contains(QStringLiteral("--json"));
    qint64 primaDi = 0;
    int scritti = 0;
    for (;;) {
        const int quanti = limite > 0 ? std::min(PAGINA, limite - scritti) : PAGINA;
        if (quanti <= 0)
            break;
        const std::optional<QList<Lavoro>> pagina = giornale->elenco(quanti, primaDi, filtro);
        if (!pagina) {
            err() << "vardo-cli: " << testoStampabile(giornale->errore()) << '\n';
            return USCITA_IO;
        }
        for (const Lavoro &l : *pagina) {
            json ? stampaJson(l) : stampaRiga(l);
            if (!l.illeggibile.isEmpty()) {
                diIllegibile(l);
                uscita = USCITA_IO;
            }
        }
        scritti += int(pagina->size());
        if (pagina->size() < quanti)
            break;
        // The next page starts below the lowest number of this one (a
        // damaged record may have none).
        for (const Lavoro &l : *pagina)
            if (l.id > 0 && (primaDi <= 0 || l.id < primaDi))
                primaDi = l.id;
        // Below the lowest number there is nothing more to list.
        if (primaDi <= 1)
            break;
    }
    return uscita;
}

} // namespace vardo::cli
