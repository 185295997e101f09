// The focus mark: wherever the keyboard focus goes, in every window, the
// control is ringed by a mark that stands out at least 3:1 against what was
// drawn there before, and a default button without the focus does not wear it.

#include "../app/support/ProgrammaDiProva.h"

#include "app/Aiuto.h"
#include "controls/SegnoFuoco.h"
#include "controls/Tastiera.h"
#include "screens/FinestraRisultato.h"
#include "screens/GruppoRisultati.h"
#include "screens/SchedeTecniche.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/SfogliaImmagini.h"
#include "screens/VistaTelecomandi.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <cmath>

using vardo::Famiglia;

namespace
{

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Each channel is first
// made linear, because the stored sRGB values are not proportional to light; the three weights add
// up to 1.
double luminanza(QRgb c)
{
    auto lineare = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineare(qRed(c)) + 0.7152 * lineare(qGreen(c)) + 0.0722 * lineare(qBlue(c));
}

// The lighter colour always goes on top, so the order of the arguments does not matter. Equal
// colours give 1; black and white give 1.05 / 0.05 = 21.
double contrasto(QRgb a, QRgb b)
{
    const double la = luminanza(a);
    const double lb = luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pending events run first, so that a focus change still in the queue is painted before the
// picture is taken. The picture is in device pixels, not in the logical ones of widget geometry.
QImage foto(QWidget *finestra)
{
    QCoreApplication::processEvents();
    return finestra->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Gives the control the focus and tells whether it really has it. Only the active window holds the
// application's focus widget, so the window is activated and waited for first; false means that
// the activation or the focus failed.
bool metti(QWidget *controllo)
{
    QWidget *finestra = controllo->window();
    if (QApplication::activeWindow() != finestra) {
        finestra->activateWindow();
        if (!QTest::qWaitForWindowActive(finestra))
            return false;
    }
    controllo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    return QApplication::focusWidget() == controllo;
}

// The strongest change, with the focus against without it, on the line that
// leaves the middle of each side of the control outwards, within the room a
// mark has. A side that lies on the window's edge has no room and is skipped.
QList<double> contrastiLati(const QImage &con, const QImage &senza, const QRect &dove, qreal scala)
{
    const int passi =
        int(std::ceil((vardo::SegnoFuoco::DISTANZA + 2 * vardo::SegnoFuoco::LINEA + 1) * scala));
    // Logical coordinates become device pixels to match the pictures. toAlignedRect rounds
    // outwards, so at a fractional scale the rectangle still covers the whole control.
    const QRect r = QRectF(QPointF(dove.topLeft()) * scala, QSizeF(dove.size()) * scala).toAlignedRect();
    const QPoint centro = r.center();
    // Each pair is a starting point on the control's edge and the step that leads away from it.
    const QList<std::pair<QPoint, QPoint>> lati = {{QPoint(centro.x(), r.top()), QPoint(0, -1)},
                                                   {QPoint(centro.x(), r.bottom()), QPoint(0, 1)},
                                                   {QPoint(r.left(), centro.y()), QPoint(-1, 0)},
                                                   {QPoint(r.right(), centro.y()), QPoint(1, 0)}};
    QList<double> risultati;
    for (const auto &[inizio, verso] : lati) {
        double massimo = 0;
        bool dentro = false;
        // Counting from 1 leaves out the control's own edge, so a change drawn inside the control
        // does not count as a mark. If even the first step falls outside the picture, the side is
        // left out of the result.
        for (int i = 1; i <= passi; ++i) {
            const QPoint p = inizio + verso * i;
            if (!con.rect().contains(p))
                break;
            dentro = true;
            // One strong pixel on the line is enough, since a mark may have a gap before it. An
            // unchanged pixel gives 1, so a side without a mark ends at 1 and fails the caller's
            // limit of 3.
            massimo = std::max(massimo, contrasto(con.pixel(p), senza.pixel(p)));
        }
        if (dentro)
            risultati << massimo;
    }
    return risultati;
}

} // namespace

// Contrast is measured on real pictures of the windows, so these tests need a platform where
// windows can be activated.
class TestFuoco : public QObject
{
    Q_OBJECT
private slots:
    // Every control Tab reaches in the program's windows, one by one.
    void ogniControllo_data()
    {
        // The rows carry only names. Each name needs its branch in the test below: without one the
        // window pointer stays null and the row fails at QVERIFY(w).
        QTest::addColumn<QString>("finestra");
        for (const char *nome : {"F_Main", "F_Index", "F_Vista_Telecomandi", "F_Sel_Marche", "F_Sel_Modelli",
                                 "F_Modello_BestQuarn", "F_Modello_Vintra", "F_car_BestQuarn",
                                 "F_HELP_MODELLO", "F_Sfoglia_Img"})
            QTest::newRow(nome) << QString::fromLatin1(nome);
    }
    void ogniControllo()
    {
        QFETCH(QString, finestra);
        prova::ProgrammaDiProva b;
        // A plain grey picture is put in the img folder before the program starts, for the row
        // that opens the image window.
        QImage figura(300, 300, QImage::Format_RGB32);
        figura.fill(Qt::darkGray);
        QDir().mkpath(b.percorso(QStringLiteral("img")));
        figura.save(b.percorso(QStringLiteral("img/akai.jpg")), "PNG");
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        vardo::RegistroFinestre &r = b.registro();
        QWidget *w = nullptr;
        if (finestra == "F_Main")
            w = &b.principale();
        else {
            b.principale().hide();
            if (finestra == "F_Index")
                w = &r.indice();
            else if (finestra == "F_Vista_Telecomandi")
                w = &r.vistaTelecomandi();
            else if (finestra == "F_Sel_Marche")
                w = &r.selMarche();
            else if (finestra == "F_Sel_Modelli")
                w = &r.selModelli();
            else if (finestra == "F_Modello_BestQuarn")
                w = &r.risultato(Famiglia::BestQuarn);
            else if (finestra == "F_Modello_Vintra")
                w = &r.risultato(Famiglia::Vintra);
            else if (finestra == "F_car_BestQuarn") {
                // The sheet, the help and the image window are opened by the calls the program
                // offers for it, and only then fetched; the last two come as pointers, which
                // QVERIFY(w) checks.
                r.scheda(vardo::Gamma::BestQuarn).mostra();
                w = &r.scheda(vardo::Gamma::BestQuarn);
            } else if (finestra == "F_HELP_MODELLO") {
                r.mostraAiuto(vardo::Aiuto::Modello);
                w = r.aiuto(vardo::Aiuto::Modello);
            } else if (finestra == "F_Sfoglia_Img") {
                r.selModelli().show();
                r.immagini().apri(0);
                w = r.immagini().sfoglia();
            }
        }
        QVERIFY(w);
        w->show();
        QCoreApplication::processEvents();

        QList<QWidget *> controlli;
        // Hidden and disabled controls cannot take the focus, so metti would fail on them.
        for (QWidget *c : vardo::ordineLayout(w))
            if (c->isVisible() && c->isEnabled())
                controlli << c;
        // Without this check a window with no usable control would pass, as the loop below would
        // never run.
        QVERIFY2(controlli.size() >= 1, qPrintable(finestra));
        const qreal scala = w->devicePixelRatioF();
        for (qsizetype i = 0; i < controlli.size(); ++i) {
            QWidget *c = controlli[i];
            // Names the control in a failure: window, class, and the accessible name or, failing
            // that, the text of a button.
            const QString nome =
                QStringLiteral("%1 / %2 \"%3\"")
                    .arg(finestra, QString::fromLatin1(c->metaObject()->className()),
                         c->accessibleName().isEmpty()
                             ? (qobject_cast<QPushButton *>(c) ? qobject_cast<QPushButton *>(c)->text()
                                                               : QString())
                             : c->accessibleName());
            // Without the focus: the focus on another control, or on none.
            if (controlli.size() > 1)
                QVERIFY2(metti(controlli[(i + 1) % controlli.size()]), qPrintable(nome));
            else
                c->clearFocus();
            // The focus was first moved to the next control, and the last one wraps to the first:
            // with three controls, index 2 uses (2 + 1) % 3 = 0. The two pictures then differ by
            // the focus alone.
            const QImage senza = foto(w);
            QVERIFY2(metti(c), qPrintable(nome));
            const QImage con = foto(w);
            // The control may sit inside other widgets, so its corner is mapped to the window; its
            // own geometry is relative to its parent only.
            const QRect dove(c->mapTo(w, QPoint(0, 0)), c->size());
            const QList<double> lati = contrastiLati(con, senza, dove, scala);
            // An empty list means that no side had room outside the control; the loop below would
            // then pass without measuring anything.
            QVERIFY2(!lati.isEmpty(), qPrintable(nome));
            for (double lato : lati)
                QVERIFY2(lato >= 3.0, qPrintable(QStringLiteral("%1: %2:1").arg(nome).arg(lato, 0, 'f', 2)));
        }
        // Clears the screen for the next row, which builds its own program and must be able to
        // activate its window.
        for (QWidget *t : QApplication::topLevelWidgets())
            t->hide();
    }

    // The default AVANTI of the model window is told apart from the focused
    // one: with the focus on INDIETRO, the mark rings INDIETRO only.
    void predefinitoNonSembraFocalizzato()
    {
        prova::ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        b.principale().hide();
        vardo::F_Sel_Modelli &modelli = b.registro().selModelli();
        modelli.show();
        // Precondition: if AVANTI were not the default button, the checks below would say nothing
        // about a default button without the focus.
        QVERIFY(modelli.p_avanti->isDefault());
        QVERIFY(metti(modelli.p_indietro));
        // The mark is looked up once the focus is in the window, and checked for null before it is
        // used.
        const vardo::SegnoFuoco *segno = vardo::SegnoFuoco::di(&modelli);
        QVERIFY(segno && segno->isVisible());
        QCOMPARE(segno->controllo(), modelli.p_indietro);
        // Not even the edge of the mark may touch AVANTI, or the default button could pass for the
        // focused one.
        QVERIFY(!segno->geometry().intersects(modelli.p_avanti->geometry()));
        // The same segno pointer is read again after the focus moves, so the window has one mark
        // that follows the focus, not one for each control.
        QVERIFY(metti(modelli.p_avanti));
        QCOMPARE(segno->controllo(), modelli.p_avanti);
        // The mark has to enclose the whole button; merely touching it is not enough.
        QVERIFY(segno->geometry().contains(modelli.p_avanti->geometry()));
        modelli.hide();
    }
};

// Makes the QApplication that the windows need, then runs the slots, once for each data row where
// there are rows.
QTEST_MAIN(TestFuoco)
#include "test_fuoco.moc"
