#pragma once

#include "catalogue/Rudarivu.h"
#include "catalogue/ScritturaRudarivu.h"

#include <QByteArray>
#include <QVector>

namespace fixture
{

// A model entry; codes default to "-" (no code).
vardo::VoceCatalogo modello(const QString &marca, const QString &modello, qint16 tipo,
                            const QString &telecomando = QStringLiteral("-"),
                            const QString &pirmPlus = QStringLiteral("-"),
                            const QString &pirm = QStringLiteral("-"),
                            const QString &quarnTv = QStringLiteral("-"),
                            const QString &quarnPlus = QStringLiteral("-"));
// A picture entry (Tipo 0).
vardo::VoceCatalogo immagine(const QString &marca, const QString &nome, const QString &telecomando);

// The file bytes of the entries, with Num_Voci computed; fails the test run
// when the writer refuses them.
QByteArray file(QVector<vardo::VoceCatalogo> voci);
// The entries loaded through the real loader.
vardo::Rudarivu catalogo(const QVector<vardo::VoceCatalogo> &voci);

// Byte offset of the header of array k (0..10) in a file of n entries.
qint64 inizioRecord(int k, qint64 n);
void scriviU16(QByteArray &dati, qint64 pos, quint16 v);
void scriviU32(QByteArray &dati, qint64 pos, quint32 v);

} // namespace fixture
