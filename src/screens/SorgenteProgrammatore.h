#pragma once

#include "programmer/DispositivoHid.h"
#include "programmer/Fabbrica.h"

#include <QString>
#include <memory>

namespace vardo
{

// What PROGRAMMA and LEGGI talk to: each job asks for a device ready for
// it, and concludes it itself.
class SorgenteProgrammatore
{
public:
    virtual ~SorgenteProgrammatore() = default;
    virtual Preparazione prepara() = 0;
    // Why no command can run at all (a setting names no programmer this
    // program knows); empty when commands can run.
    virtual QString errore() const { return {}; }
    // The file the commands' wire trace goes to; empty: none.
    virtual QString fileTraccia() const { return {}; }
};

// Lends one device that someone else owns, for every command.
class SorgenteFissa : public SorgenteProgrammatore
{
public:
    explicit SorgenteFissa(DispositivoHid &dispositivo) : m_dispositivo(dispositivo) {}
    Preparazione prepara() override { return prestaDispositivo(m_dispositivo); }

private:
    DispositivoHid &m_dispositivo;
};

// The programmer the settings name (see descrizioneDaImpostazione). A value
// it does not know runs nothing: errore() names it, rather than silently
// take the real programmer or pretend a remote is there. A simulated remote's memory is kept in cartellaDati
// (the user's data folder, never the program folder): loaded before and saved after every command. The trace
// file comes from VARDO_TRACE, else from the `traccia` setting given here. The demo runs the simulated
// programmer at the real pace (passo), so that the bar moves and ANNULLA can be tried.
class SorgenteConfigurata : public SorgenteProgrammatore
{
public:
    SorgenteConfigurata(const QString &programmatore, const QString &traccia, const QString &cartellaDati,
                        Passo passo = Passo::Immediato);
    ~SorgenteConfigurata() override;

    Preparazione prepara() override;

    // The `sezione_persa` setting: a simulated remote loses this section
    // (TV, SAT, DVD/TV2 or DDT) when the session that programmed it closes,
    // so that the demo can show a failed verification. Any other value, or
    // the real programmer, changes nothing.
    void perdiSezione(const QString &sezione);

    // The file that keeps the simulated remote's memory; empty for hidapi.
    QString fileMemoria() const;

    QString errore() const override { return m_errore; }
    QString fileTraccia() const override { return m_descrizione.fileTraccia; }

private:
    QString m_errore;
    DescrizioneDispositivo m_descrizione;
    QString m_cartellaDati;
};

} // namespace vardo
