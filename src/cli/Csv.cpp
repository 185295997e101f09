#include "cli/Csv.h"
#include "common/Traduzione.h"

#include <QStringDecoder>

namespace vardo::cli
{

namespace
{

// Bytes read from the file at a time.
constexpr qint64 BLOCCO = 1 << 20;

} // namespace

// Returns false in every case, so that a caller can record the fault and leave in one return
// statement.
bool LettoreCsv::fallisci(const QString &messaggio, qint32 riga, qint32 colonna)
{
    m_fallito = true;
    m_errore = {messaggio, riga, colonna};
    return false;
}

bool LettoreCsv::ricarica()
{
    if (m_fineFile || m_fallito)
        return false;
    QByteArray byte = std::move(m_resto);
    m_resto.clear();
    const QByteArray letti = m_file.read(BLOCCO);
    if (letti.isEmpty())
        m_fineFile = true;
    else
        byte += letti;
    if (!m_fineFile) {
        // Decode whole lines only: no multi-byte sequence holds a line feed, so
        // a fault can be placed on its line. A line longer than a block is cut
        // before the sequence that the block's end splits.
        qsizetype taglio = byte.lastIndexOf('\n') + 1;
        if (taglio == 0) {
            taglio = byte.size();
            qsizetype i = taglio - 1;
            while (i > 0 && taglio - i < 4 && (quint8(byte[i]) & 0xC0) == 0x80)
                --i;
            if (i >= 0 && quint8(byte[i]) >= 0xC0)
                taglio = i;
        }
        m_resto = byte.sliced(taglio);
        byte.truncate(taglio);
    }
    QByteArrayView dati(byte);
    if (m_inizio) {
        if (dati.startsWith("\xEF\xBB\xBF"))
            dati = dati.sliced(3);
        m_inizio = false;
    }
    QStringDecoder decodifica(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString testo = decodifica(dati);
    if (decodifica.hasError()) {
        qint32 riga = m_righeLette;
        qsizetype da = 0;
        while (da <= dati.size()) {
            qsizetype fine = dati.indexOf('\n', da);
            if (fine < 0)
                fine = dati.size();
            QStringDecoder linea(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            (void)QString(linea(dati.sliced(da, fine - da)));
            if (linea.hasError())
                break;
            ++riga;
            da = fine + 1;
        }
        return fallisci(tradotto(QT_TRANSLATE_NOOP("vardo", "non è UTF-8 valido")), riga, 0);
    }
    m_righeLette += qint32(dati.count('\n'));
    m_testo = m_testo.sliced(m_pos) + testo;
    m_pos = 0;
    return true;
}

// Loops because one pass may add too little text, or none. The -1 stands for both the end and a
// fault; m_fallito tells them apart.
int LettoreCsv::guarda(qsizetype k)
{
    while (m_pos + k >= m_testo.size()) {
        if (!ricarica())
            return -1;
    }
    return m_testo[m_pos + k].unicode();
}

bool LettoreCsv::prossimo(RecordCsv &record)
{
    if (m_fallito)
        return false;

    // Skip empty lines; the end of the text after them is the end of the records.
    for (;;) {
        const int c = guarda();
        if (c == u'\n') {
            ++m_pos;
            ++m_riga;
        } else if (c == u'\r' && guarda(1) == u'\n') {
            m_pos += 2;
            ++m_riga;
        } else {
            break;
        }
    }
    if (guarda() < 0)
        return false;

    record.campi.clear();
    record.lunghezze.clear();
    record.righe.clear();
    record.riga = m_riga;

    for (;;) {
        const qint32 colonna = qint32(record.campi.size()) + 1;
        const qint32 rigaCampo = m_riga;
        if (record.campi.size() >= m_limiteCampi)
            return fallisci(tradotto(QT_TRANSLATE_NOOP("vardo", "più di %1 colonne")).arg(m_limiteCampi),
                            rigaCampo, colonna);
        QString valore;
        qint64 lunghezza = 0;
        const auto aggiungi = [&](QChar c) {
            if (lunghezza < m_limiteCampo)
                valore += c;
            ++lunghezza;
        };

        if (guarda() == u'"') {
            ++m_pos;
            for (;;) {
                const int c = guarda();
                if (c < 0)
                    return m_fallito ? false
                                     : fallisci(tradotto(QT_TRANSLATE_NOOP(
                                                    "vardo", "un campo tra virgolette non viene mai chiuso")),
                                                rigaCampo, colonna);
                if (c == u'"') {
                    if (guarda(1) == u'"') {
                        aggiungi(u'"');
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                if (c == u'\n')
                    ++m_riga;
                aggiungi(QChar(char16_t(c)));
                ++m_pos;
            }
            // After the closing quote only a separator or the end of the record may follow.
            const int dopo = guarda();
            if (dopo >= 0 && dopo != u',' && dopo != u'\n' && !(dopo == u'\r' && guarda(1) == u'\n'))
                return fallisci(
                    tradotto(QT_TRANSLATE_NOOP("vardo", "testo dopo le virgolette di chiusura di un campo")),
                    m_riga, colonna);
        } else {
            for (;;) {
                const int c = guarda();
                if (c < 0 || c == u',' || c == u'\n')
                    break;
                if (c == u'\r' && guarda(1) == u'\n')
                    break;
                if (c == u'"')
                    return fallisci(
                        tradotto(QT_TRANSLATE_NOOP(
                            "vardo", "virgolette dentro un campo che non inizia con le virgolette (mettere "
                                     "il campo tra virgolette e raddoppiare le virgolette)")),
                        m_riga, colonna);
                aggiungi(QChar(char16_t(c)));
                ++m_pos;
            }
        }
        if (m_fallito)
            return false;

        record.campi.append(valore);
        record.lunghezze.append(lunghezza);
        record.righe.append(rigaCampo);

        const int separatore = guarda();
        if (m_fallito)
            return false;
        if (separatore < 0)
            return true;
        if (separatore == u',') {
            ++m_pos;
            continue;
        }
        m_pos += separatore == u'\r' ? 2 : 1;
        ++m_riga;
        return true;
    }
}

QString campoCsv(const QString &valore)
{
    bool daCitare = false;
    for (const QChar c : valore) {
        // A carriage return counts too: unquoted at the end of a record, it would be read back as
        // part of the line end.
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

} // namespace vardo::cli
