#include "programmer/Dialetto.h"

#include "programmer/Esecuzioni.h"
#include "programmer/Protocollo.h"
#include "programmer/Rilevamento.h"

namespace vardo
{

namespace
{

// A kind 1 remote of major version 0 is updated before it is programmed; a
// failed update ends the command with 8 before anything else is written.
Esito programma1(const SessioneHid &s, const Dialetto &d, const Attesa &attesa, const Rilevamento &rilevato,
                 const Selezione &selezione, const QString &cartellaFile, std::optional<Selezione> *,
                 Scritto *scritto)
{
    if (rilevato.identificativo.major == 0 &&
        aggiornaTelecomando(s, d, attesa.interfaccia, bloccoAggiornamento(cartellaFile), scritto) !=
            Esito::Successo)
        return Esito::ErroreAggiornamento;
    return programmaTipo1(s, d, attesa.interfaccia, selezione, cartellaFile, scritto);
}

Esito programma2(const SessioneHid &s, const Dialetto &d, const Attesa &attesa, const Rilevamento &,
                 const Selezione &selezione, const QString &cartellaFile, std::optional<Selezione> *,
                 Scritto *scritto)
{
    return programmaTipo2(s, d, attesa.interfaccia, selezione, cartellaFile, scritto);
}

Esito programma3(const SessioneHid &s, const Dialetto &d, const Attesa &attesa, const Rilevamento &,
                 const Selezione &selezione, const QString &cartellaFile,
                 std::optional<Selezione> *istantanea, Scritto *scritto)
{
    return programmaTipo3(s, d, attesa, selezione, cartellaFile, istantanea, scritto);
}

constexpr Dialetto DIALETTI[] = {
    {.tipo = 1,
     .ordine = OrdineByte::BigEndian,
     .scritture = RegolaConteggio::MenoQuattro,
     .estensione = ".new",
     .fineMessaggi = true,
     .tentativo = 0,
     .marcatore = 0,
     .programma = programma1,
     .leggi = leggiTipo1,
     .letturaNellaProgrammazione = false,
     .memoria = leggiMemoria,
     .nomiScritti = nullptr},
    {.tipo = 2,
     .ordine = OrdineByte::BigEndian,
     .scritture = RegolaConteggio::MenoQuattro,
     .estensione = ".dat",
     .fineMessaggi = true,
     .tentativo = 1,
     .marcatore = 0,
     .programma = programma2,
     .leggi = leggiTipo2,
     .letturaNellaProgrammazione = false,
     .memoria = leggiMemoria,
     .nomiScritti = nomiScrittiTipo2},
    {.tipo = 3,
     .ordine = OrdineByte::LittleEndian,
     .scritture = RegolaConteggio::MenoCinque,
     .estensione = ".mic",
     .fineMessaggi = false,
     .tentativo = -1,
     .marcatore = u'3',
     .programma = programma3,
     .leggi = leggiTipo3,
     .letturaNellaProgrammazione = true,
     .memoria = leggiMemoriaTipo3,
     .nomiScritti = nomiScrittiTipo3},
};

} // namespace

std::span<const Dialetto> dialetti()
{
    return DIALETTI;
}

const Dialetto *dialetto(int tipo)
{
    for (const Dialetto &d : DIALETTI)
        if (d.tipo == tipo)
            return &d;
    return nullptr;
}

// The marker outranks the attempt: a text with '3' as second character that answered attempt 0
// gives kind 3, not kind 1.
const Dialetto *dialettoIdentificato(const QString &testo, int tentativo)
{
    if (testo.size() >= 2)
        for (const Dialetto &d : DIALETTI)
            if (d.marcatore != 0 && testo[1] == QChar(d.marcatore))
                return &d;
    // Kind 3 holds -1 here, so attempts 0 and 1 never select it without its marker.
    for (const Dialetto &d : DIALETTI)
        if (d.tentativo == tentativo)
            return &d;
    return nullptr;
}

// The caller makes sure that pos and pos + 1 lie inside the answer. Bytes 0x12 0x34 give 0x1234
// (4660) in big-endian order and 0x3412 (13330) in little-endian order.
quint16 valore16(const Dialetto &d, const QByteArray &risposta, int pos)
{
    // Without the quint8 cast a byte such as 0xF0 could be negative where char is signed and spoil
    // the sum.
    const quint16 primo = quint8(risposta.at(pos));
    const quint16 secondo = quint8(risposta.at(pos + 1));
    return d.ordine == OrdineByte::BigEndian ? quint16(primo * 256 + secondo)
                                             : quint16(primo + secondo * 256);
}

} // namespace vardo
