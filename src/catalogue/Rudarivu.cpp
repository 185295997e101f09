#include "catalogue/Rudarivu.h"

#include "catalogue/Cp1252.h"
#include "catalogue/Testo.h"
#include "common/NomeDispositivo.h"
#include "common/Traduzione.h"
#include "common/Vocabolario.h"

#include "catalogue/MemoriaPrivata.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define VARDO_SSE2 1
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif
#endif

#if defined(Q_OS_LINUX)
#include <sys/stat.h>
#endif
#if defined(Q_OS_UNIX)
#include <cerrno>
#include <unistd.h>
#endif
#include <QDateTime>
#include <functional>
#include <limits>

namespace vardo
{

namespace
{

// Bytes per element, in the order the arrays follow each other in the file. The same position
// indexes NOMI and is the numeric value of Campo, so the three must change together; a wrong width
// also misplaces every later header.
constexpr std::array<int, NUMERO_CAMPI> LARGHEZZE = {25, 40, 32, 2, 2, 8, 20, 11, 20, 20, 3};
constexpr std::array<const char *, NUMERO_CAMPI> NOMI = {
    "Marca",           "Modello",           "Telecomando",      "Tipo",
    "Num_Voci",        "Nome_Immagine",     "Pirm_Plus_Codice", "Pirm_Codice",
    "Quarn_Tv_Codice", "Quarn_Plus_Codice", "Pirm_Tv",
};
constexpr qint64 INTESTAZIONE = 10;

quint16 leggiU16(const char *p)
{
    // Low byte first: 0x34 0x12 gives 0x1234. The casts matter where char is signed, since a byte
    // from 0x80 up would otherwise extend its sign over the high byte.
    return quint16(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}

quint32 leggiU32(const char *p)
{
    // Each byte is widened to quint32 before its shift, because a byte of 0x80 or more shifted by
    // 24 would not fit a signed int.
    return quint32(static_cast<unsigned char>(p[0])) | (quint32(static_cast<unsigned char>(p[1])) << 8) |
           (quint32(static_cast<unsigned char>(p[2])) << 16) |
           (quint32(static_cast<unsigned char>(p[3])) << 24);
}

LetturaCatalogo fallito(MotivoLettura motivo, int array = -1, std::initializer_list<qint64> valori = {},
                        const QString &testo = {})
{
    LetturaCatalogo e;
    e.motivo = motivo;
    e.array = array;
    size_t k = 0;
    for (qint64 v : valori)
        e.valori[k++] = v;
    e.testo = testo;
    e.errore = descriviErrore(e, linguaInUso());
    return e;
}

LetturaCatalogo riuscito()
{
    LetturaCatalogo e;
    e.ok = true;
    return e;
}

QString nomeArray(int k)
{
    return k >= 0 && k < NUMERO_CAMPI ? QString::fromLatin1(NOMI[k]) : QString();
}

} // namespace

int larghezzaCampo(Campo campo)
{
    return LARGHEZZE[static_cast<int>(campo)];
}

QString nomeCampo(Campo campo)
{
    return QString::fromLatin1(NOMI[static_cast<int>(campo)]);
}

namespace
{

constexpr qsizetype LARGHEZZA_MARCA = 25;

// The first t from da on (below fino) where byte t differs from byte t + 25.
qsizetype primaDifferenzaSemplice(const char *x, qsizetype da, qsizetype fino)
{
    qsizetype t = da;
#if VARDO_SSE2
    while (t + 16 <= fino) {
        const __m128i sopra = _mm_loadu_si128(reinterpret_cast<const __m128i *>(x + t));
        const __m128i qui = _mm_loadu_si128(reinterpret_cast<const __m128i *>(x + t + LARGHEZZA_MARCA));
        const unsigned uguali = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(sopra, qui)));
        if (uguali != 0xFFFF)
            return t + std::countr_zero(~uguali);
        t += 16;
    }
#endif
    while (t < fino && x[t] == x[t + LARGHEZZA_MARCA])
        ++t;
    return t;
}

#if VARDO_SSE2 && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define VARDO_AVX2 1
// The same 64 bytes at a time, where the processor has AVX2 (decided once,
// at run time): a brand column is long runs of one brand.
__attribute__((target("avx2"))) qsizetype primaDifferenzaAvx2(const char *x, qsizetype da, qsizetype fino)
{
    qsizetype t = da;
    while (t + 64 <= fino) {
        const __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(x + t));
        const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(x + t + LARGHEZZA_MARCA));
        const __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(x + t + 32));
        const __m256i b1 =
            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(x + t + 32 + LARGHEZZA_MARCA));
        const __m256i uguali = _mm256_and_si256(_mm256_cmpeq_epi8(a0, b0), _mm256_cmpeq_epi8(a1, b1));
        if (unsigned(_mm256_movemask_epi8(uguali)) != 0xFFFFFFFFu)
            break;
        t += 64;
    }
    return primaDifferenzaSemplice(x, t, fino);
}

