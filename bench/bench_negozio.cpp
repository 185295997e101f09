// The shop's journal on a PostgreSQL cluster the benchmark starts itself (as
// the tests do): 20 counters sending 5,000 jobs each at once, the history's
// first page and text filter at 1,000,000 jobs, and what a send running
// beside a job costs the job. Each figure is printed beside its baseline,
// measured in the same run.
//
//   build/bench/bench_negozio [--counters 20] [--jobs 5000] [--history 1000000]
#include "../tests/journal/ServerProva.h"

#include "journal/GiornaleServer.h"
#include "journal/GiornaleSqlite.h"
#include "journal/InvioGiornale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace vardo;

namespace
{

Lavoro esempio(const QString &banco, int n)
{
    Lavoro l;
    l.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    l.ora = QDateTime(QDate(2026, 12, 15), QTime(9, 0), QTimeZone::utc()).addSecs(n);
    l.operazione = Operazione::Programma;
    l.marca = QStringLiteral("Marca%1").arg(n % 300);
    l.modello = QStringLiteral("Modello %1").arg(n % 7000);
    l.tipo = 2;
    l.identificativo = banco + QStringLiteral("-%1").arg(n);
    l.scritte = {{QStringLiteral("TV"), QString::number(1000 + n % 5000)}};
    l.dopo = l.scritte;
    l.esito = 0;
    l.verifica = Verifica::Verificata;
    l.durataMs = 1500;
    return l;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int argomento(const QStringList &a, const char *nome, int predefinito)
{
    const qsizetype i = a.indexOf(QLatin1String(nome));
    return i >= 0 && i + 1 < a.size() ? a[i + 1].toInt() : predefinito;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int banchi = argomento(app.arguments(), "--counters", 20);
    const int lavori = argomento(app.arguments(), "--jobs", 5000);
    const int storico = argomento(app.arguments(), "--history", 1000000);
    const QString manca = prova::ServerPostgres::mancante();
    if (!manca.isEmpty()) {
        std::fprintf(stderr, "bench_negozio: %s\n", qPrintable(manca));
        return 1;
    }
    prova::ServerPostgres pg;
    if (!pg.avvia()) {
        std::fprintf(stderr, "bench_negozio: %s\n", qPrintable(pg.ultimoErrore));
        return 1;
    }
    QTemporaryDir cartella;
    std::vector<QString> nomi, file;
    for (int b = 0; b < banchi; ++b) {
        nomi.push_back(QStringLiteral("banco%1").arg(b + 1));
        file.push_back(cartella.filePath(nomi.back() + QStringLiteral(".sqlite")));
        pg.banco(nomi.back());
    }

    // ---- the time a send adds to a job ------------------------------------------
    // A job records itself in the counter's journal; the sender of the window
    // runs in a thread of its own, reading that journal and talking to the
    // server. The dealer waits for the record only: measured alone, then with
    // a sender sending the whole time beside it.
    {
        GiornaleSqlite g(file[0]);
        if (!g.apri())
            return 1;
        const auto registra = [&](int quanti, int da) {
            std::vector<double> t;
            for (int i = 0; i < quanti; ++i) {
                QElapsedTimer c;
                c.start();
                if (!g.registra(esempio(nomi[0], da + i)))
                    std::abort();
                t.push_back(c.nsecsElapsed() / 1e6);
            }
            return t;
        };
        registra(200, 0); // warm
        const std::vector<double> soli = registra(500, 200);
        std::atomic<bool> basta{false};
        std::atomic<int> inviati{0};
        std::thread mittente([&] {
            InvioGiornale invio(FonteGiornale(file[0]), pg.server(nomi[0]));
            while (!basta)
                inviati += invio.invia().inviati;
        });
        const std::vector<double> conInvio = registra(500, 700);
        basta = true;
        mittente.join();
        std::printf("job record alone: median %.3f ms, p95 %.3f ms\n", mediana(soli), [&] {
            auto v = soli;
            std::sort(v.begin(), v.end());
            return v[v.size() * 95 / 100];
        }());
        std::printf(
            "job record with a sender beside it (%d records sent meanwhile): median %.3f ms, p95 %.3f ms; "
            "ratio %.2f\n",
            int(inviati), mediana(conInvio),
            [&] {
                auto v = conInvio;
                std::sort(v.begin(), v.end());
                return v[v.size() * 95 / 100];
            }(),
            mediana(conInvio) / mediana(soli));
        pg.psql({"-c", "TRUNCATE vardo.lavori"});
        QFile::remove(InvioGiornale::percorsoStato(file[0]));
        QFile::remove(file[0]);
        QFile::remove(file[0] + "-wal");
        QFile::remove(file[0] + "-shm");
    }

    // ---- counters sending at once -----------------------------------------------
    {
        std::vector<std::thread> scrittori;
        for (int b = 0; b < banchi; ++b)
            scrittori.emplace_back([&, b] {
                GiornaleSqlite g(file[b]);
                if (!g.apri())
                    std::abort();
                for (int i = 0; i < lavori; ++i)
                    if (!g.registra(esempio(nomi[b], i)))
                        std::abort();
            });
        for (std::thread &t : scrittori)
            t.join();
        // Baseline: one counter's jobs sent alone.
        QElapsedTimer c;
        c.start();
        {
            const InvioGiornale::Esito e = InvioGiornale(FonteGiornale(file[0]), pg.server(nomi[0])).invia();
            if (!e.riuscito)
                std::abort();
        }
        const double uno = c.nsecsElapsed() / 1e9;
        pg.psql({"-c", "TRUNCATE vardo.lavori"});
        QFile::remove(InvioGiornale::percorsoStato(file[0]));
        std::vector<std::thread> mittenti;
        std::atomic<int> falliti{0};
        c.restart();
        for (int b = 0; b < banchi; ++b)
            mittenti.emplace_back([&, b] {
                const InvioGiornale::Esito e =
                    InvioGiornale(FonteGiornale(file[b]), pg.server(nomi[b])).invia();
                if (!e.riuscito)
                    ++falliti;
            });
        for (std::thread &t : mittenti)
            t.join();
        const double tutti = c.nsecsElapsed() / 1e9;
        const QString righe =
            pg.valore("SELECT count(*) || ' ' || count(DISTINCT uid) || ' ' || count(DISTINCT "
                      "(banco, identificativo)) FROM vardo.lavori");
        std::printf("one counter alone: %d jobs in %.2f s, %.0f jobs/s\n", lavori, uno, lavori / uno);
        std::printf(
            "%d counters at once: %d jobs in %.2f s, %.0f jobs/s (ratio to one alone %.2f); failed senders "
            "%d; rows, uids, distinct jobs on the server: %s (expected %d each)\n",
            banchi, banchi * lavori, tutti, banchi * lavori / tutti,
            (banchi * lavori / tutti) / (lavori / uno), int(falliti), qPrintable(righe), banchi * lavori);
    }

    // ---- the history at a million jobs -------------------------------------------
    {
        const int mancano = storico - pg.valore("SELECT count(*) FROM vardo.lavori").toInt();
        if (mancano > 0)
            pg.psql(
                {"-c",
                 QStringLiteral(
                     "INSERT INTO vardo.lavori (uid, banco, numero_banco, ora, operazione, marca, modello, "
                     "tipo, identificativo, scritte_tv, dopo_tv, esito, verifica, durata_ms) "
                     "SELECT gen_random_uuid(), 'banco' || (1 + i % 20), i, "
                     "timestamptz '2026-01-01' + i * interval '30 seconds', 'program', "
                     "'Marca' || (i % 300), 'Modello ' || (i % 7000), 2, 'ID-' || md5(i::text), "
                     "(1000 + i % 5000)::text, (1000 + i % 5000)::text, 0, 'verified', 1500 "
                     "FROM generate_series(1, %1) AS i")
                     .arg(mancano)});
        pg.psql({"-c", "VACUUM ANALYZE vardo.lavori"});
        GiornaleServer g(pg.server(nomi[0]));
        if (g.apriInLettura() != Giornale::Lettura::Pronto)
            return 1;
        const auto misura = [&](const FiltroLavori &f, int volte, int *trovati) {
            std::vector<double> t;
            for (int i = 0; i < volte; ++i) {
                QElapsedTimer c;
                c.start();
                const std::optional<QList<Lavoro>> l = g.elenco(100, 0, f);
                t.push_back(c.nsecsElapsed() / 1e6);
                if (!l)
                    std::abort();
                *trovati = int(l->size());
            }
            return mediana(t);
        };
        int n = 0;
        // Baseline: the smallest round trip, an empty page.
        FiltroLavori vuoto;
        vuoto.banco = QStringLiteral("nessuno");
        const double base = misura(vuoto, 30, &n);
        const double prima = misura(FiltroLavori{}, 30, &n);
        std::printf(
            "history at %s jobs, first page of 100: median %.2f ms (%d rows); an empty page's round trip "
            "%.2f ms\n",
            qPrintable(pg.valore("SELECT count(*) FROM vardo.lavori")), prima, n, base);
        FiltroLavori testo;
        testo.testo = QStringLiteral("ab12c");
        const double filtrata = misura(testo, 30, &n);
        std::printf("text filter \"ab12c\" (rare): median %.2f ms (%d rows)\n", filtrata, n);
        testo.testo = QStringLiteral("modello 123");
        const double comune = misura(testo, 30, &n);
        std::printf("text filter \"modello 123\" (common): median %.2f ms (%d rows)\n", comune, n);
        FiltroLavori banco;
        banco.banco = QStringLiteral("banco7");
        std::printf("one counter's first page: median %.2f ms\n", misura(banco, 30, &n));
    }
    return 0;
}
