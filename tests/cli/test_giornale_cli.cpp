// vardo-cli history and doctor, and the job each program and read leaves in
// the journal, driven as a user would: arguments, output, exit status.
#include "support/EseguiCli.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

using prova::Uscita;

// No trace from the caller's environment; `datiUtente`, when given, is the
// user's data folder (where the default journal lives).
Uscita esegui(const QStringList &argomenti, const QString &datiUtente = QString())
{
    // The callback edits the environment handed to the child process, so the caller's own
    // environment is left as it was.
    return prova::eseguiCli(argomenti, [&](QProcessEnvironment &env) {
        env.remove(QStringLiteral("VARDO_TRACE"));
        // With no folder given, XDG_DATA_HOME stays as eseguiCli set it up; tests that look at the
        // journal then name it with --journal.
        if (!datiUtente.isEmpty())
            env.insert(QStringLiteral("XDG_DATA_HOME"), datiUtente);
    });
}

// Reads one JSON object per line. A single bad line gives back an empty list instead of the part
// parsed so far, so a size check fails rather than passing on half the output.
QList<QJsonObject> oggetti(const QString &testo)
{
    QList<QJsonObject> l;
    for (const QString &riga : testo.split('\n', Qt::SkipEmptyParts)) {
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson(riga.toUtf8(), &e);
        if (e.error != QJsonParseError::NoError || !d.isObject())
            return {};
        l << d.object();
    }
    return l;
}

// A null, a missing key or a non-object gives an empty map. QVariantMap sorts its keys, so
// comparisons do not depend on the order the program printed them in.
QVariantMap mappa(const QJsonValue &v)
{
    return v.toObject().toVariantMap();
}

} // namespace

// One temporary folder serves the whole run. initTestCase fills it once with code files and a
// catalogue, and init removes the journal and the simulated remotes before each test function and
// each data row. Tests can therefore count jobs from zero, and none may rely on a job left by
// another.
class TestGiornaleCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void programmaELeggiRegistrano();
    void limiteEScheda();
    void ripristino();
    void uccisoDuranteIlLavoro();
    void ripristinoRifiutato_data();
    void ripristinoRifiutato();
    void erroriDiHistory_data();
    void erroriDiHistory();
    void lavoroSenzaGiornale_data();
    void lavoroSenzaGiornale();
    void giornalePredefinito();
    void doctor_data();
    void doctor();

private:
    QString c(const QString &nome) const { return m_dir.filePath(nome); }
    // Only the path: the file comes into being when a test runs the program with it.
    QString giornale() const { return c(QStringLiteral("giornale.sqlite")); }
    QTemporaryDir m_dir;
};

void TestGiornaleCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(prova::scriviFileDatiTipo2(m_dir.path(), {"1234", "77"}));
    QCOMPARE(esegui({"catalogue", "generate", "--entries", "20", "--seed", "3", c("rudarivu.dat")}).codice,
             0);
}

void TestGiornaleCli::init()
{
    // The trailing star also takes the side files SQLite may leave next to a database, which must
    // not outlive the database they belong to. The .sim files go too, so a remote starts blank in
    // each test.
    for (const QString &f : QDir(m_dir.path()).entryList({"giornale.sqlite*", "*.sim"}))
        QVERIFY(QFile::remove(c(f)));
}

