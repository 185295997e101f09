// The shop's journal setting as a counter writes it: refused with a password
// in it or in a form libpq would not read, warned about when the connection
// may cross the network unencrypted, completed with the program's defaults.
#include "common/Traduzione.h"
#include "journal/GiornaleServer.h"

#include <QTest>

using namespace vardo;

class TestImpostazioniServer : public QObject
{
    Q_OBJECT

private slots:
    // The messages read here are the English ones.
    void initTestCase() { QVERIFY(vardo::impostaTraduzione(vardo::Lingua::Inglese)); }
    void verifica_data()
    {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("errore"); // a word the refusal holds; empty: accepted
        QTest::addColumn<bool>("avviso");
        QTest::newRow("the guide's") << "host=negozio.example port=5432 dbname=vardo sslmode=verify-full"
                                     << "" << false;
        QTest::newRow("a password") << "host=negozio.example password=segreta dbname=vardo"
                                    << "password file" << false;
        QTest::newRow("a quoted password") << "host=x dbname=vardo password = 'a b'"
                                           << "password file" << false;
        QTest::newRow("a URI") << "postgresql://banco1:pw@negozio.example/vardo"
                               << "keyword=value" << false;
        QTest::newRow("not pairs") << "negozio.example vardo"
                                   << "keyword=value" << false;
        QTest::newRow("an open quote") << "host='negozio"
                                       << "not closed" << false;
        QTest::newRow("unencrypted elsewhere") << "host=negozio.example dbname=vardo"
                                               << "" << true;
        QTest::newRow("disabled elsewhere") << "host=10.0.0.5 dbname=vardo sslmode=disable"
                                            << "" << true;
        QTest::newRow("required elsewhere") << "host=10.0.0.5 dbname=vardo sslmode=require"
                                            << "" << false;
        QTest::newRow("this machine's socket") << "host=/run/postgresql dbname=vardo"
                                               << "" << false;
        QTest::newRow("the loopback") << "host=127.0.0.1 dbname=vardo sslmode=disable"
                                      << "" << false;
        QTest::newRow("the local default") << "dbname=vardo"
                                           << "" << false;
        QTest::newRow("one host of two elsewhere") << "host=localhost,negozio.example dbname=vardo"
                                                   << "" << true;
        QTest::newRow("a service file") << "service=negozio"
                                        << "" << false;
    }
    void verifica()
    {
        QFETCH(QString, conninfo);
        QFETCH(QString, errore);
        QFETCH(bool, avviso);
        const ServerGiornale::Verifica v = ServerGiornale{conninfo, QStringLiteral("banco1")}.verifica();
        if (errore.isEmpty())
            QVERIFY2(v.errore.isEmpty(), qPrintable(v.errore));
        else
            QVERIFY2(v.errore.contains(errore), qPrintable(v.errore));
        QCOMPARE(!v.avviso.isEmpty(), avviso);
        // Nothing of the string but host, port and database reaches a message.
        QVERIFY(!ServerGiornale({conninfo, QStringLiteral("banco1")})
                     .descrizione()
                     .contains(QLatin1String("segreta")));
    }

    void completa_data()
    {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("completa");
        QTest::newRow("defaults added") << "host=h dbname=vardo"
                                        << "host='h' dbname='vardo' connect_timeout=5 user='banco 1' "
                                           "application_name=vardo keepalives_idle=10 "
                                           "keepalives_interval=5 keepalives_count=3";
        QTest::newRow("the user's kept, quotes escaped")
            << "host=h user=cassa connect_timeout=2 application_name='it\\'s' keepalives_idle=1"
            << "host='h' user='cassa' connect_timeout='2' application_name='it\\'s' keepalives_idle='1'";
        QTest::newRow("a service names the user")
            << "service=negozio"
            << "service='negozio' connect_timeout=5 application_name=vardo "
               "keepalives_idle=10 keepalives_interval=5 keepalives_count=3";
    }
    void completa()
    {
        QFETCH(QString, conninfo);
        QFETCH(QString, completa);
        QCOMPARE(ServerGiornale({conninfo, QStringLiteral("banco 1")}).conninfoCompleta(), completa);
    }
};

QTEST_GUILESS_MAIN(TestImpostazioniServer)
#include "test_impostazioni_server.moc"
