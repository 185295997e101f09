#pragma once

#include "cli/Uscita.h"

#include <QStringList>
#include <QTextStream>
#include <memory>
#include <span>

class QCoreApplication;

namespace vardo::cli
{

// Standard output and error, UTF-8.
QTextStream &out();
QTextStream &err();

// Each takes the arguments after its command word.
int comandoCatalogue(const QStringList &args); // catalogue build|dump|check|generate
int comandoBrands(const QStringList &args);
int comandoSearch(const QStringList &args);
int comandoSuggest(const QStringList &args);
int comandoResolve(const QStringList &args);
int comandoCode(const QStringList &args);
int comandoProgram(const QStringList &args);
int comandoRead(const QStringList &args);
int comandoRestore(const QStringList &args); // restore JOB: a job's snapshot written back
int comandoHistory(const QStringList &args); // history [show JOB]: the job journal
int comandoDoctor(const QStringList &args);  // what stands between the user and a programmed remote
int comandoSheet(const QStringList &args);   // sheet JOB OUT.pdf|--print: the customer's job sheet
int comandoJournal(const QStringList &args); // journal server-sql|status|sync: the shop's journal

// One command of vardo-cli, one row of the table that the dispatcher, --help
// and the usage errors all read: the word that names it, the usage line a
// wrong command line prints after "usage: vardo-cli " (nullptr: the command
// says what is wrong itself), its lines in --help, and its handler.
struct Comando {
    const char *nome;
    const char *uso;
    const char *aiuto;
    int (*esegui)(const QStringList &args);
};

// Every command, in the order --help lists them.
std::span<const Comando> comandi();
// The command named `nome`; nullptr for an unknown word.
const Comando *comando(const QString &nome);
// Prints the usage line of the command named `nome` on standard error and
// gives the wrong-command-line status.
int uso(const char *nome);
// What --help prints.
QString testoAiuto();

// The application vardo-cli runs in: a Gui one (offscreen) for the sheet,
// which lays out text, a Core one for every other command.
std::unique_ptr<QCoreApplication> applicazioneCli(int &argc, char **argv);

} // namespace vardo::cli
