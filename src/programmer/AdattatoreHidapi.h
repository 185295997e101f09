#pragma once

#include "programmer/DispositivoHid.h"

#include <memory>
#include <string>

namespace vardo
{

// The programmer reached through hidapi (hidraw on Linux, the system HID
// services on Windows and macOS). Every apri() looks the device up afresh, so
// plugging or unplugging between two exchanges is noticed by the next one;
// the last path that opened is tried first, and its identity checked, to spare
// a full enumeration per exchange.
class AdattatoreHidapi : public DispositivoHid
{
public:
    std::unique_ptr<CanaleHid> apri(std::uint16_t vendorId, std::uint16_t productId) override;
    Assenza assenza() const override { return m_assenza; }

private:
    std::string ultimoPercorso;
    Assenza m_assenza = Assenza::NonTrovato;
};

// The real programmer, reached through hidapi. Never nullptr: when hidapi
// cannot start, apri() simply finds nothing.
std::unique_ptr<DispositivoHid> creaDispositivoHidapi();

} // namespace vardo
