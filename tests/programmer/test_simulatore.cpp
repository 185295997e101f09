// The simulated programmer as a device: frames go in as raw reports built
// here by hand, so that these tests pin the device's behaviour independently
// of the client's frame code.

#include "programmer/Simulatore.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vardo;

namespace
{

// Adds the bytes from da up to but not including a, or to the end when a is negative, and keeps
// the sum modulo 256. The cast to unsigned matters because char may be signed, and a byte such as
// 0xE0 would otherwise be subtracted.
std::uint8_t sommaByte(const QByteArray &b, int da = 0, int a = -1)
{
    unsigned s = 0;
    for (int i = da; i < (a < 0 ? b.size() : a); ++i)
        s += static_cast<std::uint8_t>(b[i]);
    return static_cast<std::uint8_t>(s);
}

// A command frame: time-out 2000, byte 3 = L - meno.
QByteArray comando(std::uint8_t c, std::uint8_t t, std::optional<std::uint16_t> x = {},
                   std::optional<QByteArray> dati = {}, bool conSomma = false, int meno = 4)
{
    // The body starts at the command byte, and the parts below must go in this order: address high
    // byte first, then a count byte with the data, then the sum. The sum is taken over the body as
    // built so far, so it covers command, address, count and data but neither the four header
    // bytes nor the closing t. For an erase at 0xE000 that is 02 + E0 + 00 = E2.
    QByteArray corpo(1, static_cast<char>(c));
    if (x) {
        corpo += static_cast<char>(*x >> 8);
        corpo += static_cast<char>(*x & 0xFF);
    }
    if (dati) {
        corpo += static_cast<char>(dati->size());
        corpo += *dati;
    }
    if (conSomma)
        corpo += static_cast<char>(sommaByte(corpo));
    // L counts the whole frame: four header bytes, the body and the closing t. A write of 32 bytes
    // has a body of 1 + 2 + 1 + 32 + 1 = 37, so L = 42 and byte 3 is 38 with meno 4, or 37 with
    // meno 5.
    const int L = 4 + static_cast<int>(corpo.size()) + 1;
    QByteArray f;
    f += static_cast<char>(L);
    f += QByteArray::fromHex("07D0");
    f += static_cast<char>(L - meno);
    f += corpo;
    f += static_cast<char>(t);
    return f;
}

// Builds the six-byte frame that must precede a command: its length, the time-out high byte first,
// 1, the announced value and a closing 1. The value has to equal byte 3 of the command that
// follows, which is why transazione derives both from the same meno.
QByteArray annuncio(int valore, int ms = 3000)
{
    return QByteArray::fromHex("06") + char(ms >> 8) + char(ms & 0xFF) + char(1) + char(valore) + char(1);
}

// The announcement time-out the command table gives each command of a kind:
// 2000 for writes, the kind 1 block size and queries and the kind 3 reads at
// an address; 3000 for the others.
int annuncioMs(int tipo, const QByteArray &frame)
{
    const int c = static_cast<std::uint8_t>(frame[4]);
    // Size alone tells writes apart here. Frames with no data are at most 9 bytes long (an erase,
    // with address and sum), and the shortest write used below has 18. The 9-byte erase therefore
    // falls through to 3000.
    if (frame.size() >= 10)
        return 2000;
    if (tipo == 1 && (c == 9 || c == 4 || c == 7))
        return 2000;
    if (tipo == 3 && c == 2)
        return 2000;
    return 3000;
}

// These two have the same layout as an announcement and differ only in time-out and value: 10 ms
// with A5, and 1000 ms with 100. The device must therefore tell them from a real announcement by
// content, not by shape.
const QByteArray SINCRONIZZAZIONE = QByteArray::fromHex("06000A01A501");
const QByteArray FINE = QByteArray::fromHex("0603E8016401");

// What one exchange gave back. The flags show how far it got: aperto without scritto means that a
// report was refused halfway. Indexing returns an unsigned byte, so comparing with 0xA5 works
// whatever the sign of char, but the index must lie inside byte.
struct Risposta {
    bool aperto = false;
    bool scritto = false;
    int report = 0; // input reports delivered before the first time-out
    QByteArray byte;
    std::uint8_t operator[](int i) const { return static_cast<std::uint8_t>(byte.at(i)); }
};

// One exchange as the transport makes it: open, cut the frame into reports,
// then read until the device has nothing more, so that the number of reports
// is checked too.
Risposta scambia(DispositivoHid &dispositivo, const QByteArray &frame)
{
    Risposta r;
    // Each exchange opens a channel of its own, so an announcement and its command arrive over
    // different channels. Whatever ties the two together has to live in the device.
    auto canale = dispositivo.apri(VENDOR_ID, PRODUCT_ID);
    if (!canale)
        return r;
    r.aperto = true;
    for (int i = 0; i < frame.size(); i += 8) {
        // The report is zeroed for each slice, so the last one is padded with zeros. Frame bytes
        // start at index 1; index 0 stays 0, the place of the report number in HID output reports.
        ReportUscita report{};
        for (int k = 0; k < 8 && i + k < frame.size(); ++k)
            report[1 + k] = static_cast<std::uint8_t>(frame[i + k]);
        if (!canale->scrivi(report))
            return r;
    }
    r.scritto = true;
    ReportIngresso in{};
    // A result other than 8 ends the loop, whether it is a time-out (0) or a dead handle (-1). The
    // cap of 64 keeps a device that never stops answering from hanging the test.
    for (int esito; r.report < 64 && (esito = canale->leggi(in, 100)) == 8; ++r.report)
        r.byte.append(reinterpret_cast<const char *>(in.data()), 8);
    return r;
}

// Announcement, then the command; an empty answer when the echo was wrong.
Risposta transazione(Simulatore &dispositivo, const QByteArray &frame, int meno = 4)
{
    // The device must echo the announced value as its first byte. The command is sent only after
    // that, so a test that expects a refusal by the command itself has to get past this echo
    // first.
    const Risposta eco =
        scambia(dispositivo, annuncio(frame.size() - meno, annuncioMs(dispositivo.tipo(), frame)));
    if (eco.byte.isEmpty() || eco[0] != frame.size() - meno)
        return {};
    return scambia(dispositivo, frame);
}

// Asks for exactly one report, so an answer left over from an earlier exchange makes this fail
// even when its first byte is A5. Testing the count first also guards r[0] when nothing came back.
bool sincronizza(DispositivoHid &dispositivo)
{
    const Risposta r = scambia(dispositivo, SINCRONIZZAZIONE);
    return r.report == 1 && r[0] == 0xA5;
}

// The identification text when the answer passes the summed-text check
// (limit 127), a null string otherwise.
QString identificazione(Simulatore &s, std::uint8_t comandoId)
{
    const Risposta r = transazione(s, comando(comandoId, 9, 0xFFB0));
    if (r.byte.size() < 9)
        return {};
    unsigned somma = 0;
    QString testo;
    for (int i = 0; i < 8; ++i)
        if (r[i] < 127) {
            // Bytes of 127 and above are left out of both the text and the sum, so they cannot
            // make a valid answer by themselves.
            somma += r[i];
            testo += QChar(r[i]);
        }
    // The zero test is needed because an answer made only of zeros would match its own checksum
    // byte of 0 and pass as an empty identification.
    if (somma == 0 || (somma & 0xFF) != r[8])
        return {};
    return testo;
}

// True when the first k bytes add up, modulo 256, to the byte right after them. The size test
// comes first so that a short or empty answer fails instead of being indexed past its end.
bool bloccoSommato(const Risposta &r, int k)
{
    return r.byte.size() > k && sommaByte(r.byte, 0, k) == r[k];
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test builds its own Simulatore, so none depends on the order or on
// state left by another.
class TestSimulatore : public QObject
{
    Q_OBJECT

private slots:
    void rispostaInReportSecondoLunghezza_data();
    void rispostaInReportSecondoLunghezza();
    void frameRicompostoDaPiuReport();
    void sincronizzazioneEFinePerTipo_data();
    void sincronizzazioneEFinePerTipo();
    void identificazionePerTipo_data();
    void identificazionePerTipo();
    void tipo1ScritturaNomiEConfigurazione();
    void tipo1AggiornamentoAlzaLaVersione();
    void tipo2FlashCancellazioneEScrittura();
    void tipo3StatoScritturaEChiusura();
    void frameMalformatiRifiutati_data();
    void frameMalformatiRifiutati();
    void spazzaturaNonFaCadere();
    void guastoSilenzioESpazzaturaERispostaCorta();
    void guastoScollegamento();
    void guastoSerieInterrotta();
    void guastoEcoErrata();
    void guastoChecksumErrata();
    void guastoScritturaRifiutata_data();
    void guastoScritturaRifiutata();
    void salvaCaricaAndataRitorno();
    void caricaRifiutaFileGuasti();
    void annuncioSoloInFormaEsatta_data();
    void annuncioSoloInFormaEsatta();
    void risposteNonLetteRestano();
    void passoReale_data();
    void passoReale();
};

void TestSimulatore::rispostaInReportSecondoLunghezza_data()
{
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("report");
    // The count is t / 8 + 1 in whole numbers, not t / 8 rounded up: t = 7 fits in one report, but
    // t = 8 already takes two, and t = 33 gives 4 + 1 = 5.
    for (auto [t, n] : {std::pair{1, 1}, {7, 1}, {8, 2}, {9, 2}, {18, 3}, {26, 4}, {33, 5}})
        QTest::newRow(qPrintable(QString::number(t))) << t << n;
}

void TestSimulatore::rispostaInReportSecondoLunghezza()
{
    QFETCH(int, t);
    QFETCH(int, report);
    // Kind 0 answers every frame with zeros; kind 1 answers a memory read.
    Simulatore vuoto(0);
    // Sent without an announcement, since kind 0 replies with zeros to whatever frame arrives;
    // only the closing t sets how many reports come.
    const Risposta zero = scambia(vuoto, comando(1, static_cast<std::uint8_t>(t), 0x1000));
    QCOMPARE(zero.report, report);
    QCOMPARE(zero.byte, QByteArray(8 * report, 0));

    Simulatore s(1);
    // Kind 1 lets the command through only after its announcement, so this one goes through
    // transazione.
    QCOMPARE(transazione(s, comando(1, static_cast<std::uint8_t>(t), 0x1000)).report, report);
}

void TestSimulatore::frameRicompostoDaPiuReport()
{
    Simulatore s(2);
    QByteArray dati(64, 0);
    // A pattern that changes from byte to byte, so that a report lost, repeated or out of place
    // while the frame is put together shows up in memory.
    for (int i = 0; i < 64; ++i)
        dati[i] = static_cast<char>(i * 3 + 1);
    const QByteArray pezzo = comando(3, 1, 0xE040, dati, true);
    QCOMPARE(pezzo.size(), 74);
    QCOMPARE(static_cast<int>(pezzo[3]), 70);
    const Risposta r = transazione(s, pezzo);
    QCOMPARE(r.report, 1);
    QCOMPARE(r[0], 0xA5);
    QCOMPARE(s.memoria().mid(0xE040, 64), dati);
    QCOMPARE(s.frameRicevuti(), 2);
    // The announcement fits in one report and the 74-byte frame needs ten, nine full ones and one
    // with the last two bytes. The two reports read are the echo and the acknowledgement.
    QCOMPARE(s.reportScritti(), 1 + 10);
    QCOMPARE(s.reportLetti(), 2);
}

void TestSimulatore::sincronizzazioneEFinePerTipo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("sincro");
    QTest::addColumn<int>("fine");
    QTest::newRow("nessun telecomando") << 0 << 0 << 0;
    QTest::newRow("tipo 1") << 1 << 0xA5 << 100;
    QTest::newRow("tipo 2") << 2 << 0xA5 << 100;
    // Kind 3 acknowledges the synchronisation like the others but answers the end frame with 0, so
    // a client cannot take 100 as the sign that every remote has closed.
    QTest::newRow("tipo 3") << 3 << 0xA5 << 0;
}

void TestSimulatore::sincronizzazioneEFinePerTipo()
{
    QFETCH(int, tipo);
    QFETCH(int, sincro);
    QFETCH(int, fine);
    Simulatore s(tipo);
    const Risposta a = scambia(s, SINCRONIZZAZIONE);
    const Risposta b = scambia(s, FINE);
    QCOMPARE(a.report, 1);
    QCOMPARE(b.report, 1);
    QCOMPARE(int(a[0]), sincro);
    QCOMPARE(int(b[0]), fine);
}

void TestSimulatore::identificazionePerTipo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("comandoId");
    QTest::addColumn<QString>("testo");
    // The same command number means different things by kind. For kind 1, command 1 is the memory
    // read, while kind 2 gives its identification through command 1, and kind 3 accepts either
    // number.
    QTest::newRow("tipo 1, comando 6") << 1 << 6 << "QRN02A05";
    QTest::newRow("tipo 1 ignora 1") << 1 << 1 << QString();
    QTest::newRow("tipo 2 ignora 6") << 2 << 6 << QString();
    QTest::newRow("tipo 2, comando 1") << 2 << 1 << "VNT01B03";
    QTest::newRow("tipo 3, comando 6") << 3 << 6 << "M3C01A04";
    QTest::newRow("tipo 3, comando 1") << 3 << 1 << "M3C01A04";
    QTest::newRow("nessun telecomando") << 0 << 6 << QString();
}

