// The scale that makes the largest window, frame included, fit the screen:
// the screens the program must serve, at the scales users set.

#include "app/Scala.h"

#include <QTest>

class TestScala : public QObject
{
    Q_OBJECT
private slots:
    void scala_data()
    {
        QTest::addColumn<QSize>("schermo"); // available area, device pixels
        QTest::addColumn<double>("rapporto");
        QTest::addColumn<double>("fattore"); // QT_SCALE_FACTOR in force
        QTest::addColumn<bool>("cambia");
        QTest::newRow("1366x768 at 100%") << QSize(1366, 768) << 1.0 << 1.0 << false;
        QTest::newRow("1366x768 with a panel at 100%") << QSize(1366, 728) << 1.0 << 1.0 << false;
        QTest::newRow("1366x768 at 125%") << QSize(1366, 768) << 1.25 << 1.25 << true;
        QTest::newRow("1280x1024 at 200%") << QSize(1280, 1024) << 2.0 << 2.0 << true;
        QTest::newRow("1280x1024 at 200%, half of it the screen's own")
            << QSize(1280, 1024) << 2.0 << 1.0 << true;
        QTest::newRow("1920x1080 at 150%") << QSize(1920, 1080) << 1.5 << 1.5 << false;
        QTest::newRow("1920x1080 at 200%") << QSize(1920, 1080) << 2.0 << 2.0 << true;
        QTest::newRow("3840x2160 at 200%") << QSize(3840, 2160) << 2.0 << 2.0 << false;
    }
    void scala()
    {
        QFETCH(QSize, schermo);
        QFETCH(double, rapporto);
        QFETCH(double, fattore);
        QFETCH(bool, cambia);
        const std::optional<double> nuovo = vardo::scalaAdattata(schermo, rapporto, fattore);
        QCOMPARE(nuovo.has_value(), cambia);
        // The ratio the windows get, and their size on screen with the frame.
        const double effettivo = nuovo ? rapporto * *nuovo / fattore : rapporto;
        const double larghezza = vardo::FINESTRA_MASSIMA.width() * effettivo + vardo::CORNICE_FISICA.width();
        const double altezza = vardo::FINESTRA_MASSIMA.height() * effettivo + vardo::CORNICE_FISICA.height();
        QVERIFY2(larghezza <= schermo.width() + 0.5 && altezza <= schermo.height() + 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(larghezza).arg(altezza)));
        // As large as fits: within a pixel of the limit.
        if (nuovo)
            QVERIFY(schermo.height() - altezza < 1.5 || schermo.width() - larghezza < 1.5);
    }
};

QTEST_GUILESS_MAIN(TestScala)
#include "test_scala.moc"
