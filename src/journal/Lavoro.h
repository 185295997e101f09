#pragma once

#include "common/Vocabolario.h"

#include <QDateTime>
#include <QMap>
#include <QString>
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

// Section name ("TV", "SAT", "DVD/TV2", "DDT") to the code name it held or
// received. A section the job knows nothing about is absent.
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
struct Lavoro {
    qint64 id = 0; // given by the journal when the job is recorded
    QDateTime ora; // when the job started (kept in UTC)
    Operazione operazione = Operazione::Programma;
    QString versioneCatalogo; // the catalogue's version text, when known
    // The catalogue entry the codes came from, when the job started from a lookup.
    QString marca;
    QString modello;
    std::optional<qint64> voce;
    int tipo = 0; // kind of remote 1, 2 or 3; 0 when no remote was identified
    QString identificativo;
    SezioniLavoro prima;   // what the remote held before the job wrote
    SezioniLavoro scelte;  // the codes asked for
    SezioniLavoro scritte; // what the job wrote
    SezioniLavoro dopo;    // what the remote held when read after the job
    int esito = -1;        // the run's result code (Esito); -1 when it never ran
    Verifica verifica = Verifica::Nessuna;
    qint64 durataMs = 0;
    QString fileTraccia; // the wire trace of the job, when one was written

    bool operator==(const Lavoro &) const = default;
};

// The words scripts and the journal read: "program", "read", "restore";
// "verified", "not verified", "could not verify", "none".
QString nomeOperazione(Operazione operazione);
std::optional<Operazione> operazioneDaNome(const QString &nome);
QString nomeVerifica(Verifica verifica);
std::optional<Verifica> verificaDaNome(const QString &nome);

} // namespace vardo
