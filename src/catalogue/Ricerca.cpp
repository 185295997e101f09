#include "catalogue/Ricerca.h"

#include "catalogue/Cp1252.h"
#include "common/Vocabolario.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define VARDO_SSE2 1
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define VARDO_AVX2 1
#endif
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

constexpr qsizetype LARGHEZZA_MODELLO = 40;

// The fields a search must test (candidatiModello): a key holds the letters
// and digits of its stored field in order, so only a field that holds the
// query's first character, and its second after the first of those, can
// match. memchr finds each first character over the column, and the rest of
// its field is looked at for the second.
qsizetype candidatiSemplici(const char *modelli, qsizetype n, char primo, int secondo, qint32 *uscita)
{
    constexpr qsizetype W = LARGHEZZA_MODELLO;
    qsizetype conta = 0;
    const char *inizio = modelli;
    const char *fine = modelli + n * W;
    while (inizio < fine) {
        const void *trovato = std::memchr(inizio, primo, size_t(fine - inizio));
        if (!trovato)
            break;
        const qsizetype k = (static_cast<const char *>(trovato) - modelli) / W;
        const char *fineCampo = modelli + (k + 1) * W;
        const char *dopo = static_cast<const char *>(trovato) + 1;
        if (secondo < 0 || std::memchr(dopo, secondo, size_t(fineCampo - dopo)))
            uscita[conta++] = qint32(k);
        inizio = fineCampo;
    }
    return conta;
}

#if VARDO_AVX2
// The bytes of a stored model field equal to c, one bit each (bit 0 for byte 0).
quint64 byteUguali(const char *campo, char c)
{
    const __m128i v = _mm_set1_epi8(c);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(campo));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(campo + 16));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(campo + 24));
    return quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, v)))) |
           (quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, v)))) << 16) |
           (quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(d, v)))) << 24);
}

// The same fields, where the processor has AVX2 (decided once, at run time):
// the first character found 32 bytes at a time without a call for each, the
// second by one look at the bytes of the field. Nothing outside the n fields
// is read.
__attribute__((target("avx2"))) qsizetype candidatiAvx2(const char *modelli, qsizetype n, char primo,
                                                        int secondo, qint32 *uscita)
{
    constexpr qsizetype W = LARGHEZZA_MODELLO;
    const qsizetype lunghezza = n * W;
    const __m256i p = _mm256_set1_epi8(primo);
    qsizetype conta = 0;
    qsizetype prossimo = 0; // the start of the first field not yet decided
    const auto decidi = [&](qsizetype pos) {
        const qsizetype k = pos / W;
        const qsizetype campo = k * W;
        if (secondo < 0 || (byteUguali(modelli + campo, char(secondo)) >> (pos - campo + 1)) != 0)
            uscita[conta++] = qint32(k);
        prossimo = campo + W;
    };
    qsizetype t = 0;
    for (; t + 32 <= lunghezza; t += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(modelli + t));
        quint32 m = quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, p)));
        // Bytes of a field already decided are passed over.
        while (m) {
            const qsizetype salta = prossimo - t;
            if (salta >= 32)
                break;
            if (salta > 0)
                m &= ~0u << salta;
            if (!m)
                break;
            decidi(t + std::countr_zero(m));
        }
    }
    for (t = qMax(t, prossimo); t < lunghezza; ++t)
        if (modelli[t] == primo) {
            decidi(t);
            t = prossimo - 1;
        }
    return conta;
}

// The same again with AVX-512 (decided once, at run time), a field at a time
// without a branch: the bytes of field k equal to either character, and
// whether one of the second lies above the first of the first.
__attribute__((target("avx512f,avx512bw"))) inline void decidiAvx512(qsizetype k, __m512i campo, __m512i p,
                                                                     __m512i s, bool soloPrimo,
                                                                     qint32 *uscita, qsizetype &conta)
{
    constexpr __mmask64 CAMPO = (__mmask64(1) << LARGHEZZA_MODELLO) - 1;
    const quint64 m0 = _mm512_mask_cmpeq_epi8_mask(CAMPO, campo, p);
    const quint64 m1 = _mm512_mask_cmpeq_epi8_mask(CAMPO, campo, s);
    // Above the lowest bit of m0; nothing when m0 is empty.
    const quint64 sopra = ~(((m0 & (0 - m0)) << 1) - 1);
    uscita[conta] = qint32(k);
    conta += soloPrimo ? m0 != 0 : (m1 & sopra) != 0;
}

