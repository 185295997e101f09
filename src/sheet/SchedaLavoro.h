#pragma once

#include "common/Vocabolario.h"
#include "journal/Lavoro.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace vardo
{
class Rudarivu;
}

namespace vardo
{

// What the sheet takes from outside the journal: the maker's details from
// the settings, and what only the catalogue knows.
struct IntestazioneScheda {
    QString azienda;    // setting "azienda"
    QString assistenza; // setting "assistenza"
    // The original remote's device type in the catalogue's words
    // ("TELEVISORE" ...) when the caller found the job's catalogue entry; the
    // journal does not keep it. The sheet writes it in its own language.
    QString apparato;
    Lingua lingua = Lingua::Italiano;
};

// The job sheet handed to the customer: one A4 page with the maker, the date,
// the original remote when the job came from a lookup, the Vardo remote, each
// section with the code written, the code it held before and the code read
// back, the job's final outcome naming the sections that differ, the
// verification and how to bring the remote back.
//
// Every value is laid out as one line of plain text (never markup), in
// reading order: line breaks and control or format characters are shown as
// marks, and a value longer than its bound is cut and ends with an ellipsis.
// The text wraps, anywhere if it must; the whole sheet shrinks until it fits,
// and it is one page always, laid out in a time that does not depend on what
// the record holds. The text is real text in the PDF, not a picture of it.
//
// Draws on any paged device (a QPdfWriter, or a QPrinter from the print
// dialog). The sheet lies on the paper as on paginaScheda()'s page, inside
// its margins, whatever margins the device keeps; the paper is the device's.
void disegnaScheda(QPagedPaintDevice &dispositivo, const Lavoro &lavoro,
                   const IntestazioneScheda &intestazione);

// The page the sheet is laid out on, in the PDF and on paper alike: A4
// portrait with 18 mm margins, at RISOLUZIONE_SCHEDA dots per inch. A printer
// is given this page rather than its own paper and margins, so that the page
// it prints is the PDF's.
QPageLayout paginaScheda();
inline constexpr int RISOLUZIONE_SCHEDA = 300;

// The sheet as the bytes of an A4 PDF file.
QByteArray pdfScheda(const Lavoro &lavoro, const IntestazioneScheda &intestazione);

// The sheet's texts without layout, one line per field, as the page shows
// them: the window's preview of a job shows the same words.
QString testoScheda(const Lavoro &lavoro, const IntestazioneScheda &intestazione);

// A value as the sheet writes it: one line of plain text in reading order
// (line breaks shown as a pilcrow, other control and format characters as a
// currency sign), cut to `massimo` characters with an ellipsis. Only the
// characters kept are looked at.
QString rigaScheda(QStringView testo, qsizetype massimo);

// The date and time of the job as the sheet writes it (local time).
QString dataOraScheda(const QDateTime &ora, Lingua lingua);

// The device type caption of the job's catalogue entry, when the catalogue
// at hand still has that entry with the job's brand and model (another
// catalogue may number its entries differently); empty otherwise.
QString apparatoDaCatalogo(const Rudarivu &catalogo, const Lavoro &lavoro);

// Reads "azienda" and "assistenza" as the program does: vardo.ini of the
// program folder, each key overridden by the user's settings file when it
// holds it (fileUtente may be empty).
IntestazioneScheda leggiIntestazione(const QString &cartellaProgramma, const QString &fileUtente);

} // namespace vardo
