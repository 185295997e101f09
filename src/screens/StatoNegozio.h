#pragma once

#include <QString>

namespace vardo
{

// The shop's journal as the background sender last left it (a send takes
// place in a process of its own), for the history window's status line.
struct StatoNegozio {
    enum class Server { Ignoto, Aggiornato, Irraggiungibile, Rifiutato };
    Server server = Server::Ignoto;
    int nonInviati = -1; // -1: not known yet
    QString dettaglio;   // why, in English (data, for a tooltip)
};

} // namespace vardo
