// vardo-cli without Qt Gui: `sheet` is run by vardo-cli-scheda, the same
// program with the sheet in it, which takes this process's place.

#include "catalogue/Testo.h"
#include "cli/Comandi.h"
#include "cli/Uscita.h"
#include "common/Traduzione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace vardo::cli
{

namespace
{

// The arguments as the system gave them, passed on unchanged (no text
// decoding on the way, nothing Qt took out of them for itself).
std::vector<char *> &argomentiOriginali()
{
    static std::vector<char *> a;
    return a;
}

} // namespace

std::unique_ptr<QCoreApplication> applicazioneCli(int &argc, char **argv)
{
    argomentiOriginali().assign(argv, argv + argc);
    argomentiOriginali().push_back(nullptr);
    return std::make_unique<QCoreApplication>(argc, argv);
}

int comandoSheet(const QStringList &)
{
    // Beside this program's real file, wherever a link to it was started from.
    const QString programma =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vardo-cli-scheda"));
    out().flush();
    err().flush();
    std::fflush(nullptr);
    if (!argomentiOriginali().empty())
        ::execv(QFile::encodeName(programma).constData(), argomentiOriginali().data());
    const int errore = errno;
    err() << "vardo-cli: "
          << tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile avviare %1 per la scheda: %2"))
                 .arg(testoStampabile(programma), QString::fromLocal8Bit(std::strerror(errore)))
          << '\n';
    return USCITA_IO;
}

} // namespace vardo::cli
