#include "journal/GiornaleSqlite.h"

#include "common/NomeDispositivo.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>
#include <functional>

namespace vardo
{

namespace
{

// ---- what is SQLite's own -----------------------------------------------------
// The rest of this file is SQL that PostgreSQL takes as it is. A PostgreSQL
// journal would use "BEGIN" (its writers queue on the row locks), keep the
// schema version in a one-row table instead of the pragma, and declare the id
// "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY".
const char DRIVER[] = "QSQLITE";
const char INIZIO_SCRITTURA[] = "BEGIN IMMEDIATE";
const char LEGGI_VERSIONE[] = "PRAGMA user_version";
const char SCRIVI_VERSIONE[] = "PRAGMA user_version = %1";
// Reads the schema page: a damaged file fails here, before anything is written.
const char SONDA_SCHEMA[] = "SELECT count(*) FROM sqlite_master";
const char COLONNA_ID[] = "id INTEGER PRIMARY KEY";
const char MODO_WAL[] = "PRAGMA journal_mode = WAL";
// A job that was reported done survives a power cut too.
const char SINCRONIA[] = "PRAGMA synchronous = FULL";
const char *const FILE_ACCESSORI[] = {"-wal", "-shm"};

// SQLite's primary result codes that the journal tells apart.
enum class Guasto { Nessuno, Occupato, Danneggiato, NonApribile, Altro };

Guasto classifica(const QSqlError &e)
{
    if (e.type() == QSqlError::NoError)
        return Guasto::Nessuno;
    bool ok = false;
    const int codice = e.nativeErrorCode().toInt(&ok) & 0xFF;
    if (!ok)
        return Guasto::Altro;
    switch (codice) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return Guasto::Occupato;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return Guasto::Danneggiato;
    case 3:  // SQLITE_PERM
    case 8:  // SQLITE_READONLY
    case 14: // SQLITE_CANTOPEN
    case 23: // SQLITE_AUTH
        return Guasto::NonApribile;
    default:
        return Guasto::Altro;
    }
}

// Why a write failed, in the words the user reads; empty when it did not.
// occupato ends the sentence for a journal that stayed busy.
QString motivoScrittura(const QSqlError &e, const QString &percorso, const QString &occupato)
{
    switch (classifica(e)) {
    case Guasto::Nessuno:
        return {};
    case Guasto::Occupato:
        return QStringLiteral("the journal ") + percorso + occupato;
    case Guasto::NonApribile:
        return QStringLiteral("cannot write the journal ") + percorso +
               QStringLiteral(": the file or its folder is read-only");
    default:
        return QStringLiteral("cannot write the journal ") + percorso + QStringLiteral(": ") + e.text();
    }
}

// ---- the schema -------------------------------------------------------------

const char *const FASI[] = {"prima", "scelte", "scritte", "dopo"};
const char *const SEZIONI_COLONNA[] = {"tv", "sat", "tv2", "ddt"};

QString colonnaSezione(int fase, int sezione)
{
    return QLatin1String(FASI[fase]) + u'_' + QLatin1String(SEZIONI_COLONNA[sezione]);
}

// The columns after the id, in the order every query uses.
const QStringList &colonne()
{
    static const QStringList c = [] {
        QStringList l{
            QStringLiteral("ora"),   QStringLiteral("operazione"),    QStringLiteral("versione_catalogo"),
            QStringLiteral("marca"), QStringLiteral("modello"),       QStringLiteral("voce"),
            QStringLiteral("tipo"),  QStringLiteral("identificativo")};
        for (int fase = 0; fase < 4; ++fase)
            for (int sezione = 0; sezione < NUMERO_SEZIONI; ++sezione)
                l << colonnaSezione(fase, sezione);
        l << QStringLiteral("esito") << QStringLiteral("verifica") << QStringLiteral("durata_ms")
          << QStringLiteral("traccia");
        return l;
    }();
    return c;
}

// Steps from version n to n + 1, in order: MIGRAZIONI[n] brings a journal of
// version n to n + 1. Version 0 is a file with no journal in it yet.
QStringList migrazione(int daVersione)
{
    if (daVersione == 0) {
        QString tabella = QStringLiteral("CREATE TABLE lavori (") + QLatin1String(COLONNA_ID) +
                          QStringLiteral(", ora VARCHAR(40) NOT NULL, operazione VARCHAR(16) NOT NULL, "
                                         "versione_catalogo TEXT, marca TEXT, modello TEXT, voce BIGINT, "
                                         "tipo INTEGER NOT NULL, identificativo TEXT");
        for (int fase = 0; fase < 4; ++fase)
            for (int sezione = 0; sezione < 4; ++sezione)
                tabella += QStringLiteral(", ") + colonnaSezione(fase, sezione) + QStringLiteral(" TEXT");
        tabella += QStringLiteral(", esito INTEGER NOT NULL, verifica VARCHAR(20) NOT NULL, "
                                  "durata_ms BIGINT NOT NULL, traccia TEXT)");
        return {tabella};
    }
    return {};
}

QVariant testoONull(const QString &s, bool presente)
{
    // An empty section (known to hold nothing) stays apart from an absent one.
    if (!presente)
        return QVariant(QMetaType(QMetaType::QString));
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

QString testo(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QAtomicInteger<quint64> numeroConnessione;

QString piuNuovo(const QString &percorso, int versione)
{
    return QStringLiteral("the journal ") + percorso +
           QStringLiteral(
               " was written by a newer version of vardo (journal version %1, this program knows up "
               "to %2); it is left untouched")
               .arg(versione)
               .arg(GiornaleSqlite::VERSIONE_SCHEMA);
}

} // namespace

struct GiornaleSqlite::Connessione {
    QString nome;
    QSqlDatabase db;

    ~Connessione()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
    }
};

GiornaleSqlite::GiornaleSqlite(QString percorso) : m_percorso(std::move(percorso)) {}

GiornaleSqlite::~GiornaleSqlite() = default;

void GiornaleSqlite::impostaAttese(int occupatoMs, int totaleMs)
{
    m_occupatoMs = occupatoMs;
    m_totaleMs = totaleMs;
}

QString GiornaleSqlite::percorsoPredefinito()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("giornale.sqlite"));
}