bool conAvx2()
{
    static const bool si = __builtin_cpu_supports("avx2");
    return si;
}
#endif

qsizetype primaDifferenza(const char *x, qsizetype da, qsizetype fino)
{
#if VARDO_AVX2
    if (conAvx2())
        return primaDifferenzaAvx2(x, da, fino);
#endif
    return primaDifferenzaSemplice(x, da, fino);
}

} // namespace

void iniziBlocco(const char *marce, qint32 da, qint32 a, const std::function<void(qint32)> &inizio)
{
    constexpr qsizetype W = LARGHEZZA_MARCA;
    if (a <= da)
        return;
    // Byte t of the range against byte t of the entry after: the first that
    // differs names the entry whose stored brand differs from the one above.
    const qsizetype lunghezza = qsizetype(a - da) * W;
    const char *x = marce;
    qsizetype t = 0;
    while (t < lunghezza) {
        t = primaDifferenza(x, t, lunghezza);
        if (t >= lunghezza)
            break;
        const qsizetype k = t / W; // entry da + k differs from da + k - 1
        const qint32 j = da + qint32(k);
        const QByteArrayView sopra(x + k * W, W);
        const QByteArrayView qui(x + (k + 1) * W, W);
        if (rifilaSpazi(sopra) != rifilaSpazi(qui))
            inizio(j);
        t = (k + 1) * W;
    }
}

struct Rudarivu::SuRichiesta {
    FileRudarivu file;
    QVector<BloccoMarca> blocchi;
    std::array<std::shared_ptr<MemoriaPrivata>, NUMERO_CAMPI> array{};
    bool guasto = false;
    std::function<void(const LetturaCatalogo &)> seGuasto;

    const char *dati(int k)
    {
        if (array[size_t(k)])
            return array[size_t(k)]->dati();
        if (guasto)
            return nullptr;
        const qint64 byte = qint64(file.N()) * LARGHEZZE[size_t(k)];
        auto memoria = MemoriaPrivata::riserva(qsizetype(byte));
        LetturaCatalogo esito = memoria ? file.leggiArray(Campo(k), memoria->dati())
                                        : fallito(MotivoLettura::MemoriaInsufficiente, -1, {byte});
        if (!esito.ok) {
            guasto = true;
            if (seGuasto)
                seGuasto(esito);
            return nullptr;
        }
        array[size_t(k)] = std::move(memoria);
        return array[size_t(k)]->dati();
    }
};

const char *Rudarivu::datiCampo(int k) const
{
    if (m_caricati & bitCampo(Campo(k)))
        return m_base + m_inizio[k];
    if (m_suRichiesta && m_n > 0)
        return m_suRichiesta->dati(k);
    return nullptr;
}

const QVector<BloccoMarca> *Rudarivu::blocchiNoti() const
{
    return m_suRichiesta ? &m_suRichiesta->blocchi : nullptr;
}

bool Rudarivu::guasto() const
{
    return m_suRichiesta && m_suRichiesta->guasto;
}

QByteArrayView Rudarivu::grezzo(Campo campo, qint32 i) const
{
    if (i < 0 || i >= m_n)
        return {};
    const int k = static_cast<int>(campo);
    const char *dati = datiCampo(k);
    if (!dati)
        return {};
    const qsizetype w = LARGHEZZE[k];
    return QByteArrayView(dati + qsizetype(i) * w, w);
}

QByteArrayView Rudarivu::colonna(Campo campo) const
{
    if (m_n == 0)
        return {};
    const int k = static_cast<int>(campo);
    const char *dati = datiCampo(k);
    if (!dati)
        return {};
    return QByteArrayView(dati, qsizetype(m_n) * LARGHEZZE[k]);
}

// Both verificaBlocchi and the brand list ask this one method, so the blocks checked at loading
// are the blocks later offered to the user.
bool Rudarivu::iniziaBlocco(qint32 i) const
{
    return iniziaBloccoMarca(i, m_n, [this](qint32 k) { return grezzo(Campo::Marca, k); });
}

// Spaces are trimmed from the raw bytes, then the rest is decoded into a new QString; nothing is
// cached, so a caller that loops over many entries pays for each call.
QString Rudarivu::testo(Campo campo, qint32 i) const
{
    return decodificaCp1252(rifilaSpazi(grezzo(campo, i)));
}

