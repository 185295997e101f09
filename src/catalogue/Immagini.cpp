/*
 * Collects a brand's picture entries into rows, finds their files, lays thumbnails out in pages
 * and turns a code text into a plan of window changes. Pagina places one page, while Paginazione
 * keeps the page number and button states, and its primaImmagine yields a 1-based number of the
 * kind Pagina takes as Indice. Pianifica_Programmazione merges the findings of Scomponi_Codice
 * with the caller's earlier values, then hands the plan to passoSingolo or passoComposto. The plan
 * is just data: entries are appended in the order in which they must be applied.
 */
#include "catalogue/Immagini.h"

#include "catalogue/Codice.h"
#include "catalogue/Rudarivu.h"
#include "catalogue/Testo.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vardo
{

// ---- Picture list -------------------------------------------------------

QString ElencoImmagini::codiciRiga(qsizetype riga) const
{
    if (riga < 0 || riga >= righe.size())
        return QString();
    // Spaces only, as everywhere in the catalogue: a tab or a no-break space
    // that a code begins with is part of the code text.
    return rifilaSpazi(righe.at(riga).codici).toString();
}

// Walks the block once and merges picture entries with the same name into one row, in order of
// first appearance. Names differing in case stay separate rows.
ElencoImmagini Elenca_Immagini(const Rudarivu &catalogo, qint32 prima)
{
    ElencoImmagini elenco;
    if (prima < 0 || prima >= catalogo.N())
        return elenco;
    // The sum is taken in 64 bits, so it cannot overflow before it is cut to the catalogue's size.
    const qint64 fine = std::min<qint64>(qint64(prima) + catalogo.Num_Voci(prima), catalogo.N());
    const QString separatore = QStringLiteral("; ");
    for (qint32 i = prima; i < fine; ++i) {
        if (catalogo.Tipo(i) != 0)
            continue;
        elenco.Immagini_Trovate = true;
        const QString nome = catalogo.Nome_Immagine(i);
        // Every code brings its own separator, so A and B in one row give "A; B; ", which
        // codiciRiga trims to "A; B;".
        const QString codici = catalogo.Telecomando(i) + separatore;
        const auto trovata = elenco.m_riga.constFind(nome);
        if (trovata != elenco.m_riga.cend()) {
            // The stored index stays valid because rows are appended and not moved or removed.
            elenco.righe[*trovata].codici += codici;
        } else {
            elenco.m_riga.insert(nome, elenco.righe.size());
            elenco.righe.append({nome, codici});
        }
    }
    // A brand block holds at most 32767 entries, so the rows fit.
    elenco.Ultima_Immagine = static_cast<qint16>(elenco.righe.size() - 1);
    return elenco;
}

bool Immagine_Presente(const ElencoImmagini &elenco, const QString &nome)
{
    return elenco.m_riga.contains(nome.trimmed());
}

// ---- Picture folder -----------------------------------------------------

CartellaImmagini::CartellaImmagini(const QString &cartella) : m_cartella(cartella)
{
    // Sorted by name, so that of two files whose names differ only in case
    // the same one is always taken; a name spelt exactly as on disk wins.
    const QStringList nomi = QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Photo.JPG and photo.jpg share one folded key, and the first in the sorted list keeps it.
    // Both spellings still go into m_esatti, so either can be asked for exactly.
    for (const QString &nome : nomi) {
        m_esatti.insert(nome);
        const QString chiave = nome.toCaseFolded();
        if (!m_nomi.contains(chiave))
            m_nomi.insert(chiave, nome);
    }
}

// Tries the exact spelling first, then the case-folded one. The path is built with the name as it
// is on disk, because a case-sensitive file system would not open the catalogue's spelling.
QString CartellaImmagini::percorso(const QString &nome) const
{
    // Two dots are refused anywhere in the name, so foto..jpg counts as missing too.
    if (nome.isEmpty() || nome.contains(u'/') || nome.contains(u'\\') || nome.contains(QLatin1String("..")))
        return QString();
    if (m_esatti.contains(nome))
        return QDir(m_cartella).filePath(nome);
    const auto trovato = m_nomi.constFind(nome.toCaseFolded());
    if (trovato == m_nomi.cend())
        return QString();
    return QDir(m_cartella).filePath(*trovato);
}

// ---- Page layout --------------------------------------------------------

namespace
{

// The tallest thumbnail is kept in 16 bits, rounded half to even.
qint16 altezza16(double altezza)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The clamp must come before the
    // cast, since converting an out-of-range double to qint16 is undefined.
    const double arrotondata = std::nearbyint(altezza);
    return static_cast<qint16>(std::clamp<double>(arrotondata, std::numeric_limits<qint16>::min(),
                                                  std::numeric_limits<qint16>::max()));
}

} // namespace

