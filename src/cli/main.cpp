#include "cli/Comandi.h"
#include "cli/Uscita.h"

#include "catalogue/Testo.h"
#include "common/FlussiStandard.h"
#include "common/Traduzione.h"

#include <QCoreApplication>
#include <QLocale>
#include <csignal>
#include <cstdio>

namespace vardo::cli
{

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

} // namespace vardo::cli

namespace
{

// Output that did not reach its file (a full disk, /dev/full) must not pass for
// a complete answer, whatever the command said.
int termina(int esito)
{
    using namespace vardo::cli;
    out().flush();
    if (out().status() != QTextStream::Ok) {
        err() << "vardo-cli: "
              << vardo::tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile scrivere sullo standard output"))
              << '\n';
        esito = vardo::cli::USCITA_IO;
    }
    err().flush();
    return esito;
}

} // namespace

int main(int argc, char *argv[])
{
    vardo::flussiStandardBinari();
    const std::unique_ptr<QCoreApplication> app = vardo::cli::applicazioneCli(argc, argv);
#ifdef SIGPIPE
    // A reader that goes away (| head) must not kill a run half way through a
    // remote's erase: a write to a closed pipe fails like any other output
    // error, the run goes on to its end and the command then exits 74.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
    // Nor must a file-size limit (ulimit -f) kill it after the remote was
    // written and before its state and record are kept: the write fails and
    // the command says so.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The window's name: both find the one job journal in the user's data folder.
    QCoreApplication::setApplicationName(QStringLiteral("vardo"));
    // The messages in the system's language, as the window would speak.
    vardo::impostaTraduzione(vardo::linguaDaSistema(QLocale::system().uiLanguages()));
    using namespace vardo::cli;
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        (args.isEmpty() ? err() : out()) << testoAiuto();
        return termina(args.isEmpty() ? vardo::cli::USCITA_USO : USCITA_OK);
    }
    const QString nome = args.takeFirst();
    int esito = USCITA_INPUT;
    if (const Comando *c = comando(nome)) {
        esito = c->esegui(args);
    } else {
        err() << "vardo-cli: "
              << vardo::tradotto(
                     QT_TRANSLATE_NOOP("vardo", "comando sconosciuto '%1' (vedi vardo-cli --help)"))
                     .arg(vardo::testoStampabile(nome))
              << '\n';
        esito = vardo::cli::USCITA_USO;
    }
    return termina(esito);
}
