// The history window over the shop's journal on a PostgreSQL server of the
// test's own: every counter's jobs with their counter, page by page, read by
// vardo-cli in a process of its own; a server that is down, refuses or never
// answers leaves the window with this counter's own jobs and a note, and
// never holds it.
#include "../journal/ServerProva.h"
#include "test_risultato_supporto.h"

#include "journal/GiornaleSqlite.h"
#include "journal/InvioGiornale.h"
#include "screens/LettoreNegozio.h"
#include "screens/ModelloStorico.h"
#include "screens/Storico.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTableView>
#include <QTimeZone>
#include <QUuid>
#include <csignal>
#include <memory>

using namespace vardo;
using prova::ProgrammaDiProva;

namespace
{

constexpr int LAVORI_ALTRO = 130; // more than a page

Lavoro lavoro(const QString &marca, const QString &identificativo, int n)
{
    Lavoro l;
    l.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    l.ora = QDateTime(QDate(2026, 11, 2), QTime(9, 0), QTimeZone::utc()).addSecs(60 * n);
    l.marca = marca;
    l.modello = QStringLiteral("M-%1").arg(n);
    l.tipo = 2;
    l.identificativo = identificativo;
    l.prima = {{QStringLiteral("TV"), QStringLiteral("0001")}};
    l.scelte = {{QStringLiteral("TV"), QStringLiteral("%1").arg(5000 + n)}};
    l.scritte = l.scelte;
    l.dopo = l.scelte;
    l.esito = 0;
    l.verifica = Verifica::Verificata;
    return l;
}

const QString IN_LETTURA = QStringLiteral("Reading the shop's journal: this counter's own jobs are listed.");
const QString NON_LEGGIBILE =
    QStringLiteral("The shop's journal cannot be read: this counter's own jobs are listed.");

} // namespace

class TestStoricoNegozio : public QObject
{
    Q_OBJECT
    std::unique_ptr<prova::ServerPostgres> pg;
    QTemporaryDir cartella;
    QString locale; // banco_a's own journal: its jobs, never sent

    F_Storico &apri(ProgrammaDiProva &b, const QString &conninfo)
    {
        if (!b.scriviCatalogo())
            qFatal("catalogue");
        b.avvia(Lingua::Inglese);
        Contesto &c = b.contesto();
        c.giornale = FonteGiornale(locale);
        c.impostazioni.giornaleServer = conninfo;
        c.impostazioni.banco = QStringLiteral("banco_a");
        c.cli = QStringLiteral(VARDO_CLI);
        return apriStorico(c, nullptr);
    }
    QString conninfo() const { return pg->server(QStringLiteral("banco_a")).conninfo; }
    QString suPorta(quint16 porta, int attesa) const
    {
        QString s = conninfo();
        s.replace(QStringLiteral("port=%1").arg(pg->porta), QStringLiteral("port=%1").arg(porta));
        s.replace(QStringLiteral("connect_timeout=5"), QStringLiteral("connect_timeout=%1").arg(attesa));
        return s;
    }
    static QString banco(ModelloStorico &m, int riga)
    {
        return m.data(m.index(riga, ModelloStorico::Banco)).toString();
    }

private slots:
    void initTestCase()
    {
        if (const QString perche = prova::ServerPostgres::mancante(); !perche.isEmpty())
            QSKIP(qPrintable(perche));
        pg = std::make_unique<prova::ServerPostgres>();
        QVERIFY2(pg->avvia(), qPrintable(pg->ultimoErrore));
        QVERIFY2(pg->banco(QStringLiteral("banco_a")) && pg->banco(QStringLiteral("banco_b")),
                 qPrintable(pg->ultimoErrore));
        // Another counter's jobs, on the server.
        QList<Lavoro> altri;
        for (int n = 1; n <= LAVORI_ALTRO; ++n)
            altri << lavoro(QStringLiteral("ALTRO"), QStringLiteral("B-%1").arg(n), n);
        GiornaleServer server(pg->server(QStringLiteral("banco_b")));
        QVERIFY2(server.apri(), qPrintable(server.errore()));
        QVERIFY2(server.aggiungi(altri), qPrintable(server.errore()));
        // This counter's, in its own journal only.
        locale = cartella.filePath(QStringLiteral("banco_a.sqlite"));
        GiornaleSqlite g(locale);
        QVERIFY(g.apri());
        for (int n = 1; n <= 3; ++n)
            QVERIFY(g.registra(lavoro(QStringLiteral("LOCALE"), QStringLiteral("A-%1").arg(n), 1000 + n)));
    }

