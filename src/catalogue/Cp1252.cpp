/*
 * Converts text between Windows-1252 bytes and UTF-16, one byte to one character each way.
 * Decoding indexes ALTI for bytes 0x80 to 0x9F; encoding searches the same table backwards through
 * byteDi, so the two directions cannot drift apart.
 */
#include "catalogue/Cp1252.h"

#include <array>

namespace vardo
{

namespace
{

// Bytes 0x80..0x9F; every other byte is the Latin-1 character of the same value.
constexpr std::array<char16_t, 32> ALTI = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int byteDi(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // The place in the table gives the byte: 0x20AC stands at 0 and becomes 0x80.
    for (int k = 0; k < int(ALTI.size()); ++k)
        if (ALTI[k] == c)
            return 0x80 + k;
    return -1;
}

} // namespace

QString decodificaCp1252(QByteArrayView byte)
{
    QString testo(byte.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(testo.data());
    for (qsizetype k = 0; k < byte.size(); ++k) {
        const auto b = static_cast<unsigned char>(byte[k]);
        d[k] = (b >= 0x80 && b < 0xA0) ? ALTI[b - 0x80] : char16_t(b);
    }
    return testo;
}

bool codificaCp1252(const QString &testo, QByteArray &uscita)
{
    const qsizetype prima = uscita.size();
    uscita.reserve(prima + testo.size());
    for (QChar c : testo) {
        const int b = byteDi(c.unicode());
        if (b < 0) {
            // Drops the bytes already added for this text; what the caller had before stays.
            uscita.truncate(prima);
            return false;
        }
        uscita.append(char(b));
    }
    return true;
}

} // namespace vardo
