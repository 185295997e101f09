#pragma once

#include "journal/Lavoro.h"
#include "journal/PaginaElenco.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vardo
{

// What the history lists: jobs whose brand, model, identification or any
// section's code contains `testo` (case aside), started on a day from `dal`
// to `al` (local days, both included; a null date is no bound).
struct FiltroLavori {
    QString testo;
    QDate dal;
    QDate al;
    // Only this counter's jobs (the shop's journal); empty for every counter.
    // Initialised here so that a filter written as {testo, dal, al} stays whole.
    QString banco = {};
    bool vuoto() const { return testo.trimmed().isEmpty() && dal.isNull() && al.isNull() && banco.isEmpty(); }
};

// The longest text a record keeps (a longer one is stored cut, ending with
// SEGNO_TAGLIO: no real brand, model, code, name read back or path is near
// it), the longest a listing shows, and the mark a cut text ends with.
inline constexpr int LUNGHEZZA_RECORD = 4096;
inline constexpr int LUNGHEZZA_ELENCO = 1000;
inline constexpr char16_t SEGNO_TAGLIO = u'\u2026';

// The job journal as the jobs and the readers see it: a store of records,
// whatever keeps them (a local SQLite file, a shop's database server, a fake
// in the tests). Nothing here is about files.
//
// A writer calls apri() and then registra(); a reader calls apriInLettura()
// and then elenco() or cerca(), and never creates or changes anything.
class Giornale
{
public:
    virtual ~Giornale() = default;

    // Where the journal is, as the user reads it in a message (a path, a
    // server); data, never markup.
    [[nodiscard]] virtual QString descrizione() const = 0;

    // Opens the journal for writing, creating or migrating it as the store
    // needs. False with errore() set when it cannot be used.
    [[nodiscard]] virtual bool apri() = 0;

    // How a reader found the journal.
    enum class Lettura {
        Pronto,      // open; the jobs can be listed
        Mancante,    // there is no journal yet
        Vuoto,       // a store with nothing recorded yet
        Occupato,    // another program holds it locked
        PiuNuovo,    // written by a newer program: not read, not touched
        Danneggiato, // not a journal, or damaged
        Illeggibile, // cannot be opened (permissions, a folder, a device)
    };
    // Opens the journal for reading only: nothing is created, migrated, set
    // aside or written, whatever the store holds, and a store that cannot be
    // written (a read-only folder, a full disk) is read all the same.
    // errore() tells the details; avviso() what was found but did not stop
    // the reading (damage: the records concerned are listed as unreadable).
    [[nodiscard]] virtual Lettura apriInLettura() = 0;

    // The checks a writer makes at apri(), made without changing anything:
    // Pronto when a job could be recorded as the store is, Mancante when the
    // writer would start a new journal, Danneggiato when it would set the
    // store aside first (errore() says why), Illeggibile when it could not
    // write there at all. avviso() tells what a writer would tell the user.
    // A store with no files of its own to check answers as its reader does.
    [[nodiscard]] virtual Lettura esamina() { return apriInLettura(); }

    // Why the last call failed, in English for the terminal or a log; empty
    // after a success.
    [[nodiscard]] virtual QString errore() const = 0;
    // A note to tell the user once (a damaged journal set aside by apri());
    // empty otherwise.
    [[nodiscard]] virtual QString avviso() const = 0;

    // Appends the job and returns the number the dealer sees; its texts are
    // kept up to LUNGHEZZA_RECORD characters each. The record's
    // `uid` (unique across journals and machines) makes this idempotent:
    // a job already there under that uid is not added again, and its number
    // is returned. The record's `id` is ignored.
    [[nodiscard]] virtual std::optional<qint64> registra(const Lavoro &lavoro) = 0;

    // One page of the jobs the filter lets through, newest first: at most
    // `limite` (all when limite <= 0), older than `primaDi` when it is given
    // (> 0). The journal is never read whole, and no text of a listed record
    // is longer than LUNGHEZZA_ELENCO characters (a longer one is cut and
    // ends with SEGNO_TAGLIO), so that a page's memory does not follow what
    // its records hold. A record or a stretch of records that cannot be read
    // is listed as such (Lavoro::illeggibile) among the others; nullopt only
    // when the store itself cannot be read.
    [[nodiscard]] virtual std::optional<QList<Lavoro>> elenco(int limite, qint64 primaDi,
                                                              const FiltroLavori &filtro) = 0;
    [[nodiscard]] std::optional<QList<Lavoro>> elenco(int limite, qint64 primaDi = 0)
    {
        return elenco(limite, primaDi, FiltroLavori{});
    }
    // The same page for a reader that prints it: the same records in the
    // same order, the plain ones kept as their stored bytes (PaginaElenco).
    // A store that has no cheaper way gives every record as elenco() does.
    [[nodiscard]] virtual std::optional<PaginaElenco> elencoDaStampare(int limite, qint64 primaDi,
                                                                       const FiltroLavori &filtro);

    // The job with this number, whole: false on a journal error; `trovato`
    // empty when there is no such job, with `illeggibile` set when the record
    // is there but cannot be read.
    [[nodiscard]] virtual bool cerca(qint64 id, std::optional<Lavoro> &trovato) = 0;
    // The job with this uid, the same way: a job's one name across journals
    // and counters (numbers are each journal's own).
    [[nodiscard]] virtual bool cercaUid(const QString &uid, std::optional<Lavoro> &trovato) = 0;

    // True when a job could be written now; nothing changes. errore() says
    // why not.
    [[nodiscard]] virtual bool provaScrittura() = 0;

    // How long one call waits for a busy store, and how long a writer keeps
    // retrying in all before it gives up (readers in a window wait little).
    // Set before apri().
    virtual void impostaAttese(int occupatoMs, int totaleMs) = 0;
};

// Where the jobs are recorded, obtained once from the settings or the
// command line (--journal) and handed to whoever records or lists: the one
// place that knows which store stands behind the interface. Each use opens
// a journal of its own (a window's reader and a job's writer never share a
// connection).
class FonteGiornale
{
public:
    // The SQLite journal in the user's data folder.
    FonteGiornale();
    // The SQLite journal at `percorso`, as given (an empty path is an error
    // when the journal is opened).
    explicit FonteGiornale(QString percorso);
    // Any other store: `crea` makes one journal for one use.
    FonteGiornale(std::function<std::unique_ptr<Giornale>()> crea, QString descrizione);

    [[nodiscard]] std::unique_ptr<Giornale> apri() const;
    // Where it is, for messages.
    [[nodiscard]] QString descrizione() const;
    // The local file behind it; empty for another store.
    [[nodiscard]] QString percorso() const { return m_percorso; }

private:
    std::function<std::unique_ptr<Giornale>()> m_crea;
    QString m_percorso;
    QString m_descrizione;
};

} // namespace vardo
