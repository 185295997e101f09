#include "journal/GiornaleSqlite.h"

#include "common/NomeDispositivo.h"
#include "common/Traduzione.h"
#include "journal/ElencoDiretto.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QThread>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <functional>

#include <QMutex>
#include <map>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vardo
{

namespace
{

// ---- what is SQLite's own -----------------------------------------------------
// The rest of this file is SQL that PostgreSQL takes as it is. A PostgreSQL
// journal would use "BEGIN" (its writers queue on the row locks), keep the
// schema version in a one-row table instead of the pragma, and declare the id
// "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"; it has no files to check.
const char DRIVER[] = "QSQLITE";
const char INIZIO_SCRITTURA[] = "BEGIN IMMEDIATE";
const char LEGGI_VERSIONE[] = "PRAGMA user_version";
const char SCRIVI_VERSIONE[] = "PRAGMA user_version = %1";
// Reads the schema page: a damaged file fails here, before anything is written.
const char SONDA_SCHEMA[] =
    "SELECT count(*), sum(name = 'lavori'), sum(name = 'giornale_info') FROM sqlite_master "
    "WHERE type = 'table'";
const char CONTROLLO_RAPIDO[] = "PRAGMA quick_check(1)";
const char COLONNA_ID[] = "id INTEGER PRIMARY KEY";
const char MODO_WAL[] = "PRAGMA journal_mode = WAL";
// The identity just written goes into the file itself, so that a -wal can
// be told apart from the start.
const char TRAVASO[] = "PRAGMA wal_checkpoint(PASSIVE)";
// A job that was reported done survives a power cut too.
const char SINCRONIA[] = "PRAGMA synchronous = FULL";
const char *const FILE_ACCESSORI[] = {"-wal", "-shm"};
// The file beside the journal with the last number given.
const char FILE_NUMERO[] = "-numero";

// SQLite's primary result codes that the journal tells apart.
enum class Guasto { Nessuno, Occupato, Danneggiato, NonApribile, Pieno, Altro };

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
    case 13: // SQLITE_FULL
        return Guasto::Pieno;
    default:
        return Guasto::Altro;
    }
}

// SQLite reports a disk that filled up while it wrote its -shm or -wal as an
// I/O error or a file it cannot open: the free room tells.
bool discoPieno(const QString &percorso, const QSqlError &e)
{
    const Guasto g = classifica(e);
    if (g == Guasto::Pieno)
        return true;
    if (g == Guasto::Nessuno || g == Guasto::Occupato || g == Guasto::Danneggiato)
        return false;
    const QStorageInfo disco(QFileInfo(percorso).absolutePath());
    return disco.isValid() && disco.bytesAvailable() < 256 * 1024;
}

QString discoPienoTesto(const QString &percorso)
{
    return tradotto(QT_TRANSLATE_NOOP(
                        "vardo",
                        "impossibile scrivere il giornale %1: il disco è pieno (liberare un po' di spazio)"))
        .arg(percorso);
}

// Why a write failed, in the words the user reads; empty when it did not.
// occupato is the sentence for a journal that stayed busy, its path as %1.
QString motivoScrittura(const QSqlError &e, const QString &percorso, const QString &occupato)
{
    if (discoPieno(percorso, e))
        return discoPienoTesto(percorso);
    switch (classifica(e)) {
    case Guasto::Nessuno:
        return {};
    case Guasto::Occupato:
        return occupato.arg(percorso);
    case Guasto::NonApribile:
        return tradotto(
                   QT_TRANSLATE_NOOP(
                       "vardo",
                       "impossibile scrivere il giornale %1: il file o la sua cartella è di sola lettura"))
            .arg(percorso);
    default:
        return tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile scrivere il giornale %1: %2"))
            .arg(percorso, e.text());
    }
}

// ---- the schema -------------------------------------------------------------

const char *const FASI[] = {"prima", "scelte", "scritte", "dopo"};
const char *const FASI_NOMI[] = {"nomi_prima", "nomi_dopo"};
const char *const SEZIONI_COLONNA[] = {"tv", "sat", "tv2", "ddt"};

QString colonnaSezione(const char *fase, int sezione)
{
    return QLatin1String(fase) + u'_' + QLatin1String(SEZIONI_COLONNA[sezione]);
}

enum class Tipo { Testo, Intero };
struct Colonna {
    QString nome;
    Tipo tipo;
};

// The columns after the id, in the order every query uses, for a schema
// version (1, 2 or 3).
const QList<Colonna> &colonne(int versione)
{
    static const auto fai = [](int v) {
        QList<Colonna> l{{QStringLiteral("ora"), Tipo::Testo},
                         {QStringLiteral("operazione"), Tipo::Testo},
                         {QStringLiteral("versione_catalogo"), Tipo::Testo},
                         {QStringLiteral("marca"), Tipo::Testo},
                         {QStringLiteral("modello"), Tipo::Testo},
                         {QStringLiteral("voce"), Tipo::Intero},
                         {QStringLiteral("tipo"), Tipo::Intero},
                         {QStringLiteral("identificativo"), Tipo::Testo}};
        for (const char *fase : FASI)
            for (int sezione = 0; sezione < NUMERO_SEZIONI; ++sezione)
                l.append({colonnaSezione(fase, sezione), Tipo::Testo});
        l.append({QStringLiteral("esito"), Tipo::Intero});
        l.append({QStringLiteral("verifica"), Tipo::Testo});
        l.append({QStringLiteral("durata_ms"), Tipo::Intero});
        l.append({QStringLiteral("traccia"), Tipo::Testo});
        if (v >= 2) {
            l.append({QStringLiteral("uid"), Tipo::Testo});
            for (const char *fase : FASI_NOMI)
                for (int sezione = 0; sezione < NUMERO_SEZIONI; ++sezione)
                    l.append({colonnaSezione(fase, sezione), Tipo::Testo});
            l.append({QStringLiteral("diverse"), Tipo::Testo});
        }
        if (v >= 3)
            l.append({QStringLiteral("famiglia"), Tipo::Testo});
        return l;
    };
    static const QList<Colonna> v1 = fai(1);
    static const QList<Colonna> v2 = fai(2);
    static const QList<Colonna> v3 = fai(3);
    return versione >= 3 ? v3 : versione == 2 ? v2 : v1;
}

QString nomiColonne(int versione)
{
    QStringList n;
    for (const Colonna &c : colonne(versione))
        n << c.nome;
    return n.join(QStringLiteral(", "));
}

// What a query selects: the id and the columns, each text cut to one more
// character than a listing keeps, so that a cut can be told.
QString selezione(int versione, bool taglia)
{
    QStringList n{QStringLiteral("id")};
    for (const Colonna &c : colonne(versione))
        n << (taglia && c.tipo == Tipo::Testo
                  ? QStringLiteral("substr(%1, 1, %2)").arg(c.nome).arg(LUNGHEZZA_ELENCO + 1)
                  : c.nome);
    return QStringLiteral("SELECT ") + n.join(QStringLiteral(", ")) + QStringLiteral(" FROM lavori");
}

// Steps from version n to n + 1: migrazioneSql(n) brings a journal of version
// n to n + 1, with what migraDati does after it. Version 0 is a file with no
// journal in it yet.
QStringList migrazioneSql(int daVersione)
{
    if (daVersione == 0) {
        // The table of the journal's identity first: it takes the file's
        // second page, the one that survives best.
        QString tabella = QStringLiteral("CREATE TABLE lavori (") + QLatin1String(COLONNA_ID) +
                          QStringLiteral(", ora VARCHAR(40) NOT NULL, operazione VARCHAR(16) NOT NULL, "
                                         "versione_catalogo TEXT, marca TEXT, modello TEXT, voce BIGINT, "
                                         "tipo INTEGER NOT NULL, identificativo TEXT");
        for (const char *fase : FASI)
            for (int sezione = 0; sezione < 4; ++sezione)
                tabella += QStringLiteral(", ") + colonnaSezione(fase, sezione) + QStringLiteral(" TEXT");
        tabella += QStringLiteral(", esito INTEGER NOT NULL, verifica VARCHAR(20) NOT NULL, "
                                  "durata_ms BIGINT NOT NULL, traccia TEXT)");
        return {QStringLiteral("CREATE TABLE giornale_info (chiave VARCHAR(40) PRIMARY KEY, valore TEXT)"),
                tabella};
    }
    if (daVersione == 1) {
        QStringList sql{
            QStringLiteral("CREATE TABLE IF NOT EXISTS giornale_info (chiave VARCHAR(40) PRIMARY KEY, "
                           "valore TEXT)"),
            QStringLiteral("ALTER TABLE lavori ADD COLUMN uid VARCHAR(64)")};
        for (const char *fase : FASI_NOMI)
            for (int sezione = 0; sezione < 4; ++sezione)
                sql << QStringLiteral("ALTER TABLE lavori ADD COLUMN ") + colonnaSezione(fase, sezione) +
                           QStringLiteral(" TEXT");
        sql << QStringLiteral("ALTER TABLE lavori ADD COLUMN diverse TEXT");
        // A run that ended well but did not verify is the job's own outcome now.
        sql << QStringLiteral("UPDATE lavori SET esito = 18 WHERE esito = 0 AND verifica = 'not verified'")
            << QStringLiteral(
                   "UPDATE lavori SET esito = 19 WHERE esito = 0 AND verifica = 'could not verify'");
        return sql;
    }
    // The remote family of the window a job ran from; the records before
    // it do not know theirs.
    if (daVersione == 2)
        return {QStringLiteral("ALTER TABLE lavori ADD COLUMN famiglia TEXT")};
    return {};
}

QSqlError esegui(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.exec(sql);
    return q.lastError();
}

