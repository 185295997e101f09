#include "app/Cursore.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>

namespace vardo
{

namespace
{
constexpr int TESTATA = 6;
constexpr int VOCE = 16;
// Nothing a pointer needs is larger; a bigger file is not a cursor.
constexpr qint64 DIMENSIONE_MASSIMA = 1 << 20;
} // namespace

std::optional<QCursor> Cursore_Da_Dati(const QByteArray &dati)
{
    if (dati.size() < TESTATA + VOCE)
        return std::nullopt;
    const auto *byte = reinterpret_cast<const uchar *>(dati.constData());
    if (qFromLittleEndian<quint16>(byte) != 0 || qFromLittleEndian<quint16>(byte + 2) != 2 ||
        qFromLittleEndian<quint16>(byte + 4) == 0)
        return std::nullopt;
    const uchar *voce = byte + TESTATA;
    const int xCaldo = qFromLittleEndian<quint16>(voce + 4);
    const int yCaldo = qFromLittleEndian<quint16>(voce + 6);

    // A cursor file is an icon file whose plane and depth fields hold the hot
    // spot instead: rewrite those as an icon's with one picture and let Qt's
    // icon reader decode it (BMP or PNG inside).
    QByteArray icona = dati;
    auto *scrivibile = reinterpret_cast<uchar *>(icona.data());
    qToLittleEndian<quint16>(1, scrivibile + 2);
    qToLittleEndian<quint16>(1, scrivibile + 4);
    qToLittleEndian<quint16>(1, scrivibile + TESTATA + 4);
    qToLittleEndian<quint16>(0, scrivibile + TESTATA + 6);

    QBuffer sorgente(&icona);
    sorgente.open(QIODevice::ReadOnly);
    QImageReader lettore(&sorgente, "ico");
    const QImage figura = lettore.read();
    if (figura.isNull())
        return std::nullopt;
    return QCursor(QPixmap::fromImage(figura), std::clamp(xCaldo, 0, figura.width() - 1),
                   std::clamp(yCaldo, 0, figura.height() - 1));
}

std::optional<QCursor> Carica_Cursore(const QString &percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly) || file.size() > DIMENSIONE_MASSIMA)
        return std::nullopt;
    return Cursore_Da_Dati(file.readAll());
}

} // namespace vardo
