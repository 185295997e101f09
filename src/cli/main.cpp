#include "cli/Comandi.h"
#include "cli/Uscita.h"

#include "catalogue/Testo.h"

#include <QCoreApplication>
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
        err() << "vardo-cli: cannot write to standard output\n";
        esito = vardo::USCITA_IO;
    }
    err().flush();
    return esito;
}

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
  vardo-cli suggest FILE.dat (--all | --brand LINE | --brand-name NAME) TEXT
                                                 when the search lists nothing, the
                                                 models a small edit away:
                                                 ENTRY<TAB>MODEL<TAB>DISTANCE
  vardo-cli resolve FILE.dat ENTRY               what the result windows receive
  vardo-cli code TEXT                            take a code apart
  vardo-cli program --folder DIR [--tv CODE] [--sat CODE] [--tv2 CODE] [--ddt CODE]
                    [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]
                    [--pace immediate|real] [--journal FILE] [--drop-section SECTION]
  vardo-cli read [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]
                 [--pace immediate|real] [--journal FILE] [--drop-section SECTION]
  vardo-cli history [--limit N] [--json] [--journal FILE]
                                                 the job journal, newest first
  vardo-cli history show JOB [--json] [--journal FILE]
                                                 one job in full
  vardo-cli sheet JOB OUT.pdf [--lang it|en] [--journal FILE] [--folder DIR]
                                                 the customer's job sheet (A4 PDF)
  vardo-cli doctor [--simulate 1|2|3|none|unplugged] [--state FILE] [--folder DIR]
                   [--journal FILE]              check programmer, remote, journal
                                                 and catalogue, with the fix

program and read record one job each in the journal (--journal FILE, else
giornale.sqlite in the user's data folder); a job whose record cannot be
written still runs, and says so on standard error. --drop-section TV, SAT,
DVD/TV2 or DDT makes the simulated remote lose that section when the session
that programmed it closes.

history prints ID, TIME, COMMAND, KIND, IDENTIFICATION, RESULT, VERIFICATION,
WRITTEN and AFTER (SECTION=CODE;...); with --json one object per line with
id, time (ISO 8601), command (program, read, restore), kind, identification,
result, result_text, verified (true, false or null), verification, before,
chosen, written, after (section name to code, absent sections left out),
catalogue_version, brand, model, entry, duration_ms and trace.

Output is tab-separated, one record a line: in every field, and in every value
a message quotes, a backslash, tab, line feed or carriage return is written as
\\, \t, \n or \r, any other control character as \xHH (U+0000..U+001F,
U+007F..U+009F) and a line or paragraph separator as \u2028 or \u2029.

Exit statuses of the catalogue commands (brands, search, suggest, resolve,
code and catalogue build, dump, check, generate), with the message on
standard error:
  0   success
  1   a refusal (nothing found, no suggestion, a redirect entry)
  2   bad input: a missing or malformed catalogue or CSV, one that is not a
      regular file, a text with a control character other than tab and line
      breaks (build, dump), an entry or brand line that the catalogue does
      not have
  64  a wrong command line (every command)
  74  standard output or OUT could not be written (full disk, /dev/full, an
      OUT that exists and is not a regular file)
program and read exit with the programmer's result code (0 programmed, 6 read,
1..17 a failure), 64 for a wrong command line and 74 when the state or trace
file cannot be used or standard output cannot be written.
sheet writes one job of the journal as an A4 PDF page in Italian or English
(--lang, else the system's language), with the company name and support
number of the settings (azienda, assistenza in vardo.ini of --folder, else of
vardo-cli's own folder, overridden by the user's vardo.ini) and, when that
folder's catalogue still has the job's entry, the original remote's type. OUT
is written as the catalogue commands write theirs. The journal is only read
(never created or changed). It exits 0, 1 when JOB is not in the journal or
there is no journal, 64 for a wrong command line (--lang other than it or en)
and 74 when the journal cannot be read (locked, damaged, newer) or OUT cannot
be written.
history exits 0, 1 when JOB is not in the journal, 64 for a wrong command line
and 74 when the journal cannot be used. doctor prints NAME<TAB>ok|FAIL|skip<TAB>
what it found or what to do, one check a line, and exits 0 when none failed,
1 otherwise.
)";

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> app = vardo::cli::applicazioneCli(argc, argv);
#ifdef SIGPIPE
    // A reader that goes away (| head) must not kill a run half way through a
    // remote's erase: a write to a closed pipe fails like any other output
    // error, the run goes on to its end and the command then exits 74.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // The window's name: both find the one job journal in the user's data folder.
    QCoreApplication::setApplicationName(QStringLiteral("vardo"));
    using namespace vardo::cli;
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        (args.isEmpty() ? err() : out()) << USO;
        return termina(args.isEmpty() ? vardo::USCITA_USO : ESITO_OK);
    }
    const QString comando = args.takeFirst();
    int esito = ESITO_INPUT;
    if (comando == QLatin1String("catalogue"))
        esito = comandoCatalogue(args);
    else if (comando == QLatin1String("brands"))
        esito = comandoBrands(args);
    else if (comando == QLatin1String("search"))
        esito = comandoSearch(args);
    else if (comando == QLatin1String("suggest"))
        esito = comandoSuggest(args);
    else if (comando == QLatin1String("resolve"))
        esito = comandoResolve(args);
    else if (comando == QLatin1String("code"))
        esito = comandoCode(args);
    else if (comando == QLatin1String("program"))
        esito = comandoProgram(args);
    else if (comando == QLatin1String("read"))
        esito = comandoRead(args);
    else if (comando == QLatin1String("history"))
        esito = comandoHistory(args);
    else if (comando == QLatin1String("doctor"))
        esito = comandoDoctor(args);
    else if (comando == QLatin1String("sheet"))
        esito = comandoSheet(args);
    else {
        err() << "vardo-cli: unknown command '" << vardo::testoStampabile(comando)
              << "' (see vardo-cli --help)\n";
        esito = vardo::USCITA_USO;
    }
    return termina(esito);
}
