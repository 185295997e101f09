#include "programmer/Rilettura.h"

#include "programmer/Dialetto.h"
#include "programmer/Protocollo.h"

#include <algorithm>

namespace vardo
{

void Scritto::aggiungi(int sezione, const QString &nome, quint16 indirizzo, const QByteArray &byte)
{
    for (ZonaScritta &z : zone)
        if (z.indirizzo == indirizzo && z.byte.size() == byte.size()) {
            z = ZonaScritta{sezione, nome, indirizzo, byte};
            return;
        }
    zone.push_back(ZonaScritta{sezione, nome, indirizzo, byte});
}

QByteArray inBlocchi(const QByteArray &dati, qint64 lunghezza, int blocco)
{
    if (blocco <= 0 || lunghezza <= 0)
        return {};
    const qint64 totale = (lunghezza + blocco - 1) / blocco * blocco;
    QByteArray byte = dati.left(lunghezza);
    byte.append(QByteArray(totale - byte.size(), '\0'));
    return byte;
}

namespace
{

// A read of `quanti` bytes at `indirizzo`, in pieces the kind can answer.
struct Pezzo {
    Riscontro riscontro = Riscontro::Risposto;
    QByteArray byte;
};

Pezzo leggiPezzo(const SessioneHid &c, const Dialetto &d, quint16 indirizzo, int quanti)
{
    const Letto<QByteArray> r = d.memoria(c, indirizzo, quint8(quanti));
    return {r.riscontro, r.valore};
}

Riscontrato peggiore(Riscontrato a, Riscontrato b)
{
    // A difference is a difference whatever the other pieces say.
    if (a == Riscontrato::Diverso || b == Riscontrato::Diverso)
        return Riscontrato::Diverso;
    if (a == Riscontrato::NonLeggibile || b == Riscontrato::NonLeggibile)
        return Riscontrato::NonLeggibile;
    return Riscontrato::Uguale;
}

// Compares every stretch with what the remote holds. Stretches that follow
// one another are read together, in pieces as long as the kind answers. A
// piece that does not match is read again, and each stretch in it judged by
// its own bytes: the same bytes twice are what the remote holds; a second
// reading that matches after all was a garbled first one; two readings that
// disagree with each other and with what was sent cannot be trusted either
// way. False when the remote or the programmer stopped answering.
bool confronta(const SessioneHid &c, const Dialetto &d, const std::vector<ZonaScritta> &zone,
               std::vector<Riscontrato> &esiti)
{
    esiti.assign(zone.size(), Riscontrato::Uguale);
    std::vector<std::size_t> ordine(zone.size());
    for (std::size_t i = 0; i < ordine.size(); ++i)
        ordine[i] = i;
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](std::size_t a, std::size_t b) { return zone[a].indirizzo < zone[b].indirizzo; });
    std::size_t k = 0;
    while (k < ordine.size()) {
        // One run of stretches that follow one another.
        const int inizio = zone[ordine[k]].indirizzo;
        QByteArray atteso;
        std::vector<std::size_t> corsa;
        while (k < ordine.size() && zone[ordine[k]].indirizzo == inizio + atteso.size() &&
               inizio + atteso.size() + zone[ordine[k]].byte.size() <= 0x10000) {
            atteso.append(zone[ordine[k]].byte);
            corsa.push_back(ordine[k]);
            ++k;
        }
        if (corsa.empty()) { // a stretch past the top of memory: never sent whole
            esiti[ordine[k]] = Riscontrato::NonLeggibile;
            ++k;
            continue;
        }
        for (qsizetype da = 0; da < atteso.size(); da += LETTURA_MASSIMA) {
            const QByteArray pezzo = atteso.mid(da, LETTURA_MASSIMA);
            const auto indirizzo = quint16(inizio + da);
            const Pezzo primo = leggiPezzo(c, d, indirizzo, int(pezzo.size()));
            if (primo.riscontro == Riscontro::Muto)
                return false;
            if (primo.riscontro == Riscontro::Risposto && primo.byte == pezzo)
                continue;
            const Pezzo secondo = leggiPezzo(c, d, indirizzo, int(pezzo.size()));
            if (secondo.riscontro == Riscontro::Muto)
                return false;
            qsizetype dove = 0; // the stretch's start within the run
            for (std::size_t z : corsa) {
                const qsizetype da_z = std::max(dove, da) - da;
                const qsizetype a_z = std::min(dove + zone[z].byte.size(), da + pezzo.size()) - da;
                dove += zone[z].byte.size();
                if (a_z <= da_z)
                    continue;
                const auto parte = [&](const Pezzo &p) { return p.byte.mid(da_z, a_z - da_z); };
                const QByteArray voluto = pezzo.mid(da_z, a_z - da_z);
                const bool buono2 = secondo.riscontro == Riscontro::Risposto;
                const bool buono1 = primo.riscontro == Riscontro::Risposto;
                Riscontrato e = Riscontrato::NonLeggibile;
                if (buono2 && parte(secondo) == voluto)
                    e = Riscontrato::Uguale;
                else if (buono1 && buono2 && parte(primo) == parte(secondo))
                    e = Riscontrato::Diverso;
                esiti[z] = peggiore(esiti[z], e);
            }
        }
    }
    return true;
}

