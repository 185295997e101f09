#pragma once

#include "journal/Giornale.h"
#include "journal/GiornaleServer.h"

#include <QString>
#include <functional>
#include <optional>

namespace vardo
{

// Copies the counter's own journal to the shop's: every record the local
// journal holds and the server does not, in batches, each batch marked sent
// only once the server has committed it. The local journal is only read; what
// was sent is kept in a small file of its own beside it, so that losing that
// file (or a kill at any point) costs a resend, which the server's key on the
// uid makes harmless, and never a record.
//
// Runs in the thread that calls it and may wait for the server (up to the
// connection's time limits): a window calls it from a thread of its own.
class InvioGiornale
{
public:
    InvioGiornale(FonteGiornale locale, ServerGiornale server);

    // The steps of one send, for a test that stops a sender at each.
    enum class Passo { Letto, Connesso, Aggiunti, Segnati };
    void osservaPassi(std::function<void(Passo)> osserva) { m_osserva = std::move(osserva); }
    // How many records one transaction carries.
    void impostaLotto(int quanti) { m_lotto = quanti; }

    struct Esito {
        bool riuscito = false;        // every record is on the server
        bool irraggiungibile = false; // the server could not be reached
        int inviati = 0;              // records this call sent (or found already there)
        int restanti = 0;             // records still to send
        int illeggibili = 0;          // local records that cannot be read back, not sent
        QString errore;               // why not, in English
    };
    // Sends what is not yet sent. With `controlla`, first asks the server
    // which of all the local records it holds, and sends again what it
    // lacks (a server restored from an older backup).
    Esito invia(bool controlla = false);

    // Records not yet sent, without asking the server; nullopt (errore set)
    // when the local journal or the sent record cannot be read.
    std::optional<int> nonInviati(QString &errore);

    // The file that keeps what was sent, beside the local journal.
    static QString percorsoStato(const QString &giornale);

    // The uid the server knows a local record by: its own, or for a record
    // without one (an older journal) one made from what identifies it.
    QString uidServer(const Lavoro &lavoro) const;

private:
    struct Locale;
    struct Candidato {
        qint64 id;
        QString uid;
    };

    FonteGiornale m_locale;
    ServerGiornale m_server;
    std::function<void(Passo)> m_osserva;
    int m_lotto = 200;
};

} // namespace vardo