    // The shop's jobs with their counter, newest first, page by page; the
    // filter is the server's; the current job is one of them, and its
    // sheet is saved from the window.
    void elencaIlNegozio()
    {
        ProgrammaDiProva b;
        F_Storico &storico = apri(b, conninfo());
        ModelloStorico &m = storico.modello();
        // At once, before the server has answered: this counter's jobs, said so.
        QVERIFY(!m.delNegozio());
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(storico.Et_Stato->text(), IN_LETTURA);
        QVERIFY(!storico.Lista->isColumnHidden(ModelloStorico::Banco));
        QCOMPARE(m.headerData(ModelloStorico::Banco, Qt::Horizontal).toString(), QStringLiteral("Counter"));
        QCOMPARE(banco(m, 0), QStringLiteral("banco_a"));

        QTRY_VERIFY_WITH_TIMEOUT(m.delNegozio(), 60000);
        QCOMPARE(storico.Et_Stato->text(), QString());
        QCOMPARE(m.rowCount(), ModelloStorico::PAGINA);
        QCOMPARE(m.lavoro(0).identificativo, QStringLiteral("B-%1").arg(LAVORI_ALTRO));
        QCOMPARE(banco(m, 0), QStringLiteral("banco_b"));
        QCOMPARE(storico.Lista->currentIndex().row(), 0);
        QCOMPARE(storico.lavoroMostrato()->identificativo, QStringLiteral("B-%1").arg(LAVORI_ALTRO));
        QVERIFY(storico.Dettaglio->toPlainText().contains(QStringLiteral("B-%1").arg(LAVORI_ALTRO)));
        // The next page when the view asks: one at a time.
        QVERIFY(m.canFetchMore(QModelIndex()));
        m.fetchMore(QModelIndex());
        QVERIFY(!m.canFetchMore(QModelIndex()));
        QTRY_COMPARE_WITH_TIMEOUT(m.rowCount(), LAVORI_ALTRO, 60000);
        QSet<qint64> numeri;
        for (int r = 0; r < m.rowCount(); ++r) {
            QCOMPARE(m.lavoro(r).identificativo, QStringLiteral("B-%1").arg(LAVORI_ALTRO - r));
            numeri.insert(m.lavoro(r).id);
        }
        QCOMPARE(numeri.size(), LAVORI_ALTRO);
        QVERIFY(!m.canFetchMore(QModelIndex()));

        // The search is the server's.
        QTest::keyClicks(storico.T_Cerca, QStringLiteral("b-7"));
        QTest::keyClick(storico.T_Cerca, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m.rowCount(), 11, 60000); // B-7, B-70..B-79
        QCOMPARE(m.lavoro(0).identificativo, QStringLiteral("B-79"));
        QCOMPARE(storico.lavoroMostrato()->identificativo, QStringLiteral("B-79"));
        const QString pdf = cartella.filePath(QStringLiteral("b79.pdf"));
        QVERIFY(storico.salvaPdf(pdf));
        QProcess testo;
        testo.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(testo.waitForFinished(60000));
        QVERIFY(QString::fromUtf8(testo.readAllStandardOutput()).contains(QStringLiteral("B-79")));
        storico.close();
    }

