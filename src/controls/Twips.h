#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace vardo
{

// The windows are laid out in twips (1440 per inch); Qt works in logical pixels
// at 96 per inch and scales those on high-DPI screens, so 15 twips make one pixel.
inline constexpr int TWIPS_PER_PIXEL = 15;

// Nearest pixel, halves away from zero, so that neighbouring controls whose
// twip edges meet also meet on screen.
constexpr int px(int twips)
{
    return twips >= 0 ? (twips + TWIPS_PER_PIXEL / 2) / TWIPS_PER_PIXEL
                      : -((-twips + TWIPS_PER_PIXEL / 2) / TWIPS_PER_PIXEL);
}
constexpr int twips(int pixel)
{
    return pixel * TWIPS_PER_PIXEL;
}

inline QRect rettangolo(int x, int y, int larghezza, int altezza)
{
    return QRect(px(x), px(y), px(larghezza), px(altezza));
}
inline QSize dimensione(int larghezza, int altezza)
{
    return QSize(px(larghezza), px(altezza));
}

// The palette the windows share, as the layouts give it. The two system
// colours are fixed at the values of a standard desktop theme, so that every
// platform shows the same window.
inline const QColor NERO(0, 0, 0);
inline const QColor GIALLO(0xFF, 0xFF, 0x00);
inline const QColor GIALLINO(0xFF, 0xFF, 0x80);
inline const QColor VERDE(0x80, 0xFF, 0x80);
inline const QColor ROSSO(0xFF, 0x80, 0x80);
inline const QColor AZZURRO(0x80, 0xFF, 0xFF);
inline const QColor ROSA(0xFF, 0x80, 0xFF);
inline const QColor BORDO_ATTIVO(0xB4, 0xB4, 0xB4);
inline const QColor TESTO_MENU(0xF0, 0xF0, 0xF0);

// Places a control at x, y with the given size, all in twips.
void posiziona(QWidget *controllo, int x, int y, int larghezza, int altezza);
// Moves a control to x, y in twips, keeping its size.
void sposta(QWidget *controllo, int x, int y);

// Verdana at the given point size, or the platform's sans-serif face where
// Verdana is not installed.
QFont verdana(qreal punti, bool grassetto = false);

// Foreground and background of a control; an invalid colour keeps the default.
void colori(QWidget *controllo, const QColor &sfondo, const QColor &testo = QColor());

} // namespace vardo
