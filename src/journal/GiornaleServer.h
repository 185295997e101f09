#pragma once

#include "journal/Giornale.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSqlError;

namespace vardo
{

// How a counter reaches the shop's journal: a libpq connection string as
// the settings or --journal-server give it, checked, and this counter's name.
struct ServerGiornale {
    // The connection string as written in the settings.
    QString conninfo;
    // This counter's name: the login role its records are added under.
    QString banco;

    // Refusals first (a password in the string, a string libpq would not
    // read): the string and empty errore when it can be used.
    // `avviso` is set for a connection that is not encrypted to a host other
    // than this machine.
    struct Verifica {
        QString errore;
        QString avviso;
    };
    [[nodiscard]] Verifica verifica() const;

    // What the driver is given: the string with this program's own defaults
    // added where the user set none (a time limit on connecting, the login
    // role named after the counter, the program's name).
    [[nodiscard]] QString conninfoCompleta() const;

    // The server as a message names it: host, port and database, never the
    // whole string.
    [[nodiscard]] QString descrizione() const;

    [[nodiscard]] bool vuoto() const { return conninfo.trimmed().isEmpty(); }
};

// The counter's name when the settings give none: the host name.
QString bancoPredefinito();

// The setting keys, the same in vardo.ini and in the user's own file: the
// libpq connection string of the shop's journal (empty: no shop's journal)
// and this counter's name.
inline const QString CHIAVE_GIORNALE_SERVER = QStringLiteral("giornale_server");
inline const QString CHIAVE_BANCO = QStringLiteral("banco");

// The shop's journal on a PostgreSQL server, through Qt SQL's QPSQL driver:
// every counter's jobs in one table whose key is the job's uid, so that a
// record sent twice is stored once. Counters only add and read (the server's
// role and row rules see to it); the schema is set up and migrated by the
// administrator with what schemaSql() prints, never by a counter.
//
// One object holds one connection, used only from the thread that made it.
class GiornaleServer : public Giornale
{
public:
    // The schema this program reads and writes.
    static constexpr int VERSIONE_SCHEMA = 2;
    // The group role every counter's login role is granted.
    static constexpr const char *RUOLO_GRUPPO = "vardo_banco";

    explicit GiornaleServer(ServerGiornale server);
    ~GiornaleServer() override;
    GiornaleServer(const GiornaleServer &) = delete;
    GiornaleServer &operator=(const GiornaleServer &) = delete;

    QString descrizione() const override;
    [[nodiscard]] bool apri() override;
    [[nodiscard]] Lettura apriInLettura() override;
    // A writer's checks, made without writing: Pronto when a job could be
    // added now.
    [[nodiscard]] Lettura esamina() override;
    QString errore() const override { return m_errore; }
    QString avviso() const override { return m_avviso; }

    [[nodiscard]] std::optional<qint64> registra(const Lavoro &lavoro) override;
    using Giornale::elenco;
    [[nodiscard]] std::optional<QList<Lavoro>> elenco(int limite, qint64 primaDi,
                                                      const FiltroLavori &filtro) override;
    [[nodiscard]] bool cerca(qint64 id, std::optional<Lavoro> &trovato) override;
    [[nodiscard]] bool cercaUid(const QString &uid, std::optional<Lavoro> &trovato) override;
    [[nodiscard]] bool provaScrittura() override;
    void impostaAttese(int occupatoMs, int totaleMs) override;

    // Adds the jobs, recorded at this counter, in one transaction: true once
    // the server has committed it (every one is then on the server, whether
    // it was added now or already there). Each job's `id` is kept as the
    // number this counter's journal gave it.
    [[nodiscard]] bool aggiungi(const QList<Lavoro> &lavori);
    // Which of these uids the server holds; nullopt on an error.
    [[nodiscard]] std::optional<QSet<QString>> presenti(const QStringList &uids);

    // Why the last failure happened: the server could not be reached (down,
    // a black hole, refused the login), as opposed to a server that answered
    // and refused (rights, schema).
    [[nodiscard]] bool irraggiungibile() const { return m_irraggiungibile; }

    // What doctor checks, once connected.
    struct Diagnosi {
        bool tls = false;
        QString versioneTls;
        int versioneSchema = -1; // -1: no schema
        QString ruolo;           // the login role
        bool legge = false;
        bool aggiunge = false;
        bool modifica = false; // UPDATE, DELETE or TRUNCATE: a counter must not
        bool righe = false;    // row-level security is on
    };
    [[nodiscard]] std::optional<Diagnosi> diagnosi();

    // The SQL the shop's administrator runs with psql to create or migrate
    // the schema: idempotent, refused by a server whose schema is newer.
    static QString schemaSql();

private:
    // A query that reads failed: why, and whether the server went away.
    void letturaFallita(const QSqlError &e);
    bool cercaPer(const QString &condizione, const QVariant &chiave, std::optional<Lavoro> &trovato);
    struct Connessione;
    bool connetti();
    bool controllaSchema(bool scrittura, Lettura &stato);
    void chiudi();

    ServerGiornale m_server;
    QString m_errore;
    QString m_avviso;
    bool m_irraggiungibile = false;
    int m_attesaMs = 10000;
    std::unique_ptr<Connessione> c;
};

} // namespace vardo