QString Rudarivu::Marca(qint32 i) const
{
    return testo(Campo::Marca, i);
}
QString Rudarivu::Modello(qint32 i) const
{
    return testo(Campo::Modello, i);
}
QString Rudarivu::Telecomando(qint32 i) const
{
    return testo(Campo::Telecomando, i);
}
QString Rudarivu::Nome_Immagine(qint32 i) const
{
    return testo(Campo::Nome_Immagine, i);
}
QString Rudarivu::Pirm_Plus_Codice(qint32 i) const
{
    return testo(Campo::Pirm_Plus_Codice, i);
}
QString Rudarivu::Pirm_Codice(qint32 i) const
{
    return testo(Campo::Pirm_Codice, i);
}
QString Rudarivu::Quarn_Tv_Codice(qint32 i) const
{
    return testo(Campo::Quarn_Tv_Codice, i);
}
QString Rudarivu::Quarn_Plus_Codice(qint32 i) const
{
    return testo(Campo::Quarn_Plus_Codice, i);
}
QString Rudarivu::Pirm_Tv(qint32 i) const
{
    return testo(Campo::Pirm_Tv, i);
}

qint16 Rudarivu::Tipo(qint32 i) const
{
    const QByteArrayView b = grezzo(Campo::Tipo, i);
    return b.isEmpty() ? qint16(0) : qint16(leggiU16(b.data()));
}

// The stored 16 bits are taken as signed: FF FF gives -1, which verificaBlocchi refuses when it
// stands at the start of a block.
qint16 Rudarivu::Num_Voci(qint32 i) const
{
    const QByteArrayView b = grezzo(Campo::Num_Voci, i);
    return b.isEmpty() ? qint16(0) : qint16(leggiU16(b.data()));
}

QString descriviErrore(const LetturaCatalogo &e, Lingua lingua)
{
    const auto &v = e.valori;
    const QString nome = nomeArray(e.array);
    switch (e.motivo) {
    case MotivoLettura::Nessuno:
        return {};
    case MotivoLettura::FileMancante:
        return tradottoIn(QT_TRANSLATE_NOOP("vardo", "il file non esiste"), lingua);
    case MotivoLettura::LinkSimbolicoRotto:
        return tradottoIn(QT_TRANSLATE_NOOP("vardo", "è un collegamento a un file che non esiste"), lingua);
    case MotivoLettura::Cartella:
        return tradottoIn(QT_TRANSLATE_NOOP("vardo", "è una cartella, non un file"), lingua);
    case MotivoLettura::NonFileRegolare:
        return tradottoIn(QT_TRANSLATE_NOOP("vardo", "non è un file normale (dispositivo, pipe o socket)"),
                          lingua);
    case MotivoLettura::NonApribile:
        return tradottoIn(QT_TRANSLATE_NOOP("vardo", "impossibile aprirlo in lettura: %1"), lingua)
            .arg(e.testo);
    case MotivoLettura::LetturaFallita:
        return tradottoIn(QT_TRANSLATE_NOOP(
                              "vardo",
                              "lettura interrotta alla posizione %1 (il file è cambiato o non è leggibile)"),
                          lingua)
            .arg(v[0]);
    case MotivoLettura::MemoriaInsufficiente:
        return tradottoIn(QT_TRANSLATE_NOOP("vardo", "memoria insufficiente per %1 byte"), lingua).arg(v[0]);
    case MotivoLettura::IntestazioneTroncata:
        return tradottoIn(QT_TRANSLATE_NOOP("vardo", "file troppo corto: l'intestazione dell'array %1 (array "
                                                     "%2 di 11) inizia alla posizione %3 "
                                                     "e "
                                                     "richiede 10 byte, ma il file è lungo %4 byte"),
                          lingua)
            .arg(nome)
            .arg(e.array + 1)
            .arg(v[0])
            .arg(v[1]);
    case MotivoLettura::ArrayTroncato:
        return tradottoIn(
                   QT_TRANSLATE_NOOP(
                       "vardo",
                       "file troppo corto: l'array %1 annuncia %2 elementi di %3 byte alla posizione %4, che "
                       "richiedono %5 byte fino alla posizione %6, ma il file è lungo %7 byte"),
                   lingua)
            .arg(nome)
            .arg(v[0])
            .arg(v[1])
            .arg(v[2])
            .arg(v[3])
            .arg(v[4])
            .arg(v[5]);
    case MotivoLettura::Dimensioni:
        return tradottoIn(QT_TRANSLATE_NOOP("vardo", "array %1 (intestazione alla posizione %2): il numero "
                                                     "di dimensioni è %3, deve essere 1"),
                          lingua)
            .arg(nome)
            .arg(v[0])
            .arg(v[1]);
    case MotivoLettura::LimiteInferiore:
        return tradottoIn(
                   QT_TRANSLATE_NOOP(
                       "vardo",
                       "array %1 (intestazione alla posizione %2): il limite inferiore è %3, deve essere 0"),
                   lingua)
            .arg(nome)
            .arg(v[0])
            .arg(v[1]);
    case MotivoLettura::ConteggiDiversi:
        return tradottoIn(QT_TRANSLATE_NOOP("vardo", "i conteggi degli elementi sono diversi: l'array %1 ha "
                                                     "%2 elementi, l'array %3 ne ha %4; "
                                                     "tutti gli undici array devono averne lo stesso numero"),
                          lingua)
            .arg(nomeArray(0))
            .arg(v[0])
            .arg(nome)
            .arg(v[1]);
    case MotivoLettura::NessunaVoce:
        return tradottoIn(QT_TRANSLATE_NOOP("vardo", "il catalogo non ha voci (N = 0); ne serve almeno 1"),
                          lingua);
    case MotivoLettura::TroppeVoci:
        return tradottoIn(
                   QT_TRANSLATE_NOOP(
                       "vardo",
                       "il catalogo ha %1 voci, più di quante un indice a 32 bit ne possa indirizzare"),
                   lingua)
            .arg(v[0]);
    case MotivoLettura::BloccoOltreLaFine:
        return tradottoIn(QT_TRANSLATE_NOOP("vardo", "il blocco della marca '%1' che inizia alla voce %2 ha "
                                                     "Num_Voci %3, quindi finirebbe alla "
                                                     "voce %4, oltre l'ultima voce %5"),
                          lingua)
            .arg(testoStampabile(e.testo))
            .arg(v[0])
            .arg(v[1])
            .arg(v[2])
            .arg(v[3]);
    case MotivoLettura::BloccoSenzaVoci:
        return tradottoIn(QT_TRANSLATE_NOOP("vardo", "il blocco della marca '%1' che inizia alla voce %2 ha "
                                                     "Num_Voci %3; un blocco contiene "
                                                     "almeno la sua prima voce"),
                          lingua)
            .arg(testoStampabile(e.testo))
            .arg(v[0])
            .arg(v[1]);
    }
    return {};
}

