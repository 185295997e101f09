#include "cli/Comandi.h"
#include "cli/Lavori.h"
#include "cli/Uscita.h"

#include "catalogue/Testo.h"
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
            err() << "vardo-cli: unknown option '" << testoStampabile(nome) << "'\n";
            return false;
        }
        if (i + 1 >= args.size()) {
            err() << "vardo-cli: " << nome << " needs a value\n";
            return false;
        }
        if (valori.contains(nome)) {
            err() << "vardo-cli: " << nome << " given twice\n";
            return false;
        }
        valori.insert(nome, args[++i]);
    }
    return true;
}

// The device the options describe, ready for one command; nullptr (with the
// message printed and `uscita` set) when the options or a file are wrong.
std::unique_ptr<DispositivoPronto> dispositivo(const QMap<QString, QString> &o, int &uscita)
{
    uscita = USCITA_USO;
    DescrizioneDispositivo descrizione;
    if (o.contains(QStringLiteral("--simulate"))) {
        const std::optional<DescrizioneDispositivo> simulato =
            descrizioneDaOpzione(o.value(QStringLiteral("--simulate")));
        if (!simulato) {
            err() << "vardo-cli: --simulate takes 1, 2, 3, none or unplugged\n";
            return nullptr;
        }
        descrizione = *simulato;
    } else if (o.contains(QStringLiteral("--state"))) {
        err() << "vardo-cli: --state needs --simulate\n";
        return nullptr;
    }
    if (o.contains(QStringLiteral("--pace"))) {
        const QString passo = o.value(QStringLiteral("--pace"));
        if (!o.contains(QStringLiteral("--simulate")) ||
            (passo != QLatin1String("real") && passo != QLatin1String("immediate"))) {
            err() << "vardo-cli: --pace takes immediate or real, with --simulate\n";
            return nullptr;
        }
        descrizione.passo = passo == QLatin1String("real") ? Passo::Reale : Passo::Immediato;
    }
    descrizione.fileStato = o.value(QStringLiteral("--state"));
    descrizione.fileTraccia = sceltaTraccia(o.value(QStringLiteral("--trace")), QString());
    if (!applicaGuasti(o, descrizione))
        return nullptr;
    Preparazione p = preparaDispositivo(descrizione);
    if (!p.pronto) {
        err() << "vardo-cli: " << testoStampabile(p.errore) << '\n';
        uscita = p.erroreDiFile ? USCITA_IO : USCITA_USO;
    }
    return std::move(p.pronto);
}

// The data files of a program folder: QDir joins without doubling a separator
// that shell completion left at the end of the folder.
QString cartellaFile(const QMap<QString, QString> &o)
{
    return QDir(o.value(QStringLiteral("--folder"))).filePath(QStringLiteral("Files"));
}

