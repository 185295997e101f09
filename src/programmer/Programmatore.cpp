#include "programmer/Programmatore.h"

#include "programmer/Esecuzioni.h"
#include "programmer/FileDati.h"
#include "programmer/Protocollo.h"
#include "programmer/Rilevamento.h"

namespace vardo
{

namespace
{

// The update block, or nothing when the file is missing, empty or not
// exactly one block long (the update then fails before it writes).
QByteArray bloccoAggiornamento(const QString &cartellaFile)
{
    const std::optional<QByteArray> file =
        leggiFileDati(conBarra(cartellaFile) + QLatin1String(FILE_AGGIORNAMENTO), QString());
    if (!file || file->size() != DIMENSIONE_AGGIORNAMENTO)
        return {};
    return *file;
}

Esito esegui(const Collegamento &c, const Attesa &attesa, const Rilevamento &rilevato,
             const Selezione &selezione, const QString &cartellaFile)
{
    switch (rilevato.tipoTelecomando) {
    case 1:
        if (rilevato.identificativo.major == 0 &&
            aggiornaTelecomando(c, attesa.interfaccia, bloccoAggiornamento(cartellaFile)) != Esito::Successo)
            return Esito::ErroreAggiornamento;
        return programmaTipo1(c, attesa.interfaccia, selezione, cartellaFile);
    case 2:
        return programmaTipo2(c, attesa.interfaccia, selezione, cartellaFile);
    case 3:
        return programmaTipo3(c, attesa, selezione, cartellaFile);
    default:
        return Esito::TelecomandoAssente;
    }
}

} // namespace

Esito programmaTelecomando(DispositivoHid &dispositivo, Interfaccia &ui, bool &annullaRichiesto,
                           const Selezione &selezione, const QString &cartellaFile, int lingua)
{
    const Collegamento c{dispositivo};
    if (!programmatorePresente(c))
        return Esito::ProgrammatoreNonCollegato;
    const Attesa attesa{ui, annullaRichiesto, Esito::TelecomandoAssente, Esito::Annullata, lingua};
    const Risultato<Rilevamento> rilevato = rilevaTipo(c, attesa);
    Esito esito = rilevato.esito;
    if (esito == Esito::Successo) {
        esito = esegui(c, attesa, rilevato.valore, selezione, cartellaFile);
        // A failed update ends the command at once, cancel button as it was.
        if (esito == Esito::ErroreAggiornamento)
            return esito;
    }
    ui.abilitaAnnulla(false);
    const Dialetto *d = dialetto(rilevato.valore.tipoTelecomando);
    if (esito == Esito::Successo && d && d->fineMessaggi && !fineMessaggi(c))
        esito = Esito::ErroreFineMessaggi;
    return esito;
}

Esito leggiTelecomando(DispositivoHid &dispositivo, Interfaccia &ui, bool &annullaRichiesto,
                       Selezione &sezioni, int lingua)
{
    sezioni = Selezione{};
    const Collegamento c{dispositivo};
    if (!programmatorePresente(c))
        return Esito::ProgrammatoreNonCollegato;
    const Attesa attesa{ui, annullaRichiesto, Esito::TelecomandoAssente, Esito::Annullata, lingua};
    const Risultato<Rilevamento> rilevato = rilevaTipo(c, attesa);
    if (!rilevato.ok())
        return rilevato.esito;

    switch (rilevato.valore.tipoTelecomando) {
    case 1: {
        const Risultato<std::array<QString, 4>> nomi = leggiNomiTipo1(c);
        if (!nomi.ok())
            return Esito::FileNonTrovato;
        for (std::size_t i = 0; i < 4; ++i)
            sezioni[i].codice = nomi.valore[i];
        return Esito::LetturaEseguita;
    }
    case 2:
        for (int i = 0; i < 4; ++i) {
            if (const std::optional<QString> nome = leggiSezioneTipo2(c, baseSezioneTipo2(i))) {
                sezioni[std::size_t(i)].codice = *nome;
                sezioni[std::size_t(i)].scelta = true;
            }
        }
        return fineMessaggi(c) ? Esito::LetturaEseguita : Esito::ErroreFineMessaggi;
    case 3: {
        StatoTipo3 stato;
        const Esito esito = leggiStatoTipo3(c, stato);
        sezioni = stato.nomi;
        return esito == Esito::Successo ? Esito::LetturaEseguita : esito;
    }
    default:
        return Esito::TelecomandoAssente;
    }
}

void richiediAnnullamento(bool &annullaRichiesto)
{
    annullaRichiesto = true;
}

} // namespace vardo
