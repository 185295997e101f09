#include "programmer/Protocollo.h"

#include "common/Vocabolario.h"

namespace vardo
{

namespace
{

// Every command frame carries this time-out, except the synchronisation and
// end-of-messages frames.
constexpr quint16 W_COMANDO = 2000;
// These go in the W field of the announcement, while the command that follows carries W_COMANDO.
constexpr quint16 ANNUNCIO_BREVE = 2000;
constexpr quint16 ANNUNCIO_LUNGO = 3000;

// Unsigned on purpose: a plain char of 0xA5 may be negative, and would then spoil the sums and
// fail the comparisons.
quint8 byteA(const QByteArray &b, qsizetype i)
{
    return static_cast<quint8>(b.at(i));
}

// Latin-1 keeps every byte as one character; the names the remotes hold are
// plain ASCII base names.
QString caratteri(const QByteArray &risposta, int inizio, int quanti)
{
    return rifilaSpazi(QString::fromLatin1(risposta.constData() + inizio, quanti)).toString();
}

// Sends a command with the ordinary (L - 4) count.
Letto<QByteArray> invia(const SessioneHid &s, QByteArray comando, quint16 wa)
{
    return inviaComando(s, std::move(comando), wa, RegolaConteggio::MenoQuattro);
}

// A summed block of zeros passes its check, and it is also what a remote
// that said nothing leaves in the buffer (the programmer answers zeros). Such
// an answer is asked for once more: memory that holds zeros reads as zeros
// again, a lost answer does not come back the same.
Letto<QByteArray> bloccoSommato(const SessioneHid &s, const QByteArray &comando, int k)
{
    const auto zeri = [k](const Letto<QByteArray> &r) {
        // k + 1 covers the data and its sum byte. An answer shorter than that cannot reach the
        // count, so it is not taken for zeros.
        return r.ok() && r.valore.left(k + 1).count('\0') == k + 1;
    };
    Letto<QByteArray> r = invia(s, comando, ANNUNCIO_LUNGO);
    if (zeri(r))
        r = invia(s, comando, ANNUNCIO_LUNGO);
    return r;
}

// An answer that carries no check of its own is asked for twice and taken
// only when both agree: a garbled or half-lost answer does not come back the
// same, memory read twice does.
Letto<QByteArray> concorde(const SessioneHid &s, const QByteArray &comando, quint16 wa)
{
    const Letto<QByteArray> primo = invia(s, comando, wa);
    if (!primo.ok())
        return primo;
    Letto<QByteArray> secondo = invia(s, comando, wa);
    if (!secondo.ok())
        return secondo;
    const int t = quint8(comando.back());
    if (primo.valore.left(t) != secondo.valore.left(t))
        return {Riscontro::Rifiutato, {}};
    return secondo;
}

// The outcome of a command without values, from its answer and judgement.
Riscontro giudica(const Letto<QByteArray> &r, bool passa)
{
    // Callers compute passa before this runs, so they guard it with r.ok() themselves: without an
    // answer there are no bytes to check.
    if (!r.ok())
        return r.riscontro;
    return passa ? Riscontro::Risposto : Riscontro::Rifiutato;
}

} // namespace

// Lays out L, W (high byte first), n, c, then the optional parts in fixed order: x, a second n
// with its data, the checksum, t. The synchronisation frame, with none but t, comes out as 06 00
// 0A 01 A5 01. L counts the whole frame, itself included, so with every part present n can be at
// most 245.
QByteArray componiFrame(quint16 w, quint8 c, quint8 n, quint8 t, bool checksum, std::optional<quint16> x,
                        std::optional<DatiFrame> dati)
{
    QByteArray f;
    f.reserve(8 + n + 3);
    f.append('\0'); // L, set at the end
    f.append(char(w >> 8));
    f.append(char(w & 0xFF));
    f.append(char(n));
    f.append(char(c));
    if (x) {
        f.append(char(*x >> 8));
        f.append(char(*x & 0xFF));
    }
    if (dati) {
        f.append(char(n));
        for (qint64 k = 0; k < n; ++k) {
            const qint64 pos = qint64(dati->inizio) + k;
            // Positions outside the data become zeros, before its start as well as past its end:
            // 64 bytes taken from offset 64 of a 100-byte image are 36 real ones and 28 zeros.
            f.append(pos >= 0 && pos < dati->dati.size() ? dati->dati[pos] : '\0');
        }
    }
    // Added before t, which therefore stays out of the sum. ecoChecksum relies on this order to
    // find the checksum one byte before the end.
    if (checksum)
        f.append(char(checksumFrame(f, f.size())));
    if (t != 0)
        f.append(char(t));
    Q_ASSERT(f.size() <= 255);
    f[0] = char(f.size());
    return f;
}

quint8 checksumFrame(const QByteArray &frame, qsizetype fine)
{
    unsigned somma = 0;
    // The sum starts at c. L, W and byte 3 stay out of it, so L can be filled in last and
    // inviaComando can replace byte 3 without making the checksum wrong.
    for (qsizetype i = 4; i < fine && i < frame.size(); ++i)
        somma += byteA(frame, i);
    return quint8(somma & 0xFF);
}

QByteArray frameSincronizzazione()
{
    return componiFrame(10, 0xA5, 1, 1, false);
}

QByteArray frameFineMessaggi()
{
    return componiFrame(1000, 100, 1, 1, false);
}

// The count travels in the place of the command byte.
QByteArray frameAnnuncio(quint16 wa, quint8 conteggio)
{
    return componiFrame(wa, conteggio, 1, 1, false);
}

namespace
{

Letto<QByteArray> transazione(const SessioneHid &sessione, const QByteArray &comando, quint16 wa,
                              quint8 conteggio)
{
    const std::optional<QByteArray> eco = scambia(sessione, frameAnnuncio(wa, conteggio));
    if (!eco)
        return {Riscontro::Muto, {}};
    if (byteA(*eco, 0) != conteggio)
        return {Riscontro::Rifiutato, {}};
    std::optional<QByteArray> risposta = scambia(sessione, comando);
    if (!risposta)
        return {Riscontro::Muto, {}};
    return {Riscontro::Risposto, std::move(*risposta)};
}

// An answer that did not come in time was lost on the way (the programmer
// answers every frame): the whole transaction is made once more. Every
// command of the table may be: a read reads again, a write writes the same
// bytes at the same place.
bool daRipetere(const SessioneHid &sessione, const Letto<QByteArray> &r)
{
    return r.riscontro == Riscontro::Muto && sessione.stato->timeoutConsecutivi > 0 &&
           !sessione.scomparso() && !sessione.interrotta();
}

} // namespace

Letto<QByteArray> inviaComando(const SessioneHid &sessione, QByteArray comando, quint16 wa,
                               RegolaConteggio regola)
{
    const int sottrai = regola == RegolaConteggio::MenoQuattro ? 4 : 5;
    const quint8 conteggio = quint8(comando.size() - sottrai);
    comando[3] = char(conteggio);
    Letto<QByteArray> r = transazione(sessione, comando, wa, conteggio);
    if (daRipetere(sessione, r))
        r = transazione(sessione, comando, wa, conteggio);
    return r;
}

bool conferma(const QByteArray &r)
{
    return !r.isEmpty() && byteA(r, 0) == 0xA5;
}

bool confermaFine(const QByteArray &r)
{
    return !r.isEmpty() && byteA(r, 0) == 100;
}

bool ecoChecksum(const QByteArray &r, const QByteArray &comando)
{
    // Holds only for frames composed with a checksum and a nonzero t; in any other the byte before
    // the last is something else.
    return !r.isEmpty() && comando.size() >= 2 && byteA(r, 0) == byteA(comando, comando.size() - 2);
}

bool sommaBlocco(const QByteArray &r, int k)
{
    // The sum byte sits at index k, so k + 1 bytes are needed. With k = 3, the bytes 10 20 F0 add
    // up to 0x120 and must be followed by 20.
    if (r.size() <= k)
        return false;
    unsigned somma = 0;
    for (int i = 0; i < k; ++i)
        somma += byteA(r, i);
    return (somma & 0xFF) == byteA(r, k);
}

bool verificaTesto(const QByteArray &r, int ultimo, quint8 limite, QString *testo)
{
    if (r.size() <= ultimo + 1)
        return false;
    unsigned somma = 0;
    QString raccolto;
    for (int i = 0; i <= ultimo; ++i) {
        const quint8 b = byteA(r, i);
        // A byte at or above the limit is left out of both the sum and the text, yet still takes
        // up one of the positions up to ultimo.
        if (b >= limite)
            continue;
        somma += b;
        raccolto.append(QChar::fromLatin1(char(b)));
    }
    if (testo)
        *testo = raccolto;
    // The full sum is tested against zero, not its low byte: a sum of 256 with a check byte of 0
    // passes, while an answer of zeros, or one whose bytes were all skipped, does not. The text is
    // handed over even when the check fails, so callers must look at the result first.
    return somma != 0 && (somma & 0xFF) == byteA(r, ultimo + 1);
}

// ---- commands ----------------------------------------------------------------

Riscontro fineMessaggi(const SessioneHid &s)
{
    std::optional<QByteArray> r = scambia(s, frameFineMessaggi());
    if (!r && s.stato->timeoutConsecutivi > 0 && !s.scomparso() && !s.interrotta())
        r = scambia(s, frameFineMessaggi());
    if (!r)
        return Riscontro::Muto;
    return confermaFine(*r) ? Riscontro::Risposto : Riscontro::Rifiutato;
}

Letto<QString> comandoIdentificativo(const SessioneHid &s, int tentativo)
{
    // The first attempt uses command 6, any later one command 1.
    const quint8 comando = tentativo == 0 ? 6 : 1;
    const auto r = invia(s, componiFrame(W_COMANDO, comando, 1, 9, false, 0xFFB0), ANNUNCIO_LUNGO);
    QString testo;
    const Riscontro esito = giudica(r, r.ok() && verificaTesto(r.valore, 7, 127, &testo));
    if (esito != Riscontro::Risposto)
        return {esito, {}};
    return {esito, testo};
}

Letto<std::array<quint16, NUMERO_SEZIONI>> leggiIndirizziSezioni(const SessioneHid &s, const Dialetto &d)
{
    const auto r = invia(s, componiFrame(W_COMANDO, 5, 1, 9, false), ANNUNCIO_LUNGO);
    const Riscontro esito = giudica(r, r.ok() && verificaTesto(r.valore, 7, 255));
    Letto<std::array<quint16, NUMERO_SEZIONI>> letto{esito, {}};
    // Addresses are taken from the raw answer, two bytes each, so a 0xFF byte that the check
    // skipped still counts in its address.
    if (esito == Riscontro::Risposto)
        for (int i = 0; i < NUMERO_SEZIONI; ++i)
            letto.valore[std::size_t(i)] = valore16(d, r.valore, 2 * i);
    return letto;
}

Letto<quint8> leggiDimensioneBlocco(const SessioneHid &s)
{
    const auto r = concorde(s, componiFrame(W_COMANDO, 9, 1, 1, false), ANNUNCIO_BREVE);
    if (!r.ok())
        return {r.riscontro, 0};
    // The answer carries no check, so only a size a remote can have is taken:
    // the 64-byte configuration block is written in blocks of this size, which
    // only a power of two up to 64 lays over it exactly. Anything else (0, or
    // 165 from an acknowledgement read as a size) is a garbled answer.
    const quint8 dimensione = byteA(r.valore, 0);
    if (!dimensioneBloccoPossibile(dimensione))
        return {Riscontro::Rifiutato, 0};
    return {Riscontro::Risposto, dimensione};
}

bool dimensioneBloccoPossibile(int dimensione)
{
    // A power of two shares no bit with the number below it: 32 & 31 is 0, while 48 & 47 is 32 and
    // is refused.
    return dimensione >= 1 && dimensione <= DIMENSIONE_CONFIGURAZIONE_TIPO1 &&
           (dimensione & (dimensione - 1)) == 0;
}

Riscontro scriviBlocco(const SessioneHid &s, const Dialetto &d, quint16 indirizzo, quint8 dimensione,
                       const QByteArray &dati, qint32 inizio)
{
    const QByteArray frame =
        componiFrame(W_COMANDO, 3, dimensione, 1, true, indirizzo, DatiFrame{dati, inizio});
    const auto r = inviaComando(s, frame, ANNUNCIO_BREVE, d.scritture);
    return giudica(r, r.ok() && conferma(r.valore));
}

Letto<quint16> leggiIndirizzoConfigurazione(const SessioneHid &s, const Dialetto &d)
{
    const auto r = concorde(s, componiFrame(W_COMANDO, 10, 1, 2, false), ANNUNCIO_LUNGO);
    if (!r.ok())
        return {r.riscontro, 0};
    const quint16 indirizzo = valore16(d, r.valore, 0);
    if (indirizzo == 0)
        return {Riscontro::Rifiutato, 0};
    return {Riscontro::Risposto, indirizzo};
}

Letto<QByteArray> leggiMemoria(const SessioneHid &s, quint16 indirizzo, quint8 k)
{
    // The frame's t is k + 1, for the data and the sum byte. k must stay below 255: 256 would wrap
    // to 0 in a byte, and componiFrame omits a zero t.
    const auto r = bloccoSommato(s, componiFrame(W_COMANDO, 1, 1, quint8(k + 1), false, indirizzo), k);
    const Riscontro esito = giudica(r, r.ok() && sommaBlocco(r.valore, k));
    if (esito != Riscontro::Risposto)
        return {esito, {}};
    return {esito, r.valore.left(k)};
}

Letto<std::array<QString, NUMERO_SEZIONI>> leggiNomiTipo1(const SessioneHid &s)
{
    const char tre = 3;
    const auto r = concorde(
        s, componiFrame(W_COMANDO, 13, 1, 33, false, std::nullopt, DatiFrame{QByteArrayView(&tre, 1), 0}),
        ANNUNCIO_LUNGO);
    if (!r.ok())
        return {r.riscontro, {}};
    Letto<std::array<QString, NUMERO_SEZIONI>> letto;
    for (int i = 0; i < NUMERO_SEZIONI; ++i)
        letto.valore[std::size_t(i)] = caratteri(r.valore, 8 * i, 8);
    return letto;
}

namespace
{
// No value is refused here, zero included: the caller has to judge it.
Letto<quint16> interroga(const SessioneHid &s, const Dialetto &d, quint8 comando)
{
    const auto r = invia(s, componiFrame(W_COMANDO, comando, 1, 2, false), ANNUNCIO_BREVE);
    if (!r.ok())
        return {r.riscontro, 0};
    return {Riscontro::Risposto, valore16(d, r.valore, 0)};
}
} // namespace

Letto<quint16> interroga4(const SessioneHid &s, const Dialetto &d)
{
    return interroga(s, d, 4);
}

Letto<quint16> interroga7(const SessioneHid &s, const Dialetto &d)
{
    return interroga(s, d, 7);
}

Letto<QString> leggiSezioneTipo2(const SessioneHid &s, quint16 indirizzo)
{
    // 25 characters and their sum byte make the 26 of t.
    const auto r = bloccoSommato(s, componiFrame(W_COMANDO, 1, 1, 26, false, indirizzo), 25);
    const Riscontro esito = giudica(r, r.ok() && sommaBlocco(r.valore, 25));
    if (esito != Riscontro::Risposto)
        return {esito, {}};
    return {esito, caratteri(r.valore, 0, 25)};
}

Riscontro cancella(const SessioneHid &s, const Dialetto &d, quint16 indirizzo)
{
    const auto r =
        inviaComando(s, componiFrame(W_COMANDO, 2, 1, 1, true, indirizzo), ANNUNCIO_LUNGO, d.scritture);
    return giudica(r, r.ok() && conferma(r.valore));
}

Riscontro scriviPezzo(const SessioneHid &s, const Dialetto &d, quint16 indirizzo, const QByteArray &immagine,
                      qint32 inizio)
{
    // The piece is a fixed 64 bytes, so a 1024-byte image takes 16 of them. indirizzo and inizio
    // are independent: the caller must advance both together.
    const QByteArray frame = componiFrame(W_COMANDO, 3, 64, 1, true, indirizzo, DatiFrame{immagine, inizio});
    const auto r = inviaComando(s, frame, ANNUNCIO_BREVE, d.scritture);
    return giudica(r, r.ok() && conferma(r.valore));
}

Letto<QByteArray> leggiConfigurazione(const SessioneHid &s)
{
    const auto r =
        concorde(s, componiFrame(W_COMANDO, 2, 1, 9, false, INDIRIZZO_CONFIGURAZIONE_TIPO3), ANNUNCIO_BREVE);
    if (!r.ok())
        return {r.riscontro, {}};
    return {Riscontro::Risposto, r.valore.left(8)};
}

Letto<quint16> leggiOrigineDati(const SessioneHid &s, const Dialetto &d)
{
    const auto r = concorde(s, componiFrame(W_COMANDO, 4, 1, 2, false), ANNUNCIO_LUNGO);
    if (!r.ok())
        return {r.riscontro, 0};
    return {Riscontro::Risposto, valore16(d, r.valore, 0)};
}

Letto<std::array<quint16, NUMERO_SEZIONI>> leggiDeltaDati(const SessioneHid &s, const Dialetto &d,
                                                          quint16 origine)
{
    const auto r = concorde(s, componiFrame(W_COMANDO, 2, 1, 6, false, origine), ANNUNCIO_BREVE);
    if (!r.ok())
        return {r.riscontro, {}};
    return {Riscontro::Risposto,
            {valore16(d, r.valore, 0), valore16(d, r.valore, 2), valore16(d, r.valore, 4), 0}};
}

Letto<QByteArray> leggiModello(const SessioneHid &s, quint16 indirizzo)
{
    const auto r = concorde(s, componiFrame(W_COMANDO, 2, 1, 9, false, indirizzo), ANNUNCIO_BREVE);
    if (!r.ok())
        return {r.riscontro, {}};
    return {Riscontro::Risposto, r.valore.left(8)};
}

Letto<QByteArray> leggiMemoriaTipo3(const SessioneHid &s, quint16 indirizzo, quint8 k)
{
    const auto r = invia(s, componiFrame(W_COMANDO, 2, 1, quint8(k + 1), false, indirizzo), ANNUNCIO_BREVE);
    if (!r.ok())
        return {r.riscontro, {}};
    return {Riscontro::Risposto, r.valore.left(k)};
}

Riscontro scriviBloccoTipo3(const SessioneHid &s, const Dialetto &d, quint16 indirizzo,
                            const QByteArray &immagine, qint32 inizio)
{
    // These writes are judged by the echo of their checksum, not by 0xA5. inviaComando changes
    // byte 3 only in its own copy, and the checksum does not cover that byte, so this frame is
    // still good for the comparison.
    const QByteArray frame = componiFrame(W_COMANDO, 1, 32, 1, true, indirizzo, DatiFrame{immagine, inizio});
    const auto r = inviaComando(s, frame, ANNUNCIO_BREVE, d.scritture);
    return giudica(r, r.ok() && ecoChecksum(r.valore, frame));
}

Riscontro scriviConfigurazione(const SessioneHid &s, const Dialetto &d, const QByteArray &configurazione)
{
    // The frame takes exactly 8 bytes: a shorter configuration is filled up with zeros, a longer
    // one is cut.
    const QByteArray frame =
        componiFrame(W_COMANDO, 1, 8, 1, true, INDIRIZZO_CONFIGURAZIONE_TIPO3, DatiFrame{configurazione, 0});
    const auto r = inviaComando(s, frame, ANNUNCIO_BREVE, d.scritture);
    return giudica(r, r.ok() && ecoChecksum(r.valore, frame));
}

Riscontro chiudiTipo3(const SessioneHid &s)
{
    // Unlike the kind 3 writes, this command has no checksum to echo and is confirmed by 0xA5.
    const auto r = invia(s, componiFrame(W_COMANDO, 0, 1, 1, false), ANNUNCIO_LUNGO);
    return giudica(r, r.ok() && conferma(r.valore));
}

} // namespace vardo
