// The history window while the shop's journal is read: the longest pause of
// its event loop (the longest it could not have repainted) over a stretch
// in which the user types a filter letter every 100 ms, with no shop's
// journal (the baseline), a server nobody listens on, and a black hole that
// accepts and never answers, with and without a connection time limit.
// A pause is measured between the ticks of a 2 ms timer.

#include "../../tests/journal/ServerProva.h"

#include "screens/Contesto.h"
#include "screens/LettoreNegozio.h"
#include "screens/ModelloStorico.h"
#include "screens/Storico.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace vardo;

namespace
{

constexpr int DURATA_MS = 1500;

QString cli;

void BM_PausaFinestra(benchmark::State &state)
{
    const int caso = int(state.range(0));
    prova::BucoNero buco;
    quint16 chiusa = 0;
    {
        prova::BucoNero libera;
        chiusa = libera.porta;
    }
    const QString server =
        caso == 0 ? QString()
                  : QStringLiteral("host=127.0.0.1 port=%1 dbname=negozio sslmode=disable connect_timeout=%2")
                        .arg(caso == 1 ? chiusa : buco.porta)
                        .arg(caso == 3 ? 1 : 0);
    QTemporaryDir dati;
    double peggiore = 0;
    qint64 richieste = 0;
    int inAttesa = 0;
    for (auto _ : state) {
        Contesto contesto;
        contesto.lingua = Lingua::Inglese;
        contesto.giornale = FonteGiornale(dati.filePath(QStringLiteral("giornale.sqlite")));
        contesto.impostazioni.giornaleServer = server;
        contesto.impostazioni.banco = QStringLiteral("banco_a");
        contesto.cli = cli;
        QElapsedTimer orologio;
        orologio.start();
        F_Storico &storico = apriStorico(contesto, nullptr);
        qint64 ultimo = orologio.elapsed();
        qint64 pausa = ultimo;
        QTimer battito;
        battito.setInterval(2);
        QObject::connect(&battito, &QTimer::timeout, [&] {
            const qint64 ora = orologio.elapsed();
            pausa = std::max(pausa, ora - ultimo);
            ultimo = ora;
        });
        QTimer tasti;
        tasti.setInterval(100);
        QObject::connect(&tasti, &QTimer::timeout, [&] {
            storico.T_Cerca->insert(QStringLiteral("a"));
            storico.applicaFiltro();
            storico.repaint();
            ++richieste;
        });
        battito.start();
        tasti.start();
        QEventLoop attesa;
        QTimer::singleShot(DURATA_MS, &attesa, &QEventLoop::quit);
        attesa.exec();
        // The shop's reading still under way at the end (the black holes).
        if (auto *lettore = storico.findChild<LettoreNegozio *>(); lettore && lettore->inCorso())
            ++inAttesa;
        storico.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        peggiore = std::max(peggiore, double(pausa));
    }
    state.counters["pausa_max_ms"] = peggiore;
    state.counters["filtri"] = double(richieste) / double(state.iterations());
    state.counters["in_attesa"] = double(inAttesa) / double(state.iterations());
}
BENCHMARK(BM_PausaFinestra)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    cli = QStringLiteral(VARDO_CLI);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
