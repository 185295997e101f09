#include "catalogue/Rudarivu.h"

#include "catalogue/Cp1252.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <limits>

namespace vardo
{

namespace
{

constexpr std::array<int, NUMERO_CAMPI> LARGHEZZE = {25, 40, 32, 2, 2, 8, 20, 11, 20, 20, 3};
constexpr std::array<const char *, NUMERO_CAMPI> NOMI = {
    "Marca",           "Modello",           "Telecomando",      "Tipo",
    "Num_Voci",        "Nome_Immagine",     "Pirm_Plus_Codice", "Pirm_Codice",
    "Quarn_Tv_Codice", "Quarn_Plus_Codice", "Pirm_Tv",
};
constexpr qint64 INTESTAZIONE = 10;

quint16 leggiU16(const char *p)
{
    return quint16(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}

quint32 leggiU32(const char *p)
{
    return quint32(static_cast<unsigned char>(p[0])) | (quint32(static_cast<unsigned char>(p[1])) << 8) |
           (quint32(static_cast<unsigned char>(p[2])) << 16) |
           (quint32(static_cast<unsigned char>(p[3])) << 24);
}

EsitoLettura fallito(const QString &errore)
{
    return EsitoLettura{false, errore};
}

} // namespace

int larghezzaCampo(Campo campo)
{
    return LARGHEZZE[static_cast<int>(campo)];
}

QString nomeCampo(Campo campo)
{
    return QString::fromLatin1(NOMI[static_cast<int>(campo)]);
}

QByteArrayView Rudarivu::grezzo(Campo campo, qint32 i) const
{
    if (i < 0 || i >= m_n)
        return {};
    const int k = static_cast<int>(campo);
    const qsizetype w = LARGHEZZE[k];
    return QByteArrayView(m_dati.constData() + m_inizio[k] + qsizetype(i) * w, w);
}

QString Rudarivu::testo(Campo campo, qint32 i) const
{
    return decodificaCp1252(rifilaSpazi(grezzo(campo, i)));
}

QString Rudarivu::Marca(qint32 i) const
{
    return testo(Campo::Marca, i);
}
QString Rudarivu::Modello(qint32 i) const
{
    return testo(Campo::Modello, i);
}
QString Rudarivu::Telecomando(qint32 i) const
{
    return testo(Campo::Telecomando, i);
}
QString Rudarivu::Nome_Immagine(qint32 i) const
{
    return testo(Campo::Nome_Immagine, i);
}
QString Rudarivu::Pirm_Plus_Codice(qint32 i) const
{
    return testo(Campo::Pirm_Plus_Codice, i);
}
QString Rudarivu::Pirm_Codice(qint32 i) const
{
    return testo(Campo::Pirm_Codice, i);
}
QString Rudarivu::Quarn_Tv_Codice(qint32 i) const
{
    return testo(Campo::Quarn_Tv_Codice, i);
}
QString Rudarivu::Quarn_Plus_Codice(qint32 i) const
{
    return testo(Campo::Quarn_Plus_Codice, i);
}
QString Rudarivu::Pirm_Tv(qint32 i) const
{
    return testo(Campo::Pirm_Tv, i);
}

qint16 Rudarivu::Tipo(qint32 i) const
{
    const QByteArrayView b = grezzo(Campo::Tipo, i);
    return b.isEmpty() ? qint16(0) : qint16(leggiU16(b.data()));
}

qint16 Rudarivu::Num_Voci(qint32 i) const
{
    const QByteArrayView b = grezzo(Campo::Num_Voci, i);
    return b.isEmpty() ? qint16(0) : qint16(leggiU16(b.data()));
}

// Validates the whole file before anything is published, so that a bad file
// leaves the caller's catalogue exactly as it was.
struct LettoreRudarivu {
    static EsitoLettura leggi(QByteArray dati, Rudarivu &catalogo)
    {
        const qint64 dimensione = dati.size();
        const char *base = dati.constData();
        std::array<qint64, NUMERO_CAMPI> inizio{};
        std::array<quint32, NUMERO_CAMPI> conteggio{};
        qint64 pos = 0;
        for (int k = 0; k < NUMERO_CAMPI; ++k) {
            const QString nome = QString::fromLatin1(NOMI[k]);
            if (dimensione - pos < INTESTAZIONE)
                return fallito(QStringLiteral("file too short: the header of array %1 (array %2 of 11) "
                                              "starts at byte offset %3 and needs 10 bytes, but the file "
                                              "is %4 bytes long")
                                   .arg(nome)
                                   .arg(k + 1)
                                   .arg(pos)
                                   .arg(dimensione));
            const quint16 dimensioni = leggiU16(base + pos);
            const quint32 n = leggiU32(base + pos + 2);
            const qint32 limiteInferiore = qint32(leggiU32(base + pos + 6));
            if (dimensioni != 1)
                return fallito(QStringLiteral("array %1 (header at byte offset %2): number of dimensions "
                                              "is %3, must be 1")
                                   .arg(nome)
                                   .arg(pos)
                                   .arg(dimensioni));
            if (limiteInferiore != 0)
                return fallito(QStringLiteral("array %1 (header at byte offset %2): lower bound is %3, "
                                              "must be 0")
                                   .arg(nome)
                                   .arg(pos)
                                   .arg(limiteInferiore));
            // 64-bit arithmetic: a count near 4 billion times a width of 40 must
            // not wrap, and is refused here without allocating anything.
            const qint64 byteElementi = qint64(n) * LARGHEZZE[k];
            if (dimensione - pos - INTESTAZIONE < byteElementi)
                return fallito(QStringLiteral("file too short: array %1 announces %2 elements of %3 bytes "
                                              "at byte offset %4, which need %5 bytes up to offset %6, but "
                                              "the file is %7 bytes long")
                                   .arg(nome)
                                   .arg(n)
                                   .arg(LARGHEZZE[k])
                                   .arg(pos + INTESTAZIONE)
                                   .arg(byteElementi)
                                   .arg(pos + INTESTAZIONE + byteElementi)
                                   .arg(dimensione));
            conteggio[k] = n;
            inizio[k] = pos + INTESTAZIONE;
            pos += INTESTAZIONE + byteElementi;
        }
        for (int k = 1; k < NUMERO_CAMPI; ++k)
            if (conteggio[k] != conteggio[0])
                return fallito(QStringLiteral("element counts differ: array %1 has %2 elements, array %3 "
                                              "has %4; all eleven arrays must have the same count")
                                   .arg(QString::fromLatin1(NOMI[0]))
                                   .arg(conteggio[0])
                                   .arg(QString::fromLatin1(NOMI[k]))
                                   .arg(conteggio[k]));
        if (conteggio[0] == 0)
            return fallito(QStringLiteral("the catalogue has no entries (N = 0); at least 1 is required"));
        if (conteggio[0] > quint32(std::numeric_limits<qint32>::max()))
            return fallito(QStringLiteral("the catalogue has %1 entries, more than a 32-bit entry index "
                                          "can address")
                               .arg(conteggio[0]));

        Rudarivu nuovo;
        nuovo.m_n = qint32(conteggio[0]);
        for (int k = 0; k < NUMERO_CAMPI; ++k)
            nuovo.m_inizio[k] = inizio[k];
        nuovo.m_dati = std::move(dati);
        const EsitoLettura blocchi = verificaBlocchi(nuovo);
        if (!blocchi.ok)
            return blocchi;
        catalogo = std::move(nuovo);
        return EsitoLettura{true, {}};
    }

