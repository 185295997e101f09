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
    u"Verifica non riuscita: il telecomando non contiene quanto scritto",
    u"Impossibile verificare la programmazione",
    u"Il telecomando non è quello del lavoro da ripristinare",
    u"Niente da ripristinare: il telecomando non è stato toccato",
    u"Ripristino incompleto: il telecomando non contiene di nuovo quanto salvato",
    u"Programmazione interrotta: il telecomando può essere scritto solo in parte",
    u"Memoria del telecomando simulato non salvata: il telecomando è rimasto com'era",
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

QString testoSincronizzazione(Lingua lingua)
{
    switch (lingua) {
    case Lingua::Italiano:
        return QStringLiteral("Sincronizzazione in corso.\r\nPosizionare il telecomando di fronte al "
                              "programmatore\r\nentro 1 minuto.");
    case Lingua::Inglese:
        return QStringLiteral("Synchronization in progress.\r\nPlace the remote control in front of the "
                              "programmer\r\nwithin 1 minute.");
    }
    return QString();
}

QString testoProgrammazioneBlocco(int sezione)
{
    return QStringLiteral("Programmazione del blocco %1 in corso").arg(sezione + 1);
}

QString testoCancellazioneBlocco(int sezione)
{
    return QStringLiteral("Cancellazione del blocco %1 in corso").arg(sezione + 1);
}

QString testoAggiornamento()
{
    return QStringLiteral("Aggiornamento telecomando in corso");
}

QString testoProgrammazioneInCorso(Lingua lingua)
{
    switch (lingua) {
    case Lingua::Italiano:
        return QStringLiteral("Programmazione in corso ...");
    case Lingua::Inglese:
        return QStringLiteral("Programming in progress ...");
    }
    return QString();
}

} // namespace vardo
