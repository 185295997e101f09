#pragma once

#include "app/RegistroFinestre.h"
#include "screens/Contesto.h"

#include <optional>

namespace vardo
{

class F_Main;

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

    Contesto &contesto() { return m_contesto; }
    RegistroFinestre &registro() { return m_registro; }
    F_Main &principale();

    // Creates and shows the start window; the catalogue loads once it is on screen.
    void avvia();

private:
    Contesto m_contesto;
    QString m_cartellaDesktop;
    RegistroFinestre m_registro{m_contesto};
};

} // namespace vardo
