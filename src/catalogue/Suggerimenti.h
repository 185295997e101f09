#pragma once

#include "catalogue/Ricerca.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>

#include <memory>
#include <string_view>

namespace vardo
{

// When a search lists nothing, the models whose key is a small edit away from
// the typed one: a letter too many, too few, a wrong one, two neighbours
// swapped. A wrong letter that a worn label makes easy to misread (O for 0,
// I for 1 or L, S for 5, B for 8, Z for 2, G for 6) costs half an edit.
//
// Distances are counted in half edits: 1 is one misread label character, 2 one
// ordinary edit.
inline constexpr int MASSIMO_SUGGERIMENTI = 20;

struct Suggerimento {
    RigaModello riga; // as the model list shows it: trimmed Modello, entry index
    int mezzi = 0;    // distance in half edits
};

// The key that suggestions compare: the search key, with every upper-case
// accented letter of the catalogue's code page taken as its base letter (À as
// A, Ç as C, Š as S ...), so that a model written in accented letters, which
// the search key leaves empty, can still be suggested. Ligatures (Æ, Œ) and
// other characters are dropped as the search drops them.
QByteArray chiaveSuggerimento(QByteArrayView modelloGrezzo);
// The same for the text the user typed, upper-cased key by key like the search.
QByteArray chiaveSuggerimentoTesto(const QString &testo);

// The farthest a suggestion may be, in half edits, for a typed key of this
// length: one edit up to 6 characters, two beyond.
int distanzaMassima(qsizetype lunghezzaChiave);

// Optimal string alignment distance of two keys in half edits: insertion,
// deletion and a swap of two neighbours 2, substitution 2, or 1 between two
// characters that a worn label confuses. Any value above limite is returned
// as limite + 1, which lets the computation stop early.
int distanzaChiavi(std::string_view a, std::string_view b, int limite);

// Whether a and b are characters a worn label confuses (never a character with itself).
bool confondibili(char a, char b);

// A distance as the command line prints it: 0.5, 1, 1.5, 2.
QString testoDistanza(int mezzi);

// How the first look at every stored field is made: plain C++ (on every
// processor), SSE2, SSSE3, AVX2. The fastest the processor has is the
// default; the others stay selectable so that the tests can prove that every
// way gives the same suggestions.
enum class ViaSguardo { Semplice, Sse2, Ssse3, Avx2 };
bool viaDisponibile(ViaSguardo via);
ViaSguardo viaMigliore();

// The suggestions for a search over this brand line (its range, all brands or
// one block) of the typed text: at most MASSIMO_SUGGERIMENTI, nearest first,
// then in catalogue order. Picture entries and models with an empty key are
// never suggested. The caller asks only when the search found nothing.
QVector<Suggerimento> Suggerisci_Modelli(const Rudarivu &catalogo, const RigaMarca &marca,
                                         const QString &testoModello);

// The same fed a slice of the range at a time, in index order (the command
// line reads a large file in slices); the outcome is that of
// Suggerisci_Modelli over the whole range.
class RicercaSuggerimenti
{
public:
    // A way the processor lacks is taken as viaMigliore().
    RicercaSuggerimenti(const IntervalloRicerca &intervallo, const QString &testoModello,
                        ViaSguardo via = viaMigliore());
    ~RicercaSuggerimenti();
    RicercaSuggerimenti(const RicercaSuggerimenti &) = delete;
    RicercaSuggerimenti &operator=(const RicercaSuggerimenti &) = delete;

    // Entries primo .. primo + voci - 1: their stored Modello fields and Tipo
    // values (16-bit little-endian; nullptr when Tipo was not read, which
    // makes every entry a picture entry).
    void fetta(qint32 primo, qint32 voci, const char *modelli, const char *tipi);
    // Nothing later can take a place.
    bool finita() const;
    QVector<Suggerimento> risultato() const;

private:
    struct Stato;
    std::unique_ptr<Stato> s;
};

} // namespace vardo
