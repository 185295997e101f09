#include "journal/GiornaleServer.h"
#include "common/Traduzione.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTimeZone>
#include <QUuid>
#include <QVariant>

namespace vardo
{

namespace
{

// ---- the connection string --------------------------------------------------

struct Voce {
    QString chiave;
    QString valore;
};

// libpq's keyword = value form: values bare or in single quotes, with
// backslash escapes. nullopt (and `errore`) for anything else, a URI too:
// the driver prefixes what it is given and libpq would not read a URI then.
std::optional<QList<Voce>> leggiConninfo(const QString &testo, QString &errore)
{
    QList<Voce> voci;
    qsizetype i = 0;
    const qsizetype n = testo.size();
    const auto spazi = [&] {
        while (i < n && testo[i].isSpace())
            ++i;
    };
    if (testo.trimmed().startsWith(QLatin1String("postgres"), Qt::CaseInsensitive) &&
        testo.contains(QLatin1String("://"))) {
        errore = tradotto(QT_TRANSLATE_NOOP(
            "vardo",
            "scrivere la connessione come coppie chiave=valore (host=... dbname=...), non come URI"));
        return std::nullopt;
    }
    for (;;) {
        spazi();
        if (i >= n)
            break;
        Voce v;
        while (i < n && (testo[i].isLetterOrNumber() || testo[i] == u'_'))
            v.chiave += testo[i++];
        spazi();
        if (v.chiave.isEmpty() || i >= n || testo[i] != u'=') {
            errore = tradotto(QT_TRANSLATE_NOOP("vardo", "non è un elenco di coppie chiave=valore"));
            return std::nullopt;
        }
        ++i;
        spazi();
        if (i < n && testo[i] == u'\'') {
            ++i;
            bool chiuso = false;
            while (i < n) {
                if (testo[i] == u'\\' && i + 1 < n) {
                    v.valore += testo[i + 1];
                    i += 2;
                } else if (testo[i] == u'\'') {
                    ++i;
                    chiuso = true;
                    break;
                } else {
                    v.valore += testo[i++];
                }
            }
            if (!chiuso) {
                errore = tradotto(QT_TRANSLATE_NOOP("vardo", "un valore tra virgolette non è chiuso"));
                return std::nullopt;
            }
        } else {
            while (i < n && !testo[i].isSpace()) {
                if (testo[i] == u'\\' && i + 1 < n)
                    ++i;
                v.valore += testo[i++];
            }
        }
        voci << v;
    }
    return voci;
}

QString cita(const QString &valore)
{
    QString v = valore;
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + v + u'\'';
}

QString valoreDi(const QList<Voce> &voci, const QString &chiave)
{
    QString trovato;
    for (const Voce &v : voci)
        if (v.chiave == chiave)
            trovato = v.valore; // libpq keeps the last
    return trovato;
}

bool presente(const QList<Voce> &voci, const QString &chiave)
{
    for (const Voce &v : voci)
        if (v.chiave == chiave)
            return true;
    return false;
}

// A host that is this machine: a Unix socket folder, the loopback names.
bool locale(const QString &host)
{
    if (host.isEmpty())
        return true; // libpq's default is the local socket
    for (const QString &h : host.split(u',')) {
        const QString t = h.trimmed();
        if (!(t.startsWith(u'/') || t.startsWith(u'@') || t == QLatin1String("localhost") ||
              t.startsWith(QLatin1String("127.")) || t == QLatin1String("::1")))
            return false;
    }
    return true;
}

// ---- the schema ---------------------------------------------------------------

const char *const FASI[] = {"prima", "scelte", "scritte", "dopo", "nomi_prima", "nomi_dopo"};
const char *const SEZIONI_COLONNA[] = {"tv", "sat", "tv2", "ddt"};
constexpr int NUMERO_FASI = 6;

QString colonnaSezione(int fase, int sezione)
{
    return QLatin1String(FASI[fase]) + u'_' + QLatin1String(SEZIONI_COLONNA[sezione]);
}

SezioniLavoro *faseDi(Lavoro &l, int fase)
{
    SezioniLavoro *fasi[] = {&l.prima, &l.scelte, &l.scritte, &l.dopo, &l.nomiPrima, &l.nomiDopo};
    return fasi[fase];
}

const SezioniLavoro &faseDi(const Lavoro &l, int fase)
{
    return *faseDi(const_cast<Lavoro &>(l), fase);
}

// The columns a counter writes, in the order the statements bind them.
const QStringList &colonneScritte()
{
    static const QStringList c = [] {
        QStringList l{
            QStringLiteral("uid"),   QStringLiteral("banco"),         QStringLiteral("numero_banco"),
            QStringLiteral("ora"),   QStringLiteral("operazione"),    QStringLiteral("versione_catalogo"),
            QStringLiteral("marca"), QStringLiteral("modello"),       QStringLiteral("voce"),
            QStringLiteral("tipo"),  QStringLiteral("identificativo")};
        for (int fase = 0; fase < NUMERO_FASI; ++fase)
            for (int sezione = 0; sezione < 4; ++sezione)
                l << colonnaSezione(fase, sezione);
        l << QStringLiteral("esito") << QStringLiteral("verifica") << QStringLiteral("diverse")
          << QStringLiteral("durata_ms") << QStringLiteral("traccia") << QStringLiteral("famiglia");
        return l;
    }();
    return c;
}

// What a reader selects, the server's number first; times come back as UTC
// text so that no driver's idea of time zones comes between.
QString selezione()
{
    QStringList s{QStringLiteral("numero")};
    for (const QString &c : colonneScritte()) {
        if (c == QLatin1String("uid"))
            s << QStringLiteral("uid::text");
        else if (c == QLatin1String("ora"))
            s << QStringLiteral("to_char(ora AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')");
        else
            s << c;
    }
    return QStringLiteral("SELECT ") + s.join(QStringLiteral(", ")) + QStringLiteral(" FROM vardo.storico");
}

// The text the history's filter searches, one field apart from the next by
// a character nobody types, so that a match never spans two fields.
QString espressioneRicerca()
{
    QStringList campi{QStringLiteral("marca"), QStringLiteral("modello"), QStringLiteral("identificativo")};
    for (int fase = 0; fase < NUMERO_FASI; ++fase)
        for (int sezione = 0; sezione < 4; ++sezione)
            campi << colonnaSezione(fase, sezione);
    QStringList parti;
    for (const QString &c : campi)
        parti << QStringLiteral("coalesce(") + c + QStringLiteral(", '')");
    return QStringLiteral("upper(") + parti.join(QStringLiteral(" || E'\\x1f' || ")) + u')';
}

QString tabellaVersione1()
{
    QString t = QStringLiteral("CREATE TABLE vardo.lavori (\n"
                               "    numero bigint GENERATED ALWAYS AS IDENTITY UNIQUE,\n"
                               "    uid uuid PRIMARY KEY,\n"
                               "    banco text NOT NULL DEFAULT session_user,\n"
                               "    numero_banco bigint NOT NULL,\n"
                               "    ora timestamptz NOT NULL,\n"
                               "    operazione text NOT NULL,\n"
                               "    versione_catalogo text,\n"
                               "    marca text,\n"
                               "    modello text,\n"
                               "    voce bigint,\n"
                               "    tipo integer NOT NULL,\n"
                               "    identificativo text,\n");
    for (int fase = 0; fase < NUMERO_FASI; ++fase)
        for (int sezione = 0; sezione < 4; ++sezione)
            t += QStringLiteral("    ") + colonnaSezione(fase, sezione) + QStringLiteral(" text,\n");
    t += QStringLiteral("    esito integer NOT NULL,\n"
                        "    verifica text NOT NULL,\n"
                        "    diverse text,\n"
                        "    durata_ms bigint NOT NULL,\n"
                        "    traccia text,\n"
                        "    ricevuto timestamptz NOT NULL DEFAULT now(),\n"
                        "    ricerca text GENERATED ALWAYS AS (");
    t += espressioneRicerca();
    t += QStringLiteral(") STORED\n)");
    return t;
}

// Steps from version n to n + 1; version 0 is a database without the schema.
QStringList migrazione(int daVersione)
{
    if (daVersione == 0)
        return {
            tabellaVersione1(), QStringLiteral("CREATE INDEX lavori_banco ON vardo.lavori (banco, numero)"),
            QStringLiteral("CREATE INDEX lavori_ora ON vardo.lavori (ora)"),
            QStringLiteral("CREATE INDEX lavori_ricerca ON vardo.lavori USING gin (ricerca gin_trgm_ops)"),
            // Counters read through the owner's view: every counter reads
            // every job, and the row rules (which are about adding) would
            // otherwise keep the filters from their indexes (LIKE is not
            // leakproof).
            QStringLiteral("CREATE VIEW vardo.storico AS SELECT * FROM vardo.lavori")};
    // The remote family of the window a job ran from. A view keeps the
    // columns it was made with: it is made again to show the new one.
    if (daVersione == 1)
        return {QStringLiteral("ALTER TABLE vardo.lavori ADD COLUMN famiglia text"),
                QStringLiteral("CREATE OR REPLACE VIEW vardo.storico AS SELECT * FROM vardo.lavori")};
    return {};
}

QString testo(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QVariant nullo(QMetaType::Type tipo)
{
    return QVariant(QMetaType(tipo));
}

QAtomicInteger<quint64> numeroConnessione;

// "%" and "_" typed by the user are searched as themselves.
QString modelloLike(const QString &testo)
{
    QString t = testo.trimmed();
    t.remove(QChar(0x1f));
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'%', QStringLiteral("\\%"));
    t.replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

// The connection is gone (the server stopped, the network cut): an error
// without a SQLSTATE is the client's own, class 08 is a connection failure,
// 57P01..57P03 a server shutting down or starting.
bool connessionePersa(const QSqlDatabase &db, const QSqlError &e)
{
    const QString stato = e.nativeErrorCode();
    return !db.isOpen() || e.type() == QSqlError::ConnectionError || stato.isEmpty() ||
           stato.startsWith(QLatin1String("08")) || stato.startsWith(QLatin1String("57P"));
}

QString inizioGiorno(const QDate &giorno)
{
    return QDateTime(giorno, QTime(0, 0)).toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

// ---- ServerGiornale ------------------------------------------------------------

QString bancoPredefinito()
{
    return QSysInfo::machineHostName();
}

ServerGiornale::Verifica ServerGiornale::verifica() const
{
    Verifica v;
    QString perche;
    const std::optional<QList<Voce>> voci = leggiConninfo(conninfo, perche);
    if (!voci) {
        v.errore =
            tradotto(QT_TRANSLATE_NOOP("vardo", "il server del giornale del negozio non si può usare: %1"))
                .arg(perche);
        return v;
    }
    if (presente(*voci, QStringLiteral("password"))) {
        v.errore = tradotto(QT_TRANSLATE_NOOP(
            "vardo", "l'impostazione del server del giornale del negozio contiene una password: togliere "
                     "password= e mettere la password nel file delle password di libpq (~/.pgpass, o il file "
                     "che passfile= nomina) o in un file di servizio (service=)"));
        return v;
    }
    for (const Voce &voce : *voci)
        if (voce.valore.contains(u';')) {
            v.errore =
                tradotto(QT_TRANSLATE_NOOP("vardo", "l'impostazione del server del giornale del negozio non "
                                                    "può contenere un punto e virgola (%1)"))
                    .arg(voce.chiave);
            return v;
        }
    if (banco.trimmed().isEmpty()) {
        v.errore = tradotto(QT_TRANSLATE_NOOP("vardo", "questo banco non ha un nome: impostare banco"));
        return v;
    }
    const QString modo = valoreDi(*voci, QStringLiteral("sslmode"));
    const QString host = presente(*voci, QStringLiteral("hostaddr"))
                             ? valoreDi(*voci, QStringLiteral("hostaddr"))
                             : valoreDi(*voci, QStringLiteral("host"));
    const bool cifrata = modo == QLatin1String("require") || modo == QLatin1String("verify-ca") ||
                         modo == QLatin1String("verify-full");
    if (!cifrata && !presente(*voci, QStringLiteral("service")) && !locale(host))
        v.avviso =
            tradotto(QT_TRANSLATE_NOOP("vardo", "la connessione al server del giornale del negozio %1 può "
                                                "non essere cifrata (sslmode=%2): lavori e accessi "
                                                "attraversano la rete leggibili; usare sslmode=verify-full"))
                .arg(host, modo.isEmpty() ? QStringLiteral("prefer") : modo);
    return v;
}

QString ServerGiornale::conninfoCompleta() const
{
    QString perche;
    const QList<Voce> voci = leggiConninfo(conninfo, perche).value_or(QList<Voce>());
    QStringList parti;
    for (const Voce &v : voci)
        parti << v.chiave + u'=' + cita(v.valore);
    // A server that accepts and never answers must not hold a sender for ever.
    if (!presente(voci, QStringLiteral("connect_timeout")))
        parti << QStringLiteral("connect_timeout=5");
    if (!presente(voci, QStringLiteral("user")) && !presente(voci, QStringLiteral("service")))
        parti << QStringLiteral("user=") + cita(banco);
    if (!presente(voci, QStringLiteral("application_name")))
        parti << QStringLiteral("application_name=vardo");
    if (!presente(voci, QStringLiteral("keepalives_idle")))
        parti << QStringLiteral("keepalives_idle=10 keepalives_interval=5 keepalives_count=3");
    return parti.join(u' ');
}

QString ServerGiornale::descrizione() const
{
    QString perche;
    const QList<Voce> voci = leggiConninfo(conninfo, perche).value_or(QList<Voce>());
    if (presente(voci, QStringLiteral("service")))
        return QStringLiteral("service ") + valoreDi(voci, QStringLiteral("service"));
    QString host = valoreDi(voci, QStringLiteral("host"));
    if (host.isEmpty())
        host = QStringLiteral("localhost");
    QString d = host;
    if (presente(voci, QStringLiteral("port")))
        d += u':' + valoreDi(voci, QStringLiteral("port"));
    const QString db = valoreDi(voci, QStringLiteral("dbname"));
    if (!db.isEmpty())
        d += u'/' + db;
    return d;
}

// ---- GiornaleServer ---------------------------------------------------------------

struct GiornaleServer::Connessione {
    QString nome;
    QSqlDatabase db;
    ~Connessione()
    {
        if (db.isValid())
            db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
    }
};

GiornaleServer::GiornaleServer(ServerGiornale server) : m_server(std::move(server)) {}

GiornaleServer::~GiornaleServer()
{
    chiudi();
}

void GiornaleServer::chiudi()
{
    c.reset();
}

QString GiornaleServer::descrizione() const
{
    return tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale del negozio su %1")).arg(m_server.descrizione());
}

void GiornaleServer::impostaAttese(int occupatoMs, int totaleMs)
{
    Q_UNUSED(occupatoMs);
    m_attesaMs = totaleMs;
}

bool GiornaleServer::connetti()
{
    m_errore.clear();
    m_irraggiungibile = false;
    if (c && c->db.isOpen())
        return true;
    const ServerGiornale::Verifica v = m_server.verifica();
    if (!v.errore.isEmpty()) {
        m_errore = v.errore;
        return false;
    }
    m_avviso = v.avviso;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        m_errore = tradotto(QT_TRANSLATE_NOOP(
            "vardo", "impossibile raggiungere il giornale del negozio: il driver PostgreSQL di Qt (QPSQL, "
                     "pacchetto libqt6sql6-psql) non è installato"));
        m_irraggiungibile = true;
        return false;
    }
    c = std::make_unique<Connessione>();
    c->nome = QStringLiteral("vardo-server-%1").arg(numeroConnessione.fetchAndAddRelaxed(1));
    c->db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), c->nome);
    c->db.setConnectOptions(m_server.conninfoCompleta());
    if (!c->db.open()) {
        m_errore =
            tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile raggiungere il giornale del negozio su %1: %2"))
                .arg(m_server.descrizione(), c->db.lastError().databaseText().trimmed());
        m_irraggiungibile = true;
        chiudi();
        return false;
    }
    QSqlQuery q(c->db);
    // A statement the server never finishes must not hold a sender for ever.
    q.exec(QStringLiteral("SET statement_timeout = %1").arg(qMax(1000, m_attesaMs)));
    // The history's filters are bound values: planned for the value each
    // time, a rare text uses its trigram index instead of walking the table.
    q.exec(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
    return true;
}

bool GiornaleServer::controllaSchema(bool scrittura, Lettura &stato)
{
    QSqlQuery q(c->db);
    if (!q.exec(QStringLiteral("SELECT to_regclass('vardo.schema') IS NOT NULL")) || !q.next()) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile leggere il giornale del negozio: %1"))
                       .arg(q.lastError().databaseText());
        stato = Lettura::Illeggibile;
        return false;
    }
    if (!q.value(0).toBool()) {
        m_errore = tradotto(QT_TRANSLATE_NOOP(
                                "vardo", "il database del negozio %1 non contiene ancora un giornale: il suo "
                                         "amministratore esegue ciò che stampa vardo-cli journal server-sql"))
                       .arg(m_server.descrizione());
        stato = Lettura::Mancante;
        return false;
    }
    if (!q.exec(QStringLiteral("SELECT versione FROM vardo.schema")) || !q.next()) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile leggere il giornale del negozio: %1"))
                       .arg(q.lastError().type() == QSqlError::NoError
                                ? tradotto(QT_TRANSLATE_NOOP("vardo", "il suo schema non ha una versione"))
                                : q.lastError().databaseText());
        stato = Lettura::Illeggibile;
        return false;
    }
    const int versione = q.value(0).toInt();
    if (versione > VERSIONE_SCHEMA) {
        m_errore =
            tradotto(QT_TRANSLATE_NOOP(
                         "vardo", "il giornale del negozio su %1 ha la versione dello schema %2, più recente "
                                  "di quella di questo programma (%3): aggiornare vardo a questo banco"))
                .arg(m_server.descrizione(), QString::number(versione), QString::number(VERSIONE_SCHEMA));
        stato = Lettura::PiuNuovo;
        return false;
    }
    if (versione < VERSIONE_SCHEMA) {
        m_errore =
            tradotto(QT_TRANSLATE_NOOP("vardo",
                                       "il giornale del negozio su %1 ha la versione dello schema %2, più "
                                       "vecchia di quella di questo programma (%3): il suo amministratore "
                                       "esegue ciò che stampa vardo-cli journal server-sql"))
                .arg(m_server.descrizione(), QString::number(versione), QString::number(VERSIONE_SCHEMA));
        stato = Lettura::Illeggibile;
        return false;
    }
    Q_UNUSED(scrittura);
    stato = Lettura::Pronto;
    return true;
}

