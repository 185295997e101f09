#pragma once

#include "controls/EtichettaAdattata.h"

namespace vardo
{

// A label or picture that also serves as a button through its click. Its text
// fits its box as every fitted label's does.
class Etichetta : public EtichettaAdattata
{
    Q_OBJECT
public:
    using EtichettaAdattata::EtichettaAdattata;

    // Makes the label a control of its own, as a button is: Tab reaches it,
    // the focus mark shows on it, Space or Enter clicks it, and a screen reader
    // names it by nome and describes it by descrizione (its caption and its
    // tooltip, as plain text).
    void rendiAttivabile(const QString &nome, const QString &descrizione = QString());

signals:
    void clic();
    void doppioClic();

protected:
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    // What hovering shows, reaching the label by keyboard shows too.
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;

private:
    void mostraSuggerimento();

    bool m_attivabile = false;
    // The focus came by Tab and the Tab key is still down: its release,
    // which closes any tooltip, comes here next.
    bool m_suggerimentoDopoTab = false;
};

// What a screen reader says for a caption: blank runs that only place the
// words on the control's lines are read as one space.
QString nomeAccessibile(const QString &didascalia);

} // namespace vardo
