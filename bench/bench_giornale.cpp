// The job journal: the cost of recording one job (a durable SQLite commit in
// WAL mode), against a bare INSERT with the same durability; of listing
// 10,000 jobs newest first into records, against a bare SELECT that only
// touches every value; and vardo-cli's history and sheet over the longest
// values, as processes, against the same commands over ordinary values.

#include "journal/GiornaleSqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vardo;

namespace
{

// Created at the first call and removed with its databases when the process exits. The benchmarks
// share it, so each database needs its own file name.
QTemporaryDir &cartella()
{
    static QTemporaryDir dir;
    return dir;
}

// Builds a filled-in job in which n shows only in the model and the entry: esempio(7) has "MODELLO
// 7" and voce 7. The written values equal the chosen ones, and the SAT value before the job is a
// null string.
Lavoro esempio(int n)
{
    Lavoro l;
    l.ora = QDateTime::currentDateTimeUtc();
    l.operazione = Operazione::Programma;
    l.versioneCatalogo = QStringLiteral("2026-12-01");
    l.marca = QStringLiteral("MARCA");
    l.modello = QStringLiteral("MODELLO %1").arg(n);
    l.voce = n;
    l.tipo = 2;
    l.identificativo = QStringLiteral("VNT01B03");
    l.prima = {{QStringLiteral("TV"), QStringLiteral("ZV10 TV PROVA")}, {QStringLiteral("SAT"), QString()}};
    l.scelte = {{QStringLiteral("TV"), QStringLiteral("1234")},
                {QStringLiteral("DDT"), QStringLiteral("77")}};
    l.scritte = l.scelte;
    l.dopo = {{QStringLiteral("TV"), QStringLiteral("ZV1234 TV PROVA")},
              {QStringLiteral("DDT"), QStringLiteral("ZV77")}};
    l.esito = 0;
    l.verifica = Verifica::Verificata;
    l.durataMs = 4200;
    l.fileTraccia = QStringLiteral("/tmp/lavoro.trace");
    return l;
}

// A connection of its own, with the journal's durability settings.
class Grezza
{
public:
    // The file path doubles as the connection name, so only one Grezza per file may live at a
    // time: addDatabase replaces a connection of the same name. WAL mode stays with the database
    // file, but synchronous belongs to the connection and has to be set each time it is opened.
    explicit Grezza(const QString &file) : m_nome(file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    }
    // Qt wants no QSqlDatabase or QSqlQuery of the connection left at this point. Callers declare
    // the Grezza first, so their db and q are destroyed before it.
    ~Grezza() { QSqlDatabase::removeDatabase(m_nome); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_nome); }

private:
    QString m_nome;
};

void BM_RegistraLavoro(benchmark::State &state)
{
    GiornaleSqlite g(cartella().filePath(QStringLiteral("registra.sqlite")));
    if (!g.apri()) {
        state.SkipWithError(qPrintable(g.errore()));
        return;
    }
    const Lavoro l = esempio(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.registra(l));
}
BENCHMARK(BM_RegistraLavoro)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Base_InsertGrezzo(benchmark::State &state)
{
    Grezza grezza(cartella().filePath(QStringLiteral("grezzo.sqlite")));
    QSqlDatabase db = grezza.db();
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, a TEXT)"));
    // Prepared once, so an iteration is only a bind and an execution. With no BEGIN around it,
    // each INSERT is a transaction of its own and pays for its own durable commit.
    q.prepare(QStringLiteral("INSERT INTO t (a) VALUES (?)"));
    for (auto _ : state) {
        q.addBindValue(QStringLiteral("VNT01B03"));
        q.exec();
    }
}
BENCHMARK(BM_Base_InsertGrezzo)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int LAVORI = 10000;

// The journal's columns a copy of a record takes as they are: all but its
// number and its uid, which every copy has of its own.
QString colonneDaCopiare(QSqlQuery &q)
{
    QStringList colonne;
    q.exec(QStringLiteral("PRAGMA table_info(lavori)"));
    while (q.next())
        if (q.value(1).toString() != QLatin1String("id") && q.value(1).toString() != QLatin1String("uid"))
            colonne << q.value(1).toString();
    return colonne.join(QStringLiteral(", "));
}

