#include "cli/Comandi.h"
#include "cli/Uscita.h"

#include "common/Traduzione.h"

#include <cstring>

namespace vardo::cli
{

namespace
{

// The commands in the order --help lists them.
const Comando COMANDI[] = {
    {.nome = "catalogue",
     .uso = nullptr,
     .aiuto = R"(  vardo-cli catalogue build FILE.csv OUT.dat     catalogue from a UTF-8 CSV
  vardo-cli catalogue dump FILE.dat              the catalogue as CSV
  vardo-cli catalogue check FILE.dat             validate and count
  vardo-cli catalogue generate --entries N --seed S OUT.dat
                                                 synthetic catalogue
)",
     .esegui = comandoCatalogue},
    {.nome = "brands",
     .uso = "brands FILE.dat",
     .aiuto = R"(  vardo-cli brands FILE.dat                      brand list: LINE<TAB>ENTRY
)",
     .esegui = comandoBrands},
    {.nome = "search",
     .uso = "search FILE.dat (--all | --brand LINE | --brand-name NAME) [MODEL TEXT]",
     .aiuto = R"(  vardo-cli search FILE.dat (--all | --brand LINE | --brand-name NAME) [MODEL TEXT]
                                                 model search: ENTRY<TAB>MODEL
)",
     .esegui = comandoSearch},
    {.nome = "suggest",
     .uso = "suggest FILE.dat (--all | --brand LINE | --brand-name NAME) TEXT",
     .aiuto = R"(  vardo-cli suggest FILE.dat (--all | --brand LINE | --brand-name NAME) TEXT
                                                 when the search lists nothing, the
                                                 models a small edit away:
                                                 ENTRY<TAB>MODEL<TAB>DISTANCE
)",
     .esegui = comandoSuggest},
    {.nome = "resolve",
     .uso = "resolve FILE.dat ENTRY",
     .aiuto = R"(  vardo-cli resolve FILE.dat ENTRY               what the result windows receive
)",
     .esegui = comandoResolve},
    {.nome = "code",
     .uso = "code TEXT",
     .aiuto = R"(  vardo-cli code TEXT                            take a code apart
)",
     .esegui = comandoCode},
    {.nome = "program",
     .uso = "program --folder DIR [--tv CODE] [--sat CODE] [--tv2 CODE] [--ddt CODE]\n"
            "                 [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE] [--pace "
            "immediate|real]\n"
            "                 [--journal FILE] [--drop-section SECTION] [--no-verify]",
     .aiuto = R"(  vardo-cli program --folder DIR [--tv CODE] [--sat CODE] [--tv2 CODE] [--ddt CODE]
                    [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]
                    [--pace immediate|real] [--journal FILE] [--drop-section SECTION]
                    [--no-verify]
)",
     .esegui = comandoProgram},
    {.nome = "read",
     .uso = "read [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE] [--pace immediate|real]\n"
            "                 [--journal FILE] [--drop-section SECTION]",
     .aiuto = R"(  vardo-cli read [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]
                 [--pace immediate|real] [--journal FILE] [--drop-section SECTION]
)",
     .esegui = comandoRead},
    {.nome = "restore",
     .uso = "restore JOB --folder DIR [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]\n"
            "                 [--pace immediate|real] [--journal FILE] [--no-verify]",
     .aiuto = R"(  vardo-cli restore JOB --folder DIR [--simulate 1|2|3|none|unplugged] [--state FILE]
                    [--trace FILE] [--pace immediate|real] [--journal FILE] [--no-verify]
                                                 write back what the remote held
                                                 before job JOB (its number or UID)
)",
     .esegui = comandoRestore},
    {.nome = "history",
     .uso = "history [--limit N] [--json] [--counter NAME] [--search TEXT] [--from DAY] [--to DAY]\n"
            "       [--before JOB] [--journal FILE] [--journal-server CONNINFO] [--server-only]\n"
            "       vardo-cli history show JOB [--json] [--journal FILE] [--journal-server CONNINFO]",
     .aiuto = R"(  vardo-cli history [--limit N] [--json] [--counter NAME] [--search TEXT]
                    [--from DAY] [--to DAY] [--before JOB] [--journal FILE]
                    [--journal-server CONNINFO] [--server-only]
                                                 the job journal, newest first
  vardo-cli history show JOB [--json] [--journal FILE] [--journal-server CONNINFO]
                                                 one job in full
)",
     .esegui = comandoHistory},
    {.nome = "sheet",
     .uso = "sheet JOB (OUT.pdf | --print [QUEUE]) [--lang it|en] [--journal FILE] [--folder DIR]",
     .aiuto = R"(  vardo-cli sheet JOB OUT.pdf [--lang it|en] [--journal FILE] [--folder DIR]
                                                 the customer's job sheet (A4 PDF)
  vardo-cli sheet JOB --print [QUEUE] [--lang it|en] [--journal FILE]
                   [--folder DIR]                the same page to a printer
)",
     .esegui = comandoSheet},
    {.nome = "doctor",
     .uso = "doctor [--simulate 1|2|3|none|unplugged] [--state FILE] [--folder DIR] [--journal FILE]\n"
            "       [--journal-server CONNINFO]",
     .aiuto = R"(  vardo-cli doctor [--simulate 1|2|3|none|unplugged] [--state FILE] [--folder DIR]
                   [--journal FILE] [--journal-server CONNINFO]
                                                 check programmer, remote, journal,
                                                 the shop's journal and catalogue, with the fix
)",
     .esegui = comandoDoctor},
    {.nome = "journal",
     .uso = "journal server-sql\n"
            "       vardo-cli journal status [--journal FILE] [--journal-server CONNINFO] [--counter NAME]\n"
            "       vardo-cli journal sync [--check] [--journal FILE] [--journal-server CONNINFO] [--counter "
            "NAME]",
     .aiuto = R"(  vardo-cli journal server-sql                   the shop's journal schema, for psql
  vardo-cli journal status [--journal FILE] [--journal-server CONNINFO]
                                                 records not yet sent, the server's state
  vardo-cli journal sync [--check] [--journal FILE] [--journal-server CONNINFO]
                                                 send them now (--check: send again
                                                 what the server lacks)
)",
     .esegui = comandoJournal},
};

