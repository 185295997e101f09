#include "catalogue/Suggerimenti.h"

#include "catalogue/Cp1252.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define VARDO_SSE2 1
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#include <tmmintrin.h>
// A first look that also counts the bytes of the key's classes, where the
// processor has SSSE3's byte shuffle, eight fields at a time where it has
// AVX2 (decided once, at run time).
#define VARDO_SSSE3 1
#endif
#endif

namespace vardo
{

namespace
{

constexpr int LARGHEZZA_MODELLO = 40;

// Byte of the catalogue's code page -> the character it counts as in a
// suggestion key, or 0 when it is dropped.
struct TabellaPiegatura {
    std::array<char, 256> base{};
    constexpr void da(int primo, int ultimo, char lettera)
    {
        for (int b = primo; b <= ultimo; ++b)
            base[size_t(b)] = lettera;
    }
    constexpr TabellaPiegatura()
    {
        for (int c = '0'; c <= '9'; ++c)
            base[size_t(c)] = char(c);
        for (int c = 'A'; c <= 'Z'; ++c)
            base[size_t(c)] = char(c);
        base[0x8A] = 'S'; // Š
        base[0x8E] = 'Z'; // Ž
        base[0x9F] = 'Y'; // Ÿ
        da(0xC0, 0xC5, 'A');
        base[0xC7] = 'C';
        da(0xC8, 0xCB, 'E');
        da(0xCC, 0xCF, 'I');
        base[0xD0] = 'D'; // Ð
        base[0xD1] = 'N';
        da(0xD2, 0xD6, 'O');
        base[0xD8] = 'O'; // Ø
        da(0xD9, 0xDC, 'U');
        base[0xDD] = 'Y';
    }
};
constexpr TabellaPiegatura PIEGATURA;

// Key character -> its class: the characters a worn label confuses share one,
// every other character has its own. Bit k of a key's mask says that class k
// occurs in it.
struct TabellaClassi {
    std::array<qint8, 256> classe{};
    constexpr TabellaClassi()
    {
        for (auto &c : classe)
            c = -1;
        int k = 0;
        for (int c = '0'; c <= '9'; ++c)
            classe[size_t(c)] = qint8(k++);
        for (int c = 'A'; c <= 'Z'; ++c)
            classe[size_t(c)] = qint8(k++);
        const auto unisci = [this](char a, char b) { classe[size_t(a)] = classe[size_t(b)]; };
        unisci('O', '0');
        unisci('I', '1');
        unisci('L', '1');
        unisci('S', '5');
        unisci('B', '8');
        unisci('Z', '2');
        unisci('G', '6');
    }
};
constexpr TabellaClassi CLASSI;

int costoSostituzione(char a, char b)
{
    if (a == b)
        return 0;
    return confondibili(a, b) ? 1 : 2;
}

// The suggestion key of the first fino bytes of a stored model field into
// chiave; returns its length.
int piega(const unsigned char *campo, int fino, char *chiave)
{
    int n = 0;
    for (int k = 0; k < fino; ++k)
        if (const char c = PIEGATURA.base[campo[k]])
            chiave[n++] = c;
    return n;
}

// What a first look at a stored model field (40 bytes) tells: how many of its
// bytes are ASCII digits or A-Z, whether any byte lies above ASCII (an
// accented letter may then add to the key), and how many bytes hold the name
// (16 for every name that ends within them; only spaces follow). Most fields
// are neither near the typed key's length nor accented: this is all that is
// looked at for them.
struct Sguardo {
    int ascii = 0;
    bool alto = false;
    int fino = 0;
};

// The reference the vector looks are measured against.
Sguardo guardaSemplice(const unsigned char *campo)
{
    Sguardo g;
    unsigned h = 0;
    for (int k = 0; k < LARGHEZZA_MODELLO; ++k) {
        const unsigned char c = campo[k];
        g.ascii += (unsigned char)(c - '0') < 10 || (unsigned char)(c - 'A') < 26;
        h |= c;
        if (c != ' ')
            g.fino = k + 1;
    }
    g.alto = (h & 0x80) != 0;
    return g;
}

#if VARDO_SSE2
inline Sguardo guardaSse2(const unsigned char *campo)
{
    Sguardo g;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(campo));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(campo + 16));
    // Bytes 24..39; the first eight of them are b's last eight.
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(campo + 24));
    const __m128i spazio = _mm_set1_epi8(' ');
    // Signed compares: a byte above ASCII is negative and fails both ranges.
    const auto ammessi = [](__m128i v) {
        const __m128i cifra = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                            _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
        const __m128i lettera = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('A' - 1)),
                                              _mm_cmplt_epi8(v, _mm_set1_epi8('Z' + 1)));
        return _mm_or_si128(cifra, lettera);
    };
    const auto somma = [](__m128i uni) {
        const __m128i parziali = _mm_sad_epu8(uni, _mm_setzero_si128());
        return _mm_cvtsi128_si32(parziali) + _mm_cvtsi128_si32(_mm_srli_si128(parziali, 8));
    };
    const __m128i uno = _mm_set1_epi8(1);
    // Bit k set: byte k is not a space.
    const unsigned spaziBC =
        unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(b, spazio), _mm_cmpeq_epi8(c, spazio))));
    if (spaziBC == 0xFFFF) {
        // Nearly every model name fits in its first 16 bytes.
        g.ascii = somma(_mm_and_si128(ammessi(a), uno));
        g.alto = _mm_movemask_epi8(a) != 0;
        g.fino = 16;
        return g;
    }
    const __m128i secondaMeta = _mm_set_epi8(1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    g.ascii = somma(_mm_add_epi8(_mm_add_epi8(_mm_and_si128(ammessi(a), uno), _mm_and_si128(ammessi(b), uno)),
                                 _mm_and_si128(ammessi(c), secondaMeta)));
    g.alto = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), c)) != 0;
    const quint64 pieni = (quint64(~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, spazio))) & 0xFFFF)) |
                          (quint64(~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, spazio))) & 0xFFFF) << 16) |
                          (quint64(~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(c, spazio))) & 0xFFFF) << 24);
    g.fino = 64 - std::countl_zero(pieni);
    return g;
}
#endif

