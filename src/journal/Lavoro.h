#pragma once

#include "common/Vocabolario.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace vardo
{

// What a job did to the remote in front of the programmer.
enum class Operazione { Programma, Leggi, Ripristina };

// How the job's read-back after the session compared with what it wrote.
enum class Verifica {
    Nessuna,         // the job does not verify (a read), or stopped before
    Verificata,      // every written section read back as written
    NonVerificata,   // a section read back differs from what was written
    NonVerificabile, // the read-back itself failed
};

// An outcome's place in a table of its four texts, in the order above.
constexpr int indiceVerifica(Verifica v)
{
    return static_cast<int>(v);
}

// Section name ("TV", "SAT", "DVD/TV2", "DDT") to what it held or received,
// in one unit per map: code digits ("123") in the stages of a job, the names
// read from the remote ("ZV123 TV PROVA") in the maps of names. "" is an
// empty section, "?" (CODICE_IGNOTO) one that holds something whose code
// could not be told; a section the job knows nothing about is absent.
using SezioniLavoro = QMap<QString, QString>;

// The names the journal and its readers use for the four sections, in order.
inline const QStringList &nomiSezioniLavoro()
{
    static const QStringList nomi = [] {
        QStringList n;
        for (Sezione s : SEZIONI)
            n << nomeSezione(s);
        return n;
    }();
    return nomi;
}

// One job as the journal keeps it.
// A section that holds a code this record cannot name (its name was not
// read, or is no data file's name).
inline const QString CODICE_IGNOTO = QStringLiteral("?");

struct Lavoro {
    qint64 id = 0; // the number the dealer sees, given by the journal when the job is recorded
    // Unique across journals and machines, given by the job: a record sent
    // or written twice is stored once.
    QString uid;
    QDateTime ora; // when the job started (kept in UTC)
    Operazione operazione = Operazione::Programma;
    QString versioneCatalogo; // the catalogue's version text, when known
    // The catalogue entry the codes came from, when the job started from a lookup.
    QString marca;
    QString modello;
    std::optional<qint64> voce;
    int tipo = 0; // kind of remote 1, 2 or 3; 0 when no remote was identified
    // The Vardo remote family the job programmed for, as its result window
    // names it ("BestQuarn"); empty when not known (a read, vardo-cli, an
    // older record). The kind does not tell it: one kind serves several.
    QString famiglia;
    QString identificativo;
    SezioniLavoro prima;     // the codes the remote held before the job wrote
    SezioniLavoro scelte;    // the codes asked for
    SezioniLavoro scritte;   // the codes the job wrote
    SezioniLavoro dopo;      // the codes the remote held when read after the job (or by a read)
    SezioniLavoro nomiPrima; // the names read before the job wrote
    SezioniLavoro nomiDopo;  // the names read after the job (or by a read)
    // The job's outcome (Esito), the same every front end shows: a run that
    // ended well but did not verify is 18 or 19 here; -1 when it never ran.
    int esito = -1;
    Verifica verifica = Verifica::Nessuna;
    QStringList diverse; // not verified, or not restored: the sections concerned
    qint64 durataMs = 0;
    QString fileTraccia; // the wire trace of the job, when one was written
    // The counter that ran the job, as the shop's journal names it (its
    // login role); empty in a counter's own journal, where it is this one.
    QString banco;
    // Set by a reader for a record it could not read back whole, in English:
    // why ("record 12: its kind 99999999999 is none this program knows"), or
    // for a stretch of the file that cannot be read at all, which numbers it
    // covers. Only `id` means something then: the record's number, or the
    // lowest of the stretch, so that paging goes on below it. Empty for a
    // sound record; never stored.
    QString illeggibile;

    bool operator==(const Lavoro &) const = default;
};

// The words scripts and the journal read: "program", "read", "restore";
// "verified", "not verified", "could not verify", "none".
QString nomeOperazione(Operazione operazione);
std::optional<Operazione> operazioneDaNome(const QString &nome);
QString nomeVerifica(Verifica verifica);
std::optional<Verifica> verificaDaNome(const QString &nome);

} // namespace vardo