// Version 1 kept the names read back in the stages before and after: they
// move to the columns of names, and the stages get the codes in them.
QSqlError migraDati(QSqlDatabase &db, int daVersione)
{
    if (daVersione == 1) {
        QStringList vecchie;
        for (const char *fase : {"prima", "dopo"})
            for (int s = 0; s < 4; ++s)
                vecchie << colonnaSezione(fase, s);
        QSqlQuery leggi(db);
        leggi.setForwardOnly(true);
        if (!leggi.exec(QStringLiteral("SELECT id, ") + vecchie.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM lavori")))
            return leggi.lastError();
        QString sql = QStringLiteral("UPDATE lavori SET uid = ?");
        for (int i = 0; i < 8; ++i)
            sql += QStringLiteral(", nomi_") + vecchie[i] + QStringLiteral(" = ?, ") + vecchie[i] +
                   QStringLiteral(" = ?");
        sql += QStringLiteral(" WHERE id = ?");
        QSqlQuery scrivi(db);
        if (!scrivi.prepare(sql))
            return scrivi.lastError();
        while (leggi.next()) {
            scrivi.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
            for (int i = 0; i < 8; ++i) {
                const QVariant v = leggi.value(i + 1);
                scrivi.addBindValue(v);
                scrivi.addBindValue(v.isNull() ? v : QVariant(codiceDaNomeLetto(v.toString())));
            }
            scrivi.addBindValue(leggi.value(0));
            if (!scrivi.exec())
                return scrivi.lastError();
        }
        if (leggi.lastError().type() != QSqlError::NoError)
            return leggi.lastError();
        return esegui(db, QStringLiteral("CREATE UNIQUE INDEX lavori_uid ON lavori (uid)"));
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

QAtomicInteger<quint64> numeroConnessione;

// The words that stand in more than one message, each a whole sentence.
QString nonRegolareTesto(const QString &percorso)
{
    return tradotto(QT_TRANSLATE_NOOP("vardo", "%1 non è un file normale e non può contenere un giornale"))
        .arg(percorso);
}

QString bloccatoTesto(const QString &percorso)
{
    return tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale %1 è bloccato da un altro programma"))
        .arg(percorso);
}

QString danneggiatoTesto()
{
    return tradotto(QT_TRANSLATE_NOOP("vardo", "è danneggiato"));
}

QString letturaImpossibileTesto(const QString &percorso, const QString &perche)
{
    return tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile leggere il giornale %1: %2"))
        .arg(percorso, perche);
}

QString cartellaNonScrivibileTesto(const QString &percorso, const QString &cartella)
{
    return tradotto(
               QT_TRANSLATE_NOOP(
                   "vardo",
                   "impossibile scrivere il giornale %1: la cartella %2 è di sola lettura o non accessibile"))
        .arg(percorso, cartella);
}

// Also how a damaged file that is no journal at all is told apart.
QString databaseAltruiTesto()
{
    return tradotto(
        QT_TRANSLATE_NOOP("vardo", "contiene il database di un altro programma, non un giornale"));
}

QString piuNuovo(const QString &percorso, int versione)
{
    return tradotto(QT_TRANSLATE_NOOP("vardo",
                                      "il giornale %1 è stato scritto da una versione più recente di "
                                      "vardo (versione del giornale %2, questo programma conosce fino "
                                      "alla %3); è lasciato com'è"))
        .arg(percorso, QString::number(versione), QString::number(GiornaleSqlite::VERSIONE_SCHEMA));
}

// The path as an SQLite URI, so that a connection can be told to read the
// file alone (immutable) or never to create anything (mode=ro).
QString uri(const QString &percorso, const char *parametri)
{
    return QStringLiteral("file:") +
           QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(percorso).absoluteFilePath(), "/")) + u'?' +
           QLatin1String(parametri);
}

// How a connection reads the file.
enum class Modo {
    Scrittura,
    Lettura,  // read-only, with its write-ahead log
    SoloFile, // read-only, the file alone: no lock, no -shm, the log left out
};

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

namespace
{

using Connessione = GiornaleSqlite::Connessione;

// A connection to the file, open or not: db.lastError() says why not.
std::unique_ptr<Connessione> connetti(const QString &percorso, Modo modo, int occupatoMs, bool corto = false)
{
    auto c = std::make_unique<Connessione>();
    c->nome = QStringLiteral("vardo-giornale-%1").arg(numeroConnessione.fetchAndAddRelaxed(1));
    c->db = QSqlDatabase::addDatabase(QLatin1String(DRIVER), c->nome);
    if (!c->db.isValid())
        return c;
    const QString attesa = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(occupatoMs);
    switch (modo) {
    case Modo::Scrittura:
        c->db.setDatabaseName(percorso);
        c->db.setConnectOptions(attesa);
        break;
    case Modo::Lettura:
        c->db.setDatabaseName(uri(percorso, "mode=ro"));
        c->db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;") + attesa);
        break;
    case Modo::SoloFile:
        c->db.setDatabaseName(uri(percorso, "immutable=1"));
        c->db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;") + attesa);
        break;
    }
    if (c->db.open() && corto && modo != Modo::Scrittura) {
        // SQLite refuses a file shorter than its header says; a reader that
        // never writes can be told to read the pages that are there, and
        // each missing one fails on its own.
        QSqlQuery q(c->db);
        q.exec(QStringLiteral("PRAGMA writable_schema = ON"));
    }
    return c;
}

// What a connection finds in the file's schema.
struct Schema {
    QSqlError errore;
    int versione = 0;
    qint64 tabelle = 0;
    bool conLavori = false;
    QString identita;  // empty when the journal has none (yet)
    QString controllo; // PRAGMA quick_check's first line, when asked
};

Schema leggiSchema(Connessione &c, bool controlla)
{
    Schema s;
    if (!c.db.isOpen()) {
        s.errore = c.db.lastError();
        return s;
    }
    QSqlQuery q(c.db);
    q.setForwardOnly(true);
    if (!q.exec(QLatin1String(LEGGI_VERSIONE)) || !q.next()) {
        s.errore = q.lastError();
        return s;
    }
    s.versione = q.value(0).toInt();
    q.finish();
    if (!q.exec(QLatin1String(SONDA_SCHEMA)) || !q.next()) {
        s.errore = q.lastError();
        return s;
    }
    s.tabelle = q.value(0).toLongLong();
    s.conLavori = q.value(1).toLongLong() > 0;
    const bool conInfo = q.value(2).toLongLong() > 0;
    q.finish();
    // A damaged page of identity leaves the journal readable (without it).
    if (conInfo && q.exec(QStringLiteral("SELECT valore FROM giornale_info WHERE chiave = 'identita'")) &&
        q.next())
        s.identita = q.value(0).toString();
    q.finish();
    if (controlla) {
        if (!q.exec(QLatin1String(CONTROLLO_RAPIDO))) {
            s.errore = q.lastError();
            return s;
        }
        if (q.next())
            s.controllo = q.value(0).toString();
        q.finish();
    }
    return s;
}

// A descriptor of the file to read its header and query its locks. Closing
// any descriptor of a file drops every POSIX lock this process holds on it,
// SQLite's too (another connection of the window, say): one descriptor per
// file is kept open for the life of the process instead.
int descrittore(const QString &percorso)
{
#ifdef Q_OS_UNIX
    static QMutex guardia;
    static std::map<std::pair<dev_t, ino_t>, int> aperti;
    const QByteArray nome = QFile::encodeName(percorso);
    struct stat st = {};
    if (::stat(nome.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    const QMutexLocker chiave(&guardia);
    const auto trovato = aperti.find({st.st_dev, st.st_ino});
    if (trovato != aperti.end())
        return trovato->second;
    const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat aperto = {};
    if (::fstat(fd, &aperto) != 0 || aperto.st_dev != st.st_dev || aperto.st_ino != st.st_ino) {
        // Replaced between the two looks: this descriptor holds no lock yet.
        ::close(fd);
        return -1;
    }
    aperti.emplace(std::pair{st.st_dev, st.st_ino}, fd);
    return fd;
#else
    Q_UNUSED(percorso);
    return -1;
#endif
}

// The first bytes of the file and its size; false when it cannot be read.
bool leggiInizio(const QString &percorso, QByteArray &inizio, qint64 &dimensione)
{
#ifdef Q_OS_UNIX
    const int fd = descrittore(percorso);
    if (fd < 0)
        return false;
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return false;
    dimensione = st.st_size;
    inizio.resize(100);
    const ssize_t letti = ::pread(fd, inizio.data(), 100, 0);
    if (letti < 0)
        return false;
    inizio.resize(letti);
    return true;
#else
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    dimensione = file.size();
    inizio = file.read(100);
    return true;
#endif
}

// What the first 100 bytes of an SQLite file say about it.
struct Intestazione {
    bool letta = false;
    bool sqlite = false;
    QString corta; // why the file is shorter than it says, when it is
};

Intestazione leggiIntestazione(const QString &percorso)
{
    Intestazione t;
    QByteArray h;
    qint64 dimensione = 0;
    if (!leggiInizio(percorso, h, dimensione))
        return t;
    t.letta = true;
    t.sqlite = h.size() >= 16 && h.first(16) == QByteArray("SQLite format 3", 16);
    if (!t.sqlite || h.size() < 100) {
        if (t.sqlite)
            t.corta = tradotto(QT_TRANSLATE_NOOP("vardo", "è troncato già nella sua intestazione"));
        return t;
    }
    const auto be32 = [&](int i) {
        return (quint32(quint8(h[i])) << 24) | (quint32(quint8(h[i + 1])) << 16) |
               (quint32(quint8(h[i + 2])) << 8) | quint32(quint8(h[i + 3]));
    };
    qint64 pagina = (quint32(quint8(h[16])) << 8) | quint8(h[17]);
    if (pagina == 1)
        pagina = 65536;
    // The page count in the header counts only when the file was last
    // written by a program that keeps it (the two counters agree).
    const qint64 pagine = be32(92) == be32(24) ? be32(28) : 0;
    if (pagina >= 512 && pagine > 0 && dimensione < pagine * pagina)
        t.corta =
            tradotto(QT_TRANSLATE_NOOP("vardo", "è troncato: %1 byte dove la sua intestazione ne conta %2"))
                .arg(dimensione)
                .arg(pagine * pagina);
    else if (pagina >= 512 && dimensione % pagina != 0)
        t.corta = tradotto(QT_TRANSLATE_NOOP("vardo", "è troncato: %1 byte, non un numero intero di pagine"))
                      .arg(dimensione);
    return t;
}

// True when another process holds the file locked for writing as SQLite
// locks it (its shared bytes past 2^30), as one in exclusive mode does, with
// no -shm: a reader of the file alone would read pages half written.
bool bloccato(const QString &percorso)
{
#ifdef Q_OS_UNIX
    const int fd = descrittore(percorso);
    if (fd < 0)
        return false;
    struct flock blocco = {};
    blocco.l_type = F_RDLCK;
    blocco.l_whence = SEEK_SET;
    blocco.l_start = 0x40000002;
    blocco.l_len = 510;
    // An open file description's query sees the locks of this process too.
#ifdef F_OFD_GETLK
    const int domanda = F_OFD_GETLK;
#else
    const int domanda = F_GETLK;
#endif
    return ::fcntl(fd, domanda, &blocco) == 0 && blocco.l_type != F_UNLCK;
#else
    Q_UNUSED(percorso);
    return false;
#endif
}

// While a connection reads the file alone (no locks of its own), this holds
// SQLite's shared lock on it: a writer closing meanwhile cannot take the
// exclusive lock it needs to fold its log into the file, so the file does
// not change under the reading. Taken as an open file description's lock on
// the one descriptor kept per file, counted across the journals of the
// process, so that one letting go does not free another's.
class BloccoLettura
{
public:
    explicit BloccoLettura(const QString &percorso)
    {
#if defined(Q_OS_UNIX) && defined(F_OFD_SETLK)
        m_fd = descrittore(percorso);
        if (m_fd < 0)
            return;
        const QMutexLocker chiave(&guardia());
        if (conti()[m_fd]++ == 0)
            imposta(F_RDLCK);
#else
        Q_UNUSED(percorso);
#endif
    }
    ~BloccoLettura()
    {
#if defined(Q_OS_UNIX) && defined(F_OFD_SETLK)
        if (m_fd < 0)
            return;
        const QMutexLocker chiave(&guardia());
        if (--conti()[m_fd] == 0)
            imposta(F_UNLCK);
#endif
    }
    BloccoLettura(const BloccoLettura &) = delete;
    BloccoLettura &operator=(const BloccoLettura &) = delete;

private:
#if defined(Q_OS_UNIX) && defined(F_OFD_SETLK)
    static QMutex &guardia()
    {
        static QMutex m;
        return m;
    }
    static std::map<int, int> &conti()
    {
        static std::map<int, int> c;
        return c;
    }
    void imposta(short tipo) const
    {
        struct flock blocco = {};
        blocco.l_type = tipo;
        blocco.l_whence = SEEK_SET;
        blocco.l_start = 0x40000002;
        blocco.l_len = 510;
        // Not waited for: a writer that holds the file exclusively is seen
        // by bloccato() and by SQLite itself.
        ::fcntl(m_fd, F_OFD_SETLK, &blocco);
    }
#endif
    int m_fd = -1;
};

qint64 leggiNumero(const QString &percorso)
{
    QFile f(percorso + QLatin1String(FILE_NUMERO));
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 n = f.read(32).trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

// The highest number the file shows, as far as it can be read.
qint64 ultimoNelFile(const QString &percorso, int occupatoMs)
{
    qint64 ultimo = 0;
    for (Modo modo : {Modo::SoloFile, Modo::Lettura}) {
        if (modo == Modo::Lettura && !QFileInfo::exists(percorso + QStringLiteral("-shm")))
            continue;
        const std::unique_ptr<Connessione> c = connetti(percorso, modo, occupatoMs, true);
        if (!c->db.isOpen())
            continue;
        QSqlQuery q(c->db);
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT valore FROM giornale_info WHERE chiave = 'ultimo'")) && q.next())
            ultimo = std::max(ultimo, q.value(0).toLongLong());
        q.finish();
        if (q.exec(QStringLiteral("SELECT max(id) FROM lavori")) && q.next()) {
            ultimo = std::max(ultimo, q.value(0).toLongLong());
            continue;
        }
        // The last page is damaged: the ids in order, as far as they go.
        q.finish();
        if (q.exec(QStringLiteral("SELECT id FROM lavori ORDER BY id")))
            while (q.next())
                ultimo = std::max(ultimo, q.value(0).toLongLong());
    }
    return ultimo;
}

} // namespace

// What the checks a writer makes find, without changing anything.
struct GiornaleSqlite::Esame {
    enum class Stato { Nessuno, Buono, Danneggiato, PiuNuovo, Occupato, NonLeggibile } stato = Stato::Nessuno;
    int versione = 0;
    QString perche;           // why the file is damaged or cannot be read
    QString registroAlieno;   // why the -wal beside it is not the journal's; empty when it is
    bool conRegistro = false; // the journal's state is the file with its -wal
    bool corto = false;       // shorter than its header says
};

namespace
{

using Esame = GiornaleSqlite::Esame;
using Stato = Esame::Stato;

// The checks of a writer (with the integrity check) or of a reader (without),
// on the file as it is: nothing is created, changed or applied.
Esame esame(const QString &percorso, bool integrita, int occupatoMs)
{
    Esame e;
    const QFileInfo info(percorso);
    if (!info.exists())
        return e;
    if (!info.isFile()) {
        e.stato = Stato::NonLeggibile;
        e.perche = nonRegolareTesto(percorso);
        return e;
    }
    const Intestazione t = leggiIntestazione(percorso);
    e.corto = !t.corta.isEmpty();
    if (!t.letta) {
        e.stato = Stato::NonLeggibile;
        e.perche = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile leggere il giornale %1")).arg(percorso);
        return e;
    }
    const QFileInfo registro(percorso + QStringLiteral("-wal"));
    const bool conRegistro = registro.exists() && (!registro.isFile() || registro.size() > 0);
    if (info.size() == 0 && !conRegistro)
        return e;
    if (!t.sqlite) {
        e.stato = Stato::Danneggiato;
        e.perche = tradotto(QT_TRANSLATE_NOOP("vardo", "non è un database di giornale"));
        return e;
    }

    if (bloccato(percorso)) {
        e.stato = Stato::Occupato;
        e.perche = bloccatoTesto(percorso);
        return e;
    }
    const BloccoLettura blocco(percorso);
    // The file alone first: what it holds whatever lies beside it.
    const std::unique_ptr<Connessione> solo = connetti(percorso, Modo::SoloFile, occupatoMs, e.corto);
    Schema s = leggiSchema(*solo, integrita && t.corta.isEmpty() && !conRegistro);
    Schema scelto = s;
    if (conRegistro) {
        const QFileInfo indice(percorso + QStringLiteral("-shm"));
        if (!registro.isFile()) {
            e.registroAlieno = tradotto(QT_TRANSLATE_NOOP("vardo", "non è un file normale"));
        } else if (!indice.exists()) {
            // Every program that writes in WAL mode keeps the -shm while the
            // log is there, unless it holds the file locked in exclusive mode.
            // But a writer that closes removes its -shm a moment before its
            // log: a log left without an index is foreign only when it is
            // still so a little later; otherwise the file is in a writer's
            // hands, and is looked at again.
            bool transitorio = false;
            for (int i = 0; i < 40 && !transitorio; ++i) {
                QThread::msleep(5);
                transitorio = !QFileInfo::exists(percorso + QStringLiteral("-wal")) ||
                              QFileInfo::exists(percorso + QStringLiteral("-shm"));
            }
            if (transitorio) {
                e.stato = Stato::Occupato;
                e.perche =
                    tradotto(QT_TRANSLATE_NOOP("vardo", "un altro programma sta chiudendo il giornale %1"))
                        .arg(percorso);
                return e;
            }
            e.registroAlieno = tradotto(
                QT_TRANSLATE_NOOP("vardo", "nessun programma lo tiene aperto e non ha un indice (-shm)"));
        } else {
            const std::unique_ptr<Connessione> con = connetti(percorso, Modo::Lettura, occupatoMs);
            const Schema w = leggiSchema(*con, integrita);
            const Guasto g = classifica(w.errore);
            if (g == Guasto::Occupato) {
                e.stato = Stato::Occupato;
                e.perche = bloccatoTesto(percorso);
                return e;
            }
            if (w.versione > GiornaleSqlite::VERSIONE_SCHEMA) {
                e.stato = Stato::PiuNuovo;
                e.versione = w.versione;
                return e;
            }
            if (g != Guasto::Nessuno) {
                // The file alone reads: the log is what is damaged or foreign.
                if (s.errore.type() == QSqlError::NoError && s.conLavori)
                    e.registroAlieno =
                        tradotto(QT_TRANSLATE_NOOP("vardo", "non si può leggere insieme al giornale (%1)"))
                            .arg(w.errore.databaseText());
                else {
                    e.stato = g == Guasto::Danneggiato ? Stato::Danneggiato : Stato::NonLeggibile;
                    e.perche = g == Guasto::Danneggiato
                                   ? danneggiatoTesto()
                                   : letturaImpossibileTesto(percorso, w.errore.databaseText());
                    return e;
                }
            } else if (!s.identita.isEmpty() && w.identita != s.identita) {
                e.registroAlieno = tradotto(QT_TRANSLATE_NOOP("vardo", "appartiene a un altro database"));
            } else if (s.errore.type() == QSqlError::NoError && s.conLavori && !w.conLavori) {
                e.registroAlieno = tradotto(QT_TRANSLATE_NOOP("vardo", "appartiene a un altro database"));
            } else if (integrita && w.controllo != QLatin1String("ok") &&
                       s.errore.type() == QSqlError::NoError && t.corta.isEmpty() &&
                       leggiSchema(*solo, true).controllo == QLatin1String("ok")) {
                e.registroAlieno =
                    tradotto(
                        QT_TRANSLATE_NOOP("vardo", "il giornale letto insieme a esso è danneggiato (%1)"))
                        .arg(w.controllo);
            } else {
                scelto = w;
                e.conRegistro = true;
            }
        }
    }
    // A log left out: the file alone is what a writer checks.
    if (integrita && !e.conRegistro && conRegistro && t.corta.isEmpty() &&
        s.errore.type() == QSqlError::NoError)
        scelto = s = leggiSchema(*solo, true);
    if (scelto.versione > GiornaleSqlite::VERSIONE_SCHEMA || s.versione > GiornaleSqlite::VERSIONE_SCHEMA) {
        e.stato = Stato::PiuNuovo;
        e.versione = std::max(scelto.versione, s.versione);
        return e;
    }
    if (scelto.errore.type() == QSqlError::NoError)
        e.versione = scelto.versione;
    if (!e.conRegistro && !t.corta.isEmpty()) {
        e.stato = Stato::Danneggiato;
        e.perche = t.corta;
        return e;
    }
    const Guasto g = classifica(scelto.errore);
    if (g == Guasto::Danneggiato) {
        e.stato = Stato::Danneggiato;
        e.perche = tradotto(QT_TRANSLATE_NOOP("vardo", "è danneggiato o non è un database"));
        return e;
    }
    if (g == Guasto::Occupato) {
        e.stato = Stato::Occupato;
        e.perche = bloccatoTesto(percorso);
        return e;
    }
    if (g != Guasto::Nessuno) {
        e.stato = Stato::NonLeggibile;
        e.perche = letturaImpossibileTesto(percorso, scelto.errore.databaseText());
        return e;
    }
    if (integrita && scelto.controllo != QLatin1String("ok")) {
        e.stato = Stato::Danneggiato;
        e.perche = tradotto(QT_TRANSLATE_NOOP("vardo", "è danneggiato (%1)")).arg(scelto.controllo);
        return e;
    }
    if (scelto.versione < 0 || (scelto.versione == 0 && scelto.tabelle > 0) ||
        (scelto.versione > 0 && !scelto.conLavori)) {
        e.stato = Stato::Danneggiato;
        e.perche = databaseAltruiTesto();
        return e;
    }
    e.stato = scelto.versione == 0 ? Stato::Nessuno : Stato::Buono;
    return e;
}

// A link that leads to nothing, or round in a loop: SQLite would create
// the file it names, somewhere the user never chose.
bool collegamentoRotto(const QFileInfo &info)
{
    return info.isSymLink() && !info.exists();
}

QString collegamentoRottoTesto(const QString &percorso)
{
    return tradotto(
               QT_TRANSLATE_NOOP(
                   "vardo",
                   "%1 è un collegamento che non porta ad alcun file (o gira in un ciclo di collegamenti)"))
        .arg(percorso);
}

} // namespace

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

// Whether a folder can take a new file (or a file be written).
bool scrivibile(const QString &percorso, bool cartella = true)
{
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(percorso).constData(), cartella ? W_OK | X_OK : W_OK) == 0;
#else
    Q_UNUSED(cartella);
    return QFileInfo(percorso).isWritable();
#endif
}

} // namespace

bool GiornaleSqlite::apri()
{
    m_errore.clear();
    m_avviso.clear();
    chiudi();
    m_senzaTabella = false;
    m_impronta.clear();
    m_ultimoPrecedente = 0;
    if (m_percorso.trimmed().isEmpty()) {
        m_errore =
            tradotto(QT_TRANSLATE_NOOP("vardo", "nessun file del giornale indicato (il percorso è vuoto)"));
        return false;
    }
    const QFileInfo info(m_percorso);
    if (collegamentoRotto(info)) {
        m_errore = collegamentoRottoTesto(m_percorso);
        return false;
    }
    if (info.exists() && info.isDir()) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "%1 è una cartella, non un file del giornale"))
                       .arg(m_percorso);
        return false;
    }
    // A FIFO, socket or device would block SQLite or lose what it writes.
    if ((info.exists() && !info.isFile()) || nomeDiDispositivo(m_percorso)) {
        m_errore = nonRegolareTesto(m_percorso);
        return false;
    }
    const QString cartella = info.absolutePath();
    const QFileInfo infoCartella(cartella);
    if (infoCartella.isSymLink() && !infoCartella.exists()) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile creare la cartella %1 per il giornale: è "
                                                       "un collegamento che non porta a nulla"))
                       .arg(cartella);
        return false;
    }
    if (!QDir().mkpath(cartella)) {
        m_errore =
            (infoCartella.exists() && !infoCartella.isDir()
                 ? tradotto(QT_TRANSLATE_NOOP(
                       "vardo", "impossibile creare la cartella %1 per il giornale: non è una cartella"))
                 : tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile creare la cartella %1 per il giornale")))
                .arg(cartella);
        return false;
    }
    if (aprendo())
        return true;
    chiudi();
    return false;
}

