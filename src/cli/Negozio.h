#pragma once

// The shop's journal as the commands reach it.

#include "journal/GiornaleServer.h"

#include <QMap>
#include <optional>

namespace vardo::cli
{

// The server the commands use: --journal-server, else giornale_server of
// the settings, with this counter's name (banco, else the host name). nullopt
// when none is set (uscita USCITA_OK), or (message printed, uscita
// USCITA_CONFIGURAZIONE) when the setting cannot be used: a password in it,
// a string libpq would not read. Warns about a connection that may not be
// encrypted to another machine.
std::optional<ServerGiornale> serverGiornale(const QMap<QString, QString> &opzioni, int &uscita);

} // namespace vardo::cli
