#pragma once

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <memory>

namespace vardo
{

// The user's settings file: an INI file in the user's configuration folder.
// Named without opening it: a QSettings reads its files as it is made, and a
// FIFO there would block.
inline QString fileImpostazioniUtente()
{
#ifdef Q_OS_LINUX
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("vardo/vardo.ini"));
#else
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vardo"),
                     QStringLiteral("vardo"))
        .fileName();
#endif
}

// A settings file is read only when it is a regular file (or a link to
// one): a FIFO, a device or a folder in its place reads as no settings.
inline std::unique_ptr<QSettings> fileIni(const QString &percorso)
{
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile())
        return nullptr;
    return std::make_unique<QSettings>(percorso, QSettings::IniFormat);
}

// The settings as the program reads them: vardo.ini of the program folder,
// each key overridden by the user's settings file when that file holds it
// (fileUtente may be empty). A key found in neither reads as empty.
class LettoreImpostazioni
{
public:
    LettoreImpostazioni(const QString &cartellaProgramma, const QString &fileUtente)
        : m_programma(fileIni(QDir(cartellaProgramma).filePath(QStringLiteral("vardo.ini")))),
          m_utente(fileIni(fileUtente))
    {
    }

    QString valore(const QString &chiave) const
    {
        const QVariant letto = (m_utente && m_utente->contains(chiave)) ? m_utente->value(chiave)
                               : m_programma                            ? m_programma->value(chiave)
                                                                        : QVariant();
        // An unquoted value with commas comes back as a list: a company name
        // such as "Rossi, Bianchi & C." must survive whole.
        if (letto.typeId() == QMetaType::QStringList)
            return letto.toStringList().join(QStringLiteral(", "));
        return letto.toString();
    }

private:
    std::unique_ptr<QSettings> m_programma;
    std::unique_ptr<QSettings> m_utente;
};

} // namespace vardo
