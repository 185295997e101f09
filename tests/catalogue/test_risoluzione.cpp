/*
 * Checks how a catalogue entry is resolved into the codes shown to the user, and how that result
 * is spread over the labels of each window. The first test runs a table of entry types and code
 * combinations through a small catalogue. The second covers entries that only point to another
 * brand, and the third starts from a hand-filled result and looks at the list of label texts,
 * window family by window family. Optional fields matter throughout: a field that was not written
 * differs from one written as empty.
 */
#include "support/Fixture.h"

#include "catalogue/Risoluzione.h"

#include <QTest>

#include <map>

using namespace vardo;

class TestRisoluzione : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives an entry type, its five stored codes and what must come out. A lone hyphen as
    // a code means that none is stored.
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

        // The first candidate is missing, so the second, "123", becomes the Vintra code. The same
        // value also fills the Quarn TV field, which is read on its own.
        QTest::newRow("televisore senza Quarn Plus")
            << 1 << QStringList{"-", "123", "-", "-", "-"} << "TELEVISORE" << 1 << "123" << NON_DISP << "TV"
            << "123";
        // For this type the four earlier candidates are passed over even when filled, and only the
        // fifth counts. The Quarn fields still show their own codes.
        QTest::newRow("videoregistratore: solo Telecomando")
            << 3 << QStringList{"QP", "QT", "P", "PP", "T3"} << "VIDEORECORDER" << 0 << "QT"
            << "QP"
            << "SAT"
            << "T3";
        // With the fifth code missing there is no Vintra code at all; "QP" is not used in its
        // place. The support flag is still written, as false.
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
        // The flag can be true while no code is found: it follows the type, not the stored codes.
        QTest::newRow("nessun candidato")
            << 7 << QStringList{"-", "-", "-", "-", "-"} << "SAT" << 1 << NON_DISP << NON_DISP << ""
            << "";
        // Spaces trim to an empty text, which counts as an available code and stops the search.
        // The Vintra code is therefore present but empty, and "T" is not reached.
        QTest::newRow("solo spazi: disponibile e vuoto")
            << 1 << QStringList{"   ", "-", "-", "-", "T"} << "TELEVISORE" << 1 << NON_DISP << ""
            << "TV"
            << "";
        // After trimming, " - " and " -" are both the lone hyphen, so the search goes on to "T".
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
        // An unknown type leaves the type text, the flag and the Vintra code unwritten, while the
        // two Quarn fields are filled as usual.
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

        // The first entry is a decoy: reading index 0 instead of 1 would bring up its code "X".
        // The fixture takes the codes in the reverse of the table's order, hence the indices from
        // 4 down to 0.
        const Rudarivu c = fixture::catalogo({
            fixture::modello(QStringLiteral("PRIMA"), QStringLiteral("ALTRO"), 1, QStringLiteral("X")),
            fixture::modello(QStringLiteral("MARCA"), QStringLiteral("MOD 1"), qint16(tipo), codici[4],
                             codici[3], codici[2], codici[1], codici[0]),
        });
        // The outcome must be the same for both values of the last argument.
        for (bool prima : {false, true}) {
            const ModelloRisolto r =
                Risolvi_Modello(c, QStringLiteral("MOD 1"), 1, QStringLiteral("MARCA"), prima);
            QVERIFY(!r.reindirizzamento);
            QCOMPARE(r.marca, QStringLiteral("MARCA"));
            QCOMPARE(r.modello, QStringLiteral("MOD 1"));
            QCOMPARE(r.tipo.value_or(QString()), testoTipo);
            // The line above cannot tell a missing type text from an empty one; this one can.
            QCOMPARE(r.tipo.has_value(), !testoTipo.isEmpty());
            QCOMPARE(r.vintraSupportato.has_value(), vintra >= 0);
            if (vintra >= 0)
                QCOMPARE(*r.vintraSupportato, vintra == 1);
            QCOMPARE(r.quarnTv, quarnTv);
            QCOMPARE(r.quarnPlus, quarnPlus);
            // The label column, not the code column, says whether a code is expected, because an
            // expected code may itself be empty.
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
        // The arrow counts at the start or at the end of the text passed in. A redirect fills in
        // nothing else, not even the brand that was given.
        for (const QString &riga : {QStringLiteral("->PHILIPS"), QStringLiteral("XX->")}) {
            const ModelloRisolto r = Risolvi_Modello(c, riga, 0, QStringLiteral("A"), true);
            QVERIFY(r.reindirizzamento);
            QVERIFY(r.marca.isEmpty() && r.modello.isEmpty() && !r.tipo && !r.vintraSupportato &&
                    !r.codiceVintra);
        }
        QCOMPARE(messaggioReindirizzamento(),
                 QStringLiteral("Il Parametro richiesto corrisponde ad una marca\nDevi tornare indietro"));
    }
    // The one list the windows apply and vardo-cli resolve prints: every
    // window gets the names, each label goes only to a window of its series,
    // and a Vintra window shows the code on its label and dots on the other.
    void testiPerFinestra_data()
    {
        QTest::addColumn<int>("vintra"); // 0 no code, 1 TV, 2 SAT
        QTest::newRow("nessun codice Vintra") << 0;
        QTest::newRow("Vintra TV") << 1;
        QTest::newRow("Vintra SAT") << 2;
    }

    void testiPerFinestra()
    {
        QFETCH(int, vintra);
        using E = EtichettaPiano;
        // Filled by hand, so this test depends on neither a catalogue nor the resolving step.
        ModelloRisolto r;
        r.marca = QStringLiteral("PHILIPS");
        r.modello = QStringLiteral("21PT1230");
        r.tipo = QStringLiteral("TV");
        r.quarnTv = QStringLiteral("Q1");
        r.quarnPlus = NON_DISP;
        // With 0 the optional code stays without a value, and both Vintra labels must then show
        // the dots.
        if (vintra != 0) {
            r.etichettaVintra = vintra == 1 ? EtichettaVintra::TV : EtichettaVintra::SAT;
            r.codiceVintra = QStringLiteral("V9");
        }
        const QList<TestoRisoluzione> testi = testiRisoluzione(r);
        // The list holds the texts of all families together, so each pass picks out the ones meant
        // for its own window.
        for (Famiglia f : FAMIGLIE) {
            std::map<E, QString> ultimo; // a later write wins, as on the window
            QStringList ordine;
            for (const TestoRisoluzione &t : testi) {
                if (t.finestra != f)
                    continue;
                ultimo[t.etichetta] = t.testo;
                ordine << nomeEtichetta(t.etichetta);
                const bool etichettaQuarn =
                    t.etichetta == E::Et_Quarn_Tv_Codice || t.etichetta == E::Et_Quarn_Plus_Codice ||
                    t.etichetta == E::Et_Full_Quarn_Codice || t.etichetta == E::Et_New_Quarn_Codice;
                const bool etichettaVintra =
                    t.etichetta == E::Et_Codice_TV || t.etichetta == E::Et_Codice_SAT;
                // Read it as "if this is a Quarn label, the window is of the Quarn series". The
                // next check does the same for Vintra.
                QVERIFY2(!etichettaQuarn || serie(f) == Serie::Quarn, qPrintable(nomeFinestra(f)));
                QVERIFY2(!etichettaVintra || serie(f) == Serie::Vintra, qPrintable(nomeFinestra(f)));
                // The flag must be set exactly when the text is the row of dots, and on no other
                // text.
                QCOMPARE(t.azzera, t.testo == QUINDICI_PUNTI);
            }
            // Only the first three writes have a fixed order. The rest may come in any order, and
            // a label may be written more than once.
            QCOMPARE(ordine.mid(0, 3), (QStringList{"Et_Marca", "Et_Modello", "Et_Tipo"}));
            QCOMPARE(ultimo.at(E::Et_Marca), r.marca);
            QCOMPARE(ultimo.at(E::Et_Modello), r.modello);
            QCOMPARE(ultimo.at(E::Et_Tipo), *r.tipo);
            if (serie(f) == Serie::Quarn) {
                // at() throws if the label was never written, so a missing text fails the test
                // instead of comparing as empty.
                QCOMPARE(ultimo.at(E::Et_Quarn_Tv_Codice), r.quarnTv);
                // One code goes to three labels. Here it is the "not available" text, which must
                // be shown like any other.
                for (E e : {E::Et_Quarn_Plus_Codice, E::Et_Full_Quarn_Codice, E::Et_New_Quarn_Codice})
                    QCOMPARE(ultimo.at(e), r.quarnPlus);
            } else {
                // For case 1 this label shows "V9" and the SAT label the dots; for case 2 it is
                // the other way round. In case 0 both comparisons expect dots.
                QCOMPARE(ultimo.at(E::Et_Codice_TV), vintra == 1 ? QStringLiteral("V9") : QUINDICI_PUNTI);
                QCOMPARE(ultimo.at(E::Et_Codice_SAT), vintra == 2 ? QStringLiteral("V9") : QUINDICI_PUNTI);
            }
        }
        // The brand is filled in on purpose: the redirect flag alone must be enough to empty the
        // list.
        ModelloRisolto rinvio;
        rinvio.reindirizzamento = true;
        rinvio.marca = QStringLiteral("PHILIPS");
        QVERIFY(testiRisoluzione(rinvio).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRisoluzione)
#include "test_risoluzione.moc"
