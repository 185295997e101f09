/*
 * Draws the button's frame through the style and its caption separately, wrapped and centred.
 */
#include "controls/Pulsante.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace vardo
{

void Pulsante::paintEvent(QPaintEvent *)
{
    QStylePainter pittore(this);
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    const QString testo = opzione.text;
    // Emptied so that the style draws no caption of its own beneath the wrapped one.
    opzione.text.clear();
    pittore.drawControl(QStyle::CE_PushButton, opzione);

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opzione, this);
    pittore.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    pittore.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, testo);
}

} // namespace vardo
