/*
 * Draws a progress bar from two labels, an outline and a fill laid over it, with sizes held in
 * twips and turned into pixels when the labels are placed. A new size comes either from
 * dimensiona() or as a plain pixel resize, which seguiPixel() takes over before the fill width is
 * computed or the size is reported. disponi() derives the outline and the fill height from the
 * size, and applicaGeometria() places both labels.
 */
#include "controls/progressBar.h"

#include "controls/Twips.h"

#include <QLabel>
#include <QResizeEvent>
#include <cmath>

namespace vardo
{

namespace
{
constexpr int SINISTRA_RIEMPIMENTO = 15;
constexpr int ALTO_RIEMPIMENTO = 30;
} // namespace

progressBar::progressBar(QWidget *padre) : QWidget(padre)
{
    m_contorno = new QLabel(this);
    m_contorno->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_contorno->setAutoFillBackground(true);
    QPalette tavolozza = m_contorno->palette();
    tavolozza.setColor(QPalette::Window, tavolozza.color(QPalette::Button));
    m_contorno->setPalette(tavolozza);

    m_riempimento = new QLabel(this);
    m_riempimento->setAutoFillBackground(true);
    tavolozza = m_riempimento->palette();
    tavolozza.setColor(QPalette::Window, tavolozza.color(QPalette::Highlight));
    m_riempimento->setPalette(tavolozza);

    resize(dimensione(m_larghezza, m_altezza));
    disponi();
}

int progressBar::calcolaLarghezza(qint16 v, int larghezza, qint16 max)
{
    if (max == 0)
        return 0;
    // std::nearbyint follows the default rounding mode, round half to even.
    const auto prodotto = static_cast<long long>(std::nearbyint(double(v) * double(larghezza)));
    // Value 50 of 100 at 9045 twips: 452250 / 100 gives 4522, the half dropped.
    const long long quoziente = prodotto / max;
    return quoziente < 0 ? 0 : static_cast<int>(quoziente);
}

QSize progressBar::dimensioniTwips()
{
    seguiPixel();
    return {m_larghezza, m_altezza};
}

QSize progressBar::contorno()
{
    seguiPixel();
    return {m_larghezzaContorno, m_altezzaContorno};
}

int progressBar::altezzaRiempimento()
{
    seguiPixel();
    return m_altezzaRiempimento;
}

void progressBar::seguiPixel()
{
    // Compared in pixels, so that twips finer than a pixel survive: a width of 9050 matches 603
    // pixels and is not replaced by 603 * 15 = 9045.
    if (size() == dimensione(m_larghezza, m_altezza))
        return;
    m_larghezza = twips(width());
    m_altezza = twips(height());
    disponi();
}

void progressBar::setValue(qint16 valore)
{
    seguiPixel();
    m_value = valore;
    m_larghezzaRiempimento = calcolaLarghezza(valore, m_larghezza, m_max);
    applicaGeometria();
}

void progressBar::dimensiona(int larghezza, int altezza)
{
    // Stored before resize(), so that a resize event sent from it finds twips and pixels in
    // agreement.
    m_larghezza = larghezza;
    m_altezza = altezza;
    resize(dimensione(larghezza, altezza));
    disponi();
}

void progressBar::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    seguiPixel();
}

void progressBar::disponi()
{
    m_larghezzaContorno = m_larghezza - 5;
    m_altezzaContorno = m_altezza - 5;
    // At the design height of 405 the outline is 400 and the fill 340 high; below 65 this turns
    // negative, and applicaGeometria() holds it at 0.
    m_altezzaRiempimento = m_altezzaContorno - 60;
    applicaGeometria();
}

void progressBar::applicaGeometria()
{
    posiziona(m_contorno, 0, 0, m_larghezzaContorno, m_altezzaContorno);
    posiziona(m_riempimento, SINISTRA_RIEMPIMENTO, ALTO_RIEMPIMENTO, m_larghezzaRiempimento,
              std::max(0, m_altezzaRiempimento));
    m_riempimento->setVisible(m_larghezzaRiempimento > 0);
}

} // namespace vardo