// Checks the file, sets aside what cannot be the journal, opens the
// connection and brings the schema to this program's version.
bool GiornaleSqlite::aprendo()
{
    for (int tentativo = 0; tentativo < 3; ++tentativo) {
        // A writing connection that finds a damaged file deletes the
        // write-ahead log beside it when it closes, and that log may hold
        // the last jobs; one that finds a foreign log folds it in: the file
        // is looked at before one is opened.
        Esame trovato;
        QDeadlineTimer scadenza(m_totaleMs);
        for (;;) {
            trovato = esame(m_percorso, true, m_occupatoMs);
            if (trovato.stato != Stato::Occupato || scadenza.hasExpired())
                break;
            QThread::msleep(20 + QRandomGenerator::global()->bounded(80));
        }
        switch (trovato.stato) {
        case Stato::Danneggiato:
            if (!mettiDaParte(trovato.perche))
                return false;
            continue;
        case Stato::PiuNuovo:
            // Nor is a journal of a newer program opened for writing: closing
            // a writing connection may fold the write-ahead log into the file.
            m_errore = piuNuovo(m_percorso, trovato.versione);
            return false;
        case Stato::Occupato:
            m_errore =
                tradotto(
                    QT_TRANSLATE_NOOP(
                        "vardo", "impossibile leggere il giornale %1: un altro programma lo tiene occupato"))
                    .arg(m_percorso);
            return false;
        case Stato::NonLeggibile:
            m_errore = trovato.perche;
            return false;
        case Stato::Nessuno:
        case Stato::Buono:
            break;
        }
        if (!trovato.registroAlieno.isEmpty()) {
            if (!mettiDaParteRegistro(trovato.registroAlieno))
                return false;
            continue;
        }

        const QString cartella = QFileInfo(m_percorso).absolutePath();
        const QString nonScrivibile = cartellaNonScrivibileTesto(m_percorso, cartella);
        if (!QFileInfo::exists(m_percorso) && !scrivibile(cartella)) {
            m_errore = nonScrivibile;
            return false;
        }
        c = connetti(m_percorso, Modo::Scrittura, m_occupatoMs);
        if (!c->db.isValid()) {
            m_errore =
                tradotto(QT_TRANSLATE_NOOP("vardo", "il driver SQLite di Qt (QSQLITE) non è installato"));
            return false;
        }
        if (!c->db.isOpen()) {
            const QSqlError errore = c->db.lastError();
            m_errore = discoPieno(m_percorso, errore) ? discoPienoTesto(m_percorso) : nonScrivibile;
            return false;
        }

        // The version is read again by the writing connection: another
        // program may have migrated the file meanwhile.
        int versione = 0;
        QSqlError e = conRiprova(m_totaleMs, [&] {
            QSqlQuery q(c->db);
            if (q.exec(QLatin1String(LEGGI_VERSIONE)) && q.next())
                versione = q.value(0).toInt();
            return q.lastError();
        });
        if (e.type() == QSqlError::NoError && versione > VERSIONE_SCHEMA) {
            m_errore = piuNuovo(m_percorso, versione);
            return false;
        }
        if (e.type() == QSqlError::NoError)
            e = conRiprova(m_totaleMs, [&] {
                QSqlQuery q(c->db);
                if (q.exec(QLatin1String(MODO_WAL)))
                    q.exec(QLatin1String(SINCRONIA));
                return q.lastError();
            });
        bool creato = false;
        if (e.type() == QSqlError::NoError && (versione < VERSIONE_SCHEMA || m_ultimoPrecedente > 0)) {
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
                q.finish();
                versione = attuale;
                for (int v = attuale; v < VERSIONE_SCHEMA && q.lastError().type() == QSqlError::NoError;
                     ++v) {
                    for (const QString &sql : migrazioneSql(v))
                        if (!q.exec(sql))
                            break;
                    if (q.lastError().type() != QSqlError::NoError)
                        break;
                    const QSqlError dati = migraDati(c->db, v);
                    if (dati.type() != QSqlError::NoError)
                        return chiudiTransazione(c->db, dati);
                }
                if (q.lastError().type() == QSqlError::NoError && attuale < VERSIONE_SCHEMA) {
                    q.exec(QString::fromLatin1(SCRIVI_VERSIONE).arg(VERSIONE_SCHEMA));
                    if (q.lastError().type() == QSqlError::NoError) {
                        q.prepare(QStringLiteral(
                            "INSERT OR IGNORE INTO giornale_info (chiave, valore) VALUES ('identita', ?)"));
                        q.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
                        q.exec();
                        creato = true;
                    }
                }
                if (q.lastError().type() == QSqlError::NoError && m_ultimoPrecedente > 0 &&
                    attuale <= VERSIONE_SCHEMA) {
                    // A fresh journal after one set aside goes on from its numbers.
                    q.prepare(
                        QStringLiteral("INSERT OR REPLACE INTO giornale_info (chiave, valore) VALUES "
                                       "('ultimo', max(?, coalesce((SELECT CAST(valore AS INTEGER) FROM "
                                       "giornale_info WHERE chiave = 'ultimo'), 0)))"));
                    q.addBindValue(m_ultimoPrecedente);
                    q.exec();
                }
                return chiudiTransazione(c->db, q.lastError());
            });
        }
        if (creato && e.type() == QSqlError::NoError)
            esegui(c->db, QLatin1String(TRAVASO));
        // A newer program may have migrated the file while this one waited.
        if (versione > VERSIONE_SCHEMA) {
            m_errore = piuNuovo(m_percorso, versione);
            return false;
        }
        if (discoPieno(m_percorso, e)) {
            m_errore = discoPienoTesto(m_percorso);
            return false;
        }
        switch (classifica(e)) {
        case Guasto::Nessuno:
            m_versione = VERSIONE_SCHEMA;
            return true;
        case Guasto::Danneggiato:
            if (!mettiDaParte(danneggiatoTesto()))
                return false;
            continue;
        case Guasto::NonApribile:
            m_errore = nonScrivibile;
            return false;
        case Guasto::Occupato:
            m_errore =
                tradotto(QT_TRANSLATE_NOOP(
                             "vardo",
                             "impossibile preparare il giornale %1: un altro programma lo tiene occupato"))
                    .arg(m_percorso);
            return false;
        case Guasto::Pieno:
        case Guasto::Altro:
            m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile preparare il giornale %1: %2"))
                           .arg(m_percorso, e.text());
            return false;
        }
    }
    m_errore =
        tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile iniziare un nuovo giornale in %1")).arg(m_percorso);
    return false;
}

