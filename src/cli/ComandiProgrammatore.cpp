#include "cli/Comandi.h"

// Placeholder until this command group lands.
namespace vardo::cli {
int comandoProgram(const QStringList &) { err() << "vardo-cli: this command is not available yet\n"; return ESITO_INPUT; }
int comandoRead(const QStringList &) { err() << "vardo-cli: this command is not available yet\n"; return ESITO_INPUT; }
}
