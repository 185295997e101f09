// Data file paths and reading, the kind 2 section image and the kind 3 code
// image.
#include "programmer/FileDati.h"

#include <QtTest>

using namespace vardo;

namespace
{

// QVERIFY returns from the enclosing function, so a failed open marks the test failed but leaves
// only this helper; the caller carries on. The file is closed, and its data flushed, when `f` goes
// out of scope.
void scrivi(const QString &percorso, const QByteArray &dati)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

// A kind 3 file: its base name padded to 8, then filler up to `lunghezza`.
QByteArray fileMic(const QByteArray &nome, int lunghezza)
{
    // leftJustified pads but does not cut, so the result has exactly `lunghezza` bytes only for a
    // name of at most 8 characters and a length of at least 8. The filler depends on position
    // alone: two files differ only in name and length.
    QByteArray b = nome.leftJustified(8, ' ');
    for (int i = 8; i < lunghezza; ++i)
        b.append(char(i * 7));
    return b;
}

// Both lists need four entries, one per section, because the loop indexes them without a check.
Selezione sezioni(const QStringList &codici, const QList<bool> &scelte)
{
    Selezione s;
    for (int i = 0; i < 4; ++i)
        s[std::size_t(i)] = SezioneProgramma{codici[i], scelte[i]};
    return s;
}

} // namespace

// Qt Test runs initTestCase once before the other slots and each `_data` slot before the test it
// feeds. The tests share one folder, filled at the start and then only read.
class TestClientFileDati : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void barra_data();
    void barra();
    void esistenza_data();
    void esistenza();
    void lettura();
    void sezioneTipo2_data();
    void sezioneTipo2();
    void immagineTipo3_data();
    void immagineTipo3();

private:
    // Deletes the folder and its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_files;
};

void TestClientFileDati::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the remaining tests, so none runs against a
    // half-filled folder.
    QVERIFY(m_dir.isValid());
    m_files = m_dir.path() + QStringLiteral("/Files");
    QVERIFY(QDir().mkpath(m_files));
    scrivi(m_files + "/ZV100.mic", fileMic("ZV100", 100));
    scrivi(m_files + "/ZV50.mic", fileMic("ZV50", 50));
    // 248 and 249 straddle a limit: with the 8 header bytes they make images of 256 and 257 bytes.
    scrivi(m_files + "/ZV248.mic", fileMic("ZV248", 248));
    scrivi(m_files + "/ZV249.mic", fileMic("ZV249", 249));
    scrivi(m_files + "/ZV1.new", "abc");
    scrivi(m_files + "/ZV0.new", "");
    // Lies one level above `m_files`, so that "../segreto" leads to a file that really exists.
    scrivi(m_dir.path() + "/segreto.mic", fileMic("segreto", 20));
}

void TestClientFileDati::barra_data()
{
    QTest::addColumn<QString>("cartella");
    QTest::addColumn<QString>("attesa");
    QTest::newRow("no separator") << "C:/Prog/Files"
                                  << "C:/Prog/Files/";
    QTest::newRow("backslash kept") << "C:\\Prog\\Files\\"
                                    << "C:\\Prog\\Files\\";
    QTest::newRow("slash kept") << "C:\\Prog/Files/"
                                << "C:\\Prog/Files/";
    // Without trimming first, the trailing spaces would hide the final slash and a second one
    // would be added.
    QTest::newRow("spaces trimmed first") << "  /srv/Files/  "
                                          << "/srv/Files/";
}

void TestClientFileDati::barra()
{
    QFETCH(QString, cartella);
    QFETCH(QString, attesa);
    QCOMPARE(conBarra(cartella), attesa);
}