Giornale::Lettura GiornaleSqlite::esamina()
{
    m_errore.clear();
    m_avviso.clear();
    chiudi();
    if (m_percorso.trimmed().isEmpty()) {
        m_errore =
            tradotto(QT_TRANSLATE_NOOP("vardo", "nessun file del giornale indicato (il percorso è vuoto)"));
        return Lettura::Illeggibile;
    }
    const QFileInfo info(m_percorso);
    if (collegamentoRotto(info)) {
        m_errore = collegamentoRottoTesto(m_percorso);
        return Lettura::Illeggibile;
    }
    if (info.exists() && info.isDir()) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "%1 è una cartella, non un file del giornale"))
                       .arg(m_percorso);
        return Lettura::Illeggibile;
    }
    const Esame e = esame(m_percorso, true, m_occupatoMs);
    if (!e.registroAlieno.isEmpty())
        m_avviso = tradotto(QT_TRANSLATE_NOOP("vardo", "il file %1-wal accanto al giornale non è il suo "
                                                       "(%2): il prossimo lavoro lo mette da parte"))
                       .arg(m_percorso, e.registroAlieno);
    // Where the writer would write: the file itself, or the first folder
    // on the way that is there.
    QString luogo = info.exists() ? m_percorso : info.absolutePath();
    while (!QFileInfo::exists(luogo) && QFileInfo(luogo).absolutePath() != luogo)
        luogo = QFileInfo(luogo).absolutePath();
    const bool aperto = info.exists() ? (scrivibile(m_percorso, false) && scrivibile(info.absolutePath()))
                                      : (QFileInfo(luogo).isDir() && scrivibile(luogo));
    switch (e.stato) {
    case Stato::PiuNuovo:
        m_errore = piuNuovo(m_percorso, e.versione);
        return Lettura::PiuNuovo;
    case Stato::Occupato:
        m_errore = e.perche;
        return Lettura::Occupato;
    case Stato::NonLeggibile:
        m_errore = e.perche;
        return Lettura::Illeggibile;
    default:
        break;
    }
    if (!aperto) {
        m_errore =
            info.exists()
                ? tradotto(
                      QT_TRANSLATE_NOOP(
                          "vardo",
                          "impossibile scrivere il giornale %1: il file o la sua cartella è di sola lettura"))
                      .arg(m_percorso)
                : cartellaNonScrivibileTesto(m_percorso, luogo);
        return Lettura::Illeggibile;
    }
    const QStorageInfo disco(luogo);
    if (disco.isValid() && disco.bytesAvailable() < 256 * 1024) {
        m_errore = discoPienoTesto(m_percorso);
        return Lettura::Illeggibile;
    }
    switch (e.stato) {
    case Stato::Danneggiato:
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale %1 non si può usare (%2): il prossimo "
                                                       "lavoro lo mette da parte e ne inizia uno nuovo"))
                       .arg(m_percorso, e.perche);
        return Lettura::Danneggiato;
    case Stato::Nessuno:
        return info.exists() ? Lettura::Vuoto : Lettura::Mancante;
    default:
        return Lettura::Pronto;
    }
}

