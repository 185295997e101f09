// Host-side cost of the programmer client, through the simulated programmer
// (which never waits): one exchange (bare, and as a command makes it, against
// the device model alone as baseline), one command transaction, and a whole
// kind 3 run writing a 4096-byte image. Each benchmark reports how many
// reports it moves, the time the USB wire needs for them at one report per
// millisecond, and the host's own time as a share of that wire time.

#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"
#include "programmer/Protocollo.h"
#include "programmer/Simulatore.h"
#include "programmer/Trasporto.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace vardo;

namespace
{

// Reports per iteration, wire time and host share as counters.
void conta(benchmark::State &state, const Simulatore &sim, int reportPrima, double secondiHost)
{
    const double iterazioni = double(state.iterations());
    const double report = (sim.reportScritti() + sim.reportLetti() - reportPrima) / iterazioni;
    const double filoMs = report * 1.0;
    const double hostMs = secondiHost * 1000.0 / iterazioni;
    state.counters["reports"] = report;
    state.counters["wire_ms"] = filoMs;
    state.counters["host_pct_of_wire"] = 100.0 * hostMs / filoMs;
}

template <typename F> void misura(benchmark::State &state, Simulatore &sim, F &&passo)
{
    const int prima = sim.reportScritti() + sim.reportLetti();
    double secondi = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        passo();
        secondi += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    conta(state, sim, prima, secondi);
}

void BM_ScambioSincronizzazione(benchmark::State &state)
{
    Simulatore sim(3);
    const SessioneHid c{sim};
    const QByteArray frame = frameSincronizzazione();
    misura(state, sim, [&] { benchmark::DoNotOptimize(scambia(c, frame)); });
}
BENCHMARK(BM_ScambioSincronizzazione);

// The same exchange as a command makes it: the session has a window to yield
// to while a read waits (the simulator answers at once, so no slice waits),
// and it keeps the bookkeeping that bounds a silent programmer.
void BM_ScambioSincronizzazioneConFinestra(benchmark::State &state)
{
    Simulatore sim(3);
    InterfacciaTesto ui;
    const SessioneHid c{sim, VENDOR_ID, PRODUCT_ID, &ui};
    const QByteArray frame = frameSincronizzazione();
    misura(state, sim, [&] { benchmark::DoNotOptimize(scambia(c, frame)); });
}
BENCHMARK(BM_ScambioSincronizzazioneConFinestra);

// Baseline for both: the device model alone, one report out and one in,
// without the client's framing and transport.
void BM_SoloSimulatore(benchmark::State &state)
{
    Simulatore sim(3);
    ReportUscita uscita{0, 6, 0, 10, 1, 0xA5, 1, 0, 0};
    ReportIngresso ingresso{};
    misura(state, sim, [&] {
        auto canale = sim.apri(VENDOR_ID, PRODUCT_ID);
        canale->scrivi(uscita);
        benchmark::DoNotOptimize(canale->leggi(ingresso, TIMEOUT_LETTURA_MS));
    });
}
BENCHMARK(BM_SoloSimulatore);

void BM_TransazionePezzoTipo2(benchmark::State &state)
{
    Simulatore sim(2);
    const SessioneHid c{sim};
    const QByteArray immagine(1024, '\x5A');
    misura(state, sim, [&] { benchmark::DoNotOptimize(scriviPezzo(c, *dialetto(2), 0xE000, immagine, 0)); });
}
BENCHMARK(BM_TransazionePezzoTipo2);

// A kind 3 remote whose code image starts at a page start (0x7000), and four
// data files that fill the page: 8 header bytes + 4 x 1022 = 4096 bytes.
void BM_CorsaTipo3Immagine4096(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString files = dir.path() + "/Files";
    QDir().mkpath(files);
    Selezione selezione;
    for (int i = 0; i < 4; ++i) {
        const QByteArray nome = "ZV90" + QByteArray::number(i);
        QFile f(files + "/" + nome + ".mic");
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the data files");
            return;
        }
        f.write(nome.leftJustified(8, ' ') + QByteArray(1022 - 8, char(0x40 + i)));
        selezione[std::size_t(i)] = SezioneProgramma{"90" + QString::number(i), true};
    }

    Simulatore sim(3);
    // Move the origin (kept little-endian at 0x6010) to 0x7000 through the
    // simulator's state file.
    const QString stato = dir.path() + "/remote.sim";
    QFile f(stato);
    if (!sim.salva(stato) || !f.open(QIODevice::ReadWrite)) {
        state.SkipWithError("cannot prepare the simulated remote");
        return;
    }
    QByteArray contenuto = f.readAll();
    const qsizetype memoria = contenuto.size() - 65536;
    contenuto[memoria + 0x6010] = 0x00;
    contenuto[memoria + 0x6011] = 0x70;
    f.seek(0);
    f.write(contenuto);
    f.close();
    if (!sim.carica(stato)) {
        state.SkipWithError("cannot load the prepared remote");
        return;
    }

    InterfacciaTesto ui;
    bool annulla = false;
    // One run first, so every measured run reads back four names as well.
    if (programmaTelecomando(sim, ui, annulla, selezione, files) != Esito::Successo) {
        state.SkipWithError("the kind 3 run failed");
        return;
    }
    misura(state, sim, [&] {
        if (programmaTelecomando(sim, ui, annulla, selezione, files) != Esito::Successo)
            state.SkipWithError("the kind 3 run failed");
    });
    state.counters["image_bytes"] = 4096;
}
BENCHMARK(BM_CorsaTipo3Immagine4096)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
