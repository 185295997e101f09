#include "cli/Comandi.h"
#include "cli/Csv.h"
#include "cli/Lavori.h"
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

// One job as one JSON object; absent values are null, absent sections left out.
QJsonObject lavoroJson(const Lavoro &l)
{
    const auto testoONull = [](const QString &s) { return s.isEmpty() ? QJsonValue() : QJsonValue(s); };
    QJsonObject o;
    o.insert(QStringLiteral("id"), l.id);
    o.insert(QStringLiteral("time"), l.ora.toUTC().toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("command"), nomeOperazione(l.operazione));
    o.insert(QStringLiteral("kind"), l.tipo == 0 ? QJsonValue() : QJsonValue(l.tipo));
    o.insert(QStringLiteral("identification"), testoONull(l.identificativo));
    o.insert(QStringLiteral("result"), l.esito < 0 ? QJsonValue() : QJsonValue(l.esito));
    o.insert(QStringLiteral("result_text"), l.esito < 0 ? QJsonValue() : QJsonValue(messaggiEsito(l.esito)));
    o.insert(QStringLiteral("verified"), l.verifica == Verifica::Verificata      ? QJsonValue(true)
                                         : l.verifica == Verifica::NonVerificata ? QJsonValue(false)
                                                                                 : QJsonValue());
    o.insert(QStringLiteral("verification"), nomeVerifica(l.verifica));
    o.insert(QStringLiteral("before"), sezioniJson(l.prima));
    o.insert(QStringLiteral("chosen"), sezioniJson(l.scelte));
    o.insert(QStringLiteral("written"), sezioniJson(l.scritte));
    o.insert(QStringLiteral("after"), sezioniJson(l.dopo));
    o.insert(QStringLiteral("catalogue_version"), testoONull(l.versioneCatalogo));
    o.insert(QStringLiteral("brand"), testoONull(l.marca));
    o.insert(QStringLiteral("model"), testoONull(l.modello));
    o.insert(QStringLiteral("entry"), l.voce ? QJsonValue(*l.voce) : QJsonValue());
    o.insert(QStringLiteral("duration_ms"), l.durataMs);
    o.insert(QStringLiteral("trace"), testoONull(l.fileTraccia));
    return o;
}

void stampaJson(const Lavoro &l)
{
    out() << QString::fromUtf8(QJsonDocument(lavoroJson(l)).toJson(QJsonDocument::Compact)) << '\n';
}

// "TV=ZV1234;DDT=ZV77": the sections of one stage in one column.
QString sezioniInRiga(const SezioniLavoro &sezioni)
{
    QStringList parti;
    for (const QString &nome : nomiSezioniLavoro())
        if (sezioni.contains(nome))
            parti << nome + u'=' + sezioni.value(nome);
    return parti.join(u';');
}

// ID TIME COMMAND KIND IDENTIFICATION RESULT VERIFICATION WRITTEN AFTER
void stampaRiga(const Lavoro &l)
{
    out() << l.id << '\t' << l.ora.toUTC().toString(Qt::ISODateWithMs) << '\t' << nomeOperazione(l.operazione)
          << '\t' << (l.tipo == 0 ? QString() : QString::number(l.tipo)) << '\t'
          << testoStampabile(l.identificativo) << '\t' << (l.esito < 0 ? QString() : QString::number(l.esito))
          << '\t' << nomeVerifica(l.verifica) << '\t' << testoStampabile(sezioniInRiga(l.scritte)) << '\t'
          << testoStampabile(sezioniInRiga(l.dopo)) << '\n';
}

