#pragma once

#include "common/Vocabolario.h"
#include "programmer/Dialetto.h"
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

// What a command got back from the remote, whatever the command.
enum class Riscontro {
    Risposto,  // answered, and the answer passed its judgement
    Muto,      // an exchange of the command got no answer at all
    Rifiutato, // answered, but with a wrong echo or an answer that failed its judgement
};

// A command's outcome and the values it read; `valore` is meaningful only
// when the command was answered. The runs turn an outcome into the user's
// result code.
template <typename T> struct Letto {
    Riscontro riscontro = Riscontro::Risposto;
    T valore{};
    [[nodiscard]] bool ok() const { return riscontro == Riscontro::Risposto; }
};

// The command transaction: announce the count, check its echo, then exchange
// the command frame (whose byte 3 is set to the count). Refused when the echo
// is wrong (the command is then not sent); the command's answer otherwise.
[[nodiscard]] Letto<QByteArray> inviaComando(const SessioneHid &sessione, QByteArray comando, quint16 wa,
                                             RegolaConteggio regola);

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

// ---- the commands ----------------------------------------------------------
// Each builds its frame, runs the transaction and judges the answer. Those
// whose frames or answers depend on the kind take its dialect.

[[nodiscard]] Riscontro fineMessaggi(const SessioneHid &s);

// Kinds 1 and 2 answer command 6 or 1 at the respective attempt; the raw text
// (before trimming) when answered.
[[nodiscard]] Letto<QString> comandoIdentificativo(const SessioneHid &s, int tentativo);

// kind 1
[[nodiscard]] Letto<std::array<quint16, NUMERO_SEZIONI>> leggiIndirizziSezioni(const SessioneHid &s,
                                                                               const Dialetto &d);
inline constexpr int DIMENSIONE_CONFIGURAZIONE_TIPO1 = 64;
// A kind 1 block size is a power of two up to the configuration block's 64.
[[nodiscard]] bool dimensioneBloccoPossibile(int dimensione);
// A block size no remote can have is refused.
[[nodiscard]] Letto<quint8> leggiDimensioneBlocco(const SessioneHid &s);
[[nodiscard]] Riscontro scriviBlocco(const SessioneHid &s, const Dialetto &d, quint16 indirizzo,
                                     quint8 dimensione, const QByteArray &dati, qint32 inizio);
// An address of 0 is refused.
[[nodiscard]] Letto<quint16> leggiIndirizzoConfigurazione(const SessioneHid &s, const Dialetto &d);
// k bytes of memory, summed (kinds 1 and 2 answer command 1 so; k up to
// LETTURA_MASSIMA).
[[nodiscard]] Letto<QByteArray> leggiMemoria(const SessioneHid &s, quint16 indirizzo, quint8 k);
inline constexpr int LETTURA_MASSIMA = 254;
[[nodiscard]] Letto<std::array<QString, NUMERO_SEZIONI>> leggiNomiTipo1(const SessioneHid &s);
[[nodiscard]] Letto<quint16> interroga4(const SessioneHid &s, const Dialetto &d);
[[nodiscard]] Letto<quint16> interroga7(const SessioneHid &s, const Dialetto &d);

// kind 2
[[nodiscard]] Letto<QString> leggiSezioneTipo2(const SessioneHid &s, quint16 indirizzo);
[[nodiscard]] Riscontro cancella(const SessioneHid &s, const Dialetto &d, quint16 indirizzo);
[[nodiscard]] Riscontro scriviPezzo(const SessioneHid &s, const Dialetto &d, quint16 indirizzo,
                                    const QByteArray &immagine, qint32 inizio);

// kind 3
inline constexpr quint16 INDIRIZZO_CONFIGURAZIONE_TIPO3 = 0x6000;
[[nodiscard]] Letto<QByteArray> leggiConfigurazione(const SessioneHid &s);
[[nodiscard]] Letto<quint16> leggiOrigineDati(const SessioneHid &s, const Dialetto &d);
[[nodiscard]] Letto<std::array<quint16, NUMERO_SEZIONI>> leggiDeltaDati(const SessioneHid &s,
                                                                        const Dialetto &d, quint16 origine);
[[nodiscard]] Letto<QByteArray> leggiModello(const SessioneHid &s, quint16 indirizzo);
// k bytes of memory (k up to LETTURA_MASSIMA) with the command the state is
// read with; its answer carries no check.
[[nodiscard]] Letto<QByteArray> leggiMemoriaTipo3(const SessioneHid &s, quint16 indirizzo, quint8 k);
[[nodiscard]] Riscontro scriviBloccoTipo3(const SessioneHid &s, const Dialetto &d, quint16 indirizzo,
                                          const QByteArray &immagine, qint32 inizio);
[[nodiscard]] Riscontro scriviConfigurazione(const SessioneHid &s, const Dialetto &d,
                                             const QByteArray &configurazione);
[[nodiscard]] Riscontro chiudiTipo3(const SessioneHid &s);

} // namespace vardo
