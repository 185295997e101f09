#pragma once

#include <QSize>
#include <QWidget>

class QLabel;

namespace vardo
{

// The progress bar of the result windows: an outline (Bar(0)) and a fill
// (Bar(1)) whose width follows value / max of the control's own width. All
// geometry is kept in twips so the fill arithmetic is exact whatever the
// screen's pixel density.
class progressBar : public QWidget
{
    Q_OBJECT
public:
    explicit progressBar(QWidget *padre = nullptr);

    qint16 max() const { return m_max; }
    // Stores the value that stands for a finished run; the fill is not redrawn.
    void setMax(qint16 valore) { m_max = valore; }

    qint16 value() const { return m_value; }
    // Stores the progress and resizes the fill at once.
    void setValue(qint16 valore);

    // Sets the control's size in twips (design size 9045 x 405).
    void dimensiona(int larghezza, int altezza);
    QSize dimensioniTwips();

    // Geometry of the outline and of the fill, in twips.
    QSize contorno();
    int larghezzaRiempimento() const { return m_larghezzaRiempimento; }
    int altezzaRiempimento();

    // Width of the fill for value v of a control W twips wide: v x W rounded
    // to the nearest integer (halves to even), divided by max truncating.
    // With max 0 (outside the callers' contract) the fill is empty; a negative
    // result, from a negative value, is also an empty fill.
    static int calcolaLarghezza(qint16 v, int larghezza, qint16 max);

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    // A size set in pixels from outside (a hidden widget gets its resize
    // event only when shown) replaces the twips kept so far.
    void seguiPixel();
    void disponi();
    void applicaGeometria();

    qint16 m_max = 0;
    qint16 m_value = 0;
    int m_larghezza = 9045;
    int m_altezza = 405;
    int m_larghezzaContorno = 0;
    int m_altezzaContorno = 0;
    int m_larghezzaRiempimento = 0;
    int m_altezzaRiempimento = 0;
    QLabel *m_contorno = nullptr;
    QLabel *m_riempimento = nullptr;
};

} // namespace vardo
