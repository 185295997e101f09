#include "programmer/Protocollo.h"

namespace vardo
{

namespace
{

constexpr Dialetto DIALETTI[] = {
    {1, OrdineByte::BigEndian, RegolaConteggio::MenoQuattro, ".new", true},
    {2, OrdineByte::BigEndian, RegolaConteggio::MenoQuattro, ".dat", true},
    {3, OrdineByte::LittleEndian, RegolaConteggio::MenoCinque, ".mic", false},
};
const Dialetto &TIPO1 = DIALETTI[0];
const Dialetto &TIPO2 = DIALETTI[1];
const Dialetto &TIPO3 = DIALETTI[2];

// Every command frame carries this time-out, except the synchronisation and
// end-of-messages frames.
constexpr quint16 W_COMANDO = 2000;
constexpr quint16 ANNUNCIO_BREVE = 2000;
constexpr quint16 ANNUNCIO_LUNGO = 3000;

quint8 byteA(const QByteArray &b, qsizetype i)
{
    return static_cast<quint8>(b.at(i));
}

// Latin-1 keeps every byte as one character; the names the remotes hold are
// plain ASCII base names.
QString caratteri(const QByteArray &risposta, int inizio, int quanti)
{
    return togliSpazi(QString::fromLatin1(risposta.constData() + inizio, quanti));
}

// Sends a command with the ordinary (L - 4) count.
std::optional<QByteArray> invia(const Collegamento &c, QByteArray comando, quint16 wa)
{
    return inviaComando(c, std::move(comando), wa, RegolaConteggio::MenoQuattro);
}

} // namespace

const Dialetto *dialetto(int tipo)
{
    for (const Dialetto &d : DIALETTI)
        if (d.tipo == tipo)
            return &d;
    return nullptr;
}

quint16 valore16(const Dialetto &d, const QByteArray &risposta, int pos)
{
    const quint16 primo = byteA(risposta, pos);
    const quint16 secondo = byteA(risposta, pos + 1);
    return d.ordine == OrdineByte::BigEndian ? quint16(primo * 256 + secondo)
                                             : quint16(primo + secondo * 256);
}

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
            f.append(pos >= 0 && pos < dati->dati.size() ? dati->dati[pos] : '\0');
        }
    }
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

QByteArray frameAnnuncio(quint16 wa, quint8 conteggio)
{
    return componiFrame(wa, conteggio, 1, 1, false);
}

std::optional<QByteArray> inviaComando(const Collegamento &collegamento, QByteArray comando, quint16 wa,
                                       RegolaConteggio regola)
{
    const int sottrai = regola == RegolaConteggio::MenoQuattro ? 4 : 5;
    const quint8 conteggio = quint8(comando.size() - sottrai);
    comando[3] = char(conteggio);
    const std::optional<QByteArray> eco = scambia(collegamento, frameAnnuncio(wa, conteggio));
    if (!eco || byteA(*eco, 0) != conteggio)
        return std::nullopt;
    return scambia(collegamento, comando);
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
    return !r.isEmpty() && comando.size() >= 2 && byteA(r, 0) == byteA(comando, comando.size() - 2);
}

bool sommaBlocco(const QByteArray &r, int k)
{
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
        if (b >= limite)
            continue;
        somma += b;
        raccolto.append(QChar::fromLatin1(char(b)));
    }
    if (testo)
        *testo = raccolto;
    return somma != 0 && (somma & 0xFF) == byteA(r, ultimo + 1);
}

QString togliSpazi(const QString &testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo[inizio] == u' ')
        ++inizio;
    while (fine > inizio && testo[fine - 1] == u' ')
        --fine;
    return testo.mid(inizio, fine - inizio);
}

// ---- commands ----------------------------------------------------------------

bool fineMessaggi(const Collegamento &c)
{
    const std::optional<QByteArray> r = scambia(c, frameFineMessaggi());
    return r && confermaFine(*r);
}