// A program run whose remote loses DDT when the session closes: its own
// read-back sees the loss and the job fails with 18; a read afterwards sees
// it too. Both in the journal, newest first, with what each knew.
void TestGiornaleCli::programmaELeggiRegistrano()
{
    const QString stato = c("remote.sim");
    QCOMPARE(esegui({"program", "--folder", m_dir.path(), "--tv", "1234", "--ddt", "77", "--simulate", "2",
                     "--state", stato, "--journal", giornale(), "--drop-section", "DDT"})
                 .codice,
             18);
    const Uscita letto = esegui({"read", "--simulate", "2", "--state", stato, "--journal", giornale()});
    QCOMPARE(letto.codice, 6);
    QVERIFY(letto.errore.isEmpty());
    QVERIFY(letto.testo.contains("TV\tZV1234 TV PROVA\n"));
    QVERIFY(!letto.testo.contains("DDT\tZV77"));

    const Uscita h = esegui({"history", "--json", "--journal", giornale()});
    QCOMPARE(h.codice, 0);
    const QList<QJsonObject> l = oggetti(h.testo);
    QCOMPARE(l.size(), 2);
    const QJsonObject &lettura = l[0];
    const QJsonObject &programma = l[1];
    QVERIFY(lettura["id"].toInteger() > programma["id"].toInteger());

    QCOMPARE(programma["command"].toString(), "program");
    QCOMPARE(programma["kind"].toInt(), 2);
    // The job's one outcome: written, but not verified.
    QCOMPARE(programma["result"].toInt(), 18);
    QCOMPARE(programma["differing"].toVariant().toStringList(), QStringList{"DDT"});
    QVERIFY(!programma["verified"].isNull() && !programma["verified"].toBool());
    QVERIFY(!programma["identification"].toString().isEmpty());
    QCOMPARE(mappa(programma["before"]),
             (QVariantMap{{"TV", ""}, {"SAT", ""}, {"DVD/TV2", ""}, {"DDT", ""}}));
    QCOMPARE(mappa(programma["written"]), (QVariantMap{{"TV", "1234"}, {"DDT", "77"}}));
    QCOMPARE(mappa(programma["after"]).value("TV").toString(), "1234");
    QVERIFY(mappa(programma["after"]).value("DDT").toString() != "77");
    const QDateTime ora = QDateTime::fromString(programma["time"].toString(), Qt::ISODateWithMs);
    QVERIFY(ora.isValid() && qAbs(ora.secsTo(QDateTime::currentDateTimeUtc())) < 600);

    QCOMPARE(lettura["command"].toString(), "read");
    QCOMPARE(lettura["result"].toInt(), 6);
    QCOMPARE(lettura["identification"], programma["identification"]);
    const QVariantMap dopo = mappa(lettura["after"]);
    QCOMPARE(dopo.keys(), (QStringList{"DDT", "DVD/TV2", "SAT", "TV"}));
    QCOMPARE(dopo["TV"].toString(), "1234");
    QVERIFY(dopo["DDT"].toString() != "ZV77 TV PROVA");
    QVERIFY(mappa(lettura["written"]).isEmpty());

    // The tab-separated list says the same, one job a line, newest first.
    const Uscita t = esegui({"history", "--journal", giornale()});
    QCOMPARE(t.codice, 0);
    const QStringList righe = t.testo.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(righe.size(), 2);
    const QStringList primo = righe[0].split('\t');
    const QStringList secondo = righe[1].split('\t');
    QCOMPARE(primo.size(), 14);
    QCOMPARE(primo[0], QString::number(lettura["id"].toInteger()));
    QCOMPARE(primo[2], "read");
    QCOMPARE(secondo[2], "program");
    QCOMPARE(secondo[3], "2");
    QCOMPARE(secondo[5], "18");
    QCOMPARE(secondo[7], "TV=1234;DDT=77");
}

