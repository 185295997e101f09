#include "catalogue/MemoriaPrivata.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#define VARDO_PAGINE_GRANDI 1
#endif

namespace vardo
{

namespace
{

char *allocazioneSemplice(qsizetype dimensione)
{
    return new (std::nothrow) char[size_t(qMax<qsizetype>(dimensione, 1))];
}

} // namespace

std::shared_ptr<MemoriaPrivata> MemoriaPrivata::riserva(qsizetype dimensione)
{
    if (dimensione < 0)
        return nullptr;
#if VARDO_PAGINE_GRANDI
    // Only worth it beyond a few huge pages; small catalogues take the plain way.
    if (dimensione >= SOGLIA_PAGINE_GRANDI) {
        const size_t byte = size_t(dimensione) + PAGINA_GRANDE;
        void *mappa = mmap(nullptr, byte, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mappa != MAP_FAILED) {
            const std::uintptr_t inizio =
                (reinterpret_cast<std::uintptr_t>(mappa) + PAGINA_GRANDE - 1) & ~(PAGINA_GRANDE - 1);
            // Advice only: a kernel without huge pages still gives ordinary ones.
            madvise(reinterpret_cast<void *>(inizio), size_t(dimensione), MADV_HUGEPAGE);
            return std::shared_ptr<MemoriaPrivata>(
                new MemoriaPrivata(reinterpret_cast<char *>(inizio), dimensione, mappa, qsizetype(byte)));
        }
    }
#endif
    char *dati = allocazioneSemplice(dimensione);
    if (!dati)
        return nullptr;
    return std::shared_ptr<MemoriaPrivata>(new MemoriaPrivata(dati, dimensione, nullptr, 0));
}

bool MemoriaPrivata::pagineGrandi()
{
#if VARDO_PAGINE_GRANDI
    return true;
#else
    return false;
#endif
}

MemoriaPrivata::~MemoriaPrivata()
{
#if VARDO_PAGINE_GRANDI
    if (m_byteMappa > 0) {
        munmap(m_mappa, size_t(m_byteMappa));
        return;
    }
#endif
    delete[] m_dati;
}

} // namespace vardo
