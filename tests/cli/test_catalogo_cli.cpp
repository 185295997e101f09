// vardo-cli catalogue build / dump / check / generate, driven as a maker would
// drive them: through arguments, files, output and exit status.

#include "catalogue/Rudarivu.h"
#include "catalogue/ScritturaRudarivu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
// Marks the platforms where the cases below may use mkfifo, /bin/sh and ulimit; elsewhere those
// cases skip themselves.
#define VARDO_POSIX 1
#endif

namespace
{

const QByteArray INTESTAZIONE =
    "Marca,Modello,Telecomando,Tipo,Num_Voci,Nome_Immagine,Pirm_Plus_Codice,Pirm_Codice,"
    "Quarn_Tv_Codice,Quarn_Plus_Codice,Pirm_Tv\n";

// What one run left behind. The outputs stay raw bytes because dumps are compared byte for byte. A
// codice of -1 means the program did not start, did not end in time or crashed, so it matches none
// of the statuses the cases expect.
struct Esito {
    int codice = -1;
    QByteArray uscita;
    QByteArray errore;
};

// Waits up to two minutes, then gives up and returns the untouched Esito; the QProcess destructor
// kills a program still running. The outputs are read after the end, when QProcess has gathered
// them whole.
Esito eseguiProgramma(const QString &programma, const QStringList &argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    Esito e;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return e;
    e.codice = p.exitCode();
    e.uscita = p.readAllStandardOutput();
    e.errore = p.readAllStandardError();
    return e;
}

Esito esegui(const QStringList &argomenti)
{
    // VARDO_CLI must expand to a string literal with the program's path, since QStringLiteral
    // takes nothing else.
    return eseguiProgramma(QStringLiteral(VARDO_CLI), argomenti);
}

// A file that cannot be opened reads as empty, just like an empty one. Where that difference
// matters, check the size, the existence or the exit status as well.
QByteArray leggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed check in here marks the test as failed but returns only from this helper, so the
// calling case goes on. The file is closed, and so flushed, on return, before any program is
// started on it.
void scrivi(const QString &percorso, const QByteArray &dati)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(dati), dati.size());
}

} // namespace

class TestCatalogoCli : public QObject
{
    Q_OBJECT

private:
    QString percorso(const QString &nome) const { return m_dir.filePath(nome); }
    // Lives as long as the test object and is deleted with it. It is shared by the cases, which is
    // why cleanup has to empty it.
    QTemporaryDir m_dir;

private slots:
    // When this check fails, Qt Test does not run the case, so nothing is written to a path
    // without a folder.
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup()
    {
        // Whatever a case left: files, pipes, links (also to nothing), folders.
        QDir d(m_dir.path());
        // QDir::System is what brings pipes and links to nothing into the list.
        for (const QFileInfo &f :
             d.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
            // isDir follows links, so without the second test a link to a folder would have the
            // contents of its target removed. For a link, the remove below deletes just the link.
            if (f.isDir() && !f.isSymLink())
                QDir(f.filePath()).removeRecursively();
            else
                d.remove(f.fileName());
        }
    }

    // Quoting, Windows-1252 letters, leading spaces, a value filling its field
    // exactly and a brand differing only in case; the file is in the canonical
    // form dump writes, so dump must give it back byte for byte.
    void costruzioneEDumpSiInvertono()
    {
        // To survive the round trip, Num_Voci must already be what build computes: 2 and 0 for
        // PHILIPS, 1 for SONY, 1 for sony, which is a brand of its own, then 2 and 0 for SHARP.
        const QByteArray csv = INTESTAZIONE +
                               "PHILIPS,\"32PFL,3000\",\"a \"\"b\"\"\nc\",1,2,,-,-,123,ZV-1234,TV\n"
                               "PHILIPS,  LEAD,ZV-12,0,0,PH01.JPG,-,-,-,-,\n"
                               "SONY,KDL-32\xE2\x82\xAC \xC3\xA9,-,2,1,,PIRM-123SAT, -,,-,OLD\n"
                               "sony,->PHILIPS,-,1,1,,-,-,-,-,\n"
                               "SHARP,0123456789012345678901234567890123456789,-,7,2,ABCD.JPG,-,-,-,-,\n"
                               // A lone carriage return, inside and at the very end of a record.
                               "SHARP,LONE,\"a\rb\",1,0,,-,-,-,-,\"TV\r\"\n";
        scrivi(percorso("a.csv"), csv);
        Esito e = esegui({"catalogue", "build", percorso("a.csv"), percorso("a.dat")});
        QCOMPARE(e.codice, 0);
        QVERIFY2(e.errore.isEmpty(), e.errore.constData());

        const QByteArray dat = leggi(percorso("a.dat"));
        // A catalogue is 110 fixed bytes plus 183 for each entry, here 1208 bytes.
        QCOMPARE(dat.size(), 110 + 183 * 6);
        vardo::Rudarivu r;
        QVERIFY(vardo::Leggi_Rudarivu(percorso("a.dat"), r).ok);
        QCOMPARE(r.Modello(0), QStringLiteral("32PFL,3000"));
        QCOMPARE(r.Telecomando(0), QStringLiteral("a \"b\"\nc"));
        QCOMPARE(r.Modello(2), QStringLiteral("KDL-32\u20AC \u00E9"));
        // The stored bytes are checked besides the decoded text, since an error made alike in
        // writing and reading would cancel out. In Windows-1252 the euro sign is 0x80 and the
        // accented letter 0xE9.
        QCOMPARE(r.grezzo(vardo::Campo::Modello, 2).first(9), QByteArrayView("KDL-32\x80 \xE9"));
        QCOMPARE(r.grezzo(vardo::Campo::Modello, 1).first(6), QByteArrayView("  LEAD"));
        QCOMPARE(r.Tipo(4), qint16(7));
        QCOMPARE(r.Telecomando(5), QStringLiteral("a\rb"));
        // The whole field is compared, without first(): the three bytes fill it, so the carriage
        // return is its last byte and must not be trimmed.
        QCOMPARE(r.grezzo(vardo::Campo::Pirm_Tv, 5), QByteArrayView("TV\r"));

        e = esegui({"catalogue", "dump", percorso("a.dat")});
        QCOMPARE(e.codice, 0);
        QCOMPARE(e.uscita, csv);

        // The same catalogue typed the way a spreadsheet saves it: byte order
        // mark, CRLF, empty Num_Voci, blank lines at the end.
        QByteArray foglio = csv;
        // Changes every line break, the quoted one included, so the next step has to come after it
        // and put that one back.
        foglio.replace("\n", "\r\n");
        foglio.replace("\"\"\r\nc\"", "\"\"\nc\""); // the break inside quotes is data
        // Empties Num_Voci in the first PHILIPS row, and the next line does so for SONY. Build
        // must work out the 2 and the 1 again for the bytes to match.
        foglio.replace("1,2,,-,-,123", "1,,,-,-,123");
        foglio.replace("2,1,,PIRM", "2,,,PIRM");
        scrivi(percorso("b.csv"), "\xEF\xBB\xBF" + foglio + "\r\n\r\n");
        e = esegui({"catalogue", "build", percorso("b.csv"), percorso("b.dat")});
        QCOMPARE(e.codice, 0);
        // Equal bytes show that mark, line ends, blank lines and empty cells leave no trace in the
        // catalogue.
        QCOMPARE(leggi(percorso("b.dat")), dat);
    }

