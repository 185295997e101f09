/*
 * Works out a window's Tab order from where its direct children lie, and applies it. Each child
 * yields the Tab-reachable controls inside it; the children are grouped into rows by their tops
 * and sorted from the left within a row, and the resulting list is chained pair by pair with
 * setTabOrder().
 */
#include "controls/Tastiera.h"

#include <QWidget>
#include <algorithm>

namespace vardo
{

namespace
{

// A control with a focus proxy passes the focus to another widget, so it is no stop itself.
bool raggiungibile(const QWidget *controllo)
{
    return (controllo->focusPolicy() & Qt::TabFocus) && !controllo->focusProxy();
}

// The controls Tab reaches inside one child of the window, in creation order.
void raccogli(QWidget *controllo, QList<QWidget *> &raccolti)
{
    if (raggiungibile(controllo)) {
        // A reachable control is one stop: the widgets inside it are not searched.
        raccolti << controllo;
        return;
    }
    for (QObject *figlio : controllo->children())
        if (auto *w = qobject_cast<QWidget *>(figlio); w && !w->isWindow())
            raccogli(w, raccolti);
}

} // namespace

QList<QWidget *> ordineLayout(QWidget *finestra)
{
    struct Voce {
        QRect dove;
        QList<QWidget *> controlli;
    };
    QList<Voce> voci;
    for (QObject *figlio : finestra->children()) {
        auto *w = qobject_cast<QWidget *>(figlio);
        if (!w || w->isWindow())
            continue;
        Voce voce{w->geometry(), {}};
        raccogli(w, voce.controlli);
        if (!voce.controlli.isEmpty())
            voci << voce;
    }
    std::stable_sort(voci.begin(), voci.end(),
                     [](const Voce &a, const Voce &b) { return a.dove.top() < b.dove.top(); });

    QList<QWidget *> ordine;
    for (qsizetype inizio = 0; inizio < voci.size();) {
        const QRect &primo = voci[inizio].dove;
        // A first control with top 100 and height 30 puts the middle at 115: a top of 114 joins
        // the row, 115 starts the next.
        const int meta = primo.top() + primo.height() / 2;
        qsizetype fine = inizio + 1;
        while (fine < voci.size() && voci[fine].dove.top() < meta)
            ++fine;
        std::stable_sort(voci.begin() + inizio, voci.begin() + fine,
                         [](const Voce &a, const Voce &b) { return a.dove.left() < b.dove.left(); });
        for (qsizetype i = inizio; i < fine; ++i)
            ordine << voci[i].controlli;
        inizio = fine;
    }
    return ordine;
}

QWidget *prossimoPerTab(QWidget *controllo)
{
    // Stops after one full turn of the chain, back at the starting control.
    for (QWidget *w = controllo->nextInFocusChain(); w && w != controllo; w = w->nextInFocusChain())
        if (raggiungibile(w))
            return w;
    return nullptr;
}

void ordinaTabulazione(QWidget *finestra)
{
    const QList<QWidget *> ordine = ordineLayout(finestra);
    for (qsizetype i = 1; i < ordine.size(); ++i)
        QWidget::setTabOrder(ordine[i - 1], ordine[i]);
}

} // namespace vardo