void TestSimulatore::identificazionePerTipo()
{
    QFETCH(int, tipo);
    QFETCH(int, comandoId);
    QFETCH(QString, testo);
    Simulatore s(tipo);
    QCOMPARE(identificazione(s, static_cast<std::uint8_t>(comandoId)), testo);

    s.impostaIdentificativo(QStringLiteral("AB3"));
    // A short identification is padded with spaces to the eight characters sent on the wire. Rows
    // whose expected text is null are skipped, since those commands do not identify the remote
    // whatever text is set.
    if (!testo.isNull())
        QCOMPARE(identificazione(s, static_cast<std::uint8_t>(comandoId)), QStringLiteral("AB3     "));
}

void TestSimulatore::tipo1ScritturaNomiEConfigurazione()
{
    Simulatore s(1);
    // Section addresses, big-endian, summed with the 255 limit.
    const Risposta sezioni = transazione(s, comando(5, 9));
    // Four addresses of two bytes each, 0x800 apart: 0x1000, 0x1800, 0x2000 and 0x2800. The ninth
    // byte is their sum, hence t = 9.
    QCOMPARE(sezioni.byte.left(8), QByteArray::fromHex("1000180020002800"));
    QCOMPARE(sezioni[8], sommaByte(sezioni.byte, 0, 8));
    QCOMPARE(transazione(s, comando(9, 1))[0], 32);
    const Risposta conf = transazione(s, comando(10, 2));
    // Kind 1 sends this address high byte first; kind 3 sends its own low byte first, so the two
    // decodings must not be swapped.
    const int indirizzoConf = conf[0] << 8 | conf[1];
    QVERIFY(indirizzoConf != 0);
    QCOMPARE(transazione(s, comando(4, 2)).report, 1);
    QCOMPARE(transazione(s, comando(7, 2)).report, 1);

    // Write a name into section 2 in two blocks; not loaded yet, so the name
    // request still answers spaces.
    const QByteArray file = QByteArray("ZV4711  ") + QByteArray(40, 'x');
    // The 48 bytes go out as two blocks, at 0x2000 and 0x2020. The second holds only 16 bytes of
    // the file and is filled up with zeros, because the block size reported above is 32.
    for (int off = 0; off < file.size(); off += 32) {
        const Risposta w =
            transazione(s, comando(3, 1, 0x2000 + off, file.mid(off, 32).leftJustified(32, 0), true));
        QCOMPARE(w[0], 0xA5);
    }
    QCOMPARE(s.memoria().mid(0x2000, file.size()), file);
    // The answer is 33 bytes: four names of eight characters and their sum. A section's name shows
    // here only once the configuration says it is loaded, even if its bytes are already in memory.
    const QByteArray nomiVuoti = transazione(s, comando(13, 33, {}, QByteArray(1, 3))).byte.left(32);
    QCOMPARE(nomiVuoti, QByteArray(32, ' '));

    // Read the configuration block as the run does (17-byte summed reads),
    // mark section 2 loaded and write it back.
    QByteArray blocco;
    for (int i = 0; i < 64; i += 16) {
        // Each read returns 17 bytes and their sum, but the address advances by 16 and only the
        // first 16 are kept. The extra byte is needed for the sum to match, so check 17 and store
        // 16.
        const Risposta r = transazione(s, comando(1, 18, indirizzoConf + i));
        QVERIFY(bloccoSommato(r, 17));
        blocco += r.byte.left(16);
    }
    QCOMPARE(blocco, s.memoria().mid(indirizzoConf, 64));
    // These two bytes are the change that makes section 2 count as loaded. They lie in the first
    // 32-byte half, but both halves are written back.
    blocco[6] = '\x80';
    blocco[7] = 2;
    for (int i = 0; i < 64; i += 32)
        QCOMPARE(transazione(s, comando(3, 1, indirizzoConf + i, blocco.mid(i, 32), true))[0], 0xA5);

    const Risposta nomi = transazione(s, comando(13, 33, {}, QByteArray(1, 3)));
    QCOMPARE(nomi.report, 5);
    // Sections 0 and 1 stay as 16 spaces, the name fills the third place and section 3 is blank.
    // On the device's own side nomeSezione drops the padding.
    QCOMPARE(nomi.byte.left(32), QByteArray(16, ' ') + "ZV4711  " + QByteArray(8, ' '));
    QCOMPARE(s.nomeSezione(2), QStringLiteral("ZV4711"));
    QCOMPARE(s.nomeSezione(0), QString());
}

