#pragma once

#include <QString>
#include <QtGlobal>

namespace vardo
{

// Windows opens a device, not a file, for the names CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, COM1-9 and LPT1-9 in any folder and with any extension,
// and for every path under \\.\ : a serial port waits for ever, the null
// device swallows what is written, and QFileInfo tells none of them from a
// file. Elsewhere a device is simply not a regular file, which QFileInfo
// does tell, so this is never true there.
inline bool nomeDiDispositivo(const QString &percorso)
{
#ifdef Q_OS_WIN
    QString nativo = percorso;
    nativo.replace(u'/', u'\\');
    if (nativo.startsWith(QLatin1String("\\\\.\\")))
        return true;
    QString nome = nativo.section(u'\\', -1);
    if (nome.size() >= 2 && nome.at(1) == u':')
        nome = nome.mid(2); // "C:NUL"
    // The name before its first dot, less the spaces Windows drops.
    nome = nome.section(u'.', 0, 0);
    while (nome.endsWith(u' '))
        nome.chop(1);
    nome = nome.toUpper();
    for (const char *riservato : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (nome == QLatin1String(riservato))
            return true;
    }
    return nome.size() == 4 &&
           (nome.startsWith(QLatin1String("COM")) || nome.startsWith(QLatin1String("LPT"))) &&
           nome.at(3) >= u'1' && nome.at(3) <= u'9';
#else
    Q_UNUSED(percorso);
    return false;
#endif
}

} // namespace vardo