    void numVociVuotiCalcolatiDatiConservati_data()
    {
        QTest::addColumn<QStringList>("celle");
        QTest::addColumn<QList<qint16>>("attesi");
        // Brands A, A, B, A: the second run of A is a block of its own.
        QTest::newRow("all empty") << QStringList{"", "", "", ""} << QList<qint16>{2, 0, 1, 1};
        // The 7 stands inside the first block, not at its start, so it is data and is kept.
        QTest::newRow("all given") << QStringList{"2", "7", "1", "1"} << QList<qint16>{2, 7, 1, 1};
        // A cell holding just a space counts as empty, and a negative value inside a block is
        // kept.
        QTest::newRow("mixed") << QStringList{"2", "-3", "", " "} << QList<qint16>{2, -3, 1, 1};
        // Leading zeros are accepted, and 32767 is the largest value a qint16 holds.
        QTest::newRow("largest") << QStringList{"0002", "32767", "", ""} << QList<qint16>{2, 32767, 1, 1};
        QTest::newRow("smallest") << QStringList{"", "-32768", "", ""} << QList<qint16>{2, -32768, 1, 1};
    }
    void numVociVuotiCalcolatiDatiConservati()
    {
        QFETCH(QStringList, celle);
        QFETCH(QList<qint16>, attesi);
        // The second brand has a trailing space and still belongs to the first block; otherwise
        // the first expected value would be 1, not 2.
        const char *marche[] = {"A", "A ", "B", "A"};
        QByteArray csv = INTESTAZIONE;
        for (int i = 0; i < 4; ++i)
            csv += QByteArray(marche[i]) + ",M" + QByteArray::number(i) + ",-,1," + celle[i].toUtf8() +
                   ",,-,-,-,-,\n";
        scrivi(percorso("n.csv"), csv);
        const Esito e = esegui({"catalogue", "build", percorso("n.csv"), percorso("n.dat")});
        // QVERIFY2 is used for the status so that a failure shows the program's own message.
        QVERIFY2(e.codice == 0, e.errore.constData());
        vardo::Rudarivu r;
        QVERIFY(vardo::Leggi_Rudarivu(percorso("n.dat"), r).ok);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(r.Num_Voci(i), attesi[i]);
    }

    void csvErratiRifiutatiSenzaScrivere_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("riga");
        QTest::addColumn<int>("colonna"); // 0: the message need not name one

