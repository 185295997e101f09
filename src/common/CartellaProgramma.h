#pragma once

// The program folder's layout, named once: the catalogue, the folder of the
// data files and the version text. Every front end and the jobs find them
// through here.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace vardo
{

inline QString fileCatalogo(const QString &cartellaProgramma)
{
    return QDir(cartellaProgramma).filePath(QStringLiteral("rudarivu.dat"));
}

// The data files: "ZV" and the code, one per code and kind of remote.
inline QString cartellaFileDati(const QString &cartellaProgramma)
{
    return QDir(cartellaProgramma).filePath(QStringLiteral("Files"));
}

inline QString fileVersione(const QString &cartellaProgramma)
{
    return QDir(cartellaProgramma).filePath(QStringLiteral("versione.txt"));
}

// The first comma-separated field of the version text: leading spaces
// skipped; a quoted field runs to the next quote, another to the first comma
// or the end of the first line.
inline QString primoCampo(const QByteArray &testo)
{
    qsizetype i = 0;
    while (i < testo.size() && testo[i] == ' ')
        ++i;
    qsizetype fine = 0;
    if (i < testo.size() && testo[i] == '"') {
        ++i;
        fine = testo.indexOf('"', i);
        if (fine < 0)
            fine = testo.size();
    } else {
        fine = i;
        while (fine < testo.size() && testo[fine] != ',' && testo[fine] != '\r' && testo[fine] != '\n')
            ++fine;
    }
    // The file is the maker's own, in the Windows character set of its time;
    // a date is plain ASCII in any case.
    return QString::fromLatin1(testo.mid(i, fine - i));
}

// The catalogue date the version text carries (the ten characters after the
// first ten of its first field).
inline QString Data_Aggiornamento(const QByteArray &testoVersione)
{
    return primoCampo(testoVersione).mid(10, 10);
}

// The catalogue date of a program folder, empty when its version text is
// missing or not a regular file (a FIFO there must not block the program).
inline QString versioneCatalogo(const QString &cartellaProgramma)
{
    const QString percorso = fileVersione(cartellaProgramma);
    if (!QFileInfo(percorso).isFile())
        return {};
    QFile versione(percorso);
    if (!versione.open(QIODevice::ReadOnly))
        return {};
    return Data_Aggiornamento(versione.read(4096));
}

} // namespace vardo
