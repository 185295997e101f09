#include "app/Impostazioni.h"

#include "journal/GiornaleServer.h"

namespace vardo
{

Impostazioni Leggi_Impostazioni(const QString &cartellaProgramma, const QString &fileUtente)
{
    const LettoreImpostazioni lettore(cartellaProgramma, fileUtente);
    Impostazioni impostazioni;
    impostazioni.nomeAzienda = lettore.valore(chiavi::AZIENDA);
    impostazioni.numeroAssistenza = lettore.valore(chiavi::ASSISTENZA);
    impostazioni.indirizzoAggiornamenti = lettore.valore(chiavi::AGGIORNAMENTI);
    impostazioni.indirizzoSchemaBestQuarn = lettore.valore(chiavi::SCHEMA_BESTQUARN);
    impostazioni.indirizzoSchemaBestVintra = lettore.valore(chiavi::SCHEMA_BESTVINTRA);
    impostazioni.programmatore = lettore.valore(chiavi::PROGRAMMATORE);
    impostazioni.traccia = lettore.valore(chiavi::TRACCIA);
    impostazioni.verifica = lettore.valore(chiavi::VERIFICA).trimmed() != QLatin1String("0");
    impostazioni.sezionePersa = lettore.valore(chiavi::SEZIONE_PERSA);
    impostazioni.giornaleServer = lettore.valore(CHIAVE_GIORNALE_SERVER).trimmed();
    impostazioni.banco = lettore.valore(CHIAVE_BANCO).trimmed();
    if (impostazioni.banco.isEmpty())
        impostazioni.banco = bancoPredefinito();
    return impostazioni;
}

} // namespace vardo