// A step that failed because the programmer went away is the programmer
// missing, as in a run.
Esito comePerduto(const SessioneHid &c, Esito esito)
{
    if (esito != Esito::LetturaEseguita && esito != Esito::Annullata && c.perduto())
        return Esito::ProgrammatoreNonCollegato;
    return esito;
}

} // namespace

Rilettura rileggiScritto(DispositivoHid &dispositivo, Interfaccia &ui, bool &annullaRichiesto,
                         const Rilevamento &programmato, const Scritto &scritto, Lingua lingua)
{
    Rilettura r;
    // The run may have lost the programmer for a moment; what counts from
    // here on is whether it answers now, within what is left of the bound.
    scritto.sessione->scomparso = false;
    const SessioneHid c{dispositivo, VENDOR_ID, PRODUCT_ID, &ui, scritto.sessione};
    if (!programmatorePresente(c)) {
        r.esito = Esito::ProgrammatoreNonCollegato;
        return r;
    }
    const Attesa attesa{ui, annullaRichiesto, Esito::TelecomandoAssente, Esito::Annullata, lingua};
    const Dialetto *atteso = programmato.dialetto;
    const int primo = atteso && atteso->tentativo >= 0 ? atteso->tentativo : 0;
    const ConEsito<Rilevamento> trovato = rilevaTipo(c, attesa, primo);
    if (!trovato.ok()) {
        r.esito = comePerduto(c, trovato.esito);
        return r;
    }
    r.rilevato = trovato.valore;
    QString ora = trovato.valore.identificativo.testo;
    QString allora = programmato.identificativo.testo;
    if (scritto.aggiornato && ora.size() == allora.size() && ora.size() >= 5) {
        ora.replace(3, 2, QStringLiteral("__"));
        allora.replace(3, 2, QStringLiteral("__"));
    }
    if (trovato.valore.tipoTelecomando != programmato.tipoTelecomando || ora != allora) {
        r.esito = Esito::TelecomandoDiverso;
        return r;
    }
    const Dialetto &d = *trovato.valore.dialetto;
    std::vector<Riscontrato> esiti;
    if (!confronta(c, d, scritto.zone, esiti)) {
        r.esito = comePerduto(c, Esito::ErroreDati);
        return r;
    }
    bool comeScritto = true;
    for (std::size_t i = 0; i < scritto.zone.size(); ++i) {
        r.zone.push_back(ZonaRiletta{scritto.zone[i].sezione, scritto.zone[i].nome, esiti[i]});
        comeScritto = comeScritto && esiti[i] == Riscontrato::Uguale;
    }
    // Every stretch as written: where the kind can tell the names from them,
    // they are not read again.
    std::optional<Esito> nomi;
    if (comeScritto && d.nomiScritti)
        nomi = d.nomiScritti(c, d, scritto, r.nomi);
    if (!nomi && c.perduto()) {
        r.esitoNomi = Esito::ProgrammatoreNonCollegato;
        return r;
    }
    // The names last: reading them ends the kind's session where LEGGI does.
    r.esitoNomi = comePerduto(c, nomi ? *nomi : d.leggi(c, d, r.nomi));
    // A name the programmer's loss left unread is the programmer lost, not
    // a name the remote does not hold.
    if (r.esitoNomi == Esito::LetturaEseguita && c.perduto())
        r.esitoNomi = Esito::ProgrammatoreNonCollegato;
    return r;
}

} // namespace vardo
