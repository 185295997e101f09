#include "catalogue/Testo.h"

namespace vardo
{

namespace
{

// Only ASCII 0 to 9 count, unlike QChar::isDigit, so digits of other scripts are handled as
// letters are.
bool cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString Filtra_Caratteri(const QString &testo, const QString &ammessi)
{
    QString risultato;
    risultato.reserve(testo.size());
    for (QChar c : testo)
        if (ammessi.contains(c))
            risultato.append(c);
    return risultato;
}

QString Sostituisci(const QString &testo, const QString &trova, const QString &sostituto, qint32 inizio,
                    qint32 conteggio, Confronto confronto)
{
    if (trova == sostituto || trova.isEmpty() || conteggio == 0)
        return testo;
    const Qt::CaseSensitivity cs = confronto == Confronto::Testo ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString risultato = testo;
    qint32 fatte = 0;
    // The 1-based inizio becomes a 0-based index: 3 starts at index 2, while 0 and negative values
    // start at index 0.
    qsizetype p = risultato.indexOf(trova, qMax<qsizetype>(inizio, 1) - 1, cs);
    while (p >= 0) {
        risultato.replace(p, trova.size(), sostituto);
        ++fatte;
        // A negative conteggio never meets this test, so the loop runs until no match is left.
        if (conteggio > 0 && fatte >= conteggio)
            break;
        // Resume after the inserted text, so a replacement that contains the
        // searched text cannot feed itself.
        p = risultato.indexOf(trova, p + sostituto.size(), cs);
    }
    return risultato;
}

QString Cifre_Fino_Al_Trattino(const QString &testo)
{
    QString risultato;
    for (QChar c : testo) {
        // Without a "-" the whole text is scanned; "AB12-34" gives "12".
        if (c == u'-')
            break;
        if (cifra(c))
            risultato.append(c);
    }
    return risultato;
}

QString Estrai_Parte(const QString &testo, const QString &modo, QString &Posizione_Lettere)
{
    QString risultato;
    if (modo == QLatin1String("carattere")) {
        for (qsizetype k = 0; k < testo.size(); ++k) {
            if (cifra(testo[k]))
                continue;
            risultato.append(testo[k]);
            // The last write wins: "A12B" ends as "fine", a lone "A" as "inizio". "1A2" writes
            // nothing, so the caller's earlier value stays.
            if (k == 0)
                Posizione_Lettere = QStringLiteral("inizio");
            else if (k == testo.size() - 1)
                Posizione_Lettere = QStringLiteral("fine");
        }
    } else if (modo == QLatin1String("numero")) {
        for (QChar c : testo)
            if (cifra(c))
                risultato.append(c);
    }
    return risultato;
}

QString Togli_Cifre(const QString &testo)
{
    QString risultato;
    for (QChar c : testo)
        if (!cifra(c) && c != u';')
            risultato.append(c);
    return risultato;
}

QString testoStampabile(QStringView testo)
{
    static const char CIFRE[] = "0123456789ABCDEF";
    QString uscita;
    uscita.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        const char16_t u = c.unicode();
        // A character past U+FFFF goes through whole, unless it is a format
        // character (the tags of U+E0000 ...).
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate()) {
            const char32_t punto = QChar::surrogateToUcs4(c, testo[i + 1]);
            if (QChar::category(punto) == QChar::Other_Format) {
                uscita +=
                    QLatin1String("\\U") + QString::number(uint(punto), 16).rightJustified(8, u'0').toUpper();
            } else {
                uscita += c;
                uscita += testo[i + 1];
            }
            ++i;
            continue;
        }
        switch (u) {
        case u'\\':
            uscita += QLatin1String("\\\\");
            continue;
        case u'\t':
            uscita += QLatin1String("\\t");
            continue;
        case u'\n':
            uscita += QLatin1String("\\n");
            continue;
        case u'\r':
            uscita += QLatin1String("\\r");
            continue;
        case u'\u2028':
            uscita += QLatin1String("\\u2028");
            continue;
        case u'\u2029':
            uscita += QLatin1String("\\u2029");
            continue;
        default:
            break;
        }
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            uscita += QLatin1String("\\x");
            uscita += QLatin1Char(CIFRE[u >> 4]);
            uscita += QLatin1Char(CIFRE[u & 0xF]);
        } else if (c.category() == QChar::Other_Format || c.isSurrogate()) {
            // Bidi controls, joiners, a byte-order mark: they would reorder
            // or hide what the line shows. A lone surrogate is no character.
            uscita += QLatin1String("\\u");
            for (int spinta = 12; spinta >= 0; spinta -= 4)
                uscita += QLatin1Char(CIFRE[(u >> spinta) & 0xF]);
        } else {
            uscita += c;
        }
    }
    return uscita;
}

} // namespace vardo
