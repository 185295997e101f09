#include "catalogue/Ricerca.h"

#include "catalogue/Cp1252.h"
#include "common/Vocabolario.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define VARDO_SSE2 1
#endif
#include <string_view>

namespace vardo
{

namespace
{

// Only ASCII digits and A-Z survive the search filter, and Windows-1252 maps
// exactly those bytes to those characters, so filtering the raw bytes gives the
// same key as filtering the decoded text.
struct TabellaFiltro {
    std::array<bool, 256> ammesso{};
    constexpr TabellaFiltro()
    {
        for (int c = '0'; c <= '9'; ++c)
            ammesso[c] = true;
        for (int c = 'A'; c <= 'Z'; ++c)
            ammesso[c] = true;
    }
};
constexpr TabellaFiltro FILTRO;

// How many bytes of a stored 40-byte model field hold the name: only spaces
// follow. Most names end within their first sixteen bytes.
int finoDelNome(const char *campo)
{
#if VARDO_SSE2
    const __m128i spazio = _mm_set1_epi8(' ');
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(campo));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(campo + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(campo + 24));
    const quint64 pieni = (quint64(~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, spazio))) & 0xFFFF)) |
                          (quint64(~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, spazio))) & 0xFFFF) << 16) |
                          (quint64(~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(c, spazio))) & 0xFFFF) << 24);
    return pieni ? 64 - std::countl_zero(pieni) : 0;
#else
    int fino = 40;
    while (fino > 0 && campo[fino - 1] == ' ')
        --fino;
    return fino;
#endif
}

// Writes the filtered key of a model field into chiave (room for 40 bytes) and
// returns its length; the padding is not looked at.
qsizetype chiaveDi(QByteArrayView modello, char *chiave)
{
    qsizetype n = 0;
    const int fino = finoDelNome(modello.data());
    for (int k = 0; k < fino; ++k) {
        const char c = modello[k];
        if (FILTRO.ammesso[static_cast<unsigned char>(c)])
            chiave[n++] = c;
    }
    return n;
}

// The query is upper-cased one character at a time (no expansion such as
// German sharp s to "SS"), then filtered like the stored keys.
QByteArray chiaveRicerca(const QString &testo)
{
    QByteArray chiave;
    for (QChar c : testo) {
        const char16_t u = c.toUpper().unicode();
        if (u < 128 && FILTRO.ammesso[u])
            chiave.append(char(u));
    }
    return chiave;
}

IntervalloRicerca intervalloDi(qint32 n, const RigaMarca &marca, qint16 numVoci)
{
    IntervalloRicerca r;
    if (marca.testo == TUTTE_LE_MARCHE) {
        r.tutte = true;
        r.ultimo = n - 1;
        return r;
    }
    if (marca.voce < 0 || marca.voce > n - 1)
        return r;
    r.primo = marca.voce;
    // The loader has checked that every block ends within the catalogue; the
    // clamp only guards a brand line that is not a block start.
    r.ultimo = qint32(qMin<qint64>(qint64(marca.voce) + numVoci - 1, n - 1));
    return r;
}

qint16 tipoGrezzo(const char *tipi, qsizetype k)
{
    return qint16(quint16(static_cast<unsigned char>(tipi[2 * k])) |
                  quint16(static_cast<unsigned char>(tipi[2 * k + 1]) << 8));
}

} // namespace

QVector<RigaMarca> Costruisci_Lista_Marche(const Rudarivu &catalogo)
{
    // Found when the file was checked: the brand array need not be read for them.
    if (const QVector<BloccoMarca> *blocchi = catalogo.blocchiNoti())
        return Lista_Marche_Da_Blocchi(*blocchi);
    QVector<RigaMarca> lista;
    lista.append(RigaMarca{TUTTE_LE_MARCHE, 0});
    if (catalogo.vuoto())
        return lista;
    const auto aggiungi = [&](qint32 i) {
        lista.append(RigaMarca{decodificaCp1252(rifilaSpazi(catalogo.grezzo(Campo::Marca, i))), i});
    };
    const QByteArrayView marche = catalogo.colonna(Campo::Marca);
    if (marche.isEmpty()) // an array that could not be read lists no brand
        return lista;
    aggiungi(0);
    iniziBlocco(marche.data(), 1, catalogo.N(), aggiungi);
    return lista;
}

ScansioneModelli::ScansioneModelli(const IntervalloRicerca &intervallo, const QString &testoModello)
    : m_intervallo(intervallo), m_query(chiaveRicerca(testoModello))
{
}