// Moves the damaged file (and SQLite's files beside it) to a name of its own;
// nothing is deleted, so that whoever wants can still look into it.
bool GiornaleSqlite::mettiDaParte(const QString &motivo)
{
    chiudi();
    // The fresh journal goes on from the last number given, so that no
    // customer's sheet shares its number with another job.
    m_ultimoPrecedente =
        std::max({m_ultimoPrecedente, leggiNumero(m_percorso), ultimoNelFile(m_percorso, m_occupatoMs)});
    const QString suffisso = QStringLiteral(".damaged-") +
                             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString nuovo = m_percorso + suffisso;
    for (int n = 2; QFileInfo::exists(nuovo); ++n)
        nuovo = m_percorso + suffisso + QStringLiteral("-%1").arg(n);
    if (!QFile::rename(m_percorso, nuovo)) {
        m_errore =
            tradotto(QT_TRANSLATE_NOOP("vardo",
                                       "il giornale %1 non si può usare (%2) e non si può mettere da parte"))
                .arg(m_percorso, motivo);
        return false;
    }
    // A write-ahead log left behind would be replayed into the fresh journal.
    for (const char *accessorio : FILE_ACCESSORI)
        if (QFileInfo::exists(m_percorso + QLatin1String(accessorio)))
            QFile::rename(m_percorso + QLatin1String(accessorio), nuovo + QLatin1String(accessorio));
    const QString detto =
        tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale %1 non si poteva usare (%2); è stato messo da parte "
                                            "come %3 e ne è stato iniziato uno nuovo"))
            .arg(m_percorso, motivo, nuovo);
    m_avviso = m_avviso.isEmpty() ? detto : m_avviso + QStringLiteral("; ") + detto;
    return true;
}

// Moves a -wal that is not the journal's (and its -shm) to a name of its
// own before any connection could fold it in.
bool GiornaleSqlite::mettiDaParteRegistro(const QString &motivo)
{
    chiudi();
    const QString suffisso = QStringLiteral(".foreign-") +
                             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString nuovo = m_percorso + suffisso;
    for (int n = 2; QFileInfo::exists(nuovo + QStringLiteral("-wal")); ++n)
        nuovo = m_percorso + suffisso + QStringLiteral("-%1").arg(n);
    if (!QFile::rename(m_percorso + QStringLiteral("-wal"), nuovo + QStringLiteral("-wal"))) {
        m_errore =
            tradotto(
                QT_TRANSLATE_NOOP(
                    "vardo",
                    "il file %1-wal accanto al giornale non è il suo (%2) e non si può mettere da parte"))
                .arg(m_percorso, motivo);
        return false;
    }
    if (QFileInfo::exists(m_percorso + QStringLiteral("-shm")))
        QFile::rename(m_percorso + QStringLiteral("-shm"), nuovo + QStringLiteral("-shm"));
    const QString detto =
        tradotto(QT_TRANSLATE_NOOP("vardo", "il file %1-wal accanto al giornale non era il suo (%2); è stato "
                                            "messo da parte come %3-wal, senza leggerlo"))
            .arg(m_percorso, motivo, nuovo);
    m_avviso = m_avviso.isEmpty() ? detto : m_avviso + QStringLiteral("; ") + detto;
    return true;
}