void TestSimulatore::tipo1AggiornamentoAlzaLaVersione()
{
    Simulatore s(1);
    s.impostaIdentificativo(QStringLiteral("QRN00A05"));
    const Risposta conf = transazione(s, comando(10, 2));
    const int indirizzoConf = conf[0] << 8 | conf[1];
    QByteArray blocco = s.memoria().mid(indirizzoConf, 64);
    QVERIFY(blocco[52] != 0x31);

    // Writing the configuration back unchanged is no update.
    QCOMPARE(transazione(s, comando(3, 1, indirizzoConf + 32, blocco.mid(32, 32), true))[0], 0xA5);
    QCOMPARE(identificazione(s, 6), QStringLiteral("QRN00A05"));

    QCOMPARE(transazione(s, comando(3, 1, 0x0580, QByteArray(32, '\x11'), true))[0], 0xA5);
    // Changing byte 52 to 0x31 is what raises the version: the digits in the identification go
    // from 00 to 01. The block written at 0x0580 must survive that step, as the last check
    // confirms.
    blocco[52] = 0x31;
    QCOMPARE(transazione(s, comando(3, 1, indirizzoConf + 32, blocco.mid(32, 32), true))[0], 0xA5);
    QCOMPARE(identificazione(s, 6), QStringLiteral("QRN01A05"));
    QCOMPARE(s.memoria().mid(0x0580, 32), QByteArray(32, '\x11'));
}

