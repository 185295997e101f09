#include "cli/Arresto.h"
#include "cli/Comandi.h"
#include "cli/Lavori.h"
#include "cli/Uscita.h"

#include "catalogue/Testo.h"
#include "common/Traduzione.h"
#include "jobs/Incarico.h"
#include "programmer/Fabbrica.h"
#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"

#include <QDir>
#include <QMap>
#include <functional>
#include <memory>

namespace vardo::cli
{

namespace
{

// The options every command that talks to the programmer takes.
const QStringList OPZIONI_DISPOSITIVO{QStringLiteral("--simulate"), QStringLiteral("--state"),
                                      QStringLiteral("--trace"), QStringLiteral("--pace")};

// Options of one command: name -> value; false (with a message) on anything
// not in `ammesse`, a repeated option or a missing value.
bool opzioni(const QStringList &args, const QStringList &ammesse, QMap<QString, QString> &valori)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &nome = args[i];
        if (!ammesse.contains(nome)) {
            err()
                << "vardo-cli: "
                << tradotto(QT_TRANSLATE_NOOP("vardo", "opzione sconosciuta '%1'")).arg(testoStampabile(nome))
                << '\n';
            return false;
        }
        if (i + 1 >= args.size()) {
            err() << "vardo-cli: " << tradotto(QT_TRANSLATE_NOOP("vardo", "%1 richiede un valore")).arg(nome)
                  << '\n';
            return false;
        }
        if (valori.contains(nome)) {
            err() << "vardo-cli: " << tradotto(QT_TRANSLATE_NOOP("vardo", "%1 data due volte")).arg(nome)
                  << '\n';
            return false;
        }
        valori.insert(nome, args[++i]);
    }
    return true;
}

// How the job gets the device the options describe: nullopt (with the
// message printed and `uscita` set) when the options are wrong.
std::optional<PreparaDispositivo> dispositivo(const QMap<QString, QString> &o, int &uscita)
{
    uscita = USCITA_USO;
    DescrizioneDispositivo descrizione;
    if (o.contains(QStringLiteral("--simulate"))) {
        const std::optional<DescrizioneDispositivo> simulato =
            descrizioneDaOpzione(o.value(QStringLiteral("--simulate")));
        if (!simulato) {
            err() << "vardo-cli: "
                  << tradotto(QT_TRANSLATE_NOOP("vardo", "--simulate vuole 1, 2, 3, none o unplugged"))
                  << '\n';
            return std::nullopt;
        }
        descrizione = *simulato;
    } else if (o.contains(QStringLiteral("--state"))) {
        err() << "vardo-cli: " << tradotto(QT_TRANSLATE_NOOP("vardo", "--state richiede --simulate")) << '\n';
        return std::nullopt;
    }
    if (o.contains(QStringLiteral("--pace"))) {
        const QString passo = o.value(QStringLiteral("--pace"));
        if (!o.contains(QStringLiteral("--simulate")) ||
            (passo != QLatin1String("real") && passo != QLatin1String("immediate"))) {
            err() << "vardo-cli: "
                  << tradotto(QT_TRANSLATE_NOOP("vardo", "--pace vuole immediate o real, con --simulate"))
                  << '\n';
            return std::nullopt;
        }
        descrizione.passo = passo == QLatin1String("real") ? Passo::Reale : Passo::Immediato;
    }
    descrizione.fileStato = o.value(QStringLiteral("--state"));
    descrizione.fileTraccia = sceltaTraccia(o.value(QStringLiteral("--trace")), QString());
    if (!applicaGuasti(o, descrizione))
        return std::nullopt;
    return PreparaDispositivo([descrizione] { return preparaDispositivo(descrizione); });
}

// Every status line change on its own lines, as the window would show it: the
// line breaks of the status texts are CR LF; anything else in them (a code or
// a name read back) is escaped, so that it cannot end a line.
void stampaStato(InterfacciaTesto &ui)
{
    ui.allCambioStato = [](const QString &testo) {
        for (const QString &riga : testo.split(QLatin1String("\r\n")))
            out() << testoStampabile(riga) << '\n';
        out().flush();
    };
}

// The options of program and restore besides the device's: --no-verify is a
// flag, taken out before the options that take a value are read.
bool senzaVerifica(QStringList &args)
{
    const qsizetype quante = args.removeAll(QStringLiteral("--no-verify"));
    return quante > 0;
}