// Validates the whole file before anything is published, so that a bad file
// leaves the caller's catalogue exactly as it was.
struct LettoreRudarivu {
    // Where each array's elements start, found from the eleven headers.
    struct Struttura {
        // Offsets of the first element, past the header. They are relative to whatever base goes
        // with them: the start of the file after intestazioni, the start of the private block once
        // leggiFile has packed the arrays.
        std::array<qint64, NUMERO_CAMPI> inizio{};
        qint32 n = 0;
    };

    // Checks the eleven headers of a file of dimensione bytes; leggiIntestazione
    // fetches the 10 bytes at an offset. Only what the headers announce is
    // looked at: bytes after the eleventh array are never read.
    static LetturaCatalogo intestazioni(qint64 dimensione,
                                        const std::function<bool(qint64 pos, char *dieci)> &leggiIntestazione,
                                        Struttura &s)
    {
        std::array<quint32, NUMERO_CAMPI> conteggio{};
        qint64 pos = 0;
        char h[INTESTAZIONE];
        for (int k = 0; k < NUMERO_CAMPI; ++k) {
            // pos never passes dimensione, because the check on the elements below ran for the
            // array before; the difference therefore cannot be negative.
            if (dimensione - pos < INTESTAZIONE)
                return fallito(MotivoLettura::IntestazioneTroncata, k, {pos, dimensione});
            if (!leggiIntestazione(pos, h))
                return fallito(MotivoLettura::LetturaFallita, -1, {pos});
            const quint16 dimensioni = leggiU16(h);
            // The header holds the number of dimensions in bytes 0-1, the element count in bytes
            // 2-5 and the lower bound in bytes 6-9.
            const quint32 n = leggiU32(h + 2);
            const qint32 limiteInferiore = qint32(leggiU32(h + 6));
            if (dimensioni != 1)
                return fallito(MotivoLettura::Dimensioni, k, {pos, dimensioni});
            if (limiteInferiore != 0)
                return fallito(MotivoLettura::LimiteInferiore, k, {pos, limiteInferiore});
            // 64-bit arithmetic: a count near 4 billion times a width of 40 must
            // not wrap, and is refused here without allocating anything.
            const qint64 byteElementi = qint64(n) * LARGHEZZE[k];
            if (dimensione - pos - INTESTAZIONE < byteElementi)
                return fallito(MotivoLettura::ArrayTroncato, k,
                               {qint64(n), LARGHEZZE[k], pos + INTESTAZIONE, byteElementi,
                                pos + INTESTAZIONE + byteElementi, dimensione});
            conteggio[k] = n;
            s.inizio[k] = pos + INTESTAZIONE;
            // With N = 3 the first array has its elements at 10 and takes 75 bytes, so the second
            // header is at 85 and its elements start at 95.
            pos += INTESTAZIONE + byteElementi;
        }
        // Counts are compared after all the headers have been walked, so a truncated array is
        // reported as such even when its count also differs.
        for (int k = 1; k < NUMERO_CAMPI; ++k)
            if (conteggio[k] != conteggio[0])
                return fallito(MotivoLettura::ConteggiDiversi, k,
                               {qint64(conteggio[0]), qint64(conteggio[k])});
        if (conteggio[0] == 0)
            return fallito(MotivoLettura::NessunaVoce);
        if (conteggio[0] > quint32(std::numeric_limits<qint32>::max()))
            return fallito(MotivoLettura::TroppeVoci, -1, {qint64(conteggio[0])});
        s.n = qint32(conteggio[0]);
        return riuscito();
    }

