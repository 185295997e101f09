// Smoke test of the real adapter and the unmodified hidapi library against a
// scripted hidraw device 0c70:0065. Runs under umockdev-run, which supplies
// the device description (programmatore.umockdev) and the read/write script
// of /dev/hidraw0 (programmatore.script).

#include "programmer/AdattatoreHidapi.h"

#include <QtTest>

using namespace vardo;

class TestHidapiUmockdev : public QObject
{
    Q_OBJECT

private slots:
    void sincronizzazioneConProgrammatoreScriptato();
};

void TestHidapiUmockdev::sincronizzazioneConProgrammatoreScriptato()
{
    if (qEnvironmentVariableIsEmpty("UMOCKDEV_DIR"))
        QSKIP("needs umockdev-run");
    auto hid = creaDispositivoHidapi();
    // Two exchanges: the second one goes through the remembered path.
    for (int scambio = 0; scambio < 2; ++scambio) {
        auto canale = hid->apri(VENDOR_ID, PRODUCT_ID);
        QVERIFY2(canale, qPrintable(QStringLiteral(
                                        "exchange %1: the scripted programmer was not found or did not open")
                                        .arg(scambio)));
        QVERIFY(canale->scrivi(ReportUscita{0x00, 0x06, 0x00, 0x0A, 0x01, 0xA5, 0x01, 0x00, 0x00}));
        ReportIngresso risposta{};
        QCOMPARE(canale->leggi(risposta, 2000), 8);
        QCOMPARE(risposta[0], 0xA5);
    }
    QVERIFY(!hid->apri(VENDOR_ID, 0x0066));
}

QTEST_GUILESS_MAIN(TestHidapiUmockdev)
#include "test_hidapi_umockdev.moc"