// restore writes back what a job's snapshot held, names what it leaves
// alone, and is a job of its own in the journal.
void TestGiornaleCli::ripristino()
{
    const QString stato = c("ripristino.sim");
    const QStringList comune{"--folder", m_dir.path(), "--simulate", "2",
                             "--state",  stato,        "--journal",  giornale()};
    QCOMPARE(esegui(QStringList{"program", "--tv", "1234", "--sat", "77"} + comune).codice, 0);
    QCOMPARE(esegui(QStringList{"program", "--tv", "77", "--sat", "1234"} + comune).codice, 0);
    const QList<QJsonObject> ultimo =
        oggetti(esegui({"history", "--limit", "1", "--json", "--journal", giornale()}).testo);
    QCOMPARE(ultimo.size(), 1);
    const QString id = QString::number(ultimo[0]["id"].toInteger());

    const Uscita r = esegui(QStringList{"restore", id} + comune);
    QCOMPARE(r.codice, 0);
    QVERIFY2(r.errore.contains("not written back: DVD/TV2 (empty before), DDT (empty before)"),
             qPrintable(r.errore));
    // A restore that ends 0 says so in its own words, not a programming's.
    QVERIFY2(
        r.testo.endsWith("Restore completed successfully\nVerified: the remote holds what was written\n"),
        qPrintable(r.testo));
    const Uscita letto = esegui({"read", "--simulate", "2", "--state", stato, "--journal", giornale()});
    QVERIFY(letto.testo.contains("TV\tZV1234 TV PROVA\n"));
    QVERIFY(letto.testo.contains("SAT\tZV77 TV PROVA\n"));

    const QList<QJsonObject> l =
        oggetti(esegui({"history", "--limit", "2", "--json", "--journal", giornale()}).testo);
    QCOMPARE(l[1]["command"].toString(), "restore");
    QCOMPARE(l[1]["result_text"].toString(), "Ripristino eseguito con successo");
    QCOMPARE(l[0]["result_text"].toString(), "Lettura effettuata con successo");
    QCOMPARE(l[1]["verified"].toBool(), true);
    QCOMPARE(mappa(l[1]["written"]), (QVariantMap{{"TV", "1234"}, {"SAT", "77"}}));
    QCOMPARE(mappa(l[1]["before"]).value("TV").toString(), "77");

    // A job is named by its uid as well, the one name it has in every
    // journal; a uid of no job is no job.
    const QString uid = ultimo[0]["uid"].toString();
    QVERIFY(!uid.isEmpty());
    const Uscita mostrato = esegui({"history", "show", uid, "--json", "--journal", giornale()});
    QCOMPARE(mostrato.codice, 0);
    QCOMPARE(oggetti(mostrato.testo).value(0)["id"].toInteger(), ultimo[0]["id"].toInteger());
    QCOMPARE(esegui({"sheet", uid, c("per-uid.pdf"), "--journal", giornale()}).codice, 0);
    QCOMPARE(esegui(QStringList{"restore", uid} + comune).codice, 0);
    const QString nessuno = QStringLiteral("00000000-0000-4000-8000-000000000000");
    QCOMPARE(esegui(QStringList{"restore", nessuno} + comune).codice, 66);
    QCOMPARE(esegui({"history", "show", nessuno, "--journal", giornale()}).codice, 1);
    QCOMPARE(esegui(QStringList{"restore", "not-a-job"} + comune).codice, 64);
}

// A program killed by its process id half way through its wire exchange (a
// kind 2 run at the wire's pace lasts seconds): the journal stays readable
// with every earlier job; the killed one is simply not there.
void TestGiornaleCli::uccisoDuranteIlLavoro()
{
    // Three finished jobs, which must survive the kill; the counts below start from them.
    for (const char *tipo : {"1", "2", "3"})
        QCOMPARE(esegui({"read", "--simulate", tipo, "--journal", giornale()}).codice, 6);
    // Started directly because esegui returns only with the exit status, and this run has to be
    // interrupted while it is alive.
    QProcess p;
    p.start(QStringLiteral(VARDO_CLI), {"program", "--folder", m_dir.path(), "--tv", "1234", "--simulate",
                                        "2", "--pace", "real", "--journal", giornale()});
    QVERIFY(p.waitForStarted());
    // The first status line comes once the run talks to the remote.
    QVERIFY(p.waitForReadyRead(30000));
    p.kill();
    QVERIFY(p.waitForFinished(30000));
    // Shows that the process was really killed. Had it finished first, its job would be in the
    // journal and the test would prove nothing about interruption.
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);

    const Uscita h = esegui({"history", "--json", "--journal", giornale()});
    QCOMPARE(h.codice, 0);
    const QList<QJsonObject> l = oggetti(h.testo);
    QCOMPARE(l.size(), 3);
    for (const QJsonObject &o : l)
        QCOMPARE(o["command"].toString(), "read");
    // Reading is not enough: the journal must also still accept a new job, which makes 3 + 1 = 4.
    QCOMPARE(esegui({"read", "--simulate", "1", "--journal", giornale()}).codice, 6);
    QCOMPARE(oggetti(esegui({"history", "--json", "--journal", giornale()}).testo).size(), 4);
}

void TestGiornaleCli::ripristinoRifiutato_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QString>("errore");
    QTest::newRow("another kind of remote")
        << QStringList{"@programma", "--simulate", "1"} << 20 << "the remote in front is kind 1";
    QTest::newRow("no such job") << QStringList{"999", "--simulate", "2"} << 66 << "no job 999";
    QTest::newRow("a read: no snapshot") << QStringList{"@lettura", "--simulate", "2"} << 21 << "no snapshot";
    QTest::newRow("no journal") << QStringList{"@programma", "--simulate", "2", "--journal",
                                               "@nessuno.sqlite"}
                                << 66 << "no job";
    QTest::newRow("journal that is a folder")
        << QStringList{"@programma", "--simulate", "2", "--journal", "@"} << 74 << "";
    QTest::newRow("no job number") << QStringList{"--simulate", "2"} << 64 << "usage";
}