void TestClientFileDati::esistenza_data()
{
    QTest::addColumn<QString>("relativo"); // joined to the temporary folder
    QTest::addColumn<bool>("esiste");
    QTest::newRow("plain") << "/Files/ZV100.mic" << true;
    // The quotes enclose the whole path, so the folder cannot simply be put in front; `@` marks
    // where it goes.
    QTest::newRow("quoted, trailing backslash") << "\"@/Files/ZV100.mic\\\"" << true;
    // Names the same file as the first row for the operating system, yet the doubled separator
    // must make the answer false.
    QTest::newRow("two slashes in a row") << "/Files//ZV100.mic" << false;
    QTest::newRow("two backslashes in a row") << "/Files\\\\ZV100.mic" << false;
    QTest::newRow("missing") << "/Files/ZV7.mic" << false;
    QTest::newRow("a folder is no file") << "/Files" << false;
}

void TestClientFileDati::esistenza()
{
    QFETCH(QString, relativo);
    QFETCH(bool, esiste);
    const QString percorso =
        relativo.contains(u'@') ? QString(relativo).replace(u'@', m_dir.path()) : m_dir.path() + relativo;
    QCOMPARE(esisteFile(percorso), esiste);
}

void TestClientFileDati::lettura()
{
    QCOMPARE(leggiFileDati(m_files + "/ZV1", ".new"), std::optional<QByteArray>("abc"));
    QVERIFY(!leggiFileDati(m_files + "/ZV0", ".new").has_value()); // empty counts as missing
    QVERIFY(!leggiFileDati(m_files + "/ZV2", ".new").has_value());
}

void TestClientFileDati::sezioneTipo2_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("somma");
    QByteArray dieci;
    // Values from 140 up are negative where char is signed, so the expected sum holds only if
    // bytes are added as unsigned.
    for (int i = 1; i <= 10; ++i)
        dieci.append(char(i * 20)); // sum 1100 = 0x44C
    QTest::newRow("10 bytes") << dieci << QByteArray::fromHex("4C0400");
    // 1021 * 255 = 260355 = 0x3F903, stored low byte first as 03 F9 03; this row needs the third
    // byte of the sum.
    QTest::newRow("1021 bytes of FF") << QByteArray(1021, '\xFF') << QByteArray::fromHex("03F903");
    QByteArray lungo(2000, '\x01');
    // These three positions are where the sum goes. Only the 1021 ones before them count: 1021 =
    // 0x3FD, giving FD 03 00.
    lungo[1021] = lungo[1022] = lungo[1023] = '\x77';
    QTest::newRow("2000 bytes: cut, old check replaced") << lungo << QByteArray::fromHex("FD0300");
}

void TestClientFileDati::sezioneTipo2()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, somma);
    // The qualifier is required: inside the class the plain name finds the test slot, which hides
    // the function under test.
    const QByteArray immagine = vardo::sezioneTipo2(file);
    QCOMPARE(immagine.size(), 1024);
    const int dati = qMin(int(file.size()), 1021);
    QCOMPARE(immagine.left(dati), file.left(dati));
    // A 10-byte file leaves 1011 zeros to check; from 1021 bytes up both sides are empty.
    QCOMPARE(immagine.mid(dati, 1021 - dati), QByteArray(1021 - dati, '\0'));
    QCOMPARE(immagine.mid(1021).toHex(), somma.toHex());
}

