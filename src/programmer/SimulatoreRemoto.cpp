/*
 * Holds the memory of a simulated remote and carries out the commands sent to it. A frame passes
 * through three steps: trovaVoce picks an entry from the kind's table by command byte and shape,
 * decodifica checks the frame against that entry's form and takes it apart, and the entry's
 * function then works on the Remoto. Those functions return bytes to answer, an empty array to say
 * nothing, or nullopt to refuse. The memory array is the shared state, so a section put there by
 * caricaSezione or by write commands is seen alike by later reads and by nomeSezione.
 */
#include "programmer/SimulatoreRemoto.h"

#include <array>
#include <span>

namespace vardo::sim
{

namespace
{

constexpr std::uint8_t ACK = 0xA5;

std::uint8_t u8(const QByteArray &b, int i)
{
    return static_cast<std::uint8_t>(b[i]);
}

QByteArray byteSingolo(std::uint8_t v)
{
    return QByteArray(1, static_cast<char>(v));
}

QByteArray bigEndian(std::uint16_t v)
{
    QByteArray r(2, 0);
    r[0] = static_cast<char>(v >> 8);
    r[1] = static_cast<char>(v & 0xFF);
    return r;
}

// Reads wrap around the 64 KiB space like the remote's address counter does.
QByteArray leggi(const Remoto &r, std::uint16_t indirizzo, int quanti)
{
    QByteArray out(quanti, 0);
    for (int i = 0; i < quanti; ++i)
        out[i] = r.memoria[(indirizzo + i) & 0xFFFF];
    return out;
}

// Writes, unlike reads, must not wrap. The sum is wider than 16 bits, so 16 bytes at 0xFFF0 end
// exactly at 0x10000 and fit, while 17 do not. Callers check this before QByteArray::replace,
// which would otherwise make memoria longer than 64 KiB.
bool entra(std::uint16_t indirizzo, qsizetype quanti)
{
    return indirizzo + quanti <= DIMENSIONE_MEMORIA;
}

// The identification answer: 8 characters, then the sum of those below 127.
QByteArray testoIdentificativo(const Remoto &r)
{
    // For "QRN02A05" the characters add up to 505, so the ninth byte is 0xF9.
    QByteArray out = r.identificativo;
    unsigned s = 0;
    for (char c : r.identificativo)
        if (static_cast<std::uint8_t>(c) < 127)
            s += static_cast<std::uint8_t>(c);
    out.append(static_cast<char>(s & 0xFF));
    return out;
}

QByteArray conSomma(QByteArray dati)
{
    // The sum is taken before append runs, so it covers the data alone; empty data yields a single
    // zero byte.
    dati.append(static_cast<char>(somma(dati, 0, dati.size())));
    return dati;
}

// An empty array is not a refusal: the caller pads it with zeros up to t, whereas nullopt rejects
// the command.
std::optional<QByteArray> identificativo(Remoto &r, const Comando &c)
{
    // Any other parameter is not an identification request for these
    // commands: the remote keeps quiet.
    if (c.indirizzo != INDIRIZZO_IDENTIFICATIVO)
        return QByteArray();
    return testoIdentificativo(r);
}

// --- kind 1 ------------------------------------------------------------------

std::optional<QByteArray> t1IndirizziSezioni(Remoto &, const Comando &)
{
    QByteArray out;
    for (std::uint16_t a : T1_SEZIONI)
        out += bigEndian(a);
    // Summed with the 255 limit: bytes of 0xFF do not count.
    unsigned s = 0;
    for (char c : out)
        if (static_cast<std::uint8_t>(c) < 255)
            s += static_cast<std::uint8_t>(c);
    // The addresses go out as 10 00 18 00 20 00 28 00, which makes this byte 0x70.
    out.append(static_cast<char>(s & 0xFF));
    return out;
}

std::optional<QByteArray> t1DimensioneBlocco(Remoto &, const Comando &)
{
    return byteSingolo(T1_DIMENSIONE_BLOCCO);
}

std::optional<QByteArray> t1IndirizzoConfigurazione(Remoto &, const Comando &)
{
    return bigEndian(T1_CONFIGURAZIONE);
}

std::optional<QByteArray> t1LeggiMemoria(Remoto &r, const Comando &c)
{
    // The t bytes asked for include the checksum, so t = 33 reads 32 bytes of memory and adds
    // their sum. The guard keeps t = 0 from giving a negative length.
    const int k = c.t > 0 ? c.t - 1 : 0;
    return conSomma(leggi(r, c.indirizzo, k));
}

std::optional<QByteArray> t1ScriviBlocco(Remoto &r, const Comando &c)
{
    if (!entra(c.indirizzo, c.dati.size()))
        return std::nullopt;
    const int posAggiornamento = T1_CONFIGURAZIONE + T1_BYTE_AGGIORNAMENTO;
    // True when the half-open range written covers 0x0634. A 32-byte block at 0x0620 does (it ends
    // at 0x063F), one at 0x0600 does not, and an empty write never does.
    const bool toccaAggiornamento =
        c.indirizzo <= posAggiornamento && posAggiornamento < c.indirizzo + c.dati.size();
    // Must come before the test below, which looks at the byte as just written. Old and new
    // lengths are equal, so the memory keeps its size.
    r.memoria.replace(c.indirizzo, c.dati.size(), c.dati);
    // The firmware update marks itself in the configuration block; from then
    // on the remote reports itself as version 1.
    if (toccaAggiornamento && u8(r.memoria, posAggiornamento) == 0x31 && r.major() == 0) {
        r.identificativo[3] = '0';
        r.identificativo[4] = '1';
    }
    return byteSingolo(ACK);
}

std::optional<QByteArray> t1Nomi(Remoto &r, const Comando &)
{
    QByteArray out;
    // Each section has a flag byte at 0x0602, 0x0604, 0x0606 or 0x0608, and its name is the first
    // 8 bytes of its data. Empty sections still take 8 spaces, so name i starts at offset 8*i and
    // the answer is 33 bytes with its sum.
    for (int i = 0; i < 4; ++i) {
        if (u8(r.memoria, T1_CONFIGURAZIONE + 2 * i + 2) == 0x80)
            out += leggi(r, T1_SEZIONI[i], 8);
        else
            out += QByteArray(8, ' ');
    }
    return conSomma(out);
}

std::optional<QByteArray> t1Interroga4(Remoto &, const Comando &)
{
    return bigEndian(0x0102);
}
std::optional<QByteArray> t1Interroga7(Remoto &, const Comando &)
{
    return bigEndian(0x0040);
}

// --- kind 2 ------------------------------------------------------------------

std::optional<QByteArray> t2Leggi(Remoto &r, const Comando &c)
{
    // This one address is answered with the identification instead of memory; a read that starts
    // elsewhere and runs across it gets the raw bytes.
    if (c.indirizzo == INDIRIZZO_IDENTIFICATIVO)
        return testoIdentificativo(r);
    const int k = c.t > 0 ? c.t - 1 : 0;
    return conSomma(leggi(r, c.indirizzo, k));
}

std::optional<QByteArray> t2Cancella(Remoto &r, const Comando &c)
{
    // Alignment also takes the place of the entra check: the memory size is a multiple of 512, so
    // a block with an aligned start ends inside it. 0xE200 is accepted, 0xE100 refused.
    if (c.indirizzo % T2_DIMENSIONE_CANCELLAZIONE != 0)
        return std::nullopt;
    r.memoria.replace(c.indirizzo, T2_DIMENSIONE_CANCELLAZIONE,
                      QByteArray(T2_DIMENSIONE_CANCELLAZIONE, '\xFF'));
    return byteSingolo(ACK);
}

// Flash: programming can only clear bits, so a piece written over data that
// was not erased first comes out as the AND of both.
std::optional<QByteArray> t2ScriviPezzo(Remoto &r, const Comando &c)
{
    if (!entra(c.indirizzo, c.dati.size()))
        return std::nullopt;
    // On erased memory 0xFF & v gives v, so the data lands as sent; 0x0F written over 0xF0 leaves
    // 0x00.
    for (int i = 0; i < c.dati.size(); ++i)
        r.memoria[c.indirizzo + i] = static_cast<char>(u8(r.memoria, c.indirizzo + i) & u8(c.dati, i));
    return byteSingolo(ACK);
}

// --- kind 3 ------------------------------------------------------------------

std::optional<QByteArray> t3Leggi(Remoto &r, const Comando &c)
{
    // Kind 3 reads carry no checksum, so all t bytes are data.
    return leggi(r, c.indirizzo, c.t);
}

std::optional<QByteArray> t3Origine(Remoto &r, const Comando &)
{
    return leggi(r, T3_PUNTATORE_ORIGINE, 2);
}

// Writing 10 20 at 0x6100 with command 1 is acknowledged with 0x01 + 0x61 + 0x00 + 0x02 + 0x30 =
// 0x94.
std::optional<QByteArray> t3Scrivi(Remoto &r, const Comando &c)
{
    if (!entra(c.indirizzo, c.dati.size()))
        return std::nullopt;
    r.memoria.replace(c.indirizzo, c.dati.size(), c.dati);
    // The acknowledgement of a kind 3 write is the frame's own checksum.
    return byteSingolo(static_cast<std::uint8_t>(c.codice + (c.indirizzo >> 8) + (c.indirizzo & 0xFF) +
                                                 c.dati.size() + somma(c.dati, 0, c.dati.size())));
}

std::optional<QByteArray> t3Chiudi(Remoto &, const Comando &)
{
    return byteSingolo(ACK);
}

// --- the tables ----------------------------------------------------------------

constexpr std::array VOCI_1 = {
    Voce{6, Forma::Indirizzo, 4, 3000, false, identificativo},
    Voce{5, Forma::Semplice, 4, 3000, false, t1IndirizziSezioni},
    Voce{9, Forma::Semplice, 4, 2000, false, t1DimensioneBlocco},
    Voce{3, Forma::Scrittura, 4, 2000, true, t1ScriviBlocco},
    Voce{10, Forma::Semplice, 4, 3000, false, t1IndirizzoConfigurazione},
    Voce{1, Forma::Indirizzo, 4, 3000, false, t1LeggiMemoria},
    Voce{13, Forma::UnDato, 4, 3000, false, t1Nomi},
    Voce{4, Forma::Semplice, 4, 2000, false, t1Interroga4},
    Voce{7, Forma::Semplice, 4, 2000, false, t1Interroga7},
};

constexpr std::array VOCI_2 = {
    Voce{1, Forma::Indirizzo, 4, 3000, false, t2Leggi},
    Voce{2, Forma::IndirizzoSomma, 4, 3000, false, t2Cancella},
    Voce{3, Forma::Scrittura, 4, 2000, true, t2ScriviPezzo},
};

// Command 1 appears twice and the frame's shape decides: 8 bytes ask for the identification, 10 or
// more are a write. When neither shape fits, trovaVoce returns the first of the two, so their
// order decides which entry a malformed frame is judged by.
constexpr std::array VOCI_3 = {
    Voce{6, Forma::Indirizzo, 4, 3000, false, identificativo},
    Voce{1, Forma::Indirizzo, 4, 3000, false, identificativo},
    Voce{1, Forma::Scrittura, 5, 2000, true, t3Scrivi},
    Voce{2, Forma::Indirizzo, 4, 2000, false, t3Leggi},
    Voce{4, Forma::Semplice, 4, 3000, false, t3Origine},
    Voce{0, Forma::Semplice, 4, 3000, false, t3Chiudi},
};

// The spans view constant arrays with static storage, so the Voce pointers that trovaVoce hands
// out stay valid. Kind 0 gets an empty table and therefore knows no command.
std::span<const Voce> tabella(int tipo)
{
    switch (tipo) {
    case 1:
        return VOCI_1;
    case 2:
        return VOCI_2;
    case 3:
        return VOCI_3;
    default:
        return {};
    }
}

bool formaCompatibile(const QByteArray &f, Forma forma)
{
    const int L = static_cast<int>(f.size());
    switch (forma) {
    case Forma::Semplice:
        return L == 6;
    case Forma::Indirizzo:
        return L == 8;
    case Forma::UnDato:
        return L == 8 && u8(f, 5) == 1;
    case Forma::IndirizzoSomma:
        return L == 9;
    case Forma::Scrittura:
        // The 10 fixed bytes are everything but the data, so 32 data bytes need a frame of 42. The
        // length test comes first so that byte 7 exists when it is read.
        return L >= 10 && L == u8(f, 7) + 10;
    }
    return false;
}

} // namespace

std::uint8_t somma(const QByteArray &byte, int da, int a)
{
    unsigned s = 0;
    for (int i = da; i < a; ++i)
        s += static_cast<std::uint8_t>(byte[i]);
    return static_cast<std::uint8_t>(s & 0xFF);
}

const Voce *trovaVoce(int tipo, const QByteArray &frame)
{
    // Six bytes is the shortest form, and it guarantees that the command at byte 4 is there.
    if (frame.size() < 6)
        return nullptr;
    const std::uint8_t codice = u8(frame, 4);
    const Voce *primo = nullptr;
    for (const Voce &v : tabella(tipo)) {
        if (v.codice != codice)
            continue;
        if (formaCompatibile(frame, v.forma))
            return &v;
        if (!primo)
            primo = &v;
    }
    // A known command in the wrong shape: its entry, so that decoding refuses it.
    return primo;
}

std::optional<Comando> decodifica(const QByteArray &f, Forma forma)
{
    // Every fixed offset used below relies on this check, including the data length in byte 7 of a
    // write.
    if (!formaCompatibile(f, forma))
        return std::nullopt;
    const int L = static_cast<int>(f.size());
    Comando c;
    c.codice = u8(f, 4);
    c.t = u8(f, L - 1);
    switch (forma) {
    case Forma::Semplice:
        break;
    case Forma::Indirizzo:
        c.indirizzo = static_cast<std::uint16_t>(u8(f, 5) << 8 | u8(f, 6));
        break;
    case Forma::UnDato:
        c.dati = f.mid(6, 1);
        break;
    case Forma::IndirizzoSomma:
        c.indirizzo = static_cast<std::uint16_t>(u8(f, 5) << 8 | u8(f, 6));
        if (somma(f, 4, 7) != u8(f, 7))
            return std::nullopt;
        break;
    case Forma::Scrittura: {
        c.indirizzo = static_cast<std::uint16_t>(u8(f, 5) << 8 | u8(f, 6));
        const int n = u8(f, 7);
        c.dati = f.mid(8, n);
        // The sum runs from the command to the last data byte. With n = 32 it covers bytes 4 to
        // 39, the checksum is byte 40 and t is byte 41.
        if (somma(f, 4, 8 + n) != u8(f, 8 + n))
            return std::nullopt;
        break;
    }
    }
    return c;
}

// --- the remote's memory ---------------------------------------------------------

Remoto Remoto::nuovo(int tipo)
{
    Remoto r;
    r.tipo = (tipo >= 1 && tipo <= 3) ? tipo : 0;
    // Kind 2 starts as erased flash, which is also how nomeSezione recognises an empty section.
    // The memory must exist before impostaIdentificativo is called, since for kind 1 that writes
    // into it.
    r.memoria = QByteArray(DIMENSIONE_MEMORIA, r.tipo == 2 ? '\xFF' : '\0');
    switch (r.tipo) {
    case 1: {
        const int c = T1_CONFIGURAZIONE;
        r.memoria[c] = 0x56;
        r.memoria[c + 1] = 0x01;
        r.impostaIdentificativo(QStringLiteral("QRN02A05"));
        break;
    }
    case 2:
        r.impostaIdentificativo(QStringLiteral("VNT01B03"));
        break;
    case 3:
        // 0x78 is 8 + 16 + 32 + 64: all four sections masked as empty.
        r.memoria[T3_CONFIGURAZIONE] = 0x78;
        r.memoria[T3_PUNTATORE_ORIGINE] = static_cast<char>(T3_ORIGINE_INIZIALE & 0xFF);
        r.memoria[T3_PUNTATORE_ORIGINE + 1] = static_cast<char>(T3_ORIGINE_INIZIALE >> 8);
        r.impostaIdentificativo(QStringLiteral("M3C01A04"));
        break;
    default:
        r.impostaIdentificativo(QString());
        break;
    }
    return r;
}

// The text is stored first because major() reads it back to choose the update byte. For kind 1, a
// version that is not two digits gives -1 and so counts as updated.
void Remoto::impostaIdentificativo(const QString &testo)
{
    identificativo = testo.toLatin1().left(8);
    identificativo.append(QByteArray(8 - identificativo.size(), ' '));
    // Kind 1 keeps the state of its firmware update in the configuration
    // block; a version 0 remote has not had it.
    if (tipo == 1)
        memoria[T1_CONFIGURAZIONE + T1_BYTE_AGGIORNAMENTO] = major() == 0 ? 0x30 : 0x31;
}

int Remoto::major() const
{
    const char a = identificativo[3], b = identificativo[4];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

std::uint16_t Remoto::origineTipo3() const
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(memoria[T3_PUNTATORE_ORIGINE]) |
                                      static_cast<std::uint8_t>(memoria[T3_PUNTATORE_ORIGINE + 1]) << 8);
}

