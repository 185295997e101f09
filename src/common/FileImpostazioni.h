#pragma once

#include <QDir>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace vardo
{

// The user's settings file: an INI file in the user's configuration folder.
inline QString fileImpostazioniUtente()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vardo"),
                     QStringLiteral("vardo"))
        .fileName();
}

// The settings as the program reads them: vardo.ini of the program folder,
// each key overridden by the user's settings file when that file holds it
// (fileUtente may be empty). A key found in neither reads as empty.
class LettoreImpostazioni
{
public:
    LettoreImpostazioni(const QString &cartellaProgramma, const QString &fileUtente)
        : m_programma(QDir(cartellaProgramma).filePath(QStringLiteral("vardo.ini")), QSettings::IniFormat),
          m_utente(fileUtente, QSettings::IniFormat), m_conUtente(!fileUtente.isEmpty())
    {
    }

    QString valore(const QString &chiave) const
    {
        const QVariant letto =
            (m_conUtente && m_utente.contains(chiave)) ? m_utente.value(chiave) : m_programma.value(chiave);
        // An unquoted value with commas comes back as a list: a company name
        // such as "Rossi, Bianchi & C." must survive whole.
        if (letto.typeId() == QMetaType::QStringList)
            return letto.toStringList().join(QStringLiteral(", "));
        return letto.toString();
    }

private:
    QSettings m_programma;
    QSettings m_utente;
    bool m_conUtente;
};

} // namespace vardo
