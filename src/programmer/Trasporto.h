#pragma once

#include "programmer/DispositivoHid.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace vardo
{

// The host waits this long for one input report before the read counts as
// failed: longer than the longest frame time-out (3000 ms) plus the transfer.
inline constexpr int TIMEOUT_LETTURA_MS = 5000;

// Where the exchanges go: the device layer and the identity of the programmer.
struct Collegamento {
    DispositivoHid &dispositivo;
    std::uint16_t vendorId = VENDOR_ID;
    std::uint16_t productId = PRODUCT_ID;
};

// Cuts the frame into ceil(L/8) output reports (byte 0 = 0). False at the
// first failed write.
[[nodiscard]] bool scriviFrame(CanaleHid &canale, const QByteArray &frame);

// The answer buffer of t + 9 bytes, filled from floor(t/8) + 1 input reports.
// A failed or timed-out read ends the reading; the bytes not filled stay zero
// and `completa` is false.
struct RispostaLetta {
    QByteArray byte;
    bool completa = false;
};
[[nodiscard]] RispostaLetta leggiRisposta(CanaleHid &canale, std::uint8_t lunghezzaRisposta);

// One self-contained exchange: open the programmer, write the frame, read the
// answer whose length is the frame's last byte, close. No answer (nullopt)
// when the programmer is not found, a write fails or a read fails: a caller
// never judges bytes the programmer did not send.
[[nodiscard]] std::optional<QByteArray> scambia(const Collegamento &collegamento, const QByteArray &frame);

// The presence test: the programmer can be found and opened (and is closed
// again at once).
[[nodiscard]] bool programmatorePresente(const Collegamento &collegamento);

} // namespace vardo
