#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace vardo
{

// One output report: byte 0 is the report identifier (always 0), bytes 1..8
// carry frame bytes.
using ReportUscita = std::array<std::uint8_t, 9>;
// One input report's payload: the 8 bytes after the report identifier.
using ReportIngresso = std::array<std::uint8_t, 8>;

// An open programmer. Owned by one exchange; closed when destroyed.
class CanaleHid
{
public:
    virtual ~CanaleHid() = default;
    // Writes one 9-byte report; false when the write failed.
    virtual bool scrivi(const ReportUscita &report) = 0;
    // Reads one input report, waiting at most timeoutMs. Returns 8 when a
    // report arrived, 0 when the time ran out, -1 on an error or an unplugged
    // device.
    virtual int leggi(ReportIngresso &report, int timeoutMs) = 0;
};

// The report level under the framing: find the programmer by vendor and
// product id and open it. Implementations: the hidapi adapter and the
// simulated programmer.
class DispositivoHid
{
public:
    virtual ~DispositivoHid() = default;
    // The first matching interface, opened; nullptr when none is present.
    virtual std::unique_ptr<CanaleHid> apri(std::uint16_t vendorId, std::uint16_t productId) = 0;

    // Why the last apri() gave nothing: no such device on the bus, or one
    // that is there but could not be opened (on Linux: no permission on its
    // node, the udev rule is missing).
    enum class Assenza { NonTrovato, NonApribile };
    virtual Assenza assenza() const { return Assenza::NonTrovato; }
};

// The host waits at most this long for one input report: longer than the
// longest frame time-out the programmer applies (3000 ms) plus the transfer.
inline constexpr int TIMEOUT_LETTURA_MS = 5000;

inline constexpr std::uint16_t VENDOR_ID = 0x0C70;  // 3184
inline constexpr std::uint16_t PRODUCT_ID = 0x0065; // 101

} // namespace vardo
