#pragma once

#include "programmer/Esito.h"
#include "programmer/SezioneProgramma.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <span>

namespace vardo
{

struct SessioneHid;
struct Attesa;
struct Rilevamento;
struct Scritto;
template <typename T> struct Letto;

// ---- the three dialects ----------------------------------------------------
// Everything that differs between the kinds of remote lives in one table of
// these: the values the commands need (byte order, count rule), the data files,
// how detection recognises the kind, and the programming and reading of the
// kind. A new kind is a new row here, plus what the table does not hold yet:
// its identification command and the number of detection attempts
// (Protocollo.cpp, Rilevamento.cpp), its runs, its result codes and the
// simulator's model of it (see docs/architecture.md).

enum class OrdineByte { BigEndian, LittleEndian };

// Which count goes into a write frame's byte 3 and its announcement: the bytes
// from byte 4 to the end (L - 4) or to the byte before the answer length (L - 5).
enum class RegolaConteggio { MenoQuattro, MenoCinque };

struct Dialetto;

// The programming of a detected remote (its part of PROGRAMMA between the
// detection and the end-of-messages frame): a result code of the table. A
// kind whose programming reads the remote's state before writing fills
// `istantanea` (when given) with the names that reading found, and stops
// before writing when that reading is not whole. `scritto`, when given,
// receives every stretch the run writes, as it sent it.
using Programmazione = Esito (*)(const SessioneHid &s, const Dialetto &d, const Attesa &attesa,
                                 const Rilevamento &rilevato, const Selezione &selezione,
                                 const QString &cartellaFile, std::optional<Selezione> *istantanea,
                                 Scritto *scritto);
// k bytes of the remote's memory at an address (k up to LETTURA_MASSIMA).
using LetturaMemoria = Letto<QByteArray> (*)(const SessioneHid &s, quint16 indirizzo, quint8 k);
// The section names a read-back can take from the bytes it found as written,
// reading only the others: the reading's result, or nothing when it cannot
// (then they are all read as LEGGI reads them).
using NomiScritti = std::optional<Esito> (*)(const SessioneHid &s, const Dialetto &d, const Scritto &scritto,
                                             Selezione &sezioni);
// The reading of a detected remote's section names into `sezioni`: 6 on
// success, or the code of the failed step.
using Lettura = Esito (*)(const SessioneHid &s, const Dialetto &d, Selezione &sezioni);

struct Dialetto {
    int tipo;                  // tipoTelecomando: 1, 2 or 3
    OrdineByte ordine;         // how the remote answers 16-bit values
    RegolaConteggio scritture; // the count rule of its write frames
    const char *estensione;    // extension of its data files
    bool fineMessaggi;         // a successful programming ends with fineMessaggi
    // Detection: the identification attempt (0 or 1) that a remote of this
    // kind answers, and the second character of the identification text that
    // names the kind whichever attempt it answered (0: none).
    int tentativo;
    char16_t marcatore;
    Programmazione programma;
    Lettura leggi;
    // The programming reads the section names before it writes, so a job's
    // snapshot comes from that reading instead of a reading of its own.
    bool letturaNellaProgrammazione;
    // How the read-back reads what the run wrote, and whether the names
    // follow from it (nullptr: they are read as LEGGI reads them).
    LetturaMemoria memoria;
    NomiScritti nomiScritti;
};

// Every kind of remote, in the order of its number.
[[nodiscard]] std::span<const Dialetto> dialetti();

// nullptr for a kind that does not exist.
[[nodiscard]] const Dialetto *dialetto(int tipo);

// The kind of a remote whose identification text answered at this attempt:
// the kind whose marker is the text's second character, else the kind that
// answers this attempt; nullptr when none.
[[nodiscard]] const Dialetto *dialettoIdentificato(const QString &testo, int tentativo);

// A 16-bit value at `pos` of an answer, unsigned, in the kind's byte order.
[[nodiscard]] quint16 valore16(const Dialetto &d, const QByteArray &risposta, int pos);

} // namespace vardo
