#include "cli/Comandi.h"
#include "cli/Csv.h"
#include "cli/Uscita.h"
#include "common/Traduzione.h"

#include "catalogue/Codice.h"
#include "catalogue/Ricerca.h"
#include "catalogue/Risoluzione.h"
#include "catalogue/Rudarivu.h"
#include "catalogue/Suggerimenti.h"
#include "catalogue/Testo.h"

#include <QtGlobal>

#include <functional>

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

namespace
{

// The catalogue of brands, search and suggest: the file held open and read a
// slice at a time, its brand blocks checked as any load checks them.
bool apri(const QString &percorso, FileRudarivu &file, QVector<BloccoMarca> &blocchi)
{
    LetturaCatalogo esito = file.apri(percorso);
    if (esito.ok)
        esito = file.blocchi(blocchi);
    if (!esito.ok)
        err() << "vardo-cli: " << esito.errore << '\n';
    return esito.ok;
}

} // namespace

int comandoBrands(const QStringList &args)
{
    if (args.size() != 1)
        return uso("brands");
    // The brand list reads Marca and Num_Voci alone: the other arrays stay on disk.
    FileRudarivu file;
    QVector<BloccoMarca> blocchi;
    if (!apri(args[0], file, blocchi))
        return USCITA_INPUT;
    const QVector<RigaMarca> lista = Lista_Marche_Da_Blocchi(blocchi);
    QString righe;
    for (const RigaMarca &riga : lista) {
        righe += testoStampabile(riga.testo);
        righe += u'\t';
        righe += QString::number(riga.voce);
        righe += u'\n';
    }
    out() << righe;
    return USCITA_OK;
}

namespace
{

// A search's command line: the catalogue, the brand line chosen by --all,
// --brand or --brand-name, and the model text after it.
struct Richiesta {
    FileRudarivu file;
    QVector<BloccoMarca> blocchi;
    RigaMarca marca;
    IntervalloRicerca intervallo;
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

    if (!apri(args[0], r.file, r.blocchi)) {
        esito = USCITA_INPUT;
        return false;
    }
    const QVector<RigaMarca> marche = scelta == QLatin1String("--all")
                                          ? QVector<RigaMarca>{RigaMarca{TUTTE_LE_MARCHE, 0}}
                                          : Lista_Marche_Da_Blocchi(r.blocchi);
    qsizetype riga = -1;
    if (scelta == QLatin1String("--all")) {
        riga = 0;
    } else if (scelta == QLatin1String("--brand")) {
        qint64 n = -1;
        if (!numero(valore, n) || n < 0 || n >= marche.size()) {
            err() << "vardo-cli: "
                  << tradotto(
                         QT_TRANSLATE_NOOP(
                             "vardo",
                             "la riga di marca '%1' non è una riga dell'elenco delle marche (da 0 a %2)"))
                         .arg(testoStampabile(valore))
                         .arg(marche.size() - 1)
                  << '\n';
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
    // Line k > 0 of the list is block k - 1; the all-brands line needs no Num_Voci.
    r.intervallo =
        Intervallo_Ricerca(r.marca, riga > 0 ? r.blocchi[riga - 1].numVoci : qint16(0), r.file.N());
    // As in the brand window: the all-brands line needs some model text (its
    // length counts, not its trimmed length).
    if (r.marca.testo == TUTTE_LE_MARCHE && r.testoModello.isEmpty()) {
        err() << messaggioTutteSenzaModello() << '\n';
        esito = USCITA_RIFIUTO;
        return false;
    }
    return true;
}

// Only the range's entries are read: a one-brand search reads its block alone,
// and Tipo only where chiesti says it is asked for.
bool scorriIntervallo(Richiesta &q, InsiemeCampi campi, InsiemeCampi chiesti,
                      const std::function<bool(const FettaCatalogo &)> &fetta)
{
    const LetturaCatalogo letto =
        q.file.scorri(campi, q.intervallo.primo, q.intervallo.ultimo, fetta, chiesti);
    if (!letto.ok)
        err() << "vardo-cli: " << letto.errore << '\n';
    return letto.ok;
}

void stampaRighe(const QVector<RigaModello> &righe)
{
    QString testo;
    for (const RigaModello &m : righe) {
        testo += QString::number(m.voce);
        testo += u'\t';
        testo += testoStampabile(m.modello);
        testo += u'\n';
    }
    out() << testo;
}

} // namespace

int comandoSearch(const QStringList &args)
{
    Richiesta q;
    int esito = USCITA_OK;
    if (!leggiRichiesta(args, "search", false, q, esito))
        return esito;
    ScansioneModelli scansione(q.intervallo, q.testoModello);
    // Tipo is read for a slice only where a model matched: a search that finds
    // little reads the models alone.
    if (!scorriIntervallo(q, bitCampo(Campo::Modello), bitCampo(Campo::Tipo),
                          [&scansione](const FettaCatalogo &f) {
                              scansione.fetta(f.primo, f.voci, f.colonna(Campo::Modello),
                                              [&f] { return f.chiedi(Campo::Tipo); });
                              return !scansione.finita();
                          }))
        return USCITA_INPUT;
    const RisultatoRicerca r = scansione.risultato();
    stampaRighe(r.righe);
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
    // nothing. Both go over the same slices, once: the suggestions are
    // dropped as soon as the search lists a model.
    ScansioneModelli scansione(q.intervallo, q.testoModello);
    RicercaSuggerimenti ricerca(q.intervallo, q.testoModello);
    bool trovato = false;
    if (!scorriIntervallo(q, bitCampo(Campo::Modello) | bitCampo(Campo::Tipo), 0,
                          [&](const FettaCatalogo &f) {
                              const char *modelli = f.colonna(Campo::Modello);
                              const char *tipi = f.colonna(Campo::Tipo);
                              scansione.fetta(f.primo, f.voci, modelli, tipi);
                              trovato = scansione.haRighe();
                              if (!trovato)
                                  ricerca.fetta(f.primo, f.voci, modelli, tipi);
                              return !trovato;
                          }))
        return USCITA_INPUT;
    if (trovato) {
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo",
                                            "la ricerca elenca modelli per questo testo (vedi search); i "
                                            "suggerimenti si danno solo quando non ne elenca nessuno"))
              << '\n';
        return USCITA_RIFIUTO;
    }
    const QVector<Suggerimento> suggerimenti = ricerca.risultato();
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
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo", "la voce '%1' non è una voce del catalogo (da 0 a %2)"))
                     .arg(testoStampabile(args[1]))
                     .arg(catalogo.Ultima_Voce())
              << '\n';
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
