#pragma once

#include <QByteArray>
#include <QCursor>
#include <QString>
#include <optional>

namespace vardo
{

// A pointer read from a Windows cursor file (.cur): the first picture of the
// file with its hot spot. Nothing when the file is missing or not a cursor.
std::optional<QCursor> Carica_Cursore(const QString &percorso);
std::optional<QCursor> Cursore_Da_Dati(const QByteArray &dati);

} // namespace vardo
