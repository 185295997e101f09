/*
 * Checks the fill of a progress bar, whose width is the value times the bar's width divided by the
 * maximum, cut to a whole number. The fill is worked out when the value is set, so size and
 * maximum are given before the value. Further tests cover values outside the normal range and a
 * bar resized in pixels while its measures are in twips.
 */
#include "controls/progressBar.h"

#include <QTest>

using vardo::progressBar;

class TestProgressBar : public QObject
{
    Q_OBJECT
private slots:
    void riempimento_data()
    {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<int>("massimo");
        QTest::addColumn<int>("valore");
        QTest::addColumn<int>("atteso");
        QTest::newRow("half truncates") << 9015 << 10 << 5 << 4507;
        QTest::newRow("third") << 9015 << 3 << 1 << 3005;
        QTest::newRow("full is the whole width") << 9015 << 3 << 3 << 9015;
        QTest::newRow("zero") << 9015 << 3 << 0 << 0;
        QTest::newRow("two thirds") << 100 << 3 << 2 << 66;
        // v x W is a whole number for whole inputs: the division's truncation
        // is what decides these.
        QTest::newRow("odd width") << 9045 << 2 << 1 << 4522;
        // 11 x 9015 / 10 is 9916.5. The value is not limited to the maximum, so the fill is wider
        // than the bar.
        QTest::newRow("value above max overflows the outline") << 9015 << 10 << 11 << 9916;
        // The product 32767 x 9015 is 295,394,505, far beyond 16 bits, so it has to be formed in a
        // wider type.
        QTest::newRow("largest 16-bit values") << 9015 << 32767 << 32767 << 9015;
        QTest::newRow("one step of many") << 9015 << 32767 << 1 << 0;
    }
    void riempimento()
    {
        QFETCH(int, larghezza);
        QFETCH(int, massimo);
        QFETCH(int, valore);
        QFETCH(int, atteso);
        progressBar barra;
        barra.dimensiona(larghezza, 405);
        barra.setMax(qint16(massimo));
        barra.setValue(qint16(valore));
        QCOMPARE(barra.larghezzaRiempimento(), atteso);
        QCOMPARE(barra.value(), qint16(valore));
    }

    void maxDaSoloNonCambiaIlRiempimento()
    {
        progressBar barra;
        barra.dimensiona(9015, 405);
        barra.setMax(10);
        barra.setValue(5);
        barra.setMax(3);
        // Still 5 x 9015 / 10; with the new maximum of 3 it would be 15025.
        QCOMPARE(barra.larghezzaRiempimento(), 4507);
        QCOMPARE(barra.max(), qint16(3));
    }

    void fuoriContratto()
    {
        // max 0 and negative values are never written by the runs; they must
        // still leave a drawable, empty fill.
        QCOMPARE(progressBar::calcolaLarghezza(5, 9015, 0), 0);
        // The plain formula would give -4507 here; the result stops at 0.
        QCOMPARE(progressBar::calcolaLarghezza(-5, 9015, 10), 0);
    }

    void ridimensionamento()
    {
        progressBar barra;
        barra.dimensiona(6000, 300);
        QCOMPARE(barra.contorno(), QSize(5995, 295));
        QCOMPARE(barra.altezzaRiempimento(), 235);

        // Resized from outside in pixels: 600 x 27 px are 9000 x 405 twips.
        barra.setMax(2);
        barra.resize(600, 27);
        // Set after the resize, so the fill uses the new width: 600 x 15 = 9000 twips, and 1 x
        // 9000 / 2 = 4500.
        barra.setValue(1);
        QCOMPARE(barra.dimensioniTwips(), QSize(9000, 405));
        QCOMPARE(barra.contorno(), QSize(8995, 400));
        QCOMPARE(barra.larghezzaRiempimento(), 4500);
    }
};

QTEST_MAIN(TestProgressBar)
#include "test_progressBar.moc"