    // base + s.inizio[k] holds array k, for each array in campi; proprietario
    // keeps the bytes.
    static LetturaCatalogo pubblica(const Struttura &s, InsiemeCampi campi,
                                    std::shared_ptr<const void> proprietario, const char *base,
                                    Rudarivu &catalogo)
    {
        Rudarivu nuovo;
        nuovo.m_n = s.n;
        for (int k = 0; k < NUMERO_CAMPI; ++k)
            nuovo.m_inizio[k] = s.inizio[k];
        nuovo.m_caricati = campi;
        nuovo.m_base = base;
        nuovo.m_proprietario = std::move(proprietario);
        // The check reads through the accessors of nuovo, so count, offsets, base and loaded set
        // must be in place before it. It needs both Marca and Num_Voci among the loaded arrays: an
        // array left out would read as empty or 0.
        const LetturaCatalogo blocchi = verificaBlocchi(nuovo);
        if (!blocchi.ok)
            return blocchi;
        catalogo = std::move(nuovo);
        return riuscito();
    }

    static LetturaCatalogo leggi(QByteArray dati, Rudarivu &catalogo)
    {
        // The base pointer is taken from the shared array, the same object the catalogue will
        // hold, so it stays valid as long as that owner lives. Offsets from intestazioni count
        // from the first byte of these data and need no change.
        const auto proprietario = std::make_shared<const QByteArray>(std::move(dati));
        const char *base = proprietario->constData();
        Struttura s;
        const LetturaCatalogo esito = intestazioni(
            proprietario->size(),
            [base](qint64 pos, char *dieci) {
                std::memcpy(dieci, base + pos, INTESTAZIONE);
                return true;
            },
            s);
        if (!esito.ok)
            return esito;
        return pubblica(s, TUTTI_I_CAMPI, proprietario, base, catalogo);
    }

    // Every brand block, as the brand list will see it, must hold at least its
    // first entry and end within the catalogue; checked once here so that no
    // search can read past entry N-1 or list a block that holds nothing.
    static LetturaCatalogo suRichiesta(const QString &percorso, Rudarivu &catalogo,
                                       std::function<void(const LetturaCatalogo &)> seGuasto)
    {
        auto sr = std::make_shared<Rudarivu::SuRichiesta>();
        LetturaCatalogo esito = sr->file.apri(percorso);
        if (esito.ok)
            esito = sr->file.blocchi(sr->blocchi);
        if (!esito.ok)
            return esito;
        sr->seGuasto = std::move(seGuasto);
        Rudarivu nuovo;
        nuovo.m_n = sr->file.N();
        nuovo.m_suRichiesta = std::move(sr);
        catalogo = std::move(nuovo);
        return riuscito();
    }

    static LetturaCatalogo verificaBlocchi(const Rudarivu &c)
    {
        LetturaCatalogo esito = verificaBlocco(c, 0);
        if (!esito.ok || c.m_n < 2)
            return esito;
        const char *marce = c.m_base + c.m_inizio[int(Campo::Marca)];
        bool ok = true;
        iniziBlocco(marce, 1, c.m_n, [&](qint32 i) {
            if (ok) {
                esito = verificaBlocco(c, i);
                ok = esito.ok;
            }
        });
        return esito;
    }

    static LetturaCatalogo verificaBlocco(const Rudarivu &c, qint32 i)
    {
        return controllaBlocco(c.grezzo(Campo::Marca, i), c.Num_Voci(i), i, c.m_n);
    }

    // The rule of one block starting at entry i of n with this stored brand.
    static LetturaCatalogo controllaBlocco(QByteArrayView marcaGrezza, qint16 numVoci, qint32 i, qint32 n)
    {
        if (numVoci < 1)
            return fallito(MotivoLettura::BloccoSenzaVoci, int(Campo::Num_Voci), {i, numVoci},
                           decodificaCp1252(rifilaSpazi(marcaGrezza)));
        const qint64 fine = qint64(i) + numVoci - 1;
        if (fine > n - 1)
            return fallito(MotivoLettura::BloccoOltreLaFine, int(Campo::Num_Voci), {i, numVoci, fine, n - 1},
                           decodificaCp1252(rifilaSpazi(marcaGrezza)));
        return riuscito();
    }
};

LetturaCatalogo Leggi_Rudarivu_Dati(QByteArray dati, Rudarivu &catalogo)
{
    return LettoreRudarivu::leggi(std::move(dati), catalogo);
}