QByteArray Remoto::sezioneTipo3(int sezione) const
{
    // Finds a section by adding up the sizes of those before it, skipping masked ones whatever
    // their size field says. With the origin at 0x6100, section 0 of 100 bytes and section 1
    // masked, section 0 starts at 0x6108 and section 2 at 0x616C. A masked section, or an index
    // outside 0 to 3, gives an empty array.
    const std::uint8_t maschera = static_cast<std::uint8_t>(memoria[T3_CONFIGURAZIONE]);
    const std::uint16_t origine = origineTipo3();
    const QByteArray intestazione = leggi(*this, origine, 8);
    int pos = origine + 8;
    for (int i = 0; i < 4; ++i) {
        const int dim = u8(intestazione, 2 * i) | u8(intestazione, 2 * i + 1) << 8;
        if (maschera & (8 << i))
            continue;
        if (i == sezione)
            return leggi(*this, static_cast<std::uint16_t>(pos), dim);
        pos += dim;
    }
    return {};
}

QString Remoto::nomeSezione(int sezione) const
{
    if (sezione < 0 || sezione > 3)
        return {};
    QByteArray nome;
    switch (tipo) {
    case 1:
        if (u8(memoria, T1_CONFIGURAZIONE + 2 * sezione + 2) == 0x80)
            nome = leggi(*this, T1_SEZIONI[sezione], 8);
        break;
    case 2:
        nome = leggi(*this, static_cast<std::uint16_t>(T2_BASE + T2_DIMENSIONE_SEZIONE * sezione), 25);
        // Only the first byte is tested, so a section whose data begins with 0xFF counts as empty.
        if (u8(nome, 0) == 0xFF) // erased
            nome.clear();
        break;
    case 3:
        nome = sezioneTipo3(sezione).left(8);
        break;
    default:
        break;
    }
    return QString::fromLatin1(nome).trimmed();
}