// Fills rows from left to right, starting at picture Indice, until a row is full, the pictures run
// out, the next row would not fit or three rows are done. With thumbnails 1000 wide and FW 6000
// the lefts are 500, 2000 and 3500, and the row closes there because 6000 - 2000 <= 3500 + 1000.
PaginaMiniature Pagina(const QList<Miniatura> &miniature, double FW, double FH, qint32 Indice)
{
    PaginaMiniature esito;
    const qint64 numero = miniature.size();
    double top = 800;
    // Grows over the whole page and is not reset for a new row, so the row spacing follows the
    // tallest thumbnail so far.
    qint16 tallest = 0;
    bool nuovaRiga = true;
    qint64 p = Indice;
    int riga = 0;
    // Left of the thumbnail placed last in this row. A row without a file
    // name has no thumbnail, so the next one follows the last one shown.
    double leftPrecedente = 0;

    while (riga <= 2) {
        while (p <= numero) {
            // An Indice below 1 moves up to the first picture. This test must come first, as at(p
            // - 1) would be out of range.
            if (p < 1 || miniature.at(p - 1).senzaNome) {
                ++p;
                continue;
            }
            const Miniatura &miniatura = miniature.at(p - 1);
            const double W = miniatura.larghezza;
            const double L = nuovaRiga ? 500 : leftPrecedente + W + W / 2;
            esito.collocate.append({static_cast<qint32>(p), L, top});
            if (miniatura.altezza > tallest)
                tallest = altezza16(miniatura.altezza);
            ++esito.quante;
            leftPrecedente = L;
            // Tested after placing, so even a very narrow window gets one thumbnail in a row. The
            // break leaves p on the thumbnail just placed; the increment at the end of the outer
            // loop moves past it.
            if (FW - 2 * W <= L + W) {
                nuovaRiga = true;
                break;
            }
            nuovaRiga = false;
            ++p;
        }
        const double prossimoTop = 800 + (riga + 1) * (double(tallest) + 200);
        // With tallest 1500 the second and third rows would start at 2500 and 4200. For FH 4000
        // the limit is 4000 - 1500 + 200 = 2700, so the second row is opened and the third is not.
        if (FH - tallest + 200 <= prossimoTop)
            break;
        ++p;
        ++riga;
        top = prossimoTop;
    }
    return esito;
}

// The page count is rounded up on the assumption that later pages hold as many pictures as the
// first: 7 pictures at 3 a page give (7 + 2) / 3 = 3. With no pictures it is 0 and both buttons
// stay off.
Paginazione Paginazione::inizia(qint32 quante, qint16 perPagina)
{
    Paginazione stato;
    stato.Per_Pagina = perPagina;
    // A first page that placed nothing (its rows have no file name) would
    // divide by zero: everything is then one page.
    stato.Num_Pagine = perPagina > 0 ? static_cast<qint16>((quante + perPagina - 1) / perPagina) : 1;
    stato.Pag_Corrente = 1;
    stato.avantiAbilitato = stato.Num_Pagine > 1;
    stato.indietroAbilitato = false;
    return stato;
}

// The page is not held at Num_Pagine here. The limit lies in avantiAbilitato, which goes false on
// the last page, so a caller must respect that flag; the test below just stops the 16-bit number
// from wrapping.
void Paginazione::avanti()
{
    if (Pag_Corrente < std::numeric_limits<qint16>::max())
        ++Pag_Corrente;
    indietroAbilitato = true;
    avantiAbilitato = Pag_Corrente < Num_Pagine;
}

