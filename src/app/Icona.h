#pragma once

#include <QIcon>

namespace vardo
{

// The program's icon, drawn at the sizes window frames and task bars use:
// every window and message box carries it through the application.
QIcon iconaProgramma();

} // namespace vardo
