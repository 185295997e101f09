// vardo-cli sheet JOB OUT.pdf over a journal written by the library, read
// back with pdftotext; its refusals follow the rules of every OUT file, and
// its words are all in the language asked for.
#include "support/EseguiCli.h"

#include "catalogue/ScritturaRudarivu.h"
#include "journal/GiornaleSqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace vardo;

namespace
{

using prova::Uscita;

// Each call gets a new, empty settings folder. The lambda holds configurazione by reference, so
// the folder has to outlive the call; it is removed only when this function returns.
Uscita esegui(const QStringList &argomenti)
{
    // The user's own settings must not leak into what the sheet shows.
    QTemporaryDir configurazione;
    return prova::eseguiCli(argomenti, [&](QProcessEnvironment &env) {
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configurazione.path());
    });
}

// Returns the text of the PDF with all white space taken out, so a phrase is found wherever the
// layout put blanks or line breaks: "Job sheet" is looked for as "Jobsheet". A failure gives an
// empty string, which fails a check for a word that must be there but would pass a check for one
// that must not.
QString testoPdf(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    // A pdftotext that cannot be started ends here too, because waitForFinished returns false for
    // it.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s+")));
}

} // namespace

class TestSchedaCli : public QObject
{
    Q_OBJECT
    QTemporaryDir cartella;
    QString giornale;
    QString programma; // a program folder with only its settings
    qint64 id = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(cartella.isValid());
        giornale = cartella.filePath(QStringLiteral("giornale.sqlite"));
        GiornaleSqlite g(giornale);
        QVERIFY(g.apri());
        Lavoro l;
        l.ora = QDateTime::currentDateTimeUtc();
        l.marca = QStringLiteral("GRUNDIG");
        l.modello = QStringLiteral("TP 720 <i>super</i>");
        l.tipo = 3;
        l.identificativo = QStringLiteral("AB3CD4E5");
        l.prima.insert(QStringLiteral("SAT"), QStringLiteral("ZV0101"));
        l.scelte.insert(QStringLiteral("SAT"), QStringLiteral("ZV2020"));
        l.scritte = l.scelte;
        l.dopo = l.scelte;
        l.esito = 0;
        l.verifica = Verifica::Verificata;
        const std::optional<qint64> registrato = g.registra(l);
        QVERIFY(registrato);
        id = *registrato;
        programma = cartella.filePath(QStringLiteral("programma"));
        QVERIFY(QDir().mkpath(programma));
        QFile ini(QDir(programma).filePath(QStringLiteral("vardo.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("azienda=Ditta Prova Srl\nassistenza=+39 011 555 0101\n");
    }

    void scrive_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QStringList>("attesi");
        QTest::newRow("it") << "it" << QStringList{"Schedadellavoro", "Verifica", "verificato", "GRUNDIG"};
        QTest::newRow("en") << "en" << QStringList{"Jobsheet", "Verification", "verified", "GRUNDIG"};
    }
    void scrive()
    {
        QFETCH(QString, lingua);
        QFETCH(QStringList, attesi);
        const QString uscita = cartella.filePath(QStringLiteral("scheda-%1.pdf").arg(lingua));
        // An older file of that name is replaced whole.
        QFile vecchio(uscita);
        QVERIFY(vecchio.open(QIODevice::WriteOnly));
        // 1 << 20 is 1,048,576 bytes of the letter x; the last check of this test looks for a run
        // of four in the extracted text.
        vecchio.write(QByteArray(1 << 20, 'x'));
        vecchio.close();
        const Uscita u = esegui({"sheet", QString::number(id), uscita, "--lang", lingua, "--journal",
                                 giornale, "--folder", programma});
        QVERIFY2(u.codice == 0, qPrintable(u.errore));
        const QString testo = testoPdf(uscita);
        for (const QString &a : attesi + QStringList{"DittaProvaSrl", "+390115550101", "TP720<i>super</i>",
                                                     "AB3CD4E5", "ZV2020", "ZV0101"})
            QVERIFY2(testo.contains(a), qPrintable(a + QStringLiteral(" missing in ") + testo));
        QVERIFY(!testo.contains(QStringLiteral("xxxx")));
    }

    // The texts the sheet takes from the program rather than from its own
    // table, the result of the command and the catalogue's device type, come
    // in the language asked for: vardo-cli finds the program's translation
    // without the window having installed it, and without the program folder
    // holding it. Neither language leaks into the other's sheet.
    void paroleDellaLingua_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QStringList>("attesi");
        QTest::addColumn<QStringList>("assenti");
        const QStringList italiano{"Programmazioneeseguitaconsuccesso", "TELEVISORE",
                                   "verificato:ognisezione"};
        const QStringList inglese{"Programmingcompletedsuccessfully", "TELEVISION", "verified:everysection"};
        QTest::newRow("it") << "it" << italiano << inglese;
        QTest::newRow("en") << "en" << inglese << italiano;
    }
    void paroleDellaLingua()
    {
        QFETCH(QString, lingua);
        QFETCH(QStringList, attesi);
        QFETCH(QStringList, assenti);
        QTemporaryDir d;
        QVERIFY(d.isValid());
        // A program folder whose catalogue has the job's entry, a television.
        VoceCatalogo voce;
        voce.Marca = QStringLiteral("SONY");
        voce.Modello = QStringLiteral("KV-12");
        voce.Tipo = 1;
        QVector<VoceCatalogo> voci{voce};
        Calcola_Num_Voci(voci);
        QByteArray catalogo;
        QVERIFY(Componi_Rudarivu(voci, catalogo).ok);
        QFile file(d.filePath(QStringLiteral("rudarivu.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(catalogo), catalogo.size());
        file.close();

        const QString percorso = d.filePath(QStringLiteral("giornale.sqlite"));
        std::optional<qint64> registrato;
        {
            GiornaleSqlite g(percorso);
            QVERIFY(g.apri());
            Lavoro l;
            l.ora = QDateTime::currentDateTimeUtc();
            l.voce = 0;
            l.marca = voce.Marca;
            l.modello = voce.Modello;
            l.tipo = 1;
            l.prima.insert(QStringLiteral("TV"), QStringLiteral("101"));
            l.scelte.insert(QStringLiteral("TV"), QStringLiteral("123"));
            l.scritte = l.scelte;
            l.dopo = l.scelte;
            l.esito = 0;
            l.verifica = Verifica::Verificata;
            registrato = g.registra(l);
        }
        QVERIFY(registrato);
        const QString uscita = d.filePath(QStringLiteral("scheda.pdf"));
        const Uscita u = esegui({"sheet", QString::number(*registrato), uscita, "--lang", lingua, "--journal",
                                 percorso, "--folder", d.path()});
        QVERIFY2(u.codice == 0, qPrintable(u.errore));
        const QString testo = testoPdf(uscita);
        for (const QString &a : attesi)
            QVERIFY2(testo.contains(a), qPrintable(a + QStringLiteral(" missing in ") + testo));
        for (const QString &a : assenti)
            QVERIFY2(!testo.contains(a), qPrintable(a + QStringLiteral(" present in ") + testo));
    }

    void rifiuta_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("codice");
        QTest::addColumn<QString>("uscita");       // must not exist afterwards ("" when nothing to check)
        const QString out = QStringLiteral("OUT"); // replaced by a path in the folder
        QTest::newRow("no such job") << QStringList{"sheet", "999999", out} << 1 << "mancante.pdf";
        QTest::newRow("bad language")
            << QStringList{"sheet", "ID", out, "--lang", "fr"} << 64 << "mancante.pdf";
        QTest::newRow("job not a number") << QStringList{"sheet", "abc", out} << 64 << "mancante.pdf";
        QTest::newRow("job zero") << QStringList{"sheet", "0", out} << 64 << "mancante.pdf";
        QTest::newRow("no OUT") << QStringList{"sheet", "ID"} << 64 << "";
        QTest::newRow("unknown option")
            << QStringList{"sheet", "ID", out, "--colour"} << 64 << "mancante.pdf";
        QTest::newRow("language twice")
            << QStringList{"sheet", "ID", out, "--lang", "it", "--lang", "en"} << 64 << "mancante.pdf";
        QTest::newRow("/dev/null") << QStringList{"sheet", "ID", "/dev/null"} << 74 << "";
        QTest::newRow("a folder") << QStringList{"sheet", "ID", "FOLDER"} << 74 << "";
        QTest::newRow("missing folder") << QStringList{"sheet", "ID", "NOFOLDER/x.pdf"} << 74 << "";
        QTest::newRow("/dev/full") << QStringList{"sheet", "ID", "/dev/full"} << 74 << "";
        // A page goes to a file or to a printer, never both.
        QTest::newRow("OUT and --print")
            << QStringList{"sheet", "ID", out, "--print"} << 64 << "mancante.pdf";
        QTest::newRow("--print, a queue and OUT")
            << QStringList{"sheet", "ID", "--print", "coda", out} << 64 << "mancante.pdf";
        QTest::newRow("--print twice") << QStringList{"sheet", "ID", "--print", "--print"} << 64 << "";
        QTest::newRow("--print without a job") << QStringList{"sheet", "--print"} << 64 << "";
        // Whatever print system the machine has, it has no such queue.
        QTest::newRow("no such queue")
            << QStringList{"sheet", "ID", "--print", "vardo-prova-nessuna-coda"} << 69 << "";
    }
    void rifiuta()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(int, codice);
        QFETCH(QString, uscita);
        for (QString &a : argomenti) {
            if (a == QLatin1String("ID"))
                a = QString::number(id);
            else if (a == QLatin1String("OUT"))
                a = cartella.filePath(QStringLiteral("mancante.pdf"));
            else if (a == QLatin1String("FOLDER"))
                a = cartella.path();
            else if (a.startsWith(QLatin1String("NOFOLDER")))
                a = cartella.filePath(QStringLiteral("non-c-e/x.pdf"));
        }
        argomenti << "--journal" << giornale;
        const Uscita u = esegui(argomenti);
        QCOMPARE(u.codice, codice);
        QVERIFY(!u.errore.isEmpty());
        if (!uscita.isEmpty())
            QVERIFY(!QFileInfo::exists(cartella.filePath(uscita)));
        // The device is still what it was.
        QVERIFY(!QFileInfo(QStringLiteral("/dev/null")).isFile());
    }

    // The sheet only reads: a missing journal is not created, a newer one
    // is refused and left as it was.
    void giornaleNonToccato()
    {
        QTemporaryDir d;
        const QString mancante = d.filePath(QStringLiteral("non-c-e.sqlite"));
        const QString uscita = d.filePath(QStringLiteral("s.pdf"));
        Uscita u = esegui({"sheet", "1", uscita, "--journal", mancante});
        QCOMPARE(u.codice, 1);
        QVERIFY(!QFileInfo::exists(mancante));
        QVERIFY(!QFileInfo::exists(uscita));

        const QString nuovo = d.filePath(QStringLiteral("nuovo.sqlite"));
        QVERIFY(QFile::copy(giornale, nuovo));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("futuro"));
            db.setDatabaseName(nuovo);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(
                q.exec(QStringLiteral("PRAGMA user_version = %1").arg(GiornaleSqlite::VERSIONE_SCHEMA + 1)));
            QVERIFY(q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("futuro"));
        QFile f(nuovo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray prima = f.readAll();
        f.close();
        u = esegui({"sheet", QString::number(id), uscita, "--journal", nuovo});
        QCOMPARE(u.codice, 74);
        QVERIFY(u.errore.contains(QStringLiteral("newer")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), prima);
        QVERIFY(!QFileInfo::exists(uscita));
    }
};

QTEST_GUILESS_MAIN(TestSchedaCli)
#include "test_scheda_cli.moc"
