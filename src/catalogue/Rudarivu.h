#pragma once

#include "common/Vocabolario.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>

namespace vardo
{

class Lingua; // the interface language (common/Vocabolario.h)

// The eleven parallel arrays of the catalogue, in file order.
enum class Campo {
    Marca,
    Modello,
    Telecomando,
    Tipo,
    Num_Voci,
    Nome_Immagine,
    Pirm_Plus_Codice,
    Pirm_Codice,
    Quarn_Tv_Codice,
    Quarn_Plus_Codice,
    Pirm_Tv,
};
inline constexpr int NUMERO_CAMPI = 11;

// A set of arrays, one bit per Campo.
using InsiemeCampi = quint16;
constexpr InsiemeCampi bitCampo(Campo campo)
{
    return InsiemeCampi(1u << static_cast<int>(campo));
}
inline constexpr InsiemeCampi TUTTI_I_CAMPI = (1u << NUMERO_CAMPI) - 1;
// What every load reads whatever else is asked: the brand blocks are checked
// on these two arrays.
inline constexpr InsiemeCampi CAMPI_DEI_BLOCCHI = bitCampo(Campo::Marca) | bitCampo(Campo::Num_Voci);

// Width in bytes of one element of each array on disk.
int larghezzaCampo(Campo campo);
// The array's name as the file format and the CSV header spell it.
QString nomeCampo(Campo campo);

// Where a brand block starts, the one rule of the loader, the writer and the
// tools: at entry 0 of a catalogue that has entries, and at every entry whose
// brand, trimmed of spaces, is not the brand of the entry above. `marca(k)`
// gives entry k's stored brand.
template <typename Marca> bool iniziaBloccoMarca(qint32 i, qint32 n, const Marca &marca)
{
    if (i <= 0 || i >= n)
        return i == 0 && n > 0;
    const QByteArrayView sopra = marca(i - 1);
    const QByteArrayView qui = marca(i);
    // Nearly every entry repeats the brand above it byte for byte; only the
    // others need trimming to compare.
    return sopra != qui && rifilaSpazi(sopra) != rifilaSpazi(qui);
}

// The in-memory catalogue. It keeps the file's bytes (columnar, Windows-1252)
// and decodes a value when it is read, so a million entries cost little more
// than the file itself. Read-only once loaded.
struct BloccoMarca;

// Calls inizio(j), in order, for every entry j from da to a - 1 (1 <= da) that
// starts a brand block by the rule above; marce holds the stored Marca of
// entries da - 1 to a - 1, one after another. Whole runs of repeated brands are
// passed over sixteen bytes at a time.
void iniziBlocco(const char *marce, qint32 da, qint32 a, const std::function<void(qint32)> &inizio);

class Rudarivu
{
public:
    bool vuoto() const { return m_n == 0; }
    qint32 N() const { return m_n; }
    qint32 Ultima_Voce() const { return m_n - 1; }

    // Text arrays: trimmed of spaces at both ends, decoded from Windows-1252.
    QString Marca(qint32 i) const;
    QString Modello(qint32 i) const;
    QString Telecomando(qint32 i) const;
    QString Nome_Immagine(qint32 i) const;
    QString Pirm_Plus_Codice(qint32 i) const;
    QString Pirm_Codice(qint32 i) const;
    QString Quarn_Tv_Codice(qint32 i) const;
    QString Quarn_Plus_Codice(qint32 i) const;
    QString Pirm_Tv(qint32 i) const;
    qint16 Tipo(qint32 i) const;
    qint16 Num_Voci(qint32 i) const;

    // Any text array by field, trimmed and decoded.
    QString testo(Campo campo, qint32 i) const;
    // The padded bytes of one element exactly as stored (for fast scans).
    QByteArrayView grezzo(Campo campo, qint32 i) const;
    // The whole array as stored: element i is at i * larghezzaCampo(campo).
    QByteArrayView colonna(Campo campo) const;
    // Entry i starts a brand block: it is entry 0, or its trimmed Marca differs
    // (exactly) from that of entry i - 1.
    bool iniziaBlocco(qint32 i) const;

