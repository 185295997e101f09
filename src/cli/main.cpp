#include "cli/Comandi.h"

#include <QCoreApplication>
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

const char *const USO = R"(vardo-cli: command-line tools of the Vardo catalogue and programmer

usage:
  vardo-cli catalogue build FILE.csv OUT.dat     catalogue from a UTF-8 CSV
  vardo-cli catalogue dump FILE.dat              the catalogue as CSV
  vardo-cli catalogue check FILE.dat             validate and count
  vardo-cli catalogue generate --entries N --seed S OUT.dat
                                                 synthetic catalogue
  vardo-cli brands FILE.dat                      brand list: LINE<TAB>ENTRY
  vardo-cli search FILE.dat (--all | --brand LINE | --brand-name NAME) [MODEL TEXT]
                                                 model search: ENTRY<TAB>MODEL
  vardo-cli resolve FILE.dat ENTRY               what the result windows receive
  vardo-cli code TEXT                            take a code apart
  vardo-cli program --folder DIR [--tv CODE] [--sat CODE] [--tv2 CODE] [--ddt CODE]
                    [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]
                    [--pace immediate|real]
  vardo-cli read [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]
                 [--pace immediate|real]

Catalogue commands exit 0 on success, 1 on a refusal (nothing found), 2 on bad
input or a bad file, with the message on standard error. program and read exit
with the programmer's result code (0 programmed, 6 read, 1..17 a failure), 64
for a wrong command line and 74 when the state or trace file cannot be used.
)";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    using namespace vardo::cli;
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        (args.isEmpty() ? err() : out()) << USO;
        return args.isEmpty() ? ESITO_INPUT : ESITO_OK;
    }
    const QString comando = args.takeFirst();
    int esito = ESITO_INPUT;
    if (comando == QLatin1String("catalogue"))
        esito = comandoCatalogue(args);
    else if (comando == QLatin1String("brands"))
        esito = comandoBrands(args);
    else if (comando == QLatin1String("search"))
        esito = comandoSearch(args);
    else if (comando == QLatin1String("resolve"))
        esito = comandoResolve(args);
    else if (comando == QLatin1String("code"))
        esito = comandoCode(args);
    else if (comando == QLatin1String("program"))
        esito = comandoProgram(args);
    else if (comando == QLatin1String("read"))
        esito = comandoRead(args);
    else
        err() << "vardo-cli: unknown command '" << comando << "' (see vardo-cli --help)\n";
    out().flush();
    err().flush();
    return esito;
}
