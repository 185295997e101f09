#pragma once

// What program and read add to their run: the job journal and the simulated
// remote's faults. Kept apart from the commands so that they only call in.

#include "journal/Lavoro.h"
#include "programmer/Esito.h"
#include "programmer/Fabbrica.h"
#include "programmer/Rilevamento.h"
#include "programmer/SezioneProgramma.h"

#include <QElapsedTimer>
#include <QMap>
#include <QStringList>

namespace vardo::cli
{

// The options program and read take besides the device's: --journal FILE
// and --drop-section SECTION.
const QStringList &opzioniLavoro();

// --drop-section TV|SAT|DVD/TV2|DDT: the simulated remote loses that section
// when the session that programmed it closes. False (with the message
// printed) on a wrong value or without --simulate.
[[nodiscard]] bool applicaGuasti(const QMap<QString, QString> &opzioni, DescrizioneDispositivo &descrizione);

// The journal a command uses: --journal, else the one in the user's data folder.
QString percorsoGiornale(const QMap<QString, QString> &opzioni);

// One job of program or read, from its start to its record in the journal.
// The job never fails because of the journal: a record that cannot be
// written is told on standard error and the command ends as it would have.
class RegistrazioneLavoro
{
public:
    RegistrazioneLavoro(Operazione operazione, const QMap<QString, QString> &opzioni);

    // What the run learnt of the remote (kind, identification).
    Rilevamento rilevato;

    // scelte: the sections asked for (program); lette: the names read back
    // (read, when it succeeded).
    void registra(Esito esito, const Selezione &scelte, const Selezione &lette);

private:
    Lavoro m_lavoro;
    QString m_percorso;
    QElapsedTimer m_tempo;
};

} // namespace vardo::cli