    // Loaded by Leggi_Rudarivu_Su_Richiesta: the brand blocks found when the
    // file was checked (nullptr otherwise), and whether an array that was to
    // be read when first asked for could not be (the file changed since):
    // that array then reads as empty.
    const QVector<BloccoMarca> *blocchiNoti() const;
    bool guasto() const;

private:
    friend struct LettoreRudarivu;
    struct SuRichiesta;
    // Element 0 of array k, or nullptr when the array is not held (nor can be read).
    const char *datiCampo(int k) const;
    std::shared_ptr<const void> m_proprietario; // keeps the bytes alive; copies share them
    std::shared_ptr<SuRichiesta> m_suRichiesta; // the file held open for the arrays not yet read
    const char *m_base = nullptr;
    qint32 m_n = 0;
    qsizetype m_inizio[NUMERO_CAMPI] = {}; // byte offset of element 0 of each array
    InsiemeCampi m_caricati = 0;           // the arrays held; any other reads as empty
};

// Why a load failed: which rule the file broke, or why it could not be read.
enum class MotivoLettura {
    Nessuno,
    FileMancante,         // nothing at the path
    LinkSimbolicoRotto,   // a symbolic link to nothing
    Cartella,             // a folder
    NonFileRegolare,      // a device, a pipe, a socket
    NonApribile,          // refused by the system (testo: its reason)
    LetturaFallita,       // read failed or the file shrank (valori: offset)
    MemoriaInsufficiente, // valori: bytes needed
    IntestazioneTroncata, // array; valori: offset, file size
    ArrayTroncato,        // array; valori: count, width, offset, bytes, end, file size
    Dimensioni,           // array; valori: header offset, dimensions
    LimiteInferiore,      // array; valori: header offset, lower bound
    ConteggiDiversi,      // array; valori: count of Marca, count of array
    NessunaVoce,          // N = 0
    TroppeVoci,           // valori: count
    BloccoOltreLaFine,    // testo: brand; valori: entry, Num_Voci, last entry of block, N - 1
    BloccoSenzaVoci,      // testo: brand; valori: entry, Num_Voci
};

// Outcome of a load: ok, or which rule the file broke and where (array, entry,
// byte offset). errore is the sentence in the language the program runs in
// (linguaInUso), led by the path when the file was read from disk;
// descriviErrore words the reason alone in the language given.
struct LetturaCatalogo {
    bool ok = false;
    QString errore;
    MotivoLettura motivo = MotivoLettura::Nessuno;
    int array = -1;                 // 0..10 when an array is at fault
    std::array<qint64, 6> valori{}; // the numbers of the reason, as listed above
    QString testo;                  // a brand or the system's reason, shown as plain text
};

// The reason of a failed load, without the path, in the interface language.
QString descriviErrore(const LetturaCatalogo &esito, Lingua lingua);

// Reads the catalogue at percorso. On success the catalogue is replaced; on any
// failure it is left untouched and nothing of the file is used. Every header
// and the brand blocks are checked whatever campi says; campi names the arrays
// to hold besides Marca and Num_Voci. A tool that needs a few arrays of a large
// catalogue (the command line's brands, search, check) reads only those; an
// array not read gives empty texts and zero numbers.
[[nodiscard]] LetturaCatalogo Leggi_Rudarivu(const QString &percorso, Rudarivu &catalogo,
                                             InsiemeCampi campi = TUTTI_I_CAMPI);
// Checks the catalogue at percorso as Leggi_Rudarivu does (every header, the
// brand blocks) but holds none of its arrays: the file stays open and each
// array is read whole, into the program's own memory, the first time it is
// asked for. A program that needs few arrays at once (the windows at start-up)
// so starts without the bytes it has not needed yet. The file may change
// before an array is read: a file cut short, rewritten or unreadable makes
// that read fail (a file replaced by another is still the one opened), the
// array then reads as empty, guasto() turns true and seGuasto is called, once,
// with the reason. Arrays already read are kept whatever happens to the file.
[[nodiscard]] LetturaCatalogo
Leggi_Rudarivu_Su_Richiesta(const QString &percorso, Rudarivu &catalogo,
                            std::function<void(const LetturaCatalogo &)> seGuasto);

// The same on bytes already in memory (the fuzzer and the tests use it).
[[nodiscard]] LetturaCatalogo Leggi_Rudarivu_Dati(QByteArray dati, Rudarivu &catalogo);

// Reads byte bytes into destinazione through leggi, which may give fewer bytes
// than asked, gives 0 at the end of the file and -1 on a fault. Gives how many
// arrived: fewer than byte when the file ended (it shrank since its size was
// taken) or failed first. It never asks again after a 0 or a -1.
qint64 leggiTutto(char *destinazione, qint64 byte, const std::function<qint64(char *, qint64)> &leggi);

// Entries primo .. primo + voci - 1 of the arrays read, as stored: the part of
// the file that FileRudarivu::scorri hands over at a time.
struct FettaCatalogo {
    qint32 primo = 0;
    qint32 voci = 0;
    std::array<const char *, NUMERO_CAMPI> dati{}; // element primo of each array read, else nullptr

