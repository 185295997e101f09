// The hidapi adapter, compiled against a fake of the hidapi functions.

#include "hidapi_finto.h"
#include "programmer/AdattatoreHidapi.h"

#include <QtTest>

using namespace vardo;

namespace
{

// The fields left out keep their defaults: present, and willing to open.
finto::Dispositivo programmatore(const std::string &percorso)
{
    return {percorso, VENDOR_ID, PRODUCT_ID};
}

} // namespace

// Each test describes the bus in finto::stato(), drives the adapter through apri, scrivi and
// leggi, and then checks both the results and the calls the fake recorded.
class TestHidapiFinto : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so counts and devices never
    // carry over.
    void init() { finto::azzera(); }
    void sceltaDelDispositivo_data();
    void sceltaDelDispositivo();
    void scrittura_data();
    void scrittura();
    void lettura_data();
    void lettura();
    void scollegatoERicollegatoTraDueScambi();
    void nodoRiusatoDaAltroDispositivo();
    void inizializzazioneUnaVolta();
};

void TestHidapiFinto::sceltaDelDispositivo_data()
{
    using L = std::vector<finto::Dispositivo>;
    using P = std::vector<std::string>;
    QTest::addColumn<L>("dispositivi");
    QTest::addColumn<P>("aperture"); // every open attempted, in order
    QTest::addColumn<bool>("trovato");
    QTest::addColumn<bool>("senzaPermesso"); // on the bus, but nothing could be opened

    finto::Dispositivo chiuso = programmatore("/c");
    chiuso.apribile = false;
    // /b has the right vendor but another product, so both ids must match before anything is
    // opened. /d is left alone because /c already opened.
    QTest::newRow("altri prima del programmatore")
        << L{{"/a", 0x1234, 0x0001}, {"/b", VENDOR_ID, 0x0066}, programmatore("/c"), programmatore("/d")}
        << P{"/c"} << true << false;
    // A path listed twice is tried once: after /c fails, the next attempt is /d.
    QTest::newRow("percorso ripetuto che non si apre")
        << L{chiuso, chiuso, programmatore("/d")} << P{"/c", "/d"} << true << false;
    QTest::newRow("nessuno si apre") << L{chiuso, chiuso} << P{"/c"} << false << true;
    // Nothing with the right identity is on the bus, so the absence must not be reported as a
    // device that could not be opened.
    QTest::newRow("nessun programmatore") << L{{"/a", 0x1234, 0x0001}} << P{} << false << false;
    QTest::newRow("nessun dispositivo") << L{} << P{} << false << false;
}

void TestHidapiFinto::sceltaDelDispositivo()
{
    QFETCH(std::vector<finto::Dispositivo>, dispositivi);
    QFETCH(std::vector<std::string>, aperture);
    QFETCH(bool, trovato);
    QFETCH(bool, senzaPermesso);
    finto::stato().dispositivi = dispositivi;
    AdattatoreHidapi hid;
    {
        // The channel lives only in this block: one handle is open inside it, and none must be
        // left after it.
        auto canale = hid.apri(VENDOR_ID, PRODUCT_ID);
        QCOMPARE(bool(canale), trovato);
        if (!trovato)
            QCOMPARE(hid.assenza() == DispositivoHid::Assenza::NonApribile, senzaPermesso);
        QCOMPARE(finto::stato().aperture, aperture);
        QCOMPARE(finto::stato().maniglieAperte, trovato ? 1 : 0);
        // The device list must be freed on every outcome, also when nothing was found or opened.
        QCOMPARE(finto::stato().enumerazioniAperte, 0);
    }
    QCOMPARE(finto::stato().maniglieAperte, 0);
}

void TestHidapiFinto::scrittura_data()
{
    // Goes into Stato::esitoScrittura, where 0 stands for the full length, here nine. Other values
    // are returned as they are, so 65 and 8 both count as success and only the negative one fails.
    QTest::addColumn<int>("esito");
    QTest::addColumn<bool>("riuscita");
    QTest::newRow("nove byte") << 0 << true;
    QTest::newRow("riempito dal sistema") << 65 << true;
    QTest::newRow("meno di nove non e' errore") << 8 << true;
    QTest::newRow("errore") << -1 << false;
}

void TestHidapiFinto::scrittura()
{
    QFETCH(int, esito);
    QFETCH(bool, riuscita);
    finto::stato().dispositivi = {programmatore("/p")};
    finto::stato().esitoScrittura = esito;
    AdattatoreHidapi hid;
    auto canale = hid.apri(VENDOR_ID, PRODUCT_ID);
    QVERIFY(canale);
    const ReportUscita report{0, 6, 0, 10, 1, 0xA5, 1, 0, 0};
    QCOMPARE(canale->scrivi(report), riuscita);
    QCOMPARE(finto::stato().scritti.size(), size_t(1));
    // All nine bytes must reach hid_write unchanged, the leading zero included, which hidapi takes
    // as the report number.
    QCOMPARE(finto::stato().scritti[0], std::vector<unsigned char>(report.begin(), report.end()));
}

