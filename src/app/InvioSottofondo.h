#pragma once

#include "screens/StatoNegozio.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

namespace vardo
{

// Sends this counter's journal to the shop's while the program runs, in a
// process of its own (vardo-cli journal sync): a server that is slow, down or
// never answers holds that process, never a window, and the program's end
// stops it wherever it is (a send stopped half way is sent again, and stored
// once). A job is recorded and shown before anything is sent.
class InvioSottofondo : public QObject
{
    Q_OBJECT

public:
    // `cli` is the vardo-cli to run; `giornale` the local journal's file.
    InvioSottofondo(QString cli, QString giornale, QString server, QString banco, QObject *parent = nullptr);
    ~InvioSottofondo() override;

    // The server's state and the records not yet sent, as the last send
    // left them, in English for the status line ("" before the first).
    QString stato() const { return m_stato; }
    int nonInviati() const { return m_nonInviati; }
    // The same, for the history window's status line.
    StatoNegozio statoNegozio() const { return {m_server, m_nonInviati, m_stato}; }

    // Sends now; when a send is under way, once more after it.
    void inviaOra();

signals:
    void cambiato();

private:
    void finito(int codice, QProcess::ExitStatus come);

    QString m_cli;
    QStringList m_argomenti;
    QProcess m_processo;
    QTimer m_timer;
    QString m_stato;
    int m_nonInviati = -1;
    bool m_ancora = false;
    StatoNegozio::Server m_server = StatoNegozio::Server::Ignoto;
};

} // namespace vardo
