#pragma once

#include "app/RegistroFinestre.h"
#include "screens/Contesto.h"

#include <memory>
#include <optional>

namespace vardo
{

class F_Main;
class InvioSottofondo;

// Where the program runs; every field has the platform's default when unset,
// so that tests can put the program folder, the settings, the desktop and the
// language wherever they like.
struct OpzioniAvvio {
    std::optional<QString> cartellaProgramma; // default: the executable's folder
    std::optional<QString> fileUtente;        // default: the user's vardo.ini
    std::optional<QString> cartellaDesktop;   // default: the platform's desktop folder
    std::optional<Lingua> lingua;             // default: the system's display language
};

// The program: its context (state, settings, catalogue) and its windows.
class Applicazione
{
public:
    explicit Applicazione(const OpzioniAvvio &opzioni = {});
    ~Applicazione();

    Contesto &contesto() { return m_contesto; }
    RegistroFinestre &registro() { return m_registro; }
    F_Main &principale();

    // Creates and shows the start window; the catalogue loads once it is on
    // screen. With a shop's journal set, this counter's jobs are sent to it
    // from then on, in the background.
    void avvia();
    // The background sender; nullptr without a shop's journal.
    InvioSottofondo *invio() { return m_invio.get(); }

private:
    Contesto m_contesto;
    QString m_cartellaDesktop;
    RegistroFinestre m_registro{m_contesto};
    std::unique_ptr<InvioSottofondo> m_invio;
};

} // namespace vardo
