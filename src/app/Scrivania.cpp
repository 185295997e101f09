#include "app/Scrivania.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vardo
{

QString Cartella_Desktop()
{
#ifdef Q_OS_WIN
    const QSettings cartelle(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
        QSettings::NativeFormat);
    const QString percorso = cartelle.value(QStringLiteral("Desktop")).toString();
    // The installed program read the value into 100 bytes, terminator included.
    if (percorso.toLocal8Bit().size() + 1 > 100)
        return {};
    return percorso;
#else
    const QString percorso = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Qt falls back to the home folder when no desktop folder is known.
    if (percorso.isEmpty() || QDir(percorso) == QDir::home())
        return {};
    return percorso;
#endif
}

QString sorgenteCollegamento(const QString &cartellaProgramma)
{
#ifdef Q_OS_WIN
    Q_UNUSED(cartellaProgramma);
    return QStringLiteral("c:/rudarivu-vardo/Rudarivu VARDO.lnk");
#else
    return QDir(cartellaProgramma).filePath(QStringLiteral("vardo.desktop"));
#endif
}

bool Copia_Collegamento(const QString &sorgente, const QString &cartellaDesktop)
{
    // An unknown desktop would make the destination the root of the drive.
    if (cartellaDesktop.isEmpty() || !QFileInfo(cartellaDesktop).isDir() || !QFileInfo(sorgente).isFile())
        return false;
    const QString destinazione = QDir(cartellaDesktop).filePath(QFileInfo(sorgente).fileName());
    // Whatever has the name there goes first, a link too, even one that leads
    // nowhere (a stale Windows shortcut): the copy replaces it and never
    // writes through it. What cannot be removed makes the copy fail.
    QFile::remove(destinazione);
    if (!QFile::copy(sorgente, destinazione))
        return false;
#ifndef Q_OS_WIN
    // Desktop shells run a launcher from the desktop only when it is executable.
    QFile::setPermissions(destinazione,
                          QFile::permissions(destinazione) | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
#endif
    return true;
}

} // namespace vardo
