#include "screens/SelezioneSezioni.h"

#include "catalogue/Codice.h"
#include "catalogue/Risoluzione.h"
#include "catalogue/Testo.h"
#include "common/Traduzione.h"
#include "screens/DatiRisultato.h"
#include "screens/StatoProgramma.h"

namespace vardo
{

namespace
{

// After a read, in place of the code of a section whose name was lost.
const char *const SEZIONE_NON_LETTA = QT_TRANSLATE_NOOP("vardo", "(non letta)");

// A code label that holds a code: not one of the "no code" texts (in either
// language), not blank.
bool utilizzabile(const QString &testo)
{
    return testo != NON_DISPONIBILE && testo != NON_DISP && testo != codiceMostrato(NON_DISPONIBILE) &&
           testo != codiceMostrato(NON_DISP) && !testo.trimmed().isEmpty();
}

const QString &condivisaIniziale(Sezione s)
{
    static const PerSezione<QString> iniziali = selezioniIniziali();
    return iniziali[s];
}

// The code of a ticked section: the digits after the caption's first colon,
// up to the first hyphen after it.
QString codiceDaDidascalia(const QString &didascalia)
{
    const qsizetype dueP = didascalia.indexOf(u':');
    return Cifre_Fino_Al_Trattino(dueP < 0 ? didascalia : didascalia.mid(dueP));
}

} // namespace

QString codiceMostrato(const QString &testo)
{
    return testo == NON_DISPONIBILE || testo == NON_DISP ? tradottoTesto(testo) : testo;
}

SelezioneSezioni::SelezioneSezioni(const DatiFinestraRisultato &dati, StatoProgramma &stato)
    : m_dati(dati), m_stato(stato)
{
    for (Sezione s : SEZIONI)
        m_slot[s].didascalia = m_dati.slot[indice(s)].testoCreazione;
    for (const Creazione &c : m_dati.creazione) {
        const QString &valore = m_stato.sel[c.da];
        if (valore != condivisaIniziale(c.da))
            m_slot[c.slot].didascalia = valore;
    }
}

RispostaSelezione SelezioneSezioni::clic(Sezione x, bool spuntata, const CodiciFinestra &codici)
{
    RispostaSelezione risposta;
    StatoSlot &slot = m_slot[x];
    const DatiSlot &d = m_dati.slot[indice(x)];
    slot.spuntata = spuntata;

    if (m_stato.inserimentoManuale && !slot.digitato.trimmed().isEmpty()) {
        // This click confirms the code typed for this section.
        m_stato.inserimentoManuale = false;
        if (slot.digitato.trimmed().size() > 4) {
            // Typed again from an empty box, the section unticked.
            risposta = apriDigitazione(x);
            risposta.avviso = RispostaSelezione::Avviso::TroppoLungo;
            return risposta;
        }
        slot.campoVisibile = false;
        slot.didascalia = d.prefissoDigitato + slot.digitato;
        return risposta;
    }
    if (m_stato.inserimentoManuale) {
        // Nothing typed for this section: no code to confirm, so the click
        // is a click, and never leaves a box ticked without a code.
        m_stato.inserimentoManuale = false;
        slot.campoVisibile = false;
    }

    risposta.svuotaStato = true;
    if (!spuntata) {
        slot.didascalia = d.testoVuoto;
        m_stato.sel[x] = d.condivisoVuoto;
        return risposta;
    }
    if (!m_dati.quarn()) {
        // An empty Vintra code label (only dots, or blank) gives nothing to load.
        QString resto = x == Sezione::TV ? codici.tv : codici.sat;
        resto.remove(u'.');
        if (resto.trimmed().isEmpty()) {
            slot.spuntata = false;
            return risposta;
        }
    }
    const CodiceScomposto esito = Scomponi_Codice(codiceDaFinestra(x, codici));
    if (esito.semplice && Cifre_Fino_Al_Trattino(esito.codice).isEmpty()) {
        // The window holds no code for this section: nothing to tick.
        slot.spuntata = false;
        return risposta;
    }
    m_stato.applica(esito);
    if (esito.semplice) {
        slot.didascalia = d.prefissoCatalogo + esito.codice;
        m_stato.sel[x] = slot.didascalia;
        return risposta;
    }
    // A compound code ticks the sections of its parts, which may or may not
    // include this one.
    slot.spuntata = false;
    distribuisciParti();
    return risposta;
}

void SelezioneSezioni::togliSpunta(Sezione x)
{
    const DatiSlot &d = m_dati.slot[indice(x)];
    m_slot[x].spuntata = false;
    m_slot[x].didascalia = d.testoVuoto;
    m_stato.sel[x] = d.condivisoVuoto;
}

RispostaSelezione SelezioneSezioni::apriDigitazione(Sezione x)
{
    RispostaSelezione risposta;
    StatoSlot &slot = m_slot[x];
    slot.campoVisibile = true;
    slot.digitato.clear();
    risposta.fuoco = x;
    if (slot.spuntata) {
        togliSpunta(x);
        risposta.svuotaStato = true;
    }
    m_stato.inserimentoManuale = true;
    return risposta;
}

void SelezioneSezioni::abbandonaDigitazione()
{
    m_stato.inserimentoManuale = false;
}

void SelezioneSezioni::digita(Sezione s, const QString &testo)
{
    m_slot[s].digitato = testo;
}

void SelezioneSezioni::chiudiCampo(Sezione s)
{
    m_slot[s].campoVisibile = false;
}

QString SelezioneSezioni::codiceDaFinestra(Sezione x, const CodiciFinestra &codici) const
{
    if (!m_dati.quarn())
        return x == Sezione::TV ? codici.tv : codici.sat;
    if (utilizzabile(codici.quarnTv))
        return codici.quarnTv;
    if (utilizzabile(codici.quarnPlus))
        return codici.quarnPlus;
    return {};
}

void SelezioneSezioni::distribuisciParti()
{
    // The first three pairs only: the fourth is never placed, and stays.
    PartiCodice &parti = m_stato.PartiCodice;
    for (std::size_t p = 0; p < 3; ++p) {
        const CoppiaCodice &coppia = parti.coppie[p];
        if (coppia.tipo.isEmpty())
            continue;
        for (const CollocazioneParte &c : m_dati.collocazioni) {
            if (c.tipo != coppia.tipo)
                continue;
            const QString didascalia = c.prefisso + coppia.codice;
            if (c.slot) {
                m_slot[*c.slot].didascalia = didascalia;
                m_slot[*c.slot].spuntata = true;
            }
            m_stato.sel[c.condivisa] = didascalia;
        }
    }
    for (std::size_t p = 0; p < 3; ++p)
        parti.coppie[p] = CoppiaCodice{};
}

RispostaSelezione SelezioneSezioni::reset()
{
    RispostaSelezione risposta;
    for (Sezione s : m_dati.ordineReset) {
        const DatiSlot &d = m_dati.slot[indice(s)];
        if (m_slot[s].spuntata) {
            togliSpunta(s);
            risposta.svuotaStato = true;
        }
        m_slot[s].didascalia = d.testoReset;
        m_stato.sel[s] = d.testoReset;
        m_slot[s].digitato.clear();
        m_slot[s].campoVisibile = false;
    }
    m_stato.inserimentoManuale = false;
    return risposta;
}

void SelezioneSezioni::svuota()
{
    for (Sezione s : m_dati.ordineSvuota) {
        StatoSlot &slot = m_slot[s];
        slot.digitato.clear();
        slot.campoVisibile = false;
        slot.didascalia = m_dati.slot[indice(s)].testoSvuota;
        slot.spuntata = false;
    }
    m_stato.inserimentoManuale = false;
}

void SelezioneSezioni::imposta(Sezione s, const QString &didascalia, bool spuntata)
{
    m_slot[s].didascalia = didascalia;
    m_slot[s].spuntata = spuntata;
}

std::optional<Selezione> SelezioneSezioni::selezioneProgramma() const
{
    Selezione sezioni;
    bool qualcuna = false;
    for (Sezione s : SEZIONI) {
        const int record = m_dati.recordProgramma[indice(s)];
        if (record < 0 || !m_slot[s].spuntata)
            continue;
        const QString codice = codiceDaDidascalia(m_slot[s].didascalia);
        if (codice.isEmpty())
            continue;
        sezioni[std::size_t(record)] = {codice, true};
        qualcuna = true;
    }
    if (!qualcuna)
        return std::nullopt;
    return sezioni;
}

void SelezioneSezioni::applicaLettura(const Selezione &letti)
{
    for (Sezione s : SEZIONI) {
        const int record = m_dati.recordLettura[indice(s)];
        if (record < 0)
            continue;
        // A section the remote holds but whose name was lost is not shown
        // as an empty one.
        const SezioneProgramma &letta = letti[std::size_t(record)];
        m_slot[s].didascalia = prefissoLettura(s) +
                               (letta.illeggibile ? tradotto(SEZIONE_NON_LETTA) : estraiNumero(letta.codice));
        m_slot[s].spuntata = false;
    }
    m_stato.inserimentoManuale = false;
}

} // namespace vardo
