#pragma once

#include <QString>

namespace vardo
{

// Digits and the upper-case letters A to Z: what survives in a search key.
inline const QString ALFABETO_RICERCA = QStringLiteral("1234567890QWERTYUIOPASDFGHJKLZXCVBNM");

enum class Confronto { Binario, Testo };

// The characters of testo that occur in ammessi, in order, duplicates kept.
QString Filtra_Caratteri(const QString &testo, const QString &ammessi);

// Replaces occurrences of trova from position inizio (1-based, values below 1
// count as 1); conteggio -1 (or any negative value) replaces all, 0 none, a
// positive value at most that many. Text produced by a replacement is never
// searched again; the part before inizio is kept.
QString Sostituisci(const QString &testo, const QString &trova, const QString &sostituto, qint32 inizio = 1,
                    qint32 conteggio = -1, Confronto confronto = Confronto::Binario);

// The digits that stand before the first "-".
QString Cifre_Fino_Al_Trattino(const QString &testo);

// modo "carattere": every non-digit, updating Posizione_Lettere ("inizio" /
// "fine"); modo "numero": every digit; any other modo: empty.
QString Estrai_Parte(const QString &testo, const QString &modo, QString &Posizione_Lettere);

// Every character that is neither a digit nor ";".
QString Togli_Cifre(const QString &testo);

// Text from a file, the device or the command line as a line of output or of a
// message may carry it: a backslash becomes \\, tab, line feed and carriage
// return become \t, \n and \r, every other control character (U+0000 to
// U+001F, U+007F to U+009F) becomes \xHH and the line and paragraph separators
// become \u2028 and \u2029, and so does every format character (bidi controls
// such as U+202E, zero-width joiners, U+FEFF) and every lone surrogate, as
// \uXXXX. Whatever the text holds, it then stays on its one line, in its one
// column, in reading order, and sends nothing to the terminal but characters.
QString testoStampabile(QStringView testo);

} // namespace vardo
