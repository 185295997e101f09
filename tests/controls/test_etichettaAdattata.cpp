/*
 * Checks labels that fit their text into the room they have, and labels that act as controls. The
 * fitting tests set font, size and text on a real label, ask it for the result it would draw and
 * measure that result independently. Labels of several lines must also size themselves within a
 * given maximum. The remaining tests press keys on Etichetta, compare grabbed pictures to see the
 * focus mark, and check that Tab follows the order worked out from the positions of the controls.
 * Each test builds its own widgets.
 */
#include "controls/Etichetta.h"
#include "controls/EtichettaAdattata.h"
#include "controls/SegnoFuoco.h"
#include "controls/Tastiera.h"
#include "controls/Twips.h"
#include "support/SuggerimentoLetto.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using vardo::Etichetta;
using vardo::EtichettaAdattata;

namespace
{

// Measured here with the font the label draws with, not with its own verdict.
bool entra(const EtichettaAdattata &e, const EtichettaAdattata::Resa &r)
{
    // The text is measured with the label's own flags, which decide the wrapping, and with the
    // font of the result, since a shrunk text has a smaller one than the label. Only sizes are
    // compared; where the alignment puts the text does not matter.
    const QRect area = e.areaTesto();
    const QRect occupato = QFontMetrics(r.font).boundingRect(area, e.bandiere(), r.testo);
    return occupato.width() <= area.width() && occupato.height() <= area.height();
}

} // namespace

