#pragma once

#include "journal/Giornale.h"
#include "programmer/DispositivoHid.h"
#include "programmer/Esito.h"
#include "programmer/Fabbrica.h"
#include "programmer/Interfaccia.h"
#include "programmer/Rilettura.h"
#include "programmer/Rilevamento.h"
#include "programmer/SezioneProgramma.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace vardo
{

// How a job gets its programmer: a device ready for one job (the one
// factory, preparaDispositivo, behind it), or why there is none.
using PreparaDispositivo = std::function<Preparazione()>;

// Everything a front end knows when it starts a job: the settings or the
// options, the dealer's lookup. The job decides the rest.
struct ImpostazioniIncarico {
    Lingua lingua = Lingua::Italiano;
    // Program and restore read the remote back after a run that ended well
    // and compare it with what should be there.
    bool verifica = true;
    // The programmer, prepared at the start of the job and concluded at its
    // end (the simulated remote's memory kept, the trace checked).
    PreparaDispositivo prepara;
    // The program folder: the data files and the catalogue's version.
    QString cartellaProgramma;
    // The journal that records the job; none: the job is not recorded.
    std::optional<FonteGiornale> giornale;
    // The catalogue entry the codes came from, copied into the record.
    QString marca;
    QString modello;
    std::optional<qint64> voce;
    // The Vardo remote family of the window the dealer programs from
    // ("BestQuarn"), copied into the record of a program run; empty when the
    // front end knows none. A read records none (the remote in front may be
    // of any family); a restore keeps the family of the job it undoes.
    QString famiglia;
};

// What a restore of a record would write back, computed once by
// Incarico::pianoRipristino and shown to the dealer before it runs.
struct PianoRipristino {
    Lavoro lavoro;
    // NienteDaRipristinare when nothing can be written (no snapshot, or no
    // section of it can be written back): the remote is not touched.
    Esito rifiuto = Esito::Successo;
    // The sections to write: section name -> code.
    Selezione selezione;
    SezioniLavoro dascrivere;
    // The sections of the snapshot that cannot be written back, each
    // "NAME (why)" in the plan's language.
    QStringList nonRipristinabili;
    [[nodiscard]] bool possibile() const { return rifiuto == Esito::Successo; }
};

// What a job did, for the front end that ran it.
struct Resoconto {
    Operazione operazione = Operazione::Programma;
    // The device could not be prepared: nothing ran, nothing was recorded.
    // Why, in English; erroreDiFile when a state or trace file failed.
    QString erroreDispositivo;
    bool erroreDiFile = false;
    // The run's result code (program: 0 on success; read: 6).
    Esito esito = Esito::Successo;
    Rilevamento rilevato;
    // Program and restore: what the remote held before the first write
    // (istantanea false when the run stopped before it was read).
    Selezione prima;
    bool istantanea = false;
    // The run wrote (or started to write) to the remote.
    bool scritturaIniziata = false;
    // The user stopped the job: before its first write (a cancel), or at
    // the next exchange after writing began (interrupted).
    bool fermato = false;
    // Read: the names read. Program and restore: the names read back by the
    // verification.
    Selezione letti;
    Verifica verifica = Verifica::Nessuna;
    // Not verified: the sections (or areas: "configurazione",
    // "aggiornamento") that read back otherwise than written or expected.
    QStringList diverse;
    // Could not verify the bytes: the sections and areas whose bytes the
    // remote would not give back with confidence (their names were checked).
    QStringList nonLeggibili;
    // What the run wrote, as it sent it, and the waiting it left to the
    // read-back.
    Scritto scritto;
    // Could not verify: the read-back's result code.
    Esito esitoVerifica = Esito::LetturaEseguita;
    // Restore: the sections the snapshot held that were not written back,
    // each with why.
    QStringList nonRipristinabili;
    // Why the programmer is missing, when the device layer knows more.
    QString causa;
    // The device's end: the simulated remote's memory could not be kept (the
    // remote is as it was before the job), the trace lost lines.
    bool memoriaNonSalvata = false;
    bool tracciaPersa = false;
    QString fileTraccia;
    // The record: the job's identifier, its number or why it was not
    // written; a note to tell once (a damaged journal set aside).
    QString uid;
    std::optional<qint64> idRegistrato;
    QString erroreGiornale;
    QString avvisoGiornale;

    // Whether the job ran at all (the device was prepared).
    [[nodiscard]] bool eseguito() const { return erroreDispositivo.isEmpty(); }
    // The job's one outcome, which every front end shows and acts on and the
    // journal records: the run's code, unless the job stopped half way (23),
    // the remote's memory was not kept (24), the read-back did not confirm
    // the run (18, 19) or a restore did not bring the snapshot back (22).
    [[nodiscard]] Esito esitoFinale() const;
    // The sections the outcome is about: those that differ, or that a
    // restore could not bring back.
    [[nodiscard]] QStringList sezioniInCausa() const;
};

// One job on the programmer: PROGRAMMA, LEGGI or a restore of a recorded
// snapshot, shared by the result windows, the history window and vardo-cli.
// The job owns its frame: it prepares the device, runs its steps on it
// reporting through the Interfaccia (status line, cancel, progress, yield),
// takes a snapshot before it writes, verifies after it, concludes the device
// and records itself; the job never fails because of the journal.
//
// Stopping: a close request (Interfaccia::chiusuraRichiesta) stops the job
// only while nothing has been written yet; once writing has begun the run
// and its verification finish. Only Interfaccia::arrestoImmediato stops it
// at the next exchange after that, and the record then says "interrupted".
class Incarico
{
public:
    Incarico(Interfaccia &ui, bool &annullaRichiesto, ImpostazioniIncarico impostazioni);
    // A device that someone else owns (tests, benchmarks), lent to the job.
    Incarico(DispositivoHid &dispositivo, Interfaccia &ui, bool &annullaRichiesto,
             ImpostazioniIncarico impostazioni = {});
    ~Incarico();

    // Programs the chosen sections from the program folder's data files.
    Resoconto programma(const Selezione &selezione);
    // Reads the section names the remote holds.
    Resoconto leggi();
    // Writes back what the plan says, to the same remote (kind and
    // identification). A plan that is not possible runs nothing.
    Resoconto ripristina(const PianoRipristino &piano);

    // Whether and what a restore of this record can write back, from the
    // data files of the program folder; the one place that decides it.
    [[nodiscard]] static PianoRipristino
    pianoRipristino(const Lavoro &lavoro, const QString &cartellaProgramma, Lingua lingua = Lingua::Inglese);

    // Codes a data file name can hold: digits, letters and a few marks, at
    // most LUNGHEZZA_MASSIMA_CODICE characters. A job refuses any other
    // before it sends anything.
    static constexpr int LUNGHEZZA_MASSIMA_CODICE = 64;
    [[nodiscard]] static bool codiceAmmesso(const QString &codice);

private:
    Resoconto scrivi(Operazione operazione, const Selezione &selezione, int tipoAtteso,
                     const QString &identificativoAtteso, Resoconto r);
    void verifica(const Selezione &selezione, Resoconto &r);
    bool prepara(Resoconto &r);
    void concludi(Resoconto &r);
    void registra(const Selezione &scelte, Resoconto &r);
    void valutaRipristino(const PianoRipristino &piano, Resoconto &r) const;

    class InterfacciaIncarico;
    std::unique_ptr<InterfacciaIncarico> m_interfaccia;
    Interfaccia &m_ui;
    bool &m_annullaRichiesto;
    ImpostazioniIncarico m_impostazioni;
    std::unique_ptr<DispositivoPronto> m_pronto;
    const PianoRipristino *m_piano = nullptr; // the restore that runs, if one does
    DispositivoHid *m_dispositivo = nullptr;
    bool m_scritturaIniziata = false;
    QDateTime m_inizio;
    QElapsedTimer m_tempo;
};

// Whether a record holds a snapshot that a restore can write back.
[[nodiscard]] bool haIstantanea(const Lavoro &lavoro);

// The status line while the remote is read back.
[[nodiscard]] QString testoVerificaInCorso(Lingua lingua);
// The line that tells the verification's outcome, empty when there was none;
// `traduci` turns the fixed Italian texts into the interface language.
[[nodiscard]] QString rigaVerifica(const Resoconto &r,
                                   const std::function<QString(const QString &)> &traduci = {});

// The lines that tell a job's outcome, the same for every front end: the
// outcome's own text (naming the sections it is about, or the read-back's
// reason), the cause of a missing programmer, the verification's line after
// a run that verified, and what to do when the remote is left otherwise than
// asked. `traduci` as for rigaVerifica.
[[nodiscard]] QStringList righeEsito(const Resoconto &r,
                                     const std::function<QString(const QString &)> &traduci = {});

// How sections read from a remote are kept in the journal. Names: the name,
// "" for an empty section, NOME_ILLEGGIBILE when the remote holds a code whose
// name could not be read. Codes: the code of the data file the name begins
// with, "" for an empty section, CODICE_IGNOTO otherwise.
inline const QString NOME_ILLEGGIBILE = QStringLiteral("?");
[[nodiscard]] SezioniLavoro sezioniLette(const Selezione &lette);
[[nodiscard]] SezioniLavoro codiciLetti(const Selezione &lette);

} // namespace vardo
