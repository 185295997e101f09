// vardo-cli program and read, driven through arguments, output, files and the
// exit status, against the in-process simulated programmer.
#include "support/EseguiCli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using prova::Uscita;

// The trace goes to `traccia` through VARDO_TRACE, or nowhere.
Uscita esegui(const QStringList &argomenti, const QString &traccia = QString())
{
    return prova::eseguiCli(argomenti, [&](QProcessEnvironment &env) {
        env.remove(QStringLiteral("VARDO_TRACE"));
        if (!traccia.isEmpty())
            env.insert(QStringLiteral("VARDO_TRACE"), traccia);
    });
}

} // namespace

class TestProgrammatoreCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void programmaPoiLeggi_data();
    void programmaPoiLeggi();
    void esiti_data();
    void esiti();
    void traccia();
    void esecuzioniConcorrenti();
    void sezioneIllegibile();
    void tracciaSuDiscoPieno();
    void nomiLettiProtetti();
    void uscitaChiusaNonFermaLaProgrammazione();

private:
    QString cartella() const { return m_dir.path(); }
    QTemporaryDir m_dir;
};

void TestProgrammatoreCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A kind 2 remote's state, and a named pipe where a state is expected.
    QCOMPARE(esegui({"read", "--simulate", "2", "--state", cartella() + "/kind2.sim"}).codice, 6);
    QCOMPARE(mkfifo(QFile::encodeName(cartella() + "/pipe.sim").constData(), 0600), 0);
    QVERIFY(QDir().mkpath(cartella() + "/Files"));
    // ZV66 names itself with a line break and a terminal escape, as a damaged
    // data file or a remote programmed elsewhere might.
    for (const char *codice : {"1234", "77", "66"}) {
        const QByteArray nome = QByteArray("ZV") + codice;
        const QList<QPair<const char *, QByteArray>> file{
            {".new", nome.leftJustified(8, ' ') + QByteArray(90, '\x11')},
            {".dat", (nome + (nome == "ZV66" ? "\nTV\x1B[2J" : " TV PROVA")).leftJustified(25, ' ') +
                         QByteArray(300, '\x22')},
            {".mic", nome.leftJustified(8, ' ') + QByteArray(120, '\x33')}};
        for (const auto &[estensione, dati] : file) {
            QFile f(cartella() + "/Files/" + nome + estensione);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(dati);
        }
    }
}

void TestProgrammatoreCli::programmaPoiLeggi_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("tv");
    QTest::addColumn<QString>("ddt");
    QTest::newRow("kind 1") << "1"
                            << "ZV1234"
                            << "ZV77";
    QTest::newRow("kind 2") << "2"
                            << "ZV1234 TV PROVA"
                            << "ZV77 TV PROVA";
    QTest::newRow("kind 3") << "3"
                            << "ZV1234"
                            << "ZV77";
}

void TestProgrammatoreCli::programmaPoiLeggi()
{
    QFETCH(QString, tipo);
    QFETCH(QString, tv);
    QFETCH(QString, ddt);
    const QString stato = cartella() + "/remote" + tipo + ".sim";
    QFile::remove(stato);

    const Uscita p = esegui({"program", "--folder", cartella(), "--tv", "1234", "--ddt", "77", "--simulate",
                             tipo, "--state", stato});
    QCOMPARE(p.codice, 0);
    QVERIFY2(p.testo.startsWith("Synchronization in progress.\nPlace the remote control in front of the "
                                "programmer\nwithin 1 minute.\n"),
             qPrintable(p.testo));
    QVERIFY(p.testo.endsWith("Programming completed successfully\n"
                             "Verified: the remote holds what was written\n"));
    if (tipo != "3")
        QVERIFY(p.testo.contains("Programming block 4 in progress"));
    QVERIFY(QFile::exists(stato));

    const Uscita r = esegui({"read", "--simulate", tipo, "--state", stato});
    QCOMPARE(r.codice, 6);
    const QStringList righe = r.testo.split('\n');
    QVERIFY(righe.contains("TV\t" + tv));
    QVERIFY(righe.contains("DDT\t" + ddt));
    QVERIFY(righe.contains("SAT\t")); // empty (kind 2: erased flash)
    QVERIFY(r.testo.endsWith("Reading completed successfully\n"));
}