// Keeps the simulated remote's memory for the next command.
bool salva(DispositivoPronto &pronto, const QMap<QString, QString> &o)
{
    if (pronto.salva())
        return true;
    err() << "vardo-cli: cannot write " << testoStampabile(o.value(QStringLiteral("--state"))) << '\n';
    return false;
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

// The job's settings from the command line: the journal, the trace, the
// verification.
ImpostazioniIncarico impostazioni(const QMap<QString, QString> &o, bool verifica)
{
    ImpostazioniIncarico i;
    i.verifica = verifica;
    i.giornale = fonteGiornale(o);
    i.fileTraccia = sceltaTraccia(o.value(QStringLiteral("--trace")), QString());
    return i;
}

// The end of every job: the final message and the verification's line, the
// cause of a programmer that is there but cannot be opened, the journal's
// notes, the simulated remote kept. The exit status is the job's final
// result unless a file failed.
int concludi(const Resoconto &r, DispositivoPronto &pronto, const QMap<QString, QString> &o)
{
    out() << testoStampabile(messaggiEsito(r.esito)) << '\n';
    if (const QString riga = rigaVerifica(r); !riga.isEmpty())
        out() << testoStampabile(riga) << '\n';
    if (r.esito == Esito::ProgrammatoreNonCollegato && !r.causa.isEmpty())
        err() << "vardo-cli: the programmer is on the bus but cannot be opened: no permission "
                 "(install the udev rule "
              << REGOLA_UDEV << ")\n";
    if (!r.avvisoGiornale.isEmpty())
        err() << "vardo-cli: " << testoStampabile(r.avvisoGiornale) << '\n';
    if (!r.idRegistrato)
        err() << "vardo-cli: the job was not recorded: " << testoStampabile(r.erroreGiornale) << '\n';
    if (!salva(pronto, o))
        return USCITA_IO;
    if (!pronto.tracciaIntegra()) {
        err() << "vardo-cli: cannot write the trace file "
              << sceltaTraccia(o.value(QStringLiteral("--trace")), QString()) << '\n';
        return USCITA_IO;
    }
    return codice(r.esitoFinale());
}

// One job on the device the options describe: the status lines printed as
// they come, then `dopo` (what the command adds to the output), then the end
// every job shares.
int eseguiLavoro(const QMap<QString, QString> &o, bool verifica,
                 const std::function<Resoconto(Incarico &)> &lavoro,
                 const std::function<void(const Resoconto &)> &dopo = {})
{
    int uscita = 0;
    const std::unique_ptr<DispositivoPronto> pronto = dispositivo(o, uscita);
    if (!pronto)
        return uscita;
    InterfacciaTesto ui;
    stampaStato(ui);
    bool annullaRichiesto = false;
    Incarico incarico(pronto->dispositivo(), ui, annullaRichiesto, impostazioni(o, verifica));
    const Resoconto r = lavoro(incarico);
    if (dopo)
        dopo(r);
    return concludi(r, *pronto, o);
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
        err() << "vardo-cli: choose at least one section (--tv, --sat, --tv2, --ddt)\n";
        return USCITA_USO;
    }
    return eseguiLavoro(o, verifica,
                        [&](Incarico &incarico) { return incarico.programma(selezione, cartellaFile(o)); });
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
    bool ok = false;
    const qint64 id = args.takeFirst().toLongLong(&ok);
    if (!ok || id <= 0)
        return uso("restore");
    QMap<QString, QString> o;
    if (!opzioni(args, QStringList{QStringLiteral("--folder")} + OPZIONI_DISPOSITIVO + opzioniLavoro(), o) ||
        !o.contains(QStringLiteral("--folder")))
        return uso("restore");

    Lavoro lavoro;
    if (const int trovato = lavoroDelGiornale(o, id, lavoro); trovato != USCITA_OK)
        return trovato;
    if (!haIstantanea(lavoro)) {
        err() << "vardo-cli: job " << id << " holds no snapshot to restore (only a program or restore "
              << "that read the remote before writing does)\n";
        return USCITA_RIFIUTO;
    }
    const PianoRipristino piano = pianoRipristino(lavoro, cartellaFile(o));
    if (!piano.nonRipristinabili.isEmpty())
        err() << "vardo-cli: not restored: "
              << testoStampabile(piano.nonRipristinabili.join(QStringLiteral(", "))) << '\n';
    if (piano.dascrivere.isEmpty()) {
        err() << "vardo-cli: job " << id << " has nothing to restore\n";
        return USCITA_RIFIUTO;
    }
    return eseguiLavoro(
        o, verifica, [&](Incarico &incarico) { return incarico.ripristina(lavoro, cartellaFile(o)); },
        [&](const Resoconto &r) {
            if (r.esito == Esito::TelecomandoDiverso)
                err() << "vardo-cli: job " << id << " saved a kind " << lavoro.tipo << " remote \""
                      << testoStampabile(lavoro.identificativo) << "\"; the remote in front is kind "
                      << r.rilevato.tipoTelecomando << " \""
                      << testoStampabile(r.rilevato.identificativo.testo) << "\": nothing written\n";
        });
}

} // namespace vardo::cli
