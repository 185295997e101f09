#pragma once

#include <QString>
#include <QtGlobal>

namespace vardo
{

// What a programming or reading run needs from the front end that started it:
// the status line, the cancel button, the progress bar and a yield. The result
// windows and the history window (a restore) implement it over their
// controls; InterfacciaTesto serves the terminal and the tests.
class Interfaccia
{
public:
    virtual ~Interfaccia() = default;

    virtual QString testoStato() const = 0;
    virtual void impostaStato(const QString &testo) = 0;

    virtual bool annullaAbilitato() const = 0;
    virtual void abilitaAnnulla(bool abilitato) = 0;

    // The progress bar's `max` and `value` are signed 16-bit, like the control.
    virtual qint16 massimo() const = 0;
    virtual void impostaMassimo(qint16 massimo) = 0;
    virtual qint16 valore() const = 0;
    virtual void impostaValore(qint16 valore) = 0;
    virtual bool barraVisibile() const = 0;
    virtual void mostraBarra(bool visibile) = 0;

    // Lets pending window events run (a window calls
    // QCoreApplication::processEvents); this is how a cancel click reaches a
    // waiting synchronisation.
    virtual void cedi() = 0;

    // The user closed the window (or the program), or asked the terminal to
    // stop, while a command runs: the command stops at its next yield or
    // exchange, sends nothing more and returns. A job passes this on only
    // while it has written nothing (see Incarico).
    virtual bool chiusuraRichiesta() const { return false; }
    // Asked again: stop at the next exchange even after writing has begun,
    // leaving the remote as it is (the job records it as interrupted).
    virtual bool arrestoImmediato() const { return false; }
};

} // namespace vardo
