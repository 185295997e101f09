/*
 * Serves interface texts in Italian or English from a table compiled into the program, plus one
 * start-up message built on demand. testoNumerato checks the number, turns it into a table row and
 * decodes that row's text in the chosen language. A row's position is its number, and the
 * NumeroTesto constants of the header rely on that: rows can be reworded, but inserting, removing
 * or reordering one shifts the texts after it. No state is kept; the language comes in with each
 * call.
 */
#include "screens/Testi.h"

#include <array>

namespace vardo
{

namespace
{

// Both pointers hold UTF-8; a letter outside ASCII is written as byte escapes, as in number 138.
struct Voce {
    const char *italiano;
    const char *inglese;
};

// Numbers 101 to 144 in order. Runs of spaces and misspellings are the
// program's own texts and stay as they are.
constexpr std::array<Voce, ULTIMO_TESTO - PRIMO_TESTO + 1> TABELLA = {{
    {"Seleziona il tuo Telecomando Universale", "Select your Universal Remote Control"}, // 101
    {"Quarn FullQuarn", "Quarn FullQuarn"},
    {"      New      Quarn", "      New      Quarn"},
    {"      Best       Quarn", "      Best       Quarn"},
    {"     Vintra      BestVintra", "     Vintra      BestVintra"}, // 105
    {"    New     Vintra", "    New     Vintra"},
    {"SERIE QUARN", "QUARN Series"},
    {"SERIE VINTRA", "VINTRA Series"},
    {"Quarn Tv - Quarn Plus - FullQuarn", "Quarn Tv - Quarn Plus - FullQuarn"},
    {"NewQuarn", "NewQuarn"}, // 110
    {"BestQuarn", "BestQuarn"},
    {"Vintra - BestVintra", "Vintra - BestVintra"},
    {"NewVintra", "NewVintra"},
    {"Marca Selezionata", "Selected Brand"},
    {"Modello Selezionato", "Selected Model"}, // 115
    {"Apparato", "Type"},
    {"CARATTERISTICHE TECNICHE", "DATASHEET"},
    {"Codice", "Code"},
    {"Posizionare il telecomando da programmare di fronte al programmatore",
     "Put the remote control in front of the Usb programmer"},
    {"Telecomando da programmare", "Remote Control to program"}, // 120
    {"Clicca sulla casella per caricare il codice visualizzato nella sezione",
     "Check the white checkbox in the color for load the code"},
    {"PROGRAMMA", "PROGRAM"},
    {"LEGGI", "READ"},
    {"ANNULLA", "CANCEL"},
    {"RESET SELEZIONE", "RESET SELECTION"}, // 125
    {"ISTRUZIONI", "ISTRUCTIONS"},
    {"INDIETRO", "BACK"},
    {"CHIUDI", "QUIT"},
    {"Codice TV", "TV Code"},
    {"Codice DDT/SAT", "DDT/SAT Code"}, // 130
    {"Posizioni delle funzioni dei Telecomandi Originali rispetto ai Telecomandi Vardo",
     "Key's position beetween Original's and Vardo's remote control"},
    {"PROGRAMMAZIONE", "GO TO PROGRAM"},
    {"Pagina", "  Page"},
    {"di", "of"},
    {"Rudarivu Vardo aggiornato al:", "Rudarivu Vardo update at:"}, // 135
    {"Controlla se sono dispoonibili aggiornamenti:", "Check if update are avalaible:"},
    {"AVANTI", "NEXT"},
    {"clicca qu\xC3\xAC", "click here"},
    {"Schema Funzioni BestQuarn", "BestQuarn Function Scheme"},
    {"SELEZIONARE UNA MARCA", "SELECT ONE BRAND"}, // 140
    {"INSERIRE MODELLO", "PUT YOUR MODEL"},
    {"Marca", "Brand"},
    {"Immagini", "Image's"},
    {"Schema Funzioni BestVintra", "BestVintra Function Scheme"}, // 144
}};

} // namespace

QString testoNumerato(int numero, Lingua lingua)
{
    // Without this check 100 would give -1, a huge index once it is a std::size_t, and 145 would
    // give 44, one past the last row.
    if (numero < PRIMO_TESTO || numero > ULTIMO_TESTO)
        return {};
    // Number 122 gives row 21, PROGRAMMA.
    const Voce &voce = TABELLA[std::size_t(numero - PRIMO_TESTO)];
    return QString::fromUtf8(lingua == Lingua::Italiano ? voce.italiano : voce.inglese);
}

QString messaggioCatalogoNonCaricato(const QString &percorso, const QString &motivo, Lingua lingua)
{
    // One arg call fills both marks in a single pass, so a path that itself contains "%2" does not
    // swallow the reason.
    return (lingua == Lingua::Italiano ? QStringLiteral("Impossibile caricare il catalogo %1:\n%2")
                                       : QStringLiteral("Cannot load the catalogue %1:\n%2"))
        .arg(percorso, motivo);
}

} // namespace vardo
