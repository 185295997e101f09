#include "cli/Comandi.h"
#include "cli/Csv.h"
#include "cli/Lavori.h"
#include "cli/Negozio.h"
#include "cli/Uscita.h"
#include "common/Traduzione.h"

#include "catalogue/Testo.h"
#include "journal/Giornale.h"
#include "journal/LavoroJson.h"
#include "programmer/Esito.h"

#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vardo::cli
{

namespace
{

// The outcome's text, with the sections it concerns: "Verifica non
// riuscita (TV, DDT)".
QString testoEsito(const Lavoro &l)
{
    if (l.esito < 0)
        return {};
    QString t = messaggiEsito(l.esito, l.operazione == Operazione::Ripristina);
    if (!l.diverse.isEmpty())
        t += QStringLiteral(" (") + l.diverse.join(QStringLiteral(", ")) + u')';
    return t;
}

void stampaJson(const Lavoro &l)
{
    QJsonObject o = lavoroJson(l);
    if (l.illeggibile.isEmpty())
        o.insert(QStringLiteral("result_text"), l.esito < 0 ? QJsonValue() : QJsonValue(testoEsito(l)));
    out() << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << '\n';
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

// ---- plain records, printed from their stored bytes ------------------------
// A plain record's texts are printed as stored (PaginaElenco): the lines
// below are the ones stampaRiga and stampaJson make of the same record, with
// no string or map built per value.

using Testo = PaginaElenco::Testo;

// A text as QJsonDocument writes it, quotes included.
QByteArray inJson(const QString &s)
{
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

// The words of a plain record, made once from the same functions the records' lines use.
struct Parole {
    QByteArray sezioni[NUMERO_SEZIONI];     // "TV" ...
    QByteArray sezioniJson[NUMERO_SEZIONI]; // "\"DDT\":" ..., in the order QJsonObject keeps its keys
    int ordineJson[NUMERO_SEZIONI] = {};
    QByteArray operazioni[3], operazioniJson[3];
    QByteArray verifiche[4], verificheJson[4];
    QByteArray esitiJson[256]; // messaggiEsito, quoted, made the first time a result needs it
};

const Parole &parole()
{
    static const Parole p = [] {
        Parole p;
        const QStringList nomi = nomiSezioniLavoro();
        QList<int> ordine;
        for (int i = 0; i < NUMERO_SEZIONI; ++i) {
            p.sezioni[i] = nomi.at(i).toUtf8();
            ordine << i;
        }
        std::sort(ordine.begin(), ordine.end(), [&](int a, int b) { return nomi.at(a) < nomi.at(b); });
        for (int i = 0; i < NUMERO_SEZIONI; ++i) {
            p.ordineJson[i] = ordine.at(i);
            p.sezioniJson[i] = inJson(nomi.at(ordine.at(i))) + ':';
        }
        for (Operazione o : {Operazione::Programma, Operazione::Leggi, Operazione::Ripristina}) {
            p.operazioni[int(o)] = nomeOperazione(o).toUtf8();
            p.operazioniJson[int(o)] = inJson(nomeOperazione(o));
        }
        for (Verifica v :
             {Verifica::Nessuna, Verifica::Verificata, Verifica::NonVerificata, Verifica::NonVerificabile}) {
            p.verifiche[indiceVerifica(v)] = nomeVerifica(v).toUtf8();
            p.verificheJson[indiceVerifica(v)] = inJson(nomeVerifica(v));
        }
        return p;
    }();
    return p;
}

const QByteArray &esitoJson(int esito, bool ripristino)
{
    static QByteArray esiti[2][256];
    QByteArray &e = esiti[ripristino][esito];
    if (e.isEmpty())
        e = inJson(messaggiEsito(esito, ripristino));
    return e;
}

// The sections concerned, as Lavoro::diverse holds them: the parts between
// ';', empty ones left out.
template <typename F> void perDiversa(QByteArrayView diverse, F &&f)
{
    qsizetype da = 0;
    while (da < diverse.size()) {
        qsizetype a = da;
        while (a < diverse.size() && diverse[a] != ';')
            ++a;
        if (a > da)
            f(diverse.sliced(da, a - da));
        da = a + 1;
    }
}

void numero(QByteArray &b, qint64 n)
{
    char cifre[24];
    char *fine = cifre + sizeof cifre, *p = fine;
    const bool negativo = n < 0;
    quint64 u = negativo ? 0 - quint64(n) : quint64(n);
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negativo)
        *--p = '-';
    b.append(p, fine - p);
}

// As sezioniInRiga.
void sezioniSemplici(QByteArray &b, const PaginaElenco &p, const PaginaElenco::Voce &v, int prima)
{
    bool altra = false;
    for (int s = 0; s < NUMERO_SEZIONI; ++s) {
        if (PaginaElenco::assente(v, prima + s))
            continue;
        if (altra)
            b += ';';
        altra = true;
        b += parole().sezioni[s];
        b += '=';
        for (const char c : p.testo(v, prima + s)) {
            if (c == ';')
                b += "\\x3B";
            else if (c == '=')
                b += "\\x3D";
            else
                b += c;
        }
    }
}

// As stampaRiga.
void rigaSemplice(QByteArray &b, const PaginaElenco &p, const PaginaElenco::Voce &v)
{
    const Parole &w = parole();
    numero(b, v.id);
    b += '\t';
    b += p.testo(v, Testo::Ora);
    b += '\t';
    b += w.operazioni[int(v.operazione)];
    b += '\t';
    if (v.tipo != 0)
        numero(b, v.tipo);
    b += '\t';
    b += p.testo(v, Testo::Identificativo);
    b += '\t';
    if (v.esito >= 0)
        numero(b, v.esito);
    b += '\t';
    b += w.verifiche[indiceVerifica(v.verifica)];
    b += '\t';
    sezioniSemplici(b, p, v, Testo::Scritte);
    b += '\t';
    sezioniSemplici(b, p, v, Testo::Dopo);
    b += '\t';
    b += p.testo(v, Testo::Uid);
    b += '\t';
    sezioniSemplici(b, p, v, Testo::Prima);
    b += '\t';
    sezioniSemplici(b, p, v, Testo::NomiPrima);
    b += '\t';
    sezioniSemplici(b, p, v, Testo::NomiDopo);
    b += '\t';
    bool altra = false;
    perDiversa(p.testo(v, Testo::Diverse), [&](QByteArrayView d) {
        if (altra)
            b += ',';
        altra = true;
        b += d;
    });
    b += '\n';
}

// A plain text quoted; null when absent or empty, as lavoroJson's testoONull.
void testoJson(QByteArray &b, QByteArrayView t)
{
    if (t.isEmpty()) {
        b += "null";
        return;
    }
    b += '"';
    b += t;
    b += '"';
}

void sezioniJsonSemplici(QByteArray &b, const PaginaElenco &p, const PaginaElenco::Voce &v, int prima)
{
    const Parole &w = parole();
    b += '{';
    bool altra = false;
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        const int s = w.ordineJson[i];
        if (PaginaElenco::assente(v, prima + s))
            continue;
        if (altra)
            b += ',';
        altra = true;
        b += w.sezioniJson[i];
        b += '"';
        b += p.testo(v, prima + s);
        b += '"';
    }
    b += '}';
}

// As stampaJson: QJsonObject writes its keys sorted.
void jsonSemplice(QByteArray &b, const PaginaElenco &p, const PaginaElenco::Voce &v)
{
    const Parole &w = parole();
    const QByteArrayView diverse = p.testo(v, Testo::Diverse);
    b += "{\"after\":";
    sezioniJsonSemplici(b, p, v, Testo::Dopo);
    b += ",\"before\":";
    sezioniJsonSemplici(b, p, v, Testo::Prima);
    b += ",\"brand\":";
    testoJson(b, p.testo(v, Testo::Marca));
    b += ",\"catalogue_version\":";
    testoJson(b, p.testo(v, Testo::VersioneCatalogo));
    b += ",\"chosen\":";
    sezioniJsonSemplici(b, p, v, Testo::Scelte);
    b += ",\"command\":";
    b += w.operazioniJson[int(v.operazione)];
    b += ",\"differing\":[";
    bool altra = false;
    perDiversa(diverse, [&](QByteArrayView d) {
        if (altra)
            b += ',';
        altra = true;
        b += '"';
        b += d;
        b += '"';
    });
    b += "],\"duration_ms\":";
    numero(b, v.durataMs);
    b += ",\"entry\":";
    if (v.voce)
        numero(b, *v.voce);
    else
        b += "null";
    b += ",\"family\":";
    testoJson(b, p.testo(v, Testo::Famiglia));
    b += ",\"id\":";
    numero(b, v.id);
    b += ",\"identification\":";
    testoJson(b, p.testo(v, Testo::Identificativo));
    b += ",\"kind\":";
    if (v.tipo != 0)
        numero(b, v.tipo);
    else
        b += "null";
    b += ",\"model\":";
    testoJson(b, p.testo(v, Testo::Modello));
    b += ",\"names_after\":";
    sezioniJsonSemplici(b, p, v, Testo::NomiDopo);
    b += ",\"names_before\":";
    sezioniJsonSemplici(b, p, v, Testo::NomiPrima);
    b += ",\"result\":";
    if (v.esito >= 0) {
        numero(b, v.esito);
        b += ",\"result_text\":";
        // As testoEsito: the text, then the sections concerned in brackets.
        const QByteArray &testo = esitoJson(v.esito, v.operazione == Operazione::Ripristina);
        bool diversa = false;
        perDiversa(diverse, [&](QByteArrayView d) {
            if (!diversa)
                b.append(testo.constData(), testo.size() - 1) += " (";
            else
                b += ", ";
            diversa = true;
            b += d;
        });
        if (diversa)
            b += ")\"";
        else
            b += testo;
    } else {
        b += "null,\"result_text\":null";
    }
    b += ",\"time\":";
    testoJson(b, p.testo(v, Testo::Ora));
    b += ",\"trace\":";
    testoJson(b, p.testo(v, Testo::Traccia));
    b += ",\"uid\":";
    testoJson(b, p.testo(v, Testo::Uid));
    b += ",\"verification\":";
    b += w.verificheJson[indiceVerifica(v.verifica)];
    b += ",\"verified\":";
    b += v.verifica == Verifica::Verificata      ? "true"
         : v.verifica == Verifica::NonVerificata ? "false"
                                                 : "null";
    b += ",\"written\":";
    sezioniJsonSemplici(b, p, v, Testo::Scritte);
    b += "}\n";
}

// Lines made from bytes go to standard output's file itself, after what
// out() holds; a write that fails fails out() as its own would.
void scriviGrezzo(QByteArray &b)
{
    if (b.isEmpty())
        return;
    out().flush();
    auto *file = qobject_cast<QFileDevice *>(out().device());
    if (!file || file->write(b) != b.size() || !file->flush())
        out().setStatus(QTextStream::WriteFailed);
    // Kept for the next page: memory given back and taken again each page
    // costs the kernel's clearing of fresh pages.
    b.resize(0);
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
    // The family is known only for the jobs recorded since the journal kept it.
    if (!l.famiglia.isEmpty())
        campo("family", l.famiglia);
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
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo", "%1 (nessun lavoro registrato lì finora)"))
                     .arg(testoStampabile(giornale->errore()))
              << '\n';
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

// --json and --server-only are flags; --limit and --journal take a value.
bool leggiOpzioni(const QStringList &args, const QStringList &conValore, QMap<QString, QString> &o,
                  QStringList &posizionali)
{
    return leggiArgomenti(args, {QStringLiteral("--json"), QStringLiteral("--server-only")}, conValore, o,
                          posizionali);
}

// A day of --from or --to: YYYY-MM-DD.
bool giorno(const QMap<QString, QString> &o, const QString &opzione, QDate &valore)
{
    if (!o.contains(opzione))
        return true;
    valore = QDate::fromString(o.value(opzione), Qt::ISODate);
    if (valore.isValid())
        return true;
    err() << "vardo-cli: " << opzione << " takes a day as YYYY-MM-DD\n";
    return false;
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
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo", "nessun lavoro %1 nel giornale %2"))
                     .arg(id, testoStampabile(giornale->descrizione()))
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
                       QStringLiteral("--journal-server"), QStringLiteral("--counter"),
                       QStringLiteral("--search"), QStringLiteral("--from"), QStringLiteral("--to"),
                       QStringLiteral("--before")},
                      o, posizionali))
        return uso("history");
    if (!posizionali.isEmpty()) {
        for (const char *soloElenco :
             {"--limit", "--counter", "--search", "--from", "--to", "--before", "--server-only"})
            if (o.contains(QLatin1String(soloElenco)))
                return uso("history");
        if (posizionali.first() != QLatin1String("show"))
            return uso("history");
        return mostra(posizionali, o);
    }
    FiltroLavori filtro;
    filtro.testo = o.value(QStringLiteral("--search"));
    if (!giorno(o, QStringLiteral("--from"), filtro.dal) || !giorno(o, QStringLiteral("--to"), filtro.al))
        return USCITA_USO;
    qint64 primaDi = 0;
    if (o.contains(QStringLiteral("--before"))) {
        bool ok = false;
        primaDi = o.value(QStringLiteral("--before")).toLongLong(&ok);
        if (!ok || primaDi <= 0) {
            err() << "vardo-cli: --before takes a job number\n";
            return USCITA_USO;
        }
    }
    const bool soloServer = o.contains(QStringLiteral("--server-only"));
    int limite = 0;
    if (o.contains(QStringLiteral("--limit"))) {
        bool ok = false;
        limite = o.value(QStringLiteral("--limit")).toInt(&ok);
        if (!ok || limite <= 0) {
            err() << "vardo-cli: " << tradotto(QT_TRANSLATE_NOOP("vardo", "--limit vuole un numero positivo"))
                  << '\n';
            return USCITA_USO;
        }
    }
    int uscita = USCITA_OK;
    QString banco;
    std::unique_ptr<Giornale> giornale = giornaleDelNegozio(o, uscita, banco, soloServer);
    if (uscita != USCITA_OK)
        return uscita;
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
    int scritti = 0;
    QByteArray righe;
    // Each page is read while the one before is still held, so that its
    // memory is reused rather than given back and faulted in again.
    std::optional<PaginaElenco> pagina;
    for (;;) {
        const int quanti = limite > 0 ? std::min(PAGINA, limite - scritti) : PAGINA;
        if (quanti <= 0)
            break;
        pagina = giornale->elencoDaStampare(quanti, primaDi, filtro);
        if (!pagina) {
            err() << "vardo-cli: " << testoStampabile(giornale->errore()) << '\n';
            return USCITA_IO;
        }
        for (qsizetype i = 0; i < pagina->size(); ++i) {
            const PaginaElenco::Voce &v = pagina->at(i);
            if (v.intero < 0) {
                json ? jsonSemplice(righe, *pagina, v) : rigaSemplice(righe, *pagina, v);
                continue;
            }
            scriviGrezzo(righe);
            const Lavoro &l = pagina->lavoro(v);
            json ? stampaJson(l) : stampaRiga(l);
            if (!l.illeggibile.isEmpty()) {
                diIllegibile(l);
                uscita = USCITA_IO;
            }
        }
        scriviGrezzo(righe);
        scritti += int(pagina->size());
        if (pagina->size() < quanti)
            break;
        // The next page starts below the lowest number of this one (a
        // damaged record may have none).
        for (qsizetype i = 0; i < pagina->size(); ++i)
            if (const qint64 id = pagina->at(i).id; id > 0 && (primaDi <= 0 || id < primaDi))
                primaDi = id;
        // Below the lowest number there is nothing more to list.
        if (primaDi <= 1)
            break;
    }
    return uscita;
}

} // namespace vardo::cli
