#pragma once

#include "journal/Lavoro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace vardo
{

// The job journal: one record per program, read or restore run, kept in an
// SQLite file through Qt SQL so that the window and any number of vardo-cli
// processes can write to one file at the same time.
//
// - The file is in WAL mode; each record is one write transaction, taken up
//   front (BEGIN IMMEDIATE), so two writers queue instead of failing half way.
//   A writer that finds the file busy waits and retries for a while; it never
//   reports a lock as an error unless the wait runs out.
// - The schema carries its version in PRAGMA user_version; an older journal is
//   migrated in place, a journal written by a newer program is never written.
// - A file that is damaged or not a database is set aside under a new name
//   (never deleted), a fresh journal is started in its place and avviso()
//   says so once.
//
// Every query of the journal lives in Giornale.cpp and sticks to SQL that
// PostgreSQL takes too, so another Qt driver can stand behind the same class;
// the few SQLite-only statements (pragmas, BEGIN IMMEDIATE, the id column)
// are named there.
// What the history lists: jobs whose brand, model, identification or any
// section's code contains `testo` (case aside), started on a day from `dal`
// to `al` (local days, both included; a null date is no bound).
struct FiltroLavori {
    QString testo;
    QDate dal;
    QDate al;
    bool vuoto() const { return testo.trimmed().isEmpty() && dal.isNull() && al.isNull(); }
};

class Giornale
{
public:
    // The schema this program writes.
    static constexpr int VERSIONE_SCHEMA = 1;

    explicit Giornale(QString percorso);
    ~Giornale();
    Giornale(const Giornale &) = delete;
    Giornale &operator=(const Giornale &) = delete;

    // Opens the journal, creating it (and its folder) or migrating it. False
    // with errore() set when it cannot be used: an empty path, a folder or a
    // special file, a folder that cannot be written, a newer schema.
    [[nodiscard]] bool apri();

    // Why the last call failed, in English for the terminal or a log; empty
    // after a success.
    QString errore() const { return m_errore; }
    // Set by apri() when it set a damaged file aside; empty otherwise.
    QString avviso() const { return m_avviso; }
    QString percorso() const { return m_percorso; }

    // Appends the job (its id is ignored) and returns the id it got.
    [[nodiscard]] std::optional<qint64> registra(const Lavoro &lavoro);

    // At most `limite` jobs (all when limite <= 0), newest first, only those
    // older than `primaDi` when it is given (> 0): one page of the history.
    [[nodiscard]] std::optional<QList<Lavoro>> elenco(int limite, qint64 primaDi = 0);

    // One page of the jobs the filter lets through, newest first, older than
    // `primaDi` when it is given (> 0). The filter is part of the query: the
    // journal is never read whole.
    [[nodiscard]] std::optional<QList<Lavoro>> elenco(int limite, qint64 primaDi, const FiltroLavori &filtro);

    // How a reader that must not change the file found it.
    enum class Lettura {
        Pronto,      // open; the jobs can be listed
        Mancante,    // there is no journal file yet
        Vuoto,       // a file with no journal in it yet (nothing recorded)
        Occupato,    // another program holds the file locked
        PiuNuovo,    // written by a newer program: not read, not touched
        Danneggiato, // not a journal database, or damaged
        Illeggibile, // cannot be opened (permissions, a folder, a device)
    };
    // Opens the journal for reading only: nothing is created, migrated, set
    // aside or written, whatever the file holds. errore() tells the details.
    [[nodiscard]] Lettura apriInLettura();

    // The job with this id: false on a journal error; `trovato` empty when
    // there is no such job.
    [[nodiscard]] bool cerca(qint64 id, std::optional<Lavoro> &trovato);

    // True when a job could be written now: a write transaction is taken and
    // undone, nothing changes. errore() says why not.
    [[nodiscard]] bool provaScrittura();

    // How long one statement lets SQLite wait for a busy file, and how long a
    // writer keeps retrying in all before it gives up (tests shorten them).
    // Set before apri().
    void impostaAttese(int occupatoMs, int totaleMs);

    // The journal in the user's data folder.
    static QString percorsoPredefinito();

private:
    struct Connessione;
    bool aprendo();
    // What a read-only look at the file finds before a writing connection
    // opens it.
    struct Sonda {
        bool danneggiato = false;
        int versione = -1; // -1: not read
    };
    Sonda sonda() const;
    bool mettiDaParte(const QString &motivo);
    void chiudi();

    QString m_percorso;
    bool m_senzaTabella = false; // opened for reading a file with no journal yet
    QString m_errore;
    QString m_avviso;
    int m_occupatoMs = 2000;
    int m_totaleMs = 60000;
    std::unique_ptr<Connessione> c;
};

} // namespace vardo
