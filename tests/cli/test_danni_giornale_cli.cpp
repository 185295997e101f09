// The journal damaged as files get damaged (cut short, pages zeroed, a -wal
// that is not its own, another program's database, a folder that cannot be
// written, a full disk), then every reading command run over it as a user
// would: each says what it found, lists what can be read, never lists a job
// that never happened, and leaves every file as it was. A job recorded
// afterwards sets the damage aside and never takes a number already given.
#include "support/EseguiCli.h"

#include "journal/GiornaleSqlite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <sys/mount.h>
#include <unistd.h>

using namespace vardo;

namespace
{

using prova::Uscita;

constexpr int PICCOLO = 15;
constexpr int GRANDE = 300;
constexpr int LUNGO = 3; // jobs whose texts spill over onto pages of their own

Uscita esegui(const QStringList &argomenti)
{
    QTemporaryDir configurazione;
    return prova::eseguiCli(argomenti, [&](QProcessEnvironment &env) {
        env.remove(QStringLiteral("VARDO_TRACE"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configurazione.path());
    });
}

Lavoro lavoro(int n, int lunghezza)
{
    Lavoro l;
    l.uid = QStringLiteral("danni-%1-%2").arg(lunghezza).arg(n);
    l.ora = QDateTime(QDate(2026, 6, 1), QTime(10, 0)).toUTC().addSecs(60 * n);
    l.marca = QStringLiteral("SAMSUNG");
    l.modello = QStringLiteral("UE%1 ").arg(n) + QString(lunghezza, u'M');
    l.tipo = 2;
    l.identificativo = QStringLiteral("VNT01B03");
    l.prima = {{QStringLiteral("TV"), QStringLiteral("10")}};
    l.nomiPrima = {{QStringLiteral("TV"), QStringLiteral("ZV10 TV PROVA")}};
    l.scelte = {{QStringLiteral("TV"), QString::number(1000 + n)}};
    l.scritte = l.scelte;
    l.dopo = l.scelte;
    l.nomiDopo = {{QStringLiteral("TV"), QStringLiteral("ZV%1 SAMSUNG").arg(1000 + n)}};
    l.esito = 0;
    l.verifica = Verifica::Verificata;
    return l;
}

// A journal of `quanti` jobs, closed cleanly (no -wal left beside it).
bool scriviGiornale(const QString &file, int quanti, int lunghezza)
{
    GiornaleSqlite g(file);
    if (!g.apri())
        return false;
    for (int i = 1; i <= quanti; ++i)
        if (g.registra(lavoro(i, lunghezza)) != i)
            return false;
    return true;
}

// The bytes of every file in the folder, by name.
QMap<QString, QByteArray> impronte(const QString &cartella)
{
    QMap<QString, QByteArray> m;
    for (const QFileInfo &f : QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(f.filePath());
        m.insert(f.fileName(), file.open(QIODevice::ReadOnly)
                                   ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                   : QByteArray("?"));
    }
    return m;
}

bool copiaFile(const QString &da, const QString &a)
{
    QFile::remove(a);
    return QFile::copy(da, a);
}

bool scriviByte(const QString &file, qint64 dove, const QByteArray &byte)
{
    QFile f(file);
    return f.open(QIODevice::ReadWrite) && f.seek(dove) && f.write(byte) == byte.size();
}

} // namespace

class TestDanniGiornaleCli : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_piccolo, m_grande, m_lungo; // the fixtures, each in a folder of its own
    QString m_walAltroGiornale, m_walAltroDb, m_shmAltroGiornale;
    QString m_montato; // a mount point made by a case, undone by cleanup()
    bool m_radice = geteuid() == 0;

    QString c(const QString &nome) const { return m_dir.filePath(nome); }

