#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>

namespace vardo::cli
{

// One record of a CSV text, with the line (from 1) on which each field starts,
// so that an error can point at the cell a person has to fix.
struct RecordCsv {
    QVector<QString> campi;
    QVector<qint32> righe;
    qint32 riga = 0; // line of the record's first character
};

// Where a CSV text breaks the quoting rules.
struct ErroreCsv {
    QString messaggio;
    qint32 riga = 0;
    qint32 colonna = 0; // from 1; 0 when the fault is not in one cell
};

// Reads RFC 4180 records one at a time: fields separated by commas, records by
// LF or CRLF; a quoted field may hold commas, line breaks and doubled quotes.
// A quote inside an unquoted field, text after a closing quote and a quote left
// open are errors rather than guesses. Empty lines between records are skipped:
// no catalogue record can be empty, and editors like to leave them at the end.
class LettoreCsv
{
public:
    explicit LettoreCsv(QStringView testo) : m_testo(testo) {}

    // The next record; false at the end of the text or on an error (see errore()).
    bool prossimo(RecordCsv &record);
    bool fallito() const { return m_fallito; }
    const ErroreCsv &errore() const { return m_errore; }

private:
    bool fallisci(const QString &messaggio, qint32 riga, qint32 colonna);

    QStringView m_testo;
    qsizetype m_pos = 0;
    qint32 m_riga = 1;
    bool m_fallito = false;
    ErroreCsv m_errore;
};

// The field as CSV: quoted, with its quotes doubled, only when it holds a
// comma, a quote or a line break.
QString campoCsv(const QString &valore);

// Decodes UTF-8 (a leading byte order mark is dropped). On a malformed byte
// sequence gives false and the line (from 1) that holds it.
bool decodificaUtf8(const QByteArray &byte, QString &testo, qint32 &rigaErrata);

} // namespace vardo::cli
