/*
 * Applies twip positions, the Verdana font and colour pairs to Qt widgets.
 */
#include "controls/Twips.h"

#include <QPalette>
#include <QWidget>

namespace vardo
{

void posiziona(QWidget *controllo, int x, int y, int larghezza, int altezza)
{
    controllo->setGeometry(rettangolo(x, y, larghezza, altezza));
}

void sposta(QWidget *controllo, int x, int y)
{
    controllo->move(px(x), px(y));
}

QFont verdana(qreal punti, bool grassetto)
{
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(punti);
    font.setBold(grassetto);
    return font;
}

void colori(QWidget *controllo, const QColor &sfondo, const QColor &testo)
{
    QPalette tavolozza = controllo->palette();
    if (sfondo.isValid()) {
        // Buttons take their colours from Button and ButtonText, plain widgets from Window and
        // WindowText, so both pairs are set and one call serves either kind.
        for (auto ruolo : {QPalette::Window, QPalette::Button})
            tavolozza.setColor(ruolo, sfondo);
        // A plain child widget leaves its background unpainted without this.
        controllo->setAutoFillBackground(true);
    }
    if (testo.isValid()) {
        for (auto ruolo : {QPalette::WindowText, QPalette::ButtonText})
            tavolozza.setColor(ruolo, testo);
    }
    controllo->setPalette(tavolozza);
}

} // namespace vardo