// What the typed key asks of a stored field before the field is worth
// folding: a lower bound on their distance from how many characters of each
// class they hold. In any alignment, the pairs that cost less than an
// ordinary edit (equal or misread characters) and those a swap of neighbours
// makes (the same two characters, crosswise) join characters of one class,
// each character in one pair at most: at most m = the sum over classes of
// min(key's, field's) such pairs. Each other character, at least len - m of
// the key's and n - m of the field's, needs an edit of 2 half edits; only a
// substitution serves two, one of each: the distance is at least
// 2 max(len - m, n - m).
class FiltroClassi
{
public:
    explicit FiltroClassi(std::string_view query)
    {
        // Each class of the key counts in a byte of two 64-bit words, in
        // order of first use; past fifteen classes, the fifteenth byte
        // gathers the rest (min(a + b, c + d) >= min(a, c) + min(b, d): the
        // bound stays below the distance). Byte 15 counts the characters of
        // classes the key lacks.
        std::array<int, 64> posto;
        posto.fill(-1);
        int posti = 0;
        for (char c : query) {
            const int k = CLASSI.classe[static_cast<unsigned char>(c)];
            if (posto[size_t(k)] < 0)
                posto[size_t(k)] = std::min(posti++, ALTRE - 1);
            auto &q = m_quanti[size_t(posto[size_t(k)])];
            // A field holds at most 40 characters: min() is the same with
            // the key's count kept at that.
            q = quint8(std::min(q + 1, LARGHEZZA_MODELLO));
        }
        for (int b = 0; b < 256; ++b) {
            const char c = PIEGATURA.base[size_t(b)];
            if (!c)
                continue;
            const int k = posto[size_t(CLASSI.classe[static_cast<unsigned char>(c)])];
            const int j = k < 0 ? ALTRE : k;
            m_uno[size_t(b)][size_t(j / 8)] = quint64(1) << (8 * (j % 8));
        }
    }

    // The first fino bytes of a stored field (only spaces follow).
    bool puoEssereVicino(const unsigned char *campo, int fino, int lunghezzaQuery, int soglia) const
    {
        quint64 basso = 0;
        quint64 alto = 0;
        // Spaces count for nothing: a field that ends within 16 bytes is
        // read as 16, with no loop end to mispredict.
        const int fine = fino <= 16 ? 16 : fino;
        for (int k = 0; k < fine; ++k) {
            basso += m_uno[campo[k]][0];
            alto += m_uno[campo[k]][1];
        }
#if VARDO_SSE2
        const __m128i conti = _mm_set_epi64x(qint64(alto), qint64(basso));
        const __m128i quanti = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_quanti.data()));
        const auto somma = [](__m128i v) {
            const __m128i s = _mm_sad_epu8(v, _mm_setzero_si128());
            return _mm_cvtsi128_si32(s) + _mm_cvtsi128_si32(_mm_srli_si128(s, 8));
        };
        const int n = somma(conti);
        const int m = somma(_mm_min_epu8(conti, quanti));
#else
        int n = 0;
        int m = 0;
        for (int j = 0; j < 8; ++j) {
            const int b = int(basso >> (8 * j) & 0xFF);
            const int a = int(alto >> (8 * j) & 0xFF);
            n += a + b;
            m += std::min<int>(b, m_quanti[size_t(j)]) + std::min<int>(a, m_quanti[size_t(j + 8)]);
        }
#endif
        return n > 0 && 2 * (std::max(lunghezzaQuery, n) - m) <= soglia;
    }