void TestProgrammatoreCli::esiti_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QString>("ultima"); // last line of standard output
    QTest::newRow("no remote") << QStringList{"program", "--folder",   "@",   "--tv",
                                              "1234",    "--simulate", "none"}
                               << 2 << "No remote control to program in front of the programmer";
    QTest::newRow("no programmer") << QStringList{"program", "--folder",   "@",        "--tv",
                                                  "1234",    "--simulate", "unplugged"}
                                   << 7 << "Programmer not connected";
    QTest::newRow("read, no programmer")
        << QStringList{"read", "--simulate", "unplugged"} << 7 << "Programmer not connected";
    QTest::newRow("missing data file")
        << QStringList{"program", "--folder", "@", "--sat", "999", "--simulate", "2"} << 1
        << "Remote control file not found";
    // A wrong command line and an unusable file exit outside the result
    // codes 0..17, so that a script never takes them for an answer.
    QTest::newRow("no section chosen")
        << QStringList{"program", "--folder", "@", "--simulate", "1"} << 64 << "";
    QTest::newRow("unknown kind") << QStringList{"program", "--folder", "@", "--tv", "1", "--simulate", "4"}
                                  << 64 << "";
    QTest::newRow("unknown option") << QStringList{"read", "--folder", "@"} << 64 << "";
    QTest::newRow("state without a simulated programmer")
        << QStringList{"read", "--state", "@/remote.sim"} << 64 << "";
    QTest::newRow("trace that cannot be opened")
        << QStringList{"read", "--simulate", "1", "--trace", "@/no/such/folder/t.trace"} << 74 << "";
    QTest::newRow("state that cannot be kept")
        << QStringList{"read", "--simulate", "1", "--state", "@/no/such/folder/remote.sim"} << 74 << "";
    QTest::newRow("state of another kind")
        << QStringList{"read", "--simulate", "3", "--state", "@/kind2.sim"} << 74 << "";
    QTest::newRow("state of a remote where none is asked")
        << QStringList{"read", "--simulate", "none", "--state", "@/kind2.sim"} << 74 << "";
    QTest::newRow("state that is a named pipe")
        << QStringList{"read", "--simulate", "2", "--state", "@/pipe.sim"} << 74 << "";
    QTest::newRow("trace that is a named pipe")
        << QStringList{"read", "--simulate", "1", "--trace", "@/pipe.sim"} << 74 << "";
    QTest::newRow("folder with a trailing separator")
        << QStringList{"program", "--folder", "@/", "--tv", "1234", "--simulate", "2"} << 0
        << "Verified: the remote holds what was written";
    QTest::newRow("code that is a path")
        << QStringList{"program", "--folder", "@", "--tv", "x/../../1234", "--simulate", "2"} << 64 << "";
    // No data file can be named after it: refused before anything is sent.
    QTest::newRow("code too long")
        << QStringList{"program", "--folder", "@", "--tv", QString(131000, u'7'), "--simulate", "2"} << 64
        << "";
}

void TestProgrammatoreCli::esiti()
{
    QFETCH(QStringList, argomenti);
    QFETCH(int, codice);
    QFETCH(QString, ultima);
    argomenti.replaceInStrings(QRegularExpression("^@"), cartella());
    const Uscita u = esegui(argomenti);
    QCOMPARE(u.codice, codice);
    if (ultima.isEmpty()) {
        QVERIFY(u.testo.isEmpty());
        QVERIFY(!u.errore.isEmpty());
    } else {
        QCOMPARE(u.testo.trimmed().split('\n').last(), ultima);
    }
    // A missing programmer is told apart before any synchronisation.
    if (codice == 7)
        QVERIFY(!u.testo.contains("Sincronizzazione"));
}

void TestProgrammatoreCli::traccia()
{
    const QString opzione = cartella() + "/opzione.trace";
    const QString ambiente = cartella() + "/ambiente.trace";
    QCOMPARE(esegui({"program", "--folder", cartella(), "--tv", "77", "--simulate", "3", "--trace", opzione})
                 .codice,
             0);
    QCOMPARE(esegui({"read", "--simulate", "3"}, ambiente).codice, 6);

    const QRegularExpression riga("^(OUT( [0-9A-F]{2}){9}|IN( [0-9A-F]{2}){8})$");
    for (const QString &percorso : {opzione, ambiente}) {
        QFile f(percorso);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(percorso));
        const QStringList righe = QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(righe.size() > 20);
        for (const QString &r : righe)
            QVERIFY2(riga.match(r).hasMatch(), qPrintable(r));
        QCOMPARE(righe[0], QStringLiteral("OUT 00 06 00 0A 01 A5 01 00 00"));
        QCOMPARE(righe[1], QStringLiteral("IN A5 00 00 00 00 00 00 00"));
    }
}

// Two commands on one state file at the same time: the second waits for the
// first, so neither loses what the other programmed. The test holds the lock
// while both start, so that they certainly overlap: neither may run while
// another owner (alive) holds it, however old the lock.
void TestProgrammatoreCli::esecuzioniConcorrenti()
{
    const QString stato = cartella() + "/concorrenti.sim";
    QLockFile blocco(stato + ".lock");
    QVERIFY(blocco.tryLock(0));
    QProcess tv, ddt;
    for (auto &[p, sezione] : {std::pair<QProcess *, const char *>{&tv, "--tv"}, {&ddt, "--ddt"}}) {
        p->start(QStringLiteral(VARDO_CLI),
                 {"program", "--folder", cartella(), sezione,
                  sezione == QLatin1String("--tv") ? "1234" : "77", "--simulate", "2", "--state", stato});
        QVERIFY(p->waitForStarted());
    }
    // Both wait on the lock: a run alone takes a fraction of this.
    QVERIFY(!tv.waitForFinished(3000));
    QCOMPARE(ddt.state(), QProcess::Running);
    QVERIFY(!QFile::exists(stato));
    blocco.unlock();
    for (QProcess *p : {&tv, &ddt}) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitCode(), 0);
    }
    const Uscita r = esegui({"read", "--simulate", "2", "--state", stato});
    QCOMPARE(r.codice, 6);
    const QStringList righe = r.testo.split('\n');
    QVERIFY2(righe.contains("TV\tZV1234 TV PROVA") && righe.contains("DDT\tZV77 TV PROVA"),
             qPrintable(r.testo));
}