// A journal of 10,000 jobs, made once: one job recorded through the journal,
// then copied by plain SQL in one transaction (10,000 durable commits would
// take longer than the measurements).
QString giornaleDiDiecimila()
{
    static const QString file = [] {
        const QString f = cartella().filePath(QStringLiteral("diecimila.sqlite"));
        {
            GiornaleSqlite g(f);
            if (!g.apri() || !g.registra(esempio(0)))
                return QString();
        }
        Grezza grezza(f);
        QSqlDatabase db = grezza.db();
        QSqlQuery q(db);
        const QString elenco = colonneDaCopiare(q);
        q.exec(QStringLiteral("BEGIN"));
        // Each copy a uid of its own, as every job has.
        for (int n = 1; n < LAVORI; n *= 2)
            q.exec(QStringLiteral(
                       "INSERT INTO lavori (%1, uid) SELECT %1, lower(hex(randomblob(16))) FROM lavori")
                       .arg(elenco));
        q.exec(QStringLiteral("DELETE FROM lavori WHERE id > %1").arg(LAVORI));
        q.exec(QStringLiteral("COMMIT"));
        return f;
    }();
    return file;
}

void BM_Elenco10000(benchmark::State &state)
{
    GiornaleSqlite g(giornaleDiDiecimila());
    if (!g.apri()) {
        state.SkipWithError(qPrintable(g.errore()));
        return;
    }
    for (auto _ : state) {
        const std::optional<QList<Lavoro>> l = g.elenco(0);
        if (!l || l->size() != LAVORI)
            state.SkipWithError("not 10,000 jobs");
        benchmark::DoNotOptimize(l);
    }
}
BENCHMARK(BM_Elenco10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The history command's way: pages of 500, each below the last id seen.
void BM_Elenco10000APagine(benchmark::State &state)
{
    GiornaleSqlite g(giornaleDiDiecimila());
    if (!g.apri()) {
        state.SkipWithError(qPrintable(g.errore()));
        return;
    }
    for (auto _ : state) {
        qint64 prima = 0;
        int visti = 0;
        for (;;) {
            const std::optional<QList<Lavoro>> pagina = g.elenco(500, prima);
            if (!pagina || pagina->isEmpty())
                break;
            visti += int(pagina->size());
            prima = pagina->last().id;
        }
        if (visti != LAVORI)
            state.SkipWithError("not 10,000 jobs");
    }
}
BENCHMARK(BM_Elenco10000APagine)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a writer checks before its first record (the header, the -wal,
// PRAGMA quick_check, the schema), on the 10,000-job journal, beside a bare
// connection that reads the version.
void BM_Apri10000(benchmark::State &state)
{
    const QString f = giornaleDiDiecimila();
    for (auto _ : state) {
        GiornaleSqlite g(f);
        if (!g.apri())
            state.SkipWithError(qPrintable(g.errore()));
    }
}
BENCHMARK(BM_Apri10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Base_ApriGrezzo10000(benchmark::State &state)
{
    const QString f = giornaleDiDiecimila();
    for (auto _ : state) {
        Grezza grezza(f);
        QSqlDatabase db = grezza.db();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA user_version"));
        benchmark::DoNotOptimize(q.next());
    }
}
BENCHMARK(BM_Base_ApriGrezzo10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Base_SelectGrezzo10000(benchmark::State &state)
{
    Grezza grezza(giornaleDiDiecimila());
    QSqlDatabase db = grezza.db();
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM lavori ORDER BY id DESC"));
        int righe = 0;
        while (q.next()) {
            for (int i = 0; i < 46; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++righe;
        }
        if (righe != LAVORI)
            state.SkipWithError("not 10,000 rows");
    }
}
BENCHMARK(BM_Base_SelectGrezzo10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- vardo-cli as a dealer runs it, over the longest values ----------------
// Each iteration is one process; its CPU time (user + system) and its peak
// resident memory come from wait4, as counters. The baselines run in the same
// run: the same command over ordinary values, and sqlite3 printing every
// value whole.

const QString CLI = QDir(QStringLiteral(VARDO_PROGRAM_DIR)).filePath(QStringLiteral("vardo-cli"));
constexpr int LUNGHI = 1000;
// The longest texts a record keeps (LUNGHEZZA_RECORD, the journal cuts the
// rest), in every text a record holds; and the code of the report that took
// a sheet 877 s, 131,000 characters, as a journal of an older program may
// still hold in every text (written here by plain SQL).
constexpr int LUNGHEZZA = LUNGHEZZA_RECORD;
constexpr int SMISURATA = 131000;

// A journal of `quanti` jobs whose every text is `lunghezza` characters
// long (0: ordinary values), made once per size.
QString giornaleDi(int quanti, int lunghezza)
{
    static QMap<QPair<int, int>, QString> fatti;
    const auto chiave = qMakePair(quanti, lunghezza);
    if (fatti.contains(chiave))
        return fatti.value(chiave);
    const QString f = cartella().filePath(QStringLiteral("lunghi-%1-%2.sqlite").arg(quanti).arg(lunghezza));
    {
        GiornaleSqlite g(f);
        Lavoro l = esempio(0);
        if (lunghezza > 0) {
            const QString t(std::min(lunghezza, LUNGHEZZA_RECORD), u'7');
            for (QString *campo :
                 {&l.versioneCatalogo, &l.marca, &l.modello, &l.identificativo, &l.fileTraccia})
                *campo = t;
            for (SezioniLavoro *fase : {&l.prima, &l.scelte, &l.scritte, &l.dopo, &l.nomiPrima, &l.nomiDopo})
                for (const QString &nome : nomiSezioniLavoro())
                    fase->insert(nome, t);
        }
        if (!g.apri() || !g.registra(l))
            return {};
    }
    Grezza grezza(f);
    QSqlDatabase db = grezza.db();
    QSqlQuery q(db);
    const QString elenco = colonneDaCopiare(q);
    q.exec(QStringLiteral("BEGIN"));
    if (lunghezza > LUNGHEZZA_RECORD) {
        QStringList testi;
        q.exec(QStringLiteral(
            "SELECT name FROM pragma_table_info('lavori') WHERE type = 'TEXT' AND name <> 'uid' "
            "AND name NOT IN ('ora', 'operazione', 'verifica', 'diverse')"));
        while (q.next())
            testi << q.value(0).toString() + QStringLiteral(" = ?");
        q.finish();
        q.prepare(QStringLiteral("UPDATE lavori SET ") + testi.join(QStringLiteral(", ")));
        for (int i = 0; i < testi.size(); ++i)
            q.addBindValue(QString(lunghezza, u'7'));
        q.exec();
    }
    for (int n = 1; n < quanti; n *= 2)
        q.exec(
            QStringLiteral("INSERT INTO lavori (%1, uid) SELECT %1, lower(hex(randomblob(16))) FROM lavori")
                .arg(elenco));
    q.exec(QStringLiteral("DELETE FROM lavori WHERE id > %1").arg(quanti));
    q.exec(QStringLiteral("COMMIT"));
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    fatti.insert(chiave, f);
    return f;
}

struct Consumo {
    double cpuS = 0;
    double piccoMiB = 0;
    int uscita = -1;
};

// Runs a program with its output thrown away.
Consumo lancia(const QString &programma, const QStringList &argomenti)
{
    QList<QByteArray> a{QFile::encodeName(programma)};
    for (const QString &x : argomenti)
        a << QFile::encodeName(x);
    std::vector<char *> argv;
    for (QByteArray &x : a)
        argv.push_back(x.data());
    argv.push_back(nullptr);
    Consumo c;
    const pid_t figlio = fork();
    if (figlio == 0) {
        const int nulla = ::open("/dev/null", O_WRONLY);
        dup2(nulla, 1);
        dup2(nulla, 2);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int stato = 0;
    struct rusage uso = {};
    if (wait4(figlio, &stato, 0, &uso) != figlio)
        return c;
    c.cpuS = double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
             double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    c.piccoMiB = double(uso.ru_maxrss) / 1024.0;
    c.uscita = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    return c;
}

void misura(benchmark::State &state, const QString &programma, const QStringList &argomenti)
{
    double cpu = 0, picco = 0;
    for (auto _ : state) {
        const Consumo c = lancia(programma, argomenti);
        if (c.uscita != 0) {
            state.SkipWithError("the command failed");
            return;
        }
        cpu += c.cpuS;
        picco = std::max(picco, c.piccoMiB);
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu / double(state.iterations()));
    state.counters["picco_MiB"] = picco;
}

// history of 1,000 jobs whose every text is 131,000 characters (goal: <= 1 s,
// <= 64 MiB), beside the same 1,000 jobs with ordinary values.
void BM_History1000Lunghi(benchmark::State &state)
{
    misura(state, CLI,
           {QStringLiteral("history"), QStringLiteral("--journal"), giornaleDi(LUNGHI, LUNGHEZZA)});
}
BENCHMARK(BM_History1000Lunghi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_HistoryJson1000Lunghi(benchmark::State &state)
{
    misura(state, CLI,
           {QStringLiteral("history"), QStringLiteral("--json"), QStringLiteral("--journal"),
            giornaleDi(LUNGHI, LUNGHEZZA)});
}
BENCHMARK(BM_HistoryJson1000Lunghi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Base_History1000Corti(benchmark::State &state)
{
    misura(state, CLI, {QStringLiteral("history"), QStringLiteral("--journal"), giornaleDi(LUNGHI, 0)});
}
BENCHMARK(BM_Base_History1000Corti)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A journal of an older program with 131,000 characters in every text:
// history reads them all, as sqlite3 does.
void BM_History1000Smisurati(benchmark::State &state)
{
    misura(state, CLI,
           {QStringLiteral("history"), QStringLiteral("--journal"), giornaleDi(LUNGHI, SMISURATA)});
}
BENCHMARK(BM_History1000Smisurati)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Base_Sqlite3_1000Smisurati(benchmark::State &state)
{
    misura(state, QStringLiteral("sqlite3"),
           {giornaleDi(LUNGHI, SMISURATA), QStringLiteral("SELECT * FROM lavori ORDER BY id DESC")});
}
BENCHMARK(BM_Base_Sqlite3_1000Smisurati)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The full history at scale: 1,000,000 ordinary jobs, as text and as JSON,
// beside sqlite3 listing the same rows in its list and JSON modes.
constexpr int MILIONE = 1000000;

void BM_History1M(benchmark::State &state)
{
    misura(state, CLI, {QStringLiteral("history"), QStringLiteral("--journal"), giornaleDi(MILIONE, 0)});
}
BENCHMARK(BM_History1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_HistoryJson1M(benchmark::State &state)
{
    misura(state, CLI,
           {QStringLiteral("history"), QStringLiteral("--json"), QStringLiteral("--journal"),
            giornaleDi(MILIONE, 0)});
}
BENCHMARK(BM_HistoryJson1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same two commands of another build of vardo-cli (the one a change
// started from), when VARDO_CLI_PRIMA names it: before and after in one run.
void BM_Prima_History1M(benchmark::State &state)
{
    const QString prima = qEnvironmentVariable("VARDO_CLI_PRIMA");
    if (prima.isEmpty()) {
        state.SkipWithError("VARDO_CLI_PRIMA not set");
        return;
    }
    misura(state, prima, {QStringLiteral("history"), QStringLiteral("--journal"), giornaleDi(MILIONE, 0)});
}
BENCHMARK(BM_Prima_History1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Prima_HistoryJson1M(benchmark::State &state)
{
    const QString prima = qEnvironmentVariable("VARDO_CLI_PRIMA");
    if (prima.isEmpty()) {
        state.SkipWithError("VARDO_CLI_PRIMA not set");
        return;
    }
    misura(state, prima,
           {QStringLiteral("history"), QStringLiteral("--json"), QStringLiteral("--journal"),
            giornaleDi(MILIONE, 0)});
}
BENCHMARK(BM_Prima_HistoryJson1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Base_Sqlite3_1M(benchmark::State &state)
{
    misura(state, QStringLiteral("sqlite3"),
           {giornaleDi(MILIONE, 0), QStringLiteral("SELECT * FROM lavori ORDER BY id DESC")});
}
BENCHMARK(BM_Base_Sqlite3_1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Base_Sqlite3Json_1M(benchmark::State &state)
{
    misura(state, QStringLiteral("sqlite3"),
           {QStringLiteral("-json"), giornaleDi(MILIONE, 0),
            QStringLiteral("SELECT * FROM lavori ORDER BY id DESC")});
}
BENCHMARK(BM_Base_Sqlite3Json_1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// sqlite3 printing the same 1,000 rows, every value whole.
void BM_Base_Sqlite3_1000Lunghi(benchmark::State &state)
{
    misura(state, QStringLiteral("sqlite3"),
           {giornaleDi(LUNGHI, LUNGHEZZA), QStringLiteral("SELECT * FROM lavori ORDER BY id DESC")});
}
BENCHMARK(BM_Base_Sqlite3_1000Lunghi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The sheet of one job with the longest texts, and of one with 131,000
// characters in each (one page, cut values), beside an ordinary job's.
void BM_SchedaLunghi(benchmark::State &state)
{
    misura(state, CLI,
           {QStringLiteral("sheet"), QStringLiteral("1"), cartella().filePath(QStringLiteral("lunga.pdf")),
            QStringLiteral("--journal"), giornaleDi(1, LUNGHEZZA)});
}
BENCHMARK(BM_SchedaLunghi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_SchedaSmisurata(benchmark::State &state)
{
    misura(state, CLI,
           {QStringLiteral("sheet"), QStringLiteral("1"),
            cartella().filePath(QStringLiteral("smisurata.pdf")), QStringLiteral("--journal"),
            giornaleDi(1, SMISURATA)});
}
BENCHMARK(BM_SchedaSmisurata)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Base_SchedaCorta(benchmark::State &state)
{
    misura(state, CLI,
           {QStringLiteral("sheet"), QStringLiteral("1"), cartella().filePath(QStringLiteral("corta.pdf")),
            QStringLiteral("--journal"), giornaleDi(1, 0)});
}
BENCHMARK(BM_Base_SchedaCorta)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Qt loads the SQLite driver as a plugin and needs the application object for that, so it is
    // created before any benchmark runs and outlives them all.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
