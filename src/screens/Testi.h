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

// The interface language from the system's display languages, most preferred
// first (QLocale::uiLanguages()): Italian selects Italian, anything else English.
Lingua linguaDaSistema(const QStringList &lingueInterfaccia);

} // namespace vardo
