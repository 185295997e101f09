#pragma once

// The shop's journal as the commands reach it.

#include "journal/GiornaleServer.h"

#include <QMap>
#include <functional>
#include <memory>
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

// The shop's journal for a command that lists jobs: used with
// --journal-server, or with the setting when no --journal names a local
// file. nullptr when there is none, or when it cannot be read: then (a note
// printed on standard error) the caller lists this counter's own journal.
// `banco` is set to this counter's name whenever a server is set.
// doctor's checks of the shop's journal: the connection, TLS, the role's
// rights and the schema version, one riga(NAME, 0 ok | 1 FAIL | 2 skip,
// DETAIL) each.
void controllaNegozio(const QMap<QString, QString> &opzioni,
                      const std::function<void(const char *, int, const QString &)> &riga);

// With `soloServer` (history --server-only) a server that cannot be read
// is an error (uscita USCITA_IRRAGGIUNGIBILE, or USCITA_RIFIUTATO_SERVER when
// it answered and refused), and so is none set (USCITA_CONFIGURAZIONE).
std::unique_ptr<Giornale> giornaleDelNegozio(const QMap<QString, QString> &opzioni, int &uscita,
                                             QString &banco, bool soloServer = false);

} // namespace vardo::cli
