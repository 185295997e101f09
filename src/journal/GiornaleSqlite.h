#pragma once

#include "journal/Giornale.h"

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
// - Each journal has an identity of its own (a random text in the table
//   giornale_info, rewritten with the last number by every record, so that
//   every transaction in the write-ahead log carries it): a -wal beside the
//   file that shows another identity, or cannot be read, is not the
//   journal's and is never applied. A writer sets it aside, a reader reads
//   the file without it.
// - A writer checks the file before it writes (its header against its size,
//   PRAGMA quick_check, the write-ahead log) and the row it wrote (read back
//   in the same transaction). A file that is damaged, cut short or not a
//   journal is set aside with its -wal and -shm under a new name (never
//   deleted), a fresh journal is started in its place, numbered on from the
//   highest number known (the file FILE-numero keeps the last one given, so
//   that a journal cut short does not give its numbers again), and avviso()
//   says so once.
// - A reader opens the file read-only; with no write-ahead log beside it, as
//   an immutable file, so that it needs no -shm and reads a journal in a
//   read-only folder or on a full disk. While it reads it holds SQLite's
//   shared lock on the file (no writer folds its log in meanwhile), and it
//   opens the file again once it changed.
//
// The SQLite-only statements (pragmas, BEGIN IMMEDIATE, the id column) are
// named at the top of GiornaleSqlite.cpp.
class GiornaleSqlite : public Giornale
{
public:
    // The schema this program writes.
    static constexpr int VERSIONE_SCHEMA = 3;

    explicit GiornaleSqlite(QString percorso);
    ~GiornaleSqlite() override;
    GiornaleSqlite(const GiornaleSqlite &) = delete;
    GiornaleSqlite &operator=(const GiornaleSqlite &) = delete;

    QString descrizione() const override { return m_percorso; }

    // Opens the journal, creating it (and its folder) or migrating it. False
    // with errore() set when it cannot be used: an empty path, a folder or a
    // special file, a folder that cannot be written, a newer schema.
    [[nodiscard]] bool apri() override;
    [[nodiscard]] Lettura apriInLettura() override;
    [[nodiscard]] Lettura esamina() override;

    QString errore() const override { return m_errore; }
    QString avviso() const override { return m_avviso; }
    QString percorso() const { return m_percorso; }

    [[nodiscard]] std::optional<qint64> registra(const Lavoro &lavoro) override;
    using Giornale::elenco;
    [[nodiscard]] std::optional<QList<Lavoro>> elenco(int limite, qint64 primaDi,
                                                      const FiltroLavori &filtro) override;
    [[nodiscard]] std::optional<PaginaElenco> elencoDaStampare(int limite, qint64 primaDi,
                                                               const FiltroLavori &filtro) override;
    [[nodiscard]] bool cerca(qint64 id, std::optional<Lavoro> &trovato) override;
    [[nodiscard]] bool cercaUid(const QString &uid, std::optional<Lavoro> &trovato) override;
    // A write transaction is taken and undone.
    [[nodiscard]] bool provaScrittura() override;
    // How long one statement lets SQLite wait for a busy file, and how long a
    // writer keeps retrying in all before it gives up.
    void impostaAttese(int occupatoMs, int totaleMs) override;

    // The journal in the user's data folder.
    static QString percorsoPredefinito();

    struct Connessione;
    struct Esame;

private:
    std::optional<PaginaElenco> elencoIn(int limite, qint64 primaDi, const FiltroLavori &filtro,
                                         bool daStampare);
    bool cercaPer(const QString &colonna, const QVariant &chiave, std::optional<Lavoro> &trovato);
    bool aprendo();
    bool mettiDaParte(const QString &motivo);
    bool mettiDaParteRegistro(const QString &motivo);
    std::optional<qint64> scriviRecord(const Lavoro &lavoro, QString &diverso);
    void chiudi();

    QString m_percorso;
    bool m_senzaTabella = false;      // opened for reading a file with no journal yet
    int m_versione = VERSIONE_SCHEMA; // of the journal open
    qint64 m_ultimoPrecedente = 0;    // the last number of a journal set aside
    // The file as a reader of the file alone found it: read without locks,
    // it is opened again once it changes (a job wrote meanwhile).
    QByteArray m_impronta;
    QByteArray improntaFile() const;
    bool aggiornaLettura();
    QString m_errore;
    QString m_avviso;
    int m_occupatoMs = 2000;
    int m_totaleMs = 60000;
    std::unique_ptr<Connessione> c;
};

} // namespace vardo
