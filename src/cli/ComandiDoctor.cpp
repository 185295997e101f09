#include "cli/Comandi.h"
#include "cli/Csv.h"
#include "cli/Lavori.h"
#include "cli/Negozio.h"
#include "cli/Uscita.h"
#include "common/CartellaProgramma.h"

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
    bool m_fallita = false;
};

#ifdef Q_OS_LINUX
// Where udev looks for rules, the administrator's folder first.
QString regolaInstallata()
{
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
               simulato ? QStringLiteral("simulated programmer")
                        : QStringLiteral("found on the USB bus (0c70:0065)"));
    else
        v.riga("programmer", Verdetto::Fallito,
               QStringLiteral(
                   "not found: plug the Vardo USB programmer (0c70:0065) in, or try another USB port"));

#ifdef Q_OS_LINUX
    if (simulato) {
        v.riga("udev-rule", Verdetto::Saltato, QStringLiteral("not needed by the simulated programmer"));
    } else {
        const QString regola = regolaInstallata();
        if (!regola.isEmpty())
            v.riga("udev-rule", Verdetto::Ok, regola);
        else if (aperto)
            v.riga("udev-rule", Verdetto::Ok,
                   QStringLiteral("not installed, but the programmer opens for this user"));
        else
            v.riga("udev-rule", Verdetto::Fallito,
                   QStringLiteral("not installed: install the vardo package (it puts the rule in ") +
                       QLatin1String(REGOLA_UDEV_INSTALLATA) +
                       QStringLiteral(
                           "), or copy 70-vardo-programmatore.rules from the source's packaging folder "
                           "to /etc/udev/rules.d/; run 'udevadm control --reload-rules' as root and "
                           "plug the programmer in again"));
    }
#endif

    if (!sulBus)
        v.riga("open", Verdetto::Saltato, QStringLiteral("no programmer to open"));
    else if (aperto)
        v.riga("open", Verdetto::Ok, QStringLiteral("the programmer opens"));
    else
        v.riga("open", Verdetto::Fallito,
               QStringLiteral("no permission to open the programmer: install the udev rule ") +
                   QLatin1String(REGOLA_UDEV_INSTALLATA) +
                   QStringLiteral(", then plug the programmer in again"));

    if (!aperto) {
        v.riga("remote", Verdetto::Saltato, QStringLiteral("the programmer cannot be reached"));
        return;
    }
    InterfacciaTesto ui;
    bool annulla = false;
    const SessioneHid c{dispositivo, VENDOR_ID, PRODUCT_ID, &ui};
    const Attesa attesa{ui, annulla, Esito::TelecomandoAssente, Esito::Annullata, Lingua::Inglese};
    const ConEsito<Rilevamento> r = rilevaTipo(c, attesa);
    if (r.ok())
        v.riga("remote", Verdetto::Ok,
               QStringLiteral("kind %1, identification \"%2\"")
                   .arg(r.valore.tipoTelecomando)
                   .arg(r.valore.identificativo.testo));
    else if (r.esito == Esito::TelecomandoAssente)
        v.riga("remote", Verdetto::Fallito,
               QStringLiteral("no remote answered: hold the remote, with good batteries, in front of the "
                              "programmer and run again"));
    else
        v.riga("remote", Verdetto::Fallito,
               QStringLiteral("the remote answered but was not identified (") + messaggiEsito(r.esito) +
                   QStringLiteral("): hold it still in front of the programmer and run again"));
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
                   ? percorso + QStringLiteral(" (not there yet: the first job creates it)")
                   : percorso);
        return;
    case Giornale::Lettura::Danneggiato:
        v.riga("journal", Verdetto::Fallito,
               giornale->errore() +
                   QStringLiteral(": keep the file for support, or give another with --journal"));
        return;
    default:
        v.riga("journal", Verdetto::Fallito,
               giornale->errore() +
                   QStringLiteral(": give a writable file with --journal, or free its folder"));
        return;
    }
}

void controllaCatalogo(Visita &v, const QString &cartella)
{
    const QString percorso = fileCatalogo(cartella);
    Rudarivu catalogo;
    const LetturaCatalogo letto = Leggi_Rudarivu(percorso, catalogo, InsiemeCampi{});
    if (letto.ok)
        v.riga("catalogue", Verdetto::Ok, percorso + QStringLiteral(": %1 entries").arg(catalogo.N()));
    else
        v.riga("catalogue", Verdetto::Fallito,
               letto.errore +
                   QStringLiteral(": give the program folder with --folder, or reinstall the catalogue"),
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
            err() << "vardo-cli: --simulate takes 1, 2, 3, none or unplugged\n";
            return USCITA_USO;
        }
        descrizione = *d;
    } else if (o.contains(QStringLiteral("--state"))) {
        err() << "vardo-cli: --state needs --simulate\n";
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
        const QString perche = QStringLiteral("the programmer could not be prepared (see above)");
#ifdef Q_OS_LINUX
        visita.riga("udev-rule", Verdetto::Saltato,
                    simulato ? QStringLiteral("not needed by the simulated programmer") : perche);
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