private:
    static constexpr int ALTRE = 15;
    std::array<quint8, 16> m_quanti{};               // the key's characters in each byte (0 in byte 15)
    std::array<std::array<quint64, 2>, 256> m_uno{}; // byte -> 1 in its class's byte, 0 when dropped
};

constexpr qint32 BLOCCO = 256;

// The entries a first look passes on, and how many bytes their names take;
// with room for a look that writes eight and keeps those it means.
struct Candidati {
    alignas(32) std::array<qint32, BLOCCO + 8> voce;
    std::array<qint8, BLOCCO + 8> fino;
    void metti(int k, qint32 v, int f)
    {
        voce[size_t(k)] = v;
        fino[size_t(k)] = qint8(f);
    }
};

// For each set of eight bits, the positions of those set, first to last.
struct PostiDeiBit {
    std::array<std::array<qint8, 8>, 256> posti{};
    constexpr PostiDeiBit()
    {
        for (int m = 0; m < 256; ++m) {
            int n = 0;
            for (int k = 0; k < 8; ++k)
                if (m >> k & 1)
                    posti[size_t(m)][size_t(n++)] = qint8(k);
        }
    }
};
constexpr PostiDeiBit POSTI;

// The first look over entries da .. a (at most BLOCCO) of a column whose
// entry primo is at colonna: the candidates, after the quanti already there;
// how many there are then.
template <Sguardo (*guarda)(const unsigned char *)>
int primoSguardo(const unsigned char *colonna, qint32 primo, qint32 da, qint32 a, int lunghezza, int banda,
                 Candidati &candidati, int quanti)
{
    for (qint32 i = da; i <= a; ++i) {
        const Sguardo g = guarda(colonna + qsizetype(i - primo) * LARGHEZZA_MODELLO);
        candidati.metti(quanti, i, g.fino);
        quanti += int(g.alto | (std::abs(g.ascii - lunghezza) <= banda));
    }
    return quanti;
}

#if VARDO_SSSE3
// The bytes whose class the key holds, as two nibble tables: byte b is one
// when basso[b & 15] & alto[b >> 4] is not zero (only '0'..'9' and 'A'..'Z',
// rows 3 to 5, can be).
struct TabelleNibble {
    alignas(16) std::array<unsigned char, 16> basso{};
    alignas(16) std::array<unsigned char, 16> alto{};
    explicit TabelleNibble(std::string_view query)
    {
        quint64 maschera = 0;
        for (char c : query)
            if (CLASSI.classe[static_cast<unsigned char>(c)] >= 0)
                maschera |= quint64(1) << CLASSI.classe[static_cast<unsigned char>(c)];
        for (int b = '0'; b <= 'Z'; ++b) {
            const int k = CLASSI.classe[size_t(b)];
            if (k >= 0 && (maschera & (quint64(1) << k)))
                basso[size_t(b & 15)] |= (unsigned char)(1u << ((b >> 4) - 3));
        }
        alto[3] = 1;
        alto[4] = 2;
        alto[5] = 4;
        // Both in one: bits 0-2 say the byte is an ASCII digit or letter of
        // its row, bits 4-6 that it is of the key's classes (never without
        // the first).
        const std::array<unsigned char, 16> ammessi = {5, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6, 2, 2, 2, 2, 2};
        for (size_t k = 0; k < 16; ++k)
            classi[k] = (unsigned char)(ammessi[k] | (basso[k] << 4));
        righe[3] = 0x11;
        righe[4] = 0x22;
        righe[5] = 0x44;
    }
    alignas(16) std::array<unsigned char, 16> classi{};
    alignas(16) std::array<unsigned char, 16> righe{};
};

