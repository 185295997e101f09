#include "journal/InvioGiornale.h"
#include "common/Traduzione.h"

#include <QAtomicInteger>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <functional>

namespace vardo
{

namespace
{

QAtomicInteger<quint64> numeroConnessione;

// The namespace of the uids made for records that carry none.
const QUuid SPAZIO_UID(QStringLiteral("6f1f0d3c-95a4-4d0b-9a59-2f3a3f8e7c21"));

constexpr int PAGINA = 500;
constexpr int DOMANDA = 1000; // uids asked about at once by a check

} // namespace

// What was sent, beside the local journal: the uids the server confirmed and
// the highest number below which every local record is confirmed (with the
// uid of the record there, so that a journal replaced under the same name
// is not taken for the one that was sent).
struct InvioGiornale::Locale {
    QString nome;
    QSqlDatabase db;
    QString errore;
    explicit Locale(const QString &percorso, bool scrittura)
    {
        nome = QStringLiteral("vardo-invio-%1").arg(numeroConnessione.fetchAndAddRelaxed(1));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso);
        db.setConnectOptions(scrittura ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000")
                                       : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile aprire %1: %2"))
                         .arg(percorso, db.lastError().text());
            return;
        }
        if (scrittura) {
            // Two senders (the window's and vardo-cli's) may make the file at
            // once: switching to WAL does not wait for the other, so it is
            // tried again for a while.
            const QStringList passi{
                QStringLiteral("PRAGMA journal_mode = WAL"),
                QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS inviati (uid TEXT PRIMARY KEY, numero INTEGER NOT NULL)"),
                QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS soglia (chiave INTEGER PRIMARY KEY CHECK (chiave = 1), "
                    "numero INTEGER NOT NULL, uid TEXT NOT NULL)")};
            for (const QString &passo : passi) {
                const QSqlError e = conRiprova([&](QSqlQuery &q) { return q.exec(passo); });
                if (e.type() != QSqlError::NoError) {
                    errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile scrivere %1: %2"))
                                 .arg(percorso, e.text());
                    return;
                }
            }
        }
    }
    // Runs `fai` until it succeeds or fails for another reason than a busy
    // file, for up to ten seconds.
    QSqlError conRiprova(const std::function<bool(QSqlQuery &)> &fai)
    {
        QDeadlineTimer scadenza(10000);
        for (;;) {
            QSqlQuery q(db);
            if (fai(q))
                return {};
            const QSqlError e = q.lastError();
            const int codice = e.nativeErrorCode().toInt() & 0xFF;
            if ((codice != 5 && codice != 6) || scadenza.hasExpired()) // SQLITE_BUSY, SQLITE_LOCKED
                return e;
            QThread::msleep(20);
        }
    }
    // A write transaction taken up front, so that two senders queue instead
    // of failing half way.
    bool inizia()
    {
        const QSqlError e =
            conRiprova([](QSqlQuery &q) { return q.exec(QStringLiteral("BEGIN IMMEDIATE")); });
        if (e.type() != QSqlError::NoError) {
            errore = e.text();
            return false;
        }
        return true;
    }
    bool concludi()
    {
        const QSqlError e = conRiprova([](QSqlQuery &q) { return q.exec(QStringLiteral("COMMIT")); });
        if (e.type() != QSqlError::NoError) {
            errore = e.text();
            annulla();
            return false;
        }
        return true;
    }
    void annulla() { QSqlQuery(db).exec(QStringLiteral("ROLLBACK")); }
    ~Locale()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
    }
    bool ok() const { return errore.isEmpty(); }

    std::pair<qint64, QString> soglia()
    {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT numero, uid FROM soglia WHERE chiave = 1")) && q.next())
            return {q.value(0).toLongLong(), q.value(1).toString()};
        return {0, {}};
    }
    QSet<QString> inviatiSopra(qint64 numero)
    {
        QSet<QString> s;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT uid FROM inviati WHERE numero > ?"));
        q.addBindValue(numero);
        if (q.exec())
            while (q.next())
                s.insert(q.value(0).toString());
        return s;
    }
    // One transaction: the uids confirmed and the new threshold together.
    bool segna(const QList<Candidato> &fatti, qint64 soglia, const QString &uidSoglia)
    {
        if (!inizia())
            return false;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT OR IGNORE INTO inviati (uid, numero) VALUES (?, ?)"));
        for (const Candidato &c : fatti) {
            q.addBindValue(c.uid);
            q.addBindValue(c.id);
            if (!q.exec()) {
                errore = q.lastError().text();
                annulla();
                return false;
            }
        }
        if (soglia > 0) {
            // Another sender may have gone further: the threshold only rises.
            q.prepare(QStringLiteral(
                "INSERT INTO soglia (chiave, numero, uid) VALUES (1, ?, ?) ON CONFLICT (chiave) "
                "DO UPDATE SET numero = excluded.numero, uid = excluded.uid WHERE "
                "excluded.numero > soglia.numero"));
            q.addBindValue(soglia);
            q.addBindValue(uidSoglia);
            if (!q.exec()) {
                errore = q.lastError().text();
                annulla();
                return false;
            }
        }
        return concludi();
    }
    // A check found records the server lacks: they and everything above the
    // lowest of them are looked at again.
    bool dimentica(const QList<Candidato> &mancanti)
    {
        if (mancanti.isEmpty())
            return true;
        if (!inizia())
            return false;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("DELETE FROM inviati WHERE uid = ?"));
        for (const Candidato &c : mancanti) {
            q.addBindValue(c.uid);
            if (!q.exec()) {
                errore = q.lastError().text();
                annulla();
                return false;
            }
        }
        if (!q.exec(QStringLiteral("DELETE FROM soglia"))) {
            errore = q.lastError().text();
            annulla();
            return false;
        }
        return concludi();
    }
};

