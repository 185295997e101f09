// Catalogue figures on a generated 1,000,000-entry catalogue, each beside its
// baseline in the same run:
//   load      Leggi_Rudarivu            vs reading the file's bytes (warm cache)
//   search    all-brands, no match      vs `grep -c -F` on the filtered keys
//   brand     one 30,000-entry block    (target: under 1 ms)
// The search measured is the one the program runs: the linear scan of
// Cerca_Modelli, with nothing built beforehand.
// `bench_catalogo --memoria` loads the catalogue once and prints the peak
// resident memory instead (no generation in that process).
#include "catalogue/Generatore.h"
#include "catalogue/Ricerca.h"
#include "catalogue/Rudarivu.h"
#include "catalogue/ScritturaRudarivu.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
// POSIX leaves the declaration of environ to the program. posix_spawnp passes it on below, so grep
// runs with this process's environment.
extern char **environ;
#define VARDO_POSIX 1
#endif

namespace
{

// Both values are also spelled out in the file names below (1M and 42). Change them together with
// the names: preparaFile only asks whether the files exist, so an old catalogue would otherwise be
// reused for the new values.
constexpr qint32 VOCI = 1000000;
constexpr quint32 SEME = 42;
// Six letters in a row never occur in a generated model key.
const char *const NESSUNA = "QZQZQZ";

std::filesystem::path cartella()
{
    return std::filesystem::temp_directory_path() / "vardo-bench";
}
std::string fileCatalogo()
{
    return (cartella() / "rudarivu-1M-42.dat").string();
}
std::string fileChiavi()
{
    return (cartella() / "chiavi-1M-42.txt").string();
}

// The catalogue file and the text file of its filtered model keys, made once
// and reused by later runs.
bool preparaFile()
{
    // If either file is missing, both are written again, so the keys come from the same bytes as
    // the catalogue beside them.
    if (std::filesystem::exists(fileCatalogo()) && std::filesystem::exists(fileChiavi()))
        return true;
    std::filesystem::create_directories(cartella());
    QByteArray dati;
    if (!vardo::Componi_Rudarivu(vardo::Genera_Catalogo(VOCI, SEME), dati).ok)
        return false;
    QFile f(QString::fromStdString(fileCatalogo()));
    if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size())
        return false;
    f.close();
    // The keys are taken from the composed bytes read back through the loader, not from the
    // generator's records, so grep looks at the same entries that the search scans.
    vardo::Rudarivu c;
    if (!vardo::Leggi_Rudarivu_Dati(dati, c).ok)
        return false;
    QByteArray chiavi;
    for (qint32 i = 0; i < c.N(); ++i) {
        if (c.Tipo(i) == 0)
            continue;
        QByteArray k;
        // Only digits and capital letters are kept, in their order: "AB-12 C" becomes "AB12C".
        // Lower-case letters are dropped, not converted.
        for (char ch : c.grezzo(vardo::Campo::Modello, i))
            if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z'))
                k.append(ch);
        // One key a line, so a match cannot run from one model into the next. A model with nothing
        // left after filtering adds no line.
        if (!k.isEmpty())
            chiavi.append(k).append('\n');
    }
    QFile t(QString::fromStdString(fileChiavi()));
    return t.open(QIODevice::WriteOnly) && t.write(chiavi) == chiavi.size();
}

const vardo::Rudarivu &catalogo()
{
    // Loaded once, at the first call, and shared by the search and brand benchmarks. They take the
    // reference before their loops, so the load is not in their times. A failure is printed and
    // does not stop the process.
    static vardo::Rudarivu c = [] {
        vardo::Rudarivu r;
        if (!preparaFile() || !vardo::Leggi_Rudarivu(QString::fromStdString(fileCatalogo()), r).ok)
            std::fprintf(stderr, "cannot prepare the catalogue in %s\n", cartella().string().c_str());
        return r;
    }();
    return c;
}

// Returns the first single brand with exactly 30,000 entries, passing over the all-brands row.
// With no such brand the result has an empty testo, which cercaMarca tests before measuring.
vardo::RigaMarca bloccoDi30000()
{
    for (const vardo::RigaMarca &m : vardo::Costruisci_Lista_Marche(catalogo()))
        if (m.testo != vardo::TUTTE_LE_MARCHE && catalogo().Num_Voci(m.voce) == 30000)
            return m;
    return {};
}