// As primoSguardo, and a name within sixteen bytes is left out when its
// bytes outside the key's classes (F), or the key's characters beyond the
// field's bytes of its classes (len - K), already need more edits than
// allowed: FiltroClassi's bound, with n - m >= F and len - m >= len - K, so
// that every field left out here FiltroClassi leaves out too. A name that ends
// within sixteen bytes (nearly all) is looked at through the nibble tables
// alone: which bytes are ASCII digits or A-Z, which of them are of the key's
// classes.
__attribute__((target("ssse3,popcnt"))) int primoSguardoClassi(const unsigned char *colonna, qint32 primo,
                                                               qint32 da, qint32 a, int lunghezza, int soglia,
                                                               const TabelleNibble &t, Candidati &candidati,
                                                               int quanti)
{
    const int banda = soglia / 2;
    const int estraneiAmmessi = soglia / 2;
    const __m128i basso = _mm_load_si128(reinterpret_cast<const __m128i *>(t.basso.data()));
    const __m128i righe = _mm_load_si128(reinterpret_cast<const __m128i *>(t.alto.data()));
    // Rows 3 to 5 of ASCII: '0'..'9', 'A'..'O', 'P'..'Z'.
    const __m128i ammessi = _mm_setr_epi8(5, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6, 2, 2, 2, 2, 2);
    const __m128i quindici = _mm_set1_epi8(15);
    const __m128i spazio = _mm_set1_epi8(' ');
    const __m128i zero = _mm_setzero_si128();
    for (qint32 i = da; i <= a; ++i) {
        const unsigned char *campo = colonna + qsizetype(i - primo) * LARGHEZZA_MODELLO;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(campo));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(campo + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(campo + 24));
        const unsigned spaziBC =
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(b, spazio), _mm_cmpeq_epi8(c, spazio))));
        if (spaziBC != 0xFFFF) {
            const Sguardo g = guardaSse2(campo);
            candidati.metti(quanti, i, g.fino);
            quanti += int(g.alto | (std::abs(g.ascii - lunghezza) <= banda));
            continue;
        }
        const __m128i riga = _mm_shuffle_epi8(righe, _mm_and_si128(_mm_srli_epi16(v, 4), quindici));
        const __m128i basse = _mm_and_si128(v, quindici);
        const __m128i nonAmmessi =
            _mm_cmpeq_epi8(_mm_and_si128(riga, _mm_shuffle_epi8(ammessi, basse)), zero);
        const __m128i fuori = _mm_cmpeq_epi8(_mm_and_si128(riga, _mm_shuffle_epi8(basso, basse)), zero);
        const int ascii = 16 - std::popcount(unsigned(_mm_movemask_epi8(nonAmmessi)));
        // The field's ASCII letters and digits that are not of the key's classes.
        const int estranei = ascii - (16 - std::popcount(unsigned(_mm_movemask_epi8(fuori))));
        const bool alto = _mm_movemask_epi8(v) != 0;
        candidati.metti(quanti, i, 16);
        // Each foreign byte needs an edit, and so does each key character
        // left without a byte of the key's classes to stand on: a shorter
        // field has len - ascii of them more.
        const int mancanti = std::max(0, lunghezza - ascii);
        quanti += int(alto | ((ascii - lunghezza <= banda) & (estranei + mancanti <= estraneiAmmessi)));
    }
    return quanti;
}

#define VARDO_AVX2 __attribute__((target("avx2,ssse3,popcnt")))

// Bytes 16..39 of field k (read from its byte 8, so as not to pass its end),
// zero where they are spaces.
VARDO_AVX2 inline __m256i dopo16(const unsigned char *f, int k)
{
    return _mm256_xor_si256(
        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(f + k * LARGHEZZA_MODELLO + 8)),
        _mm256_set1_epi8(' '));
}

// The first sixteen bytes of field k and of field k + 4.
VARDO_AVX2 inline __m256i quattroAvanti(const unsigned char *f, int k)
{
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(f + k * LARGHEZZA_MODELLO))),
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(f + (k + 4) * LARGHEZZA_MODELLO)), 1);
}

// Each byte's weight: 1 for an ASCII digit or letter, 31 more for one of the
// key's classes.
VARDO_AVX2 inline __m256i pesi(__m256i v, __m256i classi, __m256i righe)
{
    const __m256i quindici = _mm256_set1_epi8(15);
    // The shuffle reads only an index's low four bits, and gives 0 where its
    // top bit is set (a byte above ASCII); the row needs a mask, as the
    // 16-bit shift brings in the next byte's low bits.
    const __m256i x =
        _mm256_and_si256(_mm256_shuffle_epi8(classi, v),
                         _mm256_shuffle_epi8(righe, _mm256_and_si256(_mm256_srli_epi16(v, 4), quindici)));
    return _mm256_add_epi8(_mm256_min_epu8(x, _mm256_set1_epi8(1)),
                           _mm256_and_si256(_mm256_cmpgt_epi8(x, quindici), _mm256_set1_epi8(31)));
}

// A name longer than sixteen bytes: its bytes that are ASCII digits or
// letters (ascii), those of them of the key's classes (chiave), whether any
// lies above ASCII, its length.
struct SguardoLungo {
    int ascii = 0;
    int chiave = 0;
    bool alto = false;
    int fino = 0;
};

VARDO_AVX2 inline int somma(__m256i sad)
{
    const __m128i due = _mm_add_epi64(_mm256_castsi256_si128(sad), _mm256_extracti128_si256(sad, 1));
    return _mm_cvtsi128_si32(_mm_add_epi64(due, _mm_unpackhi_epi64(due, due)));
}

