// The history window's model over a journal of 100,000 jobs: opening it (the
// read-only look at the file and the first page), and filtering by a typed
// text or a day, each a new first page; beside a bare SQL count that scans
// the same rows with the same condition, which is what a filter that matches
// few jobs cannot avoid.

#include "journal/GiornaleSqlite.h"
#include "screens/ModelloStorico.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vardo;

namespace
{

constexpr int LAVORI = 100000;
const QDate PRIMO_GIORNO(2026, 1, 1);

// The journal, made once: the schema by the library, the rows by one SQL
// statement (recording 100,000 jobs one durable commit at a time would take
// minutes and measure nothing of the window).
const QString &giornale()
{
    static QTemporaryDir cartella;
    static const QString percorso = [] {
        const QString file = cartella.filePath(QStringLiteral("giornale.sqlite"));
        {
            GiornaleSqlite g(file);
            if (!g.apri())
                qFatal("cannot create the journal: %s", qPrintable(g.errore()));
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("riempi"));
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            // A job every five minutes from the first day: 288 a day.
            const bool ok =
                q.exec(QStringLiteral(
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO lavori (ora, operazione, marca, modello, voce, tipo, identificativo, "
                           "prima_tv, scelte_tv, scritte_tv, dopo_tv, esito, verifica, durata_ms) "
                           "SELECT strftime('%Y-%m-%dT%H:%M:%fZ', '%2', '+' || (i * 300) || ' seconds'), "
                           "'program', 'MARCA' || (i % 50), 'MODELLO-' || i, i, 1 + i % 3, 'VNT01B03', "
                           "'ZV0001', 'ZV' || (10000 + i % 5000), 'ZV' || (10000 + i % 5000), "
                           "'ZV' || (10000 + i % 5000), 0, 'verified', 4000 FROM n")
                           .arg(LAVORI)
                           .arg(PRIMO_GIORNO.toString(Qt::ISODate)));
            if (!ok)
                qFatal("cannot fill the journal");
        }
        QSqlDatabase::removeDatabase(QStringLiteral("riempi"));
        return file;
    }();
    return percorso;
}

void BM_ApriModello(benchmark::State &state)
{
    const QString &file = giornale();
    for (auto _ : state) {
        GiornaleSqlite g(file);
        if (g.apriInLettura() != Giornale::Lettura::Pronto)
            state.SkipWithError("journal not readable");
        ModelloStorico m(Lingua::Italiano);
        m.imposta(&g);
        benchmark::DoNotOptimize(m.rowCount());
        m.imposta(nullptr);
    }
}
BENCHMARK(BM_ApriModello)->Unit(benchmark::kMillisecond);

// Filters on an open model: 0 a text that matches many jobs, 1 a brand and
// model text that matches one, 2 a code that matches 20, 3 one day.
void BM_Filtro(benchmark::State &state)
{
    GiornaleSqlite g(giornale());
    if (g.apriInLettura() != Giornale::Lettura::Pronto)
        state.SkipWithError("journal not readable");
    ModelloStorico m(Lingua::Italiano);
    m.imposta(&g);
    FiltroLavori f;
    switch (state.range(0)) {
    case 0:
        f.testo = QStringLiteral("marca7");
        break;
    case 1:
        f.testo = QStringLiteral("modello-12345");
        break;
    case 2:
        f.testo = QStringLiteral("ZV12345");
        break;
    case 3:
        f.dal = f.al = PRIMO_GIORNO.addDays(200);
        break;
    }
    int righe = 0;
    for (auto _ : state) {
        m.imposta(&g, f);
        righe = m.rowCount();
        benchmark::DoNotOptimize(righe);
    }
    state.counters["rows"] = righe;
    m.imposta(nullptr);
}
BENCHMARK(BM_Filtro)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Baseline: the rarest text filter as a bare count over the same columns,
// without records or a model.
void BM_ScansioneGrezza(benchmark::State &state)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grezza"));
        db.setDatabaseName(giornale());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
        QStringList colonne{QStringLiteral("marca"), QStringLiteral("modello"),
                            QStringLiteral("identificativo")};
        for (const char *fase : {"prima", "scelte", "scritte", "dopo"})
            for (const char *sezione : {"tv", "sat", "tv2", "ddt"})
                colonne << QStringLiteral("%1_%2").arg(QLatin1String(fase), QLatin1String(sezione));
        QStringList alternative;
        for (const QString &c : colonne)
            alternative << QStringLiteral("UPPER(%1) LIKE '%MODELLO-12345%'").arg(c);
        const QString sql =
            QStringLiteral("SELECT count(*) FROM lavori WHERE ") + alternative.join(QStringLiteral(" OR "));
        for (auto _ : state) {
            QSqlQuery q(db);
            q.exec(sql);
            q.next();
            benchmark::DoNotOptimize(q.value(0).toInt());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("grezza"));
}
BENCHMARK(BM_ScansioneGrezza)->Unit(benchmark::kMillisecond);

// Scrolling to the end: every page the view would fetch, 1,000 of them.
void BM_ScorriTutto(benchmark::State &state)
{
    GiornaleSqlite g(giornale());
    if (g.apriInLettura() != Giornale::Lettura::Pronto)
        state.SkipWithError("journal not readable");
    for (auto _ : state) {
        ModelloStorico m(Lingua::Italiano);
        m.imposta(&g);
        while (m.canFetchMore(QModelIndex()))
            m.fetchMore(QModelIndex());
        benchmark::DoNotOptimize(m.rowCount());
        m.imposta(nullptr);
    }
}
BENCHMARK(BM_ScorriTutto)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    giornale();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
