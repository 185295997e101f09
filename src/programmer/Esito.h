#pragma once

#include "common/Vocabolario.h"

#include <QString>
#include <QtGlobal>

namespace vardo
{

// The one-byte result of every programmer operation. The window shows the
// matching text of messaggiEsito in its status line.
enum class Esito : quint8 {
    Successo = 0,                  // a programming run ended well
    FileNonTrovato = 1,            // a data file is missing; generic failure of some kind 1 commands
    TelecomandoAssente = 2,        // no remote synchronised within the budget
    ErroreProgrammazione = 3,      // a write was not acknowledged
    ErroreCancellazione = 4,       // kind 2 erase, or kind 1 block size, not acknowledged
    ErroreFineMessaggi = 5,        // the end-of-messages frame was not acknowledged
    LetturaEseguita = 6,           // a read ended well
    ProgrammatoreNonCollegato = 7, // no programmer found
    ErroreAggiornamento = 8,       // the kind 1 update failed
    Annullata = 9,                 // the user cancelled a synchronisation
    ErroreVersione = 10,           // identification failed; kind 1 configuration block unreadable
    ErroreDati = 11,               // data could not be read (kind 1 names and addresses, bytes read back)
    ErroreConfigurazione = 12,     // kind 3 configuration unreadable
    ErroreOrigine = 13,            // kind 3 origin unreadable
    ErroreDelta = 14,              // kind 3 sizes unreadable; a failed kind 1 update step
    ErroreModelli = 15,            // a name unreadable: a snapshot not whole, a kept section
    TroppiDati = 16,               // the kind 3 image does not fit its page
    ErroreFirmware = 17,           // produced by no operation
    // A job's own results, after or instead of a run:
    VerificaNonRiuscita = 18, // the remote read back after a successful run differs from what was written
    VerificaImpossibile = 19, // the read-back after a successful run failed
    TelecomandoDiverso = 20,  // a restore found another remote than the one its job saved
    NienteDaRipristinare =
        21, // a restore whose record holds nothing that can be written back (remote untouched)
    RipristinoIncompleto = 22, // a restore ran, but the remote does not hold the whole snapshot again
    Interrotta = 23,           // stopped by the user after writing had begun: the remote may be half written
    MemoriaNonSalvata = 24, // the simulated remote's memory could not be kept: it holds what it held before
};

inline constexpr int NUMERO_ESITI = 25;

[[nodiscard]] constexpr int codice(Esito e)
{
    return static_cast<int>(e);
}

// The status line text of a result code, in Italian as the source of its
// translation (the front ends translate it). Codes past the table give an
// empty text.
[[nodiscard]] QString messaggiEsito(Esito esito);
[[nodiscard]] QString messaggiEsito(int codice);
// The words of a recorded job's outcome: a restore that ends 0 put the
// remote back as it was, which the dealer must not read as a programming.
[[nodiscard]] QString messaggiEsito(int numero, bool ripristino);

// The status text a synchronisation shows in the language given, three
// lines; empty for a language the program does not have (a caller that wants
// the status line left alone passes Lingua()).
QString testoSincronizzazione(Lingua lingua);
// The status line while a kind 1 or 2 section is written or erased
// (`sezione` 0 to 3, shown from 1) and while the remote's firmware is
// updated, in the language the program runs in; while a kind 3 image is
// written, in the language given (empty as above).
[[nodiscard]] QString testoProgrammazioneBlocco(int sezione);
[[nodiscard]] QString testoCancellazioneBlocco(int sezione);
[[nodiscard]] QString testoAggiornamento();
[[nodiscard]] QString testoProgrammazioneInCorso(Lingua lingua);

// A value read from the remote beside the result code; `valore` is meaningful
// only when `esito` is Successo.
template <typename T> struct ConEsito {
    Esito esito = Esito::Successo;
    T valore{};
    [[nodiscard]] bool ok() const { return esito == Esito::Successo; }
};

} // namespace vardo
