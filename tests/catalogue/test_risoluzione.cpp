#include "support/Fixture.h"

#include "catalogue/Risoluzione.h"

#include <QTest>

using namespace vardo;

class TestRisoluzione : public QObject
{
    Q_OBJECT

private slots:
    void risolvi_data()
    {
        // Codes in candidate order: Quarn_Plus, Quarn_Tv, Pirm, Pirm_Plus, Telecomando.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("codici");
        QTest::addColumn<QString>("testoTipo"); // empty: Et_Tipo not written
        QTest::addColumn<int>("vintra");        // -1: flag not written
        QTest::addColumn<QString>("quarnTv");
        QTest::addColumn<QString>("quarnPlus");
        QTest::addColumn<QString>("etichetta"); // "TV", "SAT", or "" when no Vintra label is written
        QTest::addColumn<QString>("codiceVintra");

        QTest::newRow("televisore senza Quarn Plus")
            << 1 << QStringList{"-", "123", "-", "-", "-"} << "TELEVISORE" << 1 << "123" << NON_DISP << "TV"
            << "123";
        QTest::newRow("videoregistratore: solo Telecomando")
            << 3 << QStringList{"QP", "QT", "P", "PP", "T3"} << "VIDEORECORDER" << 0 << "QT"
            << "QP"
            << "SAT"
            << "T3";
        QTest::newRow("videoregistratore senza Telecomando")
            << 4 << QStringList{"QP", "QT", "P", "PP", "-"} << "TELECOMANDO VCR" << 0 << "QT"
            << "QP"
            << ""
            << "";
        QTest::newRow("telecomando SAT: Pirm Plus prima di Telecomando")
            << 8 << QStringList{"-", "-", "-", "PP8", "T8"} << "TELECOMANDO SAT" << 1 << NON_DISP << NON_DISP
            << "SAT"
            << "PP8";
        QTest::newRow("telecomando TV: solo Telecomando")
            << 2 << QStringList{"-", "-", "-", "-", "T2"} << "TELECOMANDO TV" << 1 << NON_DISP << NON_DISP
            << "TV"
            << "T2";
        QTest::newRow("Pirm prima di Pirm Plus")
            << 5 << QStringList{"-", "-", "P5", "PP5", "T5"} << "COMBI" << 1 << NON_DISP << NON_DISP << "SAT"
            << "P5";
        QTest::newRow("Quarn Plus primo candidato")
            << 11 << QStringList{"ZV-7", "QT", "P", "PP", "T"} << "DIGIT. TERRESTRE" << 1 << "QT"
            << "ZV-7"
            << "SAT"
            << "ZV-7";
        QTest::newRow("nessun candidato")
            << 7 << QStringList{"-", "-", "-", "-", "-"} << "SAT" << 1 << NON_DISP << NON_DISP << ""
            << "";
        QTest::newRow("solo spazi: disponibile e vuoto")
            << 1 << QStringList{"   ", "-", "-", "-", "T"} << "TELEVISORE" << 1 << NON_DISP << ""
            << "TV"
            << "";
        QTest::newRow("trattino fra spazi: nessun codice")
            << 1 << QStringList{" - ", " -", "-", "-", "T"} << "TELEVISORE" << 1 << NON_DISP << NON_DISP
            << "TV"
            << "T";
        QTest::newRow("DVD") << 9 << QStringList{"QP", "-", "-", "-", "T9"} << "DVD" << 0 << NON_DISP << "QP"
                             << "SAT"
                             << "T9";
        QTest::newRow("telecomando DVD") << 10 << QStringList{"-", "-", "-", "-", "-"} << "TELECOMANDO DVD"
                                         << 0 << NON_DISP << NON_DISP << ""
                                         << "";
        QTest::newRow("telecombi") << 6 << QStringList{"-", "-", "-", "-", "T"} << "TELECOM. COMBI" << 1
                                   << NON_DISP << NON_DISP << "SAT"
                                   << "T";
        QTest::newRow("AUX") << 12 << QStringList{"-", "-", "-", "-", "T"} << "AUX" << 1 << NON_DISP
                             << NON_DISP << "SAT"
                             << "T";
        QTest::newRow("13 come 11") << 13 << QStringList{"-", "-", "-", "-", "T"} << "DIGIT. TERRESTRE" << 1
                                    << NON_DISP << NON_DISP << "SAT"
                                    << "T";
        QTest::newRow("14 come 7") << 14 << QStringList{"-", "Q", "-", "-", "T"} << "SAT" << 1 << "Q"
                                   << NON_DISP << "SAT"
                                   << "Q";
        QTest::newRow("tipo fuori tabella")
            << 15 << QStringList{"QP", "QT", "-", "-", "T"} << "" << -1 << "QT"
            << "QP"
            << ""
            << "";
    }

    void risolvi()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, codici);
        QFETCH(QString, testoTipo);
        QFETCH(int, vintra);
        QFETCH(QString, quarnTv);
        QFETCH(QString, quarnPlus);
        QFETCH(QString, etichetta);
        QFETCH(QString, codiceVintra);

        const Rudarivu c = fixture::catalogo({
            fixture::modello(QStringLiteral("PRIMA"), QStringLiteral("ALTRO"), 1, QStringLiteral("X")),
            fixture::modello(QStringLiteral("MARCA"), QStringLiteral("MOD 1"), qint16(tipo), codici[4],
                             codici[3], codici[2], codici[1], codici[0]),
        });
        for (bool prima : {false, true}) {
            const RisultatoModello r =
                Risolvi_Modello(c, QStringLiteral("MOD 1"), 1, QStringLiteral("MARCA"), prima);
            QVERIFY(!r.reindirizzamento);
            QCOMPARE(r.marca, QStringLiteral("MARCA"));
            QCOMPARE(r.modello, QStringLiteral("MOD 1"));
            QCOMPARE(r.tipo.value_or(QString()), testoTipo);
            QCOMPARE(r.tipo.has_value(), !testoTipo.isEmpty());
            QCOMPARE(r.vintraSupportato.has_value(), vintra >= 0);
            if (vintra >= 0)
                QCOMPARE(*r.vintraSupportato, vintra == 1);
            QCOMPARE(r.quarnTv, quarnTv);
            QCOMPARE(r.quarnPlus, quarnPlus);
            QCOMPARE(r.codiceVintra.has_value(), !etichetta.isEmpty());
            if (r.codiceVintra) {
                QCOMPARE(*r.codiceVintra, codiceVintra);
                QCOMPARE(r.etichettaVintra,
                         etichetta == QLatin1String("TV") ? EtichettaVintra::TV : EtichettaVintra::SAT);
            }
        }
    }

    void rinvio()
    {
        const Rudarivu c = fixture::catalogo(
            {fixture::modello(QStringLiteral("A"), QStringLiteral("->PHILIPS"), 1, QStringLiteral("T"))});
        for (const QString &riga : {QStringLiteral("->PHILIPS"), QStringLiteral("XX->")}) {
            const RisultatoModello r = Risolvi_Modello(c, riga, 0, QStringLiteral("A"), true);
            QVERIFY(r.reindirizzamento);
            QVERIFY(r.marca.isEmpty() && r.modello.isEmpty() && !r.tipo && !r.vintraSupportato &&
                    !r.codiceVintra);
        }
        QCOMPARE(messaggioReindirizzamento(),
                 QStringLiteral("Il Parametro richiesto corrisponde ad una marca\nDevi tornare indietro"));
    }
};

QTEST_GUILESS_MAIN(TestRisoluzione)
#include "test_risoluzione.moc"