void GiornaleSqlite::chiudi()
{
    c.reset();
}

namespace
{

// Runs one step of work again while the file is busy, with a short random
// pause between tries so that writers that collided do not collide again.
QSqlError conRiprova(int totaleMs, const std::function<QSqlError()> &passo)
{
    QDeadlineTimer scadenza(totaleMs);
    for (;;) {
        QSqlError e = passo();
        if (classifica(e) != Guasto::Occupato || scadenza.hasExpired())
            return e;
        QThread::msleep(5 + QRandomGenerator::global()->bounded(45));
    }
}

QSqlError esegui(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.exec(sql);
    return q.lastError();
}

// Ends the transaction a step opened: committed when the step went well,
// rolled back otherwise; the step's error, or the commit's.
QSqlError chiudiTransazione(QSqlDatabase &db, QSqlError err)
{
    if (err.type() == QSqlError::NoError)
        err = esegui(db, QStringLiteral("COMMIT"));
    if (err.type() != QSqlError::NoError)
        esegui(db, QStringLiteral("ROLLBACK"));
    return err;
}

} // namespace

bool GiornaleSqlite::apri()
{
    m_errore.clear();
    m_avviso.clear();
    chiudi();
    m_senzaTabella = false;
    if (m_percorso.trimmed().isEmpty()) {
        m_errore = QStringLiteral("no journal file given (the path is empty)");
        return false;
    }
    const QFileInfo info(m_percorso);
    if (info.exists() && info.isDir()) {
        m_errore = m_percorso + QStringLiteral(" is a folder, not a journal file");
        return false;
    }
    // A FIFO, socket or device would block SQLite or lose what it writes.
    if ((info.exists() && !info.isFile()) || nomeDiDispositivo(m_percorso)) {
        m_errore = m_percorso + QStringLiteral(" is not a regular file and cannot hold a journal");
        return false;
    }
    const QString cartella = info.absolutePath();
    if (!QDir().mkpath(cartella)) {
        m_errore =
            QStringLiteral("cannot create the folder ") + cartella + QStringLiteral(" for the journal");
        return false;
    }
    if (aprendo())
        return true;
    chiudi();
    return false;
}

