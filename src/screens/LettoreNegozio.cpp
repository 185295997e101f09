#include "screens/LettoreNegozio.h"
#include "common/Traduzione.h"

#include "journal/LavoroJson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace vardo
{

namespace
{

// The connection's own time limits (connecting, each statement) are the
// first guard; this one holds even against a setting that lifts them.
constexpr int LIMITE_MS = 20000;

// vardo-cli's exit statuses the window tells apart.
constexpr int USCITA_OK = 0;
constexpr int USCITA_IRRAGGIUNGIBILE = 75;

} // namespace

LettoreNegozio::LettoreNegozio(QString cli, ServerGiornale server, QObject *genitore)
    : QObject(genitore), m_cli(std::move(cli)), m_server(std::move(server))
{
    m_limite.setSingleShot(true);
    m_limite.setInterval(LIMITE_MS);
    connect(&m_limite, &QTimer::timeout, this, [this] {
        if (!m_processo)
            return;
        const qint64 primaDi = m_primaDi;
        abbandona(m_processo);
        emit fallita(
            primaDi,
            tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale del negozio su %1 non ha risposto entro %2 s"))
                .arg(m_server.descrizione())
                .arg(m_limite.interval() / 1000),
            true);
    });
}

LettoreNegozio::~LettoreNegozio()
{
    // Killed, not waited for: a killed process ends at once.
    for (QProcess *p : findChildren<QProcess *>()) {
        p->disconnect(this);
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(1000);
        }
    }
}

void LettoreNegozio::abbandona(QProcess *processo)
{
    if (processo == m_processo) {
        m_processo = nullptr;
        m_limite.stop();
    }
    processo->disconnect(this);
    if (processo->state() == QProcess::NotRunning) {
        processo->deleteLater();
        return;
    }
    connect(processo, &QProcess::finished, processo, &QObject::deleteLater);
    processo->kill();
}

void LettoreNegozio::ferma()
{
    if (m_processo)
        abbandona(m_processo);
}

void LettoreNegozio::chiedi(const FiltroLavori &filtro, qint64 primaDi, int limite)
{
    ferma();
    // What libpq is given, whole: the login role named after this counter,
    // whatever the child reads as its own settings.
    QStringList argomenti{QStringLiteral("history"),       QStringLiteral("--json"),
                          QStringLiteral("--server-only"), QStringLiteral("--journal-server"),
                          m_server.conninfoCompleta(),     QStringLiteral("--limit"),
                          QString::number(limite)};
    if (primaDi > 0)
        argomenti << QStringLiteral("--before") << QString::number(primaDi);
    if (!filtro.testo.trimmed().isEmpty())
        argomenti << QStringLiteral("--search") << filtro.testo.trimmed();
    if (filtro.dal.isValid())
        argomenti << QStringLiteral("--from") << filtro.dal.toString(Qt::ISODate);
    if (filtro.al.isValid())
        argomenti << QStringLiteral("--to") << filtro.al.toString(Qt::ISODate);
    if (!filtro.banco.isEmpty())
        argomenti << QStringLiteral("--counter") << filtro.banco;

    auto *processo = new QProcess(this);
    processo->setProcessChannelMode(QProcess::SeparateChannels);
    m_processo = processo;
    m_primaDi = primaDi;
    connect(processo, &QProcess::finished, this, [this, processo](int codice, QProcess::ExitStatus come) {
        finito(processo, codice, come == QProcess::NormalExit);
    });
    connect(processo, &QProcess::errorOccurred, this, [this, processo](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart || processo != m_processo)
            return;
        const qint64 primaDi = m_primaDi;
        abbandona(processo);
        emit fallita(primaDi, tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile avviare %1")).arg(m_cli),
                     true);
    });
    m_limite.start();
    processo->start(m_cli, argomenti);
}

void LettoreNegozio::finito(QProcess *processo, int codice, bool normale)
{
    if (processo != m_processo)
        return;
    const qint64 primaDi = m_primaDi;
    const QByteArray uscita = processo->readAllStandardOutput();
    QString errore = QString::fromUtf8(processo->readAllStandardError()).trimmed();
    errore.remove(QRegularExpression(QStringLiteral("^vardo-cli: "), QRegularExpression::MultilineOption));
    abbandona(processo);
    if (!normale) {
        emit fallita(primaDi,
                     tradotto(QT_TRANSLATE_NOOP("vardo", "la lettura del giornale del negozio si è fermata")),
                     true);
        return;
    }
    if (codice != USCITA_OK) {
        emit fallita(primaDi, errore, codice == USCITA_IRRAGGIUNGIBILE);
        return;
    }
    QList<Lavoro> lavori;
    for (const QByteArray &riga : uscita.split('\n')) {
        if (riga.trimmed().isEmpty())
            continue;
        const QJsonDocument documento = QJsonDocument::fromJson(riga);
        const std::optional<Lavoro> lavoro =
            documento.isObject() ? lavoroDaJson(documento.object()) : std::nullopt;
        if (!lavoro) {
            emit fallita(
                primaDi,
                tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale del negozio è stato letto, ma non capito")),
                false);
            return;
        }
        lavori << *lavoro;
    }
    emit pagina(primaDi, lavori);
}

} // namespace vardo
