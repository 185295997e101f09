#include "cli/Comandi.h"

// Placeholder until this command group lands.
namespace vardo::cli {
int comandoBrands(const QStringList &) { err() << "vardo-cli: this command is not available yet\n"; return ESITO_INPUT; }
int comandoSearch(const QStringList &) { err() << "vardo-cli: this command is not available yet\n"; return ESITO_INPUT; }
int comandoResolve(const QStringList &) { err() << "vardo-cli: this command is not available yet\n"; return ESITO_INPUT; }
int comandoCode(const QStringList &) { err() << "vardo-cli: this command is not available yet\n"; return ESITO_INPUT; }
}
