#include "programmer/DispositivoTracciato.h"

#include "common/NomeDispositivo.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vardo
{

// Held through a shared_ptr by the device and its channels, so a failure noted by a channel is
// visible in integra() even after that channel is gone.
struct DispositivoTracciato::Traccia {
    QFile file;
    // Goes from true to false at the first failed line and is never set back, because a later good
    // line does not fill the gap.
    bool integra = true;
};

namespace
{

// Each byte is padded to two digits, so lines of one direction have equal length: "IN" plus 8
// bytes is 26 characters.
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
    CanaleTracciato(std::unique_ptr<CanaleHid> interno,
                    std::shared_ptr<DispositivoTracciato::Traccia> traccia)
        : interno(std::move(interno)), traccia(std::move(traccia))
    {
    }

    bool scrivi(const ReportUscita &report) override
    {
        const bool ok = interno->scrivi(report);
        // The inner result is returned whatever happens to the trace line.
        if (ok)
            annota(DispositivoTracciato::rigaUscita(report));
        return ok;
    }

    int leggi(ReportIngresso &report, int timeoutMs) override
    {
        const int esito = interno->leggi(report, timeoutMs);
        // Only a positive result means that the report was filled; 0 and -1 are passed on without
        // a line.
        if (esito > 0)
            annota(DispositivoTracciato::rigaIngresso(report));
        return esito;
    }

private:
    // Flushed line by line so that a trace taken before a crash or a hang is
    // complete up to the last report.
    void annota(const QString &riga)
    {
        QFile &file = traccia->file;
        if (!file.isOpen())
            return;
        const QByteArray testo = riga.toLatin1() + '\n';
        // Both checks are needed: QFile buffers, so write can accept the whole line and a full
        // disk shows up only at flush.
        if (file.write(testo) != testo.size() || !file.flush())
            traccia->integra = false;
    }

    std::unique_ptr<CanaleHid> interno;
    std::shared_ptr<DispositivoTracciato::Traccia> traccia;
};

} // namespace

std::shared_ptr<DispositivoTracciato::Traccia> DispositivoTracciato::apriTraccia(const QString &percorso)
{
    auto traccia = std::make_shared<Traccia>();
    traccia->file.setFileName(percorso);
    // Like the state file: a regular file or nothing. Opening a named pipe
    // for writing would wait for a reader for ever.
    const QFileInfo info(percorso);
    if ((info.exists() && !info.isFile()) || nomeDiDispositivo(percorso))
        return traccia;
    (void)traccia->file.open(QIODevice::WriteOnly | QIODevice::Append);
    return traccia;
}

// The reference interno is bound to the object posseduto owns, so posseduto has to be declared
// before it.
DispositivoTracciato::DispositivoTracciato(std::unique_ptr<DispositivoHid> interno,
                                           const QString &percorsoTraccia)
    : posseduto(std::move(interno)), interno(*posseduto), traccia(apriTraccia(percorsoTraccia))
{
}

// Nothing is owned here: the caller keeps the device alive as long as this object is used.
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
    return traccia->file.isOpen();
}

// Still true when the file never opened, since annota returns before it touches the flag; a
// complete trace needs aperta() as well.
bool DispositivoTracciato::integra() const
{
    return traccia->integra;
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
