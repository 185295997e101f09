#include "cli/Arresto.h"

#include "cli/Comandi.h"

#include <csignal>

namespace vardo::cli
{

namespace
{

volatile std::sig_atomic_t g_richieste = 0;
volatile std::sig_atomic_t g_primoSegnale = 0;

extern "C" void allArresto(int numero)
{
    if (g_primoSegnale == 0)
        g_primoSegnale = numero;
    if (g_richieste < 2)
        g_richieste = g_richieste + 1;
}

constexpr int SEGNALI[] = {
    SIGINT,
    SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
};

} // namespace

InterfacciaTerminale::InterfacciaTerminale()
{
    g_richieste = 0;
    g_primoSegnale = 0;
    for (int s : SEGNALI)
        std::signal(s, allArresto);
}

InterfacciaTerminale::~InterfacciaTerminale()
{
    for (int s : SEGNALI)
        std::signal(s, SIG_DFL);
}

int InterfacciaTerminale::segnale()
{
    return g_primoSegnale;
}

void InterfacciaTerminale::annunciaSegnali() const
{
    // Told once per request, from here rather than from the handler, where
    // writing is not safe.
    const int richieste = g_richieste;
    if (richieste == m_annunciati)
        return;
    if (m_annunciati < 1 && richieste >= 1)
        err() << "vardo-cli: stopping where it is safe: before the first write, or once the remote is "
                 "written and read back (signal again to stop at once)\n";
    if (m_annunciati < 2 && richieste >= 2)
        err() << "vardo-cli: stopping at the next exchange: the remote may be left half written\n";
    err().flush();
    m_annunciati = richieste;
}

bool InterfacciaTerminale::chiusuraRichiesta() const
{
    annunciaSegnali();
    return g_richieste >= 1 || InterfacciaTesto::chiusuraRichiesta();
}

bool InterfacciaTerminale::arrestoImmediato() const
{
    annunciaSegnali();
    return g_richieste >= 2 || InterfacciaTesto::arrestoImmediato();
}

void InterfacciaTerminale::cedi()
{
    InterfacciaTesto::cedi();
    annunciaSegnali();
}

} // namespace vardo::cli
