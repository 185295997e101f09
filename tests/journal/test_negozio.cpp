// The shop's journal against a real PostgreSQL server the test starts: every
// fault (server stopped before, during and after a send, a black hole, the
// sender killed at each step, counters at once, a server restored from an
// older dump, missing rights, a newer schema) ends with every record on the
// server exactly once and the counter's own journal as it was.
#include "ServerProva.h"

#include "app/InvioSottofondo.h"
#include "common/Traduzione.h"
#include "journal/GiornaleServer.h"
#include "journal/GiornaleSqlite.h"
#include "journal/InvioGiornale.h"
#include "journal/LavoroJson.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUuid>
#include <memory>

using namespace vardo;

namespace
{

Lavoro esempio(const QString &banco, int n)
{
    Lavoro l;
    l.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    l.ora = QDateTime(QDate(2026, 12, 15), QTime(18, 30, 0, 250), QTimeZone::utc()).addSecs(n);
    l.operazione = Operazione::Programma;
    l.versioneCatalogo = QStringLiteral("2026-12-01");
    l.marca = QStringLiteral("Pèrgola 'TV'");
    l.modello = QStringLiteral("X-%1").arg(n);
    l.voce = 4711 + n;
    l.tipo = 2;
    l.identificativo = banco + QStringLiteral("-%1").arg(n);
    l.prima = {{QStringLiteral("TV"), QStringLiteral("")}, {QStringLiteral("SAT"), QStringLiteral("12")}};
    l.scritte = {{QStringLiteral("TV"), QStringLiteral("1234")}};
    l.dopo = {{QStringLiteral("TV"), QStringLiteral("1234")}};
    l.esito = 0;
    l.verifica = Verifica::Verificata;
    l.durataMs = 1500 + n;
    // Every other job from a family window; the others (vardo-cli, a read)
    // know none.
    if (n % 2 == 0)
        l.famiglia = n % 4 == 0 ? QStringLiteral("BestQuarn") : QStringLiteral("Vintra - BestVintra");
    return l;
}

} // namespace

class TestNegozio : public QObject
{
    Q_OBJECT

    std::unique_ptr<prova::ServerPostgres> pg;
    QTemporaryDir cartella;
    int numeroBanco = 0;

    // A counter of its own: a login role and a local journal of `quanti` jobs.
    struct Banco {
        QString nome;
        QString giornale;
        QList<Lavoro> lavori;
    };
    Banco nuovoBanco(int quanti, bool gruppo = true)
    {
        Banco b;
        b.nome = QStringLiteral("banco%1").arg(++numeroBanco);
        b.giornale = cartella.filePath(b.nome + QStringLiteral(".sqlite"));
        if (!pg->banco(b.nome, gruppo))
            qFatal("%s", qPrintable(pg->ultimoErrore));
        aggiungi(b, quanti);
        return b;
    }
    void aggiungi(Banco &b, int quanti, bool senzaFamiglia = false)
    {
        GiornaleSqlite g(b.giornale);
        if (!g.apri())
            qFatal("%s", qPrintable(g.errore()));
        for (int i = 0; i < quanti; ++i) {
            Lavoro l = esempio(b.nome, int(b.lavori.size()));
            if (senzaFamiglia)
                l.famiglia.clear();
            const std::optional<qint64> id = g.registra(l);
            if (!id)
                qFatal("%s", qPrintable(g.errore()));
            l.id = *id;
            b.lavori << l;
        }
    }
    InvioGiornale invio(const Banco &b)
    {
        return InvioGiornale(FonteGiornale(b.giornale), pg->server(b.nome));
    }