bool GiornaleServer::apri()
{
    if (!connetti())
        return false;
    Lettura stato;
    return controllaSchema(true, stato);
}

Giornale::Lettura GiornaleServer::apriInLettura()
{
    if (!connetti())
        return Lettura::Illeggibile;
    Lettura stato;
    controllaSchema(false, stato);
    return stato;
}

Giornale::Lettura GiornaleServer::esamina()
{
    const Lettura stato = apriInLettura();
    if (stato != Lettura::Pronto)
        return stato;
    return provaScrittura() ? Lettura::Pronto : Lettura::Illeggibile;
}

bool GiornaleServer::provaScrittura()
{
    const std::optional<Diagnosi> d = diagnosi();
    if (!d)
        return false;
    if (!d->aggiunge) {
        m_errore =
            tradotto(
                QT_TRANSLATE_NOOP(
                    "vardo",
                    "il ruolo %1 non può aggiungere record al giornale del negozio: concedergli vardo_banco"))
                .arg(d->ruolo);
        return false;
    }
    return true;
}

std::optional<GiornaleServer::Diagnosi> GiornaleServer::diagnosi()
{
    if (!connetti())
        return std::nullopt;
    Diagnosi d;
    QSqlQuery q(c->db);
    if (q.exec(QStringLiteral(
            "SELECT ssl, coalesce(version, '') FROM pg_stat_ssl WHERE pid = pg_backend_pid()")) &&
        q.next()) {
        d.tls = q.value(0).toBool();
        d.versioneTls = q.value(1).toString();
    }
    if (q.exec(QStringLiteral("SELECT session_user")) && q.next())
        d.ruolo = q.value(0).toString();
    if (q.exec(QStringLiteral("SELECT to_regclass('vardo.schema') IS NOT NULL, "
                              "to_regclass('vardo.lavori') IS NOT NULL")) &&
        q.next() && q.value(0).toBool()) {
        QSqlQuery v(c->db);
        if (v.exec(QStringLiteral("SELECT versione FROM vardo.schema")) && v.next())
            d.versioneSchema = v.value(0).toInt();
        else
            d.versioneSchema = 0;
        if (q.value(1).toBool() &&
            v.exec(QStringLiteral(
                "SELECT has_table_privilege('vardo.storico', 'SELECT'), has_table_privilege('vardo.lavori', "
                "'INSERT'), "
                "has_table_privilege('vardo.lavori', 'UPDATE') OR has_table_privilege('vardo.lavori', "
                "'DELETE') "
                "OR has_table_privilege('vardo.lavori', 'TRUNCATE'), "
                "(SELECT relrowsecurity FROM pg_class WHERE oid = 'vardo.lavori'::regclass)")) &&
            v.next()) {
            d.legge = v.value(0).toBool();
            d.aggiunge = v.value(1).toBool();
            d.modifica = v.value(2).toBool();
            d.righe = v.value(3).toBool();
        }
    }
    if (q.lastError().type() != QSqlError::NoError && !c->db.isOpen()) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile raggiungere il giornale del negozio: %1"))
                       .arg(q.lastError().databaseText());
        m_irraggiungibile = true;
        return std::nullopt;
    }
    return d;
}