    // The fixture's files copied to `cartella`.
    bool copia(const QString &giornale, const QString &cartella)
    {
        if (!QDir().mkpath(cartella))
            return false;
        const QFileInfo origine(giornale);
        for (const QFileInfo &f : QDir(origine.absolutePath())
                                      .entryInfoList({origine.fileName() + QStringLiteral("*")}, QDir::Files))
            if (!copiaFile(f.filePath(), QDir(cartella).filePath(f.fileName())))
                return false;
        return true;
    }

    // A folder that holds one journal and nothing else, mounted read-only or
    // full when asked. Root ignores permission bits, so a tmpfs does it.
    bool montaTmpfs(const QString &cartella, const QString &dimensione)
    {
        if (!QDir().mkpath(cartella))
            return false;
        if (::mount("tmpfs", QFile::encodeName(cartella).constData(), "tmpfs", 0,
                    QByteArray("size=" + dimensione.toLatin1()).constData()) != 0)
            return false;
        m_montato = cartella;
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_piccolo = c(QStringLiteral("piccolo/giornale.sqlite"));
        m_grande = c(QStringLiteral("grande/giornale.sqlite"));
        QVERIFY(scriviGiornale(m_piccolo, PICCOLO, 20));
        QVERIFY(scriviGiornale(m_grande, GRANDE, 200));
        m_lungo = c(QStringLiteral("lungo/giornale.sqlite"));
        QVERIFY(scriviGiornale(m_lungo, LUNGO, 6000));
        // A -wal that belongs to another journal, and one of another
        // database, taken while their writers still hold them.
        {
            const QString altro = c(QStringLiteral("altro/giornale.sqlite"));
            GiornaleSqlite g(altro);
            QVERIFY(g.apri());
            for (int i = 1; i <= 30; ++i)
                QVERIFY(g.registra(lavoro(100 + i, 30)));
            m_walAltroGiornale = c(QStringLiteral("wal-altro-giornale"));
            m_shmAltroGiornale = c(QStringLiteral("shm-altro-giornale"));
            QVERIFY(copiaFile(altro + QStringLiteral("-wal"), m_walAltroGiornale));
            QVERIFY(copiaFile(altro + QStringLiteral("-shm"), m_shmAltroGiornale));
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altro"));
            db.setDatabaseName(c(QStringLiteral("altro.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
            QVERIFY(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE clienti (id INTEGER PRIMARY KEY, nome TEXT)")));
            for (int i = 0; i < 50; ++i)
                QVERIFY(q.exec(
                    QStringLiteral("INSERT INTO clienti (nome) VALUES ('%1')").arg(QString(500, u'c'))));
            m_walAltroDb = c(QStringLiteral("wal-altro-db"));
            QVERIFY(copiaFile(c(QStringLiteral("altro.db-wal")), m_walAltroDb));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("altro"));
    }

    void cleanup()
    {
        if (!m_montato.isEmpty()) {
            ::umount2(QFile::encodeName(m_montato).constData(), MNT_DETACH);
            m_montato.clear();
        }
    }

    void danni_data()
    {
        QTest::addColumn<QString>("danno");
        QTest::addColumn<int>("history");       // history's exit status
        QTest::addColumn<QString>("detto");     // what the readers say on standard error
        QTest::addColumn<int>("elencati");      // how many sound jobs history lists; -1: some, not all
        QTest::addColumn<bool>("illeggibili");  // whether some are listed as unreadable
        QTest::addColumn<QString>("doctor");    // doctor's word on the journal
        QTest::addColumn<QString>("scrittore"); // what the next job says; "" when it records quietly

        QTest::newRow("cut within the header") << "taglia:50" << 74 << "cut short" << 0 << false << "FAIL"
                                               << "set aside";
        QTest::newRow("cut at 5000 bytes") << "taglia:5000" << 74 << "cut short" << -1 << true << "FAIL"
                                           << "set aside";
        QTest::newRow("cut at half") << "taglia-grande:half" << 74 << "cut short" << -1 << true << "FAIL"
                                     << "set aside";
        QTest::newRow("cut by its last page")
            << "taglia-grande:-4096" << 74 << "cut short" << -1 << true << "FAIL"
            << "set aside";
        // The last job's number and start still read, the rest of it is
        // gone: it is listed as unreadable, never left out.
        QTest::newRow("a job's own pages cut off")
            << "taglia-lungo:-4096" << 74 << "cut short" << LUNGO - 1 << true << "FAIL"
            << "set aside";
        QTest::newRow("first page zeroed")
            << "azzera-grande:0" << 74 << "not a journal" << 0 << false << "FAIL"
            << "set aside";
        QTest::newRow("a page inside zeroed")
            << "azzera-grande:20" << 74 << "cannot be read" << -1 << true << "FAIL"
            << "set aside";
        QTest::newRow("last page zeroed")
            << "azzera-grande:-1" << 74 << "cannot be read" << -1 << true << "FAIL"
            << "set aside";
        QTest::newRow("-wal of another database")
            << "wal-db" << 74 << "not its own" << PICCOLO << false << "FAIL"
            << "not its own";
        QTest::newRow("-wal and -shm of another journal")
            << "wal-giornale" << 74 << "not its own" << PICCOLO << false << "FAIL"
            << "not its own";
        QTest::newRow("another program's database")
            << "estraneo" << 74 << "another program's database" << 0 << false << "FAIL"
            << "set aside";
        QTest::newRow("read-only folder") << "sola-lettura" << 0 << "" << PICCOLO << false << "FAIL"
                                          << "not recorded";
        QTest::newRow("full disk") << "pieno" << 0 << "" << PICCOLO << false << "FAIL"
                                   << "disk is full";
    }

    void danni()
    {
        QFETCH(QString, danno);
        QFETCH(int, history);
        QFETCH(QString, detto);
        QFETCH(int, elencati);
        QFETCH(bool, illeggibili);
        QFETCH(QString, doctor);
        QFETCH(QString, scrittore);

        const QString tipo = danno.section(u':', 0, 0);
        const QString dove = danno.section(u':', 1);
        static int caso = 0;
        const QString cartella = c(QStringLiteral("caso-%1").arg(++caso));
        QDir(cartella).removeRecursively();
        const bool grande = tipo.endsWith(QLatin1String("-grande"));
        const bool lungo = tipo.endsWith(QLatin1String("-lungo"));
        const int quanti = grande ? GRANDE : lungo ? LUNGO : PICCOLO;
        if (tipo == QLatin1String("sola-lettura") || tipo == QLatin1String("pieno")) {
            if (!m_radice)
                QSKIP("a read-only or full file system needs root to mount a tmpfs");
            QVERIFY(montaTmpfs(cartella, QStringLiteral("1m")));
        }
        QVERIFY(copia(grande ? m_grande : lungo ? m_lungo : m_piccolo, cartella));
        const QString file = QDir(cartella).filePath(QStringLiteral("giornale.sqlite"));
        const qint64 dimensione = QFileInfo(file).size();
        if (tipo.startsWith(QLatin1String("taglia"))) {
            const qint64 a = dove == QLatin1String("half") ? dimensione / 2
                             : dove.startsWith(u'-')       ? dimensione + dove.toLongLong()
                                                           : dove.toLongLong();
            QVERIFY(QFile::resize(file, a));
        } else if (tipo.startsWith(QLatin1String("azzera"))) {
            const qint64 pagine = dimensione / 4096;
            const qint64 pagina = dove.toLongLong() < 0 ? pagine - 1 : dove.toLongLong();
            QVERIFY(scriviByte(file, pagina * 4096, QByteArray(4096, '\0')));
        } else if (tipo == QLatin1String("wal-db")) {
            QVERIFY(copiaFile(m_walAltroDb, file + QStringLiteral("-wal")));
        } else if (tipo == QLatin1String("wal-giornale")) {
            QVERIFY(copiaFile(m_walAltroGiornale, file + QStringLiteral("-wal")));
            QVERIFY(copiaFile(m_shmAltroGiornale, file + QStringLiteral("-shm")));
        } else if (tipo == QLatin1String("estraneo")) {
            QVERIFY(QFile::remove(file));
            QVERIFY(copiaFile(c(QStringLiteral("altro.db")), file));
        } else if (tipo == QLatin1String("sola-lettura")) {
            QCOMPARE(::mount(nullptr, QFile::encodeName(cartella).constData(), nullptr,
                             MS_REMOUNT | MS_RDONLY, nullptr),
                     0);
        } else if (tipo == QLatin1String("pieno")) {
            // Filled to the last block.
            QFile riempi(QDir(cartella).filePath(QStringLiteral("riempitivo")));
            QVERIFY(riempi.open(QIODevice::WriteOnly));
            const QByteArray blocco(4096, 'x');
            while (riempi.write(blocco) == blocco.size() && riempi.flush()) {
            }
        }
        const QMap<QString, QByteArray> prima = impronte(cartella);
        // Nothing created, changed, applied or set aside by a reader: the
        // -shm aside, SQLite's scratch index, which a reader may rebuild.
        const auto intatto = [&](const char *chi) {
            QMap<QString, QByteArray> ora = impronte(cartella), attese = prima;
            ora.remove(QStringLiteral("giornale.sqlite-shm"));
            attese.remove(QStringLiteral("giornale.sqlite-shm"));
            if (ora != attese)
                qWarning("changed by %s: %s", chi, qPrintable(QStringList(ora.keys()).join(u' ')));
            return ora == attese;
        };

        // history, as text and as JSON.
        const Uscita h = esegui({"history", "--journal", file});
        QVERIFY(intatto("history"));
        QCOMPARE(h.codice, history);
        QVERIFY2(h.errore.contains(detto), qPrintable(h.errore));
        int sani = 0;
        qint64 sano = 0, guasto = 0;
        for (const QString &riga : h.testo.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList campi = riga.split(u'\t');
            QCOMPARE(campi.size(), 14);
            const qint64 id = campi[0].toLongLong();
            if (campi[2] == QLatin1String("unreadable")) {
                // A damaged row may hold no number a job was given: it
                // has none in the list then.
                QVERIFY2(campi[0].isEmpty() || (id >= 1 && id <= quanti), qPrintable(riga));
                guasto = guasto ? guasto : id;
                continue;
            }
            // Never a job that never happened: a number given, a known command.
            QVERIFY2(id >= 1 && id <= quanti, qPrintable(riga));
            QCOMPARE(campi[2], QStringLiteral("program"));
            QCOMPARE(campi[7], QStringLiteral("TV=%1").arg(1000 + id));
            ++sani;
            sano = sano ? sano : id;
        }
        if (elencati >= 0)
            QCOMPARE(sani, elencati);
        else
            QVERIFY2(sani < quanti, qPrintable(h.testo));
        QCOMPARE(guasto != 0, illeggibili);
        if (illeggibili)
            QVERIFY2(h.errore.contains(QStringLiteral("cannot be read")), qPrintable(h.errore));
        const Uscita j = esegui({"history", "--json", "--journal", file});
        QVERIFY(intatto("history --json"));
        QCOMPARE(j.codice, history);
        int oggetti = 0;
        for (const QString &riga : j.testo.split(u'\n', Qt::SkipEmptyParts)) {
            QJsonParseError e;
            const QJsonObject o = QJsonDocument::fromJson(riga.toUtf8(), &e).object();
            QCOMPARE(e.error, QJsonParseError::NoError);
            QVERIFY(o.contains(QStringLiteral("unreadable")) || o.value(QStringLiteral("uid")).isString());
            ++oggetti;
        }
        QCOMPARE(oggetti, int(h.testo.count(u'\n')));

        // show and sheet of a job listed whole, and of one listed unreadable.
        const QString pdf = c(QStringLiteral("scheda.pdf"));
        if (sano) {
            // A job read whole is shown, whatever else the journal holds.
            const Uscita s = esegui({"history", "show", QString::number(sano), "--journal", file});
            QCOMPARE(s.codice, 0);
            QVERIFY(s.testo.contains(QStringLiteral("\nwritten\tTV\t%1\n").arg(1000 + sano)));
            QFile::remove(pdf);
            QVERIFY(intatto("history show"));
            QCOMPARE(esegui({"sheet", QString::number(sano), pdf, "--journal", file}).codice, 0);
            QVERIFY(intatto("sheet"));
            QVERIFY(QFileInfo(pdf).size() > 0);
        } else {
            const Uscita s = esegui({"history", "show", "1", "--journal", file});
            QCOMPARE(s.codice, 74);
            QVERIFY(s.testo.isEmpty());
        }
        if (guasto) {
            const Uscita s = esegui({"history", "show", QString::number(guasto), "--journal", file});
            QVERIFY2(s.codice == 74 || s.codice == 1, qPrintable(s.errore));
            QVERIFY(s.testo.isEmpty());
            QFile::remove(pdf);
            const Uscita f = esegui({"sheet", QString::number(guasto), pdf, "--journal", file});
            QVERIFY(f.codice == 74 || f.codice == 1);
            QVERIFY(!QFileInfo::exists(pdf));
        }

        // doctor makes a writer's checks, and changes nothing either.
        const Uscita d = esegui({"doctor", "--simulate", "2", "--journal", file, "--folder", m_dir.path()});
        const QString riga =
            d.testo.split(u'\n').filter(QRegularExpression(QStringLiteral("^journal\t"))).value(0);
        QVERIFY2(riga.startsWith(QStringLiteral("journal\t") + doctor), qPrintable(d.testo));
        QCOMPARE(d.codice, doctor == QLatin1String("FAIL") ? 1 : 0);

        QVERIFY(intatto("doctor"));

        // The next job: the damage is set aside (never in the listing), and
        // its number is one no job of the journal had.
        const Uscita w = esegui({"read", "--simulate", "1", "--journal", file});
        QCOMPARE(w.codice, 6);
        QVERIFY2(w.errore.contains(scrittore), qPrintable(w.errore));
        if (scrittore == QLatin1String("not recorded") || scrittore == QLatin1String("disk is full")) {
            QVERIFY(w.errore.contains(QStringLiteral("not recorded")));
            QCOMPARE(impronte(cartella).value(QStringLiteral("giornale.sqlite")),
                     prima.value(QStringLiteral("giornale.sqlite")));
            return;
        }
        const Uscita dopo = esegui({"history", "--limit", "1", "--json", "--journal", file});
        QCOMPARE(dopo.codice, 0);
        const QJsonObject nuovo = QJsonDocument::fromJson(dopo.testo.toUtf8()).object();
        QCOMPARE(nuovo.value(QStringLiteral("command")).toString(), QStringLiteral("read"));
        QCOMPARE(nuovo.value(QStringLiteral("id")).toInteger(), quanti + 1);
        // Told once: the job after it records quietly.
        const Uscita ancora = esegui({"read", "--simulate", "1", "--journal", file});
        QCOMPARE(ancora.codice, 6);
        QVERIFY2(ancora.errore.isEmpty(), qPrintable(ancora.errore));
        if (tipo.startsWith(QLatin1String("wal"))) {
            // The journal's own jobs are all still there, the other's none.
            const Uscita tutti = esegui({"history", "--journal", file});
            QCOMPARE(tutti.codice, 0);
            QCOMPARE(tutti.testo.count(u'\n'), PICCOLO + 2);
        }
    }
};

QTEST_GUILESS_MAIN(TestDanniGiornaleCli)
#include "test_danni_giornale_cli.moc"