class TestEtichettaAdattata : public QObject
{
    Q_OBJECT
private slots:
    // A model label of the result windows: 3675 x 375 twips, 9.75 pt bold.
    void unaRiga_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("rimpicciolita");
        QTest::addColumn<bool>("elisa");
        QTest::addColumn<bool>("esatta"); // the box made exactly as wide as the text
        QTest::newRow("short name keeps its size") << "KV-12" << false << false << false;
        QTest::newRow("exactly as wide as its box keeps its size")
            << "PANASONIC-TECHNICS" << false << false << true;
        // This row and the next both have 25 characters. It is the width of the letters, not their
        // number, that makes this one shrink.
        QTest::newRow("25 wide letters shrink") << QString(25, u'M') << true << false << false;
        QTest::newRow("25 ordinary characters keep their size")
            << "PANASONIC-TECHNICS ITALIA" << false << false << false;
        // Forty W do not fit even at the smallest size, so the text is both shrunk and cut short.
        QTest::newRow("40 wide letters are elided") << QString(40, u'W') << true << true << false;
        QTest::newRow("markup is shown as it is") << "<b>KV</b>-12 &amp; <i>x</i>" << false << false << false;
        QTest::newRow("a line break is a blank") << "KV-12\nKV-14" << false << false << false;
    }
    void unaRiga()
    {
        QFETCH(QString, testo);
        QFETCH(bool, rimpicciolita);
        QFETCH(bool, elisa);
        QFETCH(bool, esatta);

        QWidget finestra;
        EtichettaAdattata etichetta(&finestra);
        vardo::posiziona(&etichetta, 0, 0, 3675, 375);
        etichetta.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        etichetta.setFont(vardo::verdana(9.75, true));
        etichetta.setAlignment(Qt::AlignCenter);
        etichetta.setText(testo);
        if (esatta) {
            // manca is the width of the text less that of the present text area, negative when the
            // text is narrower. Adding it to the label's width leaves the frame's share unchanged,
            // so the area becomes exactly as wide as the text, the limit at which it must not
            // shrink yet.
            const int manca =
                QFontMetrics(etichetta.font()).horizontalAdvance(testo) - etichetta.areaTesto().width();
            etichetta.resize(etichetta.width() + manca, etichetta.height());
            QCOMPARE(etichetta.areaTesto().width(), QFontMetrics(etichetta.font()).horizontalAdvance(testo));
        }

        const EtichettaAdattata::Resa r = etichetta.resa();
        QVERIFY2(entra(etichetta, r), qPrintable(r.testo));
        QCOMPARE(r.font.pointSizeF() < 9.75, rimpicciolita);
        QVERIFY(r.font.pointSizeF() >= EtichettaAdattata::PUNTI_MINIMI);
        QCOMPARE(r.elisa, elisa);
        // text() gives back the full text even when the drawn one is shortened or has its line
        // break replaced.
        QCOMPARE(etichetta.text(), testo);
        if (elisa) {
            QVERIFY(r.testo != testo);
            QCOMPARE(prova::suggerimentoLetto(etichetta.toolTip()), testo);
        } else {
            QCOMPARE(r.testo, QString(testo).replace(u'\n', u' '));
            QVERIFY(etichetta.toolTip().isEmpty());
        }
    }

    // The tooltip follows the text: a short text after a long one has none.
    void suggerimentoSegueIlTesto()
    {
        QWidget finestra;
        EtichettaAdattata etichetta(&finestra);
        vardo::posiziona(&etichetta, 0, 0, 1500, 375);
        // Begins like a link, so Qt would take it for markup if the tooltip held it bare; read
        // back as on screen, it must give the same characters.
        const QString lungo = QStringLiteral("<a href=\"x\">") + QString(40, u'M');
        etichetta.setText(lungo);
        QCOMPARE(prova::suggerimentoLetto(etichetta.toolTip()), lungo);
        etichetta.setText(QStringLiteral("KV"));
        QVERIFY(etichetta.toolTip().isEmpty());
        // Text set through the base class shows fitted too.
        static_cast<QLabel &>(etichetta).setText(lungo);
        // QLabel::setText is not virtual, so the call through the base reference passes by the
        // label's own setText. The result must still come from the new text.
        QVERIFY(etichetta.resa().elisa);
    }

    // The status line: it sizes to its text from its top-left corner, wraps at
    // blanks and at the device's own line breaks, and shrinks to stay whole.
    void piuRighe_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("righeMinime");
        QTest::newRow("short") << "Programmatore non collegato" << 1;
        QTest::newRow("device line breaks")
            << "Sincronizzazione in corso.\r\nPosizionare il telecomando di fronte al programmatore\r\nentro "
               "1 minuto."
            << 3;
        QTest::newRow("long failure wraps") << "Si è verificato un errore in fase di programmazione" << 1;
        // A carriage return alone is a line break too, never a blank.
        QTest::newRow("lone carriage return") << "Programmatore\rnon collegato" << 2;
    }
    void piuRighe()
    {
        QFETCH(QString, testo);
        QFETCH(int, righeMinime);
        QWidget finestra;
        finestra.resize(800, 600);
        EtichettaAdattata etichetta(&finestra, EtichettaAdattata::Righe::Piu);
        etichetta.move(100, 50);
        etichetta.setFont(vardo::verdana(9.75, true));
        etichetta.setAlignment(Qt::AlignCenter);
        const QSize massima = vardo::dimensione(5400, 870);
        etichetta.impostaDimensioneMassima(massima);
        etichetta.setText(testo);

        QCOMPARE(etichetta.pos(), QPoint(100, 50));
        QVERIFY(etichetta.width() <= massima.width());
        QVERIFY(etichetta.height() <= massima.height());
        const EtichettaAdattata::Resa r = etichetta.resa();
        QVERIFY(!r.elisa);
        QVERIFY(!r.testo.contains(u'\r'));
        QVERIFY2(entra(etichetta, r), qPrintable(testo));
        // A whole division of the height of the wrapped text by the distance between lines. The
        // row gives a minimum because the width of the font in use can lead to more lines.
        const int righe =
            QFontMetrics(r.font).boundingRect(etichetta.areaTesto(), etichetta.bandiere(), r.testo).height() /
            QFontMetrics(r.font).lineSpacing();
        QVERIFY(righe >= righeMinime);

        etichetta.setText(QString());
        QCOMPARE(etichetta.size(), QSize(0, 0));
    }

    void etichettaAttivabile_data()
    {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("clic");
        QTest::newRow("space") << int(Qt::Key_Space) << 1;
        QTest::newRow("return") << int(Qt::Key_Return) << 1;
        QTest::newRow("enter") << int(Qt::Key_Enter) << 1;
        QTest::newRow("a letter") << int(Qt::Key_A) << 0;
    }
    void etichettaAttivabile()
    {
        QFETCH(int, tasto);
        QFETCH(int, clic);
        // The leading and repeated blanks belong to the look of the label; the accessible name has
        // them trimmed and reduced to one, "New Quarn".
        Etichetta etichetta(QStringLiteral("      New      Quarn"));
        QCOMPARE(etichetta.focusPolicy(), Qt::NoFocus);
        etichetta.setToolTip(QStringLiteral("Clikka per Selezionare"));
        // One call turns the label into a control: the text and tooltip passed become its
        // accessible name and description, and its focus policy goes from none to one that Tab and
        // a click can reach.
        etichetta.rendiAttivabile(etichetta.text(), etichetta.toolTip());
        QCOMPARE(etichetta.focusPolicy(), Qt::StrongFocus);
        QCOMPARE(etichetta.accessibleName(), QStringLiteral("New Quarn"));
        QCOMPARE(etichetta.accessibleDescription(), QStringLiteral("Clikka per Selezionare"));
        QSignalSpy clicSpia(&etichetta, &Etichetta::clic);
        QTest::keyClick(&etichetta, Qt::Key(tasto));
        QCOMPARE(clicSpia.count(), clic);
    }

    // A label that is no control ignores the keys a control takes.
    void etichettaSemplice()
    {
        Etichetta etichetta(QStringLiteral("logo"));
        QSignalSpy clicSpia(&etichetta, &Etichetta::clic);
        QTest::keyClick(&etichetta, Qt::Key_Space);
        QCOMPARE(clicSpia.count(), 0);
    }

    // The focus mark shows on a label reached by keyboard.
    void fuocoVisibile()
    {
        vardo::SegnoFuoco::attiva();
        QWidget finestra;
        finestra.resize(300, 100);
        auto *altro = new QPushButton(QStringLiteral("x"), &finestra);
        altro->setGeometry(200, 10, 50, 30);
        auto *etichetta = new Etichetta(QStringLiteral("Quarn"), &finestra);
        etichetta->setGeometry(10, 10, 90, 32);
        etichetta->rendiAttivabile(etichetta->text());
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        altro->setFocus(Qt::TabFocusReason);
        // Six pixels on each side take in a mark drawn around the label. The area ends near x 105
        // and the button starts at 200, so the button's own change of look cannot make the two
        // pictures differ.
        const QRect intorno = etichetta->geometry().adjusted(-6, -6, 6, 6);
        const QImage senza = finestra.grab(intorno).toImage();
        QTest::keyClick(altro, Qt::Key_Tab);
        QVERIFY(etichetta->hasFocus());
        QVERIFY(finestra.grab(intorno).toImage() != senza);
        const vardo::SegnoFuoco *segno = vardo::SegnoFuoco::di(&finestra);
        QVERIFY(segno && segno->isVisible());
        QCOMPARE(segno->controllo(), etichetta);
    }

    // Rows from the top, each from the left; a tall control does not pull
    // later rows into its own.
    void ordineDelLayout()
    {
        QWidget finestra;
        const auto controllo = [&](const char *nome, int x, int y, int w, int h) {
            auto *c = new QPushButton(QString::fromLatin1(nome), &finestra);
            c->setGeometry(x, y, w, h);
            return c;
        };
        // Created out of order on purpose.
        controllo("chiudi", 500, 530, 100, 25);
        // One pixel higher than "indietro" but to its right, so sorting by y alone would put it
        // first. The controls at y 300 to 303 count as one row and go by x: 300, 330, 350, 400.
        controllo("avanti", 400, 300, 100, 25);
        // Reaches from y 60 to 460 and so lies beside the rows at 170 and 300, which must still
        // stay separate rows.
        controllo("elenco", 20, 60, 240, 400);
        controllo("indietro", 300, 301, 100, 25);
        controllo("indietro basso", 200, 531, 100, 25);
        controllo("campo", 300, 170, 300, 25);
        auto *nascosto = controllo("nascosto", 350, 302, 20, 20);
        // A hidden control keeps its place in the order.
        nascosto->hide();
        auto *casella = new QCheckBox(&finestra);
        casella->setGeometry(330, 303, 16, 16);
        // Without rendiAttivabile this label must stay out of the list. The loop below would name
        // it "casella" a second time and the comparison would fail.
        auto *etichetta = new Etichetta(QStringLiteral("no control"), &finestra);
        etichetta->setGeometry(0, 0, 50, 20);

        QStringList nomi;
        for (QWidget *w : vardo::ordineLayout(&finestra))
            nomi << (qobject_cast<QPushButton *>(w) ? static_cast<QPushButton *>(w)->text()
                                                    : QStringLiteral("casella"));
        QCOMPARE(nomi, (QStringList{"elenco", "campo", "indietro", "casella", "nascosto", "avanti",
                                    "indietro basso", "chiudi"}));

        vardo::ordinaTabulazione(&finestra);
        QList<QWidget *> ordine = vardo::ordineLayout(&finestra);
        // Starts at 1 because each control is compared with the one before it: eight controls give
        // seven steps. The step from the last back to the first is not checked.
        for (qsizetype i = 1; i < ordine.size(); ++i)
            QCOMPARE(vardo::prossimoPerTab(ordine[i - 1]), ordine[i]);
    }
};

QTEST_MAIN(TestEtichettaAdattata)
#include "test_etichettaAdattata.moc"