// Mirrors avanti: indietroAbilitato goes false on page 1, and that flag is what keeps the caller
// from going below it.
void Paginazione::indietro()
{
    if (Pag_Corrente > std::numeric_limits<qint16>::min())
        --Pag_Corrente;
    avantiAbilitato = true;
    indietroAbilitato = Pag_Corrente != 1;
}

// Page 3 with 9 pictures a page starts at 2 * 9 + 1 = 19. If Per_Pagina is 0, the answer is 1 for
// any page.
qint32 Paginazione::primaImmagine() const
{
    return (qint32(Pag_Corrente) - 1) * Per_Pagina + 1;
}

// ---- PROGRAMMAZIONE -----------------------------------------------------

namespace
{

using F = Famiglia;
using E = EtichettaPiano;
using S = Sezione;

constexpr auto QUARN = FINESTRE_QUARN;
constexpr auto VINTRA = FINESTRE_VINTRA;

// Which sections a table row sets.
enum class Sezioni {
    TuttiTV,  // TV on all five windows
    TuttiSAT, // SAT on all five windows
    QuarnTV2, // DVD/TV2 on the Quarn windows
    DDTMisto, // DDT on F_Modello and NewQuarn; SAT on BestQuarn and the Vintra windows
};

// Which code labels a table row writes.
enum class EtichetteQuarn { Nessuna, TvFullNew, PlusFullNew };
enum class EtichetteVintra { Nessuna, TV, SAT };

// The two groups are chosen independently; Nessuna leaves that group's labels as they are.
struct Etichette {
    EtichetteQuarn quarn;
    EtichetteVintra vintra;
};

// Appends without removing anything, so the pairs of a compound code leave their entries one after
// another, in pair order.
void impostaSezioni(PianoProgrammazione &piano, Sezioni quali, const QString &didascalia)
{
    auto metti = [&](F finestra, S sezione) { piano.sezioni.append({finestra, sezione, didascalia}); };
    switch (quali) {
    case Sezioni::TuttiTV:
        for (F f : QUARN)
            metti(f, S::TV);
        for (F f : VINTRA)
            metti(f, S::TV);
        break;
    case Sezioni::TuttiSAT:
        for (F f : QUARN)
            metti(f, S::SAT);
        for (F f : VINTRA)
            metti(f, S::SAT);
        break;
    case Sezioni::QuarnTV2:
        for (F f : QUARN)
            metti(f, S::TV2);
        break;
    case Sezioni::DDTMisto:
        metti(F::Modello, S::DDT);
        metti(F::NewQuarn, S::DDT);
        metti(F::BestQuarn, S::SAT);
        for (F f : VINTRA)
            metti(f, S::SAT);
        break;
    }
}

// Each Quarn window gets three labels, of which just the first depends on the choice; each Vintra
// window gets one.
void scriviEtichette(PianoProgrammazione &piano, Etichette quali, const QString &testo)
{
    auto scrivi = [&](F finestra, E etichetta) { piano.etichette.append({finestra, etichetta, testo}); };
    if (quali.quarn != EtichetteQuarn::Nessuna) {
        const E prima =
            quali.quarn == EtichetteQuarn::TvFullNew ? E::Et_Quarn_Tv_Codice : E::Et_Quarn_Plus_Codice;
        for (F f : QUARN) {
            scrivi(f, prima);
            scrivi(f, E::Et_Full_Quarn_Codice);
            scrivi(f, E::Et_New_Quarn_Codice);
        }
    }
    if (quali.vintra != EtichetteVintra::Nessuna) {
        const E etichetta = quali.vintra == EtichetteVintra::TV ? E::Et_Codice_TV : E::Et_Codice_SAT;
        for (F f : VINTRA)
            scrivi(f, etichetta);
    }
}

// Single code: the letters left once digits, prefixes and ";" are gone.
struct RigaSingola {
    // The list does not own its elements. They last as long as SINGOLO because that table is
    // initialised at namespace scope; a row returned from a function could point at dead ones.
    std::initializer_list<const char16_t *> lettere;
    Sezioni sezioni;
    const char16_t *prefisso;
    Etichette etichette;
    bool vintra;
};

// The remaining letters must equal an entry in full, and no entry appears in two rows, so the
// order of the rows does not matter.
const RigaSingola SINGOLO[] = {
    {{u"S"}, Sezioni::TuttiSAT, u"SAT: ", {EtichetteQuarn::TvFullNew, EtichetteVintra::SAT}, true},
    {{u"V", u"VR", u"DV"},
     Sezioni::QuarnTV2,
     u"DVD/TV: ",
     {EtichetteQuarn::PlusFullNew, EtichetteVintra::Nessuna},
     false},
    {{u"DT"}, Sezioni::DDTMisto, u"DDT: ", {EtichetteQuarn::TvFullNew, EtichetteVintra::SAT}, true},
    {{u"C", u""}, Sezioni::TuttiTV, u"TV: ", {EtichetteQuarn::TvFullNew, EtichetteVintra::TV}, true},
};

// Composite code: one row per section word of a pair, with the labels that
// take the whole text depending on where the letters stood.
struct RigaComposta {
    const char16_t *tipo;
    Sezioni sezioni;
    const char16_t *prefisso;
    Etichette inizio;
    Etichette fine;
    bool vintra;
};

const RigaComposta COMPOSTO[] = {
    {u"DVD",
     Sezioni::QuarnTV2,
     u"DVD/TV2: ",
     {EtichetteQuarn::PlusFullNew, EtichetteVintra::Nessuna},
     {EtichetteQuarn::TvFullNew, EtichetteVintra::Nessuna},
     false},
    {u"VCR",
     Sezioni::DDTMisto,
     u"DDT: ",
     {EtichetteQuarn::PlusFullNew, EtichetteVintra::SAT},
     {EtichetteQuarn::TvFullNew, EtichetteVintra::SAT},
     true},
    {u"TV",
     Sezioni::TuttiTV,
     u"TV: ",
     {EtichetteQuarn::PlusFullNew, EtichetteVintra::TV},
     {EtichetteQuarn::TvFullNew, EtichetteVintra::TV},
     true},
    {u"SAT",
     Sezioni::TuttiSAT,
     u"SAT: ",
     {EtichetteQuarn::PlusFullNew, EtichetteVintra::SAT},
     {EtichetteQuarn::TvFullNew, EtichetteVintra::SAT},
     true},
    {u"DDT",
     Sezioni::DDTMisto,
     u"DDT: ",
     {EtichetteQuarn::PlusFullNew, EtichetteVintra::SAT},
     {EtichetteQuarn::PlusFullNew, EtichetteVintra::SAT},
     true},
};

// Reduces T to its letters and applies the one row that matches: a text reduced to DT takes the
// DDT row. Captions and labels both carry the digits d. If no row matches, nothing is added and
// the Vintra flag keeps the value already in the plan.
void passoSingolo(PianoProgrammazione &piano, const QString &T, const QString &d)
{
    QString lettere = Togli_Cifre(T);
    for (const char *togli : {"ZV-", "PIRM-", "QUARN-", ";"})
        lettere = Sostituisci(lettere, QString::fromLatin1(togli), QString());
    for (const RigaSingola &riga : SINGOLO) {
        const bool corrisponde = std::any_of(riga.lettere.begin(), riga.lettere.end(),
                                             [&](const char16_t *l) { return lettere == QStringView(l); });
        if (!corrisponde)
            continue;
        impostaSezioni(piano, riga.sezioni, QString::fromUtf16(riga.prefisso) + d);
        scriviEtichette(piano, riga.etichette, d);
        piano.Vintra_Supportato = riga.vintra;
        return;
    }
}

// Applies one table row for each pair in the plan, including pairs left by an earlier code where
// the merge kept them. Section captions show the pair's own digits, while the labels show the
// whole of T. Empty or unknown section words are passed over.
void passoComposto(PianoProgrammazione &piano, const QString &T)
{
    // These two words must match what Posizione_Lettere holds. With any other value the sections
    // are still set, but the rows' labels are not written.
    const QString inizio = QStringLiteral("inizio");
    const QString fine = QStringLiteral("fine");
    for (std::size_t k = 0; k < piano.PartiCodice.coppie.size(); ++k) {
        const CoppiaCodice &coppia = piano.PartiCodice.coppie[k];
        if (coppia.tipo.isEmpty())
            continue;
        const auto riga = std::find_if(std::begin(COMPOSTO), std::end(COMPOSTO), [&](const RigaComposta &r) {
            return coppia.tipo == QStringView(r.tipo);
        });
        if (riga == std::end(COMPOSTO))
            continue;
        impostaSezioni(piano, riga->sezioni, QString::fromUtf16(riga->prefisso) + coppia.codice);
        // Only the first pair marks the Vintra DDT/SAT code as unusable for a DVD.
        if (k == 0 && coppia.tipo == QLatin1String("DVD"))
            scriviEtichette(piano, {EtichetteQuarn::Nessuna, EtichetteVintra::SAT},
                            QStringLiteral("......."));
        // These labels come after the dots, and later entries win. After a DVD pair, a SAT pair
        // therefore replaces the dots with T, while a TV pair writes another Vintra label and
        // leaves them.
        if (piano.Posizione_Lettere == inizio)
            scriviEtichette(piano, riga->inizio, T);
        else if (piano.Posizione_Lettere == fine)
            scriviEtichette(piano, riga->fine, T);
        // The last pair with a table row decides: DVD then TV ends true, TV then DVD ends false.
        piano.Vintra_Supportato = riga->vintra;
    }
    // The pairs are used up, so a caller that carries them on from the plan starts the next merge
    // empty. A plain code does not come through here and keeps them.
    piano.PartiCodice = {};
}

} // namespace