// Opens the connection and brings the schema to this program's version.
bool GiornaleSqlite::aprendo()
{
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        // A writing connection that finds a damaged file deletes the
        // write-ahead log beside it when it closes, and that log may hold
        // the last jobs: damage is looked for before one is opened.
        const Sonda trovato = sonda();
        if (trovato.danneggiato) {
            if (!mettiDaParte(QStringLiteral("it is damaged or not a database")))
                return false;
            continue;
        }
        // Nor is a journal of a newer program opened for writing: closing a
        // writing connection may fold the write-ahead log into the file.
        if (trovato.versione > VERSIONE_SCHEMA) {
            m_errore = piuNuovo(m_percorso, trovato.versione);
            return false;
        }
        c = std::make_unique<Connessione>();
        c->nome = QStringLiteral("vardo-giornale-%1").arg(numeroConnessione.fetchAndAddRelaxed(1));
        c->db = QSqlDatabase::addDatabase(QLatin1String(DRIVER), c->nome);
        if (!c->db.isValid()) {
            m_errore = QStringLiteral("the Qt SQLite driver (QSQLITE) is not installed");
            return false;
        }
        c->db.setDatabaseName(m_percorso);
        c->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_occupatoMs));
        const QString cartella = QFileInfo(m_percorso).absolutePath();
        const QString nonScrivibile = QStringLiteral("cannot write the journal ") + m_percorso +
                                      QStringLiteral(": the folder ") + cartella +
                                      QStringLiteral(" is read-only or not accessible");
        if (!c->db.open()) {
            if (classifica(c->db.lastError()) != Guasto::Danneggiato) {
                m_errore = nonScrivibile;
                return false;
            }
            if (!mettiDaParte(QStringLiteral("it is not a journal database")))
                return false;
            continue;
        }

        // The version is read before anything is written: a newer journal
        // must stay exactly as it is.
        int versione = 0;
        QSqlError e = conRiprova(m_totaleMs, [&] {
            QSqlQuery q(c->db);
            if (q.exec(QLatin1String(LEGGI_VERSIONE)) && q.next())
                versione = q.value(0).toInt();
            if (q.lastError().type() == QSqlError::NoError)
                q.exec(QLatin1String(SONDA_SCHEMA));
            return q.lastError();
        });
        const Guasto g = classifica(e);
        if (g == Guasto::Danneggiato) {
            if (!mettiDaParte(QStringLiteral("it is damaged or not a database")))
                return false;
            continue;
        }
        if (g == Guasto::NonApribile) {
            m_errore = nonScrivibile;
            return false;
        }
        if (g != Guasto::Nessuno) {
            m_errore = QStringLiteral("cannot read the journal ") + m_percorso +
                       (g == Guasto::Occupato ? QStringLiteral(": another program keeps it busy")
                                              : QStringLiteral(": ") + e.text());
            return false;
        }
        if (versione > VERSIONE_SCHEMA) {
            m_errore = piuNuovo(m_percorso, versione);
            return false;
        }

        e = conRiprova(m_totaleMs, [&] {
            QSqlQuery q(c->db);
            if (q.exec(QLatin1String(MODO_WAL)))
                q.exec(QLatin1String(SINCRONIA));
            return q.lastError();
        });
        if (versione < VERSIONE_SCHEMA && classifica(e) == Guasto::Nessuno) {
            // Another process may be migrating the same file: the version is
            // read again under the write lock.
            e = conRiprova(m_totaleMs, [&] {
                QSqlError err = esegui(c->db, QLatin1String(INIZIO_SCRITTURA));
                if (err.type() != QSqlError::NoError)
                    return err;
                QSqlQuery q(c->db);
                int attuale = 0;
                if (q.exec(QLatin1String(LEGGI_VERSIONE)) && q.next())
                    attuale = q.value(0).toInt();
                versione = attuale;
                for (int v = attuale; v < VERSIONE_SCHEMA && q.lastError().type() == QSqlError::NoError;
                     ++v) {
                    for (const QString &sql : migrazione(v))
                        if (!q.exec(sql))
                            break;
                }
                if (q.lastError().type() == QSqlError::NoError && attuale < VERSIONE_SCHEMA)
                    q.exec(QString::fromLatin1(SCRIVI_VERSIONE).arg(VERSIONE_SCHEMA));
                return chiudiTransazione(c->db, q.lastError());
            });
        }
        // A newer program may have migrated the file while this one waited.
        if (versione > VERSIONE_SCHEMA) {
            m_errore = piuNuovo(m_percorso, versione);
            return false;
        }
        switch (classifica(e)) {
        case Guasto::Nessuno:
            return true;
        case Guasto::Danneggiato:
            if (!mettiDaParte(QStringLiteral("it is damaged")))
                return false;
            continue;
        case Guasto::NonApribile:
            m_errore = nonScrivibile;
            return false;
        case Guasto::Occupato:
            m_errore = QStringLiteral("cannot prepare the journal ") + m_percorso +
                       QStringLiteral(": another program keeps it busy");
            return false;
        case Guasto::Altro:
            m_errore =
                QStringLiteral("cannot prepare the journal ") + m_percorso + QStringLiteral(": ") + e.text();
            return false;
        }
    }
    m_errore = QStringLiteral("cannot start a fresh journal at ") + m_percorso;
    return false;
}

