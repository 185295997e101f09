// The wire trace, written by the decorator over the simulated programmer.

#include "programmer/DispositivoTracciato.h"
#include "programmer/Simulatore.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vardo;

// Runs the tracing decorator over a simulated programmer and compares the trace file byte for
// byte. One test expects a line for the write and the read that succeed and none for the time-out;
// the other expects none from calls that fail. Each test works in its own temporary folder.
class TestTraccia : public QObject
{
    Q_OBJECT

private slots:
    void scambioDiSincronizzazione();
    void nessunDispositivoNessunaRiga();
};

void TestTraccia::scambioDiSincronizzazione()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("traccia.txt"));
    {
        // Earlier content, which the trace must keep and append to. The block closes the file
        // before the decorator gets the path.
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("prima\n");
    }
    Simulatore simulatore(1);
    DispositivoTracciato tracciato(simulatore, percorso);
    auto canale = tracciato.apri(VENDOR_ID, PRODUCT_ID);
    QVERIFY(canale);
    const ReportUscita sincro{0x00, 0x06, 0x00, 0x0A, 0x01, 0xA5, 0x01, 0x00, 0x00};
    QVERIFY(canale->scrivi(sincro));
    ReportIngresso in{};
    QCOMPARE(canale->leggi(in, 50), 8);
    QCOMPARE(in[0], 0xA5);
    QCOMPARE(canale->leggi(in, 50), 0); // a time-out leaves no line

    QFile f(percorso);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("prima\n"
                                     "OUT 00 06 00 0A 01 A5 01 00 00\n"
                                     "IN A5 00 00 00 00 00 00 00\n"));
}

void TestTraccia::nessunDispositivoNessunaRiga()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("traccia.txt"));
    auto simulatore = std::make_unique<Simulatore>(2);
    // Taken before the move: afterwards the decorator holds the simulator, and the test still
    // needs to unplug it.
    Simulatore &s = *simulatore;
    DispositivoTracciato tracciato(std::move(simulatore), percorso);
    auto canale = tracciato.apri(VENDOR_ID, PRODUCT_ID);
    QVERIFY(canale);
    s.guasti().scollegato = true;
    QVERIFY(!canale->scrivi(ReportUscita{0, 6, 0, 10, 1, 0xA5, 1, 0, 0}));
    ReportIngresso in{};
    QCOMPARE(canale->leggi(in, 50), -1);
    QVERIFY(!tracciato.apri(VENDOR_ID, PRODUCT_ID));
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Empty but present: a read-only open fails on a missing file, so the file must exist even
    // without a line.
    QCOMPARE(f.readAll(), QByteArray());
}

QTEST_GUILESS_MAIN(TestTraccia)
#include "test_simulatore_traccia.moc"