    // Every brand block, as the brand list will see it, must end within the
    // catalogue; checked once here so that no search can read past entry N-1.
    static EsitoLettura verificaBlocchi(const Rudarivu &c)
    {
        QByteArrayView precedente;
        for (qint32 i = 0; i < c.m_n; ++i) {
            const QByteArrayView marca = rifilaSpazi(c.grezzo(Campo::Marca, i));
            if (i > 0 && marca == precedente)
                continue;
            precedente = marca;
            const qint64 fine = qint64(i) + c.Num_Voci(i) - 1;
            if (fine > c.m_n - 1)
                return fallito(QStringLiteral("brand block '%1' starting at entry %2: Num_Voci is %3, so "
                                              "the block would end at entry %4, past the last entry %5")
                                   .arg(decodificaCp1252(marca))
                                   .arg(i)
                                   .arg(c.Num_Voci(i))
                                   .arg(fine)
                                   .arg(c.m_n - 1));
        }
        return EsitoLettura{true, {}};
    }
};

EsitoLettura Leggi_Rudarivu_Dati(QByteArray dati, Rudarivu &catalogo)
{
    return LettoreRudarivu::leggi(std::move(dati), catalogo);
}

EsitoLettura Leggi_Rudarivu(const QString &percorso, Rudarivu &catalogo)
{
    QFile file(percorso);
    if (!QFileInfo(percorso).isFile())
        return fallito(QStringLiteral("%1: not a readable file").arg(percorso));
    if (!file.open(QIODevice::ReadOnly))
        return fallito(QStringLiteral("%1: cannot open for reading: %2").arg(percorso, file.errorString()));
    const qint64 dimensione = file.size();
    QByteArray dati;
    dati.resize(dimensione);
    qint64 letti = 0;
    while (letti < dimensione) {
        const qint64 r = file.read(dati.data() + letti, dimensione - letti);
        if (r <= 0)
            return fallito(QStringLiteral("%1: read failed at byte offset %2: %3")
                               .arg(percorso)
                               .arg(letti)
                               .arg(file.errorString()));
        letti += r;
    }
    EsitoLettura esito = LettoreRudarivu::leggi(std::move(dati), catalogo);
    if (!esito.ok)
        esito.errore = percorso + QStringLiteral(": ") + esito.errore;
    return esito;
}

} // namespace vardo
