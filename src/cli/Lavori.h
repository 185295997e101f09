#pragma once

// What the programmer commands add to their run: the job journal and the
// simulated remote's faults.

#include "journal/Giornale.h"
#include "programmer/Esito.h"
#include "programmer/Fabbrica.h"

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
FonteGiornale fonteGiornale(const QMap<QString, QString> &opzioni);

// The job `id` of the journal the options name, read without creating or
// changing the journal: USCITA_OK, or (message printed) USCITA_RIFIUTO when
// there is no such job or no journal, USCITA_IO when it cannot be read.
[[nodiscard]] int lavoroDelGiornale(const QMap<QString, QString> &opzioni, qint64 id, Lavoro &lavoro);

} // namespace vardo::cli
