/*
 * Draws a label's text so that it fits its box: first in its own font, then in smaller ones down
 * to a minimum and, for one-line labels, shortened with an ellipsis. calcola works out font and
 * text for an area, resa caches the result, and aggiorna applies what follows from it: the label's
 * size when a largest box is set, the tooltip and a repaint. Setters, resizes and font changes
 * lead to aggiorna, while paintEvent draws from resa. Measuring and drawing share bandiere, since
 * different flags would break the lines differently.
 */
#include "controls/EtichettaAdattata.h"

#include "controls/TestoSemplice.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>

namespace vardo
{

namespace
{
// Small enough that a shrunk name still fills its box.
constexpr qreal PASSO_PUNTI = 0.25;
} // namespace

EtichettaAdattata::EtichettaAdattata(QWidget *genitore, Righe righe) : QLabel(genitore)
{
    testoSemplice(this);
    setWordWrap(righe == Righe::Piu);
}

EtichettaAdattata::EtichettaAdattata(const QString &testo, QWidget *genitore, Righe righe)
    : EtichettaAdattata(genitore, righe)
{
    setText(testo);
}

void EtichettaAdattata::impostaPuntiMinimi(qreal punti)
{
    m_puntiMinimi = punti;
    // The minimum size is not part of the cache key, so clearing the area forces resa to measure
    // again.
    m_chiaveArea = QSize();
    aggiorna();
}

void EtichettaAdattata::setText(const QString &testo)
{
    QLabel::setText(testo);
    aggiorna();
}

void EtichettaAdattata::impostaDimensioneMassima(const QSize &massima)
{
    m_massima = massima;
    aggiorna();
}

QString EtichettaAdattata::righeSemplici(const QString &testo)
{
    QString semplice = testo;
    // CR LF pairs go first; replacing CR alone before them would turn each pair into two line
    // breaks.
    semplice.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    semplice.replace(u'\r', u'\n');
    return semplice;
}

int EtichettaAdattata::bandiere() const
{
    const int allineamento = int(alignment());
    return righe() == Righe::Una ? allineamento | Qt::TextSingleLine : allineamento | Qt::TextWordWrap;
}

QRect EtichettaAdattata::areaTesto() const
{
    const int m = margin();
    QRect area = contentsRect().adjusted(m, m, -m, -m);
    int rientro = indent();
    // A negative indent on a framed label means an automatic one, as in QLabel: with an x 8 pixels
    // wide and a margin of 1 it is 3.
    if (rientro < 0 && frameWidth())
        rientro = fontMetrics().horizontalAdvance(u'x') / 2 - m;
    if (rientro > 0) {
        const Qt::Alignment a = alignment();
        if (a & Qt::AlignLeft)
            area.setLeft(area.left() + rientro);
        if (a & Qt::AlignRight)
            area.setRight(area.right() - rientro);
        if (a & Qt::AlignTop)
            area.setTop(area.top() + rientro);
        if (a & Qt::AlignBottom)
            area.setBottom(area.bottom() - rientro);
    }
    return area;
}

EtichettaAdattata::Resa EtichettaAdattata::calcola(const QSize &area) const
{
    Resa resa;
    resa.font = font();
    resa.testo = righeSemplici(text());
    if (righe() == Righe::Una)
        resa.testo.replace(u'\n', u' ');

    const QRect riquadro(QPoint(0, 0), area);
    const auto entra = [&](const QFont &f) {
        const QFontMetrics misure(f);
        if (righe() == Righe::Una)
            return misure.horizontalAdvance(resa.testo) <= area.width() && misure.height() <= area.height();
        const QRect occupato = misure.boundingRect(riquadro, bandiere(), resa.testo);
        return occupato.width() <= area.width() && occupato.height() <= area.height();
    };

    if (resa.testo.isEmpty() || entra(resa.font))
        return resa;
    // A font sized in pixels reports -1 here, so with a positive minimum it is not shrunk.
    const qreal proprio = resa.font.pointSizeF();
    if (proprio > m_puntiMinimi) {
        // From 10 points with a minimum of 9.4 this tries 9.75, 9.5 and then 9.4 itself, where it
        // stops even if the text still does not fit.
        for (qreal punti = proprio - PASSO_PUNTI;; punti -= PASSO_PUNTI) {
            resa.font.setPointSizeF(std::max(punti, m_puntiMinimi));
            if (entra(resa.font) || punti <= m_puntiMinimi)
                break;
        }
    }
    if (righe() == Righe::Una && !entra(resa.font)) {
        resa.testo = QFontMetrics(resa.font).elidedText(resa.testo, Qt::ElideRight, area.width());
        resa.elisa = true;
    }
    return resa;
}

EtichettaAdattata::Resa EtichettaAdattata::resa() const
{
    const QSize area = areaTesto().size();
    if (text() != m_chiaveTesto || font() != m_chiaveFont || area != m_chiaveArea ||
        bandiere() != m_chiaveBandiere) {
        m_ultima = calcola(area);
        m_chiaveTesto = text();
        m_chiaveFont = font();
        m_chiaveArea = area;
        m_chiaveBandiere = bandiere();
    }
    return m_ultima;
}

void EtichettaAdattata::aggiorna()
{
    if (righe() == Righe::Piu && m_massima.isValid()) {
        // Sizes to its text within the largest box, keeping its top-left corner.
        const QMargins bordi = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
        // With a largest box of 200 by 60 and borders of 5, text is measured in 190 by 50; if it
        // takes 120 by 30, the label becomes 130 by 40.
        const QSize interna = m_massima.shrunkBy(bordi);
        const Resa prova = calcola(interna);
        QSize occupata(0, 0);
        if (!prova.testo.isEmpty())
            occupata = QFontMetrics(prova.font)
                           .boundingRect(QRect(QPoint(0, 0), interna), bandiere(), prova.testo)
                           .size();
        resize(occupata.boundedTo(interna).grownBy(bordi));
    }
    const bool elisa = resa().elisa;
    if (elisa) {
        setToolTip(suggerimentoSemplice(text()));
        m_suggerimentoNostro = true;
    } else if (m_suggerimentoNostro) {
        // Only reached after a tooltip was set here; one set on a label whose text was never
        // shortened stays.
        setToolTip(QString());
        m_suggerimentoNostro = false;
    }
    update();
}

void EtichettaAdattata::paintEvent(QPaintEvent *evento)
{
    if (!pixmap().isNull()) {
        QLabel::paintEvent(evento);
        return;
    }
    // Text set through the base class shows fitted as well; its tooltip
    // catches up here.
    const Resa r = resa();
    // aggiorna brings the two into line, so the repaint it asks for does not call it again.
    if (r.elisa != m_suggerimentoNostro)
        aggiorna();
    QPainter pittore(this);
    drawFrame(&pittore);
    pittore.setFont(r.font);
    style()->drawItemText(&pittore, areaTesto(), bandiere(), palette(), isEnabled(), r.testo,
                          foregroundRole());
}

void EtichettaAdattata::resizeEvent(QResizeEvent *evento)
{
    QLabel::resizeEvent(evento);
    // A self-sizing label is resized by aggiorna itself, which would be re-entered from here.
    if (!(righe() == Righe::Piu && m_massima.isValid()))
        aggiorna();
}

void EtichettaAdattata::changeEvent(QEvent *evento)
{
    QLabel::changeEvent(evento);
    if (evento->type() == QEvent::FontChange)
        aggiorna();
}

} // namespace vardo
