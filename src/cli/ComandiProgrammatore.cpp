#include "cli/Comandi.h"

#include "programmer/Dispositivi.h"
#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"
#include "programmer/Simulatore.h"

#include <QFileInfo>
#include <QMap>
#include <memory>

namespace vardo::cli
{

namespace
{

const char *const USO_PROGRAM =
    "program --folder DIR [--tv CODE] [--sat CODE] [--tv2 CODE] [--ddt CODE]\n"
    "                 [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]";
const char *const USO_READ = "read [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]";

// Options of one command: name -> value; false (with a message) on anything
// not in `ammesse`, a repeated option or a missing value.
bool opzioni(const QStringList &args, const QStringList &ammesse, QMap<QString, QString> &valori)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &nome = args[i];
        if (!ammesse.contains(nome)) {
            err() << "vardo-cli: unknown option '" << nome << "'\n";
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

int uso(const char *riga)
{
    err() << "usage: vardo-cli " << riga << '\n';
    return ESITO_INPUT;
}

// The device a command talks to: the simulated programmer (with its remote's
// memory kept in a state file), or the real one through hidapi; optionally
// traced.
class Banco
{
public:
    bool prepara(const QMap<QString, QString> &o)
    {
        const QString simula = o.value(QStringLiteral("--simulate"));
        m_stato = o.value(QStringLiteral("--state"));
        if (o.contains(QStringLiteral("--simulate"))) {
            int tipo = -1;
            if (simula == QLatin1String("1") || simula == QLatin1String("2") || simula == QLatin1String("3"))
                tipo = simula.toInt();
            else if (simula == QLatin1String("none") || simula == QLatin1String("unplugged"))
                tipo = 0;
            if (tipo < 0) {
                err() << "vardo-cli: --simulate takes 1, 2, 3, none or unplugged\n";
                return false;
            }
            m_simulatore = std::make_unique<Simulatore>(tipo);
            m_simulatore->guasti().scollegato = simula == QLatin1String("unplugged");
            if (!m_stato.isEmpty() && QFileInfo::exists(m_stato) && !m_simulatore->carica(m_stato)) {
                err() << "vardo-cli: " << m_stato << " is not a simulated remote's state\n";
                return false;
            }
            m_dispositivo = m_simulatore.get();
        } else {
            if (!m_stato.isEmpty()) {
                err() << "vardo-cli: --state needs --simulate\n";
                return false;
            }
            m_hidapi = creaDispositivoHidapi();
            m_dispositivo = m_hidapi.get();
        }
        QString traccia = o.value(QStringLiteral("--trace"));
        if (traccia.isEmpty())
            traccia = qEnvironmentVariable("VARDO_TRACE");
        if (!traccia.isEmpty()) {
            m_traccia = std::make_unique<DispositivoTracciato>(*m_dispositivo, traccia);
            m_dispositivo = m_traccia.get();
        }
        return true;
    }

    DispositivoHid &dispositivo() { return *m_dispositivo; }

    // Keeps the simulated remote's memory for the next command.
    bool salva()
    {
        if (!m_simulatore || m_stato.isEmpty())
            return true;
        if (m_simulatore->salva(m_stato))
            return true;
        err() << "vardo-cli: cannot write " << m_stato << '\n';
        return false;
    }

private:
    std::unique_ptr<Simulatore> m_simulatore;
    std::unique_ptr<DispositivoHid> m_hidapi;
    std::unique_ptr<DispositivoTracciato> m_traccia;
    DispositivoHid *m_dispositivo = nullptr;
    QString m_stato;
};

// Every status line change on its own line, as the window would show it.
void stampaStato(InterfacciaTesto &ui)
{
    ui.allCambioStato = [](const QString &testo) {
        QString righe = testo;
        righe.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        out() << righe << '\n';
        out().flush();
    };
}

} // namespace

int comandoProgram(const QStringList &args)
{
    QMap<QString, QString> o;
    const QStringList sezioni{QStringLiteral("--tv"), QStringLiteral("--sat"), QStringLiteral("--tv2"),
                              QStringLiteral("--ddt")};
    if (!opzioni(args,
                 sezioni + QStringList{QStringLiteral("--folder"), QStringLiteral("--simulate"),
                                       QStringLiteral("--state"), QStringLiteral("--trace")},
                 o))
        return uso(USO_PROGRAM);
    if (!o.contains(QStringLiteral("--folder")))
        return uso(USO_PROGRAM);
    Selezione selezione;
    bool qualcuna = false;
    for (int i = 0; i < 4; ++i) {
        if (!o.contains(sezioni[i]))
            continue;
        selezione[std::size_t(i)] = SezioneProgramma{o.value(sezioni[i]), true};
        qualcuna = true;
    }
    if (!qualcuna) {
        err() << "vardo-cli: choose at least one section (--tv, --sat, --tv2, --ddt)\n";
        return ESITO_INPUT;
    }
    Banco banco;
    if (!banco.prepara(o))
        return ESITO_INPUT;

    InterfacciaTesto ui;
    stampaStato(ui);
    bool annullaRichiesto = false;
    const QString cartellaFile = o.value(QStringLiteral("--folder")) + QStringLiteral("/Files");
    const Esito esito =
        programmaTelecomando(banco.dispositivo(), ui, annullaRichiesto, selezione, cartellaFile);
    out() << messaggiEsito(esito) << '\n';
    if (!banco.salva())
        return ESITO_INPUT;
    return codice(esito);
}

int comandoRead(const QStringList &args)
{
    QMap<QString, QString> o;
    if (!opzioni(args, {QStringLiteral("--simulate"), QStringLiteral("--state"), QStringLiteral("--trace")},
                 o))
        return uso(USO_READ);
    Banco banco;
    if (!banco.prepara(o))
        return ESITO_INPUT;

    InterfacciaTesto ui;
    stampaStato(ui);
    bool annullaRichiesto = false;
    Selezione letti;
    const Esito esito = leggiTelecomando(banco.dispositivo(), ui, annullaRichiesto, letti);
    if (esito == Esito::LetturaEseguita) {
        const char *const nomi[] = {"TV", "SAT", "DVD/TV2", "DDT"};
        for (int i = 0; i < 4; ++i)
            out() << nomi[i] << '\t' << letti[std::size_t(i)].codice << '\n';
    }
    out() << messaggiEsito(esito) << '\n';
    if (!banco.salva())
        return ESITO_INPUT;
    return codice(esito);
}

} // namespace vardo::cli