namespace
{

// Which of the usual mistakes a path is, so that the message can say so;
// riuscito for something that may be a file.
LetturaCatalogo controllaPercorso(const QString &percorso)
{
    const QFileInfo info(percorso);
    if (info.isSymLink() && !info.exists())
        return fallito(MotivoLettura::LinkSimbolicoRotto);
    if (nomeDiDispositivo(percorso))
        return fallito(MotivoLettura::NonFileRegolare);
    if (!info.exists())
        return fallito(MotivoLettura::FileMancante);
    if (info.isDir())
        return fallito(MotivoLettura::Cartella);
    if (!info.isFile())
        return fallito(MotivoLettura::NonFileRegolare);
    return riuscito();
}

LetturaCatalogo leggiFile(const QString &percorso, Rudarivu &catalogo, InsiemeCampi campi)
{
    if (LetturaCatalogo e = controllaPercorso(percorso); !e.ok)
        return e;

    // Unbuffered: the arrays go straight from the system into our block.
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fallito(MotivoLettura::NonApribile, -1, {}, file.errorString());
    const qint64 dimensione = file.size();

    LettoreRudarivu::Struttura s;
    LetturaCatalogo esito = LettoreRudarivu::intestazioni(
        dimensione,
        [&file](qint64 pos, char *dieci) {
            return file.seek(pos) && file.read(dieci, INTESTAZIONE) == INTESTAZIONE;
        },
        s);
    if (!esito.ok)
        return esito;

    // Only what the headers announce, and of that only the arrays asked for,
    // into a private block, one array after another.
    campi |= CAMPI_DEI_BLOCCHI;
    qint64 totale = 0;
    LettoreRudarivu::Struttura nelBlocco = s;
    for (int k = 0; k < NUMERO_CAMPI; ++k) {
        if (!(campi & bitCampo(Campo(k))))
            continue;
        nelBlocco.inizio[k] = totale;
        totale += qint64(s.n) * LARGHEZZE[k];
    }
    const auto memoria = MemoriaPrivata::riserva(qsizetype(totale));
    if (!memoria)
        return fallito(MotivoLettura::MemoriaInsufficiente, -1, {totale});
    for (int k = 0; k < NUMERO_CAMPI; ++k) {
        if (!(campi & bitCampo(Campo(k))))
            continue;
        if (!file.seek(s.inizio[k]))
            return fallito(MotivoLettura::LetturaFallita, -1, {s.inizio[k]});
        const qint64 byte = qint64(s.n) * LARGHEZZE[k];
        char *destinazione = memoria->dati() + nelBlocco.inizio[k];
        // A file cut short since its headers were read ends here, cleanly.
        const qint64 letti = leggiTutto(
            destinazione, byte, [&file](char *dove, qint64 quanti) { return file.read(dove, quanti); });
        if (letti < byte)
            return fallito(MotivoLettura::LetturaFallita, -1, {s.inizio[k] + letti});
    }
    return LettoreRudarivu::pubblica(nelBlocco, campi, memoria, memoria->dati(), catalogo);
}

} // namespace

// Repeats the read because one call may deliver less than asked: for 100 bytes, a first read of 60
// is followed by a request for 40 at destinazione + 60. A result of 0 or less ends the loop, so a
// return value below byte means end of data or an error, without telling which.
qint64 leggiTutto(char *destinazione, qint64 byte, const std::function<qint64(char *, qint64)> &leggi)
{
    qint64 letti = 0;
    while (letti < byte) {
        const qint64 r = leggi(destinazione + letti, byte - letti);
        if (r <= 0)
            break;
        letti += r;
    }
    return letti;
}

namespace
{

LetturaCatalogo conPercorso(LetturaCatalogo esito, const QString &percorso)
{
    if (!esito.ok)
        esito.errore = testoStampabile(percorso) + QStringLiteral(": ") + esito.errore;
    return esito;
}

} // namespace

LetturaCatalogo Leggi_Rudarivu(const QString &percorso, Rudarivu &catalogo, InsiemeCampi campi)
{
    return conPercorso(leggiFile(percorso, catalogo, campi), percorso);
}

struct FileRudarivu::Dati {
    QString percorso;
    QFile file;
    LettoreRudarivu::Struttura struttura;
    bool aperto = false;
#if defined(Q_OS_LINUX)
    struct stat stato {
    };
#else
    // Elsewhere the same through the open file's own handle.
    qint64 dimensione = -1;
    QDateTime modificato;
#endif

    // byte bytes from offset pos, or fewer when the file ends or fails first.
    qint64 leggiDa(qint64 pos, char *dove, qint64 byte)
    {
#if defined(Q_OS_UNIX)
        // One call for each read, where a seek and a read would be two.
        const int fd = file.handle();
        return leggiTutto(dove, byte, [fd, &pos](char *p, qint64 quanti) -> qint64 {
            ssize_t r;
            do
                r = ::pread(fd, p, size_t(quanti), off_t(pos));
            while (r < 0 && errno == EINTR);
            if (r > 0)
                pos += r;
            return r;
        });
#else
        if (!file.seek(pos))
            return 0;
        return leggiTutto(dove, byte, [this](char *p, qint64 quanti) { return file.read(p, quanti); });
#endif
    }

