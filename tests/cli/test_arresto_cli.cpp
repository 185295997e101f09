// Stopping vardo-cli with a signal at every stage of a job at the wire's
// pace: the remote is never left half written by a first signal, a second
// one stops at once and says so, and whatever happened the job is recorded
// and the simulated remote's state is kept.
#include "support/EseguiCli.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

using prova::eseguiCli;
using prova::Uscita;

namespace
{

QList<QJsonObject> lavori(const QString &testo)
{
    QList<QJsonObject> l;
    for (const QString &riga : testo.split('\n', Qt::SkipEmptyParts))
        l << QJsonDocument::fromJson(riga.toUtf8()).object();
    return l;
}

} // namespace

class TestArrestoCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void segnale_data();
    void segnale();
    void interrottoSiRipristina();
    void statoNonScrivibile();

private:
    QString c(const QString &nome) const { return m_dir.filePath(nome); }
    // Starts `program --tv 1234` at the wire's pace, waits for the status
    // line `segno`, sends the signals and waits for the end.
    Uscita programmaFermato(const QString &simula, const QString &segno, const QList<int> &segnali);
    QList<QJsonObject> storia() const
    {
        return lavori(eseguiCli({"history", "--json", "--journal", c("giornale.sqlite")}).testo);
    }
    QTemporaryDir m_dir;
};

void TestArrestoCli::initTestCase()
{
#ifndef Q_OS_UNIX
    QSKIP("signals are sent the POSIX way");
#endif
    QVERIFY(m_dir.isValid());
    QVERIFY(prova::scriviFileDatiTipo2(m_dir.path(), {"1234", "77"}));
}

void TestArrestoCli::init()
{
    for (const QString &f : QDir(m_dir.path()).entryList({"giornale.sqlite*", "*.sim"}))
        QVERIFY(QFile::remove(c(f)));
    // The remote in front holds 77 in TV before every job.
    QCOMPARE(eseguiCli({"program", "--folder", m_dir.path(), "--tv", "77", "--simulate", "2", "--state",
                        c("remote.sim"), "--journal", c("giornale.sqlite")})
                 .codice,
             0);
}

Uscita TestArrestoCli::programmaFermato(const QString &simula, const QString &segno,
                                        const QList<int> &segnali)
{
    Uscita u;
#ifdef Q_OS_UNIX
    QProcess p;
    QStringList argomenti{"program",           "--folder", m_dir.path(), "--tv", "1234",
                          "--simulate",        simula,     "--pace",     "real", "--journal",
                          c("giornale.sqlite")};
    if (simula != QLatin1String("none"))
        argomenti << "--state" << c("remote.sim");
    p.start(QStringLiteral(VARDO_CLI), argomenti);
    if (!p.waitForStarted())
        return u;
    QByteArray visto;
    while (!visto.contains(segno.toUtf8()) && p.state() == QProcess::Running) {
        if (p.waitForReadyRead(30000))
            visto += p.readAllStandardOutput();
    }
    for (int s : segnali) {
        ::kill(pid_t(p.processId()), s);
        QTest::qWait(50);
    }
    if ((p.state() != QProcess::NotRunning && !p.waitForFinished(120000)) ||
        p.exitStatus() != QProcess::NormalExit)
        return u;
    u.codice = p.exitCode();
    u.testo = QString::fromUtf8(visto + p.readAllStandardOutput());
    u.errore = QString::fromUtf8(p.readAllStandardError());
#else
    Q_UNUSED(simula);
    Q_UNUSED(segno);
    Q_UNUSED(segnali);
#endif
    return u;
}

void TestArrestoCli::segnale_data()
{
    QTest::addColumn<QString>("simula");
    QTest::addColumn<QString>("segno");
    QTest::addColumn<QList<int>>("segnali");
    QTest::addColumn<int>("uscita");
    QTest::addColumn<int>("registrato"); // the record's outcome
    QTest::addColumn<QString>("tv");     // what TV holds afterwards ("" when no remote)
#ifdef Q_OS_UNIX
    const QString attesa = QStringLiteral("within 1 minute.");
    const QString cancella = QStringLiteral("Erasing block 1 in progress");
    const QString scrive = QStringLiteral("Programming block 1 in progress");
    const QString verifica = QStringLiteral("Verifying what the remote holds");
    // Waiting for a remote that is not there: the cancel of the window's ANNULLA.
    QTest::newRow("waiting, SIGINT") << "none" << attesa << QList<int>{SIGINT} << 130 << 9 << "";
    QTest::newRow("waiting, SIGTERM") << "none" << attesa << QList<int>{SIGTERM} << 143 << 9 << "";
    QTest::newRow("waiting, SIGHUP") << "none" << attesa << QList<int>{SIGHUP} << 129 << 9 << "";
    // Detection and snapshot: nothing written yet, nothing is.
    QTest::newRow("snapshot, SIGINT") << "2" << attesa << QList<int>{SIGINT} << 130 << 9 << "77";
    // Once writing has begun, a first signal lets the job finish and verify.
    QTest::newRow("erase, SIGINT") << "2" << cancella << QList<int>{SIGINT} << 0 << 0 << "1234";
    QTest::newRow("write, SIGTERM") << "2" << scrive << QList<int>{SIGTERM} << 0 << 0 << "1234";
    QTest::newRow("verify, SIGINT") << "2" << verifica << QList<int>{SIGINT} << 0 << 0 << "1234";
    // A second signal during the read-back: the remote was written whole,
    // the read-back could not finish.
    QTest::newRow("verify, twice") << "2" << verifica << QList<int>{SIGINT, SIGINT} << 19 << 19 << "1234";
#endif
}

