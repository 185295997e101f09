/*
 * Needs Qt Core to compile, and nothing more of Qt.
 */
#include <QString>
QString probe()
{
    return QStringLiteral("core");
}
