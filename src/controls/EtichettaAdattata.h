#pragma once

#include <QFont>
#include <QLabel>
#include <QSize>

namespace vardo
{

// A label whose text always shows inside the label's own box, never cut at an
// edge: on one line, or, when the label wraps its words, over as many lines as
// its box holds.
// When the text needs it the font is made smaller, down to a floor that stays
// readable; a single line still too long at the floor is elided, and then the
// whole text is the label's tooltip. The text is drawn as plain text whatever
// it holds, since names and messages come from the catalogue, the device and
// the settings.
class EtichettaAdattata : public QLabel
{
    Q_OBJECT
public:
    // The label's own word wrap decides which.
    enum class Righe {
        Una, // one line: shrink, then elide
        Piu, // wrapped at blanks and at its own line breaks: shrink until whole
    };

    // Below this a 96 dpi screen no longer draws Verdana legibly.
    static constexpr qreal PUNTI_MINIMI = 7.0;

    explicit EtichettaAdattata(QWidget *genitore = nullptr, Righe righe = Righe::Una);
    explicit EtichettaAdattata(const QString &testo, QWidget *genitore = nullptr, Righe righe = Righe::Una);

    void impostaPuntiMinimi(qreal punti);
    qreal puntiMinimi() const { return m_puntiMinimi; }
    Righe righe() const { return wordWrap() ? Righe::Piu : Righe::Una; }

    // Hides QLabel::setText so that the tooltip and, for a label that sizes
    // to its text, the size follow the text at once.
    void setText(const QString &testo);
    void clear() { setText(QString()); }

    // A multi-line label that sizes to its text, as large as this at most: it
    // keeps its top-left corner and takes the size its text needs.
    void impostaDimensioneMassima(const QSize &massima);

    // How the current text is drawn in the current box.
    struct Resa {
        QFont font;
        QString testo; // as drawn: elided, line breaks made plain
        bool elisa = false;
    };
    Resa resa() const;

    // The text as it is laid out: "\r\n" of the device's messages is one break.
    static QString righeSemplici(const QString &testo);
    // Alignment and wrapping flags the label draws with.
    int bandiere() const;
    // The box the text is drawn in, indented as a framed QLabel indents it.
    QRect areaTesto() const;

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    Resa calcola(const QSize &area) const;
    void aggiorna();

    qreal m_puntiMinimi = PUNTI_MINIMI;
    QSize m_massima;
    bool m_suggerimentoNostro = false;

    // The last layout, reused while text, font and box stay the same.
    mutable QString m_chiaveTesto;
    mutable QFont m_chiaveFont;
    mutable QSize m_chiaveArea;
    mutable int m_chiaveBandiere = 0;
    mutable Resa m_ultima;
};

} // namespace vardo