    // Every record of the counter on the server exactly once, as it was
    // written, and the local journal as it was.
    void tuttiUnaVolta(const Banco &b)
    {
        QCOMPARE(
            pg->valore(QStringLiteral("SELECT count(*) FROM vardo.lavori WHERE banco = '%1'").arg(b.nome)),
            QString::number(b.lavori.size()));
        QCOMPARE(
            pg->valore(QStringLiteral("SELECT count(DISTINCT identificativo) FROM vardo.lavori WHERE banco = "
                                      "'%1'")
                           .arg(b.nome)),
            QString::number(b.lavori.size()));
        GiornaleSqlite locale(b.giornale);
        QCOMPARE(locale.apriInLettura(), Giornale::Lettura::Pronto);
        const std::optional<QList<Lavoro>> letti = locale.elenco(0);
        QVERIFY(letti);
        QCOMPARE(letti->size(), b.lavori.size());
        for (qsizetype i = 0; i < letti->size(); ++i) {
            Lavoro atteso = b.lavori[b.lavori.size() - 1 - i];
            Lavoro letto = letti->at(i);
            atteso.uid = letto.uid; // a journal that keeps no uid
            QCOMPARE(letto, atteso);
        }
        // And the server's copy is the job, field by field.
        GiornaleServer server(pg->server(b.nome));
        QVERIFY2(server.apri(), qPrintable(server.errore()));
        FiltroLavori filtro;
        filtro.banco = b.nome;
        const std::optional<QList<Lavoro>> remoti = server.elenco(0, 0, filtro);
        QVERIFY(remoti);
        QCOMPARE(remoti->size(), b.lavori.size());
        const InvioGiornale i = invio(b);
        // The server knows each record by the uid the sender gives it.
        QHash<QString, Lavoro> perUid;
        for (const Lavoro &l : *letti)
            perUid.insert(i.uidServer(l), l);
        for (const Lavoro &r : *remoti) {
            QVERIFY(perUid.contains(r.uid));
            Lavoro atteso = perUid.value(r.uid);
            atteso.id = r.id;
            atteso.uid = r.uid;
            atteso.banco = b.nome;
            QCOMPARE(r, atteso);
        }
    }

private slots:
    void initTestCase()
    {
        // The sender's states read here are the English ones.
        QVERIFY(vardo::impostaTraduzione(vardo::Lingua::Inglese));
        const QString manca = prova::ServerPostgres::mancante();
        if (!manca.isEmpty())
            QSKIP(qPrintable(manca));
        QVERIFY(cartella.isValid());
        pg = std::make_unique<prova::ServerPostgres>();
        QVERIFY2(pg->avvia(), qPrintable(pg->ultimoErrore));
    }

    void inviaUnaVoltaSola()
    {
        Banco b = nuovoBanco(25);
        InvioGiornale i = invio(b);
        i.impostaLotto(7);
        QString errore;
        QCOMPARE(i.nonInviati(errore), std::optional<int>(25));
        InvioGiornale::Esito e = i.invia();
        QVERIFY2(e.riuscito, qPrintable(e.errore));
        QCOMPARE(e.inviati, 25);
        QCOMPARE(i.nonInviati(errore), std::optional<int>(0));
        // Nothing is sent twice, however often the sender runs.
        e = i.invia();
        QVERIFY(e.riuscito);
        QCOMPARE(e.inviati, 0);
        aggiungi(b, 3);
        QCOMPARE(i.nonInviati(errore), std::optional<int>(3));
        e = i.invia();
        QCOMPARE(e.inviati, 3);
        // The record of what was sent lost: everything goes again, and the
        // server keeps one of each.
        QVERIFY(QFile::remove(InvioGiornale::percorsoStato(b.giornale)));
        e = i.invia();
        QVERIFY(e.riuscito);
        QCOMPARE(e.inviati, 28);
        tuttiUnaVolta(b);
        // The connection went over TLS with the certificate checked.
        GiornaleServer s(pg->server(b.nome));
        const std::optional<GiornaleServer::Diagnosi> d = s.diagnosi();
        QVERIFY2(d, qPrintable(s.errore()));
        QVERIFY(d->tls);
        QCOMPARE(d->versioneSchema, GiornaleServer::VERSIONE_SCHEMA);
        QVERIFY(d->aggiunge && d->legge && !d->modifica && d->righe);
    }

    // The server stopped (immediate: no goodbye to the clients) before the
    // send, between two batches, and after the last batch committed.
    void serverFermato_data()
    {
        QTest::addColumn<int>("passo");
        QTest::newRow("before") << 0;
        QTest::newRow("during") << 1;
        QTest::newRow("after the commit") << 3;
    }
    void serverFermato()
    {
        QFETCH(int, passo);
        Banco b = nuovoBanco(30);
        InvioGiornale i = invio(b);
        i.impostaLotto(10);
        if (passo == 0)
            QVERIFY(pg->ferma());
        int visti = 0;
        i.osservaPassi([&](InvioGiornale::Passo p) {
            if (p == InvioGiornale::Passo::Aggiunti && ++visti == passo)
                QVERIFY(pg->ferma());
        });
        const InvioGiornale::Esito e = i.invia();
        if (passo == 3) {
            // The last batch was committed before the server went: all sent.
            QVERIFY2(e.riuscito, qPrintable(e.errore));
        } else {
            QVERIFY(!e.riuscito);
            QVERIFY2(e.irraggiungibile, qPrintable(e.errore));
            QCOMPARE(e.restanti, 30 - 10 * passo);
        }
        QVERIFY2(pg->inizia(), qPrintable(pg->ultimoErrore));
        i.osservaPassi({});
        const InvioGiornale::Esito dopo = i.invia();
        QVERIFY2(dopo.riuscito, qPrintable(dopo.errore));
        tuttiUnaVolta(b);
    }