VARDO_AVX2 SguardoLungo guardaLungo(const unsigned char *campo, __m256i classi, __m256i righe)
{
    SguardoLungo g;
    const __m256i primi = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(campo));
    const __m256i ultimi = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(campo + 8));
    g.alto = _mm256_movemask_epi8(_mm256_or_si256(primi, ultimi)) != 0;
    const unsigned pieni = ~unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(ultimi, _mm256_set1_epi8(' '))));
    g.fino = 8 + 32 - std::countl_zero(pieni);
    // Of ultimi (bytes 8..39), only the last eight are not in primi.
    const __m256i nuovi = _mm256_setr_epi64x(0, 0, 0, -1);
    const __m256i pa = pesi(primi, classi, righe);
    const __m256i pb = _mm256_and_si256(pesi(ultimi, classi, righe), nuovi);
    const __m256i uno = _mm256_set1_epi8(1);
    const __m256i zero = _mm256_setzero_si256();
    g.ascii =
        somma(_mm256_sad_epu8(_mm256_add_epi8(_mm256_min_epu8(pa, uno), _mm256_min_epu8(pb, uno)), zero));
    g.chiave = somma(
        _mm256_sad_epu8(_mm256_add_epi8(_mm256_srli_epi16(_mm256_and_si256(pa, _mm256_set1_epi8(32)), 5),
                                        _mm256_srli_epi16(_mm256_and_si256(pb, _mm256_set1_epi8(32)), 5)),
                        zero));
    return g;
}

// How far ahead of the look the column is asked for: with the processor's
// own prefetch alone, the look waits for memory. Measured over a million
// entries read from memory: 1 KiB ahead slower than not asking, 4 KiB 0.1 ms
// faster, 8 and 16 KiB 0.15 ms.
constexpr qsizetype AVANTI = 8192;

// As primoSguardoClassi, eight fields at a time. Every field within sixteen
// bytes gives one count, F + 32 K, of its bytes outside (F) and of (K) the
// key's classes, and meets the same test, written as F <= banda, K >= len -
// banda and F + K <= len + banda (F + max(0, len - F - K) is max(F, len -
// K)): the same candidates. A longer name is counted whole and meets the same
// test too, where primoSguardoClassi tests its length only: fewer candidates,
// and none left out that FiltroClassi would pass. Fields i .. i + 3 are read into the low
// halves of four registers and i + 4 .. i + 7 into the high ones, so that the
// counts come out in entry order. The rest of a block, fewer than eight
// fields, is left to primoSguardoClassi.
VARDO_AVX2 int primoSguardoAvx2(const unsigned char *colonna, qint32 primo, qint32 da, qint32 a,
                                int lunghezza, int soglia, const TabelleNibble &t, Candidati &candidati,
                                int quanti)
{
    const int banda = soglia / 2;
    const __m256i classi =
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i *>(t.classi.data())));
    const __m256i righe =
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i *>(t.righe.data())));
    const __m256i zero = _mm256_setzero_si256();
    // Of the 32 bytes read from a field's byte 8, those past its first 16.
    const __m256i coda = _mm256_setr_epi64x(0, -1, -1, -1);
    const __m256i segni = _mm256_set1_epi8(char(0x80));
    const __m256i estraneiAmmessi = _mm256_set1_epi32(banda);
    const __m256i chiaveMinima = _mm256_set1_epi32(lunghezza - banda);
    const __m256i asciiMassimi = _mm256_set1_epi32(lunghezza + banda);
    const __m256i cinqueBit = _mm256_set1_epi32(31);
    qint32 i = da;
    for (; i + 7 <= a; i += 8) {
        const unsigned char *f = colonna + qsizetype(i - primo) * LARGHEZZA_MODELLO;
        // Eight fields are five lines of 64 bytes. Asking past the column's
        // end is harmless: a prefetch never faults.
        for (int k = 0; k < 5; ++k)
            _mm_prefetch(reinterpret_cast<const char *>(f) + AVANTI + 64 * k, _MM_HINT_T0);
        const __m256i resto = _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(dopo16(f, 0), dopo16(f, 1)),
                                                              _mm256_or_si256(dopo16(f, 2), dopo16(f, 3))),
                                              _mm256_or_si256(_mm256_or_si256(dopo16(f, 4), dopo16(f, 5)),
                                                              _mm256_or_si256(dopo16(f, 6), dopo16(f, 7))));
        const __m256i v0 = quattroAvanti(f, 0), v1 = quattroAvanti(f, 1), v2 = quattroAvanti(f, 2),
                      v3 = quattroAvanti(f, 3);
        const __m256i alti = _mm256_or_si256(_mm256_or_si256(v0, v1), _mm256_or_si256(v2, v3));
        const __m256i pesi0 = pesi(v0, classi, righe), pesi1 = pesi(v1, classi, righe),
                      pesi2 = pesi(v2, classi, righe), pesi3 = pesi(v3, classi, righe);
        // Each field's sixteen weights summed: entries i, i + 1 | i + 4, i + 5
        // and i + 2, i + 3 | i + 6, i + 7.
        const __m256i s01 = _mm256_sad_epu8(
            _mm256_add_epi8(_mm256_unpacklo_epi64(pesi0, pesi1), _mm256_unpackhi_epi64(pesi0, pesi1)), zero);
        const __m256i s23 = _mm256_sad_epu8(
            _mm256_add_epi8(_mm256_unpacklo_epi64(pesi2, pesi3), _mm256_unpackhi_epi64(pesi2, pesi3)), zero);
        const __m256i somme = _mm256_packus_epi32(s01, s23);
        const __m256i estranei = _mm256_and_si256(somme, cinqueBit);
        const __m256i nellaChiave = _mm256_srli_epi32(somme, 5);
        const __m256i fuori =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi32(estranei, estraneiAmmessi),
                                            _mm256_cmpgt_epi32(chiaveMinima, nellaChiave)),
                            _mm256_cmpgt_epi32(_mm256_add_epi32(estranei, nellaChiave), asciiMassimi));
        unsigned passano = ~unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(fuori))) & 0xFF;
        if (_mm256_testz_si256(resto, coda) && _mm256_testz_si256(alti, segni)) {
            // Without a branch: for some keys, a group with a field that
            // passes is common, and which groups have one is random.
            const __m256i voci = _mm256_add_epi32(
                _mm256_set1_epi32(i), _mm256_cvtepi8_epi32(_mm_loadl_epi64(
                                          reinterpret_cast<const __m128i *>(POSTI.posti[passano].data()))));
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(candidati.voce.data() + quanti), voci);
            _mm_storel_epi64(reinterpret_cast<__m128i *>(candidati.fino.data() + quanti), _mm_set1_epi8(16));
            quanti += std::popcount(passano);
            continue;
        }
        // A name longer than sixteen bytes is looked at whole; one with a
        // byte above ASCII is passed on.
        unsigned lunghi = 0;
        for (int k = 0; k < 8; ++k)
            lunghi |= unsigned(!_mm256_testz_si256(dopo16(f, k), coda)) << k;
        const auto altiDi = [](unsigned segniCoppia, int k) {
            return unsigned((segniCoppia & 0xFFFF) != 0) << k | unsigned((segniCoppia >> 16) != 0) << (k + 4);
        };
        // Read again: kept, the four registers would crowd the common case.
        unsigned altiCorti = altiDi(unsigned(_mm256_movemask_epi8(quattroAvanti(f, 0))), 0) |
                             altiDi(unsigned(_mm256_movemask_epi8(quattroAvanti(f, 1))), 1) |
                             altiDi(unsigned(_mm256_movemask_epi8(quattroAvanti(f, 2))), 2) |
                             altiDi(unsigned(_mm256_movemask_epi8(quattroAvanti(f, 3))), 3);
        altiCorti &= ~lunghi;
        passano = (passano | altiCorti) & ~lunghi;
        for (unsigned tutti = passano | lunghi; tutti; tutti &= tutti - 1) {
            const int k = std::countr_zero(tutti);
            if (!(lunghi >> k & 1)) {
                candidati.metti(quanti++, i + k, 16);
                continue;
            }
            const SguardoLungo g = guardaLungo(f + k * LARGHEZZA_MODELLO, classi, righe);
            candidati.metti(quanti, i + k, g.fino);
            quanti += int(g.alto | ((g.chiave >= lunghezza - banda) & (g.ascii - g.chiave <= banda) &
                                    (g.ascii <= lunghezza + banda)));
        }
    }
    if (i <= a)
        quanti = primoSguardoClassi(colonna, primo, i, a, lunghezza, soglia, t, candidati, quanti);
    return quanti;
}

