#pragma once

#include "catalogue/Rudarivu.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>

namespace vardo
{

// One catalogue entry as plain values, for building catalogue files (the CLI's
// build and generate commands, test fixtures).
struct VoceCatalogo {
    QString Marca;
    QString Modello;
    QString Telecomando;
    qint16 Tipo = 0;
    qint16 Num_Voci = 0;
    QString Nome_Immagine;
    QString Pirm_Plus_Codice;
    QString Pirm_Codice;
    QString Quarn_Tv_Codice;
    QString Quarn_Plus_Codice;
    QString Pirm_Tv;
};

// The text field of an entry; nullptr for the two number fields (Tipo,
// Num_Voci).
[[nodiscard]] QString *testoDi(VoceCatalogo &voce, Campo campo);
[[nodiscard]] const QString *testoDi(const VoceCatalogo &voce, Campo campo);

// Outcome of adding an entry to a catalogue file or of composing one: ok, or
// what is wrong and where.
struct ScritturaCatalogo {
    bool ok = false;
    QString errore;             // what is wrong
    qint32 voce = -1;           // the entry at fault, -1 when none
    Campo campo = Campo::Marca; // the field at fault, when voce >= 0
};

// A value as a message quotes it: at most LUNGHEZZA_CITAZIONE characters (a
// longer one is cut, with its length said), escaped by testoStampabile, so
// that a runaway spreadsheet cell can neither flood nor forge the message.
inline constexpr qsizetype LUNGHEZZA_CITAZIONE = 60;
QString citazioneBreve(QStringView testo);
// The same for a value of which only the start is at hand: testo is its first
// characters, lunghezza its whole length.
QString citazioneBreve(QStringView testo, qint64 lunghezza);

// Sets Num_Voci at the first entry of every brand block to the block's length
// (blocks as the loader sees them: a change of trimmed Marca starts a block).
void Calcola_Num_Voci(QVector<VoceCatalogo> &voci);

// A catalogue file built one entry at a time, straight into its eleven arrays:
// what it holds grows by the 183 bytes an entry takes in the file, whatever
// form the entries came in.
class CostruttoreRudarivu
{
public:
    // Appends voce. Fails, keeping nothing of it, when a text is wider than its
    // field or holds a character Windows-1252 cannot store (esito.voce is the
    // index the entry would have had), or when the entry index would pass 32 bits.
    [[nodiscard]] ScritturaCatalogo aggiungi(const VoceCatalogo &voce);

    qint32 voci() const { return m_n; }
    // Entry i starts a brand block: it is entry 0, or its trimmed Marca differs
    // (exactly) from that of entry i - 1.
    bool iniziaBlocco(qint32 i) const;
    // The stored Marca, padding included.
    QByteArrayView marca(qint32 i) const;
    qint16 numVoci(qint32 i) const;
    void impostaNumVoci(qint32 i, qint16 valore);

    // The bytes of the file; fails, writing nothing, when a block is longer
    // than Num_Voci can say or a Num_Voci reaches past the last entry. The
    // arrays are handed over: the builder is empty afterwards.
    [[nodiscard]] ScritturaCatalogo componi(QByteArray &file);

private:
    std::array<QByteArray, NUMERO_CAMPI> m_colonne;
    qint32 m_n = 0;
    QByteArray m_codificato; // one text in Windows-1252, reused from entry to entry
};

// The bytes of a catalogue file holding voci. Fails, writing nothing, when a
// text is wider than its field or holds a character Windows-1252 cannot hold.
[[nodiscard]] ScritturaCatalogo Componi_Rudarivu(const QVector<VoceCatalogo> &voci, QByteArray &file);

} // namespace vardo
