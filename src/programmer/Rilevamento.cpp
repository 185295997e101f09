#include "programmer/Rilevamento.h"

#include "programmer/FileDati.h"
#include "programmer/Protocollo.h"

#include "common/Vocabolario.h"

namespace vardo
{

namespace
{

Esito fineAttesa(const Attesa &attesa, Esito codice)
{
    attesa.annullaRichiesto = false;
    attesa.interfaccia.abilitaAnnulla(false);
    return codice;
}

class AnnullaInAttesa
{
public:
    AnnullaInAttesa(const SessioneHid &c, const bool &annulla) : m_stato(*c.stato)
    {
        m_stato.annulla = &annulla;
    }
    ~AnnullaInAttesa() { m_stato.annulla = nullptr; }
    AnnullaInAttesa(const AnnullaInAttesa &) = delete;
    AnnullaInAttesa &operator=(const AnnullaInAttesa &) = delete;

private:
    StatoSessione &m_stato;
};

// Two decimal digits at 0-based position pos, or -1.
int dueCifre(const QString &testo, int pos)
{
    if (testo.size() < pos + 2)
        return -1;
    const QChar a = testo[pos];
    const QChar b = testo[pos + 1];
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return -1;
    return (a.unicode() - u'0') * 10 + (b.unicode() - u'0');
}

} // namespace

Esito sincronizza(const SessioneHid &c, const Attesa &attesa)
{
    Interfaccia &ui = attesa.interfaccia;
    ui.abilitaAnnulla(true);
    if (const QString testo = testoSincronizzazione(attesa.lingua); !testo.isEmpty())
        ui.impostaStato(testo);
    ui.cedi();

    // While this loop waits, ANNULLA also ends a read that is waiting.
    AnnullaInAttesa annullabile(c, attesa.annullaRichiesto);
    const QByteArray frame = frameSincronizzazione();
    for (int budget = BUDGET_SINCRONIZZAZIONE; budget >= 1; --budget) {
        int serie = SERIE_SINCRONIZZAZIONE;
        while (serie >= 1) {
            const std::optional<QByteArray> r = scambia(c, frame);
            if (!r || !conferma(*r))
                break;
            ui.cedi();
            if (attesa.annullaRichiesto || c.interrotta())
                return fineAttesa(attesa, attesa.codiceAnnulla);
            --serie;
        }
        if (serie == 0)
            return Esito::Successo;
        // A programmer that has stopped answering, or was unplugged, is not
        // waited for: the remaining budget would cost hours of host
        // time-outs, and the user is told it is gone.
        if (c.scomparso())
            return fineAttesa(attesa, Esito::ProgrammatoreNonCollegato);
        ui.cedi();
        if (attesa.annullaRichiesto || c.interrotta())
            return fineAttesa(attesa, attesa.codiceAnnulla);
    }
    return fineAttesa(attesa, attesa.codiceTimeout);
}

bool leggiVersione(const QString &testo, Identificativo &id)
{
    const int major = dueCifre(testo, 3);
    const int minor = dueCifre(testo, 6);
    if (major < 0 || minor < 0)
        return false;
    id.major = quint8(major);
    id.minor = quint8(minor);
    return true;
}

ConEsito<Identificativo> leggiIdentificativo(const SessioneHid &c, int tentativo)
{
    const Letto<QString> grezzo = comandoIdentificativo(c, tentativo);
    if (!grezzo.ok())
        return {Esito::ErroreVersione, {}};
    Identificativo id;
    id.testo = rifilaSpazi(grezzo.valore).toString();
    if (!leggiVersione(id.testo, id))
        return {Esito::ErroreVersione, {}};
    return {Esito::Successo, id};
}

ConEsito<Rilevamento> rilevaTipo(const SessioneHid &c, const Attesa &attesa, int primoTentativo)
{
    Esito ultimo = Esito::ErroreVersione;
    for (int volta = 0; volta <= 1; ++volta) {
        const int tentativo = primoTentativo == 1 ? 1 - volta : volta;
        const Esito sync = sincronizza(c, attesa);
        if (sync != Esito::Successo)
            return {sync, {}};
        const ConEsito<Identificativo> id = leggiIdentificativo(c, tentativo);
        const Dialetto *d = id.ok() ? dialettoIdentificato(id.valore.testo, tentativo) : nullptr;
        if (d) {
            Rilevamento r;
            r.identificativo = id.valore;
            r.dialetto = d;
            r.tipoTelecomando = d->tipo;
            return {Esito::Successo, r};
        }
        ultimo = id.esito;
    }
    return {ultimo, {}};
}

Esito leggiStatoTipo3(const SessioneHid &c, const Dialetto &d, StatoTipo3 &stato)
{
    const Letto<QByteArray> configurazione = leggiConfigurazione(c);
    if (!configurazione.ok())
        return Esito::ErroreConfigurazione;
    stato.configurazione = configurazione.valore;

    const Letto<quint16> origine = leggiOrigineDati(c, d);
    if (!origine.ok())
        return Esito::ErroreOrigine;
    stato.origine = origine.valore;
    if (!originePossibile(stato.origine))
        return Esito::ErroreOrigine;

    const Letto<std::array<quint16, NUMERO_SEZIONI>> dimensioni = leggiDeltaDati(c, d, stato.origine);
    if (!dimensioni.ok())
        return Esito::ErroreDelta;
    stato.dimensioni = dimensioni.valore;

    const quint8 maschere = quint8(stato.configurazione.at(0));
    if (!dimensioniPossibili(maschere, stato.origine, stato.dimensioni))
        return Esito::ErroreDelta;
    quint16 indirizzo = quint16(stato.origine + 8);
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        SezioneProgramma &nome = stato.nomi[std::size_t(i)];
        nome.codice.clear();
        nome.illeggibile = false;
        nome.nonRisposto = false;
        if (maschere & mascheraSezione(i))
            continue;
        const Letto<QByteArray> modello = leggiModello(c, indirizzo);
        const QString letto =
            modello.ok() ? rifilaSpazi(QString::fromLatin1(modello.valore)).toString() : QString();
        // A section that holds a code always starts with the base name of its
        // file: anything else is a garbled answer, not a name.
        if (modello.ok() && nomeFileSicuro(letto)) {
            nome.codice = letto;
            nome.scelta = true;
        } else {
            nome.illeggibile = true;
            nome.nonRisposto = !modello.ok();
        }
        indirizzo = quint16(indirizzo + stato.dimensioni[std::size_t(i)]);
    }
    return Esito::Successo;
}

