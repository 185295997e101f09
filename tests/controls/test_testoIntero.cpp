// Lists with lines wider than themselves (the brand list with a brand of the
// catalogue's full width, the model list with a long model) cut the line with
// "..." and show the whole text by tooltip, to the mouse and to the keyboard;
// a line that fits shows none.

#include "support/SuggerimentoLetto.h"

#include "controls/ComboSemplice.h"
#include "controls/TestoIntero.h"
#include "controls/Twips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QTest>
#include <QToolTip>

namespace
{

// The tooltip the mouse resting on the line gets.
QString suggerimentoSotto(QListWidget *elenco, int riga)
{
    QToolTip::hideText();
    for (int i = 0; i < 100 && QToolTip::isVisible(); ++i)
        QTest::qWait(20);
    const QPoint dove = elenco->visualItemRect(elenco->item(riga)).center();
    QHelpEvent evento(QEvent::ToolTip, dove, elenco->viewport()->mapToGlobal(dove));
    QApplication::sendEvent(elenco->viewport(), &evento);
    QCoreApplication::processEvents();
    return QToolTip::isVisible() ? prova::suggerimentoLetto(QToolTip::text()) : QString();
}

} // namespace

class TestTestoIntero : public QObject
{
    Q_OBJECT
private slots:
    void lineeTagliate_data()
    {
        QTest::addColumn<QString>("lunga");
        // The brand list: 3645 twips wide, Verdana 9.75, a brand of 25 wide letters.
        QTest::newRow("brand of full width") << QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWW");
        QTest::newRow("long model") << QStringLiteral("VS-4020 / VS-4021 / VS-4022 / VS-4023TVX");
        QTest::newRow("text that looks like markup")
            << QStringLiteral("<b>MODEL</b> WITH A VERY LONG NAME INDEED");
    }
    void lineeTagliate()
    {
        QFETCH(QString, lunga);
        QWidget finestra;
        finestra.resize(vardo::dimensione(5000, 6500));
        vardo::ComboSemplice combo(&finestra);
        vardo::posiziona(&combo, 360, 100, 3645, 5900);
        combo.setFont(vardo::verdana(9.75));
        combo.aggiungi(QStringLiteral("AKAI"), 1);
        combo.aggiungi(lunga, 2);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QListWidget *elenco = combo.elenco();

        QCOMPARE(elenco->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(elenco->fontMetrics().horizontalAdvance(lunga) > elenco->viewport()->width());
        QCOMPARE(suggerimentoSotto(elenco, 1), lunga);
        QCOMPARE(suggerimentoSotto(elenco, 0), QString());

        // By keyboard: moving onto the cut line shows it whole.
        finestra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        elenco->setFocus();
        elenco->setCurrentRow(0);
        QToolTip::hideText();
        QTest::keyClick(elenco, Qt::Key_Down);
        QCOMPARE(elenco->currentRow(), 1);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(prova::suggerimentoLetto(QToolTip::text()), lunga);
        QToolTip::hideText();
    }
};

QTEST_MAIN(TestTestoIntero)
#include "test_testoIntero.moc"
