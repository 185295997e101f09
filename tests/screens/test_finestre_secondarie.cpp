// Secondary windows (technical sheets, help windows, the picture browser and
// its detail, message boxes) belong to the window that opened them: the
// window manager knows the owner, they open centred over it with a frame of
// their own (so they can be moved), take the focus, close with Esc, and carry
// the program's icon. Run offscreen by ctest, and under Xvfb with openbox by
// the window-manager run of the same program.

#include "../app/support/ProgrammaDiProva.h"

#include "app/Aiuto.h"
#include "screens/DettaglioImmagine.h"
#include "screens/FinestraRisultato.h"
#include "screens/GruppoRisultati.h"
#include "screens/SchedeTecniche.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/SfogliaImmagini.h"
#include "screens/VistaTelecomandi.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

using vardo::Famiglia;
using Comando = vardo::FinestraRisultato::Comando;

namespace
{

bool attendiAttiva(QWidget *w)
{
    // Up to 5 s: a loaded machine makes the window manager slow to answer.
    for (int i = 0; i < 250 && QApplication::activeWindow() != w; ++i) {
        w->activateWindow();
        QTest::qWait(20);
    }
    return QApplication::activeWindow() == w;
}

// What every secondary window must be, checked on the window just opened.
void controllaSecondaria(QWidget *finestra, QWidget *proprietario, bool proprietarioVisibile = true)
{
    QVERIFY(finestra && finestra->isVisible());
    const QString nome = finestra->objectName();
    QVERIFY2(finestra->isWindow(), qPrintable(nome));
    QVERIFY2(!(finestra->windowFlags() & Qt::FramelessWindowHint), qPrintable(nome));
    QVERIFY2(finestra->windowType() != Qt::Tool, qPrintable(nome));
    QVERIFY2(finestra->windowFlags() & Qt::WindowTitleHint, qPrintable(nome));
    QVERIFY2(!finestra->windowIcon().isNull(), qPrintable(nome));
    QVERIFY(finestra->windowHandle());
    if (proprietarioVisibile)
        QCOMPARE(finestra->windowHandle()->transientParent(), proprietario->windowHandle());

    // Centred over the owner, as far as the screen lets it.
    QTRY_VERIFY_WITH_TIMEOUT(finestra->frameGeometry().isValid(), 5000);
    // The window manager places and frames the window in its own time.
    QTRY_VERIFY_WITH_TIMEOUT(proprietario->frameGeometry().contains(finestra->frameGeometry().center()),
                             5000);
    const QRect area = finestra->screen()->availableGeometry();
    const QPoint centro = finestra->frameGeometry().center();
    const QPoint atteso = proprietario->frameGeometry().center();
    const QRect f = finestra->frameGeometry();
    const bool strettoX = f.left() <= area.left() + 2 || f.right() >= area.right() - 2;
    const bool strettoY = f.top() <= area.top() + 2 || f.bottom() >= area.bottom() - 2;
    // A window manager has the last word on placement (openbox at times
    // shifts a new window); over the owner it must be in any case.
    const bool gestore = QGuiApplication::platformName() != QLatin1String("offscreen");
    QVERIFY2(proprietario->frameGeometry().contains(centro), qPrintable(nome));
    if (!strettoX && !gestore)
        QVERIFY2(std::abs(centro.x() - atteso.x()) <= 12,
                 qPrintable(QStringLiteral("%1: x %2, owner %3").arg(nome).arg(centro.x()).arg(atteso.x())));
    if (!strettoY && !gestore)
        QVERIFY2(std::abs(centro.y() - atteso.y()) <= 30,
                 qPrintable(QStringLiteral("%1: y %2, owner %3").arg(nome).arg(centro.y()).arg(atteso.y())));
    QVERIFY2(area.contains(finestra->geometry()), qPrintable(nome));

    // It has the focus, and Esc closes it.
    QVERIFY2(attendiAttiva(finestra), qPrintable(nome));
    QWidget *fuoco = QApplication::focusWidget();
    QVERIFY2(fuoco && fuoco->window() == finestra, qPrintable(nome));
    QTest::keyClick(fuoco, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!finestra->isVisible(), 2000);
}

class Prova
{
public:
    Prova()
    {
        QImage figura(300, 300, QImage::Format_RGB32);
        figura.fill(Qt::darkGray);
        QDir().mkpath(b.percorso(QStringLiteral("img")));
        figura.save(b.percorso(QStringLiteral("img/akai.jpg")), "PNG");
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        b.principale().hide();
    }
    ~Prova()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }
    // A main window in the middle of the screen, shown and active.
    QWidget *principale(QWidget *w)
    {
        const QRect area = w->screen()->availableGeometry();
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
        w->show();
        attendiAttiva(w);
        // Under a window manager: once it has framed and placed the window.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            for (int i = 0; i < 100 && w->frameGeometry() == w->geometry(); ++i)
                QTest::qWait(20);
        QTest::qWait(50);
        return w;
    }
    prova::ProgrammaDiProva b;
};

} // namespace