    // The file is still the one whose headers were checked: same size, not
    // written since (a write moves the modification time; the change time
    // would also move when an upgrade unlinks the file we hold, which is
    // still whole). A read that straddles a rewrite is caught by the look
    // after it.
    bool invariato()
    {
#if defined(Q_OS_LINUX)
        struct stat ora {
        };
        if (fstat(file.handle(), &ora) != 0)
            return false;
        return ora.st_size == stato.st_size && ora.st_mtim.tv_sec == stato.st_mtim.tv_sec &&
               ora.st_mtim.tv_nsec == stato.st_mtim.tv_nsec;
#else
        return file.size() == dimensione && file.fileTime(QFileDevice::FileModificationTime) == modificato;
#endif
    }
};

FileRudarivu::FileRudarivu() : d(std::make_unique<Dati>()) {}
FileRudarivu::~FileRudarivu() = default;

qint32 FileRudarivu::N() const
{
    return d->aperto ? d->struttura.n : 0;
}

LetturaCatalogo FileRudarivu::apri(const QString &percorso)
{
    d->aperto = false;
    d->file.close();
    d->percorso = percorso;
    if (LetturaCatalogo e = controllaPercorso(percorso); !e.ok)
        return conPercorso(e, percorso);
    d->file.setFileName(percorso);
    if (!d->file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return conPercorso(fallito(MotivoLettura::NonApribile, -1, {}, d->file.errorString()), percorso);
#if defined(Q_OS_LINUX)
    if (fstat(d->file.handle(), &d->stato) != 0)
        return conPercorso(fallito(MotivoLettura::LetturaFallita, -1, {0}), percorso);
#else
    d->dimensione = d->file.size();
    d->modificato = d->file.fileTime(QFileDevice::FileModificationTime);
#endif
    QFile &file = d->file;
    const LetturaCatalogo esito = LettoreRudarivu::intestazioni(
        file.size(),
        [&file](qint64 pos, char *dieci) {
            return file.seek(pos) && file.read(dieci, INTESTAZIONE) == INTESTAZIONE;
        },
        d->struttura);
    d->aperto = esito.ok;
    return conPercorso(esito, percorso);
}

LetturaCatalogo FileRudarivu::scorri(InsiemeCampi campi, qint32 primo, qint32 ultimo,
                                     const std::function<bool(const FettaCatalogo &)> &fetta,
                                     InsiemeCampi chiesti)
{
    if (!d->aperto)
        return conPercorso(fallito(MotivoLettura::LetturaFallita, -1, {0}), d->percorso);
    primo = qMax(primo, 0);
    ultimo = qMin(ultimo, d->struttura.n - 1);
    if (ultimo < primo)
        return riuscito();
    chiesti &= ~campi;
    // A slice small enough to stay in the processor's cache between its read
    // and its scan; each array's part keeps one element in front of it, where
    // the last entry of the slice before is copied.
    constexpr qint32 FETTA = 4096;
    qsizetype larghezzaVoce = 0;
    for (int k = 0; k < NUMERO_CAMPI; ++k)
        if ((campi | chiesti) & bitCampo(Campo(k)))
            larghezzaVoce += LARGHEZZE[size_t(k)];
    std::vector<char> spazio(size_t(larghezzaVoce) * (FETTA + 1));
    FettaCatalogo f;
    std::array<char *, NUMERO_CAMPI> posto{};
    {
        qsizetype inizio = 0;
        for (int k = 0; k < NUMERO_CAMPI; ++k) {
            if (!((campi | chiesti) & bitCampo(Campo(k))))
                continue;
            posto[size_t(k)] = spazio.data() + inizio + LARGHEZZE[size_t(k)];
            if (campi & bitCampo(Campo(k)))
                f.dati[size_t(k)] = posto[size_t(k)];
            inizio += qsizetype(LARGHEZZE[size_t(k)]) * (FETTA + 1);
        }
    }
    // An array asked for is read into its place, once a slice; a read that
    // fails ends the whole scan as soon as fetta returns, and one that
    // succeeds is followed by the same look at the file as the others.
    LetturaCatalogo guasto = riuscito();
    bool chiestoOra = false;
    const std::function<const char *(Campo)> chiedere = [&](Campo campo) -> const char * {
        const size_t k = size_t(campo);
        if (f.dati[k] || !posto[k] || !guasto.ok)
            return f.dati[k];
        const qsizetype w = LARGHEZZE[k];
        const qint64 pos = d->struttura.inizio[k] + qint64(f.primo) * w;
        const qint64 byte = qint64(f.voci) * w;
        const qint64 letti = d->leggiDa(pos, posto[k], byte);
        if (letti < byte) {
            guasto = conPercorso(fallito(MotivoLettura::LetturaFallita, -1, {pos + letti}), d->percorso);
            return nullptr;
        }
        chiestoOra = true;
        f.dati[k] = posto[k];
        return f.dati[k];
    };
    if (chiesti)
        f.chiedere = &chiedere;
    for (qint32 da = primo; da <= ultimo;) {
        const qint32 voci = qint32(qMin<qint64>(FETTA, qint64(ultimo) - da + 1));
        for (int k = 0; k < NUMERO_CAMPI; ++k) {
            if (chiesti & bitCampo(Campo(k)))
                f.dati[size_t(k)] = nullptr;
            char *dove = const_cast<char *>(f.dati[size_t(k)]);
            if (!dove)
                continue;
            const qsizetype w = LARGHEZZE[size_t(k)];
            if (da > primo)
                std::memcpy(dove - w, dove + qsizetype(f.voci - 1) * w, size_t(w));
            const qint64 pos = d->struttura.inizio[size_t(k)] + qint64(da) * w;
            const qint64 byte = qint64(voci) * w;
            // A file cut short since its headers were read ends here, cleanly.
            const qint64 letti = d->leggiDa(pos, dove, byte);
            if (letti < byte)
                return conPercorso(fallito(MotivoLettura::LetturaFallita, -1, {pos + letti}), d->percorso);
        }
        if (!d->invariato())
            return conPercorso(fallito(MotivoLettura::LetturaFallita, -1, {d->struttura.inizio[0]}),
                               d->percorso);
        f.primo = da;
        f.voci = voci;
        chiestoOra = false;
        const bool avanti = fetta(f);
        if (!guasto.ok)
            return guasto;
        if (chiestoOra && !d->invariato())
            return conPercorso(fallito(MotivoLettura::LetturaFallita, -1, {d->struttura.inizio[0]}),
                               d->percorso);
        if (!avanti)
            break;
        da += voci;
    }
    return riuscito();
}

LetturaCatalogo FileRudarivu::leggiArray(Campo campo, char *destinazione)
{
    if (!d->aperto)
        return conPercorso(fallito(MotivoLettura::LetturaFallita, -1, {0}), d->percorso);
    const int k = int(campo);
    const qint64 pos = d->struttura.inizio[size_t(k)];
    const qint64 byte = qint64(d->struttura.n) * LARGHEZZE[size_t(k)];
    if (!d->file.seek(pos))
        return conPercorso(fallito(MotivoLettura::LetturaFallita, -1, {pos}), d->percorso);
    const qint64 letti =
        leggiTutto(destinazione, byte, [this](char *p, qint64 quanti) { return d->file.read(p, quanti); });
    if (letti < byte)
        return conPercorso(fallito(MotivoLettura::LetturaFallita, -1, {pos + letti}), d->percorso);
    if (!d->invariato())
        return conPercorso(fallito(MotivoLettura::LetturaFallita, -1, {pos}), d->percorso);
    return riuscito();
}

LetturaCatalogo Leggi_Rudarivu_Su_Richiesta(const QString &percorso, Rudarivu &catalogo,
                                            std::function<void(const LetturaCatalogo &)> seGuasto)
{
    return LettoreRudarivu::suRichiesta(percorso, catalogo, std::move(seGuasto));
}

LetturaCatalogo FileRudarivu::blocchi(QVector<BloccoMarca> &blocchi)
{
    blocchi.clear();
    const qint32 n = N();
    LetturaCatalogo regola = riuscito();
    const auto aggiungi = [&](const FettaCatalogo &f, qint32 i) {
        if (!regola.ok)
            return;
        const QByteArrayView marca = f.grezzo(Campo::Marca, i);
        const qint16 numVoci = qint16(leggiU16(f.grezzo(Campo::Num_Voci, i).data()));
        regola = LettoreRudarivu::controllaBlocco(marca, numVoci, i, n);
        if (regola.ok)
            blocchi.append(BloccoMarca{i, numVoci, marca.toByteArray()});
    };
    const LetturaCatalogo letto = scorri(CAMPI_DEI_BLOCCHI, 0, n - 1, [&](const FettaCatalogo &f) {
        qint32 da = f.primo;
        if (da == 0) {
            aggiungi(f, 0);
            da = 1;
        }
        // The entry before the slice lies just in front of it.
        const char *marce = f.colonna(Campo::Marca) + qsizetype(da - f.primo - 1) * 25;
        iniziBlocco(marce, da, f.primo + f.voci, [&](qint32 i) { aggiungi(f, i); });
        return regola.ok;
    });
    if (!letto.ok) {
        blocchi.clear();
        return letto;
    }
    if (!regola.ok) {
        blocchi.clear();
        return conPercorso(regola, d->percorso);
    }
    return riuscito();
}

} // namespace vardo
