#include "cli/Csv.h"

#include <QStringDecoder>

namespace vardo::cli
{

bool LettoreCsv::fallisci(const QString &messaggio, qint32 riga, qint32 colonna)
{
    m_fallito = true;
    m_errore = {messaggio, riga, colonna};
    return false;
}

bool LettoreCsv::prossimo(RecordCsv &record)
{
    if (m_fallito)
        return false;
    const qsizetype n = m_testo.size();

    // Skip empty lines; the end of the text after them is the end of the records.
    while (m_pos < n) {
        if (m_testo[m_pos] == u'\n') {
            ++m_pos;
            ++m_riga;
        } else if (m_testo[m_pos] == u'\r' && m_pos + 1 < n && m_testo[m_pos + 1] == u'\n') {
            m_pos += 2;
            ++m_riga;
        } else {
            break;
        }
    }
    if (m_pos >= n)
        return false;

    record.campi.clear();
    record.righe.clear();
    record.riga = m_riga;

    for (;;) {
        const qint32 colonna = qint32(record.campi.size()) + 1;
        const qint32 rigaCampo = m_riga;
        QString valore;
        bool fineRecord = false;

        if (m_pos < n && m_testo[m_pos] == u'"') {
            ++m_pos;
            for (;;) {
                if (m_pos >= n)
                    return fallisci(QStringLiteral("a quoted field is never closed"), rigaCampo, colonna);
                const QChar c = m_testo[m_pos];
                if (c == u'"') {
                    if (m_pos + 1 < n && m_testo[m_pos + 1] == u'"') {
                        valore += u'"';
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                if (c == u'\n')
                    ++m_riga;
                valore += c;
                ++m_pos;
            }
            // After the closing quote only a separator or the end of the record may follow.
            if (m_pos < n && m_testo[m_pos] != u',' && m_testo[m_pos] != u'\n' &&
                !(m_testo[m_pos] == u'\r' && m_pos + 1 < n && m_testo[m_pos + 1] == u'\n'))
                return fallisci(QStringLiteral("text after the closing quote of a field"), m_riga, colonna);
        } else {
            const qsizetype inizio = m_pos;
            while (m_pos < n) {
                const QChar c = m_testo[m_pos];
                if (c == u',' || c == u'\n')
                    break;
                if (c == u'\r' && m_pos + 1 < n && m_testo[m_pos + 1] == u'\n')
                    break;
                if (c == u'"')
                    return fallisci(QStringLiteral("a quote inside a field that does not start with a quote"
                                                   " (quote the field and double the quote)"),
                                    m_riga, colonna);
                ++m_pos;
            }
            valore = m_testo.sliced(inizio, m_pos - inizio).toString();
        }

        record.campi.append(valore);
        record.righe.append(rigaCampo);

        if (m_pos >= n) {
            fineRecord = true;
        } else if (m_testo[m_pos] == u',') {
            ++m_pos;
        } else {
            m_pos += m_testo[m_pos] == u'\r' ? 2 : 1;
            ++m_riga;
            fineRecord = true;
        }
        if (fineRecord)
            return true;
    }
}

QString campoCsv(const QString &valore)
{
    bool daCitare = false;
    for (const QChar c : valore) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r') {
            daCitare = true;
            break;
        }
    }
    if (!daCitare)
        return valore;
    QString citato;
    citato.reserve(valore.size() + 2);
    citato += u'"';
    for (const QChar c : valore) {
        if (c == u'"')
            citato += u'"';
        citato += c;
    }
    citato += u'"';
    return citato;
}

bool decodificaUtf8(const QByteArray &byte, QString &testo, qint32 &rigaErrata)
{
    QByteArrayView dati(byte);
    if (dati.startsWith("\xEF\xBB\xBF"))
        dati = dati.sliced(3);
    QStringDecoder decodifica(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    testo = decodifica(dati);
    if (!decodifica.hasError())
        return true;
    // Only on failure: find the line. No multi-byte sequence holds a line feed,
    // so each line can be checked alone.
    qint32 riga = 1;
    qsizetype inizio = 0;
    while (inizio <= dati.size()) {
        qsizetype fine = dati.indexOf('\n', inizio);
        if (fine < 0)
            fine = dati.size();
        QStringDecoder linea(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(linea(dati.sliced(inizio, fine - inizio)));
        if (linea.hasError())
            break;
        ++riga;
        inizio = fine + 1;
    }
    rigaErrata = riga;
    testo.clear();
    return false;
}

} // namespace vardo::cli