// The search as it is defined: every entry of the range, in order, its model
// filtered again each time. A key holds the letters and digits of the stored
// field in order, so only an entry whose field holds the query's first
// character can match; memchr finds those entries over the slice's column far
// faster than filtering every field, and the rest are skipped unread.
void ScansioneModelli::fetta(qint32 primo, qint32 voci, const char *modelli, const char *tipi)
{
    if (m_finita)
        return;
    // The part of the slice within the range.
    const qint32 da = qMax(primo, m_intervallo.primo);
    const qint32 a = qint32(qMin<qint64>(qint64(primo) + voci - 1, m_intervallo.ultimo));
    if (a < da || !modelli)
        return;
    const std::string_view q(m_query.constData(), size_t(m_query.size()));
    const qsizetype w = larghezzaCampo(Campo::Modello);
    char chiave[64];
    RisultatoRicerca &r = m_risultato;
    // False once the listing limit ends the scan.
    const auto prova = [&](qint32 i) {
        const qsizetype k = i - primo;
        if (!tipi || tipoGrezzo(tipi, k) == 0)
            return true;
        const QByteArrayView campo(modelli + k * w, w);
        const qsizetype n = chiaveDi(campo, chiave);
        const std::string_view chiaveModello(chiave, size_t(n));
        const bool trovato =
            q.empty() ? !chiaveModello.empty() : chiaveModello.find(q) != std::string_view::npos;
        if (!trovato)
            return true;
        if (m_intervallo.tutte && r.righe.size() >= LIMITE_ELENCO) {
            r.limiteRaggiunto = true;
            return false;
        }
        r.righe.append(RigaModello{decodificaCp1252(rifilaSpazi(campo)), i});
        return true;
    };
    if (q.empty()) {
        for (qint32 i = da; i <= a; ++i)
            if (!prova(i)) {
                m_finita = true;
                return;
            }
        return;
    }
    const char *inizio = modelli + qsizetype(da - primo) * w;
    const char *fine = modelli + (qsizetype(a - primo) + 1) * w;
    while (inizio < fine) {
        const void *trovato = std::memchr(inizio, q.front(), size_t(fine - inizio));
        if (!trovato)
            break;
        const qsizetype pos = static_cast<const char *>(trovato) - modelli;
        const qint32 i = primo + qint32(pos / w);
        // The first of the query's characters in this field: a key that holds
        // the query holds its second character after it, in the same field.
        const char *fineCampo = modelli + (qsizetype(i - primo) + 1) * w;
        const char *dopo = static_cast<const char *>(trovato) + 1;
        if (q.size() >= 2 && !std::memchr(dopo, q[1], size_t(fineCampo - dopo))) {
            inizio = fineCampo;
            continue;
        }
        if (!prova(i)) {
            m_finita = true;
            return;
        }
        inizio = modelli + (qsizetype(i - primo) + 1) * w;
    }
}

RisultatoRicerca ScansioneModelli::risultato() const
{
    RisultatoRicerca r = m_risultato;
    r.nonTrovato = r.righe.isEmpty();
    return r;
}

RisultatoRicerca Cerca_Modelli(const Rudarivu &catalogo, const RigaMarca &marca, const QString &testoModello)
{
    ScansioneModelli scansione(Intervallo_Ricerca(catalogo, marca), testoModello);
    const QByteArrayView modelli = catalogo.colonna(Campo::Modello);
    const QByteArrayView tipi = catalogo.colonna(Campo::Tipo);
    // A catalogue loaded without its models lists none.
    if (!modelli.isEmpty())
        scansione.fetta(0, catalogo.N(), modelli.data(), tipi.isEmpty() ? nullptr : tipi.data());
    return scansione.risultato();
}

IntervalloRicerca Intervallo_Ricerca(const Rudarivu &catalogo, const RigaMarca &marca)
{
    const qint16 numVoci =
        marca.voce >= 0 && marca.voce <= catalogo.Ultima_Voce() ? catalogo.Num_Voci(marca.voce) : qint16(0);
    return intervalloDi(catalogo.N(), marca, numVoci);
}

IntervalloRicerca Intervallo_Ricerca(const RigaMarca &marca, qint16 numVoci, qint32 n)
{
    return intervalloDi(n, marca, numVoci);
}

QVector<RigaMarca> Lista_Marche_Da_Blocchi(const QVector<BloccoMarca> &blocchi)
{
    QVector<RigaMarca> lista;
    lista.reserve(blocchi.size() + 1);
    lista.append(RigaMarca{TUTTE_LE_MARCHE, 0});
    for (const BloccoMarca &b : blocchi)
        lista.append(RigaMarca{decodificaCp1252(rifilaSpazi(b.marca)), b.primo});
    return lista;
}

QString messaggioLimite()
{
    return QStringLiteral(
        QT_TRANSLATE_NOOP("vardo", "La selezione effettuata contiene un numero troppo elevato di modelli\n"
                                   "   Ne verranno elencati i primi 1000"));
}

QString messaggioNonTrovato(const QString &numeroAssistenza)
{
    return QString::fromUtf8(QT_TRANSLATE_NOOP("vardo",
                                               "Il tuo modello non è presente, puoi inviarci un sms al "
                                               "nostro numero Whatsapp %1 contentente informazioni "
                                               "quali marca, modello e l'immagine del telecomando "
                                               "originale"))
        .arg(numeroAssistenza);
}

QString messaggioNessunaMarca()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Devi selezionare una Marca"));
}

QString messaggioTutteSenzaModello()
{
    return QStringLiteral(QT_TRANSLATE_NOOP(
        "vardo", "Non è possibile effettuare la ricerca su tutte le Marche, senza inserire un modello "
                 "(o parte di esso)."));
}

} // namespace vardo
