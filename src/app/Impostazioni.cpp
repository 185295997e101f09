#include "app/Impostazioni.h"

#include <QDir>
#include <QSettings>

namespace vardo
{

QString fileImpostazioniUtente()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vardo"),
                     QStringLiteral("vardo"))
        .fileName();
}

Impostazioni Leggi_Impostazioni(const QString &cartellaProgramma, const QString &fileUtente)
{
    QSettings programma(QDir(cartellaProgramma).filePath(QStringLiteral("vardo.ini")), QSettings::IniFormat);
    QSettings utente(fileUtente, QSettings::IniFormat);
    const auto valore = [&](const QString &chiave) {
        const QVariant letto = (!fileUtente.isEmpty() && utente.contains(chiave)) ? utente.value(chiave)
                                                                                  : programma.value(chiave);
        // An unquoted value with commas comes back as a list: a company name
        // such as "Rossi, Bianchi & C." must survive whole.
        if (letto.typeId() == QMetaType::QStringList)
            return letto.toStringList().join(QStringLiteral(", "));
        return letto.toString();
    };
    Impostazioni impostazioni;
    impostazioni.nomeAzienda = valore(chiavi::AZIENDA);
    impostazioni.numeroAssistenza = valore(chiavi::ASSISTENZA);
    impostazioni.indirizzoAggiornamenti = valore(chiavi::AGGIORNAMENTI);
    impostazioni.indirizzoSchemaBestQuarn = valore(chiavi::SCHEMA_BESTQUARN);
    impostazioni.indirizzoSchemaBestVintra = valore(chiavi::SCHEMA_BESTVINTRA);
    impostazioni.programmatore = valore(chiavi::PROGRAMMATORE);
    impostazioni.traccia = valore(chiavi::TRACCIA);
    return impostazioni;
}

} // namespace vardo