bool GiornaleServer::aggiungi(const QList<Lavoro> &lavori)
{
    if (!connetti())
        return false;
    if (lavori.isEmpty())
        return true;
    QStringList segni;
    for (const QString &colonna : colonneScritte())
        segni << (colonna == QLatin1String("uid")   ? QStringLiteral("CAST(? AS uuid)")
                  : colonna == QLatin1String("ora") ? QStringLiteral("CAST(? AS timestamptz)")
                                                    : QStringLiteral("?"));
    const QString sql = QStringLiteral("INSERT INTO vardo.lavori (") +
                        colonneScritte().join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        segni.join(QStringLiteral(", ")) + QStringLiteral(") ON CONFLICT (uid) DO NOTHING");
    const auto fallito = [&](const QSqlError &e) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "il giornale del negozio non ha preso i record: %1"))
                       .arg(e.databaseText().trimmed());
        if (connessionePersa(c->db, e)) {
            m_irraggiungibile = true;
            chiudi();
        } else {
            c->db.rollback();
        }
        return false;
    };
    if (!c->db.transaction())
        return fallito(c->db.lastError());
    QSqlQuery q(c->db);
    if (!q.prepare(sql))
        return fallito(q.lastError());
    for (const Lavoro &l : lavori) {
        q.addBindValue(l.uid);
        q.addBindValue(m_server.banco);
        q.addBindValue(l.id);
        q.addBindValue(l.ora.toUTC().toString(Qt::ISODateWithMs));
        q.addBindValue(nomeOperazione(l.operazione));
        q.addBindValue(l.versioneCatalogo.isNull() ? nullo(QMetaType::QString)
                                                   : QVariant(l.versioneCatalogo));
        q.addBindValue(l.marca.isNull() ? nullo(QMetaType::QString) : QVariant(l.marca));
        q.addBindValue(l.modello.isNull() ? nullo(QMetaType::QString) : QVariant(l.modello));
        q.addBindValue(l.voce ? QVariant(*l.voce) : nullo(QMetaType::LongLong));
        q.addBindValue(l.tipo);
        q.addBindValue(l.identificativo.isNull() ? nullo(QMetaType::QString) : QVariant(l.identificativo));
        for (int fase = 0; fase < NUMERO_FASI; ++fase) {
            const SezioniLavoro &sezioni = faseDi(l, fase);
            for (const QString &nome : nomiSezioniLavoro())
                q.addBindValue(
                    !sezioni.contains(nome)
                        ? nullo(QMetaType::QString)
                        : QVariant(sezioni.value(nome).isNull() ? QStringLiteral("") : sezioni.value(nome)));
        }
        q.addBindValue(l.esito);
        q.addBindValue(nomeVerifica(l.verifica));
        q.addBindValue(l.diverse.isEmpty() ? nullo(QMetaType::QString) : QVariant(l.diverse.join(u';')));
        q.addBindValue(l.durataMs);
        q.addBindValue(l.fileTraccia.isNull() ? nullo(QMetaType::QString) : QVariant(l.fileTraccia));
        q.addBindValue(l.famiglia.isEmpty() ? nullo(QMetaType::QString) : QVariant(l.famiglia));
        if (!q.exec())
            return fallito(q.lastError());
    }
    // Only a commit the server confirmed counts as sent.
    if (!c->db.commit())
        return fallito(c->db.lastError());
    return true;
}

