// vardo-cli program and read, driven through arguments, output, files and the
// exit status, against the in-process simulated programmer.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

struct Uscita {
    int codice = -1;
    QString testo;
    QString errore;
};

Uscita esegui(const QStringList &argomenti, const QString &traccia = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VARDO_TRACE"));
    if (!traccia.isEmpty())
        env.insert(QStringLiteral("VARDO_TRACE"), traccia);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VARDO_CLI), argomenti);
    Uscita u;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return u;
    u.codice = p.exitCode();
    u.testo = QString::fromUtf8(p.readAllStandardOutput());
    u.errore = QString::fromUtf8(p.readAllStandardError());
    return u;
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

private:
    QString cartella() const { return m_dir.path(); }
    QTemporaryDir m_dir;
};

void TestProgrammatoreCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(cartella() + "/Files"));
    for (const char *codice : {"1234", "77"}) {
        const QByteArray nome = QByteArray("ZV") + codice;
        const QList<QPair<const char *, QByteArray>> file{
            {".new", nome.leftJustified(8, ' ') + QByteArray(90, '\x11')},
            {".dat", (nome + " TV PROVA").leftJustified(25, ' ') + QByteArray(300, '\x22')},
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
    QVERIFY2(p.testo.startsWith("Sincronizzazione in corso.\nPosizionare il telecomando di fronte al "
                                "programmatore\nentro 1 minuto.\n"),
             qPrintable(p.testo));
    QVERIFY(p.testo.endsWith("Programmazione eseguita con successo\n"));
    if (tipo != "3")
        QVERIFY(p.testo.contains("Programmazione del blocco 4 in corso"));
    QVERIFY(QFile::exists(stato));

    const Uscita r = esegui({"read", "--simulate", tipo, "--state", stato});
    QCOMPARE(r.codice, 6);
    const QStringList righe = r.testo.split('\n');
    QVERIFY(righe.contains("TV\t" + tv));
    QVERIFY(righe.contains("DDT\t" + ddt));
    if (tipo != "2") // an empty kind 2 section reads back as erased flash
        QVERIFY(righe.contains("SAT\t"));
    QVERIFY(r.testo.endsWith("Lettura effettuata con successo\n"));
}

void TestProgrammatoreCli::esiti_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QString>("ultima"); // last line of standard output
    QTest::newRow("no remote") << QStringList{"program", "--folder",   "@",   "--tv",
                                              "1234",    "--simulate", "none"}
                               << 2 << "Telecomando da programmare non presente";
    QTest::newRow("no programmer") << QStringList{"program", "--folder",   "@",        "--tv",
                                                  "1234",    "--simulate", "unplugged"}
                                   << 7 << "Programmatore non collegato";
    QTest::newRow("read, no programmer")
        << QStringList{"read", "--simulate", "unplugged"} << 7 << "Programmatore non collegato";
    QTest::newRow("missing data file")
        << QStringList{"program", "--folder", "@", "--sat", "999", "--simulate", "2"} << 1
        << "File telecomando non trovato";
    QTest::newRow("no section chosen")
        << QStringList{"program", "--folder", "@", "--simulate", "1"} << 2 << "";
    QTest::newRow("unknown kind") << QStringList{"program", "--folder", "@", "--tv", "1", "--simulate", "4"}
                                  << 2 << "";
    QTest::newRow("unknown option") << QStringList{"read", "--folder", "@"} << 2 << "";
}

void TestProgrammatoreCli::esiti()
{
    QFETCH(QStringList, argomenti);
    QFETCH(int, codice);
    QFETCH(QString, ultima);
    argomenti.replaceInStrings(QRegularExpression("^@$"), cartella());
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

QTEST_GUILESS_MAIN(TestProgrammatoreCli)
#include "test_programmatore_cli.moc"
