#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vardo
{

// Windows-1252 is decoded with our own table: QStringConverter is not
// guaranteed to know this code page on every platform we ship to. The five
// bytes the code page leaves undefined map to the C1 control of the same value,
// as Windows itself does, so every byte decodes and every decoded text encodes
// back to the same bytes.
QString decodificaCp1252(QByteArrayView byte);

// Appends the Windows-1252 bytes of testo to uscita; false (uscita unchanged in
// length) when a character has no Windows-1252 byte.
bool codificaCp1252(const QString &testo, QByteArray &uscita);

} // namespace vardo
