#pragma once

#include "programmer/DispositivoHid.h"
#include "programmer/Simulatore.h"

#include <QString>
#include <memory>
#include <optional>

namespace vardo
{

// Which programmer a command talks to.
enum class GenereDispositivo {
    Reale,      // the USB programmer, through hidapi
    Simulato,   // the simulated programmer with a remote of kind tipoSimulato (0: no remote)
    Scollegato, // the simulated programmer, unplugged
};

// Everything a front end knows about the device it wants: the window's
// settings and the command line's options both become one of these.
struct DescrizioneDispositivo {
    GenereDispositivo genere = GenereDispositivo::Reale;
    int tipoSimulato = 0;
    // The simulated remote's memory: loaded when the file exists, saved by
    // DispositivoPronto::salva(). Runs on one file are serialised by a lock
    // beside it. Empty: the remote lives only as long as the device.
    QString fileStato;
    // A state file that cannot be used gives an empty remote instead of an
    // error (the demo's own memory file, which nobody else writes).
    bool statoIllegibileVuoto = false;
    // Every report that crosses the wire is appended here; empty: no trace.
    QString fileTraccia;
    Passo passo = Passo::Immediato;
    // The simulated remote loses this section (0..3) when the session that
    // programmed it closes (Simulatore::Guasti::sezionePersaAllaChiusura).
    std::optional<int> sezionePersa;
};

// A device ready for one command, with what it owns: the simulator or the
// hidapi adapter, the trace, the lock on the state file.
class DispositivoPronto
{
public:
    virtual ~DispositivoPronto() = default;
    virtual DispositivoHid &dispositivo() = 0;
    // Keeps the simulated remote's memory in the state file (atomically).
    // True when there is nothing to keep or it was kept.
    [[nodiscard]] virtual bool salva() = 0;
    // The simulated programmer behind the device, nullptr for the real one.
    virtual Simulatore *simulatore() = 0;
    // False when the trace lost a line (a full disk): the command's trace is
    // not to be trusted, and the front end reports it like a state file that
    // could not be kept.
    [[nodiscard]] virtual bool tracciaIntegra() const = 0;
};

struct Preparazione {
    std::unique_ptr<DispositivoPronto> pronto; // nullptr on failure
    QString errore;                            // why, in English, for the terminal or a log
    bool erroreDiFile = false;                 // a state or trace file failed (not the description)
    QString fileTraccia;                       // where the command's wire trace goes; empty: none
};

// The one place that builds a device from a description.
[[nodiscard]] Preparazione preparaDispositivo(const DescrizioneDispositivo &descrizione);

// A device that someone else owns and keeps (tests, benchmarks), lent for
// one command: nothing is saved or traced at its end.
[[nodiscard]] Preparazione prestaDispositivo(DispositivoHid &dispositivo);

// The `programmatore` setting: "hidapi" or empty for the real programmer;
// "simulato1", "simulato2", "simulato3" for a simulated remote of that kind,
// "simulato-vuoto" for a simulated programmer with no remote. nullopt for
// anything else.
[[nodiscard]] std::optional<DescrizioneDispositivo> descrizioneDaImpostazione(const QString &programmatore);

// The command line's --simulate value: 1, 2, 3, none or unplugged.
[[nodiscard]] std::optional<DescrizioneDispositivo> descrizioneDaOpzione(const QString &simula);

// The trace file of a command, by one precedence for every front end: the
// command line's option, then the environment variable VARDO_TRACE, then the
// `traccia` setting. Empty: no trace.
[[nodiscard]] QString sceltaTraccia(const QString &opzione, const QString &impostazione);

// A state file larger than this is not a simulated remote's memory.
inline constexpr qint64 DIMENSIONE_MASSIMA_STATO = 0x10000 + 256;

} // namespace vardo