std::optional<QSet<QString>> GiornaleServer::presenti(const QStringList &uids)
{
    if (!connetti())
        return std::nullopt;
    QSet<QString> trovati;
    QSqlQuery q(c->db);
    if (!q.prepare(
            QStringLiteral("SELECT uid::text FROM vardo.storico WHERE uid = ANY (CAST(? AS uuid[]))"))) {
        m_errore = q.lastError().databaseText();
        return std::nullopt;
    }
    q.addBindValue(u'{' + uids.join(u',') + u'}');
    if (!q.exec()) {
        letturaFallita(q.lastError());
        return std::nullopt;
    }
    while (q.next())
        trovati.insert(q.value(0).toString());
    return trovati;
}

void GiornaleServer::letturaFallita(const QSqlError &e)
{
    m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile leggere il giornale del negozio: %1"))
                   .arg(e.databaseText().trimmed());
    // A lost connection makes the server unreachable until the next use.
    if (connessionePersa(c->db, e)) {
        m_irraggiungibile = true;
        chiudi();
    }
}

std::optional<qint64> GiornaleServer::registra(const Lavoro &lavoro)
{
    if (!aggiungi({lavoro}))
        return std::nullopt;
    QSqlQuery q(c->db);
    q.prepare(QStringLiteral("SELECT numero FROM vardo.storico WHERE uid = CAST(? AS uuid)"));
    q.addBindValue(lavoro.uid);
    if (!q.exec() || !q.next()) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile leggere il giornale del negozio: %1"))
                       .arg(q.lastError().databaseText());
        return std::nullopt;
    }
    return q.value(0).toLongLong();
}