bool conAvx2()
{
    static const bool si = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return si;
}

bool conSsse3()
{
    static const bool si = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    return si;
}
#endif

} // namespace

bool viaDisponibile(ViaSguardo via)
{
    switch (via) {
    case ViaSguardo::Semplice:
        return true;
    case ViaSguardo::Sse2:
#if VARDO_SSE2
        return true;
#else
        return false;
#endif
    case ViaSguardo::Ssse3:
#if VARDO_SSSE3
        return conSsse3();
#else
        return false;
#endif
    case ViaSguardo::Avx2:
#if VARDO_SSSE3
        return conSsse3() && conAvx2();
#else
        return false;
#endif
    }
    return false;
}

ViaSguardo viaMigliore()
{
    for (ViaSguardo via : {ViaSguardo::Avx2, ViaSguardo::Ssse3, ViaSguardo::Sse2})
        if (viaDisponibile(via))
            return via;
    return ViaSguardo::Semplice;
}

bool confondibili(char a, char b)
{
    const qint8 ca = CLASSI.classe[static_cast<unsigned char>(a)];
    return a != b && ca >= 0 && ca == CLASSI.classe[static_cast<unsigned char>(b)];
}

QByteArray chiaveSuggerimento(QByteArrayView modelloGrezzo)
{
    QByteArray chiave;
    for (char b : modelloGrezzo)
        if (const char c = PIEGATURA.base[static_cast<unsigned char>(b)])
            chiave.append(c);
    return chiave;
}

QByteArray chiaveSuggerimentoTesto(const QString &testo)
{
    QByteArray byte;
    for (QChar c : testo) {
        // Key by key like the search: one character never becomes two.
        QByteArray uno;
        if (codificaCp1252(QString(c.toUpper()), uno))
            byte.append(uno);
    }
    return chiaveSuggerimento(byte);
}

