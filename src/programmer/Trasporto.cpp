#include "programmer/Trasporto.h"

#include <algorithm>

namespace vardo
{

bool scriviFrame(CanaleHid &canale, const QByteArray &frame)
{
    // The tail of a short last report keeps the previous report's bytes, as the
    // programmer takes the frame length from byte 0 and ignores them.
    ReportUscita report{};
    for (qsizetype inizio = 0; inizio < frame.size(); inizio += 8) {
        const qsizetype pezzo = std::min<qsizetype>(8, frame.size() - inizio);
        report[0] = 0;
        for (qsizetype k = 0; k < pezzo; ++k)
            report[static_cast<std::size_t>(k + 1)] = static_cast<std::uint8_t>(frame[inizio + k]);
        if (!canale.scrivi(report))
            return false;
    }
    return true;
}

RispostaLetta leggiRisposta(CanaleHid &canale, std::uint8_t lunghezzaRisposta)
{
    const int t = lunghezzaRisposta;
    RispostaLetta risposta;
    risposta.byte = QByteArray(t + 9, '\0');
    for (int i = 0; i <= t; i += 8) {
        ReportIngresso report{};
        if (canale.leggi(report, TIMEOUT_LETTURA_MS) != 8)
            return risposta;
        std::copy(report.begin(), report.end(), risposta.byte.begin() + i);
    }
    risposta.completa = true;
    return risposta;
}

std::optional<QByteArray> scambia(const Collegamento &collegamento, const QByteArray &frame)
{
    if (frame.isEmpty())
        return std::nullopt;
    std::unique_ptr<CanaleHid> canale =
        collegamento.dispositivo.apri(collegamento.vendorId, collegamento.productId);
    if (!canale)
        return std::nullopt;
    if (!scriviFrame(*canale, frame))
        return std::nullopt;
    RispostaLetta risposta = leggiRisposta(*canale, static_cast<std::uint8_t>(frame.back()));
    if (!risposta.completa)
        return std::nullopt;
    return std::move(risposta.byte);
}

bool programmatorePresente(const Collegamento &collegamento)
{
    return collegamento.dispositivo.apri(collegamento.vendorId, collegamento.productId) != nullptr;
}

} // namespace vardo