namespace
{

Lavoro lavoroDa(const QSqlQuery &q)
{
    Lavoro l;
    int i = 0;
    l.id = q.value(i++).toLongLong();
    // A record this program cannot read (a value another program wrote) is
    // listed as such, never as the nearest value it knows.
    const auto male = [&](const QString &perche) {
        Lavoro r;
        r.id = l.id;
        r.illeggibile =
            tradotto(QT_TRANSLATE_NOOP("vardo", "record del negozio %1: %2")).arg(l.id).arg(perche);
        return r;
    };
    l.uid = q.value(i++).toString();
    l.banco = q.value(i++).toString();
    i++; // the counter's own number
    l.ora = QDateTime::fromString(q.value(i++).toString(), Qt::ISODateWithMs);
    const std::optional<Operazione> operazione = operazioneDaNome(q.value(i++).toString());
    if (!operazione)
        return male(tradotto(
            QT_TRANSLATE_NOOP("vardo", "il suo comando non è tra quelli che questo programma conosce")));
    l.operazione = *operazione;
    l.versioneCatalogo = testo(q.value(i++));
    l.marca = testo(q.value(i++));
    l.modello = testo(q.value(i++));
    const QVariant voce = q.value(i++);
    if (!voce.isNull())
        l.voce = voce.toLongLong();
    l.tipo = q.value(i++).toInt();
    if (l.tipo < 0 || l.tipo > 3)
        return male(tradotto(
            QT_TRANSLATE_NOOP("vardo", "il suo tipo non è tra quelli che questo programma conosce")));
    l.identificativo = testo(q.value(i++));
    for (int fase = 0; fase < NUMERO_FASI; ++fase)
        for (const QString &nome : nomiSezioniLavoro()) {
            const QVariant v = q.value(i++);
            if (!v.isNull())
                faseDi(l, fase)->insert(nome, v.toString());
        }
    l.esito = q.value(i++).toInt();
    const std::optional<Verifica> verifica = verificaDaNome(q.value(i++).toString());
    if (!verifica)
        return male(tradotto(
            QT_TRANSLATE_NOOP("vardo", "la sua verifica non è tra quelle che questo programma conosce")));
    l.verifica = *verifica;
    for (const QString &s : testo(q.value(i++)).split(u';', Qt::SkipEmptyParts))
        l.diverse << s;
    l.durataMs = q.value(i++).toLongLong();
    l.fileTraccia = testo(q.value(i++));
    l.famiglia = testo(q.value(i++));
    return l;
}

QString taglia(const QString &s)
{
    if (s.size() <= LUNGHEZZA_ELENCO)
        return s;
    return s.left(LUNGHEZZA_ELENCO - 1) + QChar(SEGNO_TAGLIO);
}

void tagliaLavoro(Lavoro &l)
{
    for (QString *t : {&l.versioneCatalogo, &l.marca, &l.modello, &l.famiglia, &l.identificativo,
                       &l.fileTraccia, &l.banco})
        *t = taglia(*t);
    for (int fase = 0; fase < NUMERO_FASI; ++fase)
        for (auto it = faseDi(l, fase)->begin(); it != faseDi(l, fase)->end(); ++it)
            it.value() = taglia(it.value());
}

} // namespace

