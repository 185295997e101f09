#include "programmer/Trasporto.h"

#include <algorithm>

namespace vardo
{

namespace
{

// Looks at the window's requests after a yield; true when the waiting read
// is to be abandoned.
bool fermare(const SessioneHid &s)
{
    return s.interrotta() || (s.stato->annulla && *s.stato->annulla);
}

// One input report: 8 when it came, 0 when the time ran out, -1 on an error
// or when the wait was abandoned.
int leggiReport(CanaleHid &canale, ReportIngresso &report, const SessioneHid *s)
{
    if (!s || !s->interfaccia)
        return canale.leggi(report, TIMEOUT_LETTURA_MS);
    for (int atteso = 0; atteso < TIMEOUT_LETTURA_MS; atteso += FETTA_LETTURA_MS) {
        const int n = canale.leggi(report, std::min(FETTA_LETTURA_MS, TIMEOUT_LETTURA_MS - atteso));
        if (n != 0)
            return n;
        s->interfaccia->cedi();
        if (fermare(*s))
            return -1;
    }
    return 0;
}

} // namespace

bool SessioneHid::muta() const
{
    return stato->timeoutConsecutivi >= TIMEOUT_CONSECUTIVI_MASSIMI ||
           stato->attesaMs >= ATTESA_MASSIMA_COMANDO_MS;
}

bool SessioneHid::perduto() const
{
    return stato->scomparso || muta();
}

bool SessioneHid::interrotta() const
{
    if (interfaccia && interfaccia->chiusuraRichiesta())
        stato->interrotta = true;
    return stato->interrotta;
}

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

RispostaLetta leggiRisposta(CanaleHid &canale, std::uint8_t lunghezzaRisposta, const SessioneHid *sessione)
{
    const int t = lunghezzaRisposta;
    RispostaLetta risposta;
    risposta.byte = QByteArray(t + 9, '\0');
    for (int i = 0; i <= t; i += 8) {
        ReportIngresso report{};
        const int n = leggiReport(canale, report, sessione);
        if (n != 8) {
            risposta.scaduta = n == 0;
            return risposta;
        }
        std::copy(report.begin(), report.end(), risposta.byte.begin() + i);
    }
    risposta.completa = true;
    return risposta;
}

std::optional<QByteArray> scambia(const SessioneHid &sessione, const QByteArray &frame)
{
    if (frame.isEmpty() || sessione.muta() || sessione.interrotta())
        return std::nullopt;
    std::unique_ptr<CanaleHid> canale = sessione.dispositivo.apri(sessione.vendorId, sessione.productId);
    sessione.stato->scomparso = !canale;
    if (!canale)
        return std::nullopt;
    if (!scriviFrame(*canale, frame))
        return std::nullopt;
    RispostaLetta risposta = leggiRisposta(*canale, static_cast<std::uint8_t>(frame.back()), &sessione);
    if (!risposta.completa) {
        if (risposta.scaduta) {
            ++sessione.stato->timeoutConsecutivi;
            sessione.stato->attesaMs += TIMEOUT_LETTURA_MS;
        }
        return std::nullopt;
    }
    sessione.stato->timeoutConsecutivi = 0;
    return std::move(risposta.byte);
}

bool programmatorePresente(const SessioneHid &sessione)
{
    return sessione.dispositivo.apri(sessione.vendorId, sessione.productId) != nullptr;
}

} // namespace vardo
