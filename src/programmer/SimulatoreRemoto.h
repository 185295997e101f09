#pragma once

// The remotes behind the simulated programmer: their memory and the table of
// commands each kind understands. Private to Simulatore.cpp and its tests.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace vardo::sim
{

inline constexpr int DIMENSIONE_MEMORIA = 0x10000;

// Kind 1 layout.
inline constexpr std::uint16_t T1_SEZIONI[4] = {0x1000, 0x1800, 0x2000, 0x2800};
inline constexpr std::uint16_t T1_CONFIGURAZIONE = 0x0600;
inline constexpr int T1_DIMENSIONE_SEZIONE = 0x800;
inline constexpr std::uint8_t T1_DIMENSIONE_BLOCCO = 32;
inline constexpr int T1_BYTE_AGGIORNAMENTO = 52; // 0x31 once the firmware update is in
// Kind 2 layout.
inline constexpr std::uint16_t T2_BASE = 0xE000;
inline constexpr int T2_DIMENSIONE_SEZIONE = 0x400;
inline constexpr int T2_DIMENSIONE_CANCELLAZIONE = 0x200;
// Kind 3 layout.
inline constexpr std::uint16_t T3_CONFIGURAZIONE = 0x6000;
inline constexpr std::uint16_t T3_PUNTATORE_ORIGINE = 0x6010;
inline constexpr std::uint16_t T3_ORIGINE_INIZIALE = 0x6100;
inline constexpr int T3_PAGINA = 4096;

inline constexpr std::uint16_t INDIRIZZO_IDENTIFICATIVO = 0xFFB0;

// The time-out every command frame carries.
inline constexpr int TIMEOUT_COMANDO_MS = 2000;

struct Remoto {
    int tipo = 0;              // 0: no remote
    QByteArray memoria;        // DIMENSIONE_MEMORIA bytes
    QByteArray identificativo; // exactly 8 bytes

    // A fresh remote of the kind, all sections empty, with the kind's default
    // identification.
    static Remoto nuovo(int tipo);
    void impostaIdentificativo(const QString &testo);
    int major() const; // -1 when characters 4-5 are not digits

    QString nomeSezione(int sezione) const;
    bool caricaSezione(int sezione, const QByteArray &contenuto);

    // Kind 3: what each section holds, read through the image header and the
    // mask of empty sections.
    std::uint16_t origineTipo3() const;
    QByteArray sezioneTipo3(int sezione) const;
};

// How a command's parameters sit in its frame.
enum class Forma {
    Semplice,       // L c t                                  (6 bytes)
    Indirizzo,      // L c x t                                (8 bytes)
    UnDato,         // L c 1 d t                              (8 bytes)
    IndirizzoSomma, // L c x checksum t                       (9 bytes)
    Scrittura,      // L c x n data checksum t                (n + 10 bytes)
};

// A command frame taken apart. Offsets as in the frame: byte 0 L, 1-2 the
// time-out, 3 the announced count, 4 the command.
struct Comando {
    std::uint8_t codice = 0;
    std::uint16_t indirizzo = 0;
    QByteArray dati;
    std::uint8_t t = 0;
};

// What the remote does with a command: the answer's bytes (padded or cut to t
// by the caller), or nothing when it refuses the command.
using Esecutore = std::optional<QByteArray> (*)(Remoto &, const Comando &);

struct Voce {
    std::uint8_t codice;
    Forma forma;
    int annuncioMeno; // the frame is announced as L - annuncioMeno (4, or 5 for kind 3 writes)
    int annuncioMs;   // the time-out its announcement carries (2000 or 3000)
    bool scrittura;   // counts as a write for the refused-write fault
    Esecutore esegui;
};

// The entry of the kind's table for this frame, nullptr when the remote does
// not know the command.
const Voce *trovaVoce(int tipo, const QByteArray &frame);
// Takes the frame apart by the entry's form; nothing when its length or
// checksum is wrong.
std::optional<Comando> decodifica(const QByteArray &frame, Forma forma);

std::uint8_t somma(const QByteArray &byte, int da, int a); // bytes [da, a), modulo 256

} // namespace vardo::sim