void TestSimulatore::tipo2FlashCancellazioneEScrittura()
{
    Simulatore s(2);
    // The name takes the first 25 bytes of a kind 2 section, padded with spaces. Section 1 begins
    // at 0xE400, one section size of 0x400 after section 0.
    QVERIFY(
        s.caricaSezione(1, QByteArray("ZV1234 TV VECCHIO").leftJustified(25, ' ') + QByteArray(100, '\x0F')));
    QCOMPARE(s.nomeSezione(1), QStringLiteral("ZV1234 TV VECCHIO"));

    // Writing over data that was not erased leaves the AND of both.
    const QByteArray nuovo = QByteArray("ZV5678 TV NUOVO").leftJustified(64, ' ');
    // The write is acknowledged even though the stored bytes are wrong: a write can clear bits but
    // not set them. At the third character old '1' (0x31) and new '5' (0x35) combine to 0x31, so
    // '1' stays. An acknowledgement alone does not prove the contents.
    QCOMPARE(transazione(s, comando(3, 1, 0xE400, nuovo, true))[0], 0xA5);
    QVERIFY(s.memoria().mid(0xE400, 64) != nuovo);

    // Erase both halves (the worked frame), then write.
    const QByteArray cancellaBase = comando(2, 1, 0xE400, {}, true);
    QCOMPARE(comando(2, 1, 0xE000, {}, true), QByteArray::fromHex("0907D00502E000E201"));
    QCOMPARE(transazione(s, cancellaBase)[0], 0xA5);
    // One erase command clears 0x200 bytes, so a whole 0x400 section takes two, at 0xE400 and
    // 0xE600. With the first alone the upper half would keep its old data.
    QCOMPARE(transazione(s, comando(2, 1, 0xE600, {}, true))[0], 0xA5);
    QCOMPARE(s.memoria().mid(0xE400, 0x400), QByteArray(0x400, '\xFF'));
    QCOMPARE(s.nomeSezione(1), QString());
    QCOMPARE(transazione(s, comando(3, 1, 0xE400, nuovo, true))[0], 0xA5);
    QCOMPARE(s.memoria().mid(0xE400, 64), nuovo);

    const Risposta nome = transazione(s, comando(1, 26, 0xE400));
    QVERIFY(bloccoSommato(nome, 25));
    QCOMPARE(nome.byte.left(25), nuovo.left(25));
    QCOMPARE(s.nomeSezione(1), QStringLiteral("ZV5678 TV NUOVO"));
    // Section 0 untouched by all this.
    QCOMPARE(s.memoria().mid(0xE000, 0x400), QByteArray(0x400, '\xFF'));
}

