/*
 * Makes an item view elide its long lines and show the whole text of a cut one in a tooltip. A
 * filter on the viewport answers the tooltip events of the mouse, and the selection model's
 * currentChanged signal does the same for the keyboard; both go through mostra(), which measures
 * the text to decide. The view must have its model before the call, because the signal is taken
 * from the selection model it has at that moment.
 */
#include "controls/TestoIntero.h"

#include "controls/TestoSemplice.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QStyle>
#include <QToolTip>

namespace vardo
{

namespace
{

// The line's whole text when the list shows it cut, else empty.
QString testoTroncato(const QAbstractItemView *vista, const QModelIndex &indice)
{
    if (!indice.isValid())
        return {};
    const QString testo = indice.data(Qt::DisplayRole).toString();
    const QRect riquadro = vista->visualRect(indice);
    // The text's room: the line less the style's margins on either side.
    const int margine = vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    // The line can be wider than the viewport, so the smaller room counts. A 200 pixel line at
    // left 0 in a 180 pixel viewport, with a margin of 3, leaves 180 - 6 = 174 pixels for the
    // text.
    const int larghezza =
        std::min(riquadro.width(), vista->viewport()->width() - std::max(0, riquadro.left())) - 2 * margine;
    return vista->fontMetrics().horizontalAdvance(testo) > larghezza ? testo : QString();
}

// A child of the view, so it is deleted with it and needs no other owner.
class GuardianoTesto : public QObject
{
public:
    explicit GuardianoTesto(QAbstractItemView *vista) : QObject(vista), m_vista(vista) {}

    void mostra(const QModelIndex &indice, const QPoint &dove)
    {
        const QString testo = testoTroncato(m_vista, indice);
        if (testo.isEmpty()) {
            // A tooltip left from a cut line would otherwise stay up over a line that fits.
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(dove, suggerimentoSemplice(testo), m_vista->viewport(),
                           m_vista->visualRect(indice));
    }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (oggetto == m_vista->viewport() && evento->type() == QEvent::ToolTip) {
            auto *aiuto = static_cast<QHelpEvent *>(evento);
            mostra(m_vista->indexAt(aiuto->pos()), aiuto->globalPos());
            // Taken as handled even when the line fits, so the view adds no tooltip of its own.
            return true;
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QAbstractItemView *m_vista;
};

} // namespace

void mostraTestoIntero(QAbstractItemView *vista)
{
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->setTextElideMode(Qt::ElideRight);
    auto *guardiano = new GuardianoTesto(vista);
    vista->viewport()->installEventFilter(guardiano);
    // The keyboard reads a cut line as the mouse does.
    const auto seguiCorrente = [vista, guardiano] {
        // Without the focus, a current line changed by code would pop up a tooltip nobody asked
        // for.
        if (!vista->hasFocus() || !vista->selectionModel())
            return;
        const QModelIndex corrente = vista->currentIndex();
        guardiano->mostra(corrente, vista->viewport()->mapToGlobal(vista->visualRect(corrente).bottomLeft()));
    };
    QObject::connect(vista->selectionModel(), &QItemSelectionModel::currentChanged, guardiano, seguiCorrente);
}

} // namespace vardo