void BM_LeggiByte(benchmark::State &state)
{
    if (!preparaFile()) {
        state.SkipWithError("no catalogue file");
        return;
    }
    const QString percorso = QString::fromStdString(fileCatalogo());
    for (auto _ : state) {
        // Opening the file and allocating the buffer are timed as well, since the loader it is
        // compared with also starts from a path.
        QFile f(percorso);
        f.open(QIODevice::ReadOnly);
        QByteArray dati;
        dati.resize(f.size());
        qint64 letti = 0;
        // A read may return fewer bytes than asked for, so the loop goes on from where the last
        // one stopped. Zero or a negative result ends it, or it would spin for ever on a file cut
        // short.
        while (letti < dati.size()) {
            const qint64 r = f.read(dati.data() + letti, dati.size() - letti);
            if (r <= 0)
                break;
            letti += r;
        }
        benchmark::DoNotOptimize(dati.constData());
        state.SetBytesProcessed(state.bytes_processed() + letti);
    }
}
BENCHMARK(BM_LeggiByte)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Leggi_Rudarivu(benchmark::State &state)
{
    if (!preparaFile()) {
        state.SkipWithError("no catalogue file");
        return;
    }
    const QString percorso = QString::fromStdString(fileCatalogo());
    for (auto _ : state) {
        // A new object for each iteration, so every load starts from nothing; freeing it at the
        // end of the body is part of the time.
        vardo::Rudarivu c;
        if (!vardo::Leggi_Rudarivu(percorso, c).ok)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(c.N());
    }
}
BENCHMARK(BM_Leggi_Rudarivu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Costruisci_Lista_Marche(benchmark::State &state)
{
    const vardo::Rudarivu &c = catalogo();
    for (auto _ : state)
        benchmark::DoNotOptimize(vardo::Costruisci_Lista_Marche(c).size());
}
BENCHMARK(BM_Costruisci_Lista_Marche)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Cerca_Tutte_NessunRisultato(benchmark::State &state)
{
    const vardo::Rudarivu &c = catalogo();
    const vardo::RigaMarca tutte{vardo::TUTTE_LE_MARCHE, 0};
    for (auto _ : state) {
        const vardo::RisultatoRicerca r = vardo::Cerca_Modelli(c, tutte, QString::fromLatin1(NESSUNA));
        // Checked in each iteration: a catalogue that did hold the key would make this a different
        // measurement from the scan without results.
        if (!r.nonTrovato)
            state.SkipWithError("the query was expected to match nothing");
    }
}
BENCHMARK(BM_Cerca_Tutte_NessunRisultato)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef VARDO_POSIX
// The baseline: grep counting the lines of the key file that hold the query,
// started directly (no shell), as a user at a terminal would run it.
void BM_Grep_c_F(benchmark::State &state)
{
    if (!preparaFile()) {
        state.SkipWithError("no key file");
        return;
    }
    // The argument vector takes pointers to non-const char, hence the arrays and the std::string
    // copies. They must outlive the loop, because argv only points into them.
    std::string percorso = fileChiavi();
    std::string query = NESSUNA;
    char grep[] = "grep";
    char opzioni[] = "-c";
    char fisso[] = "-F";
    char *argv[] = {grep, opzioni, fisso, query.data(), percorso.data(), nullptr};
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    // Descriptor 1 of the child is opened on /dev/null, so grep's count does not mix with the
    // benchmark's report. The same actions serve every spawn and are destroyed after the loop,
    // which a failed start also reaches through break.
    posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        // posix_spawnp looks grep up in PATH and returns the error number itself, so any non-zero
        // result means that there is no child to wait for.
        if (posix_spawnp(&pid, "grep", &azioni, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start grep");
            break;
        }
        int stato = 0;
        // Waiting ends the measurement when grep has finished and reaps the child. The status is
        // not tested: grep exits with 1 when no line matches, which is the expected outcome here.
        waitpid(pid, &stato, 0);
    }
    posix_spawn_file_actions_destroy(&azioni);
}
// Real time is essential here: the work is done in the child, and this process's CPU time would
// leave it out.
BENCHMARK(BM_Grep_c_F)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// Shared body of the brand benchmarks. The catalogue and the brand are found before the loop, so
// only the search is timed. The counter shows the rows of the last iteration, not a sum.
void cercaMarca(benchmark::State &state, const char *query)
{
    const vardo::Rudarivu &c = catalogo();
    const vardo::RigaMarca marca = bloccoDi30000();
    if (marca.testo.isEmpty()) {
        state.SkipWithError("no 30,000-entry block");
        return;
    }
    qsizetype righe = 0;
    for (auto _ : state)
        righe = vardo::Cerca_Modelli(c, marca, QString::fromLatin1(query)).righe.size();
    state.counters["righe"] = double(righe);
}
void BM_Cerca_Marca30000_12(benchmark::State &state)
{
    cercaMarca(state, "12");
}
void BM_Cerca_Marca30000_AB1(benchmark::State &state)
{
    cercaMarca(state, "AB1");
}
void BM_Cerca_Marca30000_Vuoto(benchmark::State &state)
{
    cercaMarca(state, "");
}
BENCHMARK(BM_Cerca_Marca30000_12)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Cerca_Marca30000_AB1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Cerca_Marca30000_Vuoto)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The peak resident size never goes down, so generating the catalogue in this process would hide
// what the load adds. That is why a missing file ends the run with a message instead of being made
// here.
int misuraMemoria()
{
#ifdef VARDO_POSIX
    if (!std::filesystem::exists(fileCatalogo())) {
        std::fprintf(stderr, "run bench_catalogo once first to generate %s\n", fileCatalogo().c_str());
        return 1;
    }
    rusage prima{};
    getrusage(RUSAGE_SELF, &prima);
    vardo::Rudarivu c;
    if (!vardo::Leggi_Rudarivu(QString::fromStdString(fileCatalogo()), c).ok)
        return 1;
    rusage dopo{};
    getrusage(RUSAGE_SELF, &dopo);
#ifdef __APPLE__
    // ru_maxrss is in bytes on macOS and in KiB on Linux. For 200 MiB the first gives 209,715,200
    // / 1,048,576 and the second 204,800 / 1,024.
    const double scala = 1.0 / (1024.0 * 1024.0); // bytes
#else
    const double scala = 1.0 / 1024.0; // KiB
#endif
    const double file = double(std::filesystem::file_size(fileCatalogo())) / (1024.0 * 1024.0);
    std::printf("file %.1f MiB; peak RSS before load %.1f MiB, after load %.1f MiB; growth %.1f MiB\n", file,
                double(prima.ru_maxrss) * scala, double(dopo.ru_maxrss) * scala,
                double(dopo.ru_maxrss - prima.ru_maxrss) * scala);
    return 0;
#else
    std::fprintf(stderr, "--memoria needs getrusage\n");
    return 1;
#endif
}

} // namespace

int main(int argc, char **argv)
{
    // Tested before the library sees the arguments, since ReportUnrecognizedArguments would reject
    // the option. It counts only as the first argument.
    if (argc > 1 && std::strcmp(argv[1], "--memoria") == 0)
        return misuraMemoria();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