bool Remoto::caricaSezione(int sezione, const QByteArray &contenuto)
{
    if (sezione < 0 || sezione > 3)
        return false;
    switch (tipo) {
    case 1: {
        if (contenuto.size() > T1_DIMENSIONE_SEZIONE)
            return false;
        // Only the bytes given are replaced. Emptying a section leaves its old data in place and
        // clears just the two configuration bytes below.
        memoria.replace(T1_SEZIONI[sezione], contenuto.size(), contenuto);
        const bool pieno = !contenuto.isEmpty();
        memoria[T1_CONFIGURAZIONE + 2 * sezione + 2] = pieno ? '\x80' : '\0';
        memoria[T1_CONFIGURAZIONE + 2 * sezione + 3] = pieno ? static_cast<char>(sezione) : '\0';
        return true;
    }
    case 2: {
        const int base = T2_BASE + T2_DIMENSIONE_SEZIONE * sezione;
        // Erasing first leaves 0xFF after shorter contents: 100 bytes are followed by 924 erased
        // ones.
        memoria.replace(base, T2_DIMENSIONE_SEZIONE, QByteArray(T2_DIMENSIONE_SEZIONE, '\xFF'));
        const QByteArray dati = contenuto.left(T2_DIMENSIONE_SEZIONE);
        memoria.replace(base, dati.size(), dati);
        return true;
    }
    case 3: {
        QByteArray sezioni[4];
        // All four sections are copied out before anything is written, because a new size for one
        // moves every section after it.
        for (int i = 0; i < 4; ++i)
            sezioni[i] = i == sezione ? contenuto : sezioneTipo3(i);
        QByteArray immagine(8, 0);
        std::uint8_t maschera = 0;
        for (int i = 0; i < 4; ++i) {
            if (sezioni[i].isEmpty()) {
                maschera |= static_cast<std::uint8_t>(8 << i);
                continue;
            }
            // Sizes are little-endian: 300 bytes are stored as 2C 01. An empty section keeps size
            // 0 and gets its mask bit instead.
            immagine[2 * i] = static_cast<char>(sezioni[i].size() & 0xFF);
            immagine[2 * i + 1] = static_cast<char>(sezioni[i].size() >> 8);
            immagine += sezioni[i];
        }
        const std::uint16_t origine = origineTipo3();
        // The image, header included, must stay within the 4096-byte page that holds its origin.
        // From 0x6100, which is 256 bytes into the page, 3840 bytes remain, so 3832 for section
        // data. The check precedes both writes, so a failure leaves the old image and mask intact.
        if (origine % T3_PAGINA + immagine.size() > T3_PAGINA)
            return false;
        memoria.replace(origine, immagine.size(), immagine);
        memoria[T3_CONFIGURAZIONE] = static_cast<char>(maschera);
        return true;
    }
    default:
        return false;
    }
}

} // namespace vardo::sim
