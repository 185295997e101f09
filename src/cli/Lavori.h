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

// The options of the journal commands: `flag` take no value, `conValore`
// one; anything else that starts with -- is refused (false), the rest are
// the positional arguments. An option given twice is refused too.
[[nodiscard]] bool leggiArgomenti(const QStringList &args, const QStringList &flag,
                                  const QStringList &conValore, QMap<QString, QString> &o,
                                  QStringList &posizionali);

// The journal a command uses: --journal, else the one in the user's data folder.
FonteGiornale fonteGiornale(const QMap<QString, QString> &opzioni);

// The job `id` of the journal the options name, read without creating or
// changing the journal: USCITA_OK, or (message printed) USCITA_RIFIUTO when
// there is no such job or no journal, USCITA_IO when it cannot be read.
[[nodiscard]] int lavoroDelGiornale(const QMap<QString, QString> &opzioni, qint64 id, Lavoro &lavoro);

// A job as the command line names it: its number in this counter's journal,
// or its uid, the one name a job has in every journal and on the shop's
// server (the numbers a server lists are the server's own).
struct ChiaveLavoro {
    qint64 numero = 0;
    QString uid;
    QString testo() const { return uid.isEmpty() ? QString::number(numero) : uid; }
};
// nullopt for anything but a positive number or a uid.
[[nodiscard]] std::optional<ChiaveLavoro> chiaveLavoro(const QString &argomento);

// The job the key names: by number in the journal the options name; by uid
// there, then, when a shop's journal is set and the job is not this
// counter's, on the server. Statuses as for the number.
[[nodiscard]] int lavoroDelGiornale(const QMap<QString, QString> &opzioni, const ChiaveLavoro &chiave,
                                    Lavoro &lavoro);

} // namespace vardo::cli
