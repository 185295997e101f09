#pragma once

#include <QtGlobal>

#include <memory>

namespace vardo
{

// A private, writable block of memory for a large file read whole.
//
// A catalogue of a million entries is 180 MB; touching that much fresh memory
// in 4 KiB pages costs the kernel more than the read itself. Where the system
// offers huge pages for anonymous memory (Linux transparent huge pages), the
// block asks for them; elsewhere it is a plain allocation. Either way the
// block is the program's own copy: a file replaced or cut short while the
// program runs cannot take it away, as it would take a mapping of the file.
class MemoriaPrivata
{
public:
    // nullptr when that much memory cannot be had.
    static std::shared_ptr<MemoriaPrivata> riserva(qsizetype dimensione);

    // The size of a transparent huge page on the machines we build for, and
    // the size from which a block asks for them: where it does (see
    // pagineGrandi), such a block starts on a PAGINA_GRANDE boundary, so that
    // huge pages can back it from its first byte.
    static constexpr qsizetype PAGINA_GRANDE = qsizetype(2) << 20;
    static constexpr qsizetype SOGLIA_PAGINE_GRANDI = 4 * PAGINA_GRANDE;
    static bool pagineGrandi();

    ~MemoriaPrivata();
    MemoriaPrivata(const MemoriaPrivata &) = delete;
    MemoriaPrivata &operator=(const MemoriaPrivata &) = delete;

    char *dati() const { return m_dati; }
    qsizetype dimensione() const { return m_dimensione; }

private:
    MemoriaPrivata(char *dati, qsizetype dimensione, void *mappa, qsizetype byteMappa)
        : m_dati(dati), m_dimensione(dimensione), m_mappa(mappa), m_byteMappa(byteMappa)
    {
    }

    char *m_dati;
    qsizetype m_dimensione;
    void *m_mappa;         // the system's mapping, when the block is one
    qsizetype m_byteMappa; // its length; 0 for a plain allocation
};

} // namespace vardo
