#pragma once

#include "common/FileImpostazioni.h"
#include "screens/Contesto.h"

namespace vardo
{

// Setting keys, the same in vardo.ini and in the user's own settings file.
namespace chiavi
{
inline const QString AZIENDA = QStringLiteral("azienda");
inline const QString ASSISTENZA = QStringLiteral("assistenza");
inline const QString AGGIORNAMENTI = QStringLiteral("aggiornamenti");
inline const QString SCHEMA_BESTQUARN = QStringLiteral("schema_bestquarn");
inline const QString SCHEMA_BESTVINTRA = QStringLiteral("schema_bestvintra");
inline const QString PROGRAMMATORE = QStringLiteral("programmatore");
inline const QString TRACCIA = QStringLiteral("traccia");
// "0" turns off the read-back after PROGRAMMA; anything else leaves it on.
inline const QString VERIFICA = QStringLiteral("verifica");
inline const QString SEZIONE_PERSA = QStringLiteral("sezione_persa");
} // namespace chiavi

// Reads vardo.ini of the program folder, then lets every key present in the
// user's file override it. A key found in neither stays empty.
Impostazioni Leggi_Impostazioni(const QString &cartellaProgramma, const QString &fileUtente);

} // namespace vardo