class TestFinestreSecondarie : public QObject
{
    Q_OBJECT
private slots:
    void schedaDallaVista()
    {
        Prova p;
        vardo::F_Vista_Telecomandi &vista = p.b.registro().vistaTelecomandi();
        p.principale(&vista);
        vista.p_NewQuarn->click();
        controllaSecondaria(&p.b.registro().scheda(vardo::Gamma::NewQuarn), &vista);
    }

    void schedaDalRisultato()
    {
        Prova p;
        vardo::FinestraRisultato &w = p.b.registro().risultato(Famiglia::BestVintra);
        p.principale(&w);
        w.pulsanteComando(Comando::SchedaTecnica)->click();
        controllaSecondaria(&p.b.registro().scheda(vardo::Gamma::BestVintra), &w);
    }

    void aiuto_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::newRow("brand window") << "F_Sel_Marche";
        QTest::newRow("result window") << "F_Modello";
    }
    void aiuto()
    {
        QFETCH(QString, finestra);
        Prova p;
        vardo::RegistroFinestre &r = p.b.registro();
        QWidget *proprietario = nullptr;
        QPushButton *istruzioni = nullptr;
        vardo::Aiuto quale = vardo::Aiuto::SelMarche;
        if (finestra == "F_Sel_Marche") {
            proprietario = &r.selMarche();
            istruzioni = r.selMarche().p_istruzioni;
        } else {
            proprietario = &r.risultato(Famiglia::Modello);
            istruzioni = r.risultato(Famiglia::Modello).pulsanteComando(Comando::Istruzioni);
            quale = vardo::Aiuto::Modello;
        }
        p.principale(proprietario);
        istruzioni->click();
        controllaSecondaria(r.aiuto(quale), proprietario);
    }

    // The browser takes the model window's place (which hides, being a main
    // window); the detail belongs to the browser.
    void sfogliaEDettaglio()
    {
        Prova p;
        vardo::RegistroFinestre &r = p.b.registro();
        vardo::F_Sel_Modelli &modelli = r.selModelli();
        p.principale(&modelli);
        r.immagini().apri(0);
        QPointer<vardo::F_Sfoglia_Img> sfoglia = r.immagini().sfoglia();
        QVERIFY(sfoglia);
        QVERIFY(!modelli.isVisible());
        emit sfoglia->dettaglioRichiesto(0);
        controllaSecondaria(r.immagini().dettaglio(), sfoglia);
        QVERIFY(sfoglia && sfoglia->isVisible());
        controllaSecondaria(sfoglia, &modelli, false);
    }

    // A message box of a result window: over it, with the icon of its kind.
    void scatolaMessaggio()
    {
        Prova p;
        vardo::Contesto &contesto = p.b.contesto();
        contesto.osservaMessaggi = nullptr;
        vardo::FinestraRisultato &w = p.b.registro().risultato(Famiglia::Modello);
        p.principale(&w);
        QPointer<QMessageBox> scatola;
        QMessageBox::Icon icona = QMessageBox::NoIcon;
        bool controllata = false;
        QTimer::singleShot(0, &w, [&] {
            scatola = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(scatola);
            icona = scatola->icon();
            controllaSecondaria(scatola, &w);
            controllata = true;
            if (scatola && scatola->isVisible())
                scatola->done(0);
        });
        w.pulsanteComando(Comando::Programma)
            ->click(); // nothing ticked: "Devi selezionare almeno una casella"
        QVERIFY(controllata);
        QCOMPARE(icona, QMessageBox::Warning);
    }
};

QTEST_MAIN(TestFinestreSecondarie)
#include "test_finestre_secondarie.moc"