void TestSimulatore::tipo3StatoScritturaEChiusura()
{
    Simulatore s(3);
    QVERIFY(s.caricaSezione(0, QByteArray("ZV0100  ") + QByteArray(20, 'a')));
    QVERIFY(s.caricaSezione(2, QByteArray("ZV0300  ") + QByteArray(12, 'c')));

    const Risposta conf = transazione(s, comando(2, 9, 0x6000));
    // The first configuration byte has one bit for each section, 8 for section 0 up to 64 for
    // section 3, and a set bit means empty. With sections 0 and 2 loaded, 16 and 64 remain.
    QCOMPARE(conf[0], 16 + 64);
    const Risposta orig = transazione(s, comando(4, 2));
    const int origine = orig[0] | orig[1] << 8;
    QCOMPARE(origine, 0x6100);
    const Risposta delta = transazione(s, comando(2, 6, origine));
    // The image opens with a length for each section, two bytes each, low byte first: 28, 0 and
    // 20. That table takes eight bytes, so the first section's data starts at origine + 8, and an
    // empty section takes up no room.
    QCOMPARE(delta.byte.left(6), QByteArray::fromHex("1C0000001400"));
    // Names in the image: section 2 follows section 0's 28 bytes.
    QCOMPARE(transazione(s, comando(2, 9, origine + 8)).byte.left(8), QByteArray("ZV0100  "));
    QCOMPARE(transazione(s, comando(2, 9, origine + 8 + 28)).byte.left(8), QByteArray("ZV0300  "));

    // The worked block write: 42 bytes, byte 3 = L - 5, answered with its checksum.
    const QByteArray blocco =
        comando(1, 1, 0x6100, QByteArray::fromHex("010203").leftJustified(32, 0), true, 5);
    QCOMPARE(blocco.size(), 42);
    QCOMPARE(blocco.left(11), QByteArray::fromHex("2A07D02501610020010203"));
    QCOMPARE(blocco.right(2), QByteArray::fromHex("8801"));
    // The same frame announced by the L - 4 rule is refused without effect.
    const QByteArray bloccoL4 =
        comando(1, 1, 0x6100, QByteArray::fromHex("010203").leftJustified(32, 0), true, 4);
    // Kind 3 answers an accepted write with the frame's checksum, not A5, so 0x88 is the value
    // that must not appear. Both frames carry the same checksum, as byte 3 is outside the sum.
    QVERIFY(transazione(s, bloccoL4, 4)[0] != 0x88);
    QCOMPARE(s.nomeSezione(0), QStringLiteral("ZV0100"));
    QCOMPARE(transazione(s, blocco, 5)[0], 0x88);
    QCOMPARE(s.memoria().mid(0x6100, 3), QByteArray::fromHex("010203"));

    // 0x78 is 8 + 16 + 32 + 64, which marks all four sections empty; the names vanish although the
    // data bytes are not erased. The sum is 01 + 60 + 00 + 08 + 78 = E1.
    const QByteArray configurazione = comando(1, 1, 0x6000, QByteArray::fromHex("7800000000000000"), true, 5);
    QCOMPARE(configurazione, QByteArray::fromHex("1207D00D016000087800000000000000E101"));
    QCOMPARE(transazione(s, configurazione, 5)[0], 0xE1);
    QCOMPARE(s.memoria()[0x6000], '\x78');
    for (int i = 0; i < 4; ++i)
        QCOMPARE(s.nomeSezione(i), QString());
    QCOMPARE(transazione(s, comando(0, 1))[0], 0xA5);
}

void TestSimulatore::frameMalformatiRifiutati_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("annunciato"); // empty: no announcement
    QTest::addColumn<QByteArray>("frame");
    const QByteArray scrittura = comando(3, 1, 0x1000, QByteArray(32, 'z'), true);
    QByteArray checksumErrata = scrittura;
    // The checksum is the byte before the closing t, hence size - 2.
    checksumErrata[checksumErrata.size() - 2] =
        static_cast<char>(checksumErrata[checksumErrata.size() - 2] + 1);
    QByteArray byte3Errato = scrittura;
    byte3Errato[3] = static_cast<char>(byte3Errato[3] + 1);
    QByteArray contoErrato = scrittura;
    // Index 7 is the count byte: four header bytes, the command and two address bytes come before
    // it.
    contoErrato[7] = 31;

    QTest::newRow("checksum errata") << 1 << annuncio(scrittura.size() - 4, 2000) << checksumErrata;
    QTest::newRow("senza annuncio") << 1 << QByteArray() << scrittura;
    QTest::newRow("annuncio di altra lunghezza") << 1 << annuncio(scrittura.size() - 3, 2000) << scrittura;
    QTest::newRow("byte 3 errato") << 1 << annuncio(scrittura.size() - 4, 2000) << byte3Errato;
    QTest::newRow("conteggio dati errato") << 1 << annuncio(scrittura.size() - 4, 2000) << contoErrato;
    QTest::newRow("annuncio con il tempo di un altro comando")
        << 1 << annuncio(scrittura.size() - 4, 3000) << scrittura;
    QByteArray tempoErrato = scrittura;
    // The low byte of the time-out goes from D0 to D1, so the command asks for 2001 ms where 2000
    // was announced.
    tempoErrato[2] = static_cast<char>(0xD1);
    QTest::newRow("tempo del comando errato") << 1 << annuncio(scrittura.size() - 4, 2000) << tempoErrato;
    const QByteArray pezzo = comando(3, 1, 0xE000, QByteArray(64, 0), true);
    // The synchronisation looks like an announcement, but its value A5 is 165 and not the 70 of
    // this write, so it must not open the way for it.
    QTest::newRow("tipo 2 dopo sincronizzazione") << 2 << SINCRONIZZAZIONE << pezzo;
    const QByteArray cancellaStorta = comando(2, 1, 0xE010, {}, true);
    QTest::newRow("tipo 2 cancellazione non allineata") << 2 << annuncio(5) << cancellaStorta;
    // 32 bytes from 0xFFF0 would end at 0x10010, past the 16-bit address space. The frame is
    // otherwise well formed, with byte 3 = L - 5 as kind 3 wants.
    const QByteArray oltre = comando(1, 1, 0xFFF0, QByteArray(32, 1), true, 5);
    QTest::newRow("tipo 3 oltre la memoria") << 3 << annuncio(oltre.size() - 5, 2000) << oltre;
}

