// vardo-cli history prints a plain record (PaginaElenco) from its stored
// bytes and any other through the record it reads: the two must give the
// same lines. Each journal below is listed twice, once as it is and once
// with one more job on top whose brand is not plain, which sends its whole
// page through the records; the lines of the jobs below it must not change.
// The stored values are the edge of what is plain (times, numbers, texts),
// and just past it.
#include "support/EseguiCli.h"

#include "journal/GiornaleSqlite.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace vardo;

namespace
{

using prova::Uscita;

Uscita esegui(const QStringList &argomenti)
{
    QTemporaryDir configurazione;
    return prova::eseguiCli(argomenti, [&](QProcessEnvironment &env) {
        env.remove(QStringLiteral("VARDO_TRACE"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configurazione.path());
    });
}

Lavoro lavoro(int n)
{
    Lavoro l;
    l.uid = QStringLiteral("elenco-%1").arg(n);
    l.ora = QDateTime(QDate(2026, 6, 1), QTime(10, 0, 0, 125), Qt::UTC).addSecs(60 * n);
    l.versioneCatalogo = QStringLiteral("15/12/2024");
    l.marca = QStringLiteral("SAMSUNG");
    l.modello = QStringLiteral("UE%1").arg(n);
    l.voce = 4000 + n;
    l.tipo = 2;
    l.identificativo = QStringLiteral("VNT01B03");
    l.prima = {{QStringLiteral("TV"), QStringLiteral("10")}, {QStringLiteral("SAT"), QString()}};
    l.nomiPrima = {{QStringLiteral("TV"), QStringLiteral("ZV10 TV PROVA")},
                   {QStringLiteral("SAT"), QString()}};
    l.scelte = {{QStringLiteral("TV"), QString::number(1000 + n)},
                {QStringLiteral("DDT"), QStringLiteral("77")}};
    l.scritte = l.scelte;
    l.dopo = {{QStringLiteral("TV"), QString::number(1000 + n)},
              {QStringLiteral("DDT"), QStringLiteral("78")}};
    l.nomiDopo = {{QStringLiteral("TV"), QStringLiteral("ZV%1 SAMSUNG").arg(1000 + n)},
                  {QStringLiteral("DDT"), QStringLiteral("ZV78 DDT")}};
    l.diverse = QStringList{QStringLiteral("DDT")};
    l.esito = 18;
    l.verifica = Verifica::NonVerificata;
    l.durataMs = 4200 + n;
    l.fileTraccia = QStringLiteral("/tmp/lavoro-%1.trace").arg(n);
    l.famiglia = QStringLiteral("Vintra - BestVintra");
    return l;
}

// Plain values at their edges, one job each: the assignments of one UPDATE.
const QStringList &semplici()
{
    static const QStringList m{
        QString(), // as recorded
        QStringLiteral("ora = '2028-02-29T23:59:59.999Z'"),
        QStringLiteral("ora = '1000-01-01T00:00:00.000Z'"),
        QStringLiteral("ora = '9999-12-31T23:59:59.000Z'"),
        QStringLiteral("marca = '', modello = '', identificativo = '', uid = '', traccia = '', "
                       "versione_catalogo = '', famiglia = ''"),
        QStringLiteral("marca = NULL, modello = NULL, identificativo = NULL, uid = NULL, traccia = NULL, "
                       "versione_catalogo = NULL, voce = NULL, diverse = NULL, famiglia = NULL"),
        QStringLiteral(
            "prima_tv = NULL, prima_sat = NULL, scelte_tv = NULL, scelte_ddt = NULL, "
            "scritte_tv = NULL, scritte_ddt = NULL, dopo_tv = NULL, dopo_ddt = NULL, "
            "nomi_prima_tv = NULL, nomi_prima_sat = NULL, nomi_dopo_tv = NULL, nomi_dopo_ddt = NULL"),
        QStringLiteral("prima_tv = '', prima_sat = '', prima_tv2 = '', prima_ddt = '', nomi_dopo_tv2 = ''"),
        QStringLiteral("tipo = 0, esito = -1, verifica = 'none', operazione = 'read'"),
        QStringLiteral("tipo = 3, esito = 255, verifica = 'could not verify', operazione = 'restore'"),
        QStringLiteral("tipo = 1, esito = 0, verifica = 'verified', diverse = ''"),
        QStringLiteral("esito = 19, verifica = 'not verified', diverse = 'TV;DVD/TV2'"),
        QStringLiteral("scritte_tv = 'A=B;C', nomi_dopo_ddt = ';=;=', modello = 'X;Y=Z'"),
        QStringLiteral("diverse = ';;TV;;SAT;'"),
        QStringLiteral("durata_ms = 9007199254740993, voce = 9223372036854775807"),
        QStringLiteral("durata_ms = 0, voce = -9223372036854775808"),
        QStringLiteral("modello = '%1'").arg(QString(LUNGHEZZA_ELENCO, u'M')),
        QStringLiteral("marca = ' !#$%&''()*+,-./09:;<=>?@AZ[]^_`az{|}~'"),
    };
    return m;
}

// The job these are about: one past the edge each, or as recorded.
const QList<std::pair<const char *, QString>> &casi()
{
    static const QList<std::pair<const char *, QString>> c{
        {"as recorded", QString()},
        {"text one past the longest listed",
         QStringLiteral("modello = '%1'").arg(QString(LUNGHEZZA_ELENCO + 1, u'M'))},
        {"29 February of a common year", QStringLiteral("ora = '2027-02-29T10:00:00.000Z'")},
        {"year 999", QStringLiteral("ora = '0999-12-31T10:00:00.000Z'")},
        {"hour 24", QStringLiteral("ora = '2027-01-02T24:00:00.000Z'")},
        {"second 60", QStringLiteral("ora = '2027-01-02T05:35:60.000Z'")},
        {"no milliseconds", QStringLiteral("ora = '2027-01-02T05:35:03Z'")},
        {"an offset", QStringLiteral("ora = '2027-01-02T05:35:03.525+01:00'")},
        {"a space for T", QStringLiteral("ora = '2027-01-02 05:35:03.525Z'")},
        {"a short month", QStringLiteral("ora = '2027-1-02T05:35:03.525Z'")},
        {"backslash and quotes", QStringLiteral("marca = 'A\\B', modello = 'sei \"pollici\"'")},
        {"control characters",
         QStringLiteral("marca = 'A' || char(9) || 'B' || char(127), modello = char(10)")},
        {"accents", QStringLiteral("nomi_dopo_sat = 'T' || char(201) || 'L' || char(201)")},
        {"a family with a quote and an accent", QStringLiteral("famiglia = 'Best\"Quarn' || char(201)")},
        {"numbers and bytes for texts",
         QStringLiteral("marca = 123, modello = 1.5, identificativo = x'414243'")},
        {"a code as a number, a name as bytes", QStringLiteral("prima_tv = 10, nomi_dopo_tv = x'5a56'")},
        {"kind 4", QStringLiteral("tipo = 4")},
        {"kind as text", QStringLiteral("tipo = '2'")},
        {"result 256", QStringLiteral("esito = 256")},
        {"result -2", QStringLiteral("esito = -2")},
        {"result as a real", QStringLiteral("esito = 1.0")},
        {"duration -1", QStringLiteral("durata_ms = -1")},
        {"entry as text", QStringLiteral("voce = '12'")},
        {"entry as a real", QStringLiteral("voce = 2.5")},
        {"command in capitals", QStringLiteral("operazione = 'PROGRAM'")},
        {"verification in capitals", QStringLiteral("verifica = 'Verified'")},
        {"verification a number", QStringLiteral("verifica = 7")},
    };
    return c;
}

bool esegue(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

// The jobs of semplici(), the job of the case above them and one more on
// top, recorded by the journal (closed, no -wal beside it).
bool scriviBase(const QString &file)
{
    GiornaleSqlite g(file);
    if (!g.apri())
        return false;
    for (int i = 1; i <= semplici().size() + 2; ++i)
        if (g.registra(lavoro(i)) != i)
            return false;
    return true;
}

// A copy of the base with the values of semplici() and of `caso` (in the
// job above them, or in the lowest when `sotto`); the job on top gone, or
// with a brand that is not plain (`sopra`).
bool scriviCopia(const QString &base, const QString &file, const QString &caso, bool sopra,
                 bool sotto = false)
{
    if (!QFile::copy(base, file))
        return false;
    const int n = int(semplici().size());
    QStringList sql;
    for (int i = 0; i < n; ++i)
        if (!semplici().at(i).isEmpty() && !(sotto && i == 0))
            sql << QStringLiteral("UPDATE lavori SET %1 WHERE id = %2").arg(semplici().at(i)).arg(i + 1);
    if (!caso.isEmpty())
        sql << QStringLiteral("UPDATE lavori SET %1 WHERE id = %2").arg(caso).arg(sotto ? 1 : n + 1);
    sql << (sopra ? QStringLiteral(
                        "UPDATE lavori SET marca = 'T' || char(201) || 'L' || char(201) WHERE id = %1")
                  : QStringLiteral("DELETE FROM lavori WHERE id = %1"))
               .arg(n + 2);
    sql << QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)");
    const QString nome = QStringLiteral("copia-") + file;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(file);
        ok = db.open();
        for (const QString &s : sql)
            ok = ok && esegue(db, s);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}

QStringList righe(const QString &testo)
{
    QStringList r = testo.split(u'\n');
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

} // namespace

class TestElencoCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void comeIRecord_data();
    void comeIRecord();
    void semplicePassaPerIByte();
    void giornaleDellaVersione2();

private:
    QTemporaryDir m_dir;
    QString m_base;
};

void TestElencoCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_base = m_dir.filePath(QStringLiteral("base.sqlite"));
    QVERIFY(scriviBase(m_base));
}

