/*
 * Paints the same figure separately for each pixel size and gathers the pictures in one QIcon, so
 * a small icon is drawn at its own size instead of being shrunk from a large one.
 */
#include "app/Icona.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vardo
{

namespace
{

// A black universal remote with a yellow V on a yellow ground, the colours
// of the program's windows.
QPixmap disegna(int lato)
{
    QPixmap figura(lato, lato);
    figura.fill(Qt::transparent);
    QPainter pittore(&figura);
    pittore.setRenderHint(QPainter::Antialiasing);
    // Every measure is in sixteenths of the side: at 48 pixels u is 3, so the black body is 24
    // wide and 42 high.
    const qreal u = lato / 16.0;
    pittore.setPen(Qt::NoPen);
    pittore.setBrush(QColor(0xFF, 0xFF, 0x00));
    pittore.drawRoundedRect(QRectF(0, 0, lato, lato), 3 * u, 3 * u);
    pittore.setBrush(QColor(0, 0, 0));
    pittore.drawRoundedRect(QRectF(4 * u, 1 * u, 8 * u, 14 * u), 2 * u, 2 * u);
    pittore.setBrush(QColor(0xFF, 0x40, 0x40));
    pittore.drawEllipse(QRectF(7 * u, 2.2 * u, 2 * u, 2 * u));
    QPainterPath v;
    v.moveTo(5.5 * u, 6 * u);
    v.lineTo(8 * u, 13 * u);
    v.lineTo(10.5 * u, 6 * u);
    QPen tratto(QColor(0xFF, 0xFF, 0x00), std::max(1.0, 1.4 * u));
    tratto.setJoinStyle(Qt::MiterJoin);
    pittore.setPen(tratto);
    // Without this the open V would be filled with the red left from the ellipse.
    pittore.setBrush(Qt::NoBrush);
    pittore.drawPath(v);
    return figura;
}

} // namespace

QIcon iconaProgramma()
{
    QIcon icona;
    for (int lato : {16, 24, 32, 48, 64, 128, 256})
        icona.addPixmap(disegna(lato));
    return icona;
}

} // namespace vardo
