#pragma once

#include "programmer/DispositivoHid.h"

#include <QString>
#include <memory>

namespace vardo
{

class Simulatore;

// What PROGRAMMA and LEGGI talk to. Each command asks for the device before
// it starts and hands it back when it ends.
class SorgenteProgrammatore
{
public:
    virtual ~SorgenteProgrammatore() = default;
    virtual DispositivoHid &prepara() = 0;
    virtual void concludi() = 0;
};

// Lends one device that someone else owns, for every command.
class SorgenteFissa : public SorgenteProgrammatore
{
public:
    explicit SorgenteFissa(DispositivoHid &dispositivo) : m_dispositivo(dispositivo) {}
    DispositivoHid &prepara() override { return m_dispositivo; }
    void concludi() override {}

private:
    DispositivoHid &m_dispositivo;
};

// The programmer the settings name: "hidapi" (or no value) for the real one;
// "simulato1", "simulato2", "simulato3" for a simulated programmer with a
// remote of that kind, "simulato-vuoto" for one with no remote. A simulated
// remote's memory is kept in cartellaDati (the user's data folder, never the
// program folder): loaded before and saved after every command. A trace
// file, when given, records every report.
class SorgenteConfigurata : public SorgenteProgrammatore
{
public:
    SorgenteConfigurata(const QString &programmatore, const QString &traccia, const QString &cartellaDati);
    ~SorgenteConfigurata() override;

    DispositivoHid &prepara() override;
    void concludi() override;

    // -1 for the real programmer, else the simulated remote's kind (0: none).
    int tipoSimulato() const { return m_tipo; }
    // The file that keeps the simulated remote's memory; empty for hidapi.
    QString fileMemoria() const;

private:
    int m_tipo = -1;
    QString m_traccia;
    QString m_cartellaDati;
    std::unique_ptr<Simulatore> m_simulatore;
    std::unique_ptr<DispositivoHid> m_hidapi;
    std::unique_ptr<DispositivoHid> m_tracciato;
};

// The trace file: VARDO_TRACE from the environment, else the setting.
QString fileTraccia(const QString &impostazione);

} // namespace vardo