void TestElencoCli::comeIRecord_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("json");
    // In the job on top of the plain ones, or in the lowest, where the
    // plain records above it are read from their bytes and it is not.
    QTest::addColumn<bool>("sotto");
    for (const auto &[nome, caso] : casi())
        for (const bool sotto : {false, true}) {
            if (sotto && caso.isEmpty())
                continue;
            QTest::addRow("%s, %s, lines", nome, sotto ? "lowest" : "top") << caso << false << sotto;
            QTest::addRow("%s, %s, json", nome, sotto ? "lowest" : "top") << caso << true << sotto;
        }
}

void TestElencoCli::comeIRecord()
{
    QFETCH(QString, caso);
    QFETCH(bool, json);
    QFETCH(bool, sotto);
    static int numero = 0;
    ++numero;
    const QString semplice = m_dir.filePath(QStringLiteral("semplice-%1.sqlite").arg(numero));
    const QString sopra = m_dir.filePath(QStringLiteral("sopra-%1.sqlite").arg(numero));
    QVERIFY(scriviCopia(m_base, semplice, caso, false, sotto));
    QVERIFY(scriviCopia(m_base, sopra, caso, true, sotto));
    const QStringList opzioni = json ? QStringList{QStringLiteral("--json")} : QStringList{};
    const Uscita a = esegui(QStringList{QStringLiteral("history")} + opzioni +
                            QStringList{QStringLiteral("--journal"), semplice});
    const Uscita b = esegui(QStringList{QStringLiteral("history")} + opzioni +
                            QStringList{QStringLiteral("--journal"), sopra});
    QVERIFY2(a.codice == 0 || a.codice == 74, qPrintable(a.errore));
    QCOMPARE(b.codice, a.codice);
    QCOMPARE(b.errore, a.errore);
    const QStringList attese = righe(a.testo);
    QStringList viste = righe(b.testo);
    QCOMPARE(attese.size(), semplici().size() + 1);
    QCOMPARE(viste.size(), attese.size() + 1);
    const QString sopraId = QString::number(semplici().size() + 2);
    const QString primo = viste.takeFirst();
    QVERIFY2(json ? primo.contains(QStringLiteral("\"brand\":\"T\u00c9L\u00c9\"")) &&
                        primo.contains(QStringLiteral("\"id\":") + sopraId + u',')
                  : primo.startsWith(sopraId + u'\t'),
             qPrintable(primo));
    for (int i = 0; i < attese.size(); ++i)
        QCOMPARE(viste.at(i), attese.at(i));
}