void TestHidapiFinto::lettura_data()
{
    QTest::addColumn<std::vector<unsigned char>>("dati"); // empty: nothing arrives
    QTest::addColumn<bool>("errore");
    QTest::addColumn<int>("attesaChiesta");
    QTest::addColumn<int>("esito");
    QTest::addColumn<int>("attesaFatta");
    QTest::addColumn<QByteArray>("report");
    const std::vector<unsigned char> otto{0xA5, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("un report") << otto << false << 3000 << 8 << 3000
                               << QByteArray::fromHex("A501020304050607");
    // One byte arrives, yet the adapter reports 8 and fills the other seven with zeros.
    QTest::newRow("report corto") << std::vector<unsigned char>{0x64} << false << 10 << 8 << 10
                                  << QByteArray::fromHex("6400000000000000");
    QTest::newRow("tempo scaduto") << std::vector<unsigned char>{} << false << 20 << 0 << 20 << QByteArray();
    // Data is waiting, but the fake looks at the error first and returns -1.
    QTest::newRow("errore") << otto << true << 20 << -1 << 20 << QByteArray();
    // hidapi would block without end on -1; the adapter must pass TIMEOUT_LETTURA_MS instead.
    QTest::newRow("attesa infinita limitata")
        << otto << false << -1 << 8 << TIMEOUT_LETTURA_MS << QByteArray::fromHex("A501020304050607");
}

void TestHidapiFinto::lettura()
{
    QFETCH(std::vector<unsigned char>, dati);
    QFETCH(bool, errore);
    QFETCH(int, attesaChiesta);
    QFETCH(int, esito);
    QFETCH(int, attesaFatta);
    QFETCH(QByteArray, report);
    finto::stato().dispositivi = {programmatore("/p")};
    if (!dati.empty())
        finto::stato().daLeggere.push_back(dati);
    finto::stato().erroreLettura = errore;
    AdattatoreHidapi hid;
    auto canale = hid.apri(VENDOR_ID, PRODUCT_ID);
    QVERIFY(canale);
    ReportIngresso in;
    // A filler other than zero, so that padding the adapter failed to write would show.
    in.fill(0xEE);
    QCOMPARE(canale->leggi(in, attesaChiesta), esito);
    // Also checks that one call to leggi makes exactly one read.
    QCOMPARE(finto::stato().attese, std::vector<int>{attesaFatta});
    if (esito == 8)
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(in.data()), 8), report);
}

void TestHidapiFinto::scollegatoERicollegatoTraDueScambi()
{
    finto::stato().dispositivi = {{"/a", 0x1234, 1}, programmatore("/p")};
    AdattatoreHidapi hid;
    // The channel returned is a temporary, closed at the end of the statement, so the next call
    // has to open the device again.
    QVERIFY(hid.apri(VENDOR_ID, PRODUCT_ID));
    // While nothing changes, the next exchange needs no enumeration.
    QVERIFY(hid.apri(VENDOR_ID, PRODUCT_ID));
    QCOMPARE(finto::stato().enumerazioni, 1);

    // Pulled out while a handle is open: that handle fails; the next exchange
    // finds nothing.
    auto canale = hid.apri(VENDOR_ID, PRODUCT_ID);
    // From here the fake finds nothing at /p, so reads and writes fail on the handle already open.
    finto::stato().dispositivi[1].presente = false;
    ReportIngresso in{};
    QCOMPARE(canale->leggi(in, 10), -1);
    QVERIFY(!canale->scrivi(ReportUscita{}));
    canale.reset();
    QVERIFY(!hid.apri(VENDOR_ID, PRODUCT_ID));

    // Plugged back on another node: found by the next exchange.
    finto::stato().dispositivi.push_back(programmatore("/q"));
    // Forgets the earlier attempts, so the list below shows that only /q was tried and the old
    // path no longer was.
    finto::stato().aperture.clear();
    QVERIFY(hid.apri(VENDOR_ID, PRODUCT_ID));
    QCOMPARE(finto::stato().aperture, (std::vector<std::string>{"/q"}));
    QCOMPARE(finto::stato().maniglieAperte, 0);
    QCOMPARE(finto::stato().enumerazioniAperte, 0);
}

void TestHidapiFinto::nodoRiusatoDaAltroDispositivo()
{
    finto::stato().dispositivi = {programmatore("/p")};
    AdattatoreHidapi hid;
    QVERIFY(hid.apri(VENDOR_ID, PRODUCT_ID));
    // The programmer leaves and a keyboard takes its node.
    finto::stato().dispositivi[0] = {"/p", 0x046D, 0xC31C};
    // The node still opens, but the handle now shows another identity. The adapter must refuse it
    // and close it again, hence no open handles below.
    QVERIFY(!hid.apri(VENDOR_ID, PRODUCT_ID));
    QCOMPARE(finto::stato().maniglieAperte, 0);
    // And when the programmer comes back elsewhere, it is found.
    finto::stato().dispositivi.push_back(programmatore("/r"));
    QVERIFY(hid.apri(VENDOR_ID, PRODUCT_ID));
}

// The count in Stato restarts with every test while hidapi is started once per process. Six opens
// over two adapters may therefore add one start at most.
void TestHidapiFinto::inizializzazioneUnaVolta()
{
    finto::stato().dispositivi = {programmatore("/p")};
    AdattatoreHidapi primo;
    AdattatoreHidapi secondo;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(primo.apri(VENDOR_ID, PRODUCT_ID));
        QVERIFY(secondo.apri(VENDOR_ID, PRODUCT_ID));
    }
    // Earlier tests of this process may already have started hidapi.
    QVERIFY(finto::stato().inizializzazioni <= 1);
}

QTEST_GUILESS_MAIN(TestHidapiFinto)
#include "test_hidapi_finto.moc"