bool originePossibile(quint16 origine)
{
    // 0 is what a lost or zeroed answer reads as; the header must fit in the
    // page; the image never covers the configuration it is described by.
    constexpr int INTESTAZIONE = 8;
    if (origine == 0 || origine % PAGINA_TIPO3 > PAGINA_TIPO3 - INTESTAZIONE)
        return false;
    const int fine = origine + INTESTAZIONE;
    return fine <= INDIRIZZO_CONFIGURAZIONE_TIPO3 || origine >= INDIRIZZO_CONFIGURAZIONE_TIPO3 + 8;
}

bool dimensioniPossibili(quint8 maschere, quint16 origine,
                         const std::array<quint16, NUMERO_SEZIONI> &dimensioni)
{
    // The fourth size is not in the header the remote answers with: only the
    // first three can be checked. The header keeps 0 for an empty section, so
    // a mask and a header that disagree are not both what the remote holds.
    int totale = 8;
    for (int i = 0; i < 3; ++i) {
        const int dimensione = dimensioni[std::size_t(i)];
        if (maschere & mascheraSezione(i)) {
            if (dimensione != 0)
                return false;
            continue;
        }
        if (dimensione < LUNGHEZZA_NOME_TIPO3)
            return false;
        totale += dimensione;
    }
    return origine % PAGINA_TIPO3 + totale <= PAGINA_TIPO3;
}

} // namespace vardo
