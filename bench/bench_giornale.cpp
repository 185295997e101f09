// The job journal: the cost of recording one job (a durable SQLite commit in
// WAL mode), against a bare INSERT with the same durability; and of listing
// 10,000 jobs newest first into records, against a bare SELECT that only
// touches every value.

#include "journal/GiornaleSqlite.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vardo;

namespace
{

QTemporaryDir &cartella()
{
    static QTemporaryDir dir;
    return dir;
}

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
    explicit Grezza(const QString &file) : m_nome(file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    }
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
    q.prepare(QStringLiteral("INSERT INTO t (a) VALUES (?)"));
    for (auto _ : state) {
        q.addBindValue(QStringLiteral("VNT01B03"));
        q.exec();
    }
}
BENCHMARK(BM_Base_InsertGrezzo)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int LAVORI = 10000;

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
        QStringList colonne;
        q.exec(QStringLiteral("PRAGMA table_info(lavori)"));
        while (q.next())
            if (q.value(1).toString() != QLatin1String("id"))
                colonne << q.value(1).toString();
        const QString elenco = colonne.join(QStringLiteral(", "));
        q.exec(QStringLiteral("BEGIN"));
        for (int n = 1; n < LAVORI; n *= 2)
            q.exec(QStringLiteral("INSERT INTO lavori (%1) SELECT %1 FROM lavori").arg(elenco));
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
            for (int i = 0; i < 28; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++righe;
        }
        if (righe != LAVORI)
            state.SkipWithError("not 10,000 rows");
    }
}
BENCHMARK(BM_Base_SelectGrezzo10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
