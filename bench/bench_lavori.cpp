// The wire time a job adds to a programming run: the snapshot read before the
// first write and the read-back after it, against the bare run, for each kind
// of remote, with the simulated remote answering at the wire's pace.
#include "jobs/Incarico.h"
#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"
#include "programmer/Simulatore.h"

#include <benchmark/benchmark.h>

#include <QDir>

using namespace vardo;

namespace
{

const QString FILES = QDir(QStringLiteral(VARDO_PROGRAM_DIR)).filePath(QStringLiteral("Files"));

Selezione scelta()
{
    Selezione s;
    s[0] = SezioneProgramma{QStringLiteral("1234"), true};
    s[1] = SezioneProgramma{QStringLiteral("123"), true};
    return s;
}

// 0: the bare run; 1: the job without verification (snapshot only); 2: the
// job with snapshot and verification.
void BM_Programmazione(benchmark::State &state)
{
    const int tipo = int(state.range(0));
    const int lavoro = int(state.range(1));
    Simulatore sim(tipo);
    sim.impostaPasso(Passo::Reale);
    InterfacciaTesto ui;
    bool annulla = false;
    const Selezione selezione = scelta();
    for (auto _ : state) {
        Esito esito = Esito::Successo;
        if (lavoro == 0) {
            esito = programmaTelecomando(sim, ui, annulla, selezione, FILES);
        } else {
            ImpostazioniIncarico impostazioni;
            impostazioni.verifica = lavoro == 2;
            impostazioni.cartellaProgramma = QStringLiteral(VARDO_PROGRAM_DIR);
            Incarico incarico(sim, ui, annulla, impostazioni);
            esito = incarico.programma(selezione).esitoFinale();
        }
        if (esito != Esito::Successo) {
            state.SkipWithError("the run failed");
            return;
        }
        sim.chiudiSessione();
    }
    state.counters["frames"] = benchmark::Counter(sim.frameRicevuti(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Programmazione)
    ->ArgsProduct({{1, 2, 3}, {0, 1, 2}})
    ->ArgNames({"kind", "job"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// A programmer that stops answering (pattern 0), or loses every second or
// third answer (2, 3), at the wire's pace: the whole job, read-back included,
// waits within its bound and ends with the programmer reported lost.
void BM_RispostePerse(benchmark::State &state)
{
    const int tipo = int(state.range(0));
    const int ogni = int(state.range(1));
    const Selezione selezione = scelta();
    for (auto _ : state) {
        Simulatore sim(tipo);
        sim.impostaPasso(Passo::Reale);
        if (ogni == 0)
            sim.guasti().programmatoreMutoDopo = 40;
        else
            sim.guasti().rispostaPersaOgni = ogni;
        InterfacciaTesto ui;
        bool annulla = false;
        ImpostazioniIncarico impostazioni;
        impostazioni.cartellaProgramma = QStringLiteral(VARDO_PROGRAM_DIR);
        Incarico incarico(sim, ui, annulla, impostazioni);
        const Resoconto r = incarico.programma(selezione);
        state.counters["result"] = codice(r.esitoFinale());
        state.counters["verification"] = codice(r.esitoVerifica);
        state.counters["waited_ms"] = double(r.scritto.sessione->attesaMs);
    }
}
BENCHMARK(BM_RispostePerse)
    ->ArgsProduct({{1, 2, 3}, {0, 2, 3}})
    ->ArgNames({"kind", "every"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
