#pragma once

#include <QPointer>
#include <QWidget>

namespace vardo
{

// The one mark that shows which control holds the keyboard focus, in every
// window of the program, message boxes included. It is a ring drawn over the
// window around the focused control: a dark line outside a light one, so
// that one of the two stands out against any colour the control sits on.
// The platform's own focus hints are faint on the program's coloured
// windows; this mark is what the keyboard user looks for.
class SegnoFuoco : public QWidget
{
    Q_OBJECT
public:
    // Starts marking the focus application-wide; later calls do nothing.
    static void attiva();
    // The mark of the window, while it shows one.
    static SegnoFuoco *di(const QWidget *finestra);

    // Width of each of the two lines of the ring, and the gap between the
    // control and the ring, in pixels.
    static constexpr int LINEA = 2;
    static constexpr int DISTANZA = 1;

    QWidget *controllo() const { return m_controllo; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    explicit SegnoFuoco(QWidget *finestra);
    void segui(QWidget *controllo);
    void aggiorna();

    QPointer<QWidget> m_controllo;
    friend class GestoreSegnoFuoco;
};

} // namespace vardo