GiornaleSqlite::Sonda GiornaleSqlite::sonda() const
{
    Sonda trovato;
    QFile file(m_percorso);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return trovato; // nothing there yet, or an error the writing connection words
    if (file.read(16) != QByteArray("SQLite format 3", 16)) {
        trovato.danneggiato = true;
        return trovato;
    }
    file.close();
    // A read-only connection neither checkpoints nor deletes anything.
    Connessione lettore;
    lettore.nome = QStringLiteral("vardo-giornale-sonda-%1").arg(numeroConnessione.fetchAndAddRelaxed(1));
    lettore.db = QSqlDatabase::addDatabase(QLatin1String(DRIVER), lettore.nome);
    lettore.db.setDatabaseName(m_percorso);
    lettore.db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(m_occupatoMs));
    if (!lettore.db.open()) {
        trovato.danneggiato = classifica(lettore.db.lastError()) == Guasto::Danneggiato;
        return trovato;
    }
    {
        QSqlQuery q(lettore.db);
        if (q.exec(QLatin1String(LEGGI_VERSIONE)) && q.next()) {
            trovato.versione = q.value(0).toInt();
            q.finish();
            q.exec(QLatin1String(SONDA_SCHEMA));
        }
        trovato.danneggiato = classifica(q.lastError()) == Guasto::Danneggiato;
    }
    return trovato;
}

// Moves the damaged file (and SQLite's files beside it) to a name of its own;
// nothing is deleted, so that whoever wants can still look into it.
bool GiornaleSqlite::mettiDaParte(const QString &motivo)
{
    chiudi();
    const QString suffisso = QStringLiteral(".damaged-") +
                             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString nuovo = m_percorso + suffisso;
    for (int n = 2; QFileInfo::exists(nuovo); ++n)
        nuovo = m_percorso + suffisso + QStringLiteral("-%1").arg(n);
    if (!QFile::rename(m_percorso, nuovo)) {
        m_errore = QStringLiteral("the journal ") + m_percorso + QStringLiteral(" cannot be used (") +
                   motivo + QStringLiteral(") and cannot be set aside");
        return false;
    }
    // A write-ahead log left behind would be replayed into the fresh journal.
    for (const char *accessorio : FILE_ACCESSORI)
        if (QFileInfo::exists(m_percorso + QLatin1String(accessorio)))
            QFile::rename(m_percorso + QLatin1String(accessorio), nuovo + QLatin1String(accessorio));
    m_avviso = QStringLiteral("the journal ") + m_percorso + QStringLiteral(" could not be used (") + motivo +
               QStringLiteral("); it was set aside as ") + nuovo +
               QStringLiteral(" and a new journal started");
    return true;
}