namespace
{

QString taglia(QString s, bool taglia)
{
    if (taglia && s.size() > LUNGHEZZA_ELENCO) {
        s.truncate(LUNGHEZZA_ELENCO - 1);
        s += QChar(SEGNO_TAGLIO);
    }
    return s;
}

bool intero(const QVariant &v, qint64 &n)
{
    const int t = v.typeId();
    if (t != QMetaType::LongLong && t != QMetaType::Int && t != QMetaType::ULongLong && t != QMetaType::UInt)
        return false;
    n = v.toLongLong();
    return true;
}

// Shows a stored text in a message without letting it run on.
QString citato(const QVariant &v)
{
    QString s = v.toString();
    if (s.size() > 40)
        s = s.left(39) + QChar(SEGNO_TAGLIO);
    return u'"' + s + u'"';
}

// One row as a record, checked field by field: a field that holds what no
// record of this program can hold makes the row unreadable, never shown as
// something else.
Lavoro daRiga(const QSqlQuery &q, int versione, bool corto)
{
    Lavoro l;
    qint64 n = 0;
    int i = 0;
    const QVariant id = q.value(i++);
    if (!intero(id, n)) {
        l.illeggibile = tradotto(QT_TRANSLATE_NOOP("vardo", "un record il cui numero %1 non è un numero"))
                            .arg(citato(id));
        return l;
    }
    l.id = n;
    const auto male = [&](const QString &perche) {
        Lavoro r;
        r.id = l.id;
        r.illeggibile =
            tradotto(QT_TRANSLATE_NOOP("vardo", "record %1: %2")).arg(QString::number(l.id), perche);
        return r;
    };
    if (l.id <= 0)
        return male(tradotto(QT_TRANSLATE_NOOP("vardo", "un numero che nessun lavoro riceve")));
    const auto testo = [&](const QVariant &v) {
        return v.isNull() ? QString() : taglia(v.toString(), corto);
    };
    const QVariant ora = q.value(i++);
    l.ora = QDateTime::fromString(ora.toString(), Qt::ISODateWithMs);
    if (!l.ora.isValid())
        return male(
            tradotto(QT_TRANSLATE_NOOP("vardo", "la sua ora %1 non si può leggere")).arg(citato(ora)));
    const QVariant operazione = q.value(i++);
    const std::optional<Operazione> op = operazioneDaNome(operazione.toString());
    if (!op)
        return male(tradotto(QT_TRANSLATE_NOOP(
                                 "vardo", "il suo comando %1 non è tra quelli che questo programma conosce"))
                        .arg(citato(operazione)));
    l.operazione = *op;
    l.versioneCatalogo = testo(q.value(i++));
    l.marca = testo(q.value(i++));
    l.modello = testo(q.value(i++));
    const QVariant voce = q.value(i++);
    if (!voce.isNull()) {
        if (!intero(voce, n))
            return male(tradotto(QT_TRANSLATE_NOOP("vardo", "la sua voce di catalogo %1 non è un numero"))
                            .arg(citato(voce)));
        l.voce = n;
    }
    const QVariant tipo = q.value(i++);
    if (!intero(tipo, n) || n < 0 || n > 3)
        return male(tradotto(QT_TRANSLATE_NOOP(
                                 "vardo", "il suo tipo %1 non è tra quelli che questo programma conosce"))
                        .arg(citato(tipo)));
    l.tipo = int(n);
    l.identificativo = testo(q.value(i++));
    for (SezioniLavoro *fase : {&l.prima, &l.scelte, &l.scritte, &l.dopo})
        for (const QString &nome : nomiSezioniLavoro()) {
            const QVariant v = q.value(i++);
            if (!v.isNull())
                fase->insert(nome, taglia(v.toString(), corto));
        }
    const QVariant esito = q.value(i++);
    if (!intero(esito, n) || n < -1 || n > 255)
        return male(tradotto(QT_TRANSLATE_NOOP("vardo", "il suo esito %1 non è un codice di esito"))
                        .arg(citato(esito)));
    l.esito = int(n);
    const QVariant verifica = q.value(i++);
    const std::optional<Verifica> ver = verificaDaNome(verifica.toString());
    if (!ver)
        return male(tradotto(QT_TRANSLATE_NOOP(
                                 "vardo", "la sua verifica %1 non è tra quelle che questo programma conosce"))
                        .arg(citato(verifica)));
    l.verifica = *ver;
    const QVariant durata = q.value(i++);
    if (!intero(durata, n) || n < 0)
        return male(
            tradotto(QT_TRANSLATE_NOOP("vardo", "la sua durata %1 non è un numero")).arg(citato(durata)));
    l.durataMs = n;
    l.fileTraccia = testo(q.value(i++));
    if (versione >= 2) {
        l.uid = testo(q.value(i++));
        for (SezioniLavoro *fase : {&l.nomiPrima, &l.nomiDopo})
            for (const QString &nome : nomiSezioniLavoro()) {
                const QVariant v = q.value(i++);
                if (!v.isNull())
                    fase->insert(nome, taglia(v.toString(), corto));
            }
        const QString diverse = testo(q.value(i++));
        for (const QString &s : diverse.split(u';', Qt::SkipEmptyParts))
            l.diverse << s;
        if (versione >= 3)
            l.famiglia = testo(q.value(i++));
    } else {
        // Version 1 kept the names read back where the codes are now.
        l.nomiPrima = l.prima;
        l.nomiDopo = l.dopo;
        for (SezioniLavoro *fase : {&l.prima, &l.dopo})
            for (auto it = fase->begin(); it != fase->end(); ++it)
                it.value() = codiceDaNomeLetto(it.value());
        if (l.esito == 0 && l.verifica == Verifica::NonVerificata)
            l.esito = 18;
        else if (l.esito == 0 && l.verifica == Verifica::NonVerificabile)
            l.esito = 19;
    }
    return l;
}

void scriviNumero(const QString &percorso, qint64 id)
{
    // Kept for the day the journal is lost or cut short; a failure here
    // costs no job.
    QSaveFile f(percorso + QLatin1String(FILE_NUMERO));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QByteArray::number(id) + '\n');
    f.commit();
}

} // namespace

std::optional<qint64> GiornaleSqlite::scriviRecord(const Lavoro &lavoro, QString &diverso)
{
    const QString sql = QStringLiteral("INSERT INTO lavori (id, ") + nomiColonne(VERSIONE_SCHEMA) +
                        QStringLiteral(") VALUES (?") +
                        QStringLiteral(", ?").repeated(colonne(VERSIONE_SCHEMA).size()) + u')';
    qint64 id = 0;
    bool sano = false;
    const auto scrivi = [&] {
        diverso.clear();
        sano = false;
        id = 0;
        QSqlError err = esegui(c->db, QLatin1String(INIZIO_SCRITTURA));
        if (err.type() != QSqlError::NoError)
            return err;
        QSqlQuery q(c->db);
        q.setForwardOnly(true);
        // The same job sent twice is the one already there.
        if (q.prepare(QStringLiteral("SELECT id FROM lavori WHERE uid = ?"))) {
            q.addBindValue(lavoro.uid);
            if (q.exec() && q.next()) {
                id = q.value(0).toLongLong();
                q.finish();
                return chiudiTransazione(c->db, q.lastError());
            }
        }
        if (q.lastError().type() != QSqlError::NoError)
            return chiudiTransazione(c->db, q.lastError());
        q.finish();
        if (q.exec(
                QStringLiteral("SELECT max(coalesce((SELECT max(id) FROM lavori), 0), coalesce((SELECT "
                               "CAST(valore AS INTEGER) FROM giornale_info WHERE chiave = 'ultimo'), 0))")) &&
            q.next())
            id = q.value(0).toLongLong() + 1;
        if (q.lastError().type() != QSqlError::NoError)
            return chiudiTransazione(c->db, q.lastError());
        q.finish();
        if (q.prepare(sql)) {
            q.addBindValue(id);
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
            q.addBindValue(lavoro.uid);
            for (const SezioniLavoro *fase : {&lavoro.nomiPrima, &lavoro.nomiDopo})
                for (const QString &nome : nomiSezioniLavoro())
                    q.addBindValue(testoONull(fase->value(nome), fase->contains(nome)));
            q.addBindValue(lavoro.diverse.join(u';'));
            q.addBindValue(lavoro.famiglia);
            q.exec();
        }
        if (q.lastError().type() != QSqlError::NoError)
            return chiudiTransazione(c->db, q.lastError());
        // Every record rewrites the journal's last number beside its identity,
        // so that every transaction of the log carries the identity's page.
        if (q.prepare(QStringLiteral(
                "INSERT OR REPLACE INTO giornale_info (chiave, valore) VALUES ('ultimo', ?)"))) {
            q.addBindValue(id);
            q.exec();
        }
        if (q.lastError().type() != QSqlError::NoError)
            return chiudiTransazione(c->db, q.lastError());
        // What was written is read back before it counts.
        QSqlQuery letto(c->db);
        letto.setForwardOnly(true);
        if (letto.prepare(selezione(VERSIONE_SCHEMA, false) + QStringLiteral(" WHERE id = ?"))) {
            letto.addBindValue(id);
            if (letto.exec()) {
                Lavoro atteso = lavoro;
                atteso.id = id;
                atteso.illeggibile.clear();
                if (!letto.next())
                    diverso = tradotto(QT_TRANSLATE_NOOP("vardo", "riletto, il record non c'è"));
                else if (const Lavoro l = daRiga(letto, VERSIONE_SCHEMA, false); !(l == atteso))
                    diverso = l.illeggibile.isEmpty()
                                  ? tradotto(QT_TRANSLATE_NOOP(
                                        "vardo", "il record riletto è diverso da quello scritto"))
                                  : l.illeggibile;
            }
        }
        if (letto.lastError().type() != QSqlError::NoError)
            return chiudiTransazione(c->db, letto.lastError());
        letto.finish();
        if (!diverso.isEmpty()) {
            // Damage, or a value SQLite could not keep as given: the file's
            // own check tells them apart.
            QSqlQuery controllo(c->db);
            sano = controllo.exec(QLatin1String(CONTROLLO_RAPIDO)) && controllo.next() &&
                   controllo.value(0).toString() == QLatin1String("ok");
            controllo.finish();
            esegui(c->db, QStringLiteral("ROLLBACK"));
            return QSqlError();
        }
        scriviNumero(m_percorso, id);
        return chiudiTransazione(c->db, QSqlError());
    };
    const QSqlError e = conRiprova(m_totaleMs, scrivi);
    m_errore = motivoScrittura(
        e, m_percorso,
        tradotto(QT_TRANSLATE_NOOP(
            "vardo", "il giornale %1 è rimasto occupato (un altro programma ci sta scrivendo)")));
    if (classifica(e) == Guasto::Danneggiato)
        diverso = danneggiatoTesto();
    if (!diverso.isEmpty() && sano) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile scrivere il giornale %1: %2"))
                       .arg(m_percorso, diverso);
        diverso.clear();
    }
    if (!diverso.isEmpty() || !m_errore.isEmpty())
        return std::nullopt;
    return id;
}

