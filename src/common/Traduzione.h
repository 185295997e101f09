#pragma once

#include "common/Vocabolario.h"

#include <QString>
#include <QStringList>

namespace vardo
{

// The program is written in Italian; every other language is one file,
// translations/vardo_<code>.ts, compiled with this library and built into it,
// so that the window and vardo-cli read the same words without the program
// folder. The texts are marked where they are written (tradotto, tradottoIn,
// QT_TRANSLATE_NOOP with this context), and `update_translations` gathers
// them into every .ts. The numbered texts carry their number as the
// disambiguation, so that each keeps its own translation.
inline constexpr const char *CONTESTO_TRADUZIONE = "vardo";

// Italian and the language of every translation built in, by code, Italian
// first and the others in the order of their codes.
QStringList lingueDisponibili();

// Installs the translation of the given language, and Qt's own for its
// dialogs when the system has it (qtbase_<code>.qm), or takes them away for
// Italian without a translation of its own; tradotto and tradottoTesto then
// answer in that language. False when the language is not one of
// lingueDisponibili (the translations are then left as they were).
bool impostaTraduzione(const Lingua &lingua);
// The language impostaTraduzione last set; Italian before it is called.
Lingua linguaInUso();

// A text of the interface, written here in Italian, in the language the
// program runs in (the one impostaTraduzione set). tradottoTesto takes a text
// that arrives at run time (a result message, a device type) and leaves one
// without a translation as it is.
QString tradotto(const char *italiano, const char *disambiguazione = nullptr);
QString tradottoTesto(const QString &italiano);

// The same words in the language given, whatever the language the program
// runs in: a document written in a language of its own (the job sheet) and
// the programmer's status lines, whose language their caller chooses, ask
// here. A text without a translation is left as it is; a language that is
// not available gives the Italian.
QString tradottoIn(const char *italiano, const Lingua &lingua, const char *disambiguazione = nullptr);
QString tradottoIn(const QString &italiano, const Lingua &lingua);

// The interface language from the system's display languages, most preferred
// first (QLocale::uiLanguages()): the first of them when the program has it
// (Italian, or a translation built in), English otherwise.
// The window starts in it, and vardo-cli writes its sheet in it unless told.
Lingua linguaDaSistema(const QStringList &lingueInterfaccia);

// The language a code names ("it", "en", "it_IT", "en-GB"), when the program
// has it.
std::optional<Lingua> linguaDaCodice(const QString &codice);

} // namespace vardo
