#pragma once

#include "common/Vocabolario.h"

#include <QString>
#include <QStringList>

namespace vardo
{

// The program is written in Italian; its English is the translation
// translations/vardo_en.ts, compiled with this library and built into it, so
// that the window and vardo-cli read the same words without the program
// folder.
inline constexpr const char *CONTESTO_TRADUZIONE = "vardo";

// Installs the translation for an English interface, or takes it away for an
// Italian one; tradotto and tradottoTesto then answer in that language. False
// when English was asked for and the translation could not be loaded.
bool impostaTraduzione(Lingua lingua);

// A text of the interface, written here in Italian, in the language the
// program runs in (the one impostaTraduzione set). tradottoTesto takes a text
// that arrives at run time (a result message, a device type) and leaves one
// without a translation as it is.
QString tradotto(const char *italiano);
QString tradottoTesto(const QString &italiano);

// The same words in the language given, whatever the language the program
// runs in: a document written in a language of its own (the job sheet) asks
// here. A text without a translation is left as it is.
QString tradottoIn(const QString &italiano, Lingua lingua);

// The interface language from the system's display languages, most preferred
// first (QLocale::uiLanguages()): Italian selects Italian, anything else English.
// The window starts in it, and vardo-cli writes its sheet in it unless told.
Lingua linguaDaSistema(const QStringList &lingueInterfaccia);

} // namespace vardo
