// Writes jobs into a journal, one line with the id on standard output after
// each has been committed: scrittore_giornale FILE COUNT TAG (COUNT 0: until
// killed). The identification text of job i is "TAG-i".
#include "journal/GiornaleSqlite.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4)
        return 64;
    vardo::GiornaleSqlite giornale(a[1]);
    if (!giornale.apri()) {
        std::fprintf(stderr, "%s\n", qPrintable(giornale.errore()));
        return 1;
    }
    // A journal set aside, a log not its own: the caller must hear of it.
    QString detto = giornale.avviso();
    if (!detto.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(detto));
    const int quanti = a[2].toInt();
    for (int i = 0; quanti == 0 || i < quanti; ++i) {
        vardo::Lavoro l;
        l.ora = QDateTime::currentDateTimeUtc();
        l.operazione = vardo::Operazione::Leggi;
        l.tipo = 2;
        l.identificativo = a[3] + QLatin1Char('-') + QString::number(i);
        l.dopo = {{QStringLiteral("TV"), QStringLiteral("ZV%1").arg(i)}};
        l.esito = 6;
        const std::optional<qint64> id = giornale.registra(l);
        if (!id) {
            std::fprintf(stderr, "%s\n", qPrintable(giornale.errore()));
            return 1;
        }
        if (giornale.avviso() != detto) {
            detto = giornale.avviso();
            std::fprintf(stderr, "%s\n", qPrintable(detto));
        }
        std::printf("%lld\n", static_cast<long long>(*id));
        std::fflush(stdout);
    }
    return 0;
}