void TestClientFileDati::immagineTipo3_data()
{
    QTest::addColumn<Selezione>("nomi");
    QTest::addColumn<Selezione>("selezione");
    QTest::addColumn<int>("origine");
    QTest::addColumn<int>("esito");
    QTest::addColumn<QByteArray>("intestazione");
    QTest::addColumn<QStringList>("contenuto"); // files in image order
    QTest::addColumn<int>("configurazione");

    const Selezione vuoti = sezioni({"", "", "", ""}, {false, false, false, false});
    // The header holds one two-byte length per section, low byte first, zero when absent: 100 is
    // 64 00 and 50 is 32 00. The expected configuration values all equal 120 less 8 << i for each
    // section i present, here 120 - 8 - 32 = 80.
    QTest::newRow("sections 0 and 2 chosen")
        << vuoti << sezioni({"100", "", "50", ""}, {true, false, true, false}) << 0x6100 << 0
        << QByteArray::fromHex("6400000032000000") << QStringList{"ZV100", "ZV50"} << 80;
    // Names read back carry the ZV prefix, while chosen codes do not. Section 1 held ZV249, but
    // its length in the header is that of ZV50.
    QTest::newRow("a section read back is kept, a chosen one replaces")
        << sezioni({"ZV100", "ZV249", "", ""}, {true, true, false, false})
        << sezioni({"", "50", "", ""}, {false, true, false, false}) << 0x6100 << 0
        << QByteArray::fromHex("6400320000000000") << QStringList{"ZV100", "ZV50"} << 96;
    QTest::newRow("only section 3 chosen")
        << vuoti << sezioni({"", "", "", "50"}, {false, false, false, true}) << 0x6100 << 0
        << QByteArray::fromHex("0000000000003200") << QStringList{"ZV50"} << 56;
    // 8 + 248 = 256 bytes from 0x6F00 end exactly at 0x6FFF.
    QTest::newRow("fills the page to its end")
        << vuoti << sezioni({"248", "", "", ""}, {true, false, false, false}) << 0x6F00 << 0
        << QByteArray::fromHex("F800000000000000") << QStringList{"ZV248"} << 112;
    QTest::newRow("one byte over the page")
        << vuoti << sezioni({"249", "", "", ""}, {true, false, false, false}) << 0x6F00 << 16 << QByteArray()
        << QStringList() << 0;
    QTest::newRow("a file read back is missing")
        << sezioni({"ZV7", "", "", ""}, {true, false, false, false}) << vuoti << 0x6100 << 1 << QByteArray()
        << QStringList() << 0;
    QTest::newRow("too big wins over a missing file")
        << vuoti << sezioni({"249", "", "", "7"}, {true, false, false, true}) << 0x6F00 << 16 << QByteArray()
        << QStringList() << 0;
    QTest::newRow("a chosen section without code looks for ZV")
        << vuoti << sezioni({"", "", "", ""}, {true, false, false, false}) << 0x6100 << 1 << QByteArray()
        << QStringList() << 0;
    // The target exists, so result 1 here comes from refusing the name, not from an absent file.
    QTest::newRow("a name read back that climbs out of the folder")
        << sezioni({"../segreto", "", "", ""}, {true, false, false, false}) << vuoti << 0x6100 << 1
        << QByteArray() << QStringList() << 0;
    QTest::newRow("a name read back with a separator")
        << sezioni({"Files/ZV50", "", "", ""}, {true, false, false, false}) << vuoti << 0x6100 << 1
        << QByteArray() << QStringList() << 0;
}

void TestClientFileDati::immagineTipo3()
{
    QFETCH(Selezione, nomi);
    QFETCH(Selezione, selezione);
    QFETCH(int, origine);
    QFETCH(int, esito);
    QFETCH(QByteArray, intestazione);
    QFETCH(QStringList, contenuto);
    QFETCH(int, configurazione);

    const ImmagineTipo3 r = vardo::immagineTipo3(m_files, ".mic", nomi, selezione, quint16(origine));
    QCOMPARE(int(r.esito), esito);
    // On failure only the result code is compared; the remaining columns of those rows are
    // placeholders.
    if (esito != 0)
        return;
    // The expected image is the header followed directly by the whole files, names included, with
    // no gap between them.
    QByteArray atteso = intestazione;
    for (const QString &nome : contenuto) {
        QFile f(m_files + "/" + nome + ".mic");
        QVERIFY(f.open(QIODevice::ReadOnly));
        atteso += f.readAll();
    }
    QCOMPARE(r.immagine.toHex(), atteso.toHex());
    QCOMPARE(int(r.configurazione0), configurazione);
}

QTEST_GUILESS_MAIN(TestClientFileDati)
#include "test_client_filedati.moc"
