// The focus mark follows the focused control wherever it goes while it keeps
// the focus (moved, resized, its container moved), and never rings a control
// that is not shown.
#include "controls/SegnoFuoco.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

using vardo::SegnoFuoco;

class TestSegnoFuoco : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SegnoFuoco::attiva(); }
    void segueIlControllo_data();
    void segueIlControllo();
    void maiSuUnControlloNascosto();
};

namespace
{

struct Finestra {
    QWidget finestra;
    QWidget *gruppo = new QWidget(&finestra);
    QPushButton *dentro = new QPushButton(QStringLiteral("dentro"), gruppo);
    QPushButton *fuori = new QPushButton(QStringLiteral("fuori"), &finestra);

    Finestra()
    {
        finestra.resize(400, 300);
        gruppo->setGeometry(20, 20, 200, 100);
        dentro->setGeometry(10, 10, 80, 30);
        fuori->setGeometry(20, 200, 80, 30);
        finestra.show();
        finestra.activateWindow();
    }
    bool pronta() { return QTest::qWaitForWindowActive(&finestra); }
    // The ring lies around the control, at the same distance on every side.
    bool intorno(const QWidget *controllo) const
    {
        const SegnoFuoco *segno = SegnoFuoco::di(&finestra);
        if (!segno || !segno->isVisible())
            return false;
        const QRect dove(controllo->mapTo(&finestra, QPoint(0, 0)), controllo->size());
        const QRect r = segno->geometry();
        const int m = r.width() - dove.width();
        return m > 0 && m % 2 == 0 && r.height() - dove.height() == m && r.center() == dove.center();
    }
};

} // namespace

void TestSegnoFuoco::segueIlControllo_data()
{
    QTest::addColumn<int>("cosa");
    QTest::newRow("the control moves") << 0;
    QTest::newRow("the control grows") << 1;
    QTest::newRow("its container moves") << 2;
}

void TestSegnoFuoco::segueIlControllo()
{
    QFETCH(int, cosa);
    Finestra f;
    QVERIFY(f.pronta());
    f.dentro->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(f.intorno(f.dentro));
    if (cosa == 0)
        f.dentro->move(60, 50);
    else if (cosa == 1)
        f.dentro->resize(150, 60);
    else
        f.gruppo->move(150, 90);
    QCoreApplication::processEvents();
    QVERIFY(f.dentro->hasFocus());
    QVERIFY(f.intorno(f.dentro));
}

void TestSegnoFuoco::maiSuUnControlloNascosto()
{
    Finestra f;
    QVERIFY(f.pronta());
    f.dentro->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(f.intorno(f.dentro));
    // Hidden with its container, the control keeps the focus when nothing
    // else can take it: the ring goes all the same.
    f.fuori->setFocusPolicy(Qt::NoFocus);
    f.gruppo->hide();
    QCoreApplication::processEvents();
    const SegnoFuoco *segno = SegnoFuoco::di(&f.finestra);
    QVERIFY(segno);
    QVERIFY(segno->controllo() != f.dentro || !segno->isVisible());
    QVERIFY(!segno->isVisible() || f.intorno(segno->controllo()));
}

QTEST_MAIN(TestSegnoFuoco)
#include "test_segnoFuoco.moc"
