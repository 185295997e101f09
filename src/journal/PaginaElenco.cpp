#include "journal/PaginaElenco.h"

#include "journal/Giornale.h"

#include <algorithm>
#include <cstring>

namespace vardo
{

void PaginaElenco::aggiungi(Lavoro l)
{
    Voce v;
    v.id = l.id;
    v.intero = m_interi.size();
    v.base = m_testi.size();
    m_interi.append(std::move(l));
    m_voci.push_back(v);
}

void PaginaElenco::aggiungi(Voce v, const std::array<QByteArrayView, NUMERO_TESTI> &testi)
{
    v.intero = -1;
    v.base = m_testi.size();
    qint32 dove = 0;
    for (size_t i = 0; i < testi.size(); ++i) {
        v.inizio[i] = dove;
        if (testi[i].isNull()) {
            v.lunghezza[i] = -1;
            continue;
        }
        v.lunghezza[i] = qint32(testi[i].size());
        m_testi.append(testi[i]);
        dove += v.lunghezza[i];
    }
    m_voci.push_back(v);
}

void PaginaElenco::tronca(qsizetype n)
{
    if (n >= size())
        return;
    qsizetype interi = 0;
    for (qsizetype i = 0; i < n; ++i)
        interi += at(i).intero >= 0;
    m_testi.truncate(at(n).base);
    m_interi.resize(interi);
    m_voci.resize(size_t(n));
}

QList<Lavoro> PaginaElenco::comeLavori() &&
{
    Q_ASSERT(std::all_of(m_voci.begin(), m_voci.end(), [](const Voce &v) { return v.intero >= 0; }));
    return std::move(m_interi);
}

bool PaginaElenco::semplice(QByteArrayView testo)
{
    if (testo.size() > LUNGHEZZA_ELENCO)
        return false;
    // One pass without a branch on each byte: a printable byte minus 0x20
    // stays below 0x5F, and '\\' and '"' are looked for after.
    unsigned char fuori = 0;
    for (const char c : testo)
        fuori |= (static_cast<unsigned char>(c) - 0x20u) >= 0x5Fu;
    return !fuori && !std::memchr(testo.data(), '\\', size_t(testo.size())) &&
           !std::memchr(testo.data(), '"', size_t(testo.size()));
}

std::optional<PaginaElenco> Giornale::elencoDaStampare(int limite, qint64 primaDi, const FiltroLavori &filtro)
{
    std::optional<QList<Lavoro>> lavori = elenco(limite, primaDi, filtro);
    if (!lavori)
        return std::nullopt;
    PaginaElenco pagina;
    for (Lavoro &l : *lavori)
        pagina.aggiungi(std::move(l));
    return pagina;
}

} // namespace vardo
