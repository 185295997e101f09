#pragma once

#include "common/Vocabolario.h"
#include "programmer/Dialetto.h"
#include "programmer/Esito.h"
#include "programmer/Interfaccia.h"
#include "programmer/Rilettura.h"
#include "programmer/Rilevamento.h"
#include "programmer/SezioneProgramma.h"
#include "programmer/Trasporto.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace vardo
{

// ---- kind 1 ------------------------------------------------------------------

// Writes `lunghezza` bytes of `dati` in blocks of `dimensione` from `inizio`,
// trying each block at most twice and advancing the progress bar per block.
// With a dot counter the status line gains a dot per attempt, up to five,
// then returns to its bare caption. 0, or 1 when a block failed twice; 16
// (nothing written) when the blocks would run past address 0xFFFF.
[[nodiscard]] Esito scriviBlocchi(const SessioneHid &c, const Dialetto &d, Interfaccia &ui, quint16 inizio,
                                  quint8 dimensione, qint32 lunghezza, const QByteArray &dati,
                                  quint16 *contatorePunti = nullptr);

struct BloccoConfigurazione {
    quint16 indirizzo = 0;
    QByteArray byte; // 64 bytes
};

// The 64-byte configuration block of a kind 1 remote, or `codice` on failure.
// Its address answer carries no check: it is asked twice, and one where the
// block cannot lie (past the top of memory, over the update block or, when
// the section addresses are known, not below the lowest of them, where the
// remote keeps it) fails like a lost answer.
[[nodiscard]] ConEsito<BloccoConfigurazione>
leggiBloccoConfigurazione(const SessioneHid &c, const Dialetto &d, Esito codice,
                          const std::array<quint16, NUMERO_SEZIONI> *sezioni = nullptr);

// 0, 1 (a file missing), 3 (a block or the configuration block not written),
// 4 (block size), 10 (configuration block), 11 (section addresses), or 16
// when a section's file would run past address 0xFFFF or into another
// section (refused before that section's first block). The configuration
// block is read before the first section is written, so that a block that
// cannot lie where the remote says stops the run before anything is
// written. Hides the progress bar before it returns. `scritto`: every
// stretch written, as sent.
[[nodiscard]] Esito programmaTipo1(const SessioneHid &c, const Dialetto &d, Interfaccia &ui,
                                   const Selezione &selezione, const QString &cartellaFile,
                                   Scritto *scritto = nullptr);

inline constexpr int DIMENSIONE_AGGIORNAMENTO = 64;
inline constexpr quint16 INDIRIZZO_AGGIORNAMENTO = 0x0580;

// The update of a kind 1 remote of major version 0: 0, 10 or 14. An update
// block that is not exactly 64 bytes is never sent: that step fails. The
// section addresses are read before the configuration block, to check where
// the block lies.
[[nodiscard]] Esito aggiornaTelecomando(const SessioneHid &c, const Dialetto &d, Interfaccia &ui,
                                        const QByteArray &blocco, Scritto *scritto = nullptr);

// The update block in the data folder, or nothing when the file is missing,
// empty or not exactly one block long (the update then fails before it writes).
[[nodiscard]] QByteArray bloccoAggiornamento(const QString &cartellaFile);

// ---- kind 2 ------------------------------------------------------------------

[[nodiscard]] constexpr quint16 baseSezioneTipo2(int i)
{
    return quint16(0xE000 + 0x400 * i);
}

// 0, 1, 3 or 4.
[[nodiscard]] Esito programmaTipo2(const SessioneHid &c, const Dialetto &d, Interfaccia &ui,
                                   const Selezione &selezione, const QString &cartellaFile,
                                   Scritto *scritto = nullptr);

// ---- kind 3 ------------------------------------------------------------------

inline constexpr int BLOCCO_TIPO3 = 32;

// Writes the image at the origin in 32-byte blocks, never retrying: 0 or 3.
[[nodiscard]] Esito scriviImmagine(const SessioneHid &c, const Dialetto &d, Interfaccia &ui,
                                   const QByteArray &immagine, quint16 origine);

// Reads the remote's state, rebuilds the whole image and writes it with the
// configuration: 0, 1, 2, 3, 9, 12, 13, 14, 15 or 16. A section the user did
// not choose is rewritten with the bytes read from the remote (asked twice,
// and starting with the name read for it), never from a data file: 15 when
// they cannot be read. Nothing is written unless every chosen file was found
// and the image fits. Hides the progress bar at the end. `istantanea`, when
// given, receives the section names read from the state, and a name that
// could not be read then stops the run (15) before anything is written.
[[nodiscard]] Esito programmaTipo3(const SessioneHid &c, const Dialetto &d, const Attesa &attesa,
                                   const Selezione &selezione, const QString &cartellaFile,
                                   std::optional<Selezione> *istantanea = nullptr,
                                   Scritto *scritto = nullptr);

// A kind 3 image read back as written holds its names at the head of each
// section: they are taken from what was written once the remote's origin is
// still the one the image was written at (the stretches themselves, the
// configuration and the sizes among them, are compared by the read-back).
[[nodiscard]] std::optional<Esito> nomiScrittiTipo3(const SessioneHid &c, const Dialetto &d,
                                                    const Scritto &scritto, Selezione &sezioni);
// A kind 2 section written and read back as written holds its name at its
// head: only the other sections' names are read.
[[nodiscard]] std::optional<Esito> nomiScrittiTipo2(const SessioneHid &c, const Dialetto &d,
                                                    const Scritto &scritto, Selezione &sezioni);
inline constexpr int LUNGHEZZA_NOME_TIPO2 = 25;

// ---- reading ------------------------------------------------------------------

// The section names of a detected remote, by kind: 6, or the code of the
// failed step (kind 1: 11, the name request unanswered or refused; kind 2:
// 5; kind 3: 12, 13 or 14). A section
// whose name could not be read, or is not a name (bytes that are not plain
// text), comes back `illeggibile`; an erased kind 2 section (all 0xFF) is
// empty.
[[nodiscard]] Esito leggiTipo1(const SessioneHid &c, const Dialetto &d, Selezione &sezioni);
[[nodiscard]] Esito leggiTipo2(const SessioneHid &c, const Dialetto &d, Selezione &sezioni);
[[nodiscard]] Esito leggiTipo3(const SessioneHid &c, const Dialetto &d, Selezione &sezioni);

} // namespace vardo