    // A server that cannot be read: this counter's own jobs at once, the
    // window follows the keyboard while the server is waited for, and a note
    // says what is listed, with why in its tooltip.
    void serverNonLeggibile_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("nobody listening") << 0;
        QTest::newRow("black hole, connect_timeout=1") << 1;
        QTest::newRow("black hole, no time limit") << 2;
        QTest::newRow("no such counter") << 3;
    }
    void serverNonLeggibile()
    {
        QFETCH(int, caso);
        prova::BucoNero buco;
        quint16 chiusa = 0;
        {
            prova::BucoNero libera;
            chiusa = libera.porta;
        }
        QString server = caso == 0   ? suPorta(chiusa, 5)
                         : caso == 1 ? suPorta(buco.porta, 1)
                         : caso == 2 ? suPorta(buco.porta, 0)
                                     : conninfo() + QStringLiteral(" user=nessuno");
        ProgrammaDiProva b;
        F_Storico &storico = apri(b, server);
        if (caso == 2)
            storico.findChild<LettoreNegozio *>()->impostaLimite(1500);
        ModelloStorico &m = storico.modello();
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(storico.Et_Stato->text(), IN_LETTURA);
        // Typing filters this counter's list at once, whatever the server does.
        QTest::keyClicks(storico.T_Cerca, QStringLiteral("A-2"));
        QTest::keyClick(storico.T_Cerca, Qt::Key_Return);
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(storico.lavoroMostrato()->identificativo, QStringLiteral("A-2"));
        QTRY_COMPARE_WITH_TIMEOUT(storico.Et_Stato->text(), NON_LEGGIBILE, 60000);
        QVERIFY(!storico.Et_Stato->toolTip().isEmpty());
        QVERIFY(!m.delNegozio());
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(banco(m, 0), QStringLiteral("banco_a"));
        storico.close();
    }

    // Closed while the server holds the reading: the reading process is
    // ended with the window.
    void chiusaDuranteLaLettura()
    {
        prova::BucoNero buco;
        ProgrammaDiProva b;
        QPointer<F_Storico> storico = &apri(b, suPorta(buco.porta, 0));
        auto *processo = storico->findChild<QProcess *>();
        QVERIFY(processo);
        QVERIFY(processo->waitForStarted(10000));
        const qint64 pid = processo->processId();
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid_t(pid), 0), 0);
        storico->close();
        QTRY_VERIFY(!storico);
        QCOMPARE(::kill(pid_t(pid), 0), -1); // gone, and reaped
    }

    // A job of another counter, read from the shop's journal, is restored
    // at this one on the same remote, and the restore is this counter's.
    void ripristinoDaUnAltroBanco()
    {
        risultato::FinestreConSimulatore f(2);
        Contesto &c = f.b.contesto();
        c.impostazioni.verifica = true;
        // At banco_b: 123, then 456 over it, sent to the shop.
        const QString giornaleB = cartella.filePath(QStringLiteral("banco_b.sqlite"));
        c.giornale = FonteGiornale(giornaleB);
        FinestraRisultato &w = f.apri(Famiglia::Modello, QStringLiteral("123"));
        risultato::Finestre::spunta(w, Sezione::TV);
        risultato::premi(w, 0);
        f.apri(Famiglia::Modello, QStringLiteral("456"));
        risultato::Finestre::spunta(w, Sezione::TV);
        risultato::premi(w, 0);
        QVERIFY(f.sim.nomeSezione(0).startsWith(QLatin1String("ZV456")));
        QVERIFY(
            InvioGiornale(FonteGiornale(giornaleB), pg->server(QStringLiteral("banco_b"))).invia().riuscito);

        // At banco_a, whose own journal knows nothing of that remote.
        const QString giornaleA = cartella.filePath(QStringLiteral("banco_a_ripristino.sqlite"));
        c.giornale = FonteGiornale(giornaleA);
        c.impostazioni.giornaleServer = conninfo();
        c.impostazioni.banco = QStringLiteral("banco_a");
        c.cli = QStringLiteral(VARDO_CLI);
        F_Storico &storico = apriStorico(c, &w);
        ModelloStorico &m = storico.modello();
        QTRY_VERIFY_WITH_TIMEOUT(m.delNegozio(), 60000);
        QTest::keyClicks(storico.T_Cerca, QStringLiteral("456"));
        QTest::keyClick(storico.T_Cerca, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m.rowCount(), 1, 60000);
        QCOMPARE(banco(m, 0), QStringLiteral("banco_b"));
        QVERIFY(storico.p_ripristina->isEnabled());
        c.rispondiDomanda = [](const QString &) { return true; };
        storico.p_ripristina->setFocus();
        QTest::keyClick(storico.p_ripristina, Qt::Key_Space);
        QVERIFY2(f.sim.nomeSezione(0).startsWith(QLatin1String("ZV123")), qPrintable(f.sim.nomeSezione(0)));
        // Recorded here, listed and current.
        GiornaleSqlite a(giornaleA);
        QCOMPARE(a.apriInLettura(), Giornale::Lettura::Pronto);
        const std::optional<QList<Lavoro>> qui = a.elenco(10);
        QVERIFY(qui && qui->size() == 1);
        QCOMPARE(qui->first().operazione, Operazione::Ripristina);
        QCOMPARE(storico.lavoroMostrato()->uid, qui->first().uid);
        QCOMPARE(banco(m, storico.Lista->currentIndex().row()), QStringLiteral("banco_a"));
        storico.close();
    }

    // The server stops while the shop's list is shown: F5 keeps that list in
    // view until the reading fails, then lists this counter's own jobs;
    // once the server is back, F5 lists the shop's again.
    void serverFermatoEDiNuovoSu()
    {
        ProgrammaDiProva b;
        F_Storico &storico = apri(b, conninfo());
        ModelloStorico &m = storico.modello();
        QTRY_VERIFY_WITH_TIMEOUT(m.delNegozio(), 60000);
        QVERIFY(pg->ferma());
        QTest::keyClick(&storico, Qt::Key_F5);
        QVERIFY(m.delNegozio());
        QTRY_COMPARE_WITH_TIMEOUT(storico.Et_Stato->text(), NON_LEGGIBILE, 60000);
        QVERIFY(!m.delNegozio());
        QCOMPARE(m.rowCount(), 3);
        QVERIFY2(pg->inizia(), qPrintable(pg->ultimoErrore));
        QTest::keyClick(&storico, Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(m.delNegozio(), 60000);
        QCOMPARE(m.rowCount(), ModelloStorico::PAGINA);
        QCOMPARE(storico.Et_Stato->text(), QString());
        storico.close();
    }
};

QTEST_MAIN(TestStoricoNegozio)
#include "test_storico_negozio.moc"