std::optional<QList<Lavoro>> GiornaleServer::elenco(int limite, qint64 primaDi, const FiltroLavori &filtro)
{
    if (!connetti())
        return std::nullopt;
    QStringList condizioni;
    QVariantList valori;
    if (primaDi > 0) {
        condizioni << QStringLiteral("numero < ?");
        valori << primaDi;
    }
    if (!filtro.banco.isEmpty()) {
        condizioni << QStringLiteral("banco = ?");
        valori << filtro.banco;
    }
    if (!filtro.dal.isNull()) {
        condizioni << QStringLiteral("ora >= CAST(? AS timestamptz)");
        valori << inizioGiorno(filtro.dal);
    }
    if (!filtro.al.isNull()) {
        condizioni << QStringLiteral("ora < CAST(? AS timestamptz)");
        valori << inizioGiorno(filtro.al.addDays(1));
    }
    if (!filtro.testo.trimmed().isEmpty()) {
        condizioni << QStringLiteral("ricerca LIKE upper(?) ESCAPE '\\'");
        valori << modelloLike(filtro.testo);
    }
    QString sql = selezione();
    if (!condizioni.isEmpty())
        sql += QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY numero DESC");
    if (limite > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limite);
    QSqlQuery q(c->db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        m_errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile leggere il giornale del negozio: %1"))
                       .arg(q.lastError().databaseText());
        return std::nullopt;
    }
    for (const QVariant &v : valori)
        q.addBindValue(v);
    if (!q.exec()) {
        letturaFallita(q.lastError());
        return std::nullopt;
    }
    QList<Lavoro> lavori;
    while (q.next()) {
        Lavoro l = lavoroDa(q);
        tagliaLavoro(l);
        lavori << l;
    }
    return lavori;
}