        const QByteArray buona = "A,M1,-,1,,,-,-,-,-,\n";
        // The model is 41 characters long, one more than the 40 that fill the field in the round
        // trip case.
        QTest::newRow("model one too wide")
            << INTESTAZIONE + buona + "A,0123456789012345678901234567890123456789X,-,1,,,-,-,-,-,\n"
            << 3 << 2;
        // "ABCDE.JPG" has nine characters; the eight of "ABCD.JPG" are accepted in the round trip
        // case.
        QTest::newRow("picture name too wide") << INTESTAZIONE + "A,,-,0,,ABCDE.JPG,-,-,-,-,\n" << 2 << 6;
        // Valid UTF-8, but Windows-1252 has no such character, so it cannot be stored and must not
        // turn into a substitute.
        QTest::newRow("Chinese character") << INTESTAZIONE + buona + "A,M2,\xE4\xB8\xAD,1,,,-,-,-,-,\n"
                                           << 3 << 3;
        QTest::newRow("emoji in a brand") << INTESTAZIONE + "\xF0\x9F\x98\x80,M1,-,1,,,-,-,-,-,\n" << 2 << 1;
        QTest::newRow("Tipo not a number") << INTESTAZIONE + "A,M1,-,TV,,,-,-,-,-,\n" << 2 << 4;
        // One above the largest qint16. The Num_Voci row below is one under the smallest, so a
        // value that wrapped round would show up.
        QTest::newRow("Tipo beyond 16 bits") << INTESTAZIONE + "A,M1,-,32768,,,-,-,-,-,\n" << 2 << 4;
        QTest::newRow("Num_Voci below 16 bits") << INTESTAZIONE + "A,M1,-,1,-32769,,-,-,-,-,\n" << 2 << 5;
        QTest::newRow("Num_Voci with a fraction") << INTESTAZIONE + "A,M1,-,1,1.5,,-,-,-,-,\n" << 2 << 5;
        // A short row is reported at the first missing column, 11; the long one below at the first
        // surplus column, 12.
        QTest::newRow("ten columns") << INTESTAZIONE + buona + "A,M2,-,1,,,-,-,-,-\n" << 3 << 11;
        QTest::newRow("twelve columns") << INTESTAZIONE + "A,M1,-,1,,,-,-,-,-,,\n" << 2 << 12;
        // replace changes its object in place, so it works on a copy of the constant header.
        QTest::newRow("header misspelt")
            << QByteArray(INTESTAZIONE).replace("Modello", "Model") + buona << 1 << 2;
        QTest::newRow("header short") << QByteArray(INTESTAZIONE).replace(",Pirm_Tv", "") + buona << 1 << 11;
        // A line break inside quotes moves every later line number.
        QTest::newRow("line count after a quoted line break")
            << INTESTAZIONE + "A,\"M\n1\",-,1,,,-,-,-,-,\nA,M2,-,x,,,-,-,-,-,\n"
            << 4 << 4;
        // The message must point to where the quote opens, not to the end of the file where its
        // absence is noticed.
        QTest::newRow("quote never closed") << INTESTAZIONE + buona + "A,M2,\"-,1,,,-,-,-,-,\n" << 3 << 3;
        QTest::newRow("escape in a model") << INTESTAZIONE + buona + "A,M\x1B[2J,-,1,,,-,-,-,-,\n" << 3 << 2;
        // The NUL is appended as a char, because a string literal would be cut short at it.
        QTest::newRow("NUL in a code") << INTESTAZIONE + QByteArray("A,M1,-,1,,,-,-,1") + '\0' + "2,-,\n"
                                       << 2 << 9;
        QTest::newRow("quote inside a bare field") << INTESTAZIONE + "A,32\" TV,-,1,,,-,-,-,-,\n" << 2 << 2;
        // A lone 0xE9 is the Windows-1252 form of the letter and not valid UTF-8. Here the message
        // has to name the line but not the column.
        QTest::newRow("not UTF-8") << INTESTAZIONE + buona + "A,M\xE9,-,1,,,-,-,-,-,\n" << 3 << 0;
        // A catalogue without entries is refused, and there is no line to blame.
        QTest::newRow("header only") << INTESTAZIONE << 0 << 0;
    }
    void csvErratiRifiutatiSenzaScrivere()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, riga);
        QFETCH(int, colonna);
        scrivi(percorso("x.csv"), csv);

        // Once with no output yet, once over an earlier catalogue that must survive.
        for (const bool esisteva : {false, true}) {
            const QByteArray prima = "earlier catalogue";
            if (esisteva)
                scrivi(percorso("out.dat"), prima);
            const Esito e = esegui({"catalogue", "build", percorso("x.csv"), percorso("out.dat")});
            QCOMPARE(e.codice, 2);
            const QString messaggio = QString::fromUtf8(e.errore);
            if (riga > 0)
                QVERIFY2(messaggio.contains(QRegularExpression(QStringLiteral("line %1\\b").arg(riga))),
                         e.errore.constData());
            if (colonna > 0)
                QVERIFY2(messaggio.contains(QRegularExpression(QStringLiteral("column %1\\b").arg(colonna))),
                         e.errore.constData());
            QCOMPARE(QFile::exists(percorso("out.dat")), esisteva);
            if (esisteva)
                QCOMPARE(leggi(percorso("out.dat")), prima);
            QDir d(m_dir.path());
            // QDir::Hidden makes a leftover temporary file show up as well. The expected names are
            // in the alphabetical order entryList uses.
            QCOMPARE(d.entryList(QDir::Files | QDir::Hidden),
                     esisteva ? QStringList({"out.dat", "x.csv"}) : QStringList({"x.csv"}));
        }
    }

    // Num_Voci at a block start is the block's length, whatever the CSV gives:
    // after a dump, edit, build cycle every row stays in its brand. A given
    // value that differs is replaced and named with its line.
    void numVociDatoDiversoSostituitoConAvviso_data()
    {
        QTest::addColumn<QByteArray>("righe");
        QTest::addColumn<QList<qint16>>("attesi");
        QTest::addColumn<QList<int>>("righeAvvisate");
        // Dumped with A = 2, then a row of A added at the end of its block.
        QTest::newRow("row added") << QByteArray(
                                          "A,M1,-,1,2,,-,-,-,-,\nA,M2,-,1,0,,-,-,-,-,\nA,M3,-,1,,,-,-,-,-,\n"
                                          "B,M4,-,1,1,,-,-,-,-,\n")
                                   << QList<qint16>{3, 0, 0, 1} << QList<int>{2};
        // Dumped with A = 3, then its last row removed.
        QTest::newRow("row removed") << QByteArray("A,M1,-,1,3,,-,-,-,-,\nA,M2,-,1,0,,-,-,-,-,\n"
                                                   "B,M4,-,1,1,,-,-,-,-,\n")
                                     << QList<qint16>{2, 0, 1} << QList<int>{2};
        // The block is also the last one, so a count of 3 would reach beyond the two entries of
        // the catalogue.
        QTest::newRow("past the end") << QByteArray("A,M1,-,1,3,,-,-,-,-,\nA,M2,-,1,,,-,-,-,-,\n")
                                      << QList<qint16>{2, 0} << QList<int>{2};
        QTest::newRow("zero and negative")
            << QByteArray("A,M1,-,1,0,,-,-,-,-,\nB,M2,-,1,-3,,-,-,-,-,\nC,\"M\n3\",-,1,4,,-,-,-,-,\n")
            << QList<qint16>{1, 1, 1} << QList<int>{2, 3, 5}; // the quoted break moves the cell to line 5
        // The 7 in the second row does not start a block, so it is neither replaced nor warned
        // about.
        QTest::newRow("sound: no warning")
            << QByteArray("A,M1,-,1,2,,-,-,-,-,\nA,M2,-,1,7,,-,-,-,-,\nB,M3,-,1,1,,-,-,-,-,\n")
            << QList<qint16>{2, 7, 1} << QList<int>{};
    }
    void numVociDatoDiversoSostituitoConAvviso()
    {
        QFETCH(QByteArray, righe);
        QFETCH(QList<qint16>, attesi);
        QFETCH(QList<int>, righeAvvisate);
        scrivi(percorso("v.csv"), INTESTAZIONE + righe);
        const Esito e = esegui({"catalogue", "build", percorso("v.csv"), percorso("v.dat")});
        QVERIFY2(e.codice == 0, e.errore.constData());
        // Splitting at line breaks leaves an empty piece after the last one; keeping as many
        // pieces as there are breaks drops it. Two warnings split into three pieces and two are
        // kept, and an empty output gives an empty list.
        const QList<QByteArray> avvisi = e.errore.split('\n').mid(0, e.errore.count('\n'));
        // Has to come before the loop, which uses the same index for both lists.
        QCOMPARE(avvisi.size(), righeAvvisate.size());
        for (qsizetype k = 0; k < avvisi.size(); ++k) {
            QVERIFY2(avvisi[k].contains("warning"), avvisi[k].constData());
            QVERIFY2(avvisi[k].contains("v.csv, line " + QByteArray::number(righeAvvisate[k]) + ", column 5"),
                     avvisi[k].constData());
        }
        vardo::Rudarivu r;
        QVERIFY(vardo::Leggi_Rudarivu(percorso("v.dat"), r).ok);
        QCOMPARE(r.N(), attesi.size());
        for (int i = 0; i < attesi.size(); ++i)
            QCOMPARE(r.Num_Voci(i), attesi[i]);
    }

    // A file whose Num_Voci at a block start disagrees with its run of equal
    // brands still loads (only the range must hold), and check says so.
    void checkAvvisaNumVociDiverso_data()
    {
        QTest::addColumn<quint16>("numVoci"); // written at entry 0 of A, A, A, B
        QTest::addColumn<bool>("avviso");
        QTest::newRow("shorter") << quint16(2) << true;
        QTest::newRow("into the next brand") << quint16(4) << true;
        QTest::newRow("equal") << quint16(3) << false;
    }
    void checkAvvisaNumVociDiverso()
    {
        QFETCH(quint16, numVoci);
        QFETCH(bool, avviso);
        scrivi(percorso("k.csv"), INTESTAZIONE +
                                      "A,M1,-,1,,,-,-,-,-,\nA,M2,-,1,,,-,-,-,-,\nA,M3,-,1,,,-,-,-,-,\n"
                                      "B,M4,-,1,,,-,-,-,-,\n");
        // Built with empty cells, so entry 0 holds the right value, 3, until the bytes below are
        // changed.
        QCOMPARE(esegui({"catalogue", "build", percorso("k.csv"), percorso("k.dat")}).codice, 0);
        QByteArray dat = leggi(percorso("k.dat"));
        const qsizetype n = 4;
        // 50 fixed bytes and 99 for each entry come before it, so with four entries it lies at
        // offset 446.
        const qsizetype numVociZero = 50 + 99 * n; // first element of the Num_Voci array
        // The number is stored low byte first: 4 becomes 04 00.
        dat[numVociZero] = char(numVoci & 0xFF);
        dat[numVociZero + 1] = char(numVoci >> 8);
        scrivi(percorso("k.dat"), dat);
        const Esito e = esegui({"catalogue", "check", percorso("k.dat")});
        // The disagreement is only a warning, so the status stays 0.
        QCOMPARE(e.codice, 0);
        // The blocks are counted from the brands themselves: there are still 2 when entry 0 claims
        // 4 entries and so reaches into B.
        QVERIFY(e.uscita.startsWith("entries\t4\nbrand blocks\t2\n"));
        if (avviso) {
            QVERIFY2(e.errore.contains("warning: brand block 'A' at entry 0: Num_Voci is " +
                                       QByteArray::number(numVoci) +
                                       ", but the run of entries with this "
                                       "brand is 3 long"),
                     e.errore.constData());
        } else {
            // Nothing at all may be written to the error output when the value agrees.
            QCOMPARE(e.errore, QByteArray());
        }
    }

    // OUT must be a regular file or nothing: what else stands there is left as it is.
    void destinazioneNonRegolareRifiutata_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("forma"); // 0 pipe, 1 link to nothing, 2 folder
        for (const char *c : {"build", "generate"}) {
            QTest::addRow("%s over a pipe", c) << QString(c) << 0;
            QTest::addRow("%s over a link to nothing", c) << QString(c) << 1;
            QTest::addRow("%s over a folder", c) << QString(c) << 2;
        }
    }
    void destinazioneNonRegolareRifiutata()
    {
        QFETCH(QString, comando);
        QFETCH(int, forma);
        const QString out = percorso("out.dat");
        if (forma == 0) {
#ifdef VARDO_POSIX
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
#else
            QSKIP("needs named pipes");
#endif
        } else if (forma == 1) {
#ifdef Q_OS_WIN
            QSKIP("QFile::link makes a shell shortcut on Windows, a file of its own");
#endif
            QVERIFY(QFile::link(percorso("nowhere.dat"), out));
        } else {
            QVERIFY(QDir(m_dir.path()).mkdir("out.dat"));
        }
        scrivi(percorso("s.csv"), INTESTAZIONE + "A,M1,-,1,,,-,-,-,-,\n");
        const QStringList argomenti =
            comando == QLatin1String("build")
                ? QStringList{"catalogue", "build", percorso("s.csv"), out}
                : QStringList{"catalogue", "generate", "--entries", "5", "--seed", "1", out};
        const Esito e = esegui(argomenti);
        QCOMPARE(e.codice, 74);
        QVERIFY2(e.errore.contains("is not a regular file"), e.errore.constData());
        const QFileInfo dopo(out);
        QCOMPARE(dopo.isSymLink(), forma == 1);
        QCOMPARE(dopo.isDir(), forma == 2);
        QVERIFY(!dopo.isFile());
        QVERIFY(!QFile::exists(percorso("nowhere.dat")));
        if (forma == 2)
            QVERIFY(QDir(out).removeRecursively());
        else
            QVERIFY(QFile::remove(out));
    }

    // Bytes after the eleventh array are never read: a one-entry catalogue
    // followed by 16 GiB (a sparse file) loads within a 1 GiB address space.
    void codaEnormeNonLetta()
    {
#if !defined(VARDO_POSIX) || defined(__SANITIZE_ADDRESS__)
        QSKIP("needs a POSIX shell's ulimit and no sanitizer's reserved address space");
#else
        scrivi(percorso("s.csv"), INTESTAZIONE + "A,M1,-,1,,,-,-,-,-,\n");
        QCOMPARE(esegui({"catalogue", "build", percorso("s.csv"), percorso("s.dat")}).codice, 0);
        QFile f(percorso("s.dat"));
        // Extends the file without writing data. The cast comes before the shift because 16 << 30
        // does not fit an int.
        QVERIFY(f.resize(qint64(16) << 30));
        // The shell takes the first argument after the script as $0, here the program, and the
        // rest as "$@". ulimit -v counts in KiB, so 1048576 is 1 GiB. Because of exec the program
        // replaces the shell, and the status and outputs are its own; && keeps it from running
        // without the limit.
        const QStringList argomenti = {"-c", "ulimit -v 1048576 && exec \"$0\" \"$@\"",
                                       QStringLiteral(VARDO_CLI)};
        // Both commands load the catalogue, so both have to ignore the long tail.
        for (const QStringList &comando : {QStringList{"catalogue", "check", percorso("s.dat")},
                                           QStringList{"resolve", percorso("s.dat"), "0"}}) {
            const Esito e = eseguiProgramma(QStringLiteral("/bin/sh"), argomenti + comando);
            QVERIFY2(e.codice == 0, e.errore.constData());
            QVERIFY(!e.uscita.isEmpty());
        }
#endif
    }

    // A catalogue written elsewhere with a control character in a text: dump
    // refuses it before writing anything, and quotes the character escaped.
    void dumpRifiutaCaratteriDiControllo_data()
    {
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QString>("citato");
        QTest::newRow("escape") << QStringLiteral("M\x1B[2J") << "\\x1B";
        QTest::newRow("NUL") << QStringLiteral("M") + QChar(0) + QStringLiteral("1") << "\\x00";
        QTest::newRow("C1 control") << QStringLiteral("M") + QChar(0x81) << "\\x81";
    }
    void dumpRifiutaCaratteriDiControllo()
    {
        QFETCH(QString, modello);
        QFETCH(QString, citato);
        // Build refuses control characters, so the catalogue is composed through the library
        // instead. The sound entry comes first, which makes the faulty one entry 1.
        vardo::VoceCatalogo buona;
        buona.Marca = QStringLiteral("A");
        buona.Modello = QStringLiteral("M0");
        buona.Tipo = 1;
        vardo::VoceCatalogo cattiva = buona;
        cattiva.Modello = modello;
        QVector<vardo::VoceCatalogo> voci{buona, cattiva};
        // Both entries are of brand A, and their Num_Voci is left to this call, which therefore
        // comes before the composing.
        vardo::Calcola_Num_Voci(voci);
        QByteArray dati;
        QVERIFY(vardo::Componi_Rudarivu(voci, dati).ok);
        scrivi(percorso("c.dat"), dati);
        const Esito e = esegui({"catalogue", "dump", percorso("c.dat")});
        QCOMPARE(e.codice, 2);
        // Entry 0 could have been written without trouble. An empty output shows that the texts
        // are checked before the first row goes out.
        QCOMPARE(e.uscita, QByteArray());
        QVERIFY2(e.errore.contains("entry 1: Modello holds the control character " + citato.toUtf8()),
                 e.errore.constData());
        // The final line break is the one control character allowed, so it is cut off first. The
        // cast is needed where char is signed: bytes from 0x80 up would be negative and fail the
        // test.
        for (const char c : e.errore.chopped(1))
            QVERIFY2(quint8(c) >= 0x20, e.errore.constData());
    }

    // What build keeps of its CSV is bounded whatever the CSV holds: only a
    // regular file is read, a record stops at its twelfth column, a field at
    // a few dozen characters. Run within a 1 GiB address space.
    void csvIllimitatoRifiutato_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("commas on one line") << "virgole.csv"
                                            << "virgole.csv, line 2, column 12";
        QTest::newRow("link to /dev/zero") << "zero.csv"
                                           << "not a regular file";
        QTest::newRow("named pipe") << "pipe.csv"
                                    << "not a regular file";
        QTest::newRow("folder") << "cartella.csv"
                                << "a folder, not a file";
    }
    void csvIllimitatoRifiutato()
    {
#if !defined(VARDO_POSIX) || defined(__SANITIZE_ADDRESS__)
        QSKIP("needs a POSIX shell's ulimit, /dev/zero and no sanitizer's reserved address space");
#else
        QFETCH(QString, nome);
        QFETCH(QString, messaggio);
        if (nome == "virgole.csv")
            scrivi(percorso(nome), INTESTAZIONE + QByteArray(50 * 1000 * 1000, ','));
        else if (nome == "zero.csv")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), percorso(nome)));
        else if (nome == "pipe.csv")
            QCOMPARE(mkfifo(QFile::encodeName(percorso(nome)).constData(), 0600), 0);
        else
            QVERIFY(QDir(m_dir.path()).mkdir(nome));
        const QStringList argomenti = {"-c", "ulimit -v 1048576 && exec \"$0\" \"$@\"",
                                       QStringLiteral(VARDO_CLI)};
        const Esito e = eseguiProgramma(
            QStringLiteral("/bin/sh"),
            argomenti + QStringList{"catalogue", "build", percorso(nome), percorso("out.dat")});
        // The same kinds of file that give 74 as output give 2 here, because the fault lies in the
        // input.
        QCOMPARE(e.codice, 2);
        QVERIFY2(e.errore.contains(messaggio.toUtf8()), e.errore.constData());
        QVERIFY(!QFile::exists(percorso("out.dat")));
