#pragma once

#include "catalogue/Rudarivu.h"

#include <QString>
#include <QVector>

#include <functional>

namespace vardo
{

inline const QString TUTTE_LE_MARCHE = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "(TUTTE LE MARCHE)"));
inline constexpr int LIMITE_ELENCO = 1000;

// One line of the brand list: its text and attached entry index.
struct RigaMarca {
    QString testo;
    qint32 voce = 0;
};

// Line 0 is "(TUTTE LE MARCHE)" (0); then one line per brand block in file order.
QVector<RigaMarca> Costruisci_Lista_Marche(const Rudarivu &catalogo);

// One line of the model list: trimmed Modello and its entry index.
struct RigaModello {
    QString modello;
    qint32 voce = 0;
};

struct RisultatoRicerca {
    QVector<RigaModello> righe;
    bool limiteRaggiunto = false; // all-brands search stopped at LIMITE_ELENCO
    bool nonTrovato = false;      // nothing listed: the caller shows the message and clears Prosegui
};

// Cerca_Modelli over the brand line (its text decides the all-brands range,
// its attached number the block) for the model text as typed: a linear scan of
// the range, as the search is defined, with no index to build or keep.
RisultatoRicerca Cerca_Modelli(const Rudarivu &catalogo, const RigaMarca &marca, const QString &testoModello);

// The entries a search over the brand line scans, first to ultimo inclusive
// (none when ultimo < primo); tutte for the all-brands line.
struct IntervalloRicerca {
    qint32 primo = 0;
    qint32 ultimo = -1;
    bool tutte = false;
};
IntervalloRicerca Intervallo_Ricerca(const Rudarivu &catalogo, const RigaMarca &marca);

// The same search fed a slice of the range at a time, in index order (the
// command line reads a large file in slices); the outcome is that of
// Cerca_Modelli over the whole range.
class ScansioneModelli
{
public:
    ScansioneModelli(const IntervalloRicerca &intervallo, const QString &testoModello);
    // Entries primo .. primo + voci - 1: their stored Modello fields and Tipo
    // values (16-bit little-endian; nullptr when Tipo was not read, which
    // makes every entry a picture entry).
    void fetta(qint32 primo, qint32 voci, const char *modelli, const char *tipi);
    // The same with the slice's Tipo values read only once a model matches:
    // chiediTipi gives them (or nullptr), asked at most once.
    void fetta(qint32 primo, qint32 voci, const char *modelli,
               const std::function<const char *()> &chiediTipi);
    // The listing limit has ended the scan: later slices change nothing.
    bool finita() const { return m_finita; }
    bool haRighe() const { return !m_risultato.righe.isEmpty(); }
    RisultatoRicerca risultato() const;

private:
    IntervalloRicerca m_intervallo;
    QByteArray m_query;
    RisultatoRicerca m_risultato;
    bool m_finita = false;
};

// How the search finds the fields it must test; every way gives the same
// fields, and the scan uses the fastest the processor has.
enum class ViaCandidati { Semplice, Avx2, Avx512 };
bool viaCandidatiDisponibile(ViaCandidati via);
// Among fields 0 .. n - 1 of modelli (stored Modello fields, 40 bytes each),
// those that hold primo and, when secondo >= 0, hold secondo after their first
// primo: their indices, in order, into uscita (room for n); gives how many.
// Reads nothing outside the n fields. A way the processor lacks is Semplice.
qsizetype candidatiModello(const char *modelli, qsizetype n, char primo, int secondo, qint32 *uscita,
                           ViaCandidati via);

// The brand list from the checked brand blocks of a file read in slices.
QVector<RigaMarca> Lista_Marche_Da_Blocchi(const QVector<BloccoMarca> &blocchi);
// The range of a brand line over those blocks: what Intervallo_Ricerca gives
// on the loaded catalogue (numVoci: Num_Voci at the line's entry, which is a
// block start; n: the catalogue's N).
IntervalloRicerca Intervallo_Ricerca(const RigaMarca &marca, qint16 numVoci, qint32 n);

// The messages of the search, worded as the user sees them.
QString messaggioLimite();
QString messaggioNonTrovato(const QString &numeroAssistenza);
// The brand window's refusals before a search: no brand line selected, and the
// all-brands line with an empty model text (title "ATTENZIONE").
QString messaggioNessunaMarca();
QString messaggioTutteSenzaModello();

} // namespace vardo
