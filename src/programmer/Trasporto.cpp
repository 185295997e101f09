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

constexpr int ABBANDONATA = -2;

// One input report: 8 when it came, 0 when the time ran out, -1 on an error,
// ABBANDONATA when the wait was abandoned.
int leggiReport(CanaleHid &canale, ReportIngresso &report, const SessioneHid *s, int attesaMs)
{
    if (!s || !s->interfaccia)
        return canale.leggi(report, attesaMs);
    for (int atteso = 0; atteso < attesaMs; atteso += FETTA_LETTURA_MS) {
        const int n = canale.leggi(report, std::min(FETTA_LETTURA_MS, attesaMs - atteso));
        if (n != 0)
            return n;
        s->interfaccia->cedi();
        if (fermare(*s))
            return ABBANDONATA;
    }
    return 0;
}

} // namespace

bool SessioneHid::muta() const
{
    return stato->timeoutConsecutivi >= TIMEOUT_CONSECUTIVI_MASSIMI ||
           stato->attesaMs >= ATTESA_MASSIMA_LAVORO_MS;
}

bool SessioneHid::scomparso() const
{
    return stato->scomparso || muta();
}

bool SessioneHid::perduto() const
{
    return scomparso() || stato->timeoutConsecutivi > 0;
}

int attesaRisposta(const QByteArray &frame, const StatoSessione &stato)
{
    const int w = frame.size() >= 3 ? quint8(frame[1]) << 8 | quint8(frame[2]) : TIMEOUT_LETTURA_MS;
    const qint64 resta = std::max<qint64>(0, ATTESA_MASSIMA_LAVORO_MS - stato.attesaMs);
    return int(std::min<qint64>({qint64(w) + MARGINE_RISPOSTA_MS, TIMEOUT_LETTURA_MS, resta}));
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

RispostaLetta leggiRisposta(CanaleHid &canale, std::uint8_t lunghezzaRisposta, const SessioneHid *sessione,
                            int attesaMs)
{
    const int t = lunghezzaRisposta;
    RispostaLetta risposta;
    risposta.byte = QByteArray(t + 9, '\0');
    for (int i = 0; i <= t; i += 8) {
        ReportIngresso report{};
        const int n = leggiReport(canale, report, sessione, attesaMs);
        if (n != 8) {
            risposta.scaduta = n == 0;
            risposta.errore = n == -1;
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
    // A write or a read the device layer fails is a programmer pulled out
    // half way: the next exchange will not find it either.
    if (!scriviFrame(*canale, frame)) {
        sessione.stato->scomparso = true;
        return std::nullopt;
    }
    const int attesa = attesaRisposta(frame, *sessione.stato);
    RispostaLetta risposta =
        leggiRisposta(*canale, static_cast<std::uint8_t>(frame.back()), &sessione, attesa);
    if (!risposta.completa) {
        if (risposta.scaduta) {
            ++sessione.stato->timeoutConsecutivi;
            sessione.stato->attesaMs += attesa;
        }
        sessione.stato->scomparso = risposta.errore;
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
