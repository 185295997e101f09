#pragma once

#include "common/Vocabolario.h"
#include "programmer/Dialetto.h"
#include "programmer/Esito.h"
#include "programmer/Interfaccia.h"
#include "programmer/SezioneProgramma.h"
#include "programmer/Trasporto.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace vardo
{

// Settings of a synchronisation: where it shows itself, where the cancel
// request arrives, and the codes it returns.
struct Attesa {
    Interfaccia &interfaccia;
    bool &annullaRichiesto; // the program-wide cancel request
    Esito codiceTimeout = Esito::TelecomandoAssente;
    Esito codiceAnnulla = Esito::Annullata;
    Lingua lingua = Lingua::Italiano; // a language the program does not have leaves the status line alone
};

inline constexpr int BUDGET_SINCRONIZZAZIONE = 2000; // 20000 / the frame time-out of 10 ms
inline constexpr int SERIE_SINCRONIZZAZIONE = 10;

// Waits until the remote acknowledges ten times in a row: 0, the time-out
// code after 2000 failed exchanges, or the cancel code (also when the window
// is closing). 7 when the programmer itself has stopped answering.
[[nodiscard]] Esito sincronizza(const SessioneHid &c, const Attesa &attesa);

struct Identificativo {
    QString testo;
    quint8 major = 0;
    quint8 minor = 0;
};

// 0 with the identification, or 10 (no valid answer, or characters 4-5 and
// 7-8 of the text are not digits).
[[nodiscard]] ConEsito<Identificativo> leggiIdentificativo(const SessioneHid &c, int tentativo);

// The version numbers of an identification text; false when characters 4-5
// or 7-8 are not two digits each.
[[nodiscard]] bool leggiVersione(const QString &testo, Identificativo &id);

struct Rilevamento {
    int tipoTelecomando = 0;            // 1, 2 or 3
    const Dialetto *dialetto = nullptr; // the kind's row of the dialect table
    Identificativo identificativo;
};

// Synchronises and identifies the remote (two attempts, each with its own
// synchronisation): 0 with the kind, or the code of the failed step. The
// attempts go 0 then 1, or 1 then 0 when `primoTentativo` is 1 (a read-back
// that knows the kind in front asks its way first).
[[nodiscard]] ConEsito<Rilevamento> rilevaTipo(const SessioneHid &c, const Attesa &attesa,
                                               int primoTentativo = 0);

struct StatoTipo3 {
    QByteArray configurazione; // 8 bytes from 0x6000; bits 3..6 of byte 0 set = section empty
    quint16 origine = 0;       // start of the code image
    std::array<quint16, NUMERO_SEZIONI> dimensioni{};
    // The section names read back; a section that holds a code whose name
    // could not be read is marked `illeggibile`, with an empty name.
    Selezione nomi;
};

// Reads configuration, origin, sizes and names into stato (what was read
// stays there when a later step fails): 0, 12, 13 or 14. An origin where no
// image can lie (0, the configuration, too near the end of its page) is 13;
// sizes that cannot describe the image (a section holding a code but too
// small for its name, an empty one with a size, or sections running past the
// page) are 14.
[[nodiscard]] Esito leggiStatoTipo3(const SessioneHid &c, const Dialetto &d, StatoTipo3 &stato);

// Every section of a kind 3 image begins with the 8-character base name of
// the file it came from.
inline constexpr int LUNGHEZZA_NOME_TIPO3 = 8;

// Can a kind 3 code image begin at this origin?
[[nodiscard]] bool originePossibile(quint16 origine);
// Can these sizes (read from the image header) describe the image of the
// sections the mask says hold a code?
[[nodiscard]] bool dimensioniPossibili(quint8 maschere, quint16 origine,
                                       const std::array<quint16, NUMERO_SEZIONI> &dimensioni);

// Mask bit of section i (0..3) in byte 0 of a kind 3 configuration.
[[nodiscard]] constexpr quint8 mascheraSezione(int i)
{
    return quint8(8u << i);
}

} // namespace vardo
