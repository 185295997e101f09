#include "cli/Comandi.h"

// Placeholder until this command group lands.
namespace vardo::cli {
int comandoCatalogue(const QStringList &) { err() << "vardo-cli: this command is not available yet\n"; return ESITO_INPUT; }
}
