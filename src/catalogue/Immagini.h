#pragma once

#include "catalogue/Codice.h"
#include "common/Vocabolario.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace vardo
{

class Rudarivu;

// One row of the picture list: a photograph and the spare codes of every
// picture entry of the brand that shows it, each followed by "; ".
struct RigaImmagine {
    QString nome;
    QString codici;
};

// Elenco_Immagini of one brand, with Ultima_Immagine and Immagini_Trovate.
struct ElencoImmagini {
    QList<RigaImmagine> righe;
    qint16 Ultima_Immagine = -1;
    bool Immagini_Trovate = false;

    // The tooltip of a row: its codes without the final space.
    QString codiciRiga(qsizetype riga) const;

private:
    friend ElencoImmagini Elenca_Immagini(const Rudarivu &catalogo, qint32 prima);
    friend bool Immagine_Presente(const ElencoImmagini &elenco, const QString &nome);
    // Row of each name, so that building the list of a large brand stays
    // linear; it answers exactly what a scan of the rows would.
    QHash<QString, qsizetype> m_riga;
};

// The picture list of the brand block that starts at catalogue entry prima.
// A first entry outside the catalogue gives an empty list; a block length
// that runs past the catalogue's end is cut there.
ElencoImmagini Elenca_Immagini(const Rudarivu &catalogo, qint32 prima);

// Whether a row has exactly this (trimmed) file name, case-sensitively.
bool Immagine_Presente(const ElencoImmagini &elenco, const QString &nome);

// The picture folder, listed once: catalogue names are matched without
// regard to letter case, as on the file system the catalogue was made for.
class CartellaImmagini
{
public:
    CartellaImmagini() = default;
    explicit CartellaImmagini(const QString &cartella);

    // The full path of the file the catalogue name stands for, or an empty
    // text when there is none. A name is only a file name: one that holds a
    // path separator or ".." never leaves the folder and counts as missing.
    QString percorso(const QString &nome) const;

private:
    QString m_cartella;
    QSet<QString> m_esatti;         // names on disk
    QHash<QString, QString> m_nomi; // case-folded name -> name on disk
};

// ---- Page layout of the browser ----------------------------------------

// A loaded thumbnail, sizes in twips. senzaNome marks a row whose file name is
// empty: it has no picture, and the layout passes over it.
struct Miniatura {
    double larghezza = 0;
    double altezza = 0;
    bool senzaNome = false;
};

// Where the layout put picture number immagine (1-based), in twips of the
// client area.
struct Collocazione {
    qint32 immagine = 0;
    double left = 0;
    double top = 0;
};

// One page of thumbnails: where each picture goes, and how many went.
struct PaginaMiniature {
    QList<Collocazione> collocate;
    qint16 quante = 0; // placed, as Pagina gives it
};

// Pagina: lays out the page whose first picture is number Indice over at most
// three rows, for a window whose outer width and height are FW and FH twips.
PaginaMiniature Pagina(const QList<Miniatura> &miniature, double FW, double FH, qint32 Indice);

// The page state of the browser and its two buttons.
struct Paginazione {
    qint16 Pag_Corrente = 1;
    qint16 Num_Pagine = 1;
    qint16 Per_Pagina = 0;
    bool avantiAbilitato = false;
    bool indietroAbilitato = false;

    // The state after the first page placed perPagina of quante pictures.
    static Paginazione inizia(qint32 quante, qint16 perPagina);
    // cmd_Avanti and Cmd_Indietro.
    void avanti();
    void indietro();
    // The number of the first picture of the current page.
    qint32 primaImmagine() const;
};

// ---- PROGRAMMAZIONE of the picture detail ------------------------------

enum class EtichettaPiano {
    Et_Quarn_Tv_Codice,
    Et_Quarn_Plus_Codice,
    Et_Full_Quarn_Codice,
    Et_New_Quarn_Codice,
    Et_Codice_TV,
    Et_Codice_SAT,
    // Written by a model's resolution, never by the plan.
    Et_Marca,
    Et_Modello,
    Et_Tipo,
};

// The label's own name in the result windows ("Et_Quarn_Tv_Codice" ...).
QString nomeEtichetta(EtichettaPiano etichetta);

// A section of a result window set through impostaSezione (box ticked).
struct SezionePianificata {
    Famiglia finestra;
    Sezione sezione;
    QString didascalia;
    bool operator==(const SezionePianificata &) const = default;
};

// A code label of a result window and its new text (empty: emptied).
struct EtichettaPianificata {
    Famiglia finestra;
    EtichettaPiano etichetta;
    QString testo;
    bool operator==(const EtichettaPianificata &) const = default;
};

// What PROGRAMMAZIONE does to the result windows and the program-wide state;
// the detail window applies it in order and then runs the common end.
struct PianoProgrammazione {
    QList<SezionePianificata> sezioni;     // in the order they are set
    QList<EtichettaPianificata> etichette; // in the order written; later ones win
    bool Vintra_Supportato = false;
    QString Posizione_Lettere;
    vardo::PartiCodice PartiCodice;
    Famiglia ingresso = Famiglia::BestQuarn; // shown at the end
};

// The plan for the codes text T (the tooltip of the picture), given the
// current family group and what earlier code tests left: the Vintra flag, the
// letter position and the code pairs.
PianoProgrammazione Pianifica_Programmazione(const QString &T, bool Famiglia_Quarn, bool Vintra_Supportato,
                                             const QString &Posizione_Lettere, const PartiCodice &parti);

} // namespace vardo
