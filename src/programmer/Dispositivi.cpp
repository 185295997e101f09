/*
 * Wraps a programmer device so that the reports exchanged with it are also written to a text
 * trace. DispositivoTracciato::apri opens the inner device and returns a channel that forwards
 * scrivi and leggi, then notes what went through. The channels share one QFile with the device, so
 * successive exchanges add to the same trace.
 */
#include "programmer/Dispositivi.h"

#include "programmer/HidapiDispositivo.h"

#include <QFile>
#include <QStringList>

namespace vardo
{

std::unique_ptr<DispositivoHid> creaDispositivoHidapi()
{
    return std::make_unique<HidapiDispositivo>();
}

namespace
{

// Two upper-case digits per byte, separated by blanks: "OUT" with bytes 0 and 10 starts as "OUT 00
// 0A".
template <std::size_t N> QString esadecimale(const char *verso, const std::array<std::uint8_t, N> &byte)
{
    QStringList parti{QString::fromLatin1(verso)};
    for (std::uint8_t b : byte)
        parti << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return parti.join(QLatin1Char(' '));
}

class CanaleTracciato : public CanaleHid
{
public:
    CanaleTracciato(std::unique_ptr<CanaleHid> interno, std::shared_ptr<QFile> traccia)
        : interno(std::move(interno)), traccia(std::move(traccia))
    {
    }

    bool scrivi(const ReportUscita &report) override
    {
        // Noted only after the inner write succeeded, so the trace shows no report that failed to
        // go out.
        const bool ok = interno->scrivi(report);
        if (ok)
            annota(DispositivoTracciato::rigaUscita(report));
        return ok;
    }

    int leggi(ReportIngresso &report, int timeoutMs) override
    {
        const int esito = interno->leggi(report, timeoutMs);
        // A time-out (0) or an error (-1) leaves no line, since the report then carries no new
        // data.
        if (esito > 0)
            annota(DispositivoTracciato::rigaIngresso(report));
        return esito;
    }

private:
    // Flushed line by line so that a trace taken before a crash or a hang is
    // complete up to the last report.
    void annota(const QString &riga)
    {
        // A trace that could not be opened is skipped silently, and the exchange itself goes on as
        // usual.
        if (!traccia->isOpen())
            return;
        traccia->write(riga.toLatin1() + '\n');
        traccia->flush();
    }

    std::unique_ptr<CanaleHid> interno;
    // Shared ownership keeps the file open for a channel that outlives the device that created it.
    std::shared_ptr<QFile> traccia;
};

std::shared_ptr<QFile> apriTraccia(const QString &percorso)
{
    // Append keeps the lines of earlier runs. The result of open is dropped here because aperta()
    // reports it.
    auto file = std::make_shared<QFile>(percorso);
    (void)file->open(QIODevice::WriteOnly | QIODevice::Append);
    return file;
}

} // namespace

// interno refers to *posseduto, so posseduto must be initialised first; the order of the member
// declarations decides that, not this list.
DispositivoTracciato::DispositivoTracciato(std::unique_ptr<DispositivoHid> interno,
                                           const QString &percorsoTraccia)
    : posseduto(std::move(interno)), interno(*posseduto), traccia(apriTraccia(percorsoTraccia))
{
}

// The device stays the caller's and must outlive this object.
DispositivoTracciato::DispositivoTracciato(DispositivoHid &interno, const QString &percorsoTraccia)
    : interno(interno), traccia(apriTraccia(percorsoTraccia))
{
}

DispositivoTracciato::~DispositivoTracciato() = default;

std::unique_ptr<CanaleHid> DispositivoTracciato::apri(std::uint16_t vendorId, std::uint16_t productId)
{
    std::unique_ptr<CanaleHid> canale = interno.apri(vendorId, productId);
    if (!canale)
        return nullptr;
    return std::make_unique<CanaleTracciato>(std::move(canale), traccia);
}

bool DispositivoTracciato::aperta() const
{
    return traccia->isOpen();
}

QString DispositivoTracciato::rigaUscita(const ReportUscita &report)
{
    return esadecimale("OUT", report);
}

QString DispositivoTracciato::rigaIngresso(const ReportIngresso &report)
{
    return esadecimale("IN", report);
}

} // namespace vardo
