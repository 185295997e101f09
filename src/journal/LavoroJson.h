#pragma once

#include "journal/Lavoro.h"

#include <QJsonObject>
#include <optional>

namespace vardo
{

// One job as one JSON object, the form `vardo-cli history --json` prints
// and the history window reads back from it: absent values are null, absent
// sections left out; a record that cannot be read is {"id":N,"unreadable":WHY}.
// The outcome's words ("result_text") are the caller's to add.
QJsonObject lavoroJson(const Lavoro &lavoro);

// The job such an object holds, whole; nullopt when the object is not one
// (a field of the wrong type, an unknown command or verification, a time
// that is not one). Fields it does not know are left aside.
std::optional<Lavoro> lavoroDaJson(const QJsonObject &oggetto);

} // namespace vardo
