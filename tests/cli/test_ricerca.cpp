// vardo-cli brands / search / resolve / code, driven through arguments, output
// and exit status over a small catalogue written by the real writer.

#include "support/EseguiCli.h"

#include "catalogue/ScritturaRudarivu.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vardo;

namespace
{

using prova::Uscita;

// Runs vardo-cli with `assistenza` as the support number that the "not found" message of search
// quotes. Without a second argument the number is a null string.
Uscita esegui(const QStringList &argomenti, const QString &assistenza = QString())
{
    return prova::eseguiConAssistenza(argomenti, assistenza);
}

// Builds an entry whose codes default to "-", which resolve prints as "Non Disp.". The model is a
// QString, unlike the other texts, so that a test can put a NUL in it: fromUtf8 on a plain char
// pointer stops at the first one.
VoceCatalogo voce(const char *marca, const QString &modello, qint16 tipo, const char *telecomando = "-",
                  const char *pirmPlus = "-", const char *quarnTv = "-", const char *quarnPlus = "-")
{
    VoceCatalogo v;
    v.Marca = QString::fromUtf8(marca);
    v.Modello = modello;
    v.Tipo = tipo;
    v.Telecomando = QString::fromUtf8(telecomando);
    v.Pirm_Plus_Codice = QString::fromUtf8(pirmPlus);
    v.Pirm_Codice = QStringLiteral("-");
    v.Quarn_Tv_Codice = QString::fromUtf8(quarnTv);
    v.Quarn_Plus_Codice = QString::fromUtf8(quarnPlus);
    return v;
}

// Calcola_Num_Voci has to run on the list before Componi_Rudarivu turns it into bytes. False means
// a refused composition, a file that does not open or a short write. The file closes on return, so
// a command started afterwards reads it whole.
bool scrivi(const QString &percorso, QVector<VoceCatalogo> voci)
{
    Calcola_Num_Voci(voci);
    QByteArray dati;
    if (!Componi_Rudarivu(voci, dati).ok)
        return false;
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
}

} // namespace

// Qt Test calls initTestCase once before the other slots, then runs each test with a `_data` twin
// once per row. Every test starts vardo-cli as a separate process and judges only its output,
// messages and exit status, so the catalogues must be on disk first.
class TestRicercaCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Catalogue shared by the tests, written once by initTestCase. Tests that need other contents
    // write a file of their own in m_dir, so the entry numbers expected here hold in whatever
    // order the tests run.
    QString m_file;

