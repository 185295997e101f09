// vardo-cli suggest, driven through arguments, output and exit status over a
// small catalogue written by the real writer.

#include "support/EseguiCli.h"

#include "catalogue/ScritturaRudarivu.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vardo;

namespace
{

using prova::Uscita;

Uscita esegui(const QStringList &argomenti, const QString &assistenza = QString())
{
    return prova::eseguiConAssistenza(argomenti, assistenza);
}

// Builds an entry with "-" in its five code fields. The picture name stays unset; initTestCase
// gives one to the photo entry only.
VoceCatalogo voce(const char *marca, const QString &modello, qint16 tipo)
{
    VoceCatalogo v;
    v.Marca = QString::fromUtf8(marca);
    v.Modello = modello;
    v.Tipo = tipo;
    v.Telecomando = v.Pirm_Plus_Codice = v.Pirm_Codice = v.Quarn_Tv_Codice = v.Quarn_Plus_Codice =
        QStringLiteral("-");
    return v;
}

} // namespace

class TestSuggerimentiCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_file;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("rudarivu.dat"));
        VoceCatalogo foto = voce("ALFA", QStringLiteral("FOTO 12"), 0);
        foto.Nome_Immagine = QStringLiteral("a.jpg");
        QVector<VoceCatalogo> voci = {
            voce("ALFA", QStringLiteral("TV-32 LX"), 1),  // 0
            foto,                                         // 1
            voce("ALFA", QStringLiteral("AB-12CD"), 3),   // 2
            voce("ALFA", QStringLiteral("->BETA"), 1),    // 3
            voce("BETA", QStringLiteral("XY 12"), 8),     // 4
            voce("BETA", QStringLiteral("ÈLITE 9"), 2),   // 5
            voce("BETA", QStringLiteral("RC\\5S\t1"), 2), // 6
            voce("BETA", QStringLiteral("XY 13"), 8),     // 7
        };
        Calcola_Num_Voci(voci);
        QByteArray dati;
        QVERIFY(Componi_Rudarivu(voci, dati).ok);
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size());
    }

    // A suggestion is one line of entry number, model and distance, separated by tabs. The status
    // is 0 with suggestions, 1 when none is given, 2 for an unusable file or brand line and 64 for
    // wrong arguments.
    void suggest_data()
    {
        QTest::addColumn<QStringList>("argomenti"); // "@" stands for the catalogue file
        QTest::addColumn<int>("codice");
        QTest::addColumn<QString>("uscita");
        QTest::addColumn<QString>("errore"); // contained in standard error; empty: nothing there

        // BA for AB counts as one swap and costs 1, not as two replacements.
        QTest::newRow("swap of neighbours, all brands")
            << QStringList{"suggest", "@", "--all", "BA-12CD"} << 0 << "2\tAB-12CD\t1\n"
            << "";
        QTest::newRow("misread 1, by brand line, text in two words")
            << QStringList{"suggest", "@", "--brand", "2", "XY", "I2"} << 0 << "4\tXY 12\t0.5\n"
            << "";
        // The typed text ends in the letter O. Turning it into 2 or into 3 costs 1 either way, so
        // entry 4 comes before entry 7.
        QTest::newRow("same distance: catalogue order")
            << QStringList{"suggest", "@", "--brand", "2", "XY 1O"} << 0 << "4\tXY 12\t1\n7\tXY 13\t1\n"
            << "";
        // Case, accent and blank add nothing to the distance, hence 0.
        QTest::newRow("accented model typed without accents")
            << QStringList{"suggest", "@", "--brand-name", "BETA", "elite9"} << 0 << "5\tÈLITE 9\t0\n"
            << "";
        // Without hyphen and blank the model is TV32LX: Z for 2 costs 0.5 and the extra Y costs 1,
        // together 1.5.
        QTest::newRow("misread plus an insertion on a key of 7")
            << QStringList{"suggest", "@", "--all", "TV3ZLXY"} << 0 << "0\tTV-32 LX\t1.5\n"
            << "";
        QTest::newRow("two insertions on a key of 8")
            << QStringList{"suggest", "@", "--all", "TV32LXYZ"} << 0 << "0\tTV-32 LX\t2\n"
            << "";
        // The model compares as RC5S1, so 5 for S costs 0.5. Its backslash and tab are printed as
        // two-character escapes; a bare tab would look like a column separator.
        QTest::newRow("escaped like search")
            << QStringList{"suggest", "@", "--all", "RC551"} << 0 << "6\tRC\\\\5S\\t1\t0.5\n"
            << "";
        // The same text finds XY 12 when BETA is chosen; within ALFA nothing is near enough. The
        // message carries the number that suggest passes to esegui.
        QTest::newRow("only the chosen brand")
            << QStringList{"suggest", "@", "--brand-name", "ALFA", "XY I2"} << 1 << ""
            << "Il tuo modello non è presente, puoi inviarci un sms al nostro numero Whatsapp 333 000 "
               "contentente";
        QTest::newRow("no neighbour") << QStringList{"suggest", "@", "--all", "QQQQQQQ"} << 1 << ""
                                      << "numero Whatsapp 333 000";
        QTest::newRow("the search finds models") << QStringList{"suggest", "@", "--all", "12"} << 1 << ""
                                                 << "suggestions are made only when it lists none";
        QTest::newRow("all brands, empty text") << QStringList{"suggest", "@", "--all", ""} << 1 << ""
                                                << "Non è possibile effettuare la ricerca su tutte le Marche";
        // A name that matches no brand gives 1, while a line number past the last brand gives 2 in
        // the next row.
        QTest::newRow("unknown brand name")
            << QStringList{"suggest", "@", "--brand-name", "GAMMA", "X"} << 1 << ""
            << "Devi selezionare una Marca";
        QTest::newRow("brand line outside the list")
            << QStringList{"suggest", "@", "--brand", "3", "X"} << 2 << ""
            << "brand line";
        QTest::newRow("missing file") << QStringList{"suggest", "nessuno.dat", "--all", "X"} << 2 << ""
                                      << "nessuno.dat";
        QTest::newRow("no text") << QStringList{"suggest", "@", "--all"} << 64 << ""
                                 << "usage";
        QTest::newRow("no brand choice") << QStringList{"suggest", "@", "BA12CD"} << 64 << ""
                                         << "usage";
        QTest::newRow("brand line without text") << QStringList{"suggest", "@", "--brand", "1"} << 64 << ""
                                                 << "usage";
    }

    void suggest()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(int, codice);
        QFETCH(QString, uscita);
        QFETCH(QString, errore);
        // The pattern is anchored, so only an argument that is exactly @ becomes the file path.
        argomenti.replaceInStrings(QRegularExpression(QStringLiteral("^@$")), m_file);
        const Uscita e = esegui(argomenti, QStringLiteral("333 000"));
        QCOMPARE(e.codice, codice);
        QCOMPARE(e.testo, uscita);
        QVERIFY2(e.errore.contains(errore), qPrintable(e.errore));
        // contains is true for an empty string, so a row that expects no error needs this exact
        // comparison.
        if (errore.isEmpty())
            QCOMPARE(e.errore, QString());
    }

    void uscitaPersaERiportata()
    {
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("needs /dev/full");
        // Started directly because standard output has to go to /dev/full, where writes fail for
        // lack of space. BA12CD is one swap away from AB-12CD, so there is a line to lose.
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(VARDO_CLI), {"suggest", m_file, "--all", "BA12CD"});
        QVERIFY(p.waitForFinished(60000));
        // The exit code has a meaning only after a normal exit, so a crash is ruled out first.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 74);
        QVERIFY(p.readAllStandardError().contains("standard output"));
    }

    void aiutoNomineSuggest()
    {
        const Uscita e = esegui({QStringLiteral("--help")});
        QCOMPARE(e.codice, 0);
        QVERIFY(e.testo.contains(
            QStringLiteral("vardo-cli suggest FILE.dat (--all | --brand LINE | --brand-name NAME) TEXT")));
    }
};

QTEST_GUILESS_MAIN(TestSuggerimentiCli)
#include "test_suggerimenti_cli.moc"