int distanzaMassima(qsizetype lunghezzaChiave)
{
    return lunghezzaChiave <= 6 ? 2 : 4;
}

int distanzaChiavi(std::string_view a, std::string_view b, int limite)
{
    const int fuori = limite + 1;
    if (limite < 0)
        return fuori;
    const qsizetype n = qsizetype(a.size());
    const qsizetype m = qsizetype(b.size());
    // An insertion or deletion costs 2, so a cell more than banda off the
    // diagonal already lies beyond the limit.
    const qsizetype banda = limite / 2;
    if (std::abs(n - m) > banda)
        return fuori;
    constexpr int INF = 1 << 20;
    std::array<int, 3 * 64> piccola;
    std::vector<int> grande;
    int *righe = piccola.data();
    if (3 * (m + 1) > qsizetype(piccola.size())) {
        grande.resize(size_t(3 * (m + 1)));
        righe = grande.data();
    }
    std::fill(righe, righe + 3 * (m + 1), INF);
    int *prima = righe;                // row i - 2
    int *precedente = righe + (m + 1); // row i - 1
    int *corrente = righe + 2 * (m + 1);
    for (qsizetype j = 0; j <= std::min(m, banda); ++j)
        precedente[j] = int(2 * j);
    for (qsizetype i = 1; i <= n; ++i) {
        const qsizetype da = std::max<qsizetype>(1, i - banda);
        const qsizetype fino = std::min(m, i + banda);
        corrente[0] = i <= banda ? int(2 * i) : INF;
        if (da - 1 >= 1)
            corrente[da - 1] = INF;
        int minimo = corrente[0];
        const char ai = a[size_t(i - 1)];
        for (qsizetype j = da; j <= fino; ++j) {
            const char bj = b[size_t(j - 1)];
            int v = precedente[j - 1] + costoSostituzione(ai, bj);
            v = std::min(v, precedente[j] + 2);
            v = std::min(v, corrente[j - 1] + 2);
            if (i > 1 && j > 1 && ai == b[size_t(j - 2)] && a[size_t(i - 2)] == bj)
                v = std::min(v, prima[j - 2] + 2);
            corrente[j] = v;
            minimo = std::min(minimo, v);
        }
        if (fino + 1 <= m)
            corrente[fino + 1] = INF;
        // A row cannot fall below the one before it by more than a swap
        // gains, and a swap starts two rows up: once a whole row is past the
        // limit, so is everything after it.
        if (minimo > limite)
            return fuori;
        int *libera = prima;
        prima = precedente;
        precedente = corrente;
        corrente = libera;
    }
    const int d = precedente[m];
    return d > limite ? fuori : d;
}

QString testoDistanza(int mezzi)
{
    return QString::number(mezzi / 2) + (mezzi % 2 ? QStringLiteral(".5") : QString());
}

struct RicercaSuggerimenti::Stato {
    IntervalloRicerca intervallo;
    QByteArray query;
    int lunghezza = 0;
    std::unique_ptr<FiltroClassi> filtro;
#if VARDO_SSSE3
    std::unique_ptr<TabelleNibble> nibble;
#endif
    ViaSguardo via = ViaSguardo::Semplice;
    int soglia = -1;
    bool finito = true;
    // Found entries by distance, each list in catalogue order, with the row text.
    std::array<std::vector<RigaModello>, 5> perDistanza;
};

RicercaSuggerimenti::RicercaSuggerimenti(const IntervalloRicerca &intervallo, const QString &testoModello,
                                         ViaSguardo via)
    : s(std::make_unique<Stato>())
{
    s->intervallo = intervallo;
    s->via = viaDisponibile(via) ? via : viaMigliore();
    s->query = chiaveSuggerimentoTesto(testoModello);
    if (s->query.isEmpty() || intervallo.ultimo < intervallo.primo)
        return;
    s->lunghezza = int(std::min<qsizetype>(s->query.size(), 1 << 16));
    s->filtro =
        std::make_unique<FiltroClassi>(std::string_view(s->query.constData(), size_t(s->query.size())));
    s->soglia = distanzaMassima(s->query.size());
#if VARDO_SSSE3
    s->nibble =
        std::make_unique<TabelleNibble>(std::string_view(s->query.constData(), size_t(s->query.size())));
#endif
    s->finito = false;
}

RicercaSuggerimenti::~RicercaSuggerimenti() = default;

bool RicercaSuggerimenti::finita() const
{
    return s->finito;
}

