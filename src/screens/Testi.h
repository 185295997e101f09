#pragma once

#include "common/Vocabolario.h"

#include <QString>
#include <QStringList>

namespace vardo
{

inline constexpr int PRIMO_TESTO = 101;
inline constexpr int ULTIMO_TESTO = 144;

// Text number 101..144 in the given language; empty for any other number.
QString testoNumerato(int numero, Lingua lingua);

// A text of the interface, written here in Italian, in the language the
// program runs in: the English comes from the program's translation
// (translations/vardo_en.ts, compiled with the program and loaded at start
// when the interface is English). The numbered texts above do not go
// through it. tradottoTesto takes a text that arrives at run time (a result
// message, a device type) and leaves one without a translation as it is.
QString tradotto(const char *italiano);
QString tradottoTesto(const QString &italiano);
inline constexpr const char *CONTESTO_TRADUZIONE = "vardo";

// Texts of our own, beside the numbered table: the start-up message when the
// catalogue cannot be loaded, with the file and the loader's reason (already in
// this language).
QString messaggioCatalogoNonCaricato(const QString &percorso, const QString &motivo, Lingua lingua);

// The interface language from the system's display languages, most preferred
// first (QLocale::uiLanguages()): Italian selects Italian, anything else English.
Lingua linguaDaSistema(const QStringList &lingueInterfaccia);

} // namespace vardo
