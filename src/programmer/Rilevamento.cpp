#include "programmer/Rilevamento.h"

#include "programmer/Protocollo.h"

namespace vardo
{

namespace
{

const QString SINCRONIZZAZIONE_IT = QStringLiteral(
    "Sincronizzazione in corso.\r\nPosizionare il telecomando di fronte al programmatore\r\nentro 1 minuto.");
const QString SINCRONIZZAZIONE_EN = QStringLiteral("Synchronization in progress.\r\nPlace the remote control "
                                                   "in front of the programmer\r\nwithin 1 minute.");

Esito fineAttesa(const Attesa &attesa, Esito codice)
{
    attesa.annullaRichiesto = false;
    attesa.interfaccia.abilitaAnnulla(false);
    return codice;
}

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

QString testoSincronizzazione(int lingua)
{
    return lingua == 0 ? SINCRONIZZAZIONE_IT : lingua == 1 ? SINCRONIZZAZIONE_EN : QString();
}

Esito sincronizza(const Collegamento &c, const Attesa &attesa)
{
    Interfaccia &ui = attesa.interfaccia;
    ui.abilitaAnnulla(true);
    if (const QString testo = testoSincronizzazione(attesa.lingua); !testo.isEmpty())
        ui.impostaStato(testo);
    ui.cedi();

    const QByteArray frame = frameSincronizzazione();
    for (int budget = BUDGET_SINCRONIZZAZIONE; budget >= 1; --budget) {
        int serie = SERIE_SINCRONIZZAZIONE;
        while (serie >= 1) {
            const std::optional<QByteArray> r = scambia(c, frame);
            if (!r || !conferma(*r))
                break;
            ui.cedi();
            if (attesa.annullaRichiesto)
                return fineAttesa(attesa, attesa.codiceAnnulla);
            --serie;
        }
        if (serie == 0)
            return Esito::Successo;
        ui.cedi();
        if (attesa.annullaRichiesto)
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

Risultato<Identificativo> leggiIdentificativo(const Collegamento &c, int tentativo)
{
    const std::optional<QString> grezzo = comandoIdentificativo(c, tentativo);
    if (!grezzo)
        return {Esito::ErroreVersione, {}};
    Identificativo id;
    id.testo = togliSpazi(*grezzo);
    if (!leggiVersione(id.testo, id))
        return {Esito::ErroreVersione, {}};
    return {Esito::Successo, id};
}

Risultato<Rilevamento> rilevaTipo(const Collegamento &c, const Attesa &attesa)
{
    Esito ultimo = Esito::ErroreVersione;
    for (int tentativo = 0; tentativo <= 1; ++tentativo) {
        const Esito sync = sincronizza(c, attesa);
        if (sync != Esito::Successo)
            return {sync, {}};
        const Risultato<Identificativo> id = leggiIdentificativo(c, tentativo);
        if (id.ok()) {
            Rilevamento r;
            r.identificativo = id.valore;
            r.tipoTelecomando = id.valore.testo.size() >= 2 && id.valore.testo[1] == u'3' ? 3 : tentativo + 1;
            return {Esito::Successo, r};
        }
        ultimo = id.esito;
    }
    return {ultimo, {}};
}

Esito leggiStatoTipo3(const Collegamento &c, StatoTipo3 &stato)
{
    const Risultato<QByteArray> configurazione = leggiConfigurazione(c);
    if (!configurazione.ok())
        return configurazione.esito;
    stato.configurazione = configurazione.valore;

    const Risultato<quint16> origine = leggiOrigineDati(c);
    if (!origine.ok())
        return origine.esito;
    stato.origine = origine.valore;

    const Risultato<std::array<quint16, 4>> dimensioni = leggiDeltaDati(c, stato.origine);
    if (!dimensioni.ok())
        return dimensioni.esito;
    stato.dimensioni = dimensioni.valore;

    const quint8 maschere = quint8(stato.configurazione.at(0));
    quint16 indirizzo = quint16(stato.origine + 8);
    for (int i = 0; i < 4; ++i) {
        SezioneProgramma &nome = stato.nomi[std::size_t(i)];
        nome.codice.clear();
        if (maschere & mascheraSezione(i))
            continue;
        const Risultato<QByteArray> modello = leggiModello(c, indirizzo);
        if (modello.ok()) {
            nome.codice = togliSpazi(QString::fromLatin1(modello.valore));
            nome.scelta = true;
        }
        indirizzo = quint16(indirizzo + stato.dimensioni[std::size_t(i)]);
    }
    return Esito::Successo;
}

} // namespace vardo