std::optional<QString> comandoIdentificativo(const Collegamento &c, int tentativo)
{
    const quint8 comando = tentativo == 0 ? 6 : 1;
    const auto r = invia(c, componiFrame(W_COMANDO, comando, 1, 9, false, 0xFFB0), ANNUNCIO_LUNGO);
    QString testo;
    if (!r || !verificaTesto(*r, 7, 127, &testo))
        return std::nullopt;
    return testo;
}

Risultato<std::array<quint16, 4>> leggiIndirizziSezioni(const Collegamento &c)
{
    const auto r = invia(c, componiFrame(W_COMANDO, 5, 1, 9, false), ANNUNCIO_LUNGO);
    if (!r || !verificaTesto(*r, 7, 255))
        return {Esito::FileNonTrovato, {}};
    Risultato<std::array<quint16, 4>> esito;
    for (int i = 0; i < 4; ++i)
        esito.valore[std::size_t(i)] = valore16(TIPO1, *r, 2 * i);
    return esito;
}

Risultato<quint8> leggiDimensioneBlocco(const Collegamento &c)
{
    const auto r = invia(c, componiFrame(W_COMANDO, 9, 1, 1, false), ANNUNCIO_BREVE);
    // A block size of 0 would never move the writer forward, and one above
    // 245 makes a write frame longer than its one-byte length field can say
    // (10 bytes of frame around the data): either answer is unusable.
    constexpr int MASSIMO_BLOCCO = 255 - 10;
    if (!r || byteA(*r, 0) == 0 || byteA(*r, 0) > MASSIMO_BLOCCO)
        return {Esito::FileNonTrovato, 0};
    return {Esito::Successo, byteA(*r, 0)};
}

Esito scriviBlocco(const Collegamento &c, quint16 indirizzo, quint8 dimensione, const QByteArray &dati,
                   qint32 inizio)
{
    const QByteArray frame =
        componiFrame(W_COMANDO, 3, dimensione, 1, true, indirizzo, DatiFrame{dati, inizio});
    const auto r = inviaComando(c, frame, ANNUNCIO_BREVE, TIPO1.scritture);
    return r && conferma(*r) ? Esito::Successo : Esito::FileNonTrovato;
}

Risultato<quint16> leggiIndirizzoConfigurazione(const Collegamento &c, Esito codice)
{
    const auto r = invia(c, componiFrame(W_COMANDO, 10, 1, 2, false), ANNUNCIO_LUNGO);
    if (!r)
        return {codice, 0};
    const quint16 indirizzo = valore16(TIPO1, *r, 0);
    if (indirizzo == 0)
        return {codice, 0};
    return {Esito::Successo, indirizzo};
}

Risultato<QByteArray> leggiMemoria(const Collegamento &c, quint16 indirizzo, quint8 k, Esito codice)
{
    const auto r = invia(c, componiFrame(W_COMANDO, 1, 1, quint8(k + 1), false, indirizzo), ANNUNCIO_LUNGO);
    if (!r || !sommaBlocco(*r, k))
        return {codice, {}};
    return {Esito::Successo, r->left(k)};
}

Risultato<std::array<QString, 4>> leggiNomiTipo1(const Collegamento &c)
{
    const char tre = 3;
    const auto r = invia(
        c, componiFrame(W_COMANDO, 13, 1, 33, false, std::nullopt, DatiFrame{QByteArrayView(&tre, 1), 0}),
        ANNUNCIO_LUNGO);
    if (!r)
        return {Esito::FileNonTrovato, {}};
    Risultato<std::array<QString, 4>> esito;
    for (int i = 0; i < 4; ++i)
        esito.valore[std::size_t(i)] = caratteri(*r, 8 * i, 8);
    return esito;
}

namespace
{
Risultato<quint16> interroga(const Collegamento &c, quint8 comando)
{
    const auto r = invia(c, componiFrame(W_COMANDO, comando, 1, 2, false), ANNUNCIO_BREVE);
    if (!r)
        return {Esito::FileNonTrovato, 0};
    return {Esito::Successo, valore16(TIPO1, *r, 0)};
}
} // namespace

Risultato<quint16> interroga4(const Collegamento &c)
{
    return interroga(c, 4);
}