// Every field on its own line: NAME<TAB>VALUE, a section as STAGE<TAB>SECTION<TAB>CODE.
void stampaScheda(const Lavoro &l)
{
    const auto campo = [](const char *nome, const QString &valore) {
        out() << nome << '\t' << testoStampabile(valore) << '\n';
    };
    campo("id", QString::number(l.id));
    campo("time", l.ora.toUTC().toString(Qt::ISODateWithMs));
    campo("command", nomeOperazione(l.operazione));
    campo("catalogue_version", l.versioneCatalogo);
    campo("brand", l.marca);
    campo("model", l.modello);
    campo("entry", l.voce ? QString::number(*l.voce) : QString());
    campo("kind", l.tipo == 0 ? QString() : QString::number(l.tipo));
    campo("identification", l.identificativo);
    const std::pair<const char *, const SezioniLavoro *> fasi[] = {
        {"before", &l.prima}, {"chosen", &l.scelte}, {"written", &l.scritte}, {"after", &l.dopo}};
    for (const auto &[fase, sezioni] : fasi)
        for (const QString &nome : nomiSezioniLavoro())
            if (sezioni->contains(nome))
                out() << fase << '\t' << nome << '\t' << testoStampabile(sezioni->value(nome)) << '\n';
    out() << "result\t" << (l.esito < 0 ? QString() : QString::number(l.esito)) << '\t'
          << testoStampabile(l.esito < 0 ? QString() : messaggiEsito(l.esito)) << '\n';
    campo("verification", nomeVerifica(l.verifica));
    campo("duration_ms", QString::number(l.durataMs));
    campo("trace", l.fileTraccia);
}

// The journal for a history command, or nullptr (message printed) when it
// cannot be used.
std::unique_ptr<Giornale> apriGiornale(const QMap<QString, QString> &o)
{
    std::unique_ptr<Giornale> giornale = fonteGiornale(o).apri();
    const bool aperto = giornale->apri();
    if (!giornale->avviso().isEmpty())
        err() << "vardo-cli: " << testoStampabile(giornale->avviso()) << '\n';
    if (!aperto) {
        err() << "vardo-cli: " << testoStampabile(giornale->errore()) << '\n';
        return nullptr;
    }
    return giornale;
}

// --json is a flag; --limit and --journal take a value.
bool leggiOpzioni(const QStringList &args, const QStringList &conValore, QMap<QString, QString> &o,
                  QStringList &posizionali)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--json")) {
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

int mostra(const QStringList &posizionali, const QMap<QString, QString> &o)
{
    bool ok = false;
    const qint64 id = posizionali.value(1).toLongLong(&ok);
    if (posizionali.size() != 2 || !ok || id <= 0)
        return uso("history");
    const std::unique_ptr<Giornale> giornale = apriGiornale(o);
    if (!giornale)
        return USCITA_IO;
    std::optional<Lavoro> lavoro;
    if (!giornale->cerca(id, lavoro)) {
        err() << "vardo-cli: " << testoStampabile(giornale->errore()) << '\n';
        return USCITA_IO;
    }
    if (!lavoro) {
        err() << "vardo-cli: no job " << id << " in the journal " << testoStampabile(giornale->descrizione())
              << '\n';
        return USCITA_RIFIUTO;
    }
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
    if (!leggiOpzioni(args, {QStringLiteral("--limit"), QStringLiteral("--journal")}, o, posizionali))
        return uso("history");
    if (!posizionali.isEmpty()) {
        if (posizionali.first() != QLatin1String("show") || o.contains(QStringLiteral("--limit")))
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
    const std::unique_ptr<Giornale> giornale = apriGiornale(o);
    if (!giornale)
        return USCITA_IO;
    // Page by page, so that a long journal is never held in memory whole.
    constexpr int PAGINA = 500;
    const bool json = o.contains(QStringLiteral("--json"));
    qint64 primaDi = 0;
    int scritti = 0;
    for (;;) {
        const int quanti = limite > 0 ? std::min(PAGINA, limite - scritti) : PAGINA;
        if (quanti <= 0)
            break;
        const std::optional<QList<Lavoro>> pagina = giornale->elenco(quanti, primaDi);
        if (!pagina) {
            err() << "vardo-cli: " << testoStampabile(giornale->errore()) << '\n';
            return USCITA_IO;
        }
        for (const Lavoro &l : *pagina)
            json ? stampaJson(l) : stampaRiga(l);
        scritti += int(pagina->size());
        if (pagina->size() < quanti)
            break;
        primaDi = pagina->last().id;
    }
    return USCITA_OK;
}

} // namespace vardo::cli
