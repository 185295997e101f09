/*
 * Keeps a ring around the widget that has the keyboard focus, one ring widget per window, created
 * when a control of that window first gets the focus. An application-wide object hears the focus
 * changes, takes the ring off the control left and hands the new control to the ring of its own
 * window. The ring then watches that control and its ancestors through event filters and works out
 * its place and visibility again when they move, resize, show or hide.
 */
#include "controls/SegnoFuoco.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace vardo
{

namespace
{
// Room on each side of the control for the gap and both lines: 1 + 2 * 2 = 5 pixels.
constexpr int MARGINE = SegnoFuoco::DISTANZA + 2 * SegnoFuoco::LINEA;
const char *const PROPRIETA = "vardoSegnoFuoco";
} // namespace

// Follows the application's focus and moves the mark of each window.
class GestoreSegnoFuoco : public QObject
{
public:
    explicit GestoreSegnoFuoco(QObject *padre) : QObject(padre)
    {
        connect(qApp, &QApplication::focusChanged, this, &GestoreSegnoFuoco::cambiato);
        cambiato(nullptr, QApplication::focusWidget());
    }

private:
    void cambiato(QWidget *prima, QWidget *dopo)
    {
        if (prima)
            if (SegnoFuoco *segno = SegnoFuoco::di(prima->window()))
                segno->segui(nullptr);
        if (!dopo || dopo->isWindow())
            return;
        QWidget *finestra = dopo->window();
        SegnoFuoco *segno = SegnoFuoco::di(finestra);
        if (!segno) {
            segno = new SegnoFuoco(finestra);
            // Stored on the window so that di() finds this ring at the next focus change and no
            // second one is made.
            finestra->setProperty(PROPRIETA, QVariant::fromValue<QObject *>(segno));
        }
        segno->segui(dopo);
    }
};

void SegnoFuoco::attiva()
{
    static const QString nome = QStringLiteral("vardoGestoreSegnoFuoco");
    if (!qApp || qApp->findChild<QObject *>(nome, Qt::FindDirectChildrenOnly))
        return;
    (new GestoreSegnoFuoco(qApp))->setObjectName(nome);
}

SegnoFuoco *SegnoFuoco::di(const QWidget *finestra)
{
    if (!finestra)
        return nullptr;
    return qobject_cast<SegnoFuoco *>(finestra->property(PROPRIETA).value<QObject *>());
}

SegnoFuoco::SegnoFuoco(QWidget *finestra) : QWidget(finestra)
{
    setObjectName(QStringLiteral("SegnoFuoco"));
    // The ring lies over the control and its neighbours, so clicks have to pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void SegnoFuoco::segui(QWidget *controllo)
{
    if (m_controllo == controllo)
        return aggiorna();
    if (m_controllo)
        for (QWidget *w = m_controllo; w && w != parentWidget(); w = w->parentWidget())
            w->removeEventFilter(this);
    m_controllo = controllo;
    // The control and the composite controls around it may move, resize,
    // hide or show while it keeps the focus.
    if (m_controllo)
        for (QWidget *w = m_controllo; w && w != parentWidget(); w = w->parentWidget())
            w->installEventFilter(this);
    aggiorna();
}

void SegnoFuoco::aggiorna()
{
    // mapTo() below needs the parent to be an ancestor of the control, which no longer holds once
    // the control sits in another window.
    if (!m_controllo || !m_controllo->isVisible() || m_controllo->window() != parentWidget()) {
        hide();
        return;
    }
    // A control of 100 x 20 at (50, 40) gives a ring widget of 110 x 30 at (45, 35).
    const QRect dove(m_controllo->mapTo(parentWidget(), QPoint(0, 0)), m_controllo->size());
    setGeometry(dove.adjusted(-MARGINE, -MARGINE, MARGINE, MARGINE));
    raise();
    show();
    update();
}

bool SegnoFuoco::eventFilter(QObject *oggetto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        aggiorna();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void SegnoFuoco::paintEvent(QPaintEvent *)
{
    QPainter pittore(this);
    const QRect esterno = rect();
    const QRect interno = esterno.adjusted(LINEA, LINEA, -LINEA, -LINEA);
    // Subtracting the inner rectangle leaves the middle unpainted, so the control shows through.
    const QRegion anelloScuro = QRegion(esterno).subtracted(interno);
    const QRegion anelloChiaro = QRegion(interno).subtracted(interno.adjusted(LINEA, LINEA, -LINEA, -LINEA));
    for (const QRect &r : anelloScuro)
        pittore.fillRect(r, QColor(0, 0, 0));
    for (const QRect &r : anelloChiaro)
        pittore.fillRect(r, QColor(255, 255, 255));
}

} // namespace vardo
