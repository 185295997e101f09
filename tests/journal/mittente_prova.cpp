// Sends a counter's journal to the shop's: mittente_prova JOURNAL CONNINFO
// COUNTER KILL_AT BATCH. With KILL_AT > 0 the process kills itself (SIGKILL,
// nothing flushed or closed) at that step of the send, counted over every
// step of every batch. Exits 0 when all is sent, 75 when the server cannot
// be reached, 1 otherwise; 3 when KILL_AT lies past the last step.
#include "journal/InvioGiornale.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6)
        return 64;
    vardo::InvioGiornale invio(vardo::FonteGiornale(a[1]), vardo::ServerGiornale{a[2], a[3]});
    invio.impostaLotto(a[5].toInt());
    const int uccidi = a[4].toInt();
    int passo = 0;
    invio.osservaPassi([&](vardo::InvioGiornale::Passo) {
        if (++passo == uccidi)
            std::raise(SIGKILL);
    });
    const vardo::InvioGiornale::Esito e = invio.invia();
    if (!e.riuscito)
        std::fprintf(stderr, "%s\n", qPrintable(e.errore));
    if (uccidi > 0 && e.riuscito)
        return 3;
    return e.riuscito ? 0 : e.irraggiungibile ? 75 : 1;
}
