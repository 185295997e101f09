#pragma once

#include "programmer/Esito.h"
#include "programmer/Trasporto.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vardo
{

// ---- the three dialects ----------------------------------------------------
// Everything that differs between the kinds of remote lives in this table;
// the commands below and the runs read it instead of testing the kind.

enum class OrdineByte { BigEndian, LittleEndian };

// Which count goes into a write frame's byte 3 and its announcement: the bytes
// from byte 4 to the end (L - 4) or to the byte before the answer length (L - 5).
enum class RegolaConteggio { MenoQuattro, MenoCinque };

struct Dialetto {
    int tipo;                  // 1, 2 or 3
    OrdineByte ordine;         // how the remote answers 16-bit values
    RegolaConteggio scritture; // the count rule of its write frames
    const char *estensione;    // extension of its data files
    bool fineMessaggi;         // a successful programming ends with fineMessaggi
};

// nullptr for a kind that does not exist.
[[nodiscard]] const Dialetto *dialetto(int tipo);

// A 16-bit value at `pos` of an answer, unsigned, in the kind's byte order.
[[nodiscard]] quint16 valore16(const Dialetto &d, const QByteArray &risposta, int pos);

// ---- frames ----------------------------------------------------------------

struct DatiFrame {
    QByteArrayView dati;
    qint32 inizio = 0; // positions outside `dati` are sent as 0
};

// The frame: L, w (big-endian), n, c, [x big-endian], [n, n data bytes],
// [checksum of byte 4 up to the byte before it], [t when not 0].
[[nodiscard]] QByteArray componiFrame(quint16 w, quint8 c, quint8 n, quint8 t, bool checksum,
                                      std::optional<quint16> x = std::nullopt,
                                      std::optional<DatiFrame> dati = std::nullopt);

// The sum of bytes from 4 to `fine` - 1, modulo 256.
[[nodiscard]] quint8 checksumFrame(const QByteArray &frame, qsizetype fine);

// The two frames sent without an announcement.
[[nodiscard]] QByteArray frameSincronizzazione();
[[nodiscard]] QByteArray frameFineMessaggi();

// The announcement of a command frame whose count is `conteggio`.
[[nodiscard]] QByteArray frameAnnuncio(quint16 wa, quint8 conteggio);

// The command transaction: announce the count, check its echo, then exchange
// the command frame (whose byte 3 is set to the count). nullopt when the echo
// is wrong (the command is then not sent) or the command got no answer.
[[nodiscard]] std::optional<QByteArray> inviaComando(const Collegamento &collegamento, QByteArray comando,
                                                     quint16 wa, RegolaConteggio regola);

// ---- answer judgements -----------------------------------------------------

[[nodiscard]] bool conferma(const QByteArray &risposta);     // byte 0 is 0xA5
[[nodiscard]] bool confermaFine(const QByteArray &risposta); // byte 0 is 100
[[nodiscard]] bool ecoChecksum(const QByteArray &risposta, const QByteArray &comando);
[[nodiscard]] bool sommaBlocco(const QByteArray &risposta, int k);

// Summed text: bytes 0..ultimo below `limite` are summed (and collected as
// characters into *testo); passes when the sum is not 0 and its low byte
// equals byte ultimo + 1.
[[nodiscard]] bool verificaTesto(const QByteArray &risposta, int ultimo, quint8 limite,
                                 QString *testo = nullptr);

// Trims spaces only (not other characters) from both ends.
[[nodiscard]] QString togliSpazi(const QString &testo);

// ---- the commands ----------------------------------------------------------
// Each builds its frame, runs the transaction and judges the answer, returning
// the failure code of its row of the command table.

[[nodiscard]] bool fineMessaggi(const Collegamento &c);

// Kinds 1 and 2 answer command 6 or 1 at the respective attempt; the raw text
// (before trimming) on success.
[[nodiscard]] std::optional<QString> comandoIdentificativo(const Collegamento &c, int tentativo);

// kind 1
[[nodiscard]] Risultato<std::array<quint16, 4>> leggiIndirizziSezioni(const Collegamento &c);
[[nodiscard]] Risultato<quint8> leggiDimensioneBlocco(const Collegamento &c);
[[nodiscard]] Esito scriviBlocco(const Collegamento &c, quint16 indirizzo, quint8 dimensione,
                                 const QByteArray &dati, qint32 inizio);
[[nodiscard]] Risultato<quint16> leggiIndirizzoConfigurazione(const Collegamento &c, Esito codice);
[[nodiscard]] Risultato<QByteArray> leggiMemoria(const Collegamento &c, quint16 indirizzo, quint8 k,
                                                 Esito codice);
[[nodiscard]] Risultato<std::array<QString, 4>> leggiNomiTipo1(const Collegamento &c);
[[nodiscard]] Risultato<quint16> interroga4(const Collegamento &c);
[[nodiscard]] Risultato<quint16> interroga7(const Collegamento &c);

// kind 2
[[nodiscard]] std::optional<QString> leggiSezioneTipo2(const Collegamento &c, quint16 indirizzo);
[[nodiscard]] bool cancella(const Collegamento &c, quint16 indirizzo);
[[nodiscard]] bool scriviPezzo(const Collegamento &c, quint16 indirizzo, const QByteArray &immagine,
                               qint32 inizio);

// kind 3
inline constexpr quint16 INDIRIZZO_CONFIGURAZIONE_TIPO3 = 0x6000;
[[nodiscard]] Risultato<QByteArray> leggiConfigurazione(const Collegamento &c);
[[nodiscard]] Risultato<quint16> leggiOrigineDati(const Collegamento &c);
[[nodiscard]] Risultato<std::array<quint16, 4>> leggiDeltaDati(const Collegamento &c, quint16 origine);
[[nodiscard]] Risultato<QByteArray> leggiModello(const Collegamento &c, quint16 indirizzo);
[[nodiscard]] Esito scriviBloccoTipo3(const Collegamento &c, quint16 indirizzo, const QByteArray &immagine,
                                      qint32 inizio);
[[nodiscard]] Esito scriviConfigurazione(const Collegamento &c, const QByteArray &configurazione);
[[nodiscard]] Esito chiudiTipo3(const Collegamento &c);

} // namespace vardo