void TestSimulatore::frameMalformatiRifiutati()
{
    QFETCH(int, tipo);
    QFETCH(QByteArray, annunciato);
    QFETCH(QByteArray, frame);
    Simulatore s(tipo);
    const QByteArray prima = s.memoria();
    if (!annunciato.isEmpty())
        QVERIFY(scambia(s, annunciato).report == 1);
    const Risposta r = scambia(s, frame);
    QCOMPARE(r.report, 1);
    // Fails acknowledgement, checksum echo and every summed check.
    QVERIFY(r[0] != 0xA5);
    // Kind 3 accepts a write by returning its checksum, so the answer must avoid that value as
    // well as A5. Comparing the whole memory then shows that nothing was written in part.
    QVERIFY(r[0] != static_cast<std::uint8_t>(frame[frame.size() - 2]));
    QCOMPARE(s.memoria(), prima);
    // The device is not left confused: the next proper transaction works.
    QVERIFY(sincronizza(s));
    QVERIFY(!identificazione(s, tipo == 2 ? 1 : 6).isNull());
}

void TestSimulatore::spazzaturaNonFaCadere()
{
    for (int tipo = 0; tipo <= 3; ++tipo) {
        Simulatore s(tipo);
        auto canale = s.apri(VENDOR_ID, PRODUCT_ID);
        QVERIFY(canale);
        // The generator has a fixed seed for each kind, so a failure comes back on every run. The
        // byte is taken from bit 16 upwards because the lowest bits of such a generator repeat
        // after few steps.
        std::uint32_t x = 12345u + tipo;
        for (int i = 0; i < 5000; ++i) {
            ReportUscita r{};
            for (auto &b : r) {
                x = x * 1103515245u + 12345u;
                b = static_cast<std::uint8_t>(x >> 16);
            }
            QVERIFY(canale->scrivi(r));
            ReportIngresso in{};
            // Empties the queue after each report, without waiting, so answers to frames the noise
            // happens to form do not pile up.
            while (canale->leggi(in, 0) == 8) {
            }
        }
        canale.reset();
        // Whatever half-frame the noise left is flushed by its own length;
        // pad with zero-length reports until a sync gets its answer.
        for (int i = 0; i < 40 && !sincronizza(s) && tipo != 0; ++i) {
        }
        if (tipo != 0)
            QVERIFY(sincronizza(s));
    }
}

void TestSimulatore::guastoSilenzioESpazzaturaERispostaCorta()
{
    Simulatore silente(1);
    silente.guasti().silenzioDopo = 2;
    // The counter counts answers: two are normal and the third is the first to be silent.
    QVERIFY(sincronizza(silente));
    QVERIFY(sincronizza(silente));
    const Risposta muto = scambia(silente, SINCRONIZZAZIONE);
    QCOMPARE(muto.report, 1); // the programmer still answers, with zeros
    QCOMPARE(muto[0], 0);

    Simulatore sporco(1);
    sporco.guasti().spazzaturaDopo = 0;
    const Risposta r = scambia(sporco, SINCRONIZZAZIONE);
    QCOMPARE(r.report, 1);
    QVERIFY(r[0] != 0xA5);
    QCOMPARE(identificazione(sporco, 6), QString());

    Simulatore corto(1);
    corto.guasti().rispostaCortaDopo = 1;
    QVERIFY(scambia(corto, annuncio(4)).report == 1);
    // The first answer, the echo, is whole. From then on each answer comes one report short, so
    // two due become one here, and the one due to the synchronisation below becomes none.
    QCOMPARE(scambia(corto, comando(6, 9, 0xFFB0)).report, 1); // two due
    QCOMPARE(scambia(corto, SINCRONIZZAZIONE).report, 0);
}

void TestSimulatore::guastoScollegamento()
{
    Simulatore s(1);
    s.guasti().scollegaDopo = 3;
    // This handle stays open through the whole test while scambia opens others beside it, to show
    // what happens to a handle that outlives the device.
    auto vecchio = s.apri(VENDOR_ID, PRODUCT_ID);
    QVERIFY(vecchio);
    QVERIFY(!s.apri(0x1234, PRODUCT_ID));
    for (int i = 0; i < 3; ++i)
        QVERIFY(sincronizza(s)); // the third answer is still delivered
    const Risposta dopo = scambia(s, SINCRONIZZAZIONE);
    QVERIFY(!dopo.aperto);
    ReportIngresso in{};
    // -1 means that the device is gone, unlike the 0 of a read that merely found nothing in time;
    // a client has to tell these apart.
    QCOMPARE(vecchio->leggi(in, 10), -1);
    QVERIFY(!vecchio->scrivi(ReportUscita{}));

    // Plugged back: found again, but a handle from before stays dead.
    s.guasti().scollegaDopo.reset();
    QVERIFY(sincronizza(s));
    QCOMPARE(vecchio->leggi(in, 10), -1);

    s.guasti().scollegato = true;
    QVERIFY(!s.apri(VENDOR_ID, PRODUCT_ID));
    s.guasti().scollegato = false;
    QVERIFY(sincronizza(s));
}

void TestSimulatore::guastoSerieInterrotta()
{
    Simulatore s(2);
    s.guasti().rompiSerieOgni = 4;
    QString esiti;
    for (int i = 0; i < 9; ++i)
        esiti += sincronizza(s) ? QLatin1Char('+') : QLatin1Char('-');
    // Every fourth exchange fails, here the fourth and the eighth, and the one right after each
    // works again, so one retry is enough to get through.
    QCOMPARE(esiti, QStringLiteral("+++-+++-+"));
}

