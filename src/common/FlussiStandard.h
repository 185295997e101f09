#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

namespace vardo
{

// Standard output and error carry the same bytes on every system: UTF-8 with
// "\n" line ends, as scripts and the tests read them. Windows' C runtime would
// otherwise write each "\n" as "\r\n" (text mode). Called before the first write.
inline void flussiStandardBinari()
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

} // namespace vardo