std::optional<qint64> GiornaleSqlite::registra(const Lavoro &dato)
{
    m_errore.clear();
    if (!c) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale non è aperto"));
        return std::nullopt;
    }
    Lavoro lavoro = dato;
    // What the file keeps is UTF-8, each text bounded: a text is stored as
    // it will read back, so that the check of the row compares like with
    // like, and no record makes a listing read megabytes.
    const auto comeSalvato = [](QString &s) {
        if (s.size() > LUNGHEZZA_RECORD) {
            s.truncate(LUNGHEZZA_RECORD - 1);
            if (s.back().isHighSurrogate())
                s.chop(1);
            s += QChar(SEGNO_TAGLIO);
        }
        if (!s.isNull())
            s = QString::fromUtf8(s.toUtf8());
    };
    for (QString *t : {&lavoro.uid, &lavoro.versioneCatalogo, &lavoro.marca, &lavoro.modello,
                       &lavoro.famiglia, &lavoro.identificativo, &lavoro.fileTraccia})
        comeSalvato(*t);
    for (SezioniLavoro *fase :
         {&lavoro.prima, &lavoro.scelte, &lavoro.scritte, &lavoro.dopo, &lavoro.nomiPrima, &lavoro.nomiDopo})
        for (auto it = fase->begin(); it != fase->end(); ++it)
            comeSalvato(it.value());
    QStringList diverse;
    for (QString d : std::as_const(lavoro.diverse)) {
        comeSalvato(d);
        d.remove(u';');
        if (!d.isEmpty())
            diverse << d;
    }
    lavoro.diverse = diverse;
    if (lavoro.uid.isEmpty())
        lavoro.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!lavoro.ora.isValid())
        lavoro.ora = QDateTime::currentDateTimeUtc();
    lavoro.ora = QDateTime::fromMSecsSinceEpoch(lavoro.ora.toMSecsSinceEpoch(), Qt::UTC);
    QString diverso;
    std::optional<qint64> id = scriviRecord(lavoro, diverso);
    // A journal damaged since it was opened is set aside like one found
    // damaged at the start, and the job goes into the fresh one.
    if (!id && !diverso.isEmpty()) {
        if (!mettiDaParte(diverso) || !aprendo())
            return std::nullopt;
        id = scriviRecord(lavoro, diverso);
        if (!id && !diverso.isEmpty())
            m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile scrivere il giornale %1: %2"))
                           .arg(m_percorso, diverso);
    }
    return id;
}

bool GiornaleSqlite::provaScrittura()
{
    m_errore.clear();
    if (!c) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale non è aperto"));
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
        motivoScrittura(e, m_percorso,
                        tradotto(QT_TRANSLATE_NOOP(
                            "vardo", "il giornale %1 resta occupato (un altro programma ci sta scrivendo)")));
    return m_errore.isEmpty();
}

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

QString letturaFallita(const QString &percorso, const QSqlError &e)
{
    switch (classifica(e)) {
    case Guasto::Occupato:
        return tradotto(
                   QT_TRANSLATE_NOOP(
                       "vardo", "impossibile leggere il giornale %1: un altro programma lo tiene occupato"))
            .arg(percorso);
    case Guasto::Danneggiato:
        return tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile leggere il giornale %1: è danneggiato"))
            .arg(percorso);
    default:
        return letturaImpossibileTesto(percorso, e.text());
    }
}

} // namespace

std::optional<QList<Lavoro>> GiornaleSqlite::elenco(int limite, qint64 primaDi, const FiltroLavori &filtro)
{
    std::optional<PaginaElenco> pagina = elencoIn(limite, primaDi, filtro, false);
    if (!pagina)
        return std::nullopt;
    return std::move(*pagina).comeLavori();
}

std::optional<PaginaElenco> GiornaleSqlite::elencoDaStampare(int limite, qint64 primaDi,
                                                             const FiltroLavori &filtro)
{
    return elencoIn(limite, primaDi, filtro, true);
}