InvioGiornale::InvioGiornale(FonteGiornale locale, ServerGiornale server)
    : m_locale(std::move(locale)), m_server(std::move(server))
{
}

QString InvioGiornale::percorsoStato(const QString &giornale)
{
    return giornale + QStringLiteral(".inviati");
}

QString InvioGiornale::uidServer(const Lavoro &l) const
{
    const QUuid proprio = QUuid::fromString(l.uid);
    if (!proprio.isNull())
        return proprio.toString(QUuid::WithoutBraces);
    const QString chiave = l.uid.isEmpty()
                               ? QStringLiteral("banco:") + m_server.banco + u'|' + QString::number(l.id) +
                                     u'|' + l.ora.toUTC().toString(Qt::ISODateWithMs)
                               : QStringLiteral("uid:") + l.uid;
    return QUuid::createUuidV5(SPAZIO_UID, chiave).toString(QUuid::WithoutBraces);
}

namespace
{

// The local journal, read only; Mancante and Vuoto read as nothing to send.
std::unique_ptr<Giornale> apriLocale(const FonteGiornale &fonte, bool &niente, QString &errore)
{
    niente = false;
    std::unique_ptr<Giornale> g = fonte.apri();
    switch (g->apriInLettura()) {
    case Giornale::Lettura::Pronto:
        return g;
    case Giornale::Lettura::Mancante:
    case Giornale::Lettura::Vuoto:
        niente = true;
        return g;
    default:
        errore = g->errore();
        return nullptr;
    }
}

} // namespace

std::optional<int> InvioGiornale::nonInviati(QString &errore)
{
    const QString stato = percorsoStato(m_locale.percorso());
    bool niente = false;
    const std::unique_ptr<Giornale> g = apriLocale(m_locale, niente, errore);
    if (!g)
        return std::nullopt;
    if (niente)
        return 0;
    qint64 soglia = 0;
    QString uidSoglia;
    QSet<QString> inviati;
    if (QFileInfo(stato).isFile()) {
        Locale l(stato, false);
        if (!l.ok()) {
            errore = l.errore;
            return std::nullopt;
        }
        std::tie(soglia, uidSoglia) = l.soglia();
        if (soglia > 0) {
            std::optional<Lavoro> r;
            if (!g->cerca(soglia, r) || !r || uidServer(*r) != uidSoglia)
                soglia = 0;
        }
        inviati = l.inviatiSopra(soglia);
    }
    int quanti = 0;
    qint64 prima = 0;
    for (;;) {
        const std::optional<QList<Lavoro>> pagina = g->elenco(PAGINA, prima);
        if (!pagina) {
            errore = g->errore();
            return std::nullopt;
        }
        bool fine = pagina->size() < PAGINA;
        for (const Lavoro &l : *pagina) {
            if (l.id <= soglia) {
                fine = true;
                break;
            }
            // A record the journal cannot read back is not sent, and counts
            // as not sent: the threshold stays below it.
            if (!l.illeggibile.isEmpty() || !inviati.contains(uidServer(l)))
                ++quanti;
            prima = l.id;
        }
        if (fine)
            break;
    }
    return quanti;
}