    const char *colonna(Campo campo) const { return dati[size_t(campo)]; }
    // An array that scorri reads only when asked: this slice's part of it,
    // read now (at most once a slice), or nullptr when the read failed (scorri
    // then fails). Not the entry in front of it; only while fetta runs.
    const char *chiedi(Campo campo) const { return chiedere ? (*chiedere)(campo) : colonna(campo); }
    const std::function<const char *(Campo)> *chiedere = nullptr;
    // Entry i (primo <= i < primo + voci) of an array read.
    QByteArrayView grezzo(Campo campo, qint32 i) const
    {
        const qsizetype w = larghezzaCampo(campo);
        return QByteArrayView(dati[size_t(campo)] + qsizetype(i - primo) * w, w);
    }
};

// A brand block as the brand list shows it: its first entry, Num_Voci there,
// and the brand as stored (padded).
struct BloccoMarca {
    qint32 primo = 0;
    qint16 numVoci = 0;
    QByteArray marca;
};

// The catalogue file held open and read a slice at a time into one small
// buffer of our own, for the tools that go once through a large catalogue
// (the command line's brands, check, search, suggest): nothing as large as an
// array is ever held, so a million entries cost the copy of the bytes looked at
// and no fresh memory. Every read is a plain read into that buffer; a file cut
// short or rewritten while it is held makes the read fail (LetturaFallita),
// never a fault, and a file replaced by another (an upgrade) is still the one
// opened. The same rules as Leggi_Rudarivu: apri checks the eleven headers,
// blocchi the brand blocks.
class FileRudarivu
{
public:
    FileRudarivu();
    ~FileRudarivu();
    FileRudarivu(const FileRudarivu &) = delete;
    FileRudarivu &operator=(const FileRudarivu &) = delete;

    // Opens percorso and checks the headers; errors are worded as Leggi_Rudarivu words them.
    [[nodiscard]] LetturaCatalogo apri(const QString &percorso);
    qint32 N() const;

    // Every brand block in file order, checked as the loader checks them
    // (each holds its first entry and ends within the catalogue); the first
    // block that breaks a rule fails the whole read.
    [[nodiscard]] LetturaCatalogo blocchi(QVector<BloccoMarca> &blocchi);

    // Entries primo to ultimo (inclusive, within 0 .. N - 1) of the arrays in
    // campi, in index order, one slice at a time; fetta returns false to stop.
    // The arrays in chiesti are read for a slice only when fetta asks for
    // them (FettaCatalogo::chiedi), as a search needs Tipo only where a model
    // matched.
    [[nodiscard]] LetturaCatalogo scorri(InsiemeCampi campi, qint32 primo, qint32 ultimo,
                                         const std::function<bool(const FettaCatalogo &)> &fetta,
                                         InsiemeCampi chiesti = 0);
    // The whole of one array into destinazione (N() times its width).
    [[nodiscard]] LetturaCatalogo leggiArray(Campo campo, char *destinazione);

private:
    struct Dati;
    std::unique_ptr<Dati> d;
};

} // namespace vardo