// Every refusal says why and writes nothing; a missing journal is not made.
void TestGiornaleCli::ripristinoRifiutato()
{
    QFETCH(QStringList, argomenti);
    QFETCH(int, codice);
    QFETCH(QString, errore);
    // A program over a remote that held a code, so that its snapshot has
    // something to write back; then a read.
    const QStringList remoto{"--simulate", "2", "--state", c("origine.sim"), "--journal", giornale()};
    // The first run puts 77 on the blank remote and the second replaces it with 1234, so the
    // second job's snapshot has TV 77 to restore.
    for (const char *codice : {"77", "1234"})
        QCOMPARE(esegui(QStringList{"program", "--folder", m_dir.path(), "--tv", codice} + remoto).codice, 0);
    QCOMPARE(esegui(QStringList{"read"} + remoto).codice, 6);
    const QList<QJsonObject> l =
        oggetti(esegui({"history", "--limit", "2", "--json", "--journal", giornale()}).testo);
    QCOMPARE(l.size(), 2);
    // The two names must be replaced before the general "^@" rule, which would otherwise turn
    // "@programma" into a path. l[0] is the read and l[1] the second program, newest first.
    argomenti.replaceInStrings("@programma", QString::number(l[1]["id"].toInteger()));
    argomenti.replaceInStrings("@lettura", QString::number(l[0]["id"].toInteger()));
    argomenti.replaceInStrings(QRegularExpression("^@"), m_dir.path() + '/');
    // Rows that test the journal itself bring their own --journal; the others get the one filled
    // above.
    if (!argomenti.contains("--journal"))
        argomenti << "--journal" << giornale();
    // A state file of its own, not used by the runs above, so that its mere existence tells
    // whether the restore got as far as the remote.
    const QString stato = c("rifiuto.sim");
    const Uscita u =
        esegui(QStringList{"restore"} + argomenti + QStringList{"--folder", m_dir.path(), "--state", stato});
    QCOMPARE(u.codice, codice);
    QVERIFY2(u.errore.contains(errore), qPrintable(u.errore));
    QVERIFY(!QFileInfo::exists(c("nessuno.sqlite")));
    // Code 20 comes from comparing the job with the remote in front, so that row makes no claim
    // about the state file. The other refusals must come without one being created.
    if (codice != 20)
        QVERIFY(!QFileInfo::exists(stato));
}

void TestGiornaleCli::limiteEScheda()
{
    // The exit statuses differ with what is simulated. Here it matters only that none is a usage
    // error, because each run must leave a job: five in all, of which the limit below keeps the
    // last three.
    for (const char *tipo : {"1", "2", "3", "none", "unplugged"})
        QVERIFY(esegui({"read", "--simulate", tipo, "--journal", giornale()}).codice != 64);
    const QList<QJsonObject> tre =
        oggetti(esegui({"history", "--limit", "3", "--json", "--journal", giornale()}).testo);
    QCOMPARE(tre.size(), 3);
    QCOMPARE(tre[0]["result"].toInt(), 7); // unplugged, the last one run
    // isNull() is false for a missing key, so these two lines require the keys to be present with
    // an explicit null.
    QVERIFY(tre[0]["kind"].isNull());
    QVERIFY(tre[0]["identification"].isNull());
    QCOMPARE(tre[1]["result"].toInt(), 2); // no remote
    QCOMPARE(tre[2]["kind"].toInt(), 3);

    const QString id = QString::number(tre[2]["id"].toInteger());
    const Uscita scheda = esegui({"history", "show", id, "--journal", giornale()});
    QCOMPARE(scheda.codice, 0);
    const QStringList righe = scheda.testo.split('\n', Qt::SkipEmptyParts);
    QVERIFY(righe.contains("id\t" + id));
    QVERIFY(righe.contains("command\tread"));
    QVERIFY(righe.contains("kind\t3"));
    QVERIFY(righe.contains("result\t6\tLettura effettuata con successo"));
    // One "after" line for each of the four sections, even though this remote was never
    // programmed.
    QCOMPARE(righe.filter(QRegularExpression("^after\t")).size(), 4);
    const QList<QJsonObject> json =
        oggetti(esegui({"history", "show", id, "--json", "--journal", giornale()}).testo);
    QCOMPARE(json.size(), 1);
    // The card and the list must give the same object for the same job, field by field.
    QCOMPARE(json[0], tre[2]);
}