std::optional<qint64> GiornaleSqlite::registra(const Lavoro &lavoro)
{
    m_errore.clear();
    if (!c) {
        m_errore = QStringLiteral("the journal is not open");
        return std::nullopt;
    }
    QString segnaposti = QStringLiteral("?");
    for (qsizetype i = 1; i < colonne().size(); ++i)
        segnaposti += QStringLiteral(", ?");
    const QString sql = QStringLiteral("INSERT INTO lavori (") + colonne().join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + segnaposti + u')';

    qint64 id = 0;
    const auto scrivi = [&] {
        QSqlError err = esegui(c->db, QLatin1String(INIZIO_SCRITTURA));
        if (err.type() != QSqlError::NoError)
            return err;
        QSqlQuery q(c->db);
        if (q.prepare(sql)) {
            q.addBindValue(lavoro.ora.toUTC().toString(Qt::ISODateWithMs));
            q.addBindValue(nomeOperazione(lavoro.operazione));
            q.addBindValue(lavoro.versioneCatalogo);
            q.addBindValue(lavoro.marca);
            q.addBindValue(lavoro.modello);
            q.addBindValue(lavoro.voce ? QVariant(*lavoro.voce) : QVariant(QMetaType(QMetaType::LongLong)));
            q.addBindValue(lavoro.tipo);
            q.addBindValue(lavoro.identificativo);
            for (const SezioniLavoro *fase : {&lavoro.prima, &lavoro.scelte, &lavoro.scritte, &lavoro.dopo})
                for (const QString &nome : nomiSezioniLavoro())
                    q.addBindValue(testoONull(fase->value(nome), fase->contains(nome)));
            q.addBindValue(lavoro.esito);
            q.addBindValue(nomeVerifica(lavoro.verifica));
            q.addBindValue(lavoro.durataMs);
            q.addBindValue(lavoro.fileTraccia);
            if (q.exec())
                id = q.lastInsertId().toLongLong();
        }
        return chiudiTransazione(c->db, q.lastError());
    };
    QSqlError e = conRiprova(m_totaleMs, scrivi);
    // A journal damaged since it was opened is set aside like one found
    // damaged at the start, and the job goes into the fresh one.
    if (classifica(e) == Guasto::Danneggiato) {
        if (!mettiDaParte(QStringLiteral("it is damaged")) || !aprendo())
            return std::nullopt;
        e = conRiprova(m_totaleMs, scrivi);
    }
    m_errore = motivoScrittura(
        e, m_percorso,
        QStringLiteral(" stayed busy (another program is writing to it); the job was not recorded"));
    if (m_errore.isEmpty())
        return id;
    return std::nullopt;
}

bool GiornaleSqlite::provaScrittura()
{
    m_errore.clear();
    if (!c) {
        m_errore = QStringLiteral("the journal is not open");
        return false;
    }
    // Setting the version to itself writes the first page, so a file that
    // can be read but not written fails here and not at the next job.
    const QSqlError e = conRiprova(m_totaleMs, [&] {
        QSqlError err = esegui(c->db, QLatin1String(INIZIO_SCRITTURA));
        if (err.type() != QSqlError::NoError)
            return err;
        err = esegui(c->db, QString::fromLatin1(SCRIVI_VERSIONE).arg(VERSIONE_SCHEMA));
        esegui(c->db, QStringLiteral("ROLLBACK"));
        return err;
    });
    m_errore =
        motivoScrittura(e, m_percorso, QStringLiteral(" stays busy (another program is writing to it)"));
    return m_errore.isEmpty();
}

namespace
{

Lavoro daRiga(const QSqlQuery &q)
{
    Lavoro l;
    int i = 0;
    l.id = q.value(i++).toLongLong();
    l.ora = QDateTime::fromString(q.value(i++).toString(), Qt::ISODateWithMs);
    l.operazione = operazioneDaNome(q.value(i++).toString()).value_or(Operazione::Programma);
    l.versioneCatalogo = testo(q.value(i++));
    l.marca = testo(q.value(i++));
    l.modello = testo(q.value(i++));
    const QVariant voce = q.value(i++);
    if (!voce.isNull())
        l.voce = voce.toLongLong();
    l.tipo = q.value(i++).toInt();
    l.identificativo = testo(q.value(i++));
    for (SezioniLavoro *fase : {&l.prima, &l.scelte, &l.scritte, &l.dopo})
        for (const QString &nome : nomiSezioniLavoro()) {
            const QVariant v = q.value(i++);
            if (!v.isNull())
                fase->insert(nome, v.toString());
        }
    l.esito = q.value(i++).toInt();
    l.verifica = verificaDaNome(q.value(i++).toString()).value_or(Verifica::Nessuna);
    l.durataMs = q.value(i++).toLongLong();
    l.fileTraccia = testo(q.value(i++));
    return l;
}

} // namespace