const char *const TESTA_AIUTO = R"(vardo-cli: command-line tools of the Vardo catalogue and programmer

usage:
)";

const char *const CODA_AIUTO = R"(
program, read and restore record one job each in the journal (--journal
FILE, else giornale.sqlite in the user's data folder); a job whose record
cannot be written still runs, and says so on standard error. Before it
writes, program reads what the remote holds (the snapshot, kept in the
record); after a run that ended well it reads the remote again and compares
(--no-verify: not). restore JOB writes back the sections job JOB's snapshot
held, from the data files of --folder, to the same remote only (kind and
identification); it names the sections it cannot write back (empty before,
no data file) and writes none of those. --drop-section TV, SAT,
DVD/TV2 or DDT makes the simulated remote lose that section when the session
that programmed it closes.

history prints ID, TIME, COMMAND, KIND, IDENTIFICATION, RESULT (the job's
final outcome), VERIFICATION, WRITTEN, AFTER, UID, BEFORE, NAMES_BEFORE,
NAMES_AFTER and DIFFERING: codes in WRITTEN, AFTER and BEFORE, the names read
from the remote in NAMES_BEFORE and NAMES_AFTER (SECTION=VALUE;..., a ";" or
"=" in a value written \x3B or \x3D, "?" a code that could not be told),
the sections that did not verify or were not restored in DIFFERING (a,b). A
record that cannot be read is listed with the command "unreadable" and
nothing else, the reason on standard error, and the rest is listed. With
--json one object per line with id, uid, time (ISO 8601), command (program,
read, restore), kind, identification, result, result_text (with the sections
concerned), verified (true, false or null), verification, differing, before,
chosen, written, after (section name to code, absent sections left out),
names_before, names_after (section name to name read), catalogue_version,
brand, model, entry, duration_ms and trace; an unreadable record is
{"id":N,"unreadable":REASON}. A text longer than 1000 characters is cut and
ends with U+2026. history, history show and sheet only read the journal
(never create, migrate, set aside or change a file) and read it in a
read-only folder or on a full disk; doctor makes the checks a job makes
before it records, without changing anything.
With a shop's journal set (giornale_server, or --journal-server) history
lists every counter's jobs from the server, numbered by the server, with
COUNTER last (counter in JSON); --counter NAME keeps one counter's. When the
server cannot be read it says so on standard error and lists this counter's
own journal; with --server-only it lists nothing and exits 75 (cannot be
reached) or 77 (answered and refused). --search TEXT keeps the jobs whose
brand, model, identification or a section's code holds TEXT (case aside),
--from and --to DAY (YYYY-MM-DD, local days, both included) those started
from or to that day, --before JOB those numbered below JOB (the next page
after a --limit).

journal sync copies the records of this counter's journal that the shop's
journal (giornale_server in the settings, or --journal-server: a libpq
connection string without a password, which goes in libpq's password or
service file) does not hold yet; banco in the settings, or --counter, names
this counter (default: the host name). It exits 0 when every record is on the server, 75 when the
server cannot be reached (nothing is lost: try later), 77 when it answered
and refused (rights, schema), 78 for a setting that cannot be used and 74
when the local journal cannot be read. journal status prints unsent<TAB>N,
counter<TAB>NAME and server<TAB>ok|unreachable|refused|none<TAB>why.

Output is tab-separated, one record a line: in every field, and in every value
a message quotes, a backslash, tab, line feed or carriage return is written as
\\, \t, \n or \r, any other control character as \xHH (U+0000..U+001F,
U+007F..U+009F), a line or paragraph separator, a format character (bidi
controls such as U+202E, zero-width joiners, U+FEFF) or a lone surrogate as
\uXXXX, a format character past U+FFFF as \UXXXXXXXX.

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
program, read and restore exit with the job's outcome, the same the window
shows and the journal records (0 programmed, 6 read, 1..17 a failure of the
run; 18 the verification found the remote otherwise than written, 19 the
verification could not read the remote, 20 restore found another remote than
the job's, 21 restore had nothing it could write back (the remote is not
touched), 22 restore ran but the remote does not hold the snapshot again, 23
stopped by a second signal after writing had begun, 24 the simulated remote's
state could not be kept); 128 + the signal (130 SIGINT, 143 SIGTERM, 129
SIGHUP) when a signal stopped the job before it wrote anything; 64 for a wrong
command line or a code no data file can be named after; 66 when restore's JOB
is not in the journal; 74 when the state or trace file cannot be used or
standard output cannot be written. A first SIGINT, SIGTERM or SIGHUP stops a
job that has written nothing yet, and otherwise lets it finish and verify; a
second stops it at the next exchange. Every job is recorded.
sheet writes one job of the journal as an A4 PDF page in Italian or English
(--lang, else the system's language), with the company name and support
number of the settings (azienda, assistenza in vardo.ini of --folder, else of
vardo-cli's own folder, overridden by the user's vardo.ini) and, when that
folder's catalogue still has the job's entry, the original remote's type. OUT
is written as the catalogue commands write theirs. The journal is only read
(never created or changed). It exits 0, 1 when JOB is not in the journal or
there is no journal, 64 for a wrong command line (--lang other than it or en)
and 74 when the journal cannot be read (locked, damaged, newer) or OUT cannot
be written. With --print the same PDF page goes to the print queue QUEUE, else
to the system's default queue, and the queue and job are printed; it exits 69
when there is no such queue (or no default one) and 74 when the job cannot be
sent.
history exits 0, 1 when JOB is not in the journal or there is no journal, 64
for a wrong command line and 74 when the journal cannot be read or is damaged
(what can be read is listed first) or has a -wal beside it that is not its
own; history show exits 74 for a job that cannot be read. doctor prints NAME<TAB>ok|FAIL|skip<TAB>
what it found or what to do, one check a line, and exits 0 when none failed,
1 otherwise.
)";

} // namespace

std::span<const Comando> comandi()
{
    return COMANDI;
}

const Comando *comando(const QString &nome)
{
    for (const Comando &c : COMANDI)
        if (nome == QLatin1String(c.nome))
            return &c;
    return nullptr;
}

int uso(const char *nome)
{
    for (const Comando &c : COMANDI)
        if (std::strcmp(c.nome, nome) == 0 && c.uso)
            err() << tradotto(QT_TRANSLATE_NOOP("vardo", "uso: vardo-cli %1")).arg(QString::fromUtf8(c.uso))
                  << '\n';
    return USCITA_USO;
}

QString testoAiuto()
{
    QString testo = QString::fromUtf8(TESTA_AIUTO);
    for (const Comando &c : COMANDI)
        testo += QString::fromUtf8(c.aiuto);
    return testo + QString::fromUtf8(CODA_AIUTO);
}

} // namespace vardo::cli
