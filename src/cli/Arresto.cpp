#include "cli/Arresto.h"

#include "common/Traduzione.h"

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
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo", "arresto dove è sicuro: prima della prima scrittura, o "
                                                     "quando il telecomando è scritto e riletto (un altro "
                                                     "segnale per fermarsi subito)"))
              << '\n';
    if (m_annunciati < 2 && richieste >= 2)
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo",
                                            "arresto al prossimo scambio: il telecomando può restare "
                                            "scritto a metà"))
              << '\n';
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
