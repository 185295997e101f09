#pragma once

#include "programmer/DispositivoHid.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace vardo {

// The simulated programmer: a device model that speaks the programmer's
// reports, with one remote of kind 1, 2 or 3 (or none) in front of it. It
// parses frames with its own code and shares nothing with the client side but
// the report interface. It never sleeps: time-outs cost no real time.
class Simulatore : public DispositivoHid {
public:
    // tipo 1, 2 or 3: a remote of that kind; 0: a programmer with no remote.
    explicit Simulatore(int tipo);
    ~Simulatore() override;

    std::unique_ptr<CanaleHid> apri(std::uint16_t vendorId, std::uint16_t productId) override;

    // --- faults -----------------------------------------------------------
    struct Guasti {
        bool scollegato = false;                    // no programmer at all
        std::optional<int> silenzioDopo;            // remote silent after N frames answered
        std::optional<int> scollegaDopo;            // programmer unplugged after N frames
        std::optional<int> rompiSerieOgni;          // every Nth sync frame is not acknowledged
        std::optional<std::uint8_t> ecoErrataComando;   // wrong announcement echo for this command code
        std::optional<std::uint8_t> checksumErrataComando;  // answers of this command fail their check
        std::optional<int> scritturaRifiutataBlocco;    // the Nth write (0-based) is refused...
        bool scritturaRifiutataSempre = false;      // ...every time, not just once
        std::optional<int> rispostaCortaDopo;       // after N frames answers are cut short
        std::optional<int> spazzaturaDopo;          // after N frames answers are garbage
    };
    Guasti &guasti();

    // Identification text answered by the remote (8 characters, padded).
    void impostaIdentificativo(const QString &testo);

    // --- the remote's memory ------------------------------------------------
    // 64 KiB address space of the remote; layout per kind is the device's.
    QByteArray memoria() const;
    bool salva(const QString &percorso) const;
    bool carica(const QString &percorso);

    // What the remote holds in section i (0..3) as its name, "" when empty.
    QString nomeSezione(int sezione) const;

    // --- observation, for tests and benchmarks -----------------------------
    int frameRicevuti() const;      // every frame received, all kinds
    int reportScritti() const;
    int reportLetti() const;

private:
    struct Stato;
    std::shared_ptr<Stato> d;
};

}  // namespace vardo
