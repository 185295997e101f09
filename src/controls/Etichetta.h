#pragma once

#include <QLabel>

namespace vardo
{

// A label or picture that also serves as a button through its click.
class Etichetta : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clic();
    void doppioClic();

protected:
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
};

} // namespace vardo
