#include "app/InvioSottofondo.h"
#include "common/Traduzione.h"

#include <QRegularExpression>

namespace vardo
{

namespace
{

// Often enough that the shop sees a job within a minute; a send with nothing
// to send is one query.
constexpr int INTERVALLO_MS = 20000;

} // namespace

InvioSottofondo::InvioSottofondo(QString cli, QString giornale, QString server, QString banco,
                                 QObject *parent)
    : QObject(parent), m_cli(std::move(cli))
{
    m_argomenti = {QStringLiteral("journal"),          QStringLiteral("sync"),
                   QStringLiteral("--journal"),        giornale,
                   QStringLiteral("--journal-server"), server};
    if (!banco.isEmpty())
        m_argomenti << QStringLiteral("--counter") << banco;
    m_processo.setProcessChannelMode(QProcess::SeparateChannels);
    connect(&m_processo, &QProcess::finished, this, &InvioSottofondo::finito);
    connect(&m_processo, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            m_stato = QStringLiteral("cannot start ") + m_cli;
            emit cambiato();
        }
    });
    connect(&m_timer, &QTimer::timeout, this, &InvioSottofondo::inviaOra);
    m_timer.start(INTERVALLO_MS);
    QTimer::singleShot(0, this, &InvioSottofondo::inviaOra);
}

InvioSottofondo::~InvioSottofondo()
{
    // Stopped wherever it is: what it did not mark sent goes next time.
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.kill();
        m_processo.waitForFinished(2000);
    }
}

void InvioSottofondo::inviaOra()
{
    // A record may have come after the send under way read the journal:
    // one more send follows it.
    if (m_processo.state() != QProcess::NotRunning) {
        m_ancora = true;
        return;
    }
    m_ancora = false;
    m_processo.start(m_cli, m_argomenti);
}

void InvioSottofondo::finito(int codice, QProcess::ExitStatus come)
{
    const QString uscita = QString::fromUtf8(m_processo.readAllStandardOutput());
    QString errore = QString::fromUtf8(m_processo.readAllStandardError()).trimmed();
    errore.remove(QRegularExpression(QStringLiteral("^vardo-cli: "), QRegularExpression::MultilineOption));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^unsent\\t(\\d+)$"), QRegularExpression::MultilineOption)
            .match(uscita);
    if (m.hasMatch())
        m_nonInviati = m.captured(1).toInt();
    using Server = StatoNegozio::Server;
    if (come != QProcess::NormalExit) {
        m_stato = tradotto(QT_TRANSLATE_NOOP("vardo", "l'invio si è fermato"));
        m_server = Server::Irraggiungibile;
    } else if (codice == 0) {
        m_stato = tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale del negozio è aggiornato"));
        m_server = Server::Aggiornato;
    } else if (codice == 75) {
        m_stato =
            tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale del negozio non si raggiunge: %1")).arg(errore);
        m_server = Server::Irraggiungibile;
    } else {
        m_stato =
            tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale del negozio ha rifiutato: %1")).arg(errore);
        m_server = Server::Rifiutato;
    }
    emit cambiato();
    if (m_ancora)
        inviaOra();
}

} // namespace vardo