namespace
{

// "%" and "_" typed by the user are searched as themselves. Only ASCII
// letters are folded, as SQLite's UPPER folds only those: an accented letter
// is matched as typed rather than never.
QString modelloLike(const QString &testo)
{
    QString t = testo.trimmed();
    for (QChar &c : t)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'%', QStringLiteral("\\%"));
    t.replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

// The start of a local day as the journal writes its times (ISO 8601 in UTC,
// which sort as text).
QString inizioGiorno(const QDate &giorno)
{
    return QDateTime(giorno, QTime(0, 0)).toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

std::optional<QList<Lavoro>> GiornaleSqlite::elenco(int limite, qint64 primaDi, const FiltroLavori &filtro)
{
    m_errore.clear();
    if (m_senzaTabella)
        return QList<Lavoro>();
    if (!c) {
        m_errore = QStringLiteral("the journal is not open");
        return std::nullopt;
    }
    QString sql =
        QStringLiteral("SELECT id, ") + colonne().join(QStringLiteral(", ")) + QStringLiteral(" FROM lavori");
    QStringList condizioni;
    QVariantList valori;
    if (primaDi > 0) {
        condizioni << QStringLiteral("id < ?");
        valori << primaDi;
    }
    if (!filtro.dal.isNull()) {
        condizioni << QStringLiteral("ora >= ?");
        valori << inizioGiorno(filtro.dal);
    }
    if (!filtro.al.isNull()) {
        condizioni << QStringLiteral("ora < ?");
        valori << inizioGiorno(filtro.al.addDays(1));
    }
    if (!filtro.testo.trimmed().isEmpty()) {
        QStringList campi{QStringLiteral("marca"), QStringLiteral("modello"),
                          QStringLiteral("identificativo")};
        for (int fase = 0; fase < 4; ++fase)
            for (int sezione = 0; sezione < 4; ++sezione)
                campi << colonnaSezione(fase, sezione);
        QStringList alternative;
        const QString modello = modelloLike(filtro.testo);
        for (const QString &campo : campi) {
            alternative << QStringLiteral("UPPER(") + campo + QStringLiteral(") LIKE ? ESCAPE '\\'");
            valori << modello;
        }
        condizioni << u'(' + alternative.join(QStringLiteral(" OR ")) + u')';
    }
    if (!condizioni.isEmpty())
        sql += QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY id DESC");
    if (limite > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limite);
    QList<Lavoro> lavori;
    const QSqlError e = conRiprova(m_totaleMs, [&] {
        lavori.clear();
        QSqlQuery q(c->db);
        q.setForwardOnly(true);
        if (q.prepare(sql)) {
            for (const QVariant &v : valori)
                q.addBindValue(v);
            if (q.exec())
                while (q.next())
                    lavori.append(daRiga(q));
        }
        return q.lastError();
    });
    if (e.type() != QSqlError::NoError) {
        m_errore =
            QStringLiteral("cannot read the journal ") + m_percorso + QStringLiteral(": ") +
            (classifica(e) == Guasto::Occupato ? QStringLiteral("another program keeps it busy") : e.text());
        return std::nullopt;
    }
    return lavori;
}

Giornale::Lettura GiornaleSqlite::apriInLettura()
{
    m_errore.clear();
    m_avviso.clear();
    chiudi();
    m_senzaTabella = false;
    const QFileInfo info(m_percorso);
    if (nomeDiDispositivo(m_percorso)) {
        m_errore = m_percorso + QStringLiteral(" is not a regular file and cannot hold a journal");
        return Lettura::Illeggibile;
    }
    if (m_percorso.trimmed().isEmpty() || !info.exists()) {
        m_errore = QStringLiteral("there is no journal at ") + m_percorso;
        return Lettura::Mancante;
    }
    if (!info.isFile()) {
        m_errore = m_percorso + QStringLiteral(" is not a regular file and cannot hold a journal");
        return Lettura::Illeggibile;
    }
    if (info.size() == 0) {
        m_senzaTabella = true;
        return Lettura::Vuoto;
    }
    {
        QFile file(m_percorso);
        if (!file.open(QIODevice::ReadOnly)) {
            m_errore = QStringLiteral("cannot read the journal ") + m_percorso;
            return Lettura::Illeggibile;
        }
        if (file.read(16) != QByteArray("SQLite format 3", 16)) {
            m_errore =
                QStringLiteral("the journal ") + m_percorso + QStringLiteral(" is not a journal database");
            return Lettura::Danneggiato;
        }
    }
    c = std::make_unique<Connessione>();
    c->nome = QStringLiteral("vardo-giornale-lettore-%1").arg(numeroConnessione.fetchAndAddRelaxed(1));
    c->db = QSqlDatabase::addDatabase(QLatin1String(DRIVER), c->nome);
    if (!c->db.isValid()) {
        chiudi();
        m_errore = QStringLiteral("the Qt SQLite driver (QSQLITE) is not installed");
        return Lettura::Illeggibile;
    }
    c->db.setDatabaseName(m_percorso);
    // A read-only connection neither checkpoints, migrates nor deletes.
    c->db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(m_occupatoMs));
    const auto guasto = [&](const QSqlError &e) {
        chiudi();
        switch (classifica(e)) {
        case Guasto::Occupato:
            m_errore =
                QStringLiteral("the journal ") + m_percorso + QStringLiteral(" is locked by another program");
            return Lettura::Occupato;
        case Guasto::Danneggiato:
            m_errore = QStringLiteral("the journal ") + m_percorso + QStringLiteral(" is damaged");
            return Lettura::Danneggiato;
        default:
            m_errore =
                QStringLiteral("cannot read the journal ") + m_percorso + QStringLiteral(": ") + e.text();
            return Lettura::Illeggibile;
        }
    };
    if (!c->db.open())
        return guasto(c->db.lastError());
    int versione = 0;
    qint64 tabelle = 0;
    const QSqlError e = conRiprova(m_totaleMs, [&] {
        QSqlQuery q(c->db);
        if (q.exec(QLatin1String(LEGGI_VERSIONE)) && q.next())
            versione = q.value(0).toInt();
        if (q.lastError().type() == QSqlError::NoError) {
            q.finish();
            if (q.exec(QLatin1String(SONDA_SCHEMA)) && q.next())
                tabelle = q.value(0).toLongLong();
        }
        return q.lastError();
    });
    if (e.type() != QSqlError::NoError)
        return guasto(e);
    if (versione > VERSIONE_SCHEMA) {
        chiudi();
        m_errore = piuNuovo(m_percorso, versione);
        return Lettura::PiuNuovo;
    }
    if (versione == 0) {
        // A file no journal was ever written into (version 0 is "nothing yet").
        m_senzaTabella = true;
        if (tabelle > 0) {
            chiudi();
            m_errore = QStringLiteral("the file ") + m_percorso +
                       QStringLiteral(" holds something else than a journal");
            return Lettura::Danneggiato;
        }
        return Lettura::Vuoto;
    }
    return Lettura::Pronto;
}

bool GiornaleSqlite::cerca(qint64 id, std::optional<Lavoro> &trovato)
{
    m_errore.clear();
    trovato.reset();
    if (m_senzaTabella)
        return true;
    if (!c) {
        m_errore = QStringLiteral("the journal is not open");
        return false;
    }
    const QString sql = QStringLiteral("SELECT id, ") + colonne().join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM lavori WHERE id = ?");
    const QSqlError e = conRiprova(m_totaleMs, [&] {
        trovato.reset();
        QSqlQuery q(c->db);
        q.setForwardOnly(true);
        if (q.prepare(sql)) {
            q.addBindValue(id);
            if (q.exec() && q.next())
                trovato = daRiga(q);
        }
        return q.lastError();
    });
    if (e.type() != QSqlError::NoError) {
        m_errore =
            QStringLiteral("cannot read the journal ") + m_percorso + QStringLiteral(": ") +
            (classifica(e) == Guasto::Occupato ? QStringLiteral("another program keeps it busy") : e.text());
        return false;
    }
    return true;
}

} // namespace vardo

namespace vardo
{

FonteGiornale::FonteGiornale() : FonteGiornale(GiornaleSqlite::percorsoPredefinito()) {}

FonteGiornale::FonteGiornale(QString percorso) : m_percorso(std::move(percorso)), m_descrizione(m_percorso) {}

FonteGiornale::FonteGiornale(std::function<std::unique_ptr<Giornale>()> crea, QString descrizione)
    : m_crea(std::move(crea)), m_descrizione(std::move(descrizione))
{
}

std::unique_ptr<Giornale> FonteGiornale::apri() const
{
    if (m_crea)
        return m_crea();
    return std::make_unique<GiornaleSqlite>(m_percorso);
}

QString FonteGiornale::descrizione() const
{
    return m_descrizione;
}

} // namespace vardo