void TestGiornaleCli::erroriDiHistory_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("missing job") << QStringList{"history", "show", "999", "--journal", "@j"} << 1
                                 << "no job 999";
    QTest::newRow("job not a number")
        << QStringList{"history", "show", "uno", "--journal", "@j"} << 64 << "usage";
    QTest::newRow("show without a job") << QStringList{"history", "show", "--journal", "@j"} << 64 << "usage";
    QTest::newRow("limit zero") << QStringList{"history", "--limit", "0", "--journal", "@j"} << 64
                                << "--limit";
    QTest::newRow("limit not a number")
        << QStringList{"history", "--limit", "x", "--journal", "@j"} << 64 << "--limit";
    QTest::newRow("unknown option") << QStringList{"history", "--all"} << 64 << "usage";
    QTest::newRow("unknown word") << QStringList{"history", "list"} << 64 << "usage";
    QTest::newRow("journal is a folder") << QStringList{"history", "--journal", "@Files"} << 74 << "folder";
    QTest::newRow("journal path empty") << QStringList{"history", "--journal", ""} << 74 << "empty";
    // A device in the journal's place: a serial port would never answer.
#ifdef Q_OS_WIN
    for (const char *dispositivo : {"@COM1", "@com3.sqlite", "@NUL", "@Aux .db", "\\\\.\\COM1"})
#else
    for (const char *dispositivo : {"/dev/null", "/dev/zero"})
#endif
        QTest::addRow("journal is the device %s", dispositivo)
            << QStringList{"history", "--journal", dispositivo} << 74 << "not a regular file";
    QTest::newRow("show, journal is a folder")
        << QStringList{"history", "show", "1", "--journal", "@Files"} << 74 << "folder";
    QTest::newRow("drop-section without --simulate")
        << QStringList{"read", "--drop-section", "TV", "--journal", "@j"} << 64 << "--drop-section";
    QTest::newRow("drop-section of no section")
        << QStringList{"read", "--simulate", "1", "--drop-section", "AUX", "--journal", "@j"} << 64
        << "--drop-section";
}

void TestGiornaleCli::erroriDiHistory()
{
    QFETCH(QStringList, argomenti);
    QFETCH(int, codice);
    QFETCH(QString, messaggio);
    // The journal has to exist with a job in it, so that "show 999" fails for the missing job and
    // not for a missing journal.
    QCOMPARE(esegui({"read", "--simulate", "1", "--journal", giornale()}).codice, 6);
    // The whole-word "@j" goes first; the general rule after it would make it a file named j in
    // the folder.
    argomenti.replaceInStrings(QRegularExpression("^@j$"), giornale());
    argomenti.replaceInStrings(QRegularExpression("^@"), m_dir.path() + '/');
    const Uscita u = esegui(argomenti);
    QCOMPARE(u.codice, codice);
    // Errors go to standard error alone, so a script reading the output never takes a message for
    // data.
    QVERIFY(u.testo.isEmpty());
    QVERIFY2(u.errore.contains(messaggio), qPrintable(u.errore));
    QVERIFY(!u.errore.contains("locked"));
}

void TestGiornaleCli::lavoroSenzaGiornale_data()
{
    QTest::addColumn<QString>("percorso");
    QTest::newRow("folder") << "@Files";
    QTest::newRow("empty") << "";
    QTest::newRow("newer journal") << "@futuro.sqlite";
#ifdef Q_OS_WIN
    QTest::newRow("serial port") << "@COM1.sqlite";
    QTest::newRow("null device") << "@nul";
#else
    QTest::newRow("null device") << "/dev/null";
#endif
}

// The job runs and ends as it would; only standard error tells that it was
// not recorded.
void TestGiornaleCli::lavoroSenzaGiornale()
{
    QFETCH(QString, percorso);
    if (percorso == "@futuro.sqlite") {
        QFile f(c("futuro.sqlite"));
        // An SQLite header whose user_version (offset 60) is far ahead.
        QVERIFY(esegui({"read", "--simulate", "1", "--journal", f.fileName()}).codice == 6);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(60);
        f.write(QByteArray::fromHex("00000063"));
    }
    percorso.replace(QRegularExpression("^@"), m_dir.path() + '/');
    const Uscita p =
        esegui({"program", "--folder", m_dir.path(), "--tv", "77", "--simulate", "2", "--journal", percorso});
    QCOMPARE(p.codice, 0);
    QVERIFY(p.testo.endsWith("Programming completed successfully\n"
                             "Verified: the remote holds what was written\n"));
    QVERIFY2(p.errore.contains("not recorded"), qPrintable(p.errore));
    const Uscita r = esegui({"read", "--simulate", "3", "--journal", percorso});
    QCOMPARE(r.codice, 6);
    QVERIFY(r.errore.contains("not recorded"));
}

