#pragma once

#include "common/Vocabolario.h"
#include "programmer/DispositivoHid.h"
#include "programmer/Esito.h"
#include "programmer/Interfaccia.h"
#include "programmer/Rilettura.h"
#include "programmer/SezioneProgramma.h"

#include <QString>
#include <optional>

namespace vardo
{

struct Rilevamento;

// The file in the data folder that holds the 64-byte block written by the
// update of kind 1 remotes of major version 0.
inline constexpr char FILE_AGGIORNAMENTO[] = "aggiornamento.bin";

// What a job asks of a programming run between the detection of the remote
// and its first write.
struct PrimaDiScrivere {
    // Receives what the remote holds before anything is written: the reading
    // LEGGI does for its kind, or, for a kind whose programming reads the
    // remote's state first, that reading. A failed reading, or one with a
    // section whose name could not be read (15), stops the run with its
    // code, nothing written.
    std::optional<Selezione> *istantanea = nullptr;
    // Receives every stretch the run writes, as it sent it, for the
    // read-back (rileggiScritto); the run waits within its bound.
    Scritto *scritto = nullptr;
    // When set, the run writes only to a remote of this kind and
    // identification text: any other stops it with TelecomandoDiverso,
    // nothing written.
    int tipoAtteso = 0;
    QString identificativoAtteso;
    // Set true just before the run's first write (for a kind that reads its
    // state inside the programming, just before that run starts). A close
    // request seen before then stops the run with Annullata, nothing written.
    bool *scritturaIniziata = nullptr;
};

// PROGRAMMA: checks the programmer, detects the remote and runs the
// programming of its kind with the chosen sections, whose files lie in
// cartellaFile. annullaRichiesto is the program-wide cancel request. Returns
// a result code of the table (0 on success). When `rilevato` is given it
// receives the kind and identification of the remote, once detected (kind 0
// when the command stopped before). `prima`: see PrimaDiScrivere.
[[nodiscard]] Esito programmaTelecomando(DispositivoHid &dispositivo, Interfaccia &ui, bool &annullaRichiesto,
                                         const Selezione &selezione, const QString &cartellaFile,
                                         Lingua lingua = Lingua::Italiano, Rilevamento *rilevato = nullptr,
                                         const PrimaDiScrivere *prima = nullptr);

// LEGGI: fills `sezioni` (made fresh here) with the names the remote holds.
// 6 on success; otherwise 1, 2, 5, 7, 9, 10, 12, 13 or 14. `rilevato` as for
// programmaTelecomando.
[[nodiscard]] Esito leggiTelecomando(DispositivoHid &dispositivo, Interfaccia &ui, bool &annullaRichiesto,
                                     Selezione &sezioni, Lingua lingua = Lingua::Italiano,
                                     Rilevamento *rilevato = nullptr);

// The file of the udev rule that lets a user open the programmer on Linux:
// in the source tree, and where the package installs it.
inline constexpr char REGOLA_UDEV[] = "packaging/70-vardo-programmatore.rules";
inline constexpr char REGOLA_UDEV_INSTALLATA[] = "/usr/lib/udev/rules.d/70-vardo-programmatore.rules";

// After "Programmatore non collegato": why, when the device layer knows more
// than "not there" (a programmer on the bus that cannot be opened). Empty
// otherwise.
[[nodiscard]] QString causaAssenza(const DispositivoHid &dispositivo, Lingua lingua = Lingua::Italiano);

// ANNULLA: the waiting synchronisation, or the next one, ends with 9.
void richiediAnnullamento(bool &annullaRichiesto);

} // namespace vardo