std::optional<PaginaElenco> GiornaleSqlite::elencoIn(int limite, qint64 primaDi, const FiltroLavori &filtro,
                                                     bool daStampare)
{
    m_errore.clear();
    if (!aggiornaLettura())
        return std::nullopt;
    std::optional<BloccoLettura> blocco;
    if (!m_impronta.isEmpty())
        blocco.emplace(m_percorso);
    if (m_senzaTabella)
        return PaginaElenco();
    if (!c) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale non è aperto"));
        return std::nullopt;
    }
    QStringList condizioni;
    QVariantList valori;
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
        for (const char *fase : FASI)
            for (int sezione = 0; sezione < 4; ++sezione)
                campi << colonnaSezione(fase, sezione);
        if (m_versione >= 2)
            for (const char *fase : FASI_NOMI)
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
    const QString base = selezione(m_versione, true);
    // A page to print is read past Qt SQL where it can be: its plain records
    // up to the first that is not, and from there on through Qt SQL.
    void *diretta = daStampare && m_versione >= 2 ? elencodiretto::maniglia(c->db) : nullptr;
    bool soloQt = false;
    PaginaElenco lavori;
    // From the top down; a stretch that cannot be read (a damaged page of
    // the file) is listed as one entry and the reading goes on below it.
    // Bounds are "id <= tetto": SQLite seeks to the bound itself, so a
    // bound that is known to read keeps the seek off the damaged page.
    qint64 tetto = primaDi > 0 ? primaDi - 1 : -1; // -1: no bound
    if (tetto == 0)
        return lavori;
    const auto resta = [&] { return limite > 0 ? limite - int(lavori.size()) : 0; };
    // Whether the record with this number (there or not) can be looked up.
    const auto leggibile = [&](qint64 id) {
        QSqlQuery q(c->db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT id, length(ora) FROM lavori WHERE id = ?"));
        q.addBindValue(id);
        if (q.exec())
            q.next();
        return q.lastError().type() == QSqlError::NoError;
    };
    // The highest number at or below `id` that the table holds (0: none),
    // read from the table's index alone; nothing when that cannot be read.
    const auto numeroSotto = [&](qint64 id) -> std::optional<qint64> {
        QSqlQuery q(c->db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT id FROM lavori WHERE id <= ? ORDER BY id DESC LIMIT 1")))
            return std::nullopt;
        q.addBindValue(id);
        if (!q.exec())
            return std::nullopt;
        if (q.next())
            return q.value(0).toLongLong();
        if (q.lastError().type() != QSqlError::NoError)
            return std::nullopt;
        return qint64(0);
    };
    // The record with this number, when the filter lets it through. Its
    // number may read while the rest of it lies on a damaged page: it is
    // then listed as a record that cannot be read, never left out, since
    // the filter cannot be asked about it either.
    const auto uno = [&](qint64 id) {
        QStringList dove = condizioni;
        QVariantList legati = valori;
        dove.prepend(QStringLiteral("id = ?"));
        legati.prepend(id);
        QSqlQuery q(c->db);
        q.setForwardOnly(true);
        if (q.prepare(base + QStringLiteral(" WHERE ") + dove.join(QStringLiteral(" AND ")))) {
            for (const QVariant &v : legati)
                q.addBindValue(v);
            if (q.exec() && q.next())
                lavori.aggiungi(daRiga(q, m_versione, true));
        }
        if (classifica(q.lastError()) == Guasto::Danneggiato) {
            Lavoro guasto;
            guasto.id = id;
            guasto.illeggibile =
                tradotto(QT_TRANSLATE_NOOP("vardo",
                                           "il record %1 non si può leggere: lì il giornale è danneggiato"))
                    .arg(id);
            lavori.aggiungi(guasto);
        }
        return q.lastError();
    };
    for (;;) {
        if (limite > 0 && resta() <= 0)
            break;
        QStringList dove = condizioni;
        QVariantList legati = valori;
        if (tetto >= 0) {
            dove.prepend(QStringLiteral("id <= ?"));
            legati.prepend(tetto);
        }
        QString resto;
        if (!dove.isEmpty())
            resto += QStringLiteral(" WHERE ") + dove.join(QStringLiteral(" AND "));
        resto += QStringLiteral(" ORDER BY id DESC");
        if (limite > 0)
            resto += QStringLiteral(" LIMIT %1").arg(resta());
        const QString sql = base + resto;
        const qsizetype inizio = lavori.size();
        // The plain records read up to the first that is not: the rest of
        // the page is then read through Qt SQL, from below them.
        bool parziale = false;
        const QSqlError e = conRiprova(m_totaleMs, [&] {
            lavori.tronca(inizio);
            parziale = false;
            if (diretta && !soloQt) {
                // Each text whole: a plain one is never longer than a listing keeps.
                const elencodiretto::Esito letta =
                    elencodiretto::leggi(diretta, selezione(m_versione, false) + resto, legati, lavori);
                if (letta == elencodiretto::Esito::Letta)
                    return QSqlError();
                parziale = letta == elencodiretto::Esito::NonSemplice && lavori.size() > inizio;
                if (parziale)
                    return QSqlError();
            }
            lavori.tronca(inizio);
            QSqlQuery q(c->db);
            q.setForwardOnly(true);
            if (q.prepare(sql)) {
                for (const QVariant &v : legati)
                    q.addBindValue(v);
                if (q.exec())
                    while (q.next())
                        lavori.aggiungi(daRiga(q, m_versione, true));
            }
            return q.lastError();
        });
        if (e.type() == QSqlError::NoError && parziale) {
            tetto = lavori.at(lavori.size() - 1).id - 1;
            soloQt = true;
            if (tetto <= 0)
                break;
            continue;
        }
        if (e.type() == QSqlError::NoError)
            break;
        if (classifica(e) != Guasto::Danneggiato) {
            m_errore = letturaFallita(m_percorso, e);
            return std::nullopt;
        }
        // The rows read before the damage stay; below the last of them,
        // the highest number that reads again is looked for: down in
        // doubling steps, then halving between the last that failed and
        // the first that read.
        const bool noto = lavori.size() > inizio || tetto >= 0;
        const qint64 cima = lavori.size() > inizio ? lavori.at(lavori.size() - 1).id - 1
                            : tetto >= 0           ? tetto
                                                   : (qint64(1) << 53);
        if (cima <= 0)
            break;
        // The table's own index may still read where a record's texts do
        // not (they can lie on pages of their own): then the next number
        // it holds is the record that stopped the reading, taken on its own
        // (listed as unreadable when it is), and the listing goes on below.
        if (const std::optional<qint64> prossimo = numeroSotto(cima)) {
            if (*prossimo <= 0)
                break;
            if (const QSqlError f = uno(*prossimo);
                f.type() != QSqlError::NoError && classifica(f) != Guasto::Danneggiato) {
                m_errore = letturaFallita(m_percorso, f);
                return std::nullopt;
            }
            tetto = *prossimo - 1;
            if (tetto <= 0)
                break;
            continue;
        }
        qint64 fallito = cima + 1; // the lowest number seen to fail
        qint64 buono = 0;          // the highest seen to read (0: none)
        for (qint64 passo = 0;; passo = passo * 2 + 1) {
            const qint64 prova = cima - passo;
            if (prova < 1)
                break;
            if (leggibile(prova)) {
                buono = prova;
                break;
            }
            fallito = prova;
        }
        while (buono > 0 && fallito - buono > 1) {
            const qint64 mezzo = buono + (fallito - buono) / 2;
            (leggibile(mezzo) ? buono : fallito) = mezzo;
        }
        if (buono == cima) {
            // The record itself reads, only the way to it from above does
            // not: it is taken on its own and the listing goes on below.
            if (const QSqlError f = uno(cima);
                f.type() != QSqlError::NoError && classifica(f) != Guasto::Danneggiato) {
                m_errore = letturaFallita(m_percorso, f);
                return std::nullopt;
            }
            tetto = cima - 1;
            if (tetto <= 0)
                break;
            continue;
        }
        Lavoro guasto;
        guasto.id = buono + 1;
        guasto.illeggibile =
            noto ? tradotto(QT_TRANSLATE_NOOP(
                                "vardo",
                                "i record da %1 a %2 non si possono leggere: lì il giornale è danneggiato"))
                       .arg(guasto.id)
                       .arg(cima)
                 : tradotto(QT_TRANSLATE_NOOP(
                                "vardo",
                                "i record da %1 in su non si possono leggere: lì il giornale è danneggiato"))
                       .arg(guasto.id);
        lavori.aggiungi(guasto);
        if (buono <= 0)
            break;
        tetto = buono;
    }
    return lavori;
}

QByteArray GiornaleSqlite::improntaFile() const
{
    const QFileInfo f(m_percorso), registro(m_percorso + QStringLiteral("-wal"));
    QByteArray i = QByteArray::number(f.size()) + ':' +
                   QByteArray::number(f.lastModified().toMSecsSinceEpoch()) + ':' +
                   QByteArray::number(f.metadataChangeTime().toMSecsSinceEpoch()) + ':' +
                   QByteArray::number(registro.exists() ? registro.size() : -1);
#ifdef Q_OS_UNIX
    struct stat st = {};
    if (::stat(QFile::encodeName(m_percorso).constData(), &st) == 0)
        i += ':' + QByteArray::number(quint64(st.st_ino)) + ':' +
             QByteArray::number(qint64(st.st_mtim.tv_nsec));
#endif
    return i;
}

bool GiornaleSqlite::aggiornaLettura()
{
    if (m_impronta.isEmpty() || improntaFile() == m_impronta)
        return true;
    // Read without locks, the file alone may not change under the reader:
    // it is looked at again as a new reader would.
    const Lettura l = apriInLettura();
    if (l == Lettura::Pronto || l == Lettura::Vuoto)
        return true;
    if (m_errore.isEmpty())
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile leggere il giornale %1")).arg(m_percorso);
    return false;
}

Giornale::Lettura GiornaleSqlite::apriInLettura()
{
    m_errore.clear();
    m_avviso.clear();
    chiudi();
    m_impronta.clear();
    m_senzaTabella = false;
    const QFileInfo info(m_percorso);
    if (m_percorso.trimmed().isEmpty()) {
        m_errore =
            tradotto(QT_TRANSLATE_NOOP("vardo", "nessun file del giornale indicato (il percorso è vuoto)"));
        return Lettura::Illeggibile;
    }
    if (nomeDiDispositivo(m_percorso)) {
        m_errore = nonRegolareTesto(m_percorso);
        return Lettura::Illeggibile;
    }
    if (collegamentoRotto(info)) {
        m_errore = collegamentoRottoTesto(m_percorso);
        return Lettura::Illeggibile;
    }
    if (!info.exists()) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "non c'è alcun giornale in %1")).arg(m_percorso);
        return Lettura::Mancante;
    }
    if (info.isDir()) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "%1 è una cartella, non un file del giornale"))
                       .arg(m_percorso);
        return Lettura::Illeggibile;
    }
    if (!info.isFile()) {
        m_errore = nonRegolareTesto(m_percorso);
        return Lettura::Illeggibile;
    }
    const Esame e = esame(m_percorso, false, m_occupatoMs);
    switch (e.stato) {
    case Stato::Nessuno:
        if (info.size() == 0 || e.registroAlieno.isEmpty()) {
            m_senzaTabella = true;
            return Lettura::Vuoto;
        }
        break;
    case Stato::Occupato:
        m_errore = e.perche;
        return Lettura::Occupato;
    case Stato::PiuNuovo:
        m_errore = piuNuovo(m_percorso, e.versione);
        return Lettura::PiuNuovo;
    case Stato::NonLeggibile:
        m_errore = e.perche;
        return Lettura::Illeggibile;
    case Stato::Danneggiato:
        // A journal cut short or damaged further in still shows what it
        // holds, each record that cannot be read as such; one that is no
        // journal at all is not read.
        if (e.versione <= 0 || e.perche == databaseAltruiTesto()) {
            m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale %1 non si può leggere: %2"))
                           .arg(m_percorso, e.perche);
            return Lettura::Danneggiato;
        }
        m_avviso = tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale %1 è danneggiato (%2): i record che non "
                                                       "si possono leggere sono elencati come tali"))
                       .arg(m_percorso, e.perche);
        break;
    case Stato::Buono:
        break;
    }
    if (!e.registroAlieno.isEmpty()) {
        const QString detto =
            tradotto(QT_TRANSLATE_NOOP(
                         "vardo", "il file %1-wal accanto al giornale non è il suo (%2): non è stato letto"))
                .arg(m_percorso, e.registroAlieno);
        m_avviso = m_avviso.isEmpty() ? detto : m_avviso + QStringLiteral("; ") + detto;
    }
    if (!e.conRegistro)
        m_impronta = improntaFile();
    c = connetti(m_percorso, e.conRegistro ? Modo::Lettura : Modo::SoloFile, m_occupatoMs, e.corto);
    if (!c->db.isValid()) {
        chiudi();
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "il driver SQLite di Qt (QSQLITE) non è installato"));
        return Lettura::Illeggibile;
    }
    const Schema s = leggiSchema(*c, false);
    if (s.errore.type() != QSqlError::NoError) {
        const Guasto g = classifica(s.errore);
        chiudi();
        m_errore = letturaFallita(m_percorso, s.errore);
        return g == Guasto::Occupato      ? Lettura::Occupato
               : g == Guasto::Danneggiato ? Lettura::Danneggiato
                                          : Lettura::Illeggibile;
    }
    if (s.versione > VERSIONE_SCHEMA) {
        chiudi();
        m_errore = piuNuovo(m_percorso, s.versione);
        return Lettura::PiuNuovo;
    }
    if (s.versione == 0 || !s.conLavori) {
        chiudi();
        if (s.tabelle > 0) {
            m_errore = tradotto(QT_TRANSLATE_NOOP(
                                    "vardo",
                                    "il file %1 contiene il database di un altro programma, non un giornale"))
                           .arg(m_percorso);
            return Lettura::Danneggiato;
        }
        m_senzaTabella = true;
        return Lettura::Vuoto;
    }
    m_versione = s.versione;
    return Lettura::Pronto;
}

bool GiornaleSqlite::cercaPer(const QString &colonna, const QVariant &chiave, std::optional<Lavoro> &trovato)
{
    m_errore.clear();
    trovato.reset();
    if (!aggiornaLettura())
        return false;
    std::optional<BloccoLettura> blocco;
    if (!m_impronta.isEmpty())
        blocco.emplace(m_percorso);
    if (m_senzaTabella)
        return true;
    if (!c) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale non è aperto"));
        return false;
    }
    // Journals before uids had none to look for.
    if (colonna == QLatin1String("uid") && m_versione < 2)
        return true;
    const QString sql =
        selezione(m_versione, false) + QStringLiteral(" WHERE ") + colonna + QStringLiteral(" = ?");
    const QSqlError e = conRiprova(m_totaleMs, [&] {
        trovato.reset();
        QSqlQuery q(c->db);
        q.setForwardOnly(true);
        if (q.prepare(sql)) {
            q.addBindValue(chiave);
            if (q.exec() && q.next())
                trovato = daRiga(q, m_versione, false);
        }
        return q.lastError();
    });
    if (classifica(e) == Guasto::Danneggiato) {
        Lavoro guasto;
        guasto.id = colonna == QLatin1String("id") ? chiave.toLongLong() : 0;
        guasto.illeggibile =
            tradotto(
                QT_TRANSLATE_NOOP("vardo", "il record %1 non si può leggere: lì il giornale è danneggiato"))
                .arg(chiave.toString());
        trovato = guasto;
        return true;
    }
    if (e.type() != QSqlError::NoError) {
        m_errore = letturaFallita(m_percorso, e);
        return false;
    }
    return true;
}

bool GiornaleSqlite::cerca(qint64 id, std::optional<Lavoro> &trovato)
{
    return cercaPer(QStringLiteral("id"), id, trovato);
}

bool GiornaleSqlite::cercaUid(const QString &uid, std::optional<Lavoro> &trovato)
{
    return cercaPer(QStringLiteral("uid"), uid, trovato);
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
