#pragma once

#include "programmer/DispositivoHid.h"
#include "programmer/Interfaccia.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>

namespace vardo
{

// A waiting read is cut into slices this long, with a yield to the window
// between them, so that a click reaches the program within half a second
// while the total wait per input report stays TIMEOUT_LETTURA_MS.
inline constexpr int FETTA_LETTURA_MS = 100;

// A programmer answers every frame, remote or not, within the frame's own
// time-out: the host waits for an answer that long and this much more for the
// wire (never past TIMEOUT_LETTURA_MS). One that has let this many exchanges
// in a row time out on the host, or has kept the host waiting this long over a
// whole job (the programming and its read-back share the sum), is taken as
// gone: the job stops sending and ends instead of waiting for minutes.
inline constexpr int MARGINE_RISPOSTA_MS = 1000;
inline constexpr int TIMEOUT_CONSECUTIVI_MASSIMI = 3;
inline constexpr int ATTESA_MASSIMA_LAVORO_MS = 15000;

// What the exchanges of one command learn on the way.
struct StatoSessione {
    int timeoutConsecutivi = 0; // exchanges in a row whose answer did not come in time
    qint64 attesaMs = 0;        // time spent in reads that timed out, over the job
    bool interrotta = false;    // the window is closing: nothing more goes on the wire
    // The last exchange did not find the programmer, or lost it half way (a
    // write or a read the device layer failed: unplugged).
    bool scomparso = false;
    // While a synchronisation waits, the cancel request ends a waiting read
    // too; nullptr otherwise (a run is not cancelled).
    const bool *annulla = nullptr;
};

// One command's conversation with the programmer: the device layer, the
// identity of the programmer, the window a waiting read yields to (none: the
// read waits in one piece) and the state its exchanges share.
struct SessioneHid {
    DispositivoHid &dispositivo;
    std::uint16_t vendorId = VENDOR_ID;
    std::uint16_t productId = PRODUCT_ID;
    Interfaccia *interfaccia = nullptr;
    std::shared_ptr<StatoSessione> stato = std::make_shared<StatoSessione>();

    // The programmer has stopped answering (see TIMEOUT_CONSECUTIVI_MASSIMI).
    [[nodiscard]] bool muta() const;
    // The programmer is gone: the last exchange did not find it or lost it,
    // or it has stopped answering.
    [[nodiscard]] bool scomparso() const;
    // A step that failed now failed because of the programmer: it is gone, or
    // the last exchange got no answer in time (a programmer answers every
    // frame, so a command whose answer did not come, asked again, did not
    // fail because of the remote or the files).
    [[nodiscard]] bool perduto() const;
    // The window asked to close; noticed at the last yield or exchange.
    [[nodiscard]] bool interrotta() const;
};

// Cuts the frame into ceil(L/8) output reports (byte 0 = 0). False at the
// first failed write.
[[nodiscard]] bool scriviFrame(CanaleHid &canale, const QByteArray &frame);

// The answer buffer of t + 9 bytes, filled from floor(t/8) + 1 input reports.
// A failed or timed-out read ends the reading; the bytes not filled stay zero
// and `completa` is false (`scaduta` when the time ran out). With a session
// whose window is given, each report is waited for in slices with a yield
// between them, and a stop request abandons the wait.
struct RispostaLetta {
    QByteArray byte;
    bool completa = false;
    bool scaduta = false;
    bool errore = false; // the device layer failed the read (unplugged)
};
[[nodiscard]] RispostaLetta leggiRisposta(CanaleHid &canale, std::uint8_t lunghezzaRisposta,
                                          const SessioneHid *sessione = nullptr,
                                          int attesaMs = TIMEOUT_LETTURA_MS);

// How long the host waits for each report of the answer to this frame: the
// frame's own time-out and the margin, within TIMEOUT_LETTURA_MS and what is
// left of the job's waiting.
[[nodiscard]] int attesaRisposta(const QByteArray &frame, const StatoSessione &stato);

// One self-contained exchange: open the programmer, write the frame, read the
// answer whose length is the frame's last byte, close. No answer (nullopt)
// when the programmer is not found, a write fails or a read fails: a caller
// never judges bytes the programmer did not send. Once the session is silent
// or interrupted nothing is opened or written.
[[nodiscard]] std::optional<QByteArray> scambia(const SessioneHid &sessione, const QByteArray &frame);

// The presence test: the programmer can be found and opened (and is closed
// again at once).
[[nodiscard]] bool programmatorePresente(const SessioneHid &sessione);

} // namespace vardo