InvioGiornale::Esito InvioGiornale::invia(bool controlla)
{
    Esito esito;
    bool niente = false;
    const std::unique_ptr<Giornale> g = apriLocale(m_locale, niente, esito.errore);
    if (!g)
        return esito;
    if (niente && !controlla) {
        esito.riuscito = true;
        return esito;
    }
    Locale stato(percorsoStato(m_locale.percorso()), true);
    if (!stato.ok()) {
        esito.errore = stato.errore;
        return esito;
    }
    auto [soglia, uidSoglia] = stato.soglia();
    if (soglia > 0) {
        std::optional<Lavoro> r;
        if (!g->cerca(soglia, r) || !r || uidServer(*r) != uidSoglia)
            soglia = 0;
    }
    if (controlla)
        soglia = 0;
    const QSet<QString> inviati = controlla ? QSet<QString>() : stato.inviatiSopra(soglia);

    // From the top down to the threshold; then sent oldest first.
    QList<Candidato> candidati;
    QList<qint64> illeggibili;
    Candidato cima{0, {}};
    qint64 prima = 0;
    while (!niente) {
        const std::optional<QList<Lavoro>> pagina = g->elenco(PAGINA, prima);
        if (!pagina) {
            esito.errore = g->errore();
            return esito;
        }
        bool fine = pagina->size() < PAGINA;
        for (const Lavoro &l : *pagina) {
            if (l.id <= soglia) {
                fine = true;
                break;
            }
            prima = l.id;
            if (!l.illeggibile.isEmpty()) {
                // Not sendable; everything at and above it stays to look at
                // again (a journal repaired, a record read whole next time).
                illeggibili << l.id;
                continue;
            }
            const Candidato c{l.id, uidServer(l)};
            if (cima.id == 0)
                cima = c;
            if (!inviati.contains(c.uid))
                candidati << c;
        }
        if (fine)
            break;
    }
    std::reverse(candidati.begin(), candidati.end());
    // The threshold never passes a record that was not sent: with records
    // that cannot be read, it stops at the highest record sent below them.
    qint64 basso = illeggibili.isEmpty() ? 0 : *std::min_element(illeggibili.begin(), illeggibili.end());
    if (basso > 0) {
        cima = Candidato{0, {}};
        for (const Candidato &c : candidati)
            if (c.id < basso)
                cima = c;
    }
    const auto fermata = [&](const Candidato &fino) { return basso > 0 && fino.id >= basso ? cima : fino; };
    const auto finale = [&](Esito &e) {
        e.illeggibili = int(illeggibili.size());
        e.riuscito = e.illeggibili == 0;
        if (!e.riuscito) {
            e.restanti = e.illeggibili;
            e.errore =
                tradotto(QT_TRANSLATE_NOOP("vardo",
                                           "%1 record di %2 non si possono leggere e non sono stati inviati"))
                    .arg(e.illeggibili)
                    .arg(m_locale.descrizione());
        }
    };
    if (m_osserva)
        m_osserva(Passo::Letto);
    if (candidati.isEmpty()) {
        if (!stato.segna({}, cima.id, cima.uid)) {
            esito.errore = stato.errore;
            return esito;
        }
        finale(esito);
        return esito;
    }

    GiornaleServer server(m_server);
    if (!server.apri()) {
        esito.errore = server.errore();
        esito.irraggiungibile = server.irraggiungibile();
        esito.restanti = int(candidati.size());
        return esito;
    }
    if (m_osserva)
        m_osserva(Passo::Connesso);

    if (controlla) {
        // What the server already holds is only marked; the rest is sent.
        QList<Candidato> mancanti;
        QList<Candidato> tenuti;
        for (qsizetype i = 0; i < candidati.size(); i += DOMANDA) {
            const QList<Candidato> parte = candidati.mid(i, DOMANDA);
            QStringList uids;
            for (const Candidato &c : parte)
                uids << c.uid;
            const std::optional<QSet<QString>> presenti = server.presenti(uids);
            if (!presenti) {
                esito.errore = server.errore();
                esito.irraggiungibile = server.irraggiungibile();
                esito.restanti = int(candidati.size());
                return esito;
            }
            for (const Candidato &c : parte)
                (presenti->contains(c.uid) ? tenuti : mancanti) << c;
        }
        if (!stato.dimentica(mancanti) || !stato.segna(tenuti, 0, {})) {
            esito.errore = stato.errore;
            return esito;
        }
        candidati = mancanti;
    }

    for (qsizetype i = 0; i < candidati.size(); i += m_lotto) {
        const QList<Candidato> lotto = candidati.mid(i, m_lotto);
        QList<Lavoro> lavori;
        for (const Candidato &c : lotto) {
            std::optional<Lavoro> r;
            if (!g->cerca(c.id, r)) {
                esito.errore = g->errore();
                esito.restanti = int(candidati.size() - i);
                return esito;
            }
            // Read whole a moment ago, unreadable now: not sent this time.
            if (!r || !r->illeggibile.isEmpty()) {
                illeggibili << c.id;
                if (basso == 0 || c.id < basso) {
                    basso = c.id;
                    cima = Candidato{0, {}}; // the threshold stays where it is
                }
                continue;
            }
            r->uid = c.uid;
            lavori << *r;
        }
        if (!server.aggiungi(lavori)) {
            esito.errore = server.errore();
            esito.irraggiungibile = server.irraggiungibile();
            esito.restanti = int(candidati.size() - i);
            return esito;
        }
        if (m_osserva)
            m_osserva(Passo::Aggiunti);
        const bool ultimo = i + m_lotto >= candidati.size();
        // Below the next record still to send, everything is now on the server.
        const Candidato fino = fermata(ultimo ? cima : lotto.last());
        if (!stato.segna(lotto, controlla && !ultimo ? 0 : fino.id, fino.uid)) {
            esito.errore = stato.errore;
            esito.restanti = int(candidati.size() - i);
            return esito;
        }
        esito.inviati += int(lotto.size());
        if (m_osserva)
            m_osserva(Passo::Segnati);
    }
    finale(esito);
    return esito;
}

} // namespace vardo