void TestArrestoCli::segnale()
{
    QFETCH(QString, simula);
    QFETCH(QString, segno);
    QFETCH(QList<int>, segnali);
    QFETCH(int, uscita);
    QFETCH(int, registrato);
    QFETCH(QString, tv);
    const Uscita u = programmaFermato(simula, segno, segnali);
    QVERIFY2(u.codice == uscita,
             qPrintable(QStringLiteral("exit %1\n%2%3").arg(u.codice).arg(u.testo, u.errore)));
    QVERIFY2(u.errore.contains("stopping"), qPrintable(u.errore));

    const QList<QJsonObject> l = storia();
    QVERIFY(!l.isEmpty());
    QCOMPARE(l.first()["command"].toString(), "program");
    QCOMPARE(l.first()["result"].toInt(), registrato);
    if (simula == QLatin1String("none"))
        return;
    const Uscita letto = eseguiCli({"read", "--simulate", "2", "--state", c("remote.sim")});
    QCOMPARE(letto.codice, 6);
    QVERIFY2(letto.testo.contains("TV\tZV" + tv + " TV PROVA\n"), qPrintable(letto.testo));
}

// Two signals once writing has begun stop the run at the next exchange: the
// job is recorded as interrupted with its snapshot, and a restore brings the
// remote back to what it held.
void TestArrestoCli::interrottoSiRipristina()
{
#ifdef Q_OS_UNIX
    const Uscita u = programmaFermato("2", "Erasing block 1 in progress", {SIGINT, SIGINT});
    QVERIFY2(u.codice == 23,
             qPrintable(QStringLiteral("exit %1\n%2%3").arg(u.codice).arg(u.testo, u.errore)));
    QVERIFY(u.errore.contains("half written"));
    QVERIFY(u.testo.contains("Programming interrupted"));
    const QList<QJsonObject> l = storia();
    QCOMPARE(l.first()["result"].toInt(), 23);
    QCOMPARE(l.first()["before"].toObject()["TV"].toString(), "77");

    const Uscita r =
        eseguiCli({"restore", QString::number(l.first()["id"].toInteger()), "--folder", m_dir.path(),
                   "--simulate", "2", "--state", c("remote.sim"), "--journal", c("giornale.sqlite")});
    QVERIFY2(r.codice == 0, qPrintable(r.testo + r.errore));
    const Uscita letto = eseguiCli({"read", "--simulate", "2", "--state", c("remote.sim")});
    QVERIFY2(letto.testo.contains("TV\tZV77 TV PROVA\n"), qPrintable(letto.testo));
#endif
}

// A file-size limit that the remote's state cannot be kept under: the command
// is not killed, says so and exits 74, and the record says what the remote
// holds, which is what it held before.
void TestArrestoCli::statoNonScrivibile()
{
#ifdef Q_OS_UNIX
    const QString comando = QStringLiteral("ulimit -f 100; exec \"$0\" \"$@\"");
    QProcess p;
    p.start(QStringLiteral("/bin/sh"),
            {"-c", comando, QStringLiteral(VARDO_CLI), "program", "--folder", m_dir.path(), "--tv", "1234",
             "--simulate", "2", "--state", c("remote.sim"), "--journal", c("giornale.sqlite")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 74);
    QVERIFY(p.readAllStandardError().contains("cannot write the simulated remote's state"));
    const QList<QJsonObject> l = storia();
    QCOMPARE(l.first()["result"].toInt(), 24);
    QVERIFY(l.first()["written"].toObject().isEmpty());
    QCOMPARE(l.first()["after"].toObject()["TV"].toString(), "77");
    const Uscita letto = eseguiCli({"read", "--simulate", "2", "--state", c("remote.sim")});
    QVERIFY2(letto.testo.contains("TV\tZV77 TV PROVA\n"), qPrintable(letto.testo));
#endif
}

QTEST_GUILESS_MAIN(TestArrestoCli)
#include "test_arresto_cli.moc"
