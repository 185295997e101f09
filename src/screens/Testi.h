#pragma once

#include "common/Traduzione.h"
#include "common/Vocabolario.h"

#include <QString>
#include <QStringList>

namespace vardo
{

inline constexpr int PRIMO_TESTO = 101;
inline constexpr int ULTIMO_TESTO = 144;

// The numbered texts the windows name where they use them. PROGRAMMA, LEGGI
// and ANNULLA follow each other from TESTO_PROGRAMMA.
enum NumeroTesto : int {
    TESTO_CARATTERISTICHE_TECNICHE = 117,
    TESTO_PROGRAMMA = 122,
    TESTO_RESET_SELEZIONE = 125,
    TESTO_ISTRUZIONI = 126,
    TESTO_INDIETRO = 127,
    TESTO_CHIUDI = 128,
    TESTO_PROGRAMMAZIONE = 132,
    TESTO_PAGINA = 133,
    TESTO_DI = 134,
    TESTO_AGGIORNATO_AL = 135,
    TESTO_CONTROLLA_AGGIORNAMENTI = 136,
    TESTO_AVANTI = 137,
    TESTO_CLICCA_QUI = 138,
    TESTO_SCHEMA_BESTQUARN = 139,
    TESTO_SELEZIONARE_MARCA = 140,
    TESTO_INSERIRE_MODELLO = 141,
    TESTO_MARCA = 142,
    TESTO_IMMAGINI = 143,
    TESTO_SCHEMA_BESTVINTRA = 144,
};

// Text number 101..144 in the given language; empty for any other number.
// The numbered texts go through the program's translation like every other
// text, each with its number as the disambiguation (common/Traduzione.h).
QString testoNumerato(int numero, Lingua lingua);

// The start-up message when the catalogue cannot be loaded, with the file and
// the loader's reason (already in this language).
QString messaggioCatalogoNonCaricato(const QString &percorso, const QString &motivo, Lingua lingua);

} // namespace vardo
