#pragma once

#include "journal/Giornale.h"
#include "journal/GiornaleServer.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QProcess;

namespace vardo
{

// Reads pages of the shop's journal for the history window, each in a
// process of its own (vardo-cli history --json --server-only): a server that
// is slow, down or a black hole holds that process, never the window, and a
// request given up (a new filter, the window closed, no answer in time) is
// killed wherever it is. A libpq call cannot be interrupted from its own
// thread, and a server stopped half way through a query holds it until the
// network gives up; a process can always be ended.
class LettoreNegozio : public QObject
{
    Q_OBJECT
public:
    // `cli` is the vardo-cli to run; `server` the shop's journal and this
    // counter's name as the settings give them.
    LettoreNegozio(QString cli, ServerGiornale server, QObject *genitore = nullptr);
    ~LettoreNegozio() override;

    // Asks for one page of the jobs the filter lets through, newest first,
    // below `primaDi` (> 0) or from the newest: a request under way is
    // dropped. The answer is one of the signals, later.
    void chiedi(const FiltroLavori &filtro, qint64 primaDi, int limite);
    // Drops the request under way, if any.
    void ferma();
    bool inCorso() const { return m_processo != nullptr; }

    // How long a request may take before it is given up as unanswered.
    void impostaLimite(int ms) { m_limite.setInterval(ms); }

signals:
    // The page asked for below `primaDi` (0: the first).
    void pagina(qint64 primaDi, const QList<Lavoro> &lavori);
    // It could not be read: why (English, data), and whether the server
    // could not be reached at all (as opposed to one that refused).
    void fallita(qint64 primaDi, const QString &perche, bool irraggiungibile);

private:
    void finito(QProcess *processo, int codice, bool normale);
    void abbandona(QProcess *processo);

    QString m_cli;
    ServerGiornale m_server;
    QProcess *m_processo = nullptr;
    qint64 m_primaDi = 0;
    QTimer m_limite;
};

} // namespace vardo
