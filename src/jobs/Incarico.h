#pragma once

#include "journal/Giornale.h"
#include "programmer/DispositivoHid.h"
#include "programmer/Esito.h"
#include "programmer/Interfaccia.h"
#include "programmer/Rilevamento.h"
#include "programmer/SezioneProgramma.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vardo
{

// How a job runs and what its record says besides what the job itself learns.
struct ImpostazioniIncarico {
    Lingua lingua = Lingua::Italiano;
    // Program and restore read the remote back after a run that ended well
    // and compare it with what should be there.
    bool verifica = true;
    // The journal that records the job; none: the job is not recorded.
    std::optional<FonteGiornale> giornale;
    // Copied into the record as they are.
    QString fileTraccia;
    QString versioneCatalogo;
    QString marca;
    QString modello;
    std::optional<qint64> voce;
};

// What a job did, for the front end that ran it.
struct Resoconto {
    Operazione operazione = Operazione::Programma;
    // The run's result code (program: 0 on success; read: 6).
    Esito esito = Esito::Successo;
    Rilevamento rilevato;
    // Program and restore: what the remote held before the first write
    // (istantanea false when the run stopped before it was read).
    Selezione prima;
    bool istantanea = false;
    // Read: the names read. Program and restore: the names read back by the
    // verification.
    Selezione letti;
    Verifica verifica = Verifica::Nessuna;
    // Not verified: the sections that read back otherwise than expected.
    QStringList diverse;
    // Could not verify: the read-back's result code.
    Esito esitoVerifica = Esito::LetturaEseguita;
    // Restore: the sections the snapshot held that cannot be written back
    // (nothing there before, or no data file), each with why.
    QStringList nonRipristinabili;
    // Why the programmer is missing, when the device layer knows more.
    QString causa;
    // The record: its id, or why it was not written; a note to tell once
    // (a damaged journal set aside).
    std::optional<qint64> idRegistrato;
    QString erroreGiornale;
    QString avvisoGiornale;

    // The result a front end reports: the run's code, or the verification's
    // (18 not verified, 19 could not verify) after a run that ended well.
    [[nodiscard]] Esito esitoFinale() const;
};

// One job on the programmer: PROGRAMMA, LEGGI or a restore of a recorded
// snapshot, shared by the result windows and vardo-cli. A job runs its steps
// on the device, reports through the Interfaccia (status line, cancel,
// progress, yield), takes a snapshot before it writes, verifies after it and
// records itself in the journal; the job never fails because of the journal.
class Incarico
{
public:
    Incarico(DispositivoHid &dispositivo, Interfaccia &ui, bool &annullaRichiesto,
             ImpostazioniIncarico impostazioni = {});

    // Programs the chosen sections from the data files in cartellaFile.
    Resoconto programma(const Selezione &selezione, const QString &cartellaFile);
    // Reads the section names the remote holds.
    Resoconto leggi();
    // Writes back the sections a recorded job's snapshot held, to the same
    // remote (kind and identification), from the data files in cartellaFile.
    Resoconto ripristina(const Lavoro &lavoro, const QString &cartellaFile);

private:
    Resoconto scrivi(Operazione operazione, const Selezione &selezione, const QString &cartellaFile,
                     int tipoAtteso, const QString &identificativoAtteso, Resoconto r);
    void verifica(const Selezione &selezione, Resoconto &r);
    void registra(const Selezione &scelte, Resoconto &r);

    DispositivoHid &m_dispositivo;
    Interfaccia &m_ui;
    bool &m_annullaRichiesto;
    ImpostazioniIncarico m_impostazioni;
    QDateTime m_inizio;
    QElapsedTimer m_tempo;
};

// Whether a record holds a snapshot that a restore can write back.
[[nodiscard]] bool haIstantanea(const Lavoro &lavoro);

// What a restore of this record would write: section name -> code name, and
// the sections it cannot write (nothing there before, its name not read, or
// no data file in cartellaFile), each "NAME (why)" in `lingua`.
struct PianoRipristino {
    Selezione selezione;
    SezioniLavoro dascrivere;
    QStringList nonRipristinabili;
};
[[nodiscard]] PianoRipristino pianoRipristino(const Lavoro &lavoro, const QString &cartellaFile,
                                              Lingua lingua = Lingua::Inglese);

// The status line while the remote is read back.
[[nodiscard]] QString testoVerificaInCorso(Lingua lingua);
// The line that tells the verification's outcome, empty when there was none;
// `traduci` turns the fixed Italian texts into the interface language.
[[nodiscard]] QString rigaVerifica(const Resoconto &r,
                                   const std::function<QString(const QString &)> &traduci = {});

// How a section's name read from a remote is kept in the journal: the name,
// "" for an empty section, NOME_ILLEGGIBILE when the remote holds a code whose
// name could not be read.
inline const QString NOME_ILLEGGIBILE = QStringLiteral("?");
[[nodiscard]] SezioniLavoro sezioniLette(const Selezione &lette);

} // namespace vardo