Risultato<quint16> interroga7(const Collegamento &c)
{
    return interroga(c, 7);
}

std::optional<QString> leggiSezioneTipo2(const Collegamento &c, quint16 indirizzo)
{
    const auto r = invia(c, componiFrame(W_COMANDO, 1, 1, 26, false, indirizzo), ANNUNCIO_LUNGO);
    if (!r || !sommaBlocco(*r, 25))
        return std::nullopt;
    return caratteri(*r, 0, 25);
}

bool cancella(const Collegamento &c, quint16 indirizzo)
{
    const auto r =
        inviaComando(c, componiFrame(W_COMANDO, 2, 1, 1, true, indirizzo), ANNUNCIO_LUNGO, TIPO2.scritture);
    return r && conferma(*r);
}

bool scriviPezzo(const Collegamento &c, quint16 indirizzo, const QByteArray &immagine, qint32 inizio)
{
    const QByteArray frame = componiFrame(W_COMANDO, 3, 64, 1, true, indirizzo, DatiFrame{immagine, inizio});
    const auto r = inviaComando(c, frame, ANNUNCIO_BREVE, TIPO2.scritture);
    return r && conferma(*r);
}

Risultato<QByteArray> leggiConfigurazione(const Collegamento &c)
{
    const auto r =
        invia(c, componiFrame(W_COMANDO, 2, 1, 9, false, INDIRIZZO_CONFIGURAZIONE_TIPO3), ANNUNCIO_BREVE);
    if (!r)
        return {Esito::ErroreConfigurazione, {}};
    return {Esito::Successo, r->left(8)};
}

Risultato<quint16> leggiOrigineDati(const Collegamento &c)
{
    const auto r = invia(c, componiFrame(W_COMANDO, 4, 1, 2, false), ANNUNCIO_LUNGO);
    if (!r)
        return {Esito::ErroreOrigine, 0};
    return {Esito::Successo, valore16(TIPO3, *r, 0)};
}

Risultato<std::array<quint16, 4>> leggiDeltaDati(const Collegamento &c, quint16 origine)
{
    const auto r = invia(c, componiFrame(W_COMANDO, 2, 1, 6, false, origine), ANNUNCIO_BREVE);
    if (!r)
        return {Esito::ErroreDelta, {}};
    return {Esito::Successo, {valore16(TIPO3, *r, 0), valore16(TIPO3, *r, 2), valore16(TIPO3, *r, 4), 0}};
}

Risultato<QByteArray> leggiModello(const Collegamento &c, quint16 indirizzo)
{
    const auto r = invia(c, componiFrame(W_COMANDO, 2, 1, 9, false, indirizzo), ANNUNCIO_BREVE);
    if (!r)
        return {Esito::ErroreModelli, {}};
    return {Esito::Successo, r->left(8)};
}

Esito scriviBloccoTipo3(const Collegamento &c, quint16 indirizzo, const QByteArray &immagine, qint32 inizio)
{
    const QByteArray frame = componiFrame(W_COMANDO, 1, 32, 1, true, indirizzo, DatiFrame{immagine, inizio});
    const auto r = inviaComando(c, frame, ANNUNCIO_BREVE, TIPO3.scritture);
    return r && ecoChecksum(*r, frame) ? Esito::Successo : Esito::ErroreProgrammazione;
}

Esito scriviConfigurazione(const Collegamento &c, const QByteArray &configurazione)
{
    const QByteArray frame =
        componiFrame(W_COMANDO, 1, 8, 1, true, INDIRIZZO_CONFIGURAZIONE_TIPO3, DatiFrame{configurazione, 0});
    const auto r = inviaComando(c, frame, ANNUNCIO_BREVE, TIPO3.scritture);
    return r && ecoChecksum(*r, frame) ? Esito::Successo : Esito::ErroreProgrammazione;
}

Esito chiudiTipo3(const Collegamento &c)
{
    const auto r = invia(c, componiFrame(W_COMANDO, 0, 1, 1, false), ANNUNCIO_LUNGO);
    return r && conferma(*r) ? Esito::Successo : Esito::ErroreProgrammazione;
}

} // namespace vardo