// The lines above compare two ways only if plain records do take the way of
// their bytes, and the others do not.
void TestElencoCli::semplicePassaPerIByte()
{
    const QString semplice = m_dir.filePath(QStringLiteral("semplice.sqlite"));
    const QString sopra = m_dir.filePath(QStringLiteral("sopra.sqlite"));
    const QString sotto = m_dir.filePath(QStringLiteral("sotto.sqlite"));
    QVERIFY(scriviCopia(m_base, semplice, QString(), false));
    QVERIFY(scriviCopia(m_base, sopra, QString(), true));
    QVERIFY(scriviCopia(m_base, sotto, QStringLiteral("marca = 'A\\B'"), false, true));
    for (const QString &file : {semplice, sopra, sotto}) {
        GiornaleSqlite g(file);
        QCOMPARE(g.apriInLettura(), Giornale::Lettura::Pronto);
        const std::optional<PaginaElenco> pagina = g.elencoDaStampare(0, 0, FiltroLavori{});
        QVERIFY(pagina);
        QCOMPARE(pagina->size(), semplici().size() + 1 + (file == sopra));
        // From the bytes: every record of a plain journal; none below a
        // record that is not plain on top; all but the lowest above one
        // at the bottom.
        qsizetype daiByte = 0;
        for (qsizetype i = 0; i < pagina->size(); ++i)
            daiByte += pagina->at(i).intero < 0;
#ifdef VARDO_SQLITE_DIRETTO
        QCOMPARE(daiByte, file == sopra ? 0 : file == sotto ? pagina->size() - 1 : pagina->size());
#else
        QCOMPARE(daiByte, 0);
#endif
        // The records' own listing is the same records, whole.
        const std::optional<QList<Lavoro>> lavori = g.elenco(0);
        QVERIFY(lavori);
        QCOMPARE(lavori->size(), pagina->size());
        for (qsizetype i = 0; i < pagina->size(); ++i)
            QCOMPARE(lavori->at(i).id, pagina->at(i).id);
    }
}

