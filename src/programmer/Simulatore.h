#pragma once

#include "programmer/DispositivoHid.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace vardo
{

// The simulated programmer: a device model that speaks the programmer's
// reports, with one remote of kind 1, 2 or 3 (or none) in front of it. It
// parses frames with its own code and shares nothing with the client side but
// the report interface. By default it never sleeps: time-outs cost no real
// time. At the real pace it takes the USB wire's millisecond per report and,
// where the remote says nothing, the frame's own time-out, as the real
// programmer does (the demo, so that a user sees the bar move and can cancel).
//
// How the remotes behave (what a run written against real hardware relies on):
// - Every frame is answered with exactly floor(t/8)+1 input reports, t being
//   the frame's last byte. A frame the remote does not understand (unknown
//   command, no remote, silent remote) is answered with t zero bytes.
// - A command the remote knows but that is malformed (wrong length, wrong
//   checksum, no announcement before it, announcement or byte 3 not matching
//   the frame's length, a frame time-out other than 2000 ms, an announcement
//   time-out other than the command's 2000 or 3000 ms) is refused with an
//   answer that fails its check. An announcement is exactly 6 bytes with
//   count 1, answer length 1 and a time-out of 2000 or 3000 ms.
// - Answers stay queued until read, also across handles.
// - Kind 1: sections at 0x1000, 0x1800, 0x2000, 0x2800, configuration block of
//   64 bytes at 0x0600, block size 32, big-endian values.
// - Kind 2: sections of 1 KiB at 0xE000 + 0x400*i; memory behaves like flash:
//   an erase sets 512 bytes to 0xFF and a write can only clear bits.
// - Kind 3: configuration (8 bytes) at 0x6000, whose byte 0 masks empty
//   sections (8, 16, 32, 64); the origin of the code image is kept
//   little-endian at 0x6010 (0x6100 initially); the image is an 8-byte header
//   of four little-endian sizes followed by the sections' data.
// How fast the simulated programmer answers: at once (tests, scripts), or at
// the pace of the USB wire and of the frames' time-outs.
enum class Passo { Immediato, Reale };

class Simulatore : public DispositivoHid
{
public:
    // tipo 1, 2 or 3: a remote of that kind, all sections empty; 0: a
    // programmer with no remote. Any other value is taken as 0.
    explicit Simulatore(int tipo);
    ~Simulatore() override;

    std::unique_ptr<CanaleHid> apri(std::uint16_t vendorId, std::uint16_t productId) override;

    void impostaPasso(Passo passo);

    // --- faults -----------------------------------------------------------
    // Counts of frames include announcements, synchronisation and end frames.
    struct Guasti {
        bool scollegato = false;           // no programmer at all
        std::optional<int> silenzioDopo;   // remote silent after N frames answered
        std::optional<int> scollegaDopo;   // programmer unplugged after N frames
        std::optional<int> rompiSerieOgni; // every Nth sync frame is not acknowledged
        // The announcement carries only the announced length, not the command,
        // so a wrong echo is aimed by that value (L-4, or L-5 for kind 3 writes):
        // announcements of this value are echoed wrong (value + 1), after the
        // first ecoErrataSalta of them have been echoed right.
        std::optional<std::uint8_t> ecoErrataAnnuncio;
        int ecoErrataSalta = 0;
        std::optional<std::uint8_t> checksumErrataComando;    // answers of this command fail their check...
        std::optional<std::uint16_t> checksumErrataIndirizzo; // ...only at this parameter, when given
        std::optional<int> scritturaRifiutataBlocco;          // the Nth write (0-based) is refused...
        int scritturaRifiutataVolte = 1;                      // ...this many times in a row...
        bool scritturaRifiutataSempre = false;                // ...or every time
        std::optional<int> rispostaCortaDopo;                 // after N frames answers lack their last report
        std::optional<int> spazzaturaDopo;                    // after N frames answers are garbage
        std::optional<int> programmatoreMutoDopo;             // after N frames the programmer sends no report
        // One-off faults: only the frames with these numbers (0-based, counted
        // like the thresholds above) are hit; every other frame is answered well.
        std::set<int> silenzioAlFrame;             // the remote says nothing (the programmer answers zeros)
        std::set<int> rifiutoAlFrame;              // the remote refuses the frame (a NAK), doing nothing
        std::set<int> spazzaturaAlFrame;           // the answer is garbage
        std::set<int> rispostaPersaAlFrame;        // the remote acts on the frame, but no report comes back
        std::map<int, QByteArray> rispostaAlFrame; // the remote answers these bytes instead, doing nothing
        // When a session that wrote to the remote closes, the remote loses
        // this section (0..3), once: a write that went well and does not
        // stay, which only a read-back afterwards can see.
        std::optional<int> sezionePersaAllaChiusura;
        // The same, for bytes: at these addresses the byte is XORed with the
        // value, and from this address this many bytes become 0 (a tail
        // zeroed, half a section erased), once.
        std::map<std::uint16_t, std::uint8_t> byteAlteratiAllaChiusura;
        std::optional<std::pair<std::uint16_t, int>> azzeratiAllaChiusura;
        // Garbage answers follow this pattern (a seed of their bytes);
        // nothing: the simulator's own.
        std::optional<std::uint32_t> semeSpazzatura;
        // Every Nth frame (the Nth, 2Nth, ...) loses its answer: the remote
        // acts on it, no report comes back.
        std::optional<int> rispostaPersaOgni;
    };
    Guasti &guasti();

    // The remote's session closes at the end-of-messages frame, at the next
    // synchronisation (the remote was taken away and shown again) and here,
    // when the remote leaves the programmer for good (the command is over).
    void chiudiSessione();

    // Identification text answered by the remote (8 characters, padded with
    // spaces or cut). Characters 4-5 are the major version: "00" makes a kind 1
    // remote that wants the update.
    void impostaIdentificativo(const QString &testo);
    QString identificativo() const;
    int tipo() const;

    // --- the remote's memory ------------------------------------------------
    // 64 KiB address space of the remote; layout per kind is the device's.
    QByteArray memoria() const;
    // File format: the line "VARDOSIM 1", the line "tipo <0-3>", the line
    // "identificativo <16 hex digits>", an empty line, then the 65536 bytes of
    // memory. carica() leaves the simulator untouched when the file is not
    // exactly that.
    bool salva(const QString &percorso) const;
    bool carica(const QString &percorso);

    // Puts contenuto into section i (0..3) the way a completed programming run
    // would leave it: kind 1 writes it at the section address and marks the
    // section loaded; kind 2 erases the 1 KiB area and stores the first 1024
    // bytes; kind 3 rebuilds the code image. An empty contenuto empties the
    // section. False (nothing changed) when there is no remote, the index is
    // out of range or the data does not fit.
    bool caricaSezione(int sezione, const QByteArray &contenuto);

    // What the remote holds in section i (0..3) as its name, "" when empty.
    QString nomeSezione(int sezione) const;

    // --- observation, for tests and benchmarks -----------------------------
    int frameRicevuti() const; // every frame received, all kinds
    int reportScritti() const;
    int reportLetti() const;
    // Reports still queued when a new handle was opened: answers the client
    // asked for and never read.
    int reportNonLetti() const;

private:
    struct Stato;
    class Canale;
    std::shared_ptr<Stato> d;
};

} // namespace vardo
