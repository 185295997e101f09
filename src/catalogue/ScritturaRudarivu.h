#pragma once

#include "catalogue/Rudarivu.h"

#include <QByteArray>
#include <QString>
#include <QVector>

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

struct EsitoScrittura {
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

// Sets Num_Voci at the first entry of every brand block to the block's length
// (blocks as the loader sees them: a change of trimmed Marca starts a block).
void Calcola_Num_Voci(QVector<VoceCatalogo> &voci);

// The bytes of a catalogue file holding voci. Fails, writing nothing, when a
// text is wider than its field or holds a character Windows-1252 cannot hold.
[[nodiscard]] EsitoScrittura Componi_Rudarivu(const QVector<VoceCatalogo> &voci, QByteArray &file);

} // namespace vardo
