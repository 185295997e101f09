#include "screens/Finestra.h"

#include "controls/Etichetta.h"
#include "controls/Pulsante.h"
#include "controls/SegnoFuoco.h"
#include "controls/Tastiera.h"
#include "controls/TestoSemplice.h"
#include "controls/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace vardo
{

PuntatoreOccupato::PuntatoreOccupato()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
PuntatoreOccupato::~PuntatoreOccupato()
{
    QApplication::restoreOverrideCursor();
}

qint16 posizioneTwips(int pixel)
{
    // A window on a wide second screen lies beyond what 16 bits of twips can
    // hold; clamping keeps the next window on screen instead of wrapping.
    const long long t = static_cast<long long>(pixel) * TWIPS_PER_PIXEL;
    return static_cast<qint16>(
        std::clamp<long long>(t, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

Finestra::Finestra(Contesto &contesto, int larghezza, int altezza, const QColor &sfondo,
                   const QString &titolo)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_contesto(contesto)
{
    SegnoFuoco::attiva();
    setWindowTitle(titolo.isEmpty() ? titoloFinestra() : titolo);
    setFixedSize(dimensione(larghezza, altezza));
    // Only the window's own background: lists, fields and scroll bars inside
    // keep the platform's colours.
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, sfondo);
    setPalette(tavolozza);
    setAutoFillBackground(true);
}

void Finestra::prendiPosizione()
{
    move(px(m_contesto.stato.posLeft), px(m_contesto.stato.posTop));
}

void Finestra::salvaPosizione()
{
    m_contesto.stato.posTop = posizioneTwips(y());
    m_contesto.stato.posLeft = posizioneTwips(x());
}

void Finestra::centra()
{
    const QScreen *schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    QRect riquadro = frameGeometry();
    riquadro.moveCenter(schermo->availableGeometry().center());
    move(riquadro.topLeft());
}

void apriSopra(QWidget *finestra, QWidget *proprietario)
{
    if (proprietario)
        proprietario = proprietario->window();
    if (proprietario == finestra)
        proprietario = nullptr;
    // An owner that has just hidden itself to make room (the model window
    // for the picture browser) still gives the place, not the ownership.
    const bool visibile = proprietario && proprietario->isVisible();
    // A window manager keeps a window over its owner only when told whose it
    // is, and Qt tells it (WM_TRANSIENT_FOR on X11, an owned window on
    // Windows) only for a dialog: a plain window with an owner falls behind
    // it as soon as the owner is activated. It stays a top-level window of
    // its own, with its frame, title and close button.
    if (finestra->windowType() == Qt::Window)
        finestra->setWindowFlags((finestra->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    finestra->winId(); // the platform window, to tell the window manager its owner
    if (QWindow *handle = finestra->windowHandle())
        handle->setTransientParent(visibile ? proprietario->windowHandle() : nullptr);

    const QScreen *schermo =
        proprietario && proprietario->screen() ? proprietario->screen() : QGuiApplication::primaryScreen();
    const QRect area = schermo ? schermo->availableGeometry() : QRect();
    const auto dentro = [&area](QRect riquadro) {
        riquadro.moveRight(std::min(riquadro.right(), area.right()));
        riquadro.moveBottom(std::min(riquadro.bottom(), area.bottom()));
        riquadro.moveLeft(std::max(riquadro.left(), area.left()));
        riquadro.moveTop(std::max(riquadro.top(), area.top()));
        return riquadro;
    };
    const QPoint centro = proprietario ? proprietario->frameGeometry().center() : area.center();
    // Where the frame goes: centred, inside the screen. Before the window
    // manager has framed the window (and while it reframes it) the client
    // area stands for the frame.
    const auto posto = [&] {
        QSize dimensione = finestra->frameGeometry().size();
        if (dimensione.width() < finestra->width() || dimensione.height() < finestra->height())
            dimensione = finestra->size();
        QRect riquadro(QPoint(0, 0), dimensione);
        riquadro.moveCenter(centro);
        return dentro(riquadro);
    };
    if (schermo)
        finestra->move(posto().topLeft());
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
    // The frame the window manager adds is known a moment after the window
    // shows, and a window manager may have placed the window by its own
    // rules meanwhile: the window goes where it belongs, its title bar and
    // bottom row inside the screen.
    if (schermo && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QElapsedTimer attesa;
        attesa.start();
        const auto incorniciata = [finestra] {
            const QWindow *w = finestra->windowHandle();
            const QRect cornice = finestra->frameGeometry();
            return w && w->isExposed() && cornice != finestra->geometry() &&
                   cornice.contains(finestra->geometry());
        };
        while (!incorniciata() && attesa.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        if (incorniciata()) {
            if (const QRect corretto = posto(); corretto.topLeft() != finestra->frameGeometry().topLeft())
                finestra->move(corretto.topLeft());
        }
    }
}

int larghezzaPerTitolo(const QString &titolo)
{
    QFont carattere = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    // Desktops draw titles at 8 to 11 points; without a desktop (a bare X
    // server) the platform reports its large default instead.
    if (carattere.pointSizeF() > 10)
        carattere.setPointSizeF(10);
    carattere.setBold(true);
    const QFontMetrics misure(carattere);
    const int barra = misure.height() + 4;
    // Icon and three buttons, and the bar's padding at both ends and round the title.
    return misure.horizontalAdvance(titolo) + 5 * barra;
}

int Finestra::allargaPerTitolo()
{
    const int serve = larghezzaPerTitolo(windowTitle());
    if (serve <= width())
        return 0;
    const int scostamento = (serve - width()) / 2;
    for (QWidget *controllo : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!controllo->isWindow())
            controllo->move(controllo->x() + scostamento, controllo->y());
    setFixedWidth(serve);
    return scostamento;
}

bool tastoInvio(const QKeyEvent *evento)
{
    return evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
}

void Finestra::keyPressEvent(QKeyEvent *evento)
{
    // Keys reach the window when the control with the focus has no use for them.
    const Qt::KeyboardModifiers modificatori = evento->modifiers() & ~Qt::KeypadModifier;
    if (modificatori == Qt::NoModifier && tastoInvio(evento)) {
        auto *focalizzato = qobject_cast<QPushButton *>(focusWidget());
        QAbstractButton *bersaglio = focalizzato && focalizzato->hasFocus() ? focalizzato : m_principale;
        if (bersaglio && bersaglio->isVisible() && bersaglio->isEnabled() && !evento->isAutoRepeat()) {
            bersaglio->click();
            return;
        }
    }
    if (modificatori == Qt::NoModifier && evento->key() == Qt::Key_Escape && m_esc) {
        m_esc();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void Finestra::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Controls shown, hidden or moved since the last time keep the layout's order.
    ordinaTabulazione(this);
    if (!focusWidget() && m_principale && m_principale->isEnabled())
        m_principale->setFocus();
}

void Finestra::closeEvent(QCloseEvent *evento)
{
    QWidget::closeEvent(evento);
    if (m_chiusuraTermina)
        m_contesto.terminaProgramma();
}

QLabel *Finestra::etichetta(const QString &testo, int x, int y, int larghezza, int altezza, const QFont &font,
                            const QColor &testoColore, const QColor &sfondo)
{
    auto *controllo = new QLabel(this);
    testoSemplice(controllo);
    controllo->setText(testo);
    posiziona(controllo, x, y, larghezza, altezza);
    controllo->setFont(font);
    colori(controllo, sfondo, testoColore);
    return controllo;
}

QPushButton *Finestra::pulsante(const QString &testo, int x, int y, int larghezza, int altezza,
                                const QFont &font)
{
    auto *controllo = new Pulsante(testo, this);
    posiziona(controllo, x, y, larghezza, altezza);
    controllo->setFont(font);
    colori(controllo, QColor(0x80, 0x80, 0x80));
    controllo->setAutoDefault(false);
    return controllo;
}

Etichetta *Finestra::immagine(const QString &nomeFile, int x, int y, int larghezza, int altezza)
{
    auto *controllo = new Etichetta(this);
    controllo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QPixmap figura(m_contesto.percorso(nomeFile));
    controllo->setPixmap(figura);
    if (larghezza >= 0 && altezza >= 0)
        posiziona(controllo, x, y, larghezza, altezza);
    else {
        sposta(controllo, x, y);
        controllo->resize(figura.isNull() ? QSize(0, 0) : figura.size());
    }
    return controllo;
}

} // namespace vardo
