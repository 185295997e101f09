/*
 * Builds small catalogues for the tests and sends them through the real writer and loader, so a
 * test works on data the program itself would accept. Entries go through file to become bytes, and
 * catalogo reads those bytes back. The remaining helpers find and overwrite bytes in such a file,
 * to alter it on purpose.
 */
#include "support/Fixture.h"

#include <QtGlobal>

namespace fixture
{

vardo::VoceCatalogo modello(const QString &marca, const QString &modello, qint16 tipo,
                            const QString &telecomando, const QString &pirmPlus, const QString &pirm,
                            const QString &quarnTv, const QString &quarnPlus)
{
    vardo::VoceCatalogo v;
    v.Marca = marca;
    v.Modello = modello;
    v.Tipo = tipo;
    v.Telecomando = telecomando;
    v.Pirm_Plus_Codice = pirmPlus;
    v.Pirm_Codice = pirm;
    v.Quarn_Tv_Codice = quarnTv;
    v.Quarn_Plus_Codice = quarnPlus;
    return v;
}

vardo::VoceCatalogo immagine(const QString &marca, const QString &nome, const QString &telecomando)
{
    vardo::VoceCatalogo v = modello(marca, QStringLiteral("FOTO"), 0, telecomando);
    v.Nome_Immagine = nome;
    return v;
}

QByteArray file(QVector<vardo::VoceCatalogo> voci)
{
    vardo::Calcola_Num_Voci(voci);
    QByteArray dati;
    const vardo::ScritturaCatalogo esito = vardo::Componi_Rudarivu(voci, dati);
    if (!esito.ok)
        qFatal("fixture refused by the writer: %s", qPrintable(esito.errore));
    return dati;
}

vardo::Rudarivu catalogo(const QVector<vardo::VoceCatalogo> &voci)
{
    vardo::Rudarivu c;
    const vardo::LetturaCatalogo esito = vardo::Leggi_Rudarivu_Dati(file(voci), c);
    if (!esito.ok)
        qFatal("fixture refused by the loader: %s", qPrintable(esito.errore));
    return c;
}

// Each array is a 10-byte header plus n fields of its own width, so array 0 starts at 0 and array
// 1 at 10 + n times the first width.
qint64 inizioRecord(int k, qint64 n)
{
    qint64 pos = 0;
    for (int j = 0; j < k; ++j)
        pos += 10 + n * vardo::larghezzaCampo(vardo::Campo(j));
    return pos;
}

// Low byte first: 0x1234 is stored as 34 12.
void scriviU16(QByteArray &dati, qint64 pos, quint16 v)
{
    dati[pos] = char(v & 0xFF);
    dati[pos + 1] = char(v >> 8);
}

void scriviU32(QByteArray &dati, qint64 pos, quint32 v)
{
    for (int k = 0; k < 4; ++k)
        dati[pos + k] = char((v >> (8 * k)) & 0xFF);
}

} // namespace fixture
