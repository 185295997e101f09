#include "programmer/Esito.h"

#include "common/Traduzione.h"

#include <QCoreApplication>

#include <array>

namespace vardo
{

namespace
{

// Written in Italian, the remote's own language; the front ends show them
// translated (tradottoTesto, tradottoIn).
const std::array<const char *, NUMERO_ESITI> TESTI = {
    QT_TRANSLATE_NOOP("vardo", "Programmazione eseguita con successo"),
    QT_TRANSLATE_NOOP("vardo", "File telecomando non trovato"),
    QT_TRANSLATE_NOOP("vardo", "Telecomando da programmare non presente"),
    QT_TRANSLATE_NOOP("vardo", "Si è verificato un errore in fase di programmazione"),
    QT_TRANSLATE_NOOP("vardo", "Si è verificato un errore in fase di cancellazione"),
    QT_TRANSLATE_NOOP("vardo", "Si è verificato un errore in fase di fine messaggi"),
    QT_TRANSLATE_NOOP("vardo", "Lettura effettuata con successo"),
    QT_TRANSLATE_NOOP("vardo", "Programmatore non collegato"),
    QT_TRANSLATE_NOOP("vardo", "Errore aggiornamento firmware"),
    QT_TRANSLATE_NOOP("vardo", "Programmazione annullata"),
    QT_TRANSLATE_NOOP("vardo", "Errore lettura versione"),
    QT_TRANSLATE_NOOP("vardo", "Errore lettura dati"),
    QT_TRANSLATE_NOOP("vardo", "Errore lettura configurazione"),
    QT_TRANSLATE_NOOP("vardo", "Errore lettura origine dati"),
    QT_TRANSLATE_NOOP("vardo", "Errore lettura delta dati"),
    QT_TRANSLATE_NOOP("vardo", "Errore lettura modelli"),
    QT_TRANSLATE_NOOP("vardo", "Troppi dati. Impossibile programmare"),
    QT_TRANSLATE_NOOP("vardo", "Errore programmazione firmware"),
    QT_TRANSLATE_NOOP("vardo", "Verifica non riuscita: il telecomando non contiene quanto scritto"),
    QT_TRANSLATE_NOOP("vardo", "Impossibile verificare la programmazione"),
    QT_TRANSLATE_NOOP("vardo", "Il telecomando non è quello del lavoro da ripristinare"),
    QT_TRANSLATE_NOOP("vardo", "Niente da ripristinare: il telecomando non è stato toccato"),
    QT_TRANSLATE_NOOP("vardo", "Ripristino incompleto: il telecomando non contiene di nuovo quanto salvato"),
    QT_TRANSLATE_NOOP("vardo", "Programmazione interrotta: il telecomando può essere scritto solo in parte"),
    QT_TRANSLATE_NOOP("vardo",
                      "Memoria del telecomando simulato non salvata: il telecomando è rimasto com'era"),
};

} // namespace

QString messaggiEsito(int codice)
{
    if (codice < 0 || codice >= NUMERO_ESITI)
        return {};
    return QString::fromUtf8(TESTI[static_cast<std::size_t>(codice)]);
}

QString messaggiEsito(int numero, bool ripristino)
{
    if (ripristino && numero == codice(Esito::Successo))
        return QString::fromUtf8(QT_TRANSLATE_NOOP("vardo", "Ripristino eseguito con successo"));
    return messaggiEsito(numero);
}

QString messaggiEsito(Esito esito)
{
    // The conversion to int selects the table overload; passing esito itself would recurse
    // endlessly.
    return messaggiEsito(codice(esito));
}

QString testoSincronizzazione(Lingua lingua)
{
    if (!lingueDisponibili().contains(lingua.codice()))
        return QString();
    return tradottoIn(
        QT_TRANSLATE_NOOP("vardo", "Sincronizzazione in corso.\r\nPosizionare il telecomando di fronte al "
                                   "programmatore\r\nentro 1 minuto."),
        lingua);
}

QString testoProgrammazioneBlocco(int sezione)
{
    return tradotto(QT_TRANSLATE_NOOP("vardo", "Programmazione del blocco %1 in corso")).arg(sezione + 1);
}

QString testoCancellazioneBlocco(int sezione)
{
    return tradotto(QT_TRANSLATE_NOOP("vardo", "Cancellazione del blocco %1 in corso")).arg(sezione + 1);
}

QString testoAggiornamento()
{
    return tradotto(QT_TRANSLATE_NOOP("vardo", "Aggiornamento telecomando in corso"));
}

QString testoProgrammazioneInCorso(Lingua lingua)
{
    if (!lingueDisponibili().contains(lingua.codice()))
        return QString();
    return tradottoIn(QT_TRANSLATE_NOOP("vardo", "Programmazione in corso ..."), lingua);
}

} // namespace vardo
