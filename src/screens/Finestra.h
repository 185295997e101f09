#pragma once

#include "screens/Contesto.h"

#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace vardo
{

class Etichetta;

// Shows the busy pointer for its lifetime.
class PuntatoreOccupato
{
public:
    PuntatoreOccupato();
    ~PuntatoreOccupato();
    PuntatoreOccupato(const PuntatoreOccupato &) = delete;
    PuntatoreOccupato &operator=(const PuntatoreOccupato &) = delete;
};

// The frame every window of the program shares: a fixed client area in
// twips, the caption, and the shared window position.
class Finestra : public QWidget
{
    Q_OBJECT
public:
    // Main windows: fixed border without minimise and maximise buttons.
    Finestra(Contesto &contesto, int larghezza, int altezza, const QColor &sfondo,
             const QString &titolo = QString()); // empty: titoloFinestra()

    // Places the window at (posLeft, posTop).
    void prendiPosizione();
    // Stores the window's top and left into posTop and posLeft.
    void salvaPosizione();
    // Centres the window on its screen.
    void centra();

    // Whether closing through the frame ends the program (main windows do).
    void impostaChiusuraTermina(bool termina) { m_chiusuraTermina = termina; }

    // The window's main action, run by Enter wherever the focus is except on
    // another button (which Enter presses, as the platform does); it also has
    // the focus when the window first shows.
    void impostaPulsantePrincipale(QAbstractButton *pulsante) { m_principale = pulsante; }
    // What Esc does: a secondary window closes as its own close button does.
    void impostaEsc(std::function<void()> azione) { m_esc = std::move(azione); }

protected:
    // A window narrower than its title needs in the title bar grows to that
    // width, its controls moved to keep their place in the middle; returns
    // how far they moved, in pixels. For the small secondary windows, whose
    // title the window manager would otherwise cut.
    int allargaPerTitolo();

    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

    // Control builders; positions and sizes in twips.
    QLabel *etichetta(const QString &testo, int x, int y, int larghezza, int altezza, const QFont &font,
                      const QColor &testoColore = QColor(), const QColor &sfondo = QColor());
    QPushButton *pulsante(const QString &testo, int x, int y, int larghezza, int altezza, const QFont &font);
    // A picture drawn from its top-left corner; a missing or unreadable file
    // leaves it empty.
    Etichetta *immagine(const QString &nomeFile, int x, int y, int larghezza = -1, int altezza = -1);

    Contesto &m_contesto;

private:
    bool m_chiusuraTermina = true;
    QAbstractButton *m_principale = nullptr;
    std::function<void()> m_esc;
};

// Shows a secondary window as belonging to the window that opened it: the
// window manager keeps it over its owner (and minimises and raises them
// together), it opens centred over the owner and inside the owner's screen,
// and it takes the focus. Without an owner on screen it opens centred on the
// screen. The window keeps no parent object: its owner may be hidden or
// deleted before it.
void apriSopra(QWidget *finestra, QWidget *proprietario);

// The narrowest client area, in pixels, whose title bar shows the whole
// title: window managers draw it in bold in the platform's title font beside
// the window's icon and up to three buttons, each about as wide as the bar
// is high, and cut a title that does not fit.
int larghezzaPerTitolo(const QString &titolo);

// Enter or Return, from either part of the keyboard.
bool tastoInvio(const QKeyEvent *evento);

// Clamps a position in pixels into the signed 16-bit twips of posTop and posLeft.
qint16 posizioneTwips(int pixel);

} // namespace vardo