// The job's settings from the command line: the device, the program folder,
// the journal, the verification.
ImpostazioniIncarico impostazioni(const QMap<QString, QString> &o, bool verifica, PreparaDispositivo prepara)
{
    ImpostazioniIncarico i;
    i.verifica = verifica;
    i.prepara = std::move(prepara);
    i.cartellaProgramma = o.value(QStringLiteral("--folder"));
    i.giornale = fonteGiornale(o);
    i.lingua = linguaInUso();
    return i;
}

// What the terminal says after every job: the outcome's lines (the same as
// the window's), the cause of a programmer that is there but cannot be
// opened, the journal's and the device's notes. The exit status is the job's
// outcome; 128 + the signal when a signal stopped it before anything was
// written; 74 when the simulated remote's state or the trace could not be
// written.
int concludi(const Resoconto &r)
{
    if (!r.eseguito()) {
        err() << "vardo-cli: " << testoStampabile(r.erroreDispositivo) << '\n';
        return r.erroreDiFile ? USCITA_IO : USCITA_USO;
    }
    for (const QString &riga : righeEsito(r, [](const QString &testo) { return tradottoTesto(testo); }))
        out() << testoStampabile(riga) << '\n';
    if (r.esito == Esito::ProgrammatoreNonCollegato && !r.causa.isEmpty())
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo", "il programmatore è sul bus ma non si può aprire: manca "
                                                     "il permesso (installare la regola udev %1)"))
                     .arg(QLatin1String(REGOLA_UDEV_INSTALLATA))
              << '\n';
    if (!r.avvisoGiornale.isEmpty())
        err() << "vardo-cli: " << testoStampabile(r.avvisoGiornale) << '\n';
    if (!r.idRegistrato && !r.erroreGiornale.isEmpty())
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo", "il lavoro non è stato registrato: %1"))
                     .arg(testoStampabile(r.erroreGiornale))
              << '\n';
    if (r.memoriaNonSalvata) {
        err()
            << "vardo-cli: "
            << tradotto(QT_TRANSLATE_NOOP(
                   "vardo",
                   "impossibile scrivere lo stato del telecomando simulato: contiene quanto conteneva prima"))
            << '\n';
        return USCITA_IO;
    }
    if (r.tracciaPersa) {
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile scrivere il file di traccia %1"))
                     .arg(testoStampabile(r.fileTraccia))
              << '\n';
        return USCITA_IO;
    }
    const Esito esito = r.esitoFinale();
    if (esito == Esito::Annullata && InterfacciaTerminale::segnale() != 0)
        return 128 + InterfacciaTerminale::segnale();
    return codice(esito);
}

// One job on the device the options describe: the status lines printed as
// they come, then `dopo` (what the command adds to the output), then the end
// every job shares.
int eseguiLavoro(const QMap<QString, QString> &o, bool verifica,
                 const std::function<Resoconto(Incarico &)> &lavoro,
                 const std::function<void(const Resoconto &)> &dopo = {})
{
    int uscita = 0;
    std::optional<PreparaDispositivo> prepara = dispositivo(o, uscita);
    if (!prepara)
        return uscita;
    InterfacciaTerminale ui;
    stampaStato(ui);
    bool annullaRichiesto = false;
    Incarico incarico(ui, annullaRichiesto, impostazioni(o, verifica, std::move(*prepara)));
    const Resoconto r = lavoro(incarico);
    if (dopo && r.eseguito())
        dopo(r);
    return concludi(r);
}

} // namespace

int comandoProgram(const QStringList &argomenti)
{
    QStringList args = argomenti;
    const bool verifica = !senzaVerifica(args);
    QMap<QString, QString> o;
    const QStringList sezioni{QStringLiteral("--tv"), QStringLiteral("--sat"), QStringLiteral("--tv2"),
                              QStringLiteral("--ddt")};
    if (!opzioni(args,
                 sezioni + QStringList{QStringLiteral("--folder")} + OPZIONI_DISPOSITIVO + opzioniLavoro(),
                 o))
        return uso("program");
    if (!o.contains(QStringLiteral("--folder")))
        return uso("program");
    Selezione selezione;
    bool qualcuna = false;
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        if (!o.contains(sezioni[i]))
            continue;
        selezione[std::size_t(i)] = SezioneProgramma{o.value(sezioni[i]), true};
        qualcuna = true;
    }
    if (!qualcuna) {
        err() << "vardo-cli: "
              << tradotto(
                     QT_TRANSLATE_NOOP("vardo", "scegliere almeno una sezione (--tv, --sat, --tv2, --ddt)"))
              << '\n';
        return USCITA_USO;
    }
    return eseguiLavoro(o, verifica, [&](Incarico &incarico) { return incarico.programma(selezione); });
}

