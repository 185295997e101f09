#pragma once

#include "journal/PaginaElenco.h"

#include <QString>
#include <QVariantList>

class QSqlDatabase;

namespace vardo::elencodiretto
{

// A page of the listing read through SQLite's own interface, past Qt SQL's
// conversion of every value into a QVariant and a UTF-16 string: only on a
// connection whose SQLite is the very library this program calls (a build
// whose Qt SQL driver carries its own copy of SQLite reads through Qt SQL
// alone). Nothing here decides what a record is: a page holds only plain
// records, and any other answer sends the caller to its Qt SQL reading.
enum class Esito {
    Letta,       // the page is read, every record of it plain
    NonSemplice, // a record is not plain: the page is to be read through Qt SQL
    Fallita,     // SQLite failed (busy, damaged, ...): the same, which tells why
};

// The connection's SQLite handle for leggi(); nullptr when it cannot be used.
[[nodiscard]] void *maniglia(const QSqlDatabase &db);

// Runs `sql` (a SELECT of the journal's columns by their names, version 2
// or later, each text whole) with `legati` bound in order, and adds its rows to
// `pagina`. On any answer but Letta, the rows added are to be dropped.
[[nodiscard]] Esito leggi(void *maniglia, const QString &sql, const QVariantList &legati,
                          PaginaElenco &pagina);

} // namespace vardo::elencodiretto
