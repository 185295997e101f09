#include "cli/Comandi.h"
#include "cli/Csv.h"
#include "cli/Lavori.h"
#include "cli/Negozio.h"
#include "cli/Uscita.h"
#include "common/CartellaProgramma.h"
#include "common/Traduzione.h"

#include "catalogue/Rudarivu.h"
#include "catalogue/Testo.h"
#include "journal/Giornale.h"
#include "programmer/Fabbrica.h"
#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"
#include "programmer/Rilevamento.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vardo::cli
{

namespace
{

// Only Fallito makes the command fail; Saltato marks a check that was not needed or could not be
// made, and leaves the exit status alone.
enum class Verdetto { Ok, Fallito, Saltato };

// One line per check: NAME<TAB>ok|FAIL|skip<TAB>what was found, or what to do.
class Visita
{
public:
    // `stampabile`: the detail is escaped already (a message that quotes a path).
    void riga(const char *nome, Verdetto verdetto, const QString &dettaglio, bool stampabile = false)
    {
        const char *parola = verdetto == Verdetto::Ok        ? "ok"
                             : verdetto == Verdetto::Fallito ? "FAIL"
                                                             : "skip";
        out() << nome << '\t' << parola << '\t' << (stampabile ? dettaglio : testoStampabile(dettaglio))
              << '\n';
        out().flush();
        if (verdetto == Verdetto::Fallito)
            m_fallita = true;
    }
    bool fallita() const { return m_fallita; }

private:
    // Set by a failed row and not cleared afterwards, so a later ok row cannot hide the failure.
    bool m_fallita = false;
};

#ifdef Q_OS_LINUX
// Where udev looks for rules, the administrator's folder first.
QString regolaInstallata()
{
    // Only the file name is kept: the folder in REGOLA_UDEV is where the rule is copied from, not
    // where udev reads it.
    const QString nome = QFileInfo(QLatin1String(REGOLA_UDEV)).fileName();
    for (const char *cartella : {"/etc/udev/rules.d", "/usr/lib/udev/rules.d", "/lib/udev/rules.d"}) {
        const QString percorso = QDir(QLatin1String(cartella)).filePath(nome);
        if (QFileInfo(percorso).isFile())
            return percorso;
    }
    return {};
}
#endif

void controllaProgrammatore(Visita &v, DispositivoPronto &pronto, bool simulato)
{
    DispositivoHid &dispositivo = pronto.dispositivo();
    const bool aperto = dispositivo.apri(VENDOR_ID, PRODUCT_ID) != nullptr;
    const bool sulBus = aperto || dispositivo.assenza() == DispositivoHid::Assenza::NonApribile;
    if (sulBus)
        v.riga("programmer", Verdetto::Ok,
               simulato ? tradotto(QT_TRANSLATE_NOOP("vardo", "programmatore simulato"))
                        : tradotto(QT_TRANSLATE_NOOP("vardo", "trovato sul bus USB (0c70:0065)")));
    else
        v.riga("programmer", Verdetto::Fallito,
               tradotto(QT_TRANSLATE_NOOP("vardo", "non trovato: collegare il programmatore USB Vardo "
                                                   "(0c70:0065), o provare un'altra porta USB")));

#ifdef Q_OS_LINUX
    if (simulato) {
        v.riga("udev-rule", Verdetto::Saltato,
               tradotto(QT_TRANSLATE_NOOP("vardo", "non serve al programmatore simulato")));
    } else {
        const QString regola = regolaInstallata();
        if (!regola.isEmpty())
            v.riga("udev-rule", Verdetto::Ok, regola);
        else if (aperto)
            v.riga("udev-rule", Verdetto::Ok,
                   tradotto(QT_TRANSLATE_NOOP(
                       "vardo", "non installata, ma il programmatore si apre per questo utente")));
        else
            v.riga(
                "udev-rule", Verdetto::Fallito,
                tradotto(QT_TRANSLATE_NOOP("vardo", "non installata: installare il pacchetto vardo (mette la "
                                                    "regola in %1), o copiare 70-vardo-programmatore.rules "
                                                    "dalla cartella packaging dei sorgenti in "
                                                    "/etc/udev/rules.d/; eseguire 'udevadm control "
                                                    "--reload-rules' come root e ricollegare il "
                                                    "programmatore"))
                    .arg(QLatin1String(REGOLA_UDEV_INSTALLATA)));
    }
#endif

    if (!sulBus)
        v.riga("open", Verdetto::Saltato,
               tradotto(QT_TRANSLATE_NOOP("vardo", "nessun programmatore da aprire")));
    else if (aperto)
        v.riga("open", Verdetto::Ok, tradotto(QT_TRANSLATE_NOOP("vardo", "il programmatore si apre")));
    else
        v.riga("open", Verdetto::Fallito,
               tradotto(QT_TRANSLATE_NOOP("vardo", "manca il permesso di aprire il programmatore: installare "
                                                   "la regola udev %1, poi ricollegare il programmatore"))
                   .arg(QLatin1String(REGOLA_UDEV_INSTALLATA)));

    if (!aperto) {
        v.riga("remote", Verdetto::Saltato,
               tradotto(QT_TRANSLATE_NOOP("vardo", "il programmatore non si raggiunge")));
        return;
    }
    InterfacciaTesto ui;
    bool annulla = false;
    const SessioneHid c{dispositivo, VENDOR_ID, PRODUCT_ID, &ui};
    const Attesa attesa{ui, annulla, Esito::TelecomandoAssente, Esito::Annullata, linguaInUso()};
    const ConEsito<Rilevamento> r = rilevaTipo(c, attesa);
    if (r.ok())
        v.riga("remote", Verdetto::Ok,
               tradotto(QT_TRANSLATE_NOOP("vardo", "tipo %1, identificazione \"%2\""))
                   .arg(r.valore.tipoTelecomando)
                   .arg(r.valore.identificativo.testo));
    else if (r.esito == Esito::TelecomandoAssente)
        v.riga(
            "remote", Verdetto::Fallito,
            tradotto(QT_TRANSLATE_NOOP("vardo", "nessun telecomando ha risposto: tenere il telecomando, con "
                                                "batterie buone, davanti al programmatore e rieseguire")));
    else
        v.riga(
            "remote", Verdetto::Fallito,
            tradotto(QT_TRANSLATE_NOOP("vardo", "il telecomando ha risposto ma non è stato identificato "
                                                "(%1): tenerlo fermo davanti al programmatore e rieseguire"))
                .arg(tradottoTesto(messaggiEsito(r.esito))));
}

// The checks a writer makes before the next job, made without changing
// anything: doctor neither creates, migrates nor sets aside the journal.
void controllaGiornale(Visita &v, const FonteGiornale &fonte)
{
    const std::unique_ptr<Giornale> giornale = fonte.apri();
    const QString percorso = fonte.descrizione();
    const Giornale::Lettura stato = giornale->esamina();
    const QString avviso = giornale->avviso();
    switch (stato) {
    case Giornale::Lettura::Pronto:
    case Giornale::Lettura::Vuoto:
    case Giornale::Lettura::Mancante:
        if (!avviso.isEmpty()) {
            v.riga("journal", Verdetto::Fallito, avviso);
            return;
        }
        v.riga("journal", Verdetto::Ok,
               stato == Giornale::Lettura::Mancante
                   ? tradotto(QT_TRANSLATE_NOOP("vardo", "%1 (non c'è ancora: lo crea il primo lavoro)"))
                         .arg(percorso)
                   : percorso);
        return;
    case Giornale::Lettura::Danneggiato:
        v.riga("journal", Verdetto::Fallito,
               tradotto(QT_TRANSLATE_NOOP(
                            "vardo",
                            "%1: conservare il file per l'assistenza, o indicarne un altro con --journal"))
                   .arg(giornale->errore()));
        return;
    default:
        v.riga(
            "journal", Verdetto::Fallito,
            tradotto(QT_TRANSLATE_NOOP(
                         "vardo", "%1: indicare un file scrivibile con --journal, o liberarne la cartella"))
                .arg(giornale->errore()));
        return;
    }
}

void controllaCatalogo(Visita &v, const QString &cartella)
{
    const QString percorso = fileCatalogo(cartella);
    Rudarivu catalogo;
    const LetturaCatalogo letto = Leggi_Rudarivu(percorso, catalogo, InsiemeCampi{});
    if (letto.ok)
        v.riga("catalogue", Verdetto::Ok,
               tradotto(QT_TRANSLATE_NOOP("vardo", "%1: %2 voci")).arg(percorso).arg(catalogo.N()));
    else
        v.riga(
            "catalogue", Verdetto::Fallito,
            tradotto(QT_TRANSLATE_NOOP(
                         "vardo",
                         "%1: indicare la cartella del programma con --folder, o reinstallare il catalogo"))
                .arg(letto.errore),
            true);
}

} // namespace

int comandoDoctor(const QStringList &args)
{
    QMap<QString, QString> o;
    const QStringList ammesse{QStringLiteral("--simulate"), QStringLiteral("--state"),
                              QStringLiteral("--folder"), QStringLiteral("--journal"),
                              QStringLiteral("--journal-server")};
    for (qsizetype i = 0; i < args.size(); i += 2) {
        if (!ammesse.contains(args[i]) || i + 1 >= args.size() || o.contains(args[i])) {
            return uso("doctor");
        }
        o.insert(args[i], args[i + 1]);
    }
    DescrizioneDispositivo descrizione;
    const bool simulato = o.contains(QStringLiteral("--simulate"));
    if (simulato) {
        const std::optional<DescrizioneDispositivo> d =
            descrizioneDaOpzione(o.value(QStringLiteral("--simulate")));
        if (!d) {
            err() << "vardo-cli: "
                  << tradotto(QT_TRANSLATE_NOOP("vardo", "--simulate vuole 1, 2, 3, none o unplugged"))
                  << '\n';
            return USCITA_USO;
        }
        descrizione = *d;
    } else if (o.contains(QStringLiteral("--state"))) {
        err() << "vardo-cli: " << tradotto(QT_TRANSLATE_NOOP("vardo", "--state richiede --simulate")) << '\n';
        return USCITA_USO;
    }
    descrizione.fileStato = o.value(QStringLiteral("--state"));

    Visita visita;
    Preparazione p = preparaDispositivo(descrizione);
    if (p.pronto) {
        controllaProgrammatore(visita, *p.pronto, simulato);
    } else {
        // Every check still has its line: the ones that need the device say why they did not run.
        visita.riga("programmer", Verdetto::Fallito, p.errore);
        const QString perche =
            tradotto(QT_TRANSLATE_NOOP("vardo", "il programmatore non si è potuto preparare (vedi sopra)"));
#ifdef Q_OS_LINUX
        visita.riga("udev-rule", Verdetto::Saltato,
                    simulato ? tradotto(QT_TRANSLATE_NOOP("vardo", "non serve al programmatore simulato"))
                             : perche);
#endif
        visita.riga("open", Verdetto::Saltato, perche);
        visita.riga("remote", Verdetto::Saltato, perche);
    }
    controllaGiornale(visita, fonteGiornale(o));
    controllaNegozio(o, [&](const char *nome, int verdetto, const QString &dettaglio) {
        visita.riga(nome,
                    verdetto == 0   ? Verdetto::Ok
                    : verdetto == 1 ? Verdetto::Fallito
                                    : Verdetto::Saltato,
                    dettaglio);
    });
    controllaCatalogo(visita, o.contains(QStringLiteral("--folder"))
                                  ? o.value(QStringLiteral("--folder"))
                                  : QCoreApplication::applicationDirPath());
    return visita.fallita() ? USCITA_RIFIUTO : USCITA_OK;
}

} // namespace vardo::cli
