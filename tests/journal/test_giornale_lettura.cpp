// What the history window asks of the journal: pages narrowed by a typed
// text and a span of days inside the query, and a look at the file that
// never changes it, whatever the file holds.
#include "common/Traduzione.h"
#include "journal/GiornaleSqlite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace vardo;

namespace
{

// A job started at local noon of `giorno`, so that the day is the same in
// every time zone the test may run in.
Lavoro lavoro(const QString &marca, const QString &modello, const QString &codice, const QDate &giorno)
{
    Lavoro l;
    l.ora = QDateTime(giorno, QTime(12, 0)).toUTC();
    l.marca = marca;
    l.modello = modello;
    l.tipo = 2;
    // Shared by all the jobs made here, so a search for part of it lists the whole journal.
    l.identificativo = QStringLiteral("VNT01B03");
    // The same code goes in both maps under one section, so a search for a code finds the job
    // whichever of the two it looks in.
    l.scelte.insert(QStringLiteral("TV"), codice);
    l.scritte.insert(QStringLiteral("TV"), codice);
    l.esito = 0;
    l.verifica = Verifica::Verificata;
    return l;
}

// SHA-256 of the whole file, or an empty array when it cannot be opened. A digest is 32 bytes even
// for an empty file, so a file created where there was none changes the result.
QByteArray impronta(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the
// selection.
QStringList modelli(const QList<Lavoro> &lavori)
{
    QStringList m;
    for (const Lavoro &l : lavori)
        m << l.modello;
    return m;
}

} // namespace

class TestGiornaleLettura : public QObject
{
    Q_OBJECT
    QTemporaryDir cartella;
    QString percorso;

private slots:
    void initTestCase()
    {
        // The messages read here are the English ones.
        QVERIFY(vardo::impostaTraduzione(vardo::Lingua::Inglese));
        percorso = cartella.filePath(QStringLiteral("giornale.sqlite"));
        GiornaleSqlite g(percorso);
        QVERIFY(g.apri());
        const QDate d(2026, 3, 10);
        // Oldest first: ids 1..6.
        for (const Lavoro &l :
             {lavoro("PHILIPS", "21PT1", "ZV1200", d), lavoro("Sony", "KV-100%", "ZV5000", d),
              lavoro("GRUNDIG", "P_37", "ZV1201", d.addDays(1)),
              lavoro("philips", "32PFL", "ZV7777", d.addDays(2)),
              lavoro("SAMSUNG", "UE40", "ZV1299", d.addDays(3)),
              lavoro("LOEWE", "Xelos", "ZV0001", d.addDays(5)),
              lavoro("Città", "è-1", "ZV0002", d.addDays(6))})
            QVERIFY(g.registra(l));
    }

    void filtro_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QDate>("dal");
        QTest::addColumn<QDate>("al");
        QTest::addColumn<QStringList>("attesi"); // newest first
        const QDate d(2026, 3, 10);
        QTest::newRow("none") << QString() << QDate() << QDate()
                              << QStringList{"è-1", "Xelos", "UE40", "32PFL", "P_37", "KV-100%", "21PT1"};
        QTest::newRow("brand, any case") << "Philip" << QDate() << QDate() << QStringList{"32PFL", "21PT1"};
        QTest::newRow("model") << "ue4" << QDate() << QDate() << QStringList{"UE40"};
        QTest::newRow("code of a section")
            << "ZV12" << QDate() << QDate() << QStringList{"UE40", "P_37", "21PT1"};
        QTest::newRow("identification")
            << "vnt01" << QDate() << QDate()
            << QStringList{"è-1", "Xelos", "UE40", "32PFL", "P_37", "KV-100%", "21PT1"};
        QTest::newRow("accented, lower case") << "città" << QDate() << QDate() << QStringList{"è-1"};
        QTest::newRow("accented, ASCII case aside") << "CITTà" << QDate() << QDate() << QStringList{"è-1"};
        QTest::newRow("accented model") << "è-" << QDate() << QDate() << QStringList{"è-1"};
        QTest::newRow("% is a character") << "%" << QDate() << QDate() << QStringList{"KV-100%"};
        QTest::newRow("_ is a character") << "_" << QDate() << QDate() << QStringList{"P_37"};
        QTest::newRow("blanks around") << "  sony " << QDate() << QDate() << QStringList{"KV-100%"};
        QTest::newRow("from a day") << QString() << d.addDays(2) << QDate()
                                    << QStringList{"è-1", "Xelos", "UE40", "32PFL"};
        QTest::newRow("up to a day, included")
            << QString() << QDate() << d.addDays(1) << QStringList{"P_37", "KV-100%", "21PT1"};
        QTest::newRow("one day") << QString() << d << d << QStringList{"KV-100%", "21PT1"};
        QTest::newRow("text and days")
            << "zv12" << d.addDays(1) << d.addDays(4) << QStringList{"UE40", "P_37"};
        QTest::newRow("a day without jobs") << QString() << d.addDays(4) << d.addDays(4) << QStringList{};
        QTest::newRow("nothing matches") << "NOKIA" << QDate() << QDate() << QStringList{};
    }
    void filtro()
    {
        QFETCH(QString, testo);
        QFETCH(QDate, dal);
        QFETCH(QDate, al);
        QFETCH(QStringList, attesi);
        GiornaleSqlite g(percorso);
        QCOMPARE(g.apriInLettura(), Giornale::Lettura::Pronto);
        const FiltroLavori f{testo, dal, al};
        const auto tutti = g.elenco(0, 0, f);
        QVERIFY(tutti);
        QCOMPARE(modelli(*tutti), attesi);
        // Page by page (two a page) the same jobs, none twice.
        QStringList pagine;
        qint64 primaDi = 0;
        for (int giro = 0; giro < 10; ++giro) {
            const auto pagina = g.elenco(2, primaDi, f);
            QVERIFY(pagina);
            pagine << modelli(*pagina);
            if (pagina->size() < 2)
                break;
            primaDi = pagina->last().id;
        }
        QCOMPARE(pagine, attesi);
    }