int comandoRead(const QStringList &args)
{
    QMap<QString, QString> o;
    if (!opzioni(args, OPZIONI_DISPOSITIVO + opzioniLavoro(), o))
        return uso("read");
    return eseguiLavoro(
        o, false, [](Incarico &incarico) { return incarico.leggi(); },
        [](const Resoconto &r) {
            if (r.esito != Esito::LetturaEseguita)
                return;
            // A section whose name was lost is not an empty one.
            for (Sezione s : SEZIONI) {
                const SezioneProgramma &letta = r.letti[indice(s)];
                out() << nomeSezione(s) << '\t'
                      << (letta.illeggibile ? QStringLiteral("(unreadable)") : testoStampabile(letta.codice))
                      << '\n';
            }
        });
}

int comandoRestore(const QStringList &argomenti)
{
    QStringList args = argomenti;
    const bool verifica = !senzaVerifica(args);
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        return uso("restore");
    // The job's number here, or its uid (another counter's job from the shop's journal).
    const std::optional<ChiaveLavoro> chiave = chiaveLavoro(args.takeFirst());
    if (!chiave)
        return uso("restore");
    const QString id = chiave->testo();
    QMap<QString, QString> o;
    if (!opzioni(args,
                 QStringList{QStringLiteral("--folder"), QStringLiteral("--journal-server")} +
                     OPZIONI_DISPOSITIVO + opzioniLavoro(),
                 o) ||
        !o.contains(QStringLiteral("--folder")))
        return uso("restore");

    Lavoro lavoro;
    if (const int trovato = lavoroDelGiornale(o, *chiave, lavoro); trovato != USCITA_OK)
        return trovato == USCITA_RIFIUTO ? USCITA_NESSUN_LAVORO : trovato;
    const PianoRipristino piano =
        Incarico::pianoRipristino(lavoro, o.value(QStringLiteral("--folder")), linguaInUso());
    if (!piano.nonRipristinabili.isEmpty())
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo", "non riscritte: %1"))
                     .arg(testoStampabile(piano.nonRipristinabili.join(QStringLiteral(", "))))
              << '\n';
    if (!piano.possibile()) {
        err() << "vardo-cli: "
              << (haIstantanea(lavoro)
                      ? tradotto(QT_TRANSLATE_NOOP("vardo",
                                                   "il lavoro %1 non ha niente che si possa riscrivere: il "
                                                   "telecomando non è toccato"))
                      : tradotto(QT_TRANSLATE_NOOP("vardo",
                                                   "il lavoro %1 non ha un'istantanea da ripristinare (ce "
                                                   "l'ha solo una programmazione o un ripristino che ha "
                                                   "letto il telecomando prima di scrivere): il "
                                                   "telecomando non è toccato")))
                     .arg(id)
              << '\n';
        return codice(piano.rifiuto);
    }
    return eseguiLavoro(
        o, verifica, [&](Incarico &incarico) { return incarico.ripristina(piano); },
        [&](const Resoconto &r) {
            if (r.esito == Esito::TelecomandoDiverso)
                err() << "vardo-cli: "
                      << tradotto(QT_TRANSLATE_NOOP("vardo",
                                                    "il lavoro %1 ha salvato un telecomando di tipo %2 "
                                                    "\"%3\"; quello davanti è di tipo %4 \"%5\": "
                                                    "niente scritto"))
                             .arg(id)
                             .arg(lavoro.tipo)
                             .arg(testoStampabile(lavoro.identificativo))
                             .arg(r.rilevato.tipoTelecomando)
                             .arg(testoStampabile(r.rilevato.identificativo.testo))
                      << '\n';
        });
}

} // namespace vardo::cli
