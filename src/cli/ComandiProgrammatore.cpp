#include "cli/Comandi.h"
#include "cli/Lavori.h"
#include "cli/Uscita.h"

#include "catalogue/Testo.h"
#include "programmer/Fabbrica.h"
#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"

#include <QDir>
#include <QMap>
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

// The end of program and read: the final message, the cause of a programmer
// that is there but cannot be opened, the simulated remote kept.
int concludi(Esito esito, DispositivoPronto &pronto, const QMap<QString, QString> &o)
{
    out() << testoStampabile(messaggiEsito(esito)) << '\n';
    if (esito == Esito::ProgrammatoreNonCollegato && !causaAssenza(pronto.dispositivo()).isEmpty())
        err() << "vardo-cli: the programmer is on the bus but cannot be opened: no permission "
                 "(install the udev rule "
              << REGOLA_UDEV << ")\n";
    if (!salva(pronto, o))
        return USCITA_IO;
    if (!pronto.tracciaIntegra()) {
        err() << "vardo-cli: cannot write the trace file "
              << sceltaTraccia(o.value(QStringLiteral("--trace")), QString()) << '\n';
        return USCITA_IO;
    }
    return codice(esito);
}

} // namespace

int comandoProgram(const QStringList &args)
{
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
    int uscita = 0;
    const std::unique_ptr<DispositivoPronto> pronto = dispositivo(o, uscita);
    if (!pronto)
        return uscita;

    InterfacciaTesto ui;
    stampaStato(ui);
    bool annullaRichiesto = false;
    // QDir joins without doubling a separator that shell completion left at
    // the end of the folder.
    const QString cartellaFile = QDir(o.value(QStringLiteral("--folder"))).filePath(QStringLiteral("Files"));
    RegistrazioneLavoro lavoro(Operazione::Programma, o);
    const Esito esito = programmaTelecomando(pronto->dispositivo(), ui, annullaRichiesto, selezione,
                                             cartellaFile, Lingua::Italiano, &lavoro.rilevato);
    const int uscitaComando = concludi(esito, *pronto, o);
    lavoro.registra(esito, selezione, {});
    return uscitaComando;
}

int comandoRead(const QStringList &args)
{
    QMap<QString, QString> o;
    if (!opzioni(args, OPZIONI_DISPOSITIVO + opzioniLavoro(), o))
        return uso("read");
    int uscita = 0;
    const std::unique_ptr<DispositivoPronto> pronto = dispositivo(o, uscita);
    if (!pronto)
        return uscita;

    InterfacciaTesto ui;
    stampaStato(ui);
    bool annullaRichiesto = false;
    Selezione letti;
    RegistrazioneLavoro lavoro(Operazione::Leggi, o);
    const Esito esito = leggiTelecomando(pronto->dispositivo(), ui, annullaRichiesto, letti, Lingua::Italiano,
                                         &lavoro.rilevato);
    if (esito == Esito::LetturaEseguita) {
        // A section whose name was lost is not an empty one.
        for (Sezione s : SEZIONI) {
            const SezioneProgramma &letta = letti[indice(s)];
            out() << nomeSezione(s) << '\t'
                  << (letta.illeggibile ? QStringLiteral("(unreadable)") : testoStampabile(letta.codice))
                  << '\n';
        }
    }
    const int uscitaComando = concludi(esito, *pronto, o);
    lavoro.registra(esito, {}, letti);
    return uscitaComando;
}

} // namespace vardo::cli
