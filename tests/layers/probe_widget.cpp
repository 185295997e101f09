/*
 * Compiles only where the Qt Widgets headers can be reached.
 */
#include <QLabel>
QLabel *probe()
{
    return nullptr;
}