// Builds the plan in a fixed order: labels emptied, code test merged in, then the plain or
// compound step. Both steps read and change fields of the plan, so the merged values must be in
// place before either runs.
PianoProgrammazione Pianifica_Programmazione(const QString &T, bool Famiglia_Quarn, bool Vintra_Supportato,
                                             const QString &Posizione_Lettere, const PartiCodice &parti)
{
    PianoProgrammazione piano;
    // Hyphens become "+" first, so that every digit of the text is taken.
    const QString d = Cifre_Fino_Al_Trattino(Sostituisci(T, QStringLiteral("-"), QStringLiteral("+")));

    // Empties these labels on F::Modello first; any text the steps write later in the list wins
    // over the blank.
    for (E etichetta :
         {E::Et_Quarn_Tv_Codice, E::Et_Quarn_Plus_Codice, E::Et_Full_Quarn_Codice, E::Et_New_Quarn_Codice})
        piano.etichette.append({F::Modello, etichetta, QString()});

    // What the code test finds reaches the program through the plan.
    const CodiceScomposto esito = Scomponi_Codice(T);
    // A finding of the code test, even false, replaces the caller's value; without one the earlier
    // value stands.
    piano.Vintra_Supportato = esito.Vintra_Supportato.value_or(Vintra_Supportato);
    piano.Posizione_Lettere = esito.Posizione_Lettere.value_or(Posizione_Lettere);
    // The earlier pairs go in first and the found ones over them. The other way round, old pairs
    // would cover the new.
    piano.PartiCodice = parti;
    piano.PartiCodice.aggiorna(esito.parti);
    if (esito.semplice)
        passoSingolo(piano, T, d);
    else
        passoComposto(piano, T);

    piano.ingresso = famigliaIngresso(Famiglia_Quarn);
    return piano;
}

// The enumerator's value is the index, so NOMI must keep the order of EtichettaPiano. A new
// enumerator needs its name at the same place, or the lookup reads the wrong entry or past the
// end.
QString nomeEtichetta(EtichettaPiano etichetta)
{
    static constexpr const char *NOMI[] = {"Et_Quarn_Tv_Codice",
                                           "Et_Quarn_Plus_Codice",
                                           "Et_Full_Quarn_Codice",
                                           "Et_New_Quarn_Codice",
                                           "Et_Codice_TV",
                                           "Et_Codice_SAT",
                                           "Et_Marca",
                                           "Et_Modello",
                                           "Et_Tipo"};
    return QString::fromLatin1(NOMI[static_cast<int>(etichetta)]);
}

} // namespace vardo