__attribute__((target("avx512f,avx512bw"))) qsizetype candidatiAvx512(const char *modelli, qsizetype n,
                                                                      char primo, int secondo, qint32 *uscita)
{
    constexpr qsizetype W = LARGHEZZA_MODELLO;
    constexpr __mmask64 CAMPO = (__mmask64(1) << W) - 1;
    const __m512i p = _mm512_set1_epi8(primo);
    const __m512i s = _mm512_set1_epi8(char(secondo));
    const bool soloPrimo = secondo < 0;
    // A field's 64-byte load reaches 24 bytes into the next; the last fields
    // read only their own 40 bytes.
    const qsizetype interi = n * W >= 64 ? (n * W - 64) / W + 1 : 0;
    qsizetype conta = 0;
    qsizetype k = 0;
    for (; k < interi; ++k)
        decidiAvx512(k, _mm512_loadu_si512(modelli + k * W), p, s, soloPrimo, uscita, conta);
    for (; k < n; ++k)
        decidiAvx512(k, _mm512_maskz_loadu_epi8(CAMPO, modelli + k * W), p, s, soloPrimo, uscita, conta);
    return conta;
}

bool conAvx512()
{
    static const bool si = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return si;
}

bool conAvx2()
{
    static const bool si = __builtin_cpu_supports("avx2");
    return si;
}
#endif

ViaCandidati viaMigliore()
{
#if VARDO_AVX2
    if (conAvx512())
        return ViaCandidati::Avx512;
    if (conAvx2())
        return ViaCandidati::Avx2;
#endif
    return ViaCandidati::Semplice;
}

qsizetype candidati(const char *modelli, qsizetype n, char primo, int secondo, qint32 *uscita)
{
    static const ViaCandidati via = viaMigliore();
    return candidatiModello(modelli, n, primo, secondo, uscita, via);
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

bool viaCandidatiDisponibile(ViaCandidati via)
{
    switch (via) {
    case ViaCandidati::Semplice:
        return true;
    case ViaCandidati::Avx2:
#if VARDO_AVX2
        return conAvx2();
#else
        return false;
#endif
    case ViaCandidati::Avx512:
#if VARDO_AVX2
        return conAvx512();
#else
        return false;
#endif
    }
    return false;
}

qsizetype candidatiModello(const char *modelli, qsizetype n, char primo, int secondo, qint32 *uscita,
                           ViaCandidati via)
{
#if VARDO_AVX2
    if (via == ViaCandidati::Avx512 && conAvx512())
        return candidatiAvx512(modelli, n, primo, secondo, uscita);
    if (via == ViaCandidati::Avx2 && conAvx2())
        return candidatiAvx2(modelli, n, primo, secondo, uscita);
#endif
    return candidatiSemplici(modelli, n, primo, secondo, uscita);
}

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
// filtered again each time. Only the candidates (above) can match; they are
// found over the slice's column far faster than filtering every field, and
// the rest are skipped unread.
void ScansioneModelli::fetta(qint32 primo, qint32 voci, const char *modelli, const char *tipi)
{
    fetta(primo, voci, modelli, [tipi] { return tipi; });
}

void ScansioneModelli::fetta(qint32 primo, qint32 voci, const char *modelli,
                             const std::function<const char *()> &chiediTipi)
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
    // Tipo only once a model matches, asked once for the slice.
    const char *tipi = nullptr;
    bool chiesti = false;
    // False once the listing limit ends the scan.
    const auto prova = [&](qint32 i) {
        const qsizetype k = i - primo;
        const QByteArrayView campo(modelli + k * w, w);
        const qsizetype n = chiaveDi(campo, chiave);
        const std::string_view chiaveModello(chiave, size_t(n));
        const bool trovato =
            q.empty() ? !chiaveModello.empty() : chiaveModello.find(q) != std::string_view::npos;
        if (!trovato)
            return true;
        if (!chiesti) {
            tipi = chiediTipi();
            chiesti = true;
        }
        if (!tipi || tipoGrezzo(tipi, k) == 0)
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
    // A few thousand fields at a time: their candidates, then the test of each.
    constexpr qint32 GRUPPO = 2048;
    qint32 scelti[GRUPPO];
    const int secondo = q.size() >= 2 ? int(static_cast<unsigned char>(q[1])) : -1;
    for (qint32 g = da; g <= a; g += GRUPPO) {
        const qint32 quanti = qMin<qint32>(GRUPPO, a - g + 1);
        const qsizetype n = candidati(modelli + qsizetype(g - primo) * w, quanti, q.front(), secondo, scelti);
        for (qsizetype j = 0; j < n; ++j)
            if (!prova(g + scelti[j])) {
                m_finita = true;
                return;
            }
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
