#include "cli/Comandi.h"
#include "cli/Csv.h"
#include "cli/Uscita.h"

#include "catalogue/Codice.h"
#include "catalogue/Ricerca.h"
#include "catalogue/Risoluzione.h"
#include "catalogue/Rudarivu.h"
#include "catalogue/Suggerimenti.h"
#include "catalogue/Testo.h"

#include <QtGlobal>

namespace vardo::cli
{

namespace
{

bool carica(const QString &percorso, Rudarivu &catalogo, InsiemeCampi campi = TUTTI_I_CAMPI)
{
    const LetturaCatalogo esito = Leggi_Rudarivu(percorso, catalogo, campi);
    if (!esito.ok)
        err() << "vardo-cli: " << esito.errore << '\n';
    return esito.ok;
}

bool numero(const QString &testo, qint64 &valore)
{
    bool ok = false;
    valore = testo.toLongLong(&ok);
    return ok;
}

QString sino(bool v)
{
    return v ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

int comandoBrands(const QStringList &args)
{
    if (args.size() != 1)
        return uso("brands");
    // The brand list reads Marca alone: the other arrays stay on disk.
    Rudarivu catalogo;
    if (!carica(args[0], catalogo, CAMPI_DEI_BLOCCHI))
        return USCITA_INPUT;
    for (const RigaMarca &riga : Costruisci_Lista_Marche(catalogo))
        out() << testoStampabile(riga.testo) << '\t' << riga.voce << '\n';
    return USCITA_OK;
}

namespace
{

// A search's command line: the catalogue, the brand line chosen by --all,
// --brand or --brand-name, and the model text after it.
struct Richiesta {
    Rudarivu catalogo;
    RigaMarca marca;
    QString testoModello;
};

// Reads the command line of search and suggest; false with the exit status in
// esito when the command cannot go on.
bool leggiRichiesta(const QStringList &args, const char *nomeComando, bool testoObbligatorio, Richiesta &r,
                    int &esito)
{
    if (args.size() < 2) {
        esito = uso(nomeComando);
        return false;
    }
    QStringList resto = args.mid(1);
    const QString scelta = resto.takeFirst();
    QString valore;
    if (scelta != QLatin1String("--all")) {
        if ((scelta != QLatin1String("--brand") && scelta != QLatin1String("--brand-name")) ||
            resto.isEmpty()) {
            esito = uso(nomeComando);
            return false;
        }
        valore = resto.takeFirst();
    }
    if (testoObbligatorio && resto.isEmpty()) {
        esito = uso(nomeComando);
        return false;
    }
    r.testoModello = resto.join(u' ');

    if (!carica(args[0], r.catalogo, bitCampo(Campo::Modello) | bitCampo(Campo::Tipo))) {
        esito = USCITA_INPUT;
        return false;
    }
    // The all-brands line needs no brand list: a million entries are not
    // walked for a line that is always the first.
    const QVector<RigaMarca> marche = scelta == QLatin1String("--all")
                                          ? QVector<RigaMarca>{RigaMarca{TUTTE_LE_MARCHE, 0}}
                                          : Costruisci_Lista_Marche(r.catalogo);
    qsizetype riga = -1;
    if (scelta == QLatin1String("--all")) {
        riga = 0;
    } else if (scelta == QLatin1String("--brand")) {
        qint64 n = -1;
        if (!numero(valore, n) || n < 0 || n >= marche.size()) {
            err() << "vardo-cli: brand line '" << testoStampabile(valore)
                  << "' is not a line of the brand list (0 to " << marche.size() - 1 << ")\n";
            esito = USCITA_INPUT;
            return false;
        }
        riga = qsizetype(n);
    } else {
        for (qsizetype k = 0; k < marche.size() && riga < 0; ++k)
            if (marche[k].testo == valore)
                riga = k;
        if (riga < 0) {
            err() << messaggioNessunaMarca() << '\n';
            esito = USCITA_RIFIUTO;
            return false;
        }
    }
    r.marca = marche[riga];
    // As in the brand window: the all-brands line needs some model text (its
    // length counts, not its trimmed length).
    if (r.marca.testo == TUTTE_LE_MARCHE && r.testoModello.isEmpty()) {
        err() << messaggioTutteSenzaModello() << '\n';
        esito = USCITA_RIFIUTO;
        return false;
    }
    return true;
}

} // namespace

int comandoSearch(const QStringList &args)
{
    Richiesta q;
    int esito = USCITA_OK;
    if (!leggiRichiesta(args, "search", false, q, esito))
        return esito;
    const RisultatoRicerca r = Cerca_Modelli(q.catalogo, q.marca, q.testoModello);
    for (const RigaModello &m : r.righe)
        out() << m.voce << '\t' << testoStampabile(m.modello) << '\n';
    if (r.limiteRaggiunto)
        err() << messaggioLimite() << '\n';
    if (r.nonTrovato) {
        err() << messaggioNonTrovato(testoStampabile(qEnvironmentVariable("VARDO_SUPPORT_NUMBER"))) << '\n';
        return USCITA_RIFIUTO;
    }
    return USCITA_OK;
}

int comandoSuggest(const QStringList &args)
{
    Richiesta q;
    int esito = USCITA_OK;
    if (!leggiRichiesta(args, "suggest", true, q, esito))
        return esito;
    // What the model window offers: suggestions only for a search that lists
    // nothing.
    const RisultatoRicerca r = Cerca_Modelli(q.catalogo, q.marca, q.testoModello);
    if (!r.nonTrovato) {
        err() << "vardo-cli: the search lists models for this text (see search); suggestions are made "
                 "only when it lists none\n";
        return USCITA_RIFIUTO;
    }
    const QVector<Suggerimento> suggerimenti = Suggerisci_Modelli(q.catalogo, q.marca, q.testoModello);
    for (const Suggerimento &s : suggerimenti)
        out() << s.riga.voce << '\t' << testoStampabile(s.riga.modello) << '\t' << testoDistanza(s.mezzi)
              << '\n';
    if (suggerimenti.isEmpty()) {
        err() << messaggioNonTrovato(testoStampabile(qEnvironmentVariable("VARDO_SUPPORT_NUMBER"))) << '\n';
        return USCITA_RIFIUTO;
    }
    return USCITA_OK;
}

int comandoResolve(const QStringList &args)
{
    if (args.size() != 2)
        return uso("resolve");
    Rudarivu catalogo;
    if (!carica(args[0], catalogo))
        return USCITA_INPUT;
    qint64 voce = -1;
    if (!numero(args[1], voce) || voce < 0 || voce > catalogo.Ultima_Voce()) {
        err() << "vardo-cli: entry '" << testoStampabile(args[1])
              << "' is not an entry of the catalogue (0 to " << catalogo.Ultima_Voce() << ")\n";
        return USCITA_INPUT;
    }
    const qint32 i = qint32(voce);
    // What the model window hands over: the line's text and, after the click
    // on the line, the brand of that entry.
    const QString riga = catalogo.Modello(i);
    // The result says whether the flag is written at all, so one start value
    // is enough to tell "unchanged" apart.
    const ModelloRisolto r = Risolvi_Modello(catalogo, riga, i, catalogo.Marca(i), false);
    if (r.reindirizzamento) {
        err() << messaggioReindirizzamento() << '\n';
        return USCITA_RIFIUTO;
    }
    for (const TestoRisoluzione &t : testiRisoluzione(r))
        if (!t.azzera)
            out() << nomeFinestra(t.finestra) << '\t' << nomeEtichetta(t.etichetta) << '\t'
                  << testoStampabile(t.testo) << '\n';
    out() << "Vintra_Supportato\t"
          << (r.vintraSupportato ? sino(*r.vintraSupportato) : QStringLiteral("unchanged")) << '\n';
    return USCITA_OK;
}

int comandoCode(const QStringList &args)
{
    if (args.isEmpty())
        return uso("code");
    const QString codice = args.join(u' ');
    const CodiceScomposto esito = Scomponi_Codice(codice);
    if (esito.semplice)
        out() << "plain\t" << testoStampabile(esito.codice) << '\n';
    else
        out() << "parts\n";
    for (int k = 0; k < 4; ++k) {
        const CoppiaCodice &c = esito.parti.coppie[size_t(k)];
        if (!c.tipo.isEmpty())
            out() << k + 1 << '\t' << testoStampabile(c.tipo) << '\t' << testoStampabile(c.codice) << '\n';
    }
    out() << "Vintra_Supportato\t"
          << (esito.Vintra_Supportato ? sino(*esito.Vintra_Supportato) : QStringLiteral("unchanged")) << '\n';
    return USCITA_OK;
}

} // namespace vardo::cli