private slots:
    // The position in this list is the entry number that search prints and resolve takes: TV-32 LX
    // is 0, ->BETA is 3, ÈLITE 9 is 5. Brand lines follow from it too: 0 is all brands, 1 ALFA, 2
    // BETA. Inserting or moving an entry shifts the expected rows below.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("rudarivu.dat"));
        // Entry 1 is a picture: type 0 and an image name. Its model contains "12" on purpose, so a
        // search that listed pictures would show it beside entries 2 and 4.
        VoceCatalogo foto = voce("ALFA", QStringLiteral("FOTO 12"), 0, "ZV-1");
        foto.Nome_Immagine = QStringLiteral("a.jpg");
        QVERIFY(scrivi(m_file, {
                                   voce("ALFA", QStringLiteral("TV-32 LX"), 1, "-", "-", "123", "-"),
                                   foto,
                                   voce("ALFA", QStringLiteral("AB-12CD"), 3, "T3", "PP3", "QT3", "QP3"),
                                   voce("ALFA", QStringLiteral("->BETA"), 1),
                                   voce("BETA", QStringLiteral("XY 12"), 8, "T8", "PP8"),
                                   voce("BETA", QStringLiteral("ÈLITE 9"), 2),
                               }));
    }

    void comandi_data()
    {
        QTest::addColumn<QStringList>("argomenti"); // "@" stands for the catalogue file
        QTest::addColumn<QString>("assistenza");
        QTest::addColumn<int>("codice");
        QTest::addColumn<QString>("uscita");
        QTest::addColumn<QString>("errore"); // contained in standard error

        // The number after each brand is its first entry: ALFA starts at 0 and BETA at 4, after
        // the four ALFA entries. The line for all brands also carries 0.
        QTest::newRow("brands") << QStringList{"brands", "@"} << "" << 0
                                << "(TUTTE LE MARCHE)\t0\nALFA\t0\nBETA\t4\n"
                                << "";
        QTest::newRow("search tutte")
            << QStringList{"search", "@", "--all", "12"} << "" << 0 << "2\tAB-12CD\n4\tXY 12\n"
            << "";
        // With a brand chosen the text may be left out, and all of that brand's entries are
        // listed; with --all the same omission is refused, as a later row checks.
        QTest::newRow("search riga di marca senza testo")
            << QStringList{"search", "@", "--brand", "2"} << "" << 0 << "4\tXY 12\n5\tÈLITE 9\n"
            << "";
        QTest::newRow("search riga 0 è tutte")
            << QStringList{"search", "@", "--brand", "0", "32"} << "" << 0 << "0\tTV-32 LX\n"
            << "";
        // The separate words act as one text. "ab" and "12" find AB-12CD, so neither letter case
        // nor the hyphen in the model counts.
        QTest::newRow("search per nome, testo in più parole")
            << QStringList{"search", "@", "--brand-name", "ALFA", "ab", "12"} << "" << 0 << "2\tAB-12CD\n"
            << "";
        // A blank counts as a text given, so the command is accepted, yet it leaves an empty key
        // that matches every model. The reference ->BETA is listed as well; only picture entry 1
        // is missing.
        QTest::newRow("search tutte, solo spazi: chiave vuota")
            << QStringList{"search", "@", "--all", " "} << "" << 0
            << "0\tTV-32 LX\n2\tAB-12CD\n3\t->BETA\n4\tXY 12\n5\tÈLITE 9\n"
            << "";
        QTest::newRow("search tutte senza modello") << QStringList{"search", "@", "--all"} << "" << 1 << ""
                                                    << "Non è possibile effettuare la ricerca su tutte le "
                                                       "Marche, senza inserire un modello (o parte di esso).";
        QTest::newRow("search non trovato")
            << QStringList{"search", "@", "--brand", "1", "ZZZ"} << "333 000" << 1 << ""
            << "Il tuo modello non è presente, puoi inviarci un sms al nostro numero Whatsapp 333 000 "
               "contentente";
        QTest::newRow("search non trovato senza numero")
            << QStringList{"search", "@", "--brand", "1", "ZZZ"} << "" << 1 << ""
            << "numero Whatsapp  contentente";
        QTest::newRow("search marca sconosciuta")
            << QStringList{"search", "@", "--brand-name", "GAMMA", "1"} << "" << 1 << ""
            << "Devi selezionare una Marca";
        QTest::newRow("search riga fuori lista")
            << QStringList{"search", "@", "--brand", "3", "1"} << "" << 2 << ""
            << "brand line";
        QTest::newRow("search senza scelta di marca") << QStringList{"search", "@", "12"} << "" << 64 << ""
                                                      << "usage";
        // This name has no "@", so it reaches the command as it stands and is looked up in the
        // working directory, where no such file may exist.
        QTest::newRow("search file mancante")
            << QStringList{"search", "nessuno.dat", "--all", "1"} << "" << 2 << ""
            << "nessuno.dat";

        // Lines expected from one form for entry 0. Its Quarn_Tv code is 123 and its Quarn_Plus
        // code is "-", shown as "Non Disp.".
        const QString quarn =
            "F_Modello\tEt_Marca\tALFA\nF_Modello\tEt_Modello\tTV-32 LX\n"
            "F_Modello\tEt_Tipo\tTELEVISORE\nF_Modello\tEt_Quarn_Tv_Codice\t123\n"
            "F_Modello\tEt_Quarn_Plus_Codice\tNon Disp.\nF_Modello\tEt_Full_Quarn_Codice\tNon Disp.\n"
            "F_Modello\tEt_New_Quarn_Codice\tNon Disp.\n";
        QString atteso;
        // The same seven lines are expected under three form names. The template is copied because
        // replace() changes the string it is called on, and the tab in the pattern keeps the match
        // to the whole form name.
        for (const QString &f : {QStringLiteral("F_Modello"), QStringLiteral("F_Modello_NewQuarn"),
                                 QStringLiteral("F_Modello_BestQuarn")})
            atteso += QString(quarn).replace(QStringLiteral("F_Modello\t"), f + u'\t');
        // Type 1 gives the caption Et_Codice_TV. Telecomando is "-" in this entry, so the value is
        // 123, its only code. With the flag line the expected text comes to 21 + 8 + 1 = 30 lines.
        for (const QString &f : {QStringLiteral("F_Modello_Vintra"), QStringLiteral("F_Modello_BestVintra")})
            atteso += f + "\tEt_Marca\tALFA\n" + f + "\tEt_Modello\tTV-32 LX\n" + f +
                      "\tEt_Tipo\tTELEVISORE\n" + f + "\tEt_Codice_TV\t123\n";
        atteso += "Vintra_Supportato\tyes\n";
        QTest::newRow("resolve televisore") << QStringList{"resolve", "@", "0"} << "" << 0 << atteso << "";
        // Entry 3 exists but only points to a brand, so it exits with 1. Entry 6, one past the
        // last, exits with 2.
        QTest::newRow("resolve rinvio")
            << QStringList{"resolve", "@", "3"} << "" << 1 << ""
            << "Il Parametro richiesto corrisponde ad una marca\nDevi tornare indietro";
        QTest::newRow("resolve voce inesistente") << QStringList{"resolve", "@", "6"} << "" << 2 << ""
                                                  << "entry";

        QTest::newRow("code composto") << QStringList{"code", "TV123-SAT456"} << "" << 0
                                       << "parts\n1\tTV\t123\n2\tSAT\t456\nVintra_Supportato\tyes\n"
                                       << "";
        // A hyphen alone does not make a code composite: here the ZV prefix is dropped and the
        // rest stays one plain code, while TV123-SAT456 splits into two parts.
        QTest::newRow("code semplice")
            << QStringList{"code", "ZV-1234"} << "" << 0 << "plain\t1234\nVintra_Supportato\tunchanged\n"
            << "";
        // The hyphen neither splits this code nor survives in it: 12 and 3 join into 123, a single
        // part labelled DVD.
        QTest::newRow("code MEDIA") << QStringList{"code", "MEDIA12-3"} << "" << 0
                                    << "parts\n1\tDVD\t123\nVintra_Supportato\tno\n"
                                    << "";
        // Parts around a plus carry no label of their own: the first is taken as TV and the second
        // as DVD, and the flag stays unchanged.
        QTest::newRow("code più") << QStringList{"code", "123+456"} << "" << 0
                                  << "parts\n1\tTV\t123\n2\tDVD\t456\nVintra_Supportato\tunchanged\n"
                                  << "";
        QTest::newRow("code vuoto") << QStringList{"code", ""} << "" << 0
                                    << "plain\t\nVintra_Supportato\tunchanged\n"
                                    << "";
    }

    void comandi()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(QString, assistenza);
        QFETCH(int, codice);
        QFETCH(QString, uscita);
        QFETCH(QString, errore);
        // Anchored at both ends, so only an argument that is exactly "@" becomes the catalogue
        // path.
        argomenti.replaceInStrings(QRegularExpression(QStringLiteral("^@$")), m_file);
        const Uscita e = esegui(argomenti, assistenza);
        QCOMPARE(e.codice, codice);
        // Standard output is compared whole, so the rows that fail also prove that nothing was
        // printed there.
        QCOMPARE(e.testo, uscita);
        // Any text contains the empty string, so this check says nothing for rows without an
        // expected message; the comparison that follows requires standard error to be empty for
        // them.
        QVERIFY2(e.errore.contains(errore), qPrintable(e.errore));
        if (errore.isEmpty())
            QCOMPARE(e.errore, QString());
    }

    // Entry 2 has a different text in each code, so the output shows where a value came from: T3
    // under the Vintra form is Telecomando, QT3 under the Quarn form is Quarn_Tv. Type 3 changes
    // the caption to Et_Codice_SAT and the flag to "no".
    void resolve_vintraSoloTelecomando()
    {
        const Uscita e = esegui({QStringLiteral("resolve"), m_file, QStringLiteral("2")});
        QCOMPARE(e.codice, 0);
        QVERIFY(e.testo.contains(QStringLiteral("F_Modello_BestVintra\tEt_Codice_SAT\tT3\n")));
        QVERIFY(e.testo.contains(QStringLiteral("F_Modello_NewQuarn\tEt_Quarn_Tv_Codice\tQT3\n")));
        QVERIFY(e.testo.endsWith(QStringLiteral("Vintra_Supportato\tno\n")));
        // A picture entry has no device type: nothing names its caption or flag.
        const Uscita foto = esegui({QStringLiteral("resolve"), m_file, QStringLiteral("1")});
        QCOMPARE(foto.codice, 0);
        QVERIFY(!foto.testo.contains(QStringLiteral("Et_Tipo")));
        QVERIFY(!foto.testo.contains(QStringLiteral("Et_Codice_")));
        QVERIFY(foto.testo.endsWith(QStringLiteral("Vintra_Supportato\tunchanged\n")));
    }

    void search_limite()
    {
        QVector<VoceCatalogo> voci;
        // 1001 models, M0 to M1000, all match "M": one more than the limit, so just M1000 is left
        // out. The brand changes at 600, which shows that the limit counts matches across brands
        // and not within each.
        for (int k = 0; k < 1001; ++k)
            voci.append(voce(k < 600 ? "UNO" : "DUE", QStringLiteral("M%1").arg(k), 1));
        const QString file = m_dir.filePath(QStringLiteral("molti.dat"));
        QVERIFY(scrivi(file, voci));
        const Uscita e =
            esegui({QStringLiteral("search"), file, QStringLiteral("--all"), QStringLiteral("M")});
        QCOMPARE(e.codice, 0);
        const QStringList righe = e.testo.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(righe.size(), 1000);
        QCOMPARE(righe.constLast(), QStringLiteral("999\tM999"));
        // Cutting the list is a warning, not a failure: the text goes to standard error while the
        // exit status stays 0.
        QCOMPARE(e.errore,
                 QStringLiteral("La selezione effettuata contiene un numero troppo elevato di modelli\n"
                                "   Ne verranno elencati i primi 1000\n"));
    }

    // A catalogue text may hold any byte: tab, line feed, carriage return and
    // backslash are escaped, and so is every other control character (ESC,
    // NUL, DEL, C1), so one record stays one line of the right columns and
    // nothing but characters reaches the terminal.
    void caratteriDiControlloNonFalsificano_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QString>("attesa"); // the whole output
        QTest::newRow("brands") << QStringList{"brands"}
                                << QStringLiteral("(TUTTE LE MARCHE)\t0\nACME\\tFAKE\\n0\\t0\\x1B[2J\t0\n");
        // The backslash in the data comes out doubled, so a real backslash followed by a letter
        // cannot be mistaken for an escape.
        QTest::newRow("search") << QStringList{"search", "--all", "A"}
                                << QStringLiteral("0\tA\\r1\\\\2\\t3\\x00\\x7F\\x81\n");
    }
    void caratteriDiControlloNonFalsificano()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(QString, attesa);
        const QString file = m_dir.filePath(QStringLiteral("controllo.dat"));
        // Printed raw, this brand would end its line after FAKE and go on with a second,
        // well-formed record "0, tab, 0". NUL, DEL and 0x81 are added to the model as single
        // characters, since a lone 0x81 byte is not valid UTF-8.
        QVERIFY(scrivi(file, {voce("ACME\tFAKE\n0\t0\x1B[2J",
                                   QStringLiteral("A\r1\\2\t3") + QChar(0) + QChar(0x7F) + QChar(0x81), 1)}));
        // The catalogue path goes right after the command name: search --all A becomes search,
        // file, --all, A.
        argomenti.insert(1, file);
        const Uscita e = esegui(argomenti);
        QCOMPARE(e.codice, 0);
        QCOMPARE(e.testo, attesa);
    }

    void resolveNonFalsifica()
    {
        const QString file = m_dir.filePath(QStringLiteral("controllo.dat"));
        QVERIFY(scrivi(file, {voce("ACME\tFAKE\n0\t0", QStringLiteral("A\r1"), 1, "-", "-", "Q\nT")}));
        const Uscita e = esegui({QStringLiteral("resolve"), file, QStringLiteral("0")});
        QCOMPARE(e.codice, 0);
        // A line is form, field and value, hence two tabs; the Vintra_Supportato line has just a
        // name and a value, hence one. A raw tab in a value would raise the count, and a raw line
        // feed would leave a piece with the wrong one.
        for (const QString &riga : e.testo.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(riga.count(u'\t') == (riga.startsWith(QLatin1String("Vintra")) ? 1 : 2),
                     qPrintable(riga));
        QVERIFY(e.testo.contains(QStringLiteral("F_Modello\tEt_Marca\tACME\\tFAKE\\n0\\t0\n")));
        QVERIFY(e.testo.contains(QStringLiteral("F_Modello\tEt_Quarn_Tv_Codice\tQ\\nT\n")));
    }

    // A value from the command line, the environment or a file name is quoted in
    // a message as the output quotes data: one message stays one line and sends
    // no control character to the terminal.
    void messaggiNonFalsificati_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QString>("assistenza");
        QTest::addColumn<QString>("citato"); // how the message shows the value
        const QString esc = QStringLiteral("\x1B[2J");
        QTest::newRow("unknown command") << QStringList{"x\n" + esc} << QString() << "x\\n\\x1B[2J";
        // If the line feed went out raw, the rest of the value would stand on a line of its own
        // and pass for a message of the command.
        QTest::newRow("brand line") << QStringList{"search", "FILE", "--brand", "1\nvardo-cli: ok" + esc}
                                    << QString() << "1\\nvardo-cli: ok\\x1B[2J";
        QTest::newRow("entry") << QStringList{"resolve", "FILE", "0\r" + esc} << QString() << "0\\r\\x1B[2J";
        QTest::newRow("catalogue path") << QStringList{"brands", m_dir.filePath("no\n" + esc + ".dat")}
                                        << QString() << "no\\n\\x1B[2J.dat";
        QTest::newRow("CSV path") << QStringList{"catalogue", "build", m_dir.filePath("a\tb" + esc + ".csv"),
                                                 m_dir.filePath("out.dat")}
                                  << QString() << "a\\tb\\x1B[2J.csv";
        // The value comes in through the support number here, not through an argument; the search
        // has to find nothing for the message to quote it.
        QTest::newRow("support number")
            << QStringList{"search", "FILE", "--all", "NOTHING"} << "1\n2" + esc << "1\\n2\\x1B[2J";
        QTest::newRow("option") << QStringList{"read", "--x\x07"} << QString() << "--x\\x07";
    }
    void messaggiNonFalsificati()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(QString, assistenza);
        QFETCH(QString, citato);
        // A plain string is replaced wherever it occurs inside an argument, so a row must not use
        // FILE in capitals for anything else.
        argomenti.replaceInStrings(QStringLiteral("FILE"), m_file);
        const Uscita e = esegui(argomenti, assistenza);
        // The rows fail for different reasons and with different statuses, so only failure itself
        // is required.
        QVERIFY(e.codice > 0);
        QVERIFY2(e.errore.contains(citato), qPrintable(e.errore));
        QVERIFY(e.errore.endsWith(u'\n'));
        // Allowed are the line feed, 0x20 to 0x7E and everything from 0xA0 up, so accented letters
        // such as È pass while ESC, DEL and the C1 range do not.
        for (const QChar c : e.errore)
            QVERIFY2(c == u'\n' || (c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F)),
                     qPrintable(e.errore));
        // The loop above has to let line feeds through, so a forged line would pass it; this one
        // catches it by its beginning.
        for (const QString &riga : e.errore.split(u'\n'))
            QVERIFY2(!riga.startsWith(QLatin1String("vardo-cli: ok")), qPrintable(e.errore));
    }

    // Output that cannot be written is a failure, whatever the command.
    void uscitaPersaERiportata_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::newRow("brands") << QStringList{"brands", "FILE"};
        QTest::newRow("search") << QStringList{"search", "FILE", "--all", "12"};
        QTest::newRow("resolve") << QStringList{"resolve", "FILE", "0"};
        QTest::newRow("code") << QStringList{"code", "ZV-123"};
        QTest::newRow("check") << QStringList{"catalogue", "check", "FILE"};
        QTest::newRow("dump") << QStringList{"catalogue", "dump", "FILE"};
        QTest::newRow("help") << QStringList{"--help"};
    }
    void uscitaPersaERiportata()
    {
        QFETCH(QStringList, argomenti);
        // On Linux /dev/full opens normally and then refuses each write with "no space left", so
        // the loss shows up when the output is written, not when it is opened.
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("needs /dev/full");
        argomenti.replaceInStrings(QStringLiteral("FILE"), m_file);
        // QProcess is used directly because standard output has to go to the device instead of
        // being captured.
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(VARDO_CLI), argomenti);
        QVERIFY(p.waitForFinished(60000));
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 74);
        QVERIFY(p.readAllStandardError().contains("standard output"));
    }

    void fileCattivo()
    {
        const QString file = m_dir.filePath(QStringLiteral("corto.dat"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The length is given because the data holds zero bytes: taken as a C string it would end
        // after the first byte.
        f.write("\x01\x00\x05\x00", 4);
        f.close();
        // Both commands must turn the file down before printing anything, with the same status 2
        // as for a file that does not exist.
        for (const QStringList &a : {QStringList{"brands", file}, QStringList{"resolve", file, "0"}}) {
            const Uscita e = esegui(a);
            QCOMPARE(e.codice, 2);
            QVERIFY2(e.errore.contains(QStringLiteral("too short")), qPrintable(e.errore));
            QCOMPARE(e.testo, QString());
        }
    }
};

// Supplies a main() with a QCoreApplication, so the tests run without a display. The .moc include
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRicercaCli)
#include "test_ricerca.moc"