    void letturaNonCambiaNulla_data()
    {
        QTest::addColumn<QByteArray>("contenuto"); // "-" for no file at all
        QTest::addColumn<int>("atteso");
        QTest::newRow("no file") << QByteArray("-") << int(Giornale::Lettura::Mancante);
        QTest::newRow("empty file") << QByteArray() << int(Giornale::Lettura::Vuoto);
        QTest::newRow("not a database") << QByteArray("hello, this is no journal at all\n").repeated(100)
                                        << int(Giornale::Lettura::Danneggiato);
        QByteArray rotto("SQLite format 3");
        rotto.append('\0');
        rotto.append(QByteArray(4000, '\xAB'));
        QTest::newRow("damaged database") << rotto << int(Giornale::Lettura::Danneggiato);
    }
    void letturaNonCambiaNulla()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(int, atteso);
        QTemporaryDir d;
        const QString file = d.filePath(QStringLiteral("g.sqlite"));
        if (contenuto != "-") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenuto);
        }
        const QByteArray prima = impronta(file);
        GiornaleSqlite g(file);
        g.impostaAttese(50, 200);
        QCOMPARE(int(g.apriInLettura()), atteso);
        QVERIFY(g.elenco(10, 0, {}).value_or(QList<Lavoro>()).isEmpty());
        QCOMPARE(QFileInfo::exists(file), contenuto != "-");
        QCOMPARE(impronta(file), prima);
        // Nothing set aside beside it either.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                 contenuto != "-" ? 1 : 0);
    }

    // A journal of a newer program is neither read nor touched.
    void piuNuovo()
    {
        QTemporaryDir d;
        const QString file = d.filePath(QStringLiteral("g.sqlite"));
        {
            GiornaleSqlite g(file);
            QVERIFY(g.apri());
            QVERIFY(g.registra(lavoro("A", "B", "C", QDate(2026, 1, 1))));
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("futuro"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(
                q.exec(QStringLiteral("PRAGMA user_version = %1").arg(GiornaleSqlite::VERSIONE_SCHEMA + 1)));
            QVERIFY(q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("futuro"));
        const QByteArray prima = impronta(file);
        GiornaleSqlite g(file);
        QCOMPARE(g.apriInLettura(), Giornale::Lettura::PiuNuovo);
        QVERIFY(g.errore().contains(QStringLiteral("newer")));
        QVERIFY(!g.elenco(10, 0, {}));
        QCOMPARE(impronta(file), prima);
    }

    // A reader of the file alone (no -wal beside it, so no locks) while a
    // job is recorded and its writer closes (folding the log into the file
    // under the reader): the next page is read from the file as it is now,
    // with the new job, never from pages of before and after mixed.
    void scrittoreDuranteLaLettura()
    {
        QTemporaryDir d;
        const QString file = d.filePath(QStringLiteral("g.sqlite"));
        {
            GiornaleSqlite g(file);
            QVERIFY(g.apri());
            for (int i = 0; i < 300; ++i)
                QVERIFY(g.registra(
                    lavoro("A", QStringLiteral("M%1").arg(i) + QString(300, u'x'), "C", QDate(2026, 1, 1))));
        }
        QVERIFY(!QFileInfo::exists(file + QStringLiteral("-wal")));
        GiornaleSqlite lettore(file);
        QCOMPARE(lettore.apriInLettura(), Giornale::Lettura::Pronto);
        const auto prima = lettore.elenco(10, 0, {});
        QVERIFY(prima && prima->size() == 10);
        for (int giro = 0; giro < 3; ++giro) {
            GiornaleSqlite g(file);
            QVERIFY(g.apri());
            for (int i = 0; i < 50; ++i)
                QVERIFY(g.registra(
                    lavoro("B", QStringLiteral("N%1").arg(i) + QString(300, u'y'), "C", QDate(2026, 1, 2))));
        }
        const auto tutti = lettore.elenco(0, 0, {});
        QVERIFY2(tutti, qPrintable(lettore.errore()));
        QCOMPARE(tutti->size(), 450);
        for (const Lavoro &l : *tutti)
            QVERIFY2(l.illeggibile.isEmpty(), qPrintable(l.illeggibile));
        QCOMPARE(tutti->first().marca, QStringLiteral("B"));
    }

    // Another program that keeps the file locked is told apart from damage.
    void occupato()
    {
#ifdef Q_OS_WIN
        // There the reader does not take the POSIX locks that make a journal
        // held in SQLite's exclusive mode read as busy: it lists what was
        // last committed instead.
        QSKIP("a busy journal is told apart through POSIX locks");
#endif
        QTemporaryDir d;
        const QString file = d.filePath(QStringLiteral("g.sqlite"));
        {
            GiornaleSqlite g(file);
            QVERIFY(g.apri());
            QVERIFY(g.registra(lavoro("A", "B", "C", QDate(2026, 1, 1))));
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altro"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
            QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(q.exec(QStringLiteral("DELETE FROM lavori")));
            GiornaleSqlite g(file);
            g.impostaAttese(50, 200);
            QCOMPARE(g.apriInLettura(), Giornale::Lettura::Occupato);
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("altro"));
        GiornaleSqlite g(file);
        QCOMPARE(g.apriInLettura(), Giornale::Lettura::Pronto);
        QCOMPARE(g.elenco(10, 0, {})->size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestGiornaleLettura)
#include "test_giornale_lettura.moc"