#endif
    }

    // Memory follows the catalogue written, not the CSV's form: 600,000 rows
    // (a 110 MB catalogue) build within a 512 MiB address space.
    void memoriaSecondoIlCatalogo()
    {
#if !defined(VARDO_POSIX) || defined(__SANITIZE_ADDRESS__)
        QSKIP("needs a POSIX shell's ulimit and no sanitizer's reserved address space");
#else
        constexpr int RIGHE = 600000;
        QByteArray csv = INTESTAZIONE;
        // The longest row, with BRAND5999 and MODEL 599999, takes 48 bytes with its line break.
        // The shorter rows leave room for the header, so the buffer need not grow.
        csv.reserve(RIGHE * 48);
        // The integer division gives each brand 100 consecutive rows, so there are 6000 blocks.
        for (int i = 0; i < RIGHE; ++i)
            csv += "BRAND" + QByteArray::number(i / 100) + ",MODEL " + QByteArray::number(i) +
                   ",-,1,,,-,-,123,ZV-1234,TV\n";
        scrivi(percorso("grande.csv"), csv);
        // Frees the test's own copy, which is no longer needed; the limit below applies to the
        // program alone.
        csv.clear();
        const QStringList argomenti = {"-c", "ulimit -v 524288 && exec \"$0\" \"$@\"",
                                       QStringLiteral(VARDO_CLI)};
        const Esito e = eseguiProgramma(
            QStringLiteral("/bin/sh"),
            argomenti + QStringList{"catalogue", "build", percorso("grande.csv"), percorso("grande.dat")});
        QVERIFY2(e.codice == 0, e.errore.constData());
        // 109,800,110 bytes. The LL gives the sum the 64-bit type of size(), as QCOMPARE wants
        // both sides alike.
        QCOMPARE(QFileInfo(percorso("grande.dat")).size(), 110 + 183LL * RIGHE);
        vardo::Rudarivu r;
        QVERIFY(vardo::Leggi_Rudarivu(percorso("grande.dat"), r).ok);
        QCOMPARE(r.Modello(RIGHE - 1), QStringLiteral("MODEL %1").arg(RIGHE - 1));
        // Entry 599900 is the first of the last brand, so it must carry the block's length.
        QCOMPARE(r.Num_Voci(RIGHE - 100), qint16(100));
#endif
    }

    // A write that fails says why, in the system's words: a file size limit
    // (ulimit -f, with SIGXFSZ ignored) fails the write as a full disk does.
    void scritturaFallitaNominaLaCausa_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        // A leading @ stands for the temporary folder and is replaced by its path in the case
        // itself.
        QTest::newRow("build") << QStringList{"catalogue", "build", "@a.csv", "@out.dat"};
        QTest::newRow("generate") << QStringList{"catalogue", "generate", "--entries", "100",
                                                 "--seed",    "1",        "@out.dat"};
    }
    void scritturaFallitaNominaLaCausa()
    {
#if !defined(VARDO_POSIX)
        QSKIP("needs a POSIX shell's ulimit -f");
#else
        QFETCH(QStringList, argomenti);
        QByteArray csv = INTESTAZIONE;
        // A hundred rows make 110 + 183 * 100 = 18410 bytes, far beyond the limit of one block.
        // The generate row asks for the same number.
        for (int i = 0; i < 100; ++i)
            csv += "A,M" + QByteArray::number(i) + ",-,1,,,-,-,-,-,\n";
        scrivi(percorso("a.csv"), csv);
        argomenti.replaceInStrings(QRegularExpression("^@"), m_dir.path() + "/");
        // A signal ignored by the shell stays ignored after exec. Without the trap SIGXFSZ would
        // end the program; with it the write fails with EFBIG and the program can report it. The
        // CSV is not affected, as the test has written it beforehand.
        const QStringList shell = {"-c", "trap '' XFSZ; ulimit -f 1 && exec \"$0\" \"$@\"",
                                   QStringLiteral(VARDO_CLI)};
        const Esito e = eseguiProgramma(QStringLiteral("/bin/sh"), shell + argomenti);
        QCOMPARE(e.codice, 74);
        // The wording for EFBIG differs between systems, so it is asked of strerror instead of
        // being spelt out.
        QVERIFY2(e.errore.contains(QByteArray("cannot write ") + percorso("out.dat").toUtf8() + ": " +
                                   QByteArray(std::strerror(EFBIG))),
                 e.errore.constData());
        // A failed write must not leave a partial catalogue behind.
        QVERIFY(!QFile::exists(percorso("out.dat")));
#endif
    }

    // A runaway cell (a whole file pasted into one) is quoted short.
    void valoriLunghiCitatiBrevi_data()
    {
        QTest::addColumn<QByteArray>("riga");
        // Ten million characters, the number the message has to give.
        const QByteArray lungo(10 * 1000 * 1000, 'X');
        QTest::newRow("model too wide") << "A," + lungo + ",-,1,,,-,-,-,-,\n";
        QTest::newRow("Tipo not a number") << "A,M1,-," + lungo + ",,,-,-,-,-,\n";
        QTest::newRow("brand too wide") << lungo + ",M1,-,1,,,-,-,-,-,\n";
    }
    void valoriLunghiCitatiBrevi()
    {
        QFETCH(QByteArray, riga);
        scrivi(percorso("l.csv"), INTESTAZIONE + riga);
        const Esito e = esegui({"catalogue", "build", percorso("l.csv"), percorso("l.dat")});
        QCOMPARE(e.codice, 2);
        // On failure only the first 300 bytes are shown, or a message quoting the whole cell would
        // flood the test log.
        QVERIFY2(e.errore.contains("line 2"), e.errore.left(300).constData());
        QVERIFY2(e.errore.size() < 400, e.errore.left(300).constData());
        // The full length is reported although the value is quoted short, so the field has to be
        // counted to its end.
        QVERIFY(e.errore.contains("(10000000 characters)"));
    }

    void checkContaVociBlocchiImmaginiRinvii()
    {
        scrivi(percorso("c.csv"), INTESTAZIONE +
                                      "A,M1,-,1,,,-,-,-,-,\n"
                                      "A,->B,PH; ZV-1,0,,PH.JPG,-,-,-,-,\n" // a picture, not a redirect
                                      "A,QQ,-,0,,PH.JPG,-,-,-,-,\n"
                                      "B,->A,-,1,,,-,-,-,-,\n"
                                      "B,X->Y,-,14,,,-,-,-,-,\n"
                                      "A,M2,-,3,,,-,-,-,-,\n");
        QCOMPARE(esegui({"catalogue", "build", percorso("c.csv"), percorso("c.dat")}).codice, 0);
        const Esito e = esegui({"catalogue", "check", percorso("c.dat")});
        QCOMPARE(e.codice, 0);
        // The brands run A A A, B B, A, which makes three blocks. The two rows with Tipo 0 are the
        // pictures, and "->B" in one of them does not count as a redirect. "->A" and "X->Y" do
        // count, so the arrow need not come first.
        QCOMPARE(e.uscita,
                 QByteArray("entries\t6\nbrand blocks\t3\npicture entries\t2\nredirect entries\t2\n"));
    }

    // check adds the catalogue date of the versione.txt beside the file, read
    // as the index window reads it; a pipe in its place is not read.
    void checkDataDelCatalogo_data()
    {
        QTest::addColumn<QByteArray>("versione"); // empty: no versione.txt; "fifo": a named pipe
        QTest::addColumn<QByteArray>("riga");
        QTest::newRow("demo") << QByteArray("Rudarivu: 15/12/2024,demo\r\nnext\n")
                              << QByteArray("catalogue date\t15/12/2024\n");
        QTest::newRow("quoted") << QByteArray("  \"Rudarivu: 01/02/2025, x\"\n")
                                << QByteArray("catalogue date\t01/02/2025\n");
        QTest::newRow("control characters")
            << QByteArray("Rudarivu: 1\t/02\x1b[2J") << QByteArray("catalogue date\t1\\t/02\\x1B[2J\n");
        QTest::newRow("no date") << QByteArray("Rudarivu:\n") << QByteArray();
        QTest::newRow("no file") << QByteArray() << QByteArray();
        QTest::newRow("pipe") << QByteArray("fifo") << QByteArray();
    }
    void checkDataDelCatalogo()
    {
        QFETCH(QByteArray, versione);
        QFETCH(QByteArray, riga);
        const QString cartella = percorso(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(cartella));
        const QString dat = QDir(cartella).filePath(QStringLiteral("d.dat"));
        scrivi(percorso("d.csv"), INTESTAZIONE + "A,M1,-,1,,,-,-,-,-,\n");
        QCOMPARE(esegui({"catalogue", "build", percorso("d.csv"), dat}).codice, 0);
        const QString file = QDir(cartella).filePath(QStringLiteral("versione.txt"));
        if (versione == "fifo") {
#ifdef VARDO_POSIX
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
#else
            QSKIP("FIFOs are made the POSIX way");
#endif
        } else if (!versione.isEmpty())
            scrivi(file, versione);
        const Esito e = esegui({"catalogue", "check", dat});
        QCOMPARE(e.codice, 0);
        QCOMPARE(e.uscita, "entries\t1\nbrand blocks\t1\npicture entries\t0\nredirect entries\t0\n" + riga);
    }

    void fileDanneggiatiRifiutati_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("taglio"); // bytes kept of a sound one-entry file; -1: no file
        for (const char *c : {"check", "dump"}) {
            // A one-entry file has 110 + 183 = 293 bytes, so 200 cuts it within its data.
            QTest::newRow(qPrintable(QStringLiteral("%1 truncated").arg(c))) << QString(c) << 200;
            QTest::newRow(qPrintable(QStringLiteral("%1 empty").arg(c))) << QString(c) << 0;
            QTest::newRow(qPrintable(QStringLiteral("%1 missing").arg(c))) << QString(c) << -1;
        }
    }
    void fileDanneggiatiRifiutati()
    {
        QFETCH(QString, comando);
        QFETCH(int, taglio);
        scrivi(percorso("s.csv"), INTESTAZIONE + "A,M1,-,1,,,-,-,-,-,\n");
        QCOMPARE(esegui({"catalogue", "build", percorso("s.csv"), percorso("s.dat")}).codice, 0);
        // The same command accepts the whole file first, so the later refusal can only come from
        // the cut.
        QCOMPARE(esegui({"catalogue", comando, percorso("s.dat")}).codice, 0);
        const QByteArray sano = leggi(percorso("s.dat"));
        // Removed in every row; for -1 nothing is written back and the file stays missing.
        QFile::remove(percorso("s.dat"));
        if (taglio >= 0)
            scrivi(percorso("s.dat"), sano.left(taglio));
        const Esito e = esegui({"catalogue", comando, percorso("s.dat")});
        QCOMPARE(e.codice, 2);
        QVERIFY(e.uscita.isEmpty());
        QVERIFY(e.errore.contains("s.dat"));
    }

    void dumpSuDiscoPienoFallisce()
    {
        // A device on which every write fails as on a full disk. Not all systems have it.
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("needs /dev/full");
        scrivi(percorso("s.csv"), INTESTAZIONE + "A,M1,-,1,,,-,-,-,-,\n");
        QCOMPARE(esegui({"catalogue", "build", percorso("s.csv"), percorso("s.dat")}).codice, 0);
        QProcess p;
        // esegui captures the output, so the process is set up by hand here to send it to the
        // device.
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(VARDO_CLI), {"catalogue", "dump", percorso("s.dat")});
        QVERIFY(p.waitForFinished(120000));
        // So short a dump may sit in a buffer until the end, so a failure at the last flush has to
        // count too.
        QCOMPARE(p.exitCode(), 74);
        QVERIFY(p.readAllStandardError().contains("standard output"));
    }

    void generateRipetibile()
    {
        // Returns just the exit status; the catalogue is read back from the named file.
        const auto genera = [this](const char *seme, const QString &nome) {
            return esegui({"catalogue", "generate", "--entries", "500", "--seed", seme, percorso(nome)})
                .codice;
        };
        QCOMPARE(genera("7", "g1.dat"), 0);
        QCOMPARE(genera("7", "g2.dat"), 0);
        QCOMPARE(genera("8", "g3.dat"), 0);
        const QByteArray g1 = leggi(percorso("g1.dat"));
        // Checking the size first rules out that the next comparison matches two files that read
        // as empty.
        QCOMPARE(g1.size(), 110 + 183 * 500);
        QCOMPARE(leggi(percorso("g2.dat")), g1);
        QVERIFY(leggi(percorso("g3.dat")) != g1);
        const Esito e = esegui({"catalogue", "check", percorso("g1.dat")});
        QCOMPARE(e.codice, 0);
        QVERIFY(e.uscita.startsWith("entries\t500\n"));

        // Its dump builds back to the same bytes.
        const Esito d = esegui({"catalogue", "dump", percorso("g1.dat")});
        QCOMPARE(d.codice, 0);
        // The dump is written back as the bytes received, without decoding, so the round trip
        // tests the program alone.
        scrivi(percorso("g.csv"), d.uscita);
        QCOMPARE(esegui({"catalogue", "build", percorso("g.csv"), percorso("g4.dat")}).codice, 0);
        QCOMPARE(leggi(percorso("g4.dat")), g1);
    }

    void argomentiErrati_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::newRow("no subcommand") << QStringList{"catalogue"};
        QTest::newRow("unknown subcommand") << QStringList{"catalogue", "merge", "a", "b"};
        // No such files exist here. The expected 64 instead of 2 shows that the arguments are
        // judged before a file is opened.
        QTest::newRow("build without output") << QStringList{"catalogue", "build", "a.csv"};
        QTest::newRow("generate without seed")
            << QStringList{"catalogue", "generate", "--entries", "5", "o.dat"};
        // Zero is a number but not a usable count, and it is refused as a wrong argument, not as a
        // failed write.
        QTest::newRow("generate zero entries")
            << QStringList{"catalogue", "generate", "--entries", "0", "--seed", "1", "o.dat"};
        QTest::newRow("no command") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"merge", "a", "b"};
        QTest::newRow("brands without a file") << QStringList{"brands"};
        QTest::newRow("code without text") << QStringList{"code"};
    }
    // A wrong command line has a status of its own on every command, apart from
    // a bad file (2) and from the programmer's result codes.
    void argomentiErrati()
    {
        QFETCH(QStringList, argomenti);
        const Esito e = esegui(argomenti);
        QCOMPARE(e.codice, 64);
        QVERIFY(e.errore.contains("vardo-cli"));
    }

    // The demo catalogue holds every code form and quoting case the maker uses;
    // it must build, and its dump must build back to the same bytes.
    void catalogoDemoSiInverte()
    {
        // VARDO_SOURCE_DIR has to be a string literal, as it is joined to the one after it.
        const QString sorgente = QStringLiteral(VARDO_SOURCE_DIR "/demo/catalogo.csv");
        Esito e = esegui({"catalogue", "build", sorgente, percorso("demo.dat")});
        QVERIFY2(e.codice == 0, e.errore.constData());
        e = esegui({"catalogue", "dump", percorso("demo.dat")});
        QCOMPARE(e.codice, 0);
        scrivi(percorso("demo.csv"), e.uscita);
        QCOMPARE(esegui({"catalogue", "build", percorso("demo.csv"), percorso("demo2.dat")}).codice, 0);
        // The catalogues are compared, not the dump with the demo CSV, which need not be in the
        // form dump writes. The last check then shows that a second dump repeats the first.
        QCOMPARE(leggi(percorso("demo2.dat")), leggi(percorso("demo.dat")));
        QCOMPARE(esegui({"catalogue", "dump", percorso("demo2.dat")}).uscita, e.uscita);
    }
};

// QProcess needs just a QCoreApplication, so no display is required. The .moc include must follow
// the class, whose Q_OBJECT code it holds.
QTEST_GUILESS_MAIN(TestCatalogoCli)
#include "test_catalogo_cli.moc"
