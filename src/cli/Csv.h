#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QVector>

namespace vardo::cli
{

// One record of a CSV text, with the line (from 1) on which each field starts,
// so that an error can point at the cell a person has to fix.
struct RecordCsv {
    QVector<QString> campi;    // the first characters of each field (see LettoreCsv)
    QVector<qint64> lunghezze; // each field's whole length in characters
    QVector<qint32> righe;
    qint32 riga = 0; // line of the record's first character
};

// Where a CSV text breaks the quoting rules, or is not UTF-8.
struct ErroreCsv {
    QString messaggio;
    qint32 riga = 0;
    qint32 colonna = 0; // from 1; 0 when the fault is not in one cell
};

// Reads RFC 4180 records one at a time from a UTF-8 file (a leading byte order
// mark is dropped): fields separated by commas, records by LF or CRLF; a quoted
// field may hold commas, line breaks and doubled quotes. A quote inside an
// unquoted field, text after a closing quote, a quote left open and a byte
// sequence that is not UTF-8 are errors rather than guesses. Empty lines between
// records are skipped: no catalogue record can be empty, and editors like to
// leave them at the end.
//
// Whatever the file holds, what the reader keeps is bounded: the file is read
// a block at a time, a field keeps at most limiteCampo characters (the rest is
// only counted, in lunghezze) and a record with more than limiteCampi fields
// fails at the first field beyond.
class LettoreCsv
{
public:
    LettoreCsv(QIODevice &file, qsizetype limiteCampo, qsizetype limiteCampi)
        : m_file(file), m_limiteCampo(limiteCampo), m_limiteCampi(limiteCampi)
    {
    }

    // The next record; false at the end of the text or on an error (see errore()).
    bool prossimo(RecordCsv &record);
    bool fallito() const { return m_fallito; }
    const ErroreCsv &errore() const { return m_errore; }

private:
    bool fallisci(const QString &messaggio, qint32 riga, qint32 colonna);
    // The character k places ahead, or -1 at the end of the text (or after a
    // failed read of the file).
    int guarda(qsizetype k = 0);
    bool ricarica();

    QIODevice &m_file;
    const qsizetype m_limiteCampo;
    const qsizetype m_limiteCampi;
    QString m_testo; // decoded text not yet parsed, from m_pos
    qsizetype m_pos = 0;
    QByteArray m_resto;      // bytes read but not yet decoded (an unfinished line)
    qint32 m_righeLette = 1; // line on which the next decoded block starts
    bool m_inizio = true;
    bool m_fineFile = false;
    qint32 m_riga = 1;
    bool m_fallito = false;
    ErroreCsv m_errore;
};

// The field as CSV: quoted, with its quotes doubled, only when it holds a
// comma, a quote or a line break.
QString campoCsv(const QString &valore);

} // namespace vardo::cli
