#include "app/Impostazioni.h"
#include "screens/Testi.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using vardo::Lingua;

class TestTesti : public QObject
{
    Q_OBJECT
private slots:
    void tabella_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("italiano");
        QTest::addColumn<QString>("inglese");
        QTest::newRow("101") << 101 << "Seleziona il tuo Telecomando Universale"
                             << "Select your Universal Remote Control";
        // Leading and inner spaces belong to the text and are compared exactly, so neither the
        // table nor its reader may trim or collapse them.
        QTest::newRow("103 keeps its spaces") << 103 << "      New      Quarn"
                                              << "      New      Quarn";
        QTest::newRow("104") << 104 << "      Best       Quarn"
                             << "      Best       Quarn";
        QTest::newRow("105") << 105 << "     Vintra      BestVintra"
                             << "     Vintra      BestVintra";
        QTest::newRow("106") << 106 << "    New     Vintra"
                             << "    New     Vintra";
        QTest::newRow("126") << 126 << "ISTRUZIONI"
                             << "ISTRUCTIONS";
        QTest::newRow("128") << 128 << "CHIUDI"
                             << "QUIT";
        QTest::newRow("131")
            << 131 << "Posizioni delle funzioni dei Telecomandi Originali rispetto ai Telecomandi Vardo"
            << "Key's position beetween Original's and Vardo's remote control";
        QTest::newRow("133 two leading spaces in English") << 133 << "Pagina"
                                                           << "  Page";
        QTest::newRow("136") << 136 << "Controlla se sono dispoonibili aggiornamenti:"
                             << "Check if update are avalaible:";
        // The escape stands for one accented letter, so this row fails if the table's text is
        // decoded with the wrong encoding.
        QTest::newRow("138 accent") << 138 << QString::fromUtf8("clicca qu\u00EC") << "click here";
        QTest::newRow("143") << 143 << "Immagini"
                             << "Image's";
        QTest::newRow("144") << 144 << "Schema Funzioni BestVintra"
                             << "BestVintra Function Scheme";
    }
    void tabella()
    {
        QFETCH(int, numero);
        QFETCH(QString, italiano);
        QFETCH(QString, inglese);
        QCOMPARE(vardo::testoNumerato(numero, Lingua::Italiano), italiano);
        QCOMPARE(vardo::testoNumerato(numero, Lingua::Inglese), inglese);
    }

    void ogniNumeroHaDueTesti()
    {
        // A gap or a shifted row would leave some number empty or give two
        // numbers the same text.
        QSet<QString> italiani;
        // Both bounds are valid numbers, hence the inclusive comparison.
        for (int n = vardo::PRIMO_TESTO; n <= vardo::ULTIMO_TESTO; ++n) {
            QVERIFY2(!vardo::testoNumerato(n, Lingua::Italiano).isEmpty(), qPrintable(QString::number(n)));
            QVERIFY2(!vardo::testoNumerato(n, Lingua::Inglese).isEmpty(), qPrintable(QString::number(n)));
            italiani.insert(vardo::testoNumerato(n, Lingua::Italiano));
        }
        // The set drops duplicates, so its size equals the count of numbers only if all the
        // Italian texts differ: from 101 to 144 that is 144 - 101 + 1 = 44. The English texts are
        // checked only for being present.
        QCOMPARE(italiani.size(), vardo::ULTIMO_TESTO - vardo::PRIMO_TESTO + 1);
        // The numbers just outside the range, 100 and 145, must give an empty text and not that of
        // a neighbour.
        QVERIFY(vardo::testoNumerato(100, Lingua::Italiano).isEmpty());
        QVERIFY(vardo::testoNumerato(145, Lingua::Inglese).isEmpty());
    }

    void lingua_data()
    {
        QTest::addColumn<QStringList>("lingue");
        QTest::addColumn<Lingua>("attesa");
        QTest::newRow("italian") << QStringList{"it-IT", "en-US"} << Lingua::Italiano;
        QTest::newRow("swiss italian") << QStringList{"it-CH"} << Lingua::Italiano;
        QTest::newRow("bare it") << QStringList{"it"} << Lingua::Italiano;
        QTest::newRow("english") << QStringList{"en-GB"} << Lingua::Inglese;
        QTest::newRow("german falls back to english") << QStringList{"de-DE", "it-IT"} << Lingua::Inglese;
        QTest::newRow("a translation the program has")
            << QStringList{"zz", "C"} << Lingua(QStringLiteral("zz"));
        QTest::newRow("not a prefix match") << QStringList{"ita-XX"} << Lingua::Inglese;
        QTest::newRow("nothing reported") << QStringList{} << Lingua::Inglese;
    }
    void lingua()
    {
        QFETCH(QStringList, lingue);
        QFETCH(Lingua, attesa);
        QCOMPARE(vardo::linguaDaSistema(lingue), attesa);
    }

    // The languages are Italian and one per translation built in: the
    // tests' pseudo-language among them, each answering in its own words.
    void lingueDisponibili()
    {
        const QStringList lingue = vardo::lingueDisponibili();
        QCOMPARE(lingue.value(0), QStringLiteral("it"));
        QVERIFY(lingue.contains(QStringLiteral("en")));
        QVERIFY(lingue.contains(QStringLiteral("zz")));
        QCOMPARE(vardo::testoNumerato(vardo::TESTO_PROGRAMMA, Lingua(QStringLiteral("zz"))),
                 QStringLiteral("\u27E6PROGRAMMA~~~\u27E7"));
        QCOMPARE(vardo::testoNumerato(vardo::TESTO_PROGRAMMA, Lingua::Inglese), QStringLiteral("PROGRAM"));
        // A language the program does not have gives the Italian.
        QCOMPARE(vardo::testoNumerato(vardo::TESTO_PROGRAMMA, Lingua(QStringLiteral("de"))),
                 QStringLiteral("PROGRAMMA"));
        QCOMPARE(vardo::linguaDaCodice(QStringLiteral("en_GB.UTF-8")),
                 std::optional<Lingua>(Lingua::Inglese));
        QVERIFY(!vardo::linguaDaCodice(QStringLiteral("de")));
    }

    void impostazioniUtenteSopraProgramma()
    {
        QTemporaryDir cartella;
        QFile programma(cartella.filePath("vardo.ini"));
        QVERIFY(programma.open(QIODevice::WriteOnly));
        // The file has no section header, and the company name holds a comma and an ampersand that
        // must come back untouched. QSettings, for one, would split an unquoted value at the
        // comma.
        programma.write(
            "azienda=Rossi, Bianchi & C.\nassistenza=111\naggiornamenti=www.example.com/software.asp\n"
            "programmatore=simulato2\n");
        // Closing flushes the buffered text to disk; otherwise the reader below could find the
        // file still empty.
        programma.close();
        QFile utente(cartella.filePath("utente.ini"));
        QVERIFY(utente.open(QIODevice::WriteOnly));
        // Holds just two of the four keys, so one reading shows both cases: assistenza changes
        // from 111 to 222, while azienda keeps the program's value.
        utente.write("assistenza=222\nprogrammatore=hidapi\n");
        utente.close();

        const vardo::Impostazioni lette =
            vardo::Leggi_Impostazioni(cartella.path(), cartella.filePath("utente.ini"));
        QCOMPARE(lette.nomeAzienda, QString("Rossi, Bianchi & C."));
        QCOMPARE(lette.numeroAssistenza, QString("222"));
        QCOMPARE(lette.indirizzoAggiornamenti, QString("www.example.com/software.asp"));
        QCOMPARE(lette.programmatore, QString("hidapi"));
        // No built-in value for what neither file holds.
        QVERIFY(lette.indirizzoSchemaBestQuarn.isEmpty());

        // A user file that does not exist is no error: the program's own values stand, 111 and
        // simulato2.
        const vardo::Impostazioni senzaUtente =
            vardo::Leggi_Impostazioni(cartella.path(), cartella.filePath("manca.ini"));
        QCOMPARE(senzaUtente.numeroAssistenza, QString("111"));
        QCOMPARE(senzaUtente.programmatore, QString("simulato2"));
    }
};

// Nothing here creates a widget, so a plain QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestTesti)
#include "test_testi.moc"