void RicercaSuggerimenti::fetta(qint32 primo, qint32 voci, const char *modelli, const char *tipi)
{
    if (s->finito || !modelli)
        return;
    const qint32 da = std::max(primo, s->intervallo.primo);
    const qint32 a = qint32(std::min<qint64>(qint64(primo) + voci - 1, s->intervallo.ultimo));
    if (a < da)
        return;
    const std::string_view q(s->query.constData(), size_t(s->query.size()));
    const int lunghezza = s->lunghezza;
    const FiltroClassi &filtro = *s->filtro;
    int &soglia = s->soglia;
    auto &perDistanza = s->perDistanza;
    const auto *colonna = reinterpret_cast<const unsigned char *>(modelli);
    // Tipo as stored, 16-bit little-endian; a catalogue loaded without it
    // reads 0 for every entry, as Rudarivu::Tipo does.
    const auto immagine = [tipi, primo](qint32 i) {
        const qsizetype k = i - primo;
        return !tipi || (tipi[2 * k] == 0 && tipi[2 * k + 1] == 0);
    };
    char chiave[LARGHEZZA_MODELLO];
    // The first look goes over a block of entries without a branch on its
    // outcome (about half the fields pass the length test, at random), and
    // keeps those that may be near.
    Candidati candidati;
    bool &finito = s->finito;
    for (qint32 inizio = da; inizio <= a && !finito; inizio += BLOCCO) {
        const qint32 ultimo = qint32(std::min<qint64>(qint64(inizio) + BLOCCO - 1, a));
#if VARDO_SSE2
        // A candidate's Tipo lies in another array, far from the last one
        // read: asked for now, it is at hand when the candidates are met.
        if (tipi)
            for (qint32 k = inizio - primo; k <= ultimo - primo; k += 32)
                _mm_prefetch(tipi + 2 * qsizetype(k), _MM_HINT_T0);
#endif
        int quanti = 0;
        switch (s->via) {
#if VARDO_SSSE3
        case ViaSguardo::Avx2:
            quanti =
                primoSguardoAvx2(colonna, primo, inizio, ultimo, lunghezza, soglia, *s->nibble, candidati, 0);
            break;
        case ViaSguardo::Ssse3:
            quanti = primoSguardoClassi(colonna, primo, inizio, ultimo, lunghezza, soglia, *s->nibble,
                                        candidati, 0);
            break;
#endif
#if VARDO_SSE2
        case ViaSguardo::Sse2:
            quanti =
                primoSguardo<guardaSse2>(colonna, primo, inizio, ultimo, lunghezza, soglia / 2, candidati, 0);
            break;
#endif
        default:
            quanti = primoSguardo<guardaSemplice>(colonna, primo, inizio, ultimo, lunghezza, soglia / 2,
                                                  candidati, 0);
        }
        for (int k = 0; k < quanti && !finito; ++k) {
            const qint32 voce = candidati.voce[size_t(k)];
            const unsigned char *campo = colonna + qsizetype(voce - primo) * LARGHEZZA_MODELLO;
            const int fino = candidati.fino[size_t(k)];
            if (!filtro.puoEssereVicino(campo, fino, lunghezza, soglia) || immagine(voce))
                continue;
            const int n = piega(campo, fino, chiave);
            const int d = distanzaChiavi(q, std::string_view(chiave, size_t(n)), soglia);
            if (d > soglia)
                continue;
            const QByteArrayView grezzo(reinterpret_cast<const char *>(campo), LARGHEZZA_MODELLO);
            perDistanza[size_t(d)].push_back(RigaModello{decodificaCp1252(rifilaSpazi(grezzo)), voce});
            // Once the nearest MASSIMO_SUGGERIMENTI are found up to some
            // distance, a later entry must be nearer still to take a place.
            size_t trovati = 0;
            for (int t = 0; t <= soglia; ++t) {
                trovati += perDistanza[size_t(t)].size();
                if (trovati >= size_t(MASSIMO_SUGGERIMENTI)) {
                    soglia = t - 1;
                    break;
                }
            }
            finito = soglia < 0;
        }
    }
}

QVector<Suggerimento> RicercaSuggerimenti::risultato() const
{
    QVector<Suggerimento> risultato;
    for (int t = 0; t < int(s->perDistanza.size()); ++t)
        for (const RigaModello &riga : s->perDistanza[size_t(t)]) {
            if (risultato.size() >= MASSIMO_SUGGERIMENTI)
                return risultato;
            risultato.append(Suggerimento{riga, t});
        }
    return risultato;
}

QVector<Suggerimento> Suggerisci_Modelli(const Rudarivu &catalogo, const RigaMarca &marca,
                                         const QString &testoModello)
{
    RicercaSuggerimenti ricerca(Intervallo_Ricerca(catalogo, marca), testoModello);
    const QByteArrayView modelli = catalogo.colonna(Campo::Modello);
    const QByteArrayView tipi = catalogo.colonna(Campo::Tipo);
    if (!modelli.isEmpty())
        ricerca.fetta(0, catalogo.N(), modelli.data(), tipi.isEmpty() ? nullptr : tipi.data());
    return ricerca.risultato();
}

} // namespace vardo