    void bucoNero()
    {
        Banco b = nuovoBanco(5);
        prova::BucoNero buco;
        ServerGiornale s = pg->server(b.nome);
        s.conninfo.replace(QStringLiteral("port=%1").arg(pg->porta),
                           QStringLiteral("port=%1").arg(buco.porta));
        s.conninfo.replace(QStringLiteral("connect_timeout=5"), QStringLiteral("connect_timeout=2"));
        InvioGiornale i(FonteGiornale(b.giornale), s);
        QElapsedTimer t;
        t.start();
        const InvioGiornale::Esito e = i.invia();
        QVERIFY(!e.riuscito);
        QVERIFY2(e.irraggiungibile, qPrintable(e.errore));
        QCOMPARE(e.restanti, 5);
        // It gives up instead of waiting for ever.
        QVERIFY2(t.elapsed() < 60000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(invio(b).invia().riuscito);
        tuttiUnaVolta(b);
    }

    // Killed at each step of a send in turn (read, connected, each batch
    // committed, each batch marked), then run again to the end.
    void mittenteUcciso()
    {
        Banco b = nuovoBanco(12);
        ServerGiornale s = pg->server(b.nome);
        for (int passo = 1;; ++passo) {
            QProcess p;
            p.start(QStringLiteral(VARDO_MITTENTE),
                    {b.giornale, s.conninfo, b.nome, QString::number(passo), QStringLiteral("5")});
            QVERIFY(p.waitForFinished(120000));
            if (p.exitStatus() == QProcess::NormalExit) {
                QCOMPARE(p.exitCode(), 3); // past the last step
                QVERIFY(passo > 4);
                break;
            }
            QProcess again;
            again.start(QStringLiteral(VARDO_MITTENTE), {b.giornale, s.conninfo, b.nome, "0", "5"});
            QVERIFY(again.waitForFinished(120000));
            QCOMPARE(again.exitCode(), 0);
            tuttiUnaVolta(b);
            // The next round starts with nothing sent.
            QVERIFY(
                pg->psql({"-c", QStringLiteral("DELETE FROM vardo.lavori WHERE banco = '%1'").arg(b.nome)}));
            QVERIFY(QFile::remove(InvioGiornale::percorsoStato(b.giornale)));
        }
    }

    // Three counters at once, and a second sender of one of them at the
    // same time (the window's and vardo-cli's).
    void banchiInsieme()
    {
        QList<Banco> banchi{nuovoBanco(300), nuovoBanco(300), nuovoBanco(300)};
        QList<QProcess *> processi;
        for (const Banco &b : banchi)
            for (int volte = 0; volte < (&b == &banchi.first() ? 2 : 1); ++volte) {
                auto *p = new QProcess(this);
                p->start(QStringLiteral(VARDO_MITTENTE),
                         {b.giornale, pg->server(b.nome).conninfo, b.nome, "0", "20"});
                processi << p;
            }
        for (QProcess *p : processi) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        for (const Banco &b : banchi)
            tuttiUnaVolta(b);
    }

    void serverRipristinatoDaUnDumpVecchio()
    {
        Banco b = nuovoBanco(10);
        QVERIFY(invio(b).invia().riuscito);
        const QString dump = cartella.filePath(QStringLiteral("negozio.dump"));
        QVERIFY2(pg->dump(dump), qPrintable(pg->ultimoErrore));
        aggiungi(b, 6);
        QVERIFY(invio(b).invia().riuscito);
        QVERIFY2(pg->ripristina(dump), qPrintable(pg->ultimoErrore));
        // The counter believes all is sent; only the check finds the gap.
        InvioGiornale::Esito e = invio(b).invia();
        QVERIFY(e.riuscito);
        QCOMPARE(e.inviati, 0);
        QCOMPARE(
            pg->valore(QStringLiteral("SELECT count(*) FROM vardo.lavori WHERE banco = '%1'").arg(b.nome)),
            QStringLiteral("10"));
        e = invio(b).invia(true);
        QVERIFY2(e.riuscito, qPrintable(e.errore));
        QCOMPARE(e.inviati, 6);
        tuttiUnaVolta(b);
    }

    void ruoloSenzaDiritti()
    {
        Banco b = nuovoBanco(4, false);
        InvioGiornale::Esito e = invio(b).invia();
        QVERIFY(!e.riuscito);
        QVERIFY(!e.irraggiungibile);
        QCOMPARE(e.restanti, 4);
        QString errore;
        QCOMPARE(invio(b).nonInviati(errore), std::optional<int>(4));
        QVERIFY(pg->psql({"-c", QStringLiteral("GRANT vardo_banco TO %1").arg(b.nome)}));
        QVERIFY(invio(b).invia().riuscito);
        tuttiUnaVolta(b);
        // A counter can neither change nor remove a record, nor add one in
        // another counter's name.
        const QString connessione = pg->server(b.nome).conninfoCompleta();
        for (const char *sql :
             {"UPDATE vardo.lavori SET esito = 1", "DELETE FROM vardo.lavori", "TRUNCATE vardo.lavori"}) {
            QProcess p;
            p.start(prova::binari() + QStringLiteral("psql"),
                    {"-X", "-v", "ON_ERROR_STOP=1", connessione, "-c", sql});
            QVERIFY(p.waitForFinished(60000));
            QVERIFY2(p.exitCode() != 0, sql);
            QVERIFY2(p.readAllStandardError().contains("permission denied"), sql);
        }
        Banco altro = nuovoBanco(2);
        InvioGiornale falso(FonteGiornale(altro.giornale),
                            ServerGiornale{pg->server(b.nome).conninfo + " user=" + b.nome, altro.nome});
        e = falso.invia();
        QVERIFY(!e.riuscito);
        QVERIFY2(e.errore.contains(QLatin1String("row-level security")), qPrintable(e.errore));
        QVERIFY(invio(altro).invia().riuscito);
        tuttiUnaVolta(altro);
        tuttiUnaVolta(b);
    }

    void schemaPiuNuovo()
    {
        Banco b = nuovoBanco(3);
        QVERIFY(pg->psql({"-c", QStringLiteral("UPDATE vardo.schema SET versione = %1")
                                    .arg(GiornaleServer::VERSIONE_SCHEMA + 1)}));
        const InvioGiornale::Esito e = invio(b).invia();
        QVERIFY(!e.riuscito);
        QVERIFY(!e.irraggiungibile);
        QVERIFY2(e.errore.contains(QLatin1String("newer than this program")), qPrintable(e.errore));
        // The older program's SQL refuses to touch it.
        QVERIFY(!pg->psqlTesto(GiornaleServer::schemaSql()));
        QVERIFY(pg->ultimoErrore.contains(QLatin1String("newer than this program")));
        QCOMPARE(
            pg->valore(QStringLiteral("SELECT count(*) FROM vardo.lavori WHERE banco = '%1'").arg(b.nome)),
            QStringLiteral("0"));
        QVERIFY(pg->psql(
            {"-c",
             QStringLiteral("UPDATE vardo.schema SET versione = %1").arg(GiornaleServer::VERSIONE_SCHEMA)}));
        // Run again on a current schema, it changes nothing and loses nothing.
        QVERIFY2(pg->psqlTesto(GiornaleServer::schemaSql()), qPrintable(pg->ultimoErrore));
        QVERIFY(invio(b).invia().riuscito);
        tuttiUnaVolta(b);
    }

    // The CLI's words and exit statuses, and the history's filters.
    void cli()
    {
        Banco b = nuovoBanco(3);
        QTemporaryDir config;
        QDir().mkpath(config.filePath(QStringLiteral("vardo")));
        QFile ini(config.filePath(QStringLiteral("vardo/vardo.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("banco=%1\n").arg(b.nome).toUtf8());
        ini.close();
        const auto vardo = [&](const QStringList &args, QString *uscita = nullptr,
                               QString *errore = nullptr) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(VARDO_CLI), args);
            p.waitForFinished(120000);
            if (uscita)
                *uscita = QString::fromUtf8(p.readAllStandardOutput());
            if (errore)
                *errore = QString::fromUtf8(p.readAllStandardError());
            return p.exitCode();
        };
        const QString server = pg->server(b.nome).conninfo;
        QString uscita;
        QString errore;
        QCOMPARE(vardo({"journal", "status", "--journal", b.giornale, "--journal-server", server}, &uscita),
                 0);
        QVERIFY2(uscita.contains(QLatin1String("unsent\t3\n")), qPrintable(uscita));
        QVERIFY2(uscita.contains(QLatin1String("server\tok\t")), qPrintable(uscita));
        QCOMPARE(vardo({"journal", "sync", "--journal", b.giornale, "--journal-server", server}, &uscita), 0);
        QCOMPARE(vardo({"journal", "sync", "--check", "--journal", b.giornale, "--journal-server", server}),
                 0);
        tuttiUnaVolta(b);
        aggiungi(b, 1);
        prova::BucoNero buco;
        QString giu = server;
        giu.replace(QStringLiteral("port=%1").arg(pg->porta), QStringLiteral("port=%1").arg(buco.porta));
        giu.replace(QStringLiteral("connect_timeout=5"), QStringLiteral("connect_timeout=1"));
        QCOMPARE(
            vardo({"journal", "sync", "--journal", b.giornale, "--journal-server", giu}, &uscita, &errore),
            75);
        QVERIFY(uscita.contains(QLatin1String("unsent\t1\n")));
        QCOMPARE(vardo({"journal", "status", "--journal", b.giornale, "--journal-server", giu}, &uscita), 0);
        QVERIFY2(uscita.contains(QLatin1String("server\tunreachable\t")), qPrintable(uscita));
        // A password in the setting is refused and told where it goes.
        QCOMPARE(
            vardo({"journal", "sync", "--journal", b.giornale, "--journal-server", server + " password=x"},
                  &uscita, &errore),
            78);
        QVERIFY2(errore.contains(QLatin1String("password file")), qPrintable(errore));
        QCOMPARE(vardo({"journal", "sync", "--journal", b.giornale, "--journal-server", server}), 0);
        tuttiUnaVolta(b);
        // The shop's history: every counter's jobs, the counter last.
        Banco altro = nuovoBanco(2);
        QVERIFY(invio(altro).invia().riuscito);
        QCOMPARE(vardo({"history", "--journal", b.giornale, "--journal-server", server}, &uscita), 0);
        QStringList righe = uscita.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(righe.size() >= 6);
        QVERIFY2(righe.first().endsWith(u'\t' + altro.nome), qPrintable(righe.first()));
        QCOMPARE(vardo({"history", "--counter", b.nome, "--journal", b.giornale, "--journal-server", server},
                       &uscita),
                 0);
        righe = uscita.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(righe.size(), 4);
        for (const QString &r : righe)
            QVERIFY2(r.endsWith(u'\t' + b.nome) && r.contains(u'\t' + b.nome + u'-'), qPrintable(r));
        const QString numero = righe.last().section(u'\t', 0, 0);
        QCOMPARE(
            vardo({"history", "show", numero, "--journal", b.giornale, "--journal-server", server}, &uscita),
            0);
        QVERIFY2(uscita.contains(QStringLiteral("identification\t%1-0\n").arg(b.nome)), qPrintable(uscita));
        QVERIFY(uscita.contains(QStringLiteral("counter\t%1\n").arg(b.nome)));
        // The server down: this counter's own jobs, and a note.
        QCOMPARE(vardo({"history", "--journal", b.giornale, "--journal-server", giu}, &uscita, &errore), 0);
        QVERIFY2(errore.contains(QLatin1String("listing this counter's own journal")), qPrintable(errore));
        QCOMPARE(uscita.split(u'\n', Qt::SkipEmptyParts).size(), 4);
        QCOMPARE(vardo({"history", "--counter", altro.nome, "--journal", b.giornale, "--journal-server", giu},
                       &uscita),
                 0);
        QVERIFY(uscita.isEmpty());
        // The window's reading: the server or nothing, the filter and the
        // page asked for, each job as JSON whole as the server holds it.
        QCOMPARE(
            vardo({"history", "--server-only", "--json", "--journal", b.giornale, "--journal-server", giu},
                  &uscita, &errore),
            75);
        QVERIFY(uscita.isEmpty());
        QVERIFY2(!errore.contains(QLatin1String("own journal")), qPrintable(errore));
        QCOMPARE(vardo({"history", "--server-only", "--json", "--journal", b.giornale}, &uscita), 78);
        QCOMPARE(vardo({"history", "--server-only", "--json", "--journal-server", server, "--search",
                        b.nome + "-", "--limit", "3"},
                       &uscita),
                 0);
        QList<Lavoro> letti;
        for (const QString &riga : uscita.split(u'\n', Qt::SkipEmptyParts)) {
            const std::optional<Lavoro> l = lavoroDaJson(QJsonDocument::fromJson(riga.toUtf8()).object());
            QVERIFY2(l, qPrintable(riga));
            letti << *l;
        }
        QCOMPARE(letti.size(), 3);
        QCOMPARE(vardo({"history", "--server-only", "--json", "--journal-server", server, "--search",
                        b.nome + "-", "--before", QString::number(letti.last().id)},
                       &uscita),
                 0);
        for (const QString &riga : uscita.split(u'\n', Qt::SkipEmptyParts))
            letti << *lavoroDaJson(QJsonDocument::fromJson(riga.toUtf8()).object());
        QCOMPARE(letti.size(), b.lavori.size());
        {
            GiornaleServer g(pg->server(b.nome));
            QCOMPARE(g.apriInLettura(), Giornale::Lettura::Pronto);
            FiltroLavori filtro;
            filtro.banco = b.nome;
            const std::optional<QList<Lavoro>> attesi = g.elenco(0, 0, filtro);
            QVERIFY(attesi);
            QCOMPARE(letti, *attesi);
        }
        const QString giorno = b.lavori.first().ora.toLocalTime().date().toString(Qt::ISODate);
        QCOMPARE(vardo({"history", "--server-only", "--journal-server", server, "--counter", b.nome, "--from",
                        giorno, "--to", giorno},
                       &uscita),
                 0);
        QCOMPARE(uscita.split(u'\n', Qt::SkipEmptyParts).size(), b.lavori.size());
        QCOMPARE(vardo({"history", "--server-only", "--journal-server", server, "--counter", b.nome, "--from",
                        QDate::fromString(giorno, Qt::ISODate).addDays(1).toString(Qt::ISODate)},
                       &uscita),
                 0);
        QVERIFY(uscita.isEmpty());
        QCOMPARE(vardo({"history", "--from", "2.5.2026", "--journal", b.giornale}), 64);
        // doctor: the connection, TLS, the rights and the schema.
        vardo({"doctor", "--simulate", "2", "--journal", b.giornale, "--journal-server", server}, &uscita);
        for (const char *riga :
             {"shop-server\tok\t", "shop-tls\tok\tTLS", "shop-schema\tok\t", "shop-rights\tok\t"})
            QVERIFY2(uscita.contains(QLatin1String(riga)), qPrintable(uscita));
        QCOMPARE(
            vardo({"doctor", "--simulate", "2", "--journal", b.giornale, "--journal-server", giu}, &uscita),
            1);
        QVERIFY2(uscita.contains(QLatin1String("shop-server\tFAIL\t")), qPrintable(uscita));
        QCOMPARE(vardo({"journal", "server-sql"}, &uscita), 0);
        QCOMPARE(uscita, GiornaleServer::schemaSql());
    }

    // The window's sender: a process of its own, whatever the server does;
    // the program's end stops one held by a black hole at once.
    void invioSottofondo()
    {
        Banco b = nuovoBanco(6);
        const ServerGiornale s = pg->server(b.nome);
        {
            InvioSottofondo invio(QStringLiteral(VARDO_CLI), b.giornale, s.conninfo, b.nome);
            QSignalSpy cambiato(&invio, &InvioSottofondo::cambiato);
            QVERIFY(cambiato.wait(60000));
            QVERIFY2(invio.stato().contains(QLatin1String("up to date")), qPrintable(invio.stato()));
            QCOMPARE(invio.nonInviati(), 0);
        }
        tuttiUnaVolta(b);
        {
            // A job recorded while a send is under way goes right after it,
            // not at the next round.
            InvioSottofondo invio(QStringLiteral(VARDO_CLI), b.giornale, s.conninfo, b.nome);
            QSignalSpy cambiato(&invio, &InvioSottofondo::cambiato);
            QCoreApplication::processEvents(); // the first send starts
            aggiungi(b, 1);
            invio.inviaOra();
            QVERIFY(cambiato.wait(15000));
            if (cambiato.size() < 2)
                QVERIFY2(cambiato.wait(15000), "no second send before the round's 20 s");
            QCOMPARE(invio.nonInviati(), 0);
        }
        tuttiUnaVolta(b);
        aggiungi(b, 2);
        prova::BucoNero buco;
        QString giu = s.conninfo;
        giu.replace(QStringLiteral("port=%1").arg(pg->porta), QStringLiteral("port=%1").arg(buco.porta));
        giu.replace(QStringLiteral("connect_timeout=5"), QStringLiteral("connect_timeout=1"));
        {
            InvioSottofondo invio(QStringLiteral(VARDO_CLI), b.giornale, giu, b.nome);
            QSignalSpy cambiato(&invio, &InvioSottofondo::cambiato);
            QVERIFY(cambiato.wait(60000));
            QVERIFY2(invio.stato().contains(QLatin1String("cannot be reached")), qPrintable(invio.stato()));
            QCOMPARE(invio.nonInviati(), 2);
        }
        {
            // Held by the black hole (no time limit on connecting) when the
            // program ends.
            giu.replace(QStringLiteral("connect_timeout=1"), QStringLiteral("connect_timeout=0"));
            auto invio =
                std::make_unique<InvioSottofondo>(QStringLiteral(VARDO_CLI), b.giornale, giu, b.nome);
            QTest::qWait(1500);
            QVERIFY(invio->stato().isEmpty());
            invio.reset();
        }
        QVERIFY(invio(b).invia().riuscito);
        tuttiUnaVolta(b);
    }

    // A record the local journal cannot read back is not sent (nor taken
    // for sent); the others are, and it follows once it reads again.
    void recordIlleggibile()
    {
        Banco b = nuovoBanco(8);
        const auto tipo = [&](int valore) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("guasto"));
            db.setDatabaseName(b.giornale);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(
                QStringLiteral("UPDATE lavori SET tipo = %1 WHERE id = %2").arg(valore).arg(b.lavori[3].id)));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("guasto"));
        };
        tipo(99);
        InvioGiornale i = invio(b);
        i.impostaLotto(3);
        InvioGiornale::Esito e = i.invia();
        QVERIFY(!e.riuscito);
        QVERIFY(!e.irraggiungibile);
        QCOMPARE(e.illeggibili, 1);
        QCOMPARE(e.inviati, 7);
        QCOMPARE(
            pg->valore(QStringLiteral("SELECT count(*) FROM vardo.lavori WHERE banco = '%1'").arg(b.nome)),
            QStringLiteral("7"));
        QString errore;
        QCOMPARE(i.nonInviati(errore), std::optional<int>(1));
        e = i.invia();
        QCOMPARE(e.illeggibili, 1);
        QCOMPARE(e.inviati, 0);
        tipo(2);
        e = i.invia();
        QVERIFY2(e.riuscito, qPrintable(e.errore));
        QCOMPARE(e.inviati, 1);
        tuttiUnaVolta(b);
    }

    // A shop's journal of schema version 1 (made by that program's
    // server-sql, dati/negozio-versione1.sql, holding what its counters sent)
    // is refused by this program until its administrator runs this
    // program's server-sql, which keeps every record, with no family, and
    // takes new ones with theirs.
    void migrazioneDallaVersione1()
    {
        QVERIFY(pg->psql({"-d", "postgres", "-c", "DROP DATABASE negozio WITH (FORCE)"}));
        QVERIFY(pg->psql({"-d", "postgres", "-c", "CREATE DATABASE negozio"}));
        QFile vecchio(QStringLiteral(VARDO_TEST_SOURCE_DIR "/dati/negozio-versione1.sql"));
        QVERIFY(vecchio.open(QIODevice::ReadOnly));
        QVERIFY2(pg->psqlTesto(QString::fromUtf8(vecchio.readAll())), qPrintable(pg->ultimoErrore));
        QCOMPARE(pg->valore(QStringLiteral("SELECT versione FROM vardo.schema")), QStringLiteral("1"));

        // What the older sender put there, as it bound it.
        Banco b = nuovoBanco(0);
        aggiungi(b, 5, true);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("vecchio"));
            db.setHostName(pg->cartella() + QStringLiteral("/run"));
            db.setPort(pg->porta);
            db.setUserName(QStringLiteral("amministratore"));
            db.setDatabaseName(QStringLiteral("negozio"));
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QStringList colonne{
                "uid",   "banco",   "numero_banco", "ora",  "operazione",    "versione_catalogo",
                "marca", "modello", "voce",         "tipo", "identificativo"};
            for (const char *fase : {"prima", "scelte", "scritte", "dopo", "nomi_prima", "nomi_dopo"})
                for (const char *sezione : {"tv", "sat", "tv2", "ddt"})
                    colonne << QStringLiteral("%1_%2").arg(fase, sezione);
            colonne << "esito"
                    << "verifica"
                    << "diverse"
                    << "durata_ms"
                    << "traccia";
            QStringList segni(colonne.size(), QStringLiteral("?"));
            segni[0] = QStringLiteral("CAST(? AS uuid)");
            segni[3] = QStringLiteral("CAST(? AS timestamptz)");
            {
                QSqlQuery q(db);
                QVERIFY(q.prepare(QStringLiteral("INSERT INTO vardo.lavori (") + colonne.join(u',') +
                                  QStringLiteral(") VALUES (") + segni.join(u',') + u')'));
                const InvioGiornale i = invio(b);
                const auto testo = [](const QString &t) {
                    return t.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
                };
                for (const Lavoro &l : b.lavori) {
                    q.addBindValue(i.uidServer(l));
                    q.addBindValue(b.nome);
                    q.addBindValue(l.id);
                    q.addBindValue(l.ora.toUTC().toString(Qt::ISODateWithMs));
                    q.addBindValue(nomeOperazione(l.operazione));
                    q.addBindValue(testo(l.versioneCatalogo));
                    q.addBindValue(testo(l.marca));
                    q.addBindValue(testo(l.modello));
                    q.addBindValue(l.voce ? QVariant(*l.voce) : QVariant(QMetaType(QMetaType::LongLong)));
                    q.addBindValue(l.tipo);
                    q.addBindValue(testo(l.identificativo));
                    for (const SezioniLavoro *fase :
                         {&l.prima, &l.scelte, &l.scritte, &l.dopo, &l.nomiPrima, &l.nomiDopo})
                        for (const QString &nome : nomiSezioniLavoro())
                            q.addBindValue(fase->contains(nome)
                                               ? QVariant(fase->value(nome).isNull() ? QStringLiteral("")
                                                                                     : fase->value(nome))
                                               : QVariant(QMetaType(QMetaType::QString)));
                    q.addBindValue(l.esito);
                    q.addBindValue(nomeVerifica(l.verifica));
                    q.addBindValue(l.diverse.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                       : QVariant(l.diverse.join(u';')));
                    q.addBindValue(l.durataMs);
                    q.addBindValue(testo(l.fileTraccia));
                    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("vecchio"));

        // Not migrated: this program neither writes nor reads it.
        aggiungi(b, 2);
        InvioGiornale::Esito e = invio(b).invia();
        QVERIFY(!e.riuscito);
        QVERIFY(!e.irraggiungibile);
        QVERIFY2(e.errore.contains(QLatin1String("older than this program")), qPrintable(e.errore));
        QCOMPARE(
            pg->valore(QStringLiteral("SELECT count(*) FROM vardo.lavori WHERE banco = '%1'").arg(b.nome)),
            QStringLiteral("5"));

        // Migrated by this program's SQL, run twice as an administrator may.
        QVERIFY2(pg->psqlTesto(GiornaleServer::schemaSql()), qPrintable(pg->ultimoErrore));
        QVERIFY2(pg->psqlTesto(GiornaleServer::schemaSql()), qPrintable(pg->ultimoErrore));
        QCOMPARE(pg->valore(QStringLiteral("SELECT versione FROM vardo.schema")),
                 QString::number(GiornaleServer::VERSIONE_SCHEMA));
        e = invio(b).invia();
        QVERIFY2(e.riuscito, qPrintable(e.errore));
        // The old records field by field with no family, the new ones with theirs.
        tuttiUnaVolta(b);
        QStringList famiglie;
        for (const Lavoro &l : std::as_const(b.lavori))
            famiglie << l.famiglia;
        QCOMPARE(famiglie.count(QString()), 6);
        QCOMPARE(pg->valore(QStringLiteral("SELECT string_agg(coalesce(famiglia, ''), '|' ORDER BY "
                                           "numero_banco) FROM vardo.storico WHERE banco = '%1'")
                                .arg(b.nome)),
                 famiglie.join(u'|'));
        // A counter reads the new column too, and still only adds.
        GiornaleServer s(pg->server(b.nome));
        const std::optional<GiornaleServer::Diagnosi> d = s.diagnosi();
        QVERIFY2(d, qPrintable(s.errore()));
        QCOMPARE(d->versioneSchema, GiornaleServer::VERSIONE_SCHEMA);
        QVERIFY(d->aggiunge && d->legge && !d->modifica && d->righe);
    }

    void filtri()
    {
        Banco b = nuovoBanco(4);
        QVERIFY(invio(b).invia().riuscito);
        GiornaleServer s(pg->server(b.nome));
        QVERIFY(s.apri());
        FiltroLavori f;
        f.banco = b.nome;
        f.testo = b.nome + QStringLiteral("-2");
        std::optional<QList<Lavoro>> l = s.elenco(10, 0, f);
        QVERIFY(l);
        QCOMPARE(l->size(), 1);
        QCOMPARE(l->first().identificativo, b.nome + QStringLiteral("-2"));
        std::optional<Lavoro> trovato;
        QVERIFY(s.cerca(l->first().id, trovato));
        QVERIFY(trovato);
        QCOMPARE(trovato->identificativo, l->first().identificativo);
        // Wildcards typed by the user are searched as themselves; a match
        // never spans two fields.
        f.testo = QStringLiteral("%");
        QCOMPARE(s.elenco(10, 0, f)->size(), 0);
        f.testo = QStringLiteral("pèrgola 'tv'");
        QCOMPARE(s.elenco(10, 0, f)->size(), 4);
        f.testo = QStringLiteral("'TV'X-1");
        QCOMPARE(s.elenco(10, 0, f)->size(), 0);
        // Paging goes on below the last page.
        f.testo.clear();
        const std::optional<QList<Lavoro>> primi = s.elenco(3, 0, f);
        const std::optional<QList<Lavoro>> resto = s.elenco(3, primi->last().id, f);
        QCOMPARE(primi->size(), 3);
        QCOMPARE(resto->size(), 1);
        QVERIFY(resto->first().id < primi->last().id);
    }
};

QTEST_GUILESS_MAIN(TestNegozio)
#include "test_negozio.moc"
