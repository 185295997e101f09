#pragma once

#include "programmer/DispositivoHid.h"

#include <QString>
#include <memory>

namespace vardo
{

// Wraps any report-level device and appends every report that crosses the
// wire to a trace file, one line per report:
//   OUT 00 06 00 0A 01 A5 01 00 00   (the 9 bytes written, report id first)
//   IN A5 00 00 00 00 00 00 00       (the 8 payload bytes read)
// Only reports that really went out or came in are written: a failed write
// or a read that timed out leaves no line. The trace is a regular file (new
// or appended to): anything else, such as a named pipe that would block the
// open until someone reads it, is not opened. A trace that cannot be opened
// leaves the traffic untouched; aperta() tells. A line that could not be
// written (a full disk) is remembered: integra() tells.
class DispositivoTracciato : public DispositivoHid
{
public:
    // Owns the wrapped device.
    DispositivoTracciato(std::unique_ptr<DispositivoHid> interno, const QString &percorsoTraccia);
    // Borrows the wrapped device, which must outlive this one and every
    // channel it opened.
    DispositivoTracciato(DispositivoHid &interno, const QString &percorsoTraccia);
    ~DispositivoTracciato() override;

    std::unique_ptr<CanaleHid> apri(std::uint16_t vendorId, std::uint16_t productId) override;

    Assenza assenza() const override { return interno.assenza(); }

    // False when the trace file could not be opened for appending.
    bool aperta() const;
    // False once a line could not be written whole.
    bool integra() const;

    // One trace line, without the line end; exposed for tools that print
    // traffic in the same form.
    static QString rigaUscita(const ReportUscita &report);
    static QString rigaIngresso(const ReportIngresso &report);

private:
    std::unique_ptr<DispositivoHid> posseduto;
    DispositivoHid &interno;

public:
    struct Traccia;

private:
    static std::shared_ptr<Traccia> apriTraccia(const QString &percorso);
    std::shared_ptr<Traccia> traccia;
};

} // namespace vardo
