// Secondary windows (technical sheets, help windows, the history window, the
// picture browser and its detail, message boxes) belong to the window that
// opened them: the window manager knows the owner and keeps them over it when
// the owner is activated, they open centred over it with a frame of their own
// (so they can be moved) whose title is whole and which offers no maximising
// to a window of fixed size, take the focus, close with Esc, and carry the
// program's icon. Run offscreen by ctest, and under Xvfb with openbox by the
// window-manager run of the same program, where what the window manager did
// is read back from the X server's properties as xprop shows them, and every
// wait lasts until the window manager has done it.

#include "../app/support/ProgrammaDiProva.h"

#include "app/Aiuto.h"
#include "screens/DettaglioImmagine.h"
#include "screens/FinestraRisultato.h"
#include "screens/GruppoRisultati.h"
#include "screens/Indice.h"
#include "screens/SchedeTecniche.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/SfogliaImmagini.h"
#include "screens/Storico.h"
#include "screens/VistaTelecomandi.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#ifdef VARDO_XCB
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

using vardo::Famiglia;
using Comando = vardo::FinestraRisultato::Comando;

namespace
{

// However loaded the machine, the window manager answers well within this.
constexpr int ATTESA_MS = 60000;

bool conGestore()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A property of a window (or of the root window, for nullptr) as xprop prints
// it, without its type: what any X client sees.
QString proprieta(const QWidget *finestra, const char *nome)
{
    QProcess xprop;
    QStringList argomenti = finestra ? QStringList{QStringLiteral("-id"), QString::number(finestra->winId())}
                                     : QStringList{QStringLiteral("-root")};
    argomenti << QStringLiteral("-notype") << QString::fromLatin1(nome);
    xprop.start(QStringLiteral("xprop"), argomenti);
    if (!xprop.waitForFinished(ATTESA_MS) || xprop.exitCode() != 0)
        return {};
    return QString::fromLatin1(xprop.readAllStandardOutput()).trimmed();
}

// The window identifiers a property names, in its order.
QList<quint64> finestreIn(const QString &valore)
{
    QList<quint64> id;
    const int inizio = valore.indexOf(u'#');
    if (inizio < 0)
        return id;
    static const QRegularExpression esadecimale(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch &m : esadecimale.globalMatch(valore.mid(inizio)))
        id << m.captured().toULongLong(nullptr, 16);
    return id;
}

// The window manager has made the window the active one, and Qt has heard
// of it.
bool attiva(const QWidget *w)
{
    if (QApplication::activeWindow() != w)
        return false;
    return !conGestore() ||
           finestreIn(proprieta(nullptr, "_NET_ACTIVE_WINDOW")) == QList<quint64>{w->winId()};
}

// The window's frame on screen: under a window manager, its client area
// with the frame extents the window manager announced (Qt may have measured
// the frame before the window manager put it there, and keep that).
QRect cornice(const QWidget *w)
{
    if (!conGestore())
        return w->frameGeometry();
    const QString estensioni = proprieta(w, "_NET_FRAME_EXTENTS");
    const QStringList numeri = estensioni.section(u'=', 1).split(u',');
    if (numeri.size() != 4)
        return w->geometry();
    return w->geometry().adjusted(-numeri[0].trimmed().toInt(), -numeri[2].trimmed().toInt(),
                                  numeri[1].trimmed().toInt(), numeri[3].trimmed().toInt());
}

// What the window manager has yet to do before the window is framed and
// shown; empty once it is done.
QString daIncorniciare(const QWidget *w)
{
    if (!conGestore())
        return {};
    QStringList manca;
    const QString stato = proprieta(w, "WM_STATE");
    if (!stato.contains(QLatin1String("Normal")))
        manca << QStringLiteral("WM_STATE: ") + stato.simplified();
    const QString estensioni = proprieta(w, "_NET_FRAME_EXTENTS");
    if (!estensioni.contains(u','))
        manca << estensioni.simplified();
    return manca.isEmpty() ? QString()
                           : w->objectName() + QStringLiteral(": ") + manca.join(QStringLiteral("; "));
}

#ifdef VARDO_XCB
// Asks the window manager to activate the window as a user does, by a click
// or from a task bar (a request of source 2), rather than as the program
// asking for itself, which a window manager may grant without raising it.
void attivaComeUtente(QWidget *w)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        w->activateWindow();
        return;
    }
    xcb_connection_t *c = x11->connection();
    const QByteArray nome("_NET_ACTIVE_WINDOW");
    xcb_intern_atom_reply_t *atomo =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(nome.size()), nome.constData()), nullptr);
    if (!atomo)
        return;
    xcb_client_message_event_t messaggio{};
    messaggio.response_type = XCB_CLIENT_MESSAGE;
    messaggio.format = 32;
    messaggio.window = xcb_window_t(w->winId());
    messaggio.type = atomo->atom;
    messaggio.data.data32[0] = 2;
    messaggio.data.data32[1] = XCB_CURRENT_TIME;
    free(atomo);
    const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, radice, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&messaggio));
    xcb_flush(c);
}
#else
void attivaComeUtente(QWidget *w)
{
    w->activateWindow();
}
#endif