// A journal of version 2, as that program wrote it, lists as that program
// listed it (its own output beside it: dati/giornale-versione2.history),
// read as it is and once migrated; the family a newer job keeps is in its
// JSON and its full record, never in the listing's columns.
void TestElencoCli::giornaleDellaVersione2()
{
    const QString dati = QStringLiteral(VARDO_SOURCE_DIR "/tests/journal/dati/");
    const auto leggi = [](const QString &percorso) {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString elencato = leggi(dati + QStringLiteral("giornale-versione2.history"));
    const QString mostrato = leggi(dati + QStringLiteral("giornale-versione2-show1.txt"));
    QVERIFY(!elencato.isEmpty() && !mostrato.isEmpty());
    const QString file = m_dir.filePath(QStringLiteral("versione2.sqlite"));
    QVERIFY(QFile::copy(dati + QStringLiteral("giornale-versione2.sqlite"), file));
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    Uscita u = esegui({QStringLiteral("history"), QStringLiteral("--journal"), file});
    QCOMPARE(u.codice, 0);
    QCOMPARE(u.testo, elencato);
    u = esegui({QStringLiteral("history"), QStringLiteral("show"), QStringLiteral("1"),
                QStringLiteral("--journal"), file});
    QCOMPARE(u.testo, mostrato);
    u = esegui({QStringLiteral("history"), QStringLiteral("--json"), QStringLiteral("--journal"), file});
    QCOMPARE(u.codice, 0);
    for (const QString &riga : u.testo.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject o = QJsonDocument::fromJson(riga.toUtf8()).object();
        QVERIFY2(o.contains(QStringLiteral("family")) && o.value(QStringLiteral("family")).isNull(),
                 qPrintable(riga));
    }

    // Migrated by a job with its family: the older jobs list as before.
    {
        GiornaleSqlite g(file);
        QVERIFY2(g.apri(), qPrintable(g.errore()));
        Lavoro l = lavoro(1);
        l.uid = QStringLiteral("famiglia-1");
        l.famiglia = QStringLiteral("BestQuarn");
        QCOMPARE(g.registra(l), std::optional<qint64>(7));
    }
    u = esegui({QStringLiteral("history"), QStringLiteral("--journal"), file});
    QStringList righe = u.testo.split(u'\n');
    const QString nuova = righe.takeFirst();
    QCOMPARE(righe.join(u'\n'), elencato);
    QCOMPARE(nuova.count(u'\t'), elencato.section(u'\n', 0, 0).count(u'\t'));
    QVERIFY2(!nuova.contains(QStringLiteral("BestQuarn")), qPrintable(nuova));
    u = esegui({QStringLiteral("history"), QStringLiteral("show"), QStringLiteral("1"),
                QStringLiteral("--journal"), file});
    QCOMPARE(u.testo, mostrato);
    u = esegui({QStringLiteral("history"), QStringLiteral("show"), QStringLiteral("7"),
                QStringLiteral("--journal"), file});
    QVERIFY2(u.testo.split(u'\n').contains(QStringLiteral("family\tBestQuarn")), qPrintable(u.testo));
    for (const QStringList &json : {QStringList{QStringLiteral("history"), QStringLiteral("--json"),
                                                QStringLiteral("--limit"), QStringLiteral("2")},
                                    QStringList{QStringLiteral("history"), QStringLiteral("show"),
                                                QStringLiteral("7"), QStringLiteral("--json")}}) {
        u = esegui(json + QStringList{QStringLiteral("--journal"), file});
        const QStringList oggetti = u.testo.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!oggetti.isEmpty());
        QCOMPARE(QJsonDocument::fromJson(oggetti[0].toUtf8()).object().value(QStringLiteral("family")),
                 QJsonValue(QStringLiteral("BestQuarn")));
        if (oggetti.size() > 1)
            QVERIFY(QJsonDocument::fromJson(oggetti[1].toUtf8())
                        .object()
                        .value(QStringLiteral("family"))
                        .isNull());
    }
}

QTEST_GUILESS_MAIN(TestElencoCli)
#include "test_elenco_cli.moc"