void TestGiornaleCli::giornalePredefinito()
{
    // The test does not create this folder, so the program has to make the path down to the
    // journal. init does not clear it; the single job counted below relies on no other test using
    // it.
    const QString dati = c("dati-utente");
    QCOMPARE(esegui({"read", "--simulate", "1"}, dati).codice, 6);
    QVERIFY(QFile::exists(dati + "/vardo/giornale.sqlite"));
    const QList<QJsonObject> l = oggetti(esegui({"history", "--json"}, dati).testo);
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0]["kind"].toInt(), 1);
}

void TestGiornaleCli::doctor_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QStringList>("falliti"); // the checks that fail
    QTest::newRow("all well") << QStringList{"--simulate", "2"} << 0 << QStringList{};
    QTest::newRow("no remote") << QStringList{"--simulate", "none"} << 1 << QStringList{"remote"};
    QTest::newRow("no programmer") << QStringList{"--simulate", "unplugged"} << 1
                                   << QStringList{"programmer"};
    // Every check keeps its line: those that need the device say why not.
    QTest::newRow("state file unusable")
        << QStringList{"--simulate", "2", "--state", "@Files"} << 1 << QStringList{"programmer"};
    QTest::newRow("journal is a folder")
        << QStringList{"--simulate", "1", "--journal", "@Files"} << 1 << QStringList{"journal"};
    QTest::newRow("no catalogue") << QStringList{"--simulate", "3", "--folder", "@Files"} << 1
                                  << QStringList{"catalogue"};
}

void TestGiornaleCli::doctor()
{
    QFETCH(QStringList, argomenti);
    QFETCH(int, codice);
    QFETCH(QStringList, falliti);
    argomenti.replaceInStrings(QRegularExpression("^@"), m_dir.path() + '/');
    // Working defaults, so that each row changes just what it is about.
    QStringList tutti{"doctor", "--folder", m_dir.path(), "--journal", giornale()};
    // Rows are option and value pairs, hence the step of 2; an option without a value would read
    // past the end. An option already in the defaults has its value replaced, others are appended:
    // "--folder @Files" overwrites tutti[2], while "--simulate 3" goes at the end.
    for (qsizetype i = 0; i < argomenti.size(); i += 2) {
        const qsizetype gia = tutti.indexOf(argomenti[i]);
        if (gia >= 0)
            tutti[gia + 1] = argomenti[i + 1];
        else
            tutti << argomenti[i] << argomenti[i + 1];
    }
    const Uscita u = esegui(tutti);
    QCOMPARE(u.codice, codice);
    QStringList visti, fallitiVisti;
    for (const QString &riga : u.testo.split('\n', Qt::SkipEmptyParts)) {
        const QStringList campi = riga.split('\t');
        // Each line is the name of the check, its state and a detail that may not be empty.
        QCOMPARE(campi.size(), 3);
        QVERIFY2(QStringList({"ok", "FAIL", "skip"}).contains(campi[1]), qPrintable(riga));
        QVERIFY(!campi[2].isEmpty());
        visti << campi[0];
        if (campi[1] == "FAIL")
            fallitiVisti << campi[0];
    }
    // All five checks must be reported even when an early one fails; one that was not carried out
    // still has its line.
    for (const char *controllo : {"programmer", "open", "remote", "journal", "catalogue"})
        QVERIFY2(visti.contains(controllo), qPrintable(u.testo));
    QCOMPARE(fallitiVisti, falliti);
    // The pattern names kind 2 because the one row that ends with 0 simulates that kind; a new
    // successful row with another kind would need this changed.
    if (codice == 0)
        QVERIFY(u.testo.contains(QRegularExpression("remote\tok\tkind 2, identification \"[^\"]+\"")));
}

// The guiless main needs no display, as the tests only run a command-line program. The moc file is
// included because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestGiornaleCli)
#include "test_giornale_cli.moc"