void TestSimulatore::guastoEcoErrata()
{
    Simulatore s(1);
    // Aimed at the second 8-byte command (announced as 4): the identification
    // passes, the name request after it does not.
    s.guasti().ecoErrataAnnuncio = 4;
    s.guasti().ecoErrataSalta = 1;
    QCOMPARE(identificazione(s, 6), QStringLiteral("QRN02A05"));
    const Risposta eco = scambia(s, annuncio(4));
    // The first announcement of 4 is let through by ecoErrataSalta; this is the second, and its
    // echo is one too high. transazione would stop here and not send the command.
    QCOMPARE(eco[0], 5);
    QCOMPARE(scambia(s, annuncio(2))[0], 2); // other lengths unaffected
}

void TestSimulatore::guastoChecksumErrata()
{
    Simulatore s(2);
    s.caricaSezione(0, QByteArray("ZV1 A").leftJustified(25, ' '));
    s.caricaSezione(1, QByteArray("ZV2 B").leftJustified(25, ' '));
    s.guasti().checksumErrataComando = 1;
    s.guasti().checksumErrataIndirizzo = 0xE400;
    // For kind 2 the identification is also command 1, at address 0xFFB0. Only the limit to 0xE400
    // keeps it intact; once that is removed below, it is spoilt as well.
    QCOMPARE(identificazione(s, 1), QStringLiteral("VNT01B03"));
    QVERIFY(bloccoSommato(transazione(s, comando(1, 26, 0xE000)), 25));
    QVERIFY(!bloccoSommato(transazione(s, comando(1, 26, 0xE400)), 25));

    s.guasti().checksumErrataIndirizzo.reset();
    QCOMPARE(identificazione(s, 1), QString());
    s.guasti().checksumErrataComando = 2; // erase: acknowledgement spoilt, erase done
    QVERIFY(transazione(s, comando(2, 1, 0xE000, {}, true))[0] != 0xA5);
}

void TestSimulatore::guastoScritturaRifiutata_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("sempre");
    QTest::addColumn<QString>("esiti");
    // Blocks count from 0, so block 1 is the second. Refused once, it passes on the next try and
    // two more blocks follow; refused always, the four remaining tries all go to it.
    QTest::newRow("tipo 1 una volta") << 1 << false << "+-+++";
    QTest::newRow("tipo 1 sempre") << 1 << true << "+----";
    QTest::newRow("tipo 3 una volta") << 3 << false << "+-+++";
}

void TestSimulatore::guastoScritturaRifiutata()
{
    QFETCH(int, tipo);
    QFETCH(bool, sempre);
    QFETCH(QString, esiti);
    Simulatore s(tipo);
    s.guasti().scritturaRifiutataBlocco = 1;
    s.guasti().scritturaRifiutataSempre = sempre;
    const int meno = tipo == 3 ? 5 : 4;
    // Each block is retried until accepted, as a run would (up to its limit).
    QString visti;
    int blocco = 0;
    for (int tentativo = 0; tentativo < 5; ++tentativo) {
        // Each block has its own letter, so the memory comparison below cannot succeed on bytes
        // left by another block.
        const QByteArray dati(32, static_cast<char>('A' + blocco));
        const QByteArray f = comando(tipo == 3 ? 1 : 3, 1, 0x6100 + 32 * blocco, dati, true, meno);
        const Risposta r = transazione(s, f, meno);
        const bool ok = r[0] == (tipo == 3 ? static_cast<std::uint8_t>(f[f.size() - 2]) : 0xA5);
        visti += ok ? QLatin1Char('+') : QLatin1Char('-');
        // Ties the answer to the effect: the block is in memory exactly when the write was
        // acknowledged. A refusal that still wrote, or an acknowledgement that did not, fails
        // here.
        QCOMPARE(s.memoria().mid(0x6100 + 32 * blocco, 32) == dati, ok);
        blocco += ok;
    }
    QCOMPARE(visti, esiti);
}

void TestSimulatore::salvaCaricaAndataRitorno()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("telecomando.sim"));
    Simulatore s(3);
    s.impostaIdentificativo(QStringLiteral("X3Y00Z07"));
    QVERIFY(s.caricaSezione(1, QByteArray("ZV9000  payload")));
    QVERIFY(s.salva(percorso));

    // Starts as another kind on purpose, so the check on tipo proves that loading replaces the
    // kind along with the memory.
    Simulatore altro(1);
    QVERIFY(altro.carica(percorso));
    QCOMPARE(altro.tipo(), 3);
    QCOMPARE(altro.memoria(), s.memoria());
    QCOMPARE(altro.nomeSezione(1), QStringLiteral("ZV9000"));
    // The loaded remote speaks kind 3 over the wire.
    QCOMPARE(identificazione(altro, 6), QStringLiteral("X3Y00Z07"));
    // Section 1 is loaded, so its bit 16 is cleared from 0x78 and leaves 0x68.
    QCOMPARE(transazione(altro, comando(2, 9, 0x6000))[0], 0x78 & ~16);

    QFile f(percorso);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Pins the text header that opens the file: the identification is written in hexadecimal, 58
    // for X and 33 for 3, and an empty line closes the header.
    QVERIFY(f.readAll().startsWith("VARDOSIM 1\ntipo 3\nidentificativo 58335930305A3037\n\n"));
}

