#pragma once

#include <QStringList>
#include <QTextStream>
#include <memory>

class QCoreApplication;

namespace vardo::cli
{

// Exit statuses of the catalogue commands; the programmer commands exit with
// the operation's result code.
inline constexpr int ESITO_OK = 0;
inline constexpr int ESITO_RIFIUTO = 1; // a refusal, such as "not found"
inline constexpr int ESITO_INPUT = 2;   // bad arguments, a bad file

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
int comandoHistory(const QStringList &args); // history [show JOB]: the job journal
int comandoDoctor(const QStringList &args);  // what stands between the user and a programmed remote
int comandoSheet(const QStringList &args);   // sheet JOB OUT.pdf: the customer's job sheet

// The application vardo-cli runs in: a Gui one (offscreen) for the sheet,
// which lays out text, a Core one for every other command.
std::unique_ptr<QCoreApplication> applicazioneCli(int &argc, char **argv);

} // namespace vardo::cli
