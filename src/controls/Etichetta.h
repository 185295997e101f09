#pragma once

#include <QLabel>

namespace vardo
{

// A label or picture that also serves as a button through its click. Its
// text is shown as written, whatever it holds.
class Etichetta : public QLabel
{
    Q_OBJECT
public:
    explicit Etichetta(QWidget *padre = nullptr);
    explicit Etichetta(const QString &testo, QWidget *padre = nullptr);

signals:
    void clic();
    void doppioClic();

protected:
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
};

} // namespace vardo