bool GiornaleServer::cercaPer(const QString &condizione, const QVariant &chiave,
                              std::optional<Lavoro> &trovato)
{
    trovato.reset();
    if (!connetti())
        return false;
    QSqlQuery q(c->db);
    q.prepare(selezione() + QStringLiteral(" WHERE ") + condizione);
    q.addBindValue(chiave);
    if (!q.exec()) {
        letturaFallita(q.lastError());
        return false;
    }
    if (q.next())
        trovato = lavoroDa(q);
    return true;
}

bool GiornaleServer::cerca(qint64 id, std::optional<Lavoro> &trovato)
{
    return cercaPer(QStringLiteral("numero = ?"), id, trovato);
}

bool GiornaleServer::cercaUid(const QString &uid, std::optional<Lavoro> &trovato)
{
    trovato.reset();
    if (QUuid::fromString(uid).isNull())
        return true;
    return cercaPer(QStringLiteral("uid = CAST(? AS uuid)"), uid, trovato);
}

QString GiornaleServer::schemaSql()
{
    QString s =
        QStringLiteral("-- The shop's job journal for vardo, schema version %1.\n"
                       "-- Run it as the database's owner: psql -v ON_ERROR_STOP=1 -d DATABASE -f THIS_FILE\n"
                       "-- It creates the schema or migrates an older one, and refuses a newer one.\n"
                       "-- Counters only add and read: each counter's login role (named as the\n"
                       "-- counter's banco setting) is granted vardo_banco, e.g.\n"
                       "--   CREATE ROLE banco1 LOGIN IN ROLE vardo_banco;\n"
                       "BEGIN;\n"
                       "SELECT pg_advisory_xact_lock(7263810);\n"
                       "CREATE EXTENSION IF NOT EXISTS pg_trgm;\n"
                       "CREATE SCHEMA IF NOT EXISTS vardo;\n"
                       "CREATE TABLE IF NOT EXISTS vardo.schema (versione integer NOT NULL);\n"
                       "DO $vardo$\n"
                       "DECLARE\n"
                       "    v integer;\n"
                       "BEGIN\n"
                       "    SELECT max(versione) INTO v FROM vardo.schema;\n"
                       "    IF v IS NULL THEN\n"
                       "        v := 0;\n"
                       "        INSERT INTO vardo.schema VALUES (0);\n"
                       "    END IF;\n"
                       "    IF v > %1 THEN\n"
                       "        RAISE EXCEPTION 'the shop''s journal has schema version %, newer than this "
                       "program''s (%1): "
                       "use the newer program''s journal server-sql', v;\n"
                       "    END IF;\n")
            .arg(VERSIONE_SCHEMA);
    for (int v = 0; v < VERSIONE_SCHEMA; ++v) {
        s += QStringLiteral("    IF v = %1 THEN\n").arg(v);
        for (QString istruzione : migrazione(v)) {
            istruzione.replace(u'\'', QStringLiteral("''"));
            s += QStringLiteral("        EXECUTE '") + istruzione + QStringLiteral("';\n");
        }
        s += QStringLiteral("        UPDATE vardo.schema SET versione = %1;\n        v := %1;\n    END IF;\n")
                 .arg(v + 1);
    }
    s += QStringLiteral("    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'vardo_banco') THEN\n"
                        "        CREATE ROLE vardo_banco NOLOGIN;\n"
                        "    END IF;\n"
                        "END\n"
                        "$vardo$;\n"
                        "-- Counters add and read; nobody but the owner changes or removes a record.\n"
                        "REVOKE ALL ON SCHEMA vardo FROM PUBLIC;\n"
                        "REVOKE ALL ON ALL TABLES IN SCHEMA vardo FROM PUBLIC, vardo_banco;\n"
                        "GRANT USAGE ON SCHEMA vardo TO vardo_banco;\n"
                        "GRANT SELECT ON vardo.schema TO vardo_banco;\n"
                        "GRANT SELECT, INSERT ON vardo.lavori TO vardo_banco;\n"
                        "GRANT SELECT ON vardo.storico TO vardo_banco;\n"
                        "-- A counter adds records only in its own name, the login role's.\n"
                        "ALTER TABLE vardo.lavori ENABLE ROW LEVEL SECURITY;\n"
                        "DROP POLICY IF EXISTS lettura ON vardo.lavori;\n"
                        "DROP POLICY IF EXISTS aggiunta ON vardo.lavori;\n"
                        "CREATE POLICY lettura ON vardo.lavori FOR SELECT TO vardo_banco USING (true);\n"
                        "CREATE POLICY aggiunta ON vardo.lavori FOR INSERT TO vardo_banco WITH CHECK (banco "
                        "= session_user);\n"
                        "COMMIT;\n");
    return s;
}

} // namespace vardo
