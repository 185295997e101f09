#include "programmer/Programmatore.h"

#include "common/Traduzione.h"

#include "programmer/Protocollo.h"
#include "programmer/Rilevamento.h"

namespace vardo
{

namespace
{

// A step that failed because the programmer went away (unplugged, or
// silent) is reported as the programmer missing, whatever the step: the
// user is to look at the cable, not at the files or the remote. A read that
// lost the programmer half way is not a read that ended well.
Esito esitoFinale(const SessioneHid &c, Esito esito)
{
    if (esito != Esito::Successo && esito != Esito::Annullata && c.perduto())
        return Esito::ProgrammatoreNonCollegato;
    return esito;
}

} // namespace

Esito programmaTelecomando(DispositivoHid &dispositivo, Interfaccia &ui, bool &annullaRichiesto,
                           const Selezione &selezione, const QString &cartellaFile, Lingua lingua,
                           Rilevamento *rilevato, const PrimaDiScrivere *prima)
{
    if (rilevato)
        *rilevato = Rilevamento{};
    Scritto *scritto = prima ? prima->scritto : nullptr;
    if (scritto) {
        scritto->zone.clear();
        scritto->aggiornato = false;
        scritto->origine.reset();
    }
    const SessioneHid c{dispositivo, VENDOR_ID, PRODUCT_ID, &ui,
                        scritto ? scritto->sessione : std::make_shared<StatoSessione>()};
    if (!programmatorePresente(c))
        return Esito::ProgrammatoreNonCollegato;
    const Attesa attesa{ui, annullaRichiesto, Esito::TelecomandoAssente, Esito::Annullata, lingua};
    const ConEsito<Rilevamento> trovato = rilevaTipo(c, attesa);
    if (!trovato.ok()) {
        ui.abilitaAnnulla(false);
        return esitoFinale(c, trovato.esito);
    }
    if (rilevato)
        *rilevato = trovato.valore;
    const Dialetto &d = *trovato.valore.dialetto;
    std::optional<Selezione> *istantanea = nullptr;
    if (prima) {
        if (prima->tipoAtteso != 0 && (d.tipo != prima->tipoAtteso ||
                                       trovato.valore.identificativo.testo != prima->identificativoAtteso)) {
            ui.abilitaAnnulla(false);
            return Esito::TelecomandoDiverso;
        }
        istantanea = prima->istantanea;
        if (istantanea && !d.letturaNellaProgrammazione) {
            Selezione letti;
            Esito letto = d.leggi(c, d, letti);
            // A snapshot is whole or it is none: a section whose name was
            // lost, garbled or refused would be written over unsaved.
            for (const SezioneProgramma &s : letti)
                if (letto == Esito::LetturaEseguita && s.nonRisposto)
                    letto = Esito::ErroreModelli;
            if (letto != Esito::LetturaEseguita) {
                ui.abilitaAnnulla(false);
                return esitoFinale(c, letto);
            }
            *istantanea = letti;
            istantanea = nullptr;
        }
    }
    // The last point where stopping leaves the remote untouched.
    if (ui.chiusuraRichiesta()) {
        ui.abilitaAnnulla(false);
        return Esito::Annullata;
    }
    if (prima && prima->scritturaIniziata)
        *prima->scritturaIniziata = true;
    Esito esito = d.programma(c, d, attesa, trovato.valore, selezione, cartellaFile, istantanea, scritto);
    // A failed update ends the command at once, cancel button as it was.
    if (esito == Esito::ErroreAggiornamento)
        return esitoFinale(c, esito);
    ui.abilitaAnnulla(false);
    if (esito == Esito::Successo && d.fineMessaggi && fineMessaggi(c) != Riscontro::Risposto)
        esito = Esito::ErroreFineMessaggi;
    return esitoFinale(c, esito);
}

Esito leggiTelecomando(DispositivoHid &dispositivo, Interfaccia &ui, bool &annullaRichiesto,
                       Selezione &sezioni, Lingua lingua, Rilevamento *rilevato)
{
    if (rilevato)
        *rilevato = Rilevamento{};
    sezioni = Selezione{};
    const SessioneHid c{dispositivo, VENDOR_ID, PRODUCT_ID, &ui};
    if (!programmatorePresente(c))
        return Esito::ProgrammatoreNonCollegato;
    const Attesa attesa{ui, annullaRichiesto, Esito::TelecomandoAssente, Esito::Annullata, lingua};
    const ConEsito<Rilevamento> trovato = rilevaTipo(c, attesa);
    if (!trovato.ok())
        return esitoFinale(c, trovato.esito);
    if (rilevato)
        *rilevato = trovato.valore;

    const Dialetto &d = *trovato.valore.dialetto;
    return esitoFinale(c, d.leggi(c, d, sezioni));
}

QString causaAssenza(const DispositivoHid &dispositivo, Lingua lingua)
{
    if (dispositivo.assenza() != DispositivoHid::Assenza::NonApribile)
        return {};
    return tradottoIn(
               QT_TRANSLATE_NOOP(
                   "vardo",
                   "Il programmatore è presente ma non si può aprire: manca il permesso (regola udev %1)"),
               lingua)
        .arg(QLatin1String(REGOLA_UDEV_INSTALLATA));
}

void richiediAnnullamento(bool &annullaRichiesto)
{
    annullaRichiesto = true;
}

} // namespace vardo
