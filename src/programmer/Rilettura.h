#pragma once

#include "common/Vocabolario.h"
#include "programmer/DispositivoHid.h"
#include "programmer/Esito.h"
#include "programmer/Interfaccia.h"
#include "programmer/Rilevamento.h"
#include "programmer/SezioneProgramma.h"
#include "programmer/Trasporto.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vardo
{

// A stretch of the remote's memory as a run sent it: the bytes of every block
// written there, the zeros that fill a last block included.
struct ZonaScritta {
    int sezione = -1; // 0..3; -1 for what belongs to no one section
    QString nome;     // the section's name, or the area's
    quint16 indirizzo = 0;
    QByteArray byte;
};

// The names of the areas that belong to no one section.
inline const QString ZONA_CONFIGURAZIONE = QStringLiteral("configurazione");
inline const QString ZONA_AGGIORNAMENTO = QStringLiteral("aggiornamento");

// What a programming run sent, for the read-back that checks it, and the
// waiting the job has spent so far (the run and its read-back share one
// bound on a programmer that does not answer).
struct Scritto {
    std::vector<ZonaScritta> zone;
    std::shared_ptr<StatoSessione> sessione = std::make_shared<StatoSessione>();
    // The run updated the remote's firmware: it may now report another
    // major version (characters 4-5 of its identification), nothing else.
    bool aggiornato = false;
    // Where the run wrote a code image that the remote finds through its
    // origin (kind 3); nothing for the other kinds.
    std::optional<quint16> origine;

    // A stretch written again at the same place (the kind 1 configuration
    // block, by the update and then by the run) holds the later bytes.
    void aggiungi(int sezione, const QString &nome, quint16 indirizzo, const QByteArray &byte);
};

// A block write of `lunghezza` bytes of `dati` in blocks of `blocco`: what
// goes on the wire, zeros past the data included.
[[nodiscard]] QByteArray inBlocchi(const QByteArray &dati, qint64 lunghezza, int blocco);

// How a stretch read back compares with what was sent.
enum class Riscontrato {
    Uguale,
    Diverso,
    // The remote answers, but these bytes could not be read with confidence:
    // the read refused, or two readings that disagree with each other.
    NonLeggibile,
};

struct ZonaRiletta {
    int sezione = -1;
    QString nome;
    Riscontrato confronto = Riscontrato::Uguale;
};

struct Rilettura {
    // 6 when the remote was read; otherwise why not (7, 2, 9, 10, 20 another
    // remote in front, or the code of the failed reading step).
    Esito esito = Esito::LetturaEseguita;
    Rilevamento rilevato;
    // The section names the remote holds now, read as LEGGI reads them
    // after the bytes: 6, or why they could not be read.
    Selezione nomi;
    Esito esitoNomi = Esito::LetturaEseguita;
    // Every stretch of `Scritto`, in its order.
    std::vector<ZonaRiletta> zone;
};

// The read-back of a job: after the programming session has closed, detects
// the remote again (asking first the way of the kind it programmed), proves
// it is the same one (kind and identification), reads back every stretch
// the run wrote and its section names. Waits within what the run left of
// the job's bound (scritto.sessione).
[[nodiscard]] Rilettura rileggiScritto(DispositivoHid &dispositivo, Interfaccia &ui, bool &annullaRichiesto,
                                       const Rilevamento &programmato, const Scritto &scritto,
                                       Lingua lingua = Lingua::Italiano);

} // namespace vardo
