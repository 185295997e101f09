#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace vardo
{

// The eleven parallel arrays of the catalogue, in file order.
enum class Campo {
    Marca,
    Modello,
    Telecomando,
    Tipo,
    Num_Voci,
    Nome_Immagine,
    Pirm_Plus_Codice,
    Pirm_Codice,
    Quarn_Tv_Codice,
    Quarn_Plus_Codice,
    Pirm_Tv,
};
inline constexpr int NUMERO_CAMPI = 11;

// Width in bytes of one element of each array on disk.
int larghezzaCampo(Campo campo);
// The array's name as the file format and the CSV header spell it.
QString nomeCampo(Campo campo);

// The in-memory catalogue. It keeps the file's bytes (columnar, Windows-1252)
// and decodes a value when it is read, so a million entries cost little more
// than the file itself. Read-only once loaded.
class Rudarivu
{
public:
    bool vuoto() const { return m_n == 0; }
    qint32 N() const { return m_n; }
    qint32 Ultima_Voce() const { return m_n - 1; }

    // Text arrays: trimmed of spaces at both ends, decoded from Windows-1252.
    QString Marca(qint32 i) const;
    QString Modello(qint32 i) const;
    QString Telecomando(qint32 i) const;
    QString Nome_Immagine(qint32 i) const;
    QString Pirm_Plus_Codice(qint32 i) const;
    QString Pirm_Codice(qint32 i) const;
    QString Quarn_Tv_Codice(qint32 i) const;
    QString Quarn_Plus_Codice(qint32 i) const;
    QString Pirm_Tv(qint32 i) const;
    qint16 Tipo(qint32 i) const;
    qint16 Num_Voci(qint32 i) const;

    // Any text array by field, trimmed and decoded.
    QString testo(Campo campo, qint32 i) const;
    // The padded bytes of one element exactly as stored (for fast scans).
    QByteArrayView grezzo(Campo campo, qint32 i) const;

private:
    friend struct LettoreRudarivu;
    QByteArray m_dati;
    qint32 m_n = 0;
    qsizetype m_inizio[NUMERO_CAMPI] = {}; // byte offset of element 0 of each array
};

// Outcome of a load: ok, or a message saying which rule the file broke and
// where (array, entry, byte offset).
struct EsitoLettura {
    bool ok = false;
    QString errore;
};

// Reads the catalogue at percorso. On success the catalogue is replaced; on any
// failure it is left untouched and nothing of the file is used.
[[nodiscard]] EsitoLettura Leggi_Rudarivu(const QString &percorso, Rudarivu &catalogo);
// The same on bytes already in memory (the fuzzer and the tests use it).
[[nodiscard]] EsitoLettura Leggi_Rudarivu_Dati(QByteArray dati, Rudarivu &catalogo);

} // namespace vardo
