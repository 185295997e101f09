#include "programmer/Esito.h"

#include <array>

namespace vardo
{

namespace
{

const std::array<const char16_t *, NUMERO_ESITI> TESTI = {
    u"Programmazione eseguita con successo",
    u"File telecomando non trovato",
    u"Telecomando da programmare non presente",
    u"Si è verificato un errore in fase di programmazione",
    u"Si è verificato un errore in fase di cancellazione",
    u"Si è verificato un errore in fase di fine messaggi",
    u"Lettura effettuata con successo",
    u"Programmatore non collegato",
    u"Errore aggiornamento firmware",
    u"Programmazione annullata",
    u"Errore lettura versione",
    u"Errore lettura dati",
    u"Errore lettura configurazione",
    u"Errore lettura origine dati",
    u"Errore lettura delta dati",
    u"Errore lettura modelli",
    u"Troppi dati. Impossibile programmare",
    u"Errore programmazione firmware",
};

} // namespace

QString messaggiEsito(int codice)
{
    if (codice < 0 || codice >= NUMERO_ESITI)
        return {};
    return QString::fromUtf16(TESTI[static_cast<std::size_t>(codice)]);
}

QString messaggiEsito(Esito esito)
{
    return messaggiEsito(codice(esito));
}

} // namespace vardo