// A kind 2 section that holds bytes no name is made of reads as
// "(unreadable)", apart from the empty sections; the read still succeeds.
void TestProgrammatoreCli::sezioneIllegibile()
{
    QFile sorgente(cartella() + "/kind2.sim");
    QVERIFY(sorgente.open(QIODevice::ReadOnly));
    QByteArray stato = sorgente.readAll();
    const qsizetype memoria = stato.indexOf("\n\n") + 2;
    QVERIFY(memoria > 2);
    stato.replace(memoria + 0xE400, 5, QByteArray("ZV\x01\x02\x03"));
    const QString guasto = cartella() + "/illeggibile.sim";
    QFile f(guasto);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(stato);
    f.close();
    const Uscita r = esegui({"read", "--simulate", "2", "--state", guasto});
    QCOMPARE(r.codice, 6);
    const QStringList righe = r.testo.split('\n');
    QVERIFY2(righe.contains("SAT\t(unreadable)") && righe.contains("TV\t"), qPrintable(r.testo));
}

// A trace named by the environment follows the option's rules, and a trace
// that a full disk cuts short fails the command instead of ending as if
// complete.
void TestProgrammatoreCli::tracciaSuDiscoPieno()
{
    const Uscita tubo = esegui({"read", "--simulate", "1"}, cartella() + "/pipe.sim");
    QCOMPARE(tubo.codice, 74);
    QVERIFY(tubo.testo.isEmpty());

    const QString traccia = cartella() + "/piena.trace";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VARDO_TRACE"));
    p.setProcessEnvironment(env);
    // The child's files stop growing at 300 bytes, as on a disk that fills.
    p.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{};
        getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = 300;
        setrlimit(RLIMIT_FSIZE, &limite);
    });
    p.start(QStringLiteral(VARDO_CLI), {"read", "--simulate", "1", "--trace", traccia});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 74);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("piena.trace"));
    // The read itself went through; only its trace is short.
    QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains("Reading completed successfully"));
    QCOMPARE(QFileInfo(traccia).size(), 300);
}

// A name read back from the remote is data: a line break in it cannot forge a
// line of the answer, an escape cannot reach the terminal. Bytes no name is
// made of make the section unreadable, never a line of their own.
void TestProgrammatoreCli::nomiLettiProtetti()
{
    const QString stato = cartella() + "/nomi.sim";
    QCOMPARE(esegui({"program", "--folder", cartella(), "--tv", "66", "--simulate", "2", "--state", stato,
                     "--no-verify"})
                 .codice,
             0);
    const Uscita r = esegui({"read", "--simulate", "2", "--state", stato});
    QCOMPARE(r.codice, 6);
    const QStringList righe = r.testo.split('\n');
    QVERIFY2(righe.contains(QStringLiteral("TV\t(unreadable)")), qPrintable(r.testo));
    QVERIFY(!righe.contains(QStringLiteral("TV")));
    QVERIFY(!righe.contains(QStringLiteral("TV\x1B[2J")));
    QVERIFY(!r.testo.contains(QChar(0x1B)));
}

// A reader that goes away (vardo-cli program ... | head) leaves the remote
// programmed and the state kept: the run ends, and only then the command
// reports the lost output with 74.
void TestProgrammatoreCli::uscitaChiusaNonFermaLaProgrammazione()
{
    const QString stato = cartella() + "/pipa.sim";
    QFile::remove(stato);
    QProcess p;
    // Standard output is a pipe whose reading end is already closed; SIGPIPE
    // is back to its default, as a shell leaves it.
    p.setChildProcessModifier([] {
        int estremi[2];
        if (pipe(estremi) == 0) {
            close(estremi[0]);
            dup2(estremi[1], STDOUT_FILENO);
            close(estremi[1]);
        }
        signal(SIGPIPE, SIG_DFL);
    });
    p.start(QStringLiteral(VARDO_CLI), {"program", "--folder", cartella(), "--tv", "1234", "--ddt", "77",
                                        "--simulate", "1", "--state", stato});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 74);
    QVERIFY(p.readAllStandardError().contains("standard output"));

    const Uscita r = esegui({"read", "--simulate", "1", "--state", stato});
    QCOMPARE(r.codice, 6);
    const QStringList righe = r.testo.split('\n');
    QVERIFY2(righe.contains("TV\tZV1234") && righe.contains("DDT\tZV77"), qPrintable(r.testo));
}

QTEST_GUILESS_MAIN(TestProgrammatoreCli)
#include "test_programmatore_cli.moc"