void TestSimulatore::caricaRifiutaFileGuasti()
{
    QTemporaryDir cartella;
    Simulatore buono(2);
    const QString percorso = cartella.filePath(QStringLiteral("buono.sim"));
    QVERIFY(buono.salva(percorso));
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray integro = f.readAll();

    // The replacements rely on text that is really in the file: 56 is the V that starts kind 2's
    // default identification. If that default changes, the replacement finds nothing and the entry
    // becomes a good file.
    const QList<QByteArray> guasti = {
        integro.left(integro.size() - 1),
        integro + 'x',
        QByteArray(integro).replace("tipo 2", "tipo 7"),
        QByteArray(integro).replace("VARDOSIM 1", "VARDOSIM 9"),
        QByteArray(integro).replace("identificativo 56", "identificativo 5G"),
        QByteArray(),
    };
    for (const QByteArray &contenuto : guasti) {
        const QString p = cartella.filePath(QStringLiteral("guasto.sim"));
        QFile g(p);
        QVERIFY(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(contenuto);
        g.close();
        Simulatore s(1);
        const QByteArray prima = s.memoria();
        // Loading is all or nothing. The target is kind 1 and the files come from kind 2, so a
        // load that stopped halfway would show in either the kind or the memory.
        QVERIFY(!s.carica(p));
        QCOMPARE(s.tipo(), 1);
        QCOMPARE(s.memoria(), prima);
    }
    Simulatore s(1);
    QVERIFY(!s.carica(cartella.filePath(QStringLiteral("manca.sim"))));
}

void TestSimulatore::annuncioSoloInFormaEsatta_data()
{
    QTest::addColumn<QByteArray>("annunciato");
    QTest::addColumn<bool>("accettato");
    // Announcing the 8-byte identification (count 4), time-out 3000.
    QTest::newRow("exact") << QByteArray::fromHex("060BB8010401") << true;
    QTest::newRow("answer length 2") << QByteArray::fromHex("060BB8010402") << false;
    QTest::newRow("time-out 1000") << QByteArray::fromHex("0603E8010401") << false;
    QTest::newRow("time-out 2000, the command wants 3000") << QByteArray::fromHex("0607D0010401") << false;
}

// Only a frame shaped exactly like an announcement, with the time-out of the
// command that follows, lets that command through.
void TestSimulatore::annuncioSoloInFormaEsatta()
{
    QFETCH(QByteArray, annunciato);
    QFETCH(bool, accettato);
    Simulatore s(1);
    (void)scambia(s, annunciato);
    const Risposta r = scambia(s, comando(6, 9, 0xFFB0));
    // A refused command still returns the two reports its t = 9 calls for, so the count says
    // nothing about success; only the text does.
    QCOMPARE(r.report, 2);
    QCOMPARE(r.byte.left(8) == QByteArray("QRN02A05"), accettato);
}

// An answer the client did not read stays in the programmer and comes back
// as the first report of the next exchange.
void TestSimulatore::risposteNonLetteRestano()
{
    Simulatore s(1);
    {
        // The inner block closes the channel after writing and without reading, which scambia
        // never does, so the report is built by hand here.
        auto canale = s.apri(VENDOR_ID, PRODUCT_ID);
        ReportUscita report{};
        for (int k = 0; k < SINCRONIZZAZIONE.size(); ++k)
            report[1 + k] = static_cast<std::uint8_t>(SINCRONIZZAZIONE[k]);
        QVERIFY(canale->scrivi(report));
    }
    QCOMPARE(s.reportNonLetti(), 0);
    const Risposta r = scambia(s, FINE);
    // The late report is counted when the next exchange comes upon it, not when the channel
    // closes, which is why the counter was still 0 above.
    QCOMPARE(s.reportNonLetti(), 1);
    QCOMPARE(r.report, 2);
    QCOMPARE(r[0], 0xA5); // the synchronisation's answer, read late
    // Index 8 is the first byte of the second report, the end frame's own answer. A client that
    // reads one report per exchange would stay one answer behind from here on.
    QCOMPARE(r[8], 100);
}

void TestSimulatore::passoReale_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("reale");
    QTest::addColumn<bool>("subito"); // the answer is there for a read that does not wait
    QTest::newRow("no remote, at once") << 0 << false << true;
    QTest::newRow("no remote, real pace: the frame's 10 ms first") << 0 << true << false;
    QTest::newRow("remote, real pace: a millisecond on the wire") << 1 << true << false;
    QTest::newRow("remote, at once") << 1 << false << true;
}

// At the real pace an answer reaches the host only after the wire and, with
// no remote, the frame's time-out; it does come within the read's wait.
void TestSimulatore::passoReale()
{
    QFETCH(int, tipo);
    QFETCH(bool, reale);
    QFETCH(bool, subito);
    Simulatore s(tipo);
    s.impostaPasso(reale ? Passo::Reale : Passo::Immediato);
    auto canale = s.apri(VENDOR_ID, PRODUCT_ID);
    ReportUscita report{};
    for (int k = 0; k < SINCRONIZZAZIONE.size(); ++k)
        report[1 + k] = static_cast<std::uint8_t>(SINCRONIZZAZIONE[k]);
    QVERIFY(canale->scrivi(report));
    ReportIngresso in{};
    // A wait of 0 asks only for what is already there. At the real pace it must return 0, not -1:
    // the answer is late, but the device is still present.
    QCOMPARE(canale->leggi(in, 0), subito ? 8 : 0);
    if (!subito)
        QCOMPARE(canale->leggi(in, 1000), 8);
    QCOMPARE(in[0], tipo == 0 ? 0 : 0xA5);
}

// Supplies a main with a QCoreApplication and no graphics, so the tests run without a display. The
// include after it is needed because the class with Q_OBJECT is defined in this .cpp and not in a
// header.
QTEST_GUILESS_MAIN(TestSimulatore)
#include "test_simulatore.moc"
