// Suggestions on the generated 1,000,000-entry catalogue of bench_catalogo
// (the same file in $TMPDIR/vardo-bench/, made here when missing): what the
// brand window does for an all-brands search that lists nothing (the search,
// then its suggestions), each query beside the search alone in the same run.
// Target: search + suggestions at most 3 times the search alone.
//   QZQZQZ     no model near it (six letters in a row never occur)
//   typo       a stored key with two neighbours swapped and a 0 read as O
//   digits     a key of digits only: its first character is in nearly every
//              model, so the search's memchr skips little
#include "catalogue/Generatore.h"
#include "catalogue/Ricerca.h"
#include "catalogue/Rudarivu.h"
#include "catalogue/ScritturaRudarivu.h"
#include "catalogue/Suggerimenti.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace
{

std::string fileCatalogo()
{
    return (std::filesystem::temp_directory_path() / "vardo-bench" / "rudarivu-1M-42.dat").string();
}

const vardo::Rudarivu &catalogo()
{
    static vardo::Rudarivu c = [] {
        const QString percorso = QString::fromStdString(fileCatalogo());
        if (!std::filesystem::exists(fileCatalogo())) {
            std::filesystem::create_directories(std::filesystem::path(fileCatalogo()).parent_path());
            QByteArray dati;
            QFile f(percorso);
            if (!vardo::Componi_Rudarivu(vardo::Genera_Catalogo(1000000, 42), dati).ok ||
                !f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size())
                std::fprintf(stderr, "cannot write %s\n", fileCatalogo().c_str());
        }
        vardo::Rudarivu r;
        if (!vardo::Leggi_Rudarivu(percorso, r).ok)
            std::fprintf(stderr, "cannot load %s\n", fileCatalogo().c_str());
        return r;
    }();
    return c;
}

// A stored key made wrong the way a user would: two neighbours swapped and
// its first 0 typed as O; one the search does not find.
QString refuso()
{
    const vardo::Rudarivu &c = catalogo();
    for (qint32 i = c.N() / 2; i < c.N(); ++i) {
        QByteArray k = vardo::chiaveSuggerimento(c.grezzo(vardo::Campo::Modello, i));
        const qsizetype zero = k.indexOf('0');
        if (c.Tipo(i) == 0 || k.size() < 7 || zero < 0 || k[1] == k[2])
            continue;
        std::swap(k[1], k[2]);
        k[zero] = 'O';
        const QString testo = QString::fromLatin1(k);
        if (vardo::Cerca_Modelli(c, vardo::RigaMarca{vardo::TUTTE_LE_MARCHE, 0}, testo).nonTrovato)
            return testo;
    }
    return {};
}

QString query(int quale)
{
    switch (quale) {
    case 0:
        return QStringLiteral("QZQZQZ");
    case 1: {
        static const QString r = refuso();
        return r;
    }
    default:
        return QStringLiteral("90817263");
    }
}

const char *const NOMI[] = {"QZQZQZ", "typo", "digits"};

void BM_Cerca(benchmark::State &state)
{
    const vardo::Rudarivu &c = catalogo();
    const vardo::RigaMarca tutte{vardo::TUTTE_LE_MARCHE, 0};
    const QString testo = query(int(state.range(0)));
    state.SetLabel(std::string(NOMI[state.range(0)]) + " " + testo.toStdString());
    for (auto _ : state) {
        const vardo::RisultatoRicerca r = vardo::Cerca_Modelli(c, tutte, testo);
        if (!r.nonTrovato)
            state.SkipWithError("the query was expected to match nothing");
    }
}
BENCHMARK(BM_Cerca)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_Cerca_E_Suggerisci(benchmark::State &state)
{
    const vardo::Rudarivu &c = catalogo();
    const vardo::RigaMarca tutte{vardo::TUTTE_LE_MARCHE, 0};
    const QString testo = query(int(state.range(0)));
    state.SetLabel(std::string(NOMI[state.range(0)]) + " " + testo.toStdString());
    qsizetype suggeriti = 0;
    for (auto _ : state) {
        const vardo::RisultatoRicerca r = vardo::Cerca_Modelli(c, tutte, testo);
        if (!r.nonTrovato)
            state.SkipWithError("the query was expected to match nothing");
        suggeriti = vardo::Suggerisci_Modelli(c, tutte, testo).size();
    }
    state.counters["suggeriti"] = double(suggeriti);
}
BENCHMARK(BM_Cerca_E_Suggerisci)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A stored key of exactly lunghezza characters with two neighbours swapped,
// that the search does not find: what a user types when a key of that length
// is mistyped. MX12345TQ for 9, the key the slow case was first seen with,
// when the search does not find it either.
QString refusoDiLunghezza(int lunghezza)
{
    const vardo::Rudarivu &c = catalogo();
    const vardo::RigaMarca tutte{vardo::TUTTE_LE_MARCHE, 0};
    if (lunghezza == 9 && vardo::Cerca_Modelli(c, tutte, QStringLiteral("MX12345TQ")).nonTrovato)
        return QStringLiteral("MX12345TQ");
    for (qint32 i = c.N() / 3; i < c.N(); ++i) {
        QByteArray k = vardo::chiaveSuggerimento(c.grezzo(vardo::Campo::Modello, i));
        if (c.Tipo(i) == 0 || k.size() != lunghezza || k[1] == k[2])
            continue;
        std::swap(k[1], k[2]);
        const QString testo = QString::fromLatin1(k);
        if (vardo::Cerca_Modelli(c, tutte, testo).nonTrovato)
            return testo;
    }
    return {};
}

const QString &testoDiLunghezza(int lunghezza)
{
    static std::map<int, QString> testi;
    auto it = testi.find(lunghezza);
    if (it == testi.end())
        it = testi.emplace(lunghezza, refusoDiLunghezza(lunghezza)).first;
    return it->second;
}

// The key of the benchmark's length, shown as its label; none (the run
// skipped) when the catalogue stores no key of that length.
const QString *testoDelBanco(benchmark::State &state)
{
    const QString &testo = testoDiLunghezza(int(state.range(0)));
    if (testo.isEmpty()) {
        state.SkipWithError("no stored key of this length");
        return nullptr;
    }
    state.SetLabel(testo.toStdString());
    return &testo;
}

// Keys of 4 to 14 characters: the search alone, then the search and its
// suggestions (target: at most 1.5 times the search alone, every length).
void BM_Lunghezza_Cerca(benchmark::State &state)
{
    const vardo::Rudarivu &c = catalogo();
    const vardo::RigaMarca tutte{vardo::TUTTE_LE_MARCHE, 0};
    const QString *testo = testoDelBanco(state);
    if (!testo)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(vardo::Cerca_Modelli(c, tutte, *testo));
}
BENCHMARK(BM_Lunghezza_Cerca)->DenseRange(4, 14)->Unit(benchmark::kMillisecond);

void BM_Lunghezza_Cerca_E_Suggerisci(benchmark::State &state)
{
    const vardo::Rudarivu &c = catalogo();
    const vardo::RigaMarca tutte{vardo::TUTTE_LE_MARCHE, 0};
    const QString *testo = testoDelBanco(state);
    if (!testo)
        return;
    qsizetype suggeriti = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vardo::Cerca_Modelli(c, tutte, *testo));
        suggeriti = vardo::Suggerisci_Modelli(c, tutte, *testo).size();
    }
    state.counters["suggeriti"] = double(suggeriti);
}
BENCHMARK(BM_Lunghezza_Cerca_E_Suggerisci)->DenseRange(4, 14)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
