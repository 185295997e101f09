#pragma once

#include "programmer/InterfacciaTesto.h"

namespace vardo::cli
{

// The terminal's way to stop a job: SIGINT, SIGTERM or SIGHUP. The first
// asks the job to stop where that is safe (while it waits for the remote or
// before its first write; once writing has begun the run and its
// verification finish); a second stops it at the next exchange. Either way
// the job records itself and keeps the simulated remote's state.
class InterfacciaTerminale : public InterfacciaTesto
{
public:
    // Installs the handlers for the life of this object.
    InterfacciaTerminale();
    ~InterfacciaTerminale() override;
    InterfacciaTerminale(const InterfacciaTerminale &) = delete;
    InterfacciaTerminale &operator=(const InterfacciaTerminale &) = delete;

    bool chiusuraRichiesta() const override;
    bool arrestoImmediato() const override;
    void cedi() override;

    // The first signal received, 0 when none.
    [[nodiscard]] static int segnale();

private:
    void annunciaSegnali() const;
    mutable int m_annunciati = 0;
};

} // namespace vardo::cli
