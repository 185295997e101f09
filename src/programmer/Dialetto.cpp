#include "programmer/Dialetto.h"

#include "programmer/Esecuzioni.h"
#include "programmer/Rilevamento.h"

namespace vardo
{

namespace
{

// A kind 1 remote of major version 0 is updated before it is programmed; a
// failed update ends the command with 8 before anything else is written.
Esito programma1(const SessioneHid &s, const Dialetto &d, const Attesa &attesa, const Rilevamento &rilevato,
                 const Selezione &selezione, const QString &cartellaFile)
{
    if (rilevato.identificativo.major == 0 &&
        aggiornaTelecomando(s, d, attesa.interfaccia, bloccoAggiornamento(cartellaFile)) != Esito::Successo)
        return Esito::ErroreAggiornamento;
    return programmaTipo1(s, d, attesa.interfaccia, selezione, cartellaFile);
}

Esito programma2(const SessioneHid &s, const Dialetto &d, const Attesa &attesa, const Rilevamento &,
                 const Selezione &selezione, const QString &cartellaFile)
{
    return programmaTipo2(s, d, attesa.interfaccia, selezione, cartellaFile);
}

Esito programma3(const SessioneHid &s, const Dialetto &d, const Attesa &attesa, const Rilevamento &,
                 const Selezione &selezione, const QString &cartellaFile)
{
    return programmaTipo3(s, d, attesa, selezione, cartellaFile);
}

constexpr Dialetto DIALETTI[] = {
    {1, OrdineByte::BigEndian, RegolaConteggio::MenoQuattro, ".new", true, 0, 0, programma1, leggiTipo1},
    {2, OrdineByte::BigEndian, RegolaConteggio::MenoQuattro, ".dat", true, 1, 0, programma2, leggiTipo2},
    {3, OrdineByte::LittleEndian, RegolaConteggio::MenoCinque, ".mic", false, -1, u'3', programma3,
     leggiTipo3},
};

} // namespace

const Dialetto *dialetto(int tipo)
{
    for (const Dialetto &d : DIALETTI)
        if (d.tipo == tipo)
            return &d;
    return nullptr;
}

const Dialetto *dialettoIdentificato(const QString &testo, int tentativo)
{
    if (testo.size() >= 2)
        for (const Dialetto &d : DIALETTI)
            if (d.marcatore != 0 && testo[1] == QChar(d.marcatore))
                return &d;
    for (const Dialetto &d : DIALETTI)
        if (d.tentativo == tentativo)
            return &d;
    return nullptr;
}

quint16 valore16(const Dialetto &d, const QByteArray &risposta, int pos)
{
    const quint16 primo = quint8(risposta.at(pos));
    const quint16 secondo = quint8(risposta.at(pos + 1));
    return d.ordine == OrdineByte::BigEndian ? quint16(primo * 256 + secondo)
                                             : quint16(primo + secondo * 256);
}

} // namespace vardo
