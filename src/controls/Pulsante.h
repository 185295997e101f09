#pragma once

#include <QPushButton>

namespace vardo
{

// A push button whose caption wraps at blanks within its width, as the
// program's narrow two-line buttons need.
class Pulsante : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *evento) override;
};

} // namespace vardo