// Activates the owner as a user does and waits until the window manager has.
bool attendiAttivataDallUtente(QWidget *w)
{
    QElapsedTimer tempo;
    tempo.start();
    qint64 chiesto = -1000;
    while (!attiva(w) && tempo.elapsed() < ATTESA_MS) {
        if (tempo.elapsed() - chiesto >= 1000) {
            attivaComeUtente(w);
            chiesto = tempo.elapsed();
        }
        QTest::qWait(20);
    }
    return attiva(w);
}

// Asks for the window to be activated, as a click on it would, and waits
// until the window manager has done so; asked again now and then, since a
// window manager may refuse a request that comes before the window is mapped.
bool attendiAttiva(QWidget *w)
{
    QElapsedTimer tempo;
    tempo.start();
    qint64 chiesto = -1000;
    while (!attiva(w) && tempo.elapsed() < ATTESA_MS) {
        if (tempo.elapsed() - chiesto >= 1000) {
            w->activateWindow();
            chiesto = tempo.elapsed();
        }
        QTest::qWait(20);
    }
    return attiva(w);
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
    // A dialog, the one kind of window Qt names its owner for to the window
    // manager; a top-level window of its own all the same.
    QCOMPARE(finestra->windowType(), Qt::Dialog);
    QVERIFY2(!finestra->parentWidget() || finestra->isWindow(), qPrintable(nome));
    if (proprietarioVisibile)
        QCOMPARE(finestra->windowHandle()->transientParent(), proprietario->windowHandle());
    // The whole title fits in the title bar.
    QVERIFY2(finestra->width() >= vardo::larghezzaPerTitolo(finestra->windowTitle()),
             qPrintable(QStringLiteral("%1: %2 pixels for \"%3\"")
                            .arg(nome)
                            .arg(finestra->width())
                            .arg(finestra->windowTitle())));

    // The window manager places and frames the window in its own time.
    QTRY_VERIFY2_WITH_TIMEOUT(daIncorniciare(finestra).isEmpty(), qPrintable(daIncorniciare(finestra)),
                              ATTESA_MS);
    if (proprietarioVisibile)
        QTRY_VERIFY2_WITH_TIMEOUT(daIncorniciare(proprietario).isEmpty(),
                                  qPrintable(daIncorniciare(proprietario)), ATTESA_MS);
    if (conGestore()) {
        // The owner as the window manager knows it; a window whose owner has
        // hidden belongs to the program as a whole (its leader window).
        const QList<quint64> padre = finestreIn(proprieta(finestra, "WM_TRANSIENT_FOR"));
        QVERIFY2(padre.size() == 1, qPrintable(nome + QStringLiteral(": no WM_TRANSIENT_FOR")));
        if (proprietarioVisibile)
            QCOMPARE(padre.first(), quint64(proprietario->winId()));
        // A window of fixed size is offered no maximising.
        const QString azioni = proprieta(finestra, "_NET_WM_ALLOWED_ACTIONS");
        QVERIFY2(azioni.contains(QLatin1String("_NET_WM_ACTION_CLOSE")), qPrintable(azioni));
        QVERIFY2(!azioni.contains(QLatin1String("MAXIMIZE")),
                 qPrintable(nome + QStringLiteral(": ") + azioni));
    }
    // Centred over the owner, as far as the screen lets it.
    QTRY_VERIFY_WITH_TIMEOUT(cornice(proprietario).contains(cornice(finestra).center()), ATTESA_MS);
    const QRect area = finestra->screen()->availableGeometry();
    const QPoint centro = cornice(finestra).center();
    const QPoint atteso = cornice(proprietario).center();
    const QRect f = cornice(finestra);
    const bool strettoX = f.left() <= area.left() + 2 || f.right() >= area.right() - 2;
    const bool strettoY = f.top() <= area.top() + 2 || f.bottom() >= area.bottom() - 2;
    // A window manager has the last word on placement (openbox at times
    // shifts a new window); over the owner it must be in any case.
    const bool gestore = QGuiApplication::platformName() != QLatin1String("offscreen");
    QVERIFY2(cornice(proprietario).contains(centro), qPrintable(nome));
    if (!strettoX && !gestore)
        QVERIFY2(std::abs(centro.x() - atteso.x()) <= 12,
                 qPrintable(QStringLiteral("%1: x %2, owner %3").arg(nome).arg(centro.x()).arg(atteso.x())));
    if (!strettoY && !gestore)
        QVERIFY2(std::abs(centro.y() - atteso.y()) <= 30,
                 qPrintable(QStringLiteral("%1: y %2, owner %3").arg(nome).arg(centro.y()).arg(atteso.y())));
    // Whole on the screen, where the screen is large enough for it (the
    // history window is larger than the offscreen platform's screen).
    if (f.width() <= area.width() && f.height() <= area.height())
        QVERIFY2(area.contains(finestra->geometry()), qPrintable(nome));

    // It has the focus.
    QVERIFY2(attendiAttiva(finestra), qPrintable(nome));
    QWidget *fuoco = QApplication::focusWidget();
    QVERIFY2(fuoco && fuoco->window() == finestra, qPrintable(nome));

    // The owner activated (a modal window does not let it be) keeps the
    // window in sight, over it.
    if (conGestore() && proprietarioVisibile && !finestra->isModal()) {
        QVERIFY2(attendiAttivataDallUtente(proprietario), qPrintable(nome));
        const QList<quint64> pila = finestreIn(proprieta(nullptr, "_NET_CLIENT_LIST_STACKING"));
        QVERIFY2(pila.indexOf(finestra->winId()) > pila.indexOf(proprietario->winId()),
                 qPrintable(nome + QStringLiteral(" fell behind its owner")));
        // The screen as the user sees it then, frames included, when asked for.
        if (const QString cartella = qEnvironmentVariable("VARDO_PROVA_SCHERMATE"); !cartella.isEmpty())
            finestra->screen()
                ->grabWindow(0)
                .copy(cornice(proprietario).united(cornice(finestra)).adjusted(-8, -8, 8, 8))
                .save(QDir(cartella).filePath(nome + QStringLiteral("_sopra_il_proprietario.png")));
        QVERIFY2(attendiAttiva(finestra), qPrintable(nome));
        fuoco = QApplication::focusWidget();
        QVERIFY2(fuoco && fuoco->window() == finestra, qPrintable(nome));
    }

    // Esc closes it.
    QTest::keyClick(fuoco, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!finestra->isVisible(), ATTESA_MS);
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
        // Under a window manager: once it has framed, placed and activated the window.
        [&] {
            QTRY_VERIFY2_WITH_TIMEOUT(daIncorniciare(w).isEmpty(), qPrintable(daIncorniciare(w)), ATTESA_MS);
        }();
        [&] { QVERIFY(attendiAttiva(w)); }();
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

    void storico()
    {
        Prova p;
        vardo::F_Index &indice = p.b.registro().indice();
        p.principale(&indice);
        vardo::F_Storico &storico = vardo::apriStorico(p.b.contesto(), &indice);
        controllaSecondaria(&storico, &indice);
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
