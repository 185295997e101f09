#include "journal/LavoroJson.h"

#include <QJsonArray>
#include <QJsonValue>

namespace vardo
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

QJsonValue testoONull(const QString &s)
{
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

// A text or null; false for anything else.
bool testo(const QJsonObject &o, const char *chiave, QString &valore)
{
    const QJsonValue v = o.value(QLatin1String(chiave));
    if (v.isNull() || v.isUndefined()) {
        valore.clear();
        return true;
    }
    if (!v.isString())
        return false;
    valore = v.toString();
    return true;
}

// A whole number or null (nullopt); false for anything else.
bool numero(const QJsonObject &o, const char *chiave, std::optional<qint64> &valore)
{
    const QJsonValue v = o.value(QLatin1String(chiave));
    valore.reset();
    if (v.isNull() || v.isUndefined())
        return true;
    if (!v.isDouble() || v.toDouble() != double(v.toInteger()))
        return false;
    valore = v.toInteger();
    return true;
}

bool sezioni(const QJsonObject &o, const char *chiave, SezioniLavoro &valore)
{
    const QJsonValue v = o.value(QLatin1String(chiave));
    valore.clear();
    if (v.isNull() || v.isUndefined())
        return true;
    if (!v.isObject())
        return false;
    const QJsonObject s = v.toObject();
    for (auto i = s.constBegin(); i != s.constEnd(); ++i) {
        if (!i.value().isString())
            return false;
        valore.insert(i.key(), i.value().toString());
    }
    return true;
}

} // namespace

QJsonObject lavoroJson(const Lavoro &l)
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), l.id > 0 ? QJsonValue(l.id) : QJsonValue());
    if (!l.illeggibile.isEmpty()) {
        o.insert(QStringLiteral("unreadable"), l.illeggibile);
        return o;
    }
    o.insert(QStringLiteral("uid"), testoONull(l.uid));
    o.insert(QStringLiteral("time"), l.ora.toUTC().toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("command"), nomeOperazione(l.operazione));
    o.insert(QStringLiteral("kind"), l.tipo == 0 ? QJsonValue() : QJsonValue(l.tipo));
    o.insert(QStringLiteral("identification"), testoONull(l.identificativo));
    o.insert(QStringLiteral("result"), l.esito < 0 ? QJsonValue() : QJsonValue(l.esito));
    o.insert(QStringLiteral("verified"), l.verifica == Verifica::Verificata      ? QJsonValue(true)
                                         : l.verifica == Verifica::NonVerificata ? QJsonValue(false)
                                                                                 : QJsonValue());
    o.insert(QStringLiteral("verification"), nomeVerifica(l.verifica));
    o.insert(QStringLiteral("differing"), QJsonArray::fromStringList(l.diverse));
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
    o.insert(QStringLiteral("family"), testoONull(l.famiglia));
    o.insert(QStringLiteral("duration_ms"), l.durataMs);
    o.insert(QStringLiteral("trace"), testoONull(l.fileTraccia));
    if (!l.banco.isEmpty())
        o.insert(QStringLiteral("counter"), l.banco);
    return o;
}

std::optional<Lavoro> lavoroDaJson(const QJsonObject &o)
{
    Lavoro l;
    std::optional<qint64> n;
    if (!numero(o, "id", n))
        return std::nullopt;
    l.id = n.value_or(0);
    if (o.contains(QLatin1String("unreadable"))) {
        if (!testo(o, "unreadable", l.illeggibile) || l.illeggibile.isEmpty())
            return std::nullopt;
        return l;
    }
    QString ora, comando, verifica;
    if (!testo(o, "uid", l.uid) || !testo(o, "time", ora) || !testo(o, "command", comando) ||
        !testo(o, "identification", l.identificativo) || !testo(o, "verification", verifica) ||
        !testo(o, "catalogue_version", l.versioneCatalogo) || !testo(o, "brand", l.marca) ||
        !testo(o, "model", l.modello) || !testo(o, "trace", l.fileTraccia) || !testo(o, "counter", l.banco) ||
        !testo(o, "family", l.famiglia))
        return std::nullopt;
    l.ora = QDateTime::fromString(ora, Qt::ISODateWithMs);
    const std::optional<Operazione> operazione = operazioneDaNome(comando);
    const std::optional<Verifica> v = verificaDaNome(verifica);
    if (!l.ora.isValid() || !operazione || !v)
        return std::nullopt;
    l.ora = l.ora.toUTC();
    l.operazione = *operazione;
    l.verifica = *v;
    if (!numero(o, "kind", n))
        return std::nullopt;
    l.tipo = int(n.value_or(0));
    if (!numero(o, "result", n))
        return std::nullopt;
    l.esito = int(n.value_or(-1));
    if (!numero(o, "entry", l.voce) || !numero(o, "duration_ms", n))
        return std::nullopt;
    l.durataMs = n.value_or(0);
    const QJsonValue diverse = o.value(QLatin1String("differing"));
    if (!diverse.isNull() && !diverse.isUndefined()) {
        if (!diverse.isArray())
            return std::nullopt;
        for (const QJsonValue &d : diverse.toArray()) {
            if (!d.isString())
                return std::nullopt;
            l.diverse << d.toString();
        }
    }
    if (!sezioni(o, "before", l.prima) || !sezioni(o, "chosen", l.scelte) ||
        !sezioni(o, "written", l.scritte) || !sezioni(o, "after", l.dopo) ||
        !sezioni(o, "names_before", l.nomiPrima) || !sezioni(o, "names_after", l.nomiDopo))
        return std::nullopt;
    return l;
}

} // namespace vardo
