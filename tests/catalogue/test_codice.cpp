/*
 * Checks how Scomponi_Codice takes a code apart into at most four pairs of kind and number, and
 * how PartiCodice::aggiorna merges them into pairs kept from before. A table gives each code with
 * all its expected results, and one slot runs once per row and compares them. Pairs are turned
 * into short strings first, so that a row can be read and a failure shows the difference in plain
 * text.
 */
#include "catalogue/Codice.h"

#include <QTest>

using namespace vardo;

namespace
{

// The pairs as "TIPO:codice" for every pair whose kind is not empty, "-" for
// an empty pair, so a table row reads like the record.
QStringList coppie(const PartiCodice &pc)
{
    QStringList r;
    // A pair with just one half filled still prints, as "TV:" or ":123", so it cannot pass for an
    // empty one.
    for (const CoppiaCodice &c : pc.coppie)
        r.append(c.tipo.isEmpty() && c.codice.isEmpty() ? QStringLiteral("-") : c.tipo + u':' + c.codice);
    return r;
}

// Three outcomes for an optional bool: Intatto stands for no value at all, which is different from
// an explicit false.
enum Flag { Intatto = -1, No = 0, Si = 1 };

} // namespace

class TestCodice : public QObject
{
    Q_OBJECT

private slots:
    void scomponi_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<bool>("semplice");
        QTest::addColumn<QString>("testoDopo");
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<int>("vintra");
        QTest::addColumn<QString>("posizione"); // Posizione_Lettere, starting empty

        // The list has all four places because coppie prints each of them, filled or not.
        const QStringList nulla = {"-", "-", "-", "-"};
        QTest::newRow("ZV- non è marchio") << "ZV-1234" << true << "1234" << nulla << int(Intatto) << "";
        QTest::newRow("QUARN- senza lettere")
            << "QUARN-1234" << true << "1234" << nulla << int(Intatto) << "";
        QTest::newRow("PIRM- con sezione") << "PIRM-123SAT" << false << "123SAT"
                                           << QStringList{"SAT:123", "-", "-", "-"} << int(Si) << "fine";
        QTest::newRow("composto") << "TV123-SAT456" << false << "TV123-SAT456"
                                  << QStringList{"TV:123", "SAT:456", "-", "-"} << int(Si) << "inizio";
        // The first part, "12", has two characters, so the hyphen goes and the digits join into
        // 12345678, a plain code without pairs.
        QTest::newRow("parte corta: trattino tolto")
            << "12-345678" << true << "12345678" << nulla << int(Intatto) << "";
        // A part of at most 3 characters makes the code one plain text: the
        // bound at 3 and 4 characters, at the start, in the middle, at the end.
        QTest::newRow("3 caratteri alla fine")
            << "TV12-SAT" << false << "TV12SAT" << nulla << int(Intatto) << "fine";
        QTest::newRow("3 caratteri all'inizio")
            << "TV1-SAT12345" << false << "TV1SAT12345" << nulla << int(Intatto) << "inizio";
        QTest::newRow("3 caratteri in mezzo")
            << "TV12-SAT-DDT12" << false << "TV12SATDDT12" << nulla << int(Intatto) << "inizio";
        QTest::newRow("4 caratteri alla fine")
            << "TV12-SAT1" << false << "TV12-SAT1" << QStringList{"TV:12", "SAT:1", "-", "-"} << int(Si)
            << "inizio";
        QTest::newRow("4 caratteri all'inizio")
            << "SAT1-TV12345" << false << "SAT1-TV12345" << QStringList{"SAT:1", "TV:12345", "-", "-"}
            << int(Si) << "inizio";
        QTest::newRow("4 caratteri in mezzo")
            << "TV12-SAT1-DDT12" << false << "TV12-SAT1-DDT12" << QStringList{"TV:12", "SAT:1", "DDT:12", "-"}
            << int(Si) << "inizio";
        // The empty part after the hyphen does not spoil the code: the hyphen is dropped and
        // TV:1234 is still recognised.
        QTest::newRow("parte vuota finale")
            << "TV1234-" << false << "TV1234" << QStringList{"TV:1234", "-", "-", "-"} << int(Si) << "inizio";
        QTest::newRow("più") << "123+456" << false << "123+456" << QStringList{"TV:123", "DVD:456", "-", "-"}
                             << int(Intatto) << "";
        // The short last part "3" is joined to the rest, giving MEDIA123, and its digits are then
        // read as one DVD number.
        QTest::newRow("MEDIA") << "MEDIA12-3" << false << "MEDIA123" << QStringList{"DVD:123", "-", "-", "-"}
                               << int(No) << "inizio";
        QTest::newRow("DDT") << "DDT12345" << false << "DDT12345" << QStringList{"DDT:12345", "-", "-", "-"}
                             << int(Si) << "inizio";
        // The same letters give DVD when the code stands alone and DDT in the composite code of
        // the next row, with opposite answers for Vintra.
        QTest::newRow("PC singolo è DVD") << "PC12345" << false << "PC12345"
                                          << QStringList{"DVD:12345", "-", "-", "-"} << int(No) << "inizio";
        QTest::newRow("PC composto è DDT")
            << "PC123-TV456" << false << "PC123-TV456" << QStringList{"DDT:123", "TV:456", "-", "-"}
            << int(Si) << "inizio";
        QTest::newRow("l'ultima parte decide")
            << "TV123-DVD456" << false << "TV123-DVD456" << QStringList{"TV:123", "DVD:456", "-", "-"}
            << int(No) << "inizio";
        QTest::newRow("oltre la quarta parte ignorata")
            << "TV111-SAT222-DVD333-DDT444-VCR555" << false << "TV111-SAT222-DVD333-DDT444-VCR555"
            << QStringList{"TV:111", "SAT:222", "DVD:333", "DDT:444"} << int(Si) << "inizio";
        // No pair comes out, yet the code is not plain and the place of its letters is still
        // reported. Callers cannot take a missing pair as the sign of a plain code.
        QTest::newRow("lettere sconosciute")
            << "ABCD1234" << false << "ABCD1234" << nulla << int(Intatto) << "inizio";
        QTest::newRow("minuscole non in tabella")
            << "sat1234" << false << "sat1234" << nulla << int(Intatto) << "inizio";
        QTest::newRow("vuoto") << "" << true << "" << nulla << int(Intatto) << "";
        // These two rows differ only in the prefix: SAT12 alone stays plain, while the same five
        // characters after "QUARN-" are split into SAT:12.
        QTest::newRow("cinque caratteri senza marchio")
            << "SAT12" << true << "SAT12" << nulla << int(Intatto) << "";
        QTest::newRow("cinque caratteri con marchio")
            << "QUARN-SAT12" << false << "SAT12" << QStringList{"SAT:12", "-", "-", "-"} << int(Si)
            << "inizio";
        QTest::newRow("marchio QUARN senza trattino")
            << "QUARNTV12" << false << "QUARNTV12" << nulla << int(Intatto) << "inizio";
        QTest::newRow("solo marchio: nessuna parte")
            << "QUARN-" << false << "" << nulla << int(Intatto) << "";
        QTest::newRow("una sola lettera")
            << "A1234567" << true << "A1234567" << nulla << int(Intatto) << "inizio";
        QTest::newRow("punto e virgola tolto") << "ZV-1234;" << true << "1234" << nulla << int(Intatto) << "";
        // The plus is the fourth character, so the three characters before it and the three after
        // it, TV1 and 234, fill the first two pairs. SAT:999 is lost, but the Vintra answer and
        // the letter place remain.
        QTest::newRow("più sovrascrive il composto")
            << "TV1+2345-SAT999" << false << "TV1+2345-SAT999" << QStringList{"TV:TV1", "DVD:234", "-", "-"}
            << int(Si) << "inizio";
        // Here the plus is the seventh character, so the pair form does not apply and nothing is
        // extracted.
        QTest::newRow("più senza quarto carattere")
            << "SAT123+456" << false << "SAT123+456" << nulla << int(Intatto) << "";
    }

    void scomponi()
    {
        QFETCH(QString, codice);
        QFETCH(bool, semplice);
        QFETCH(QString, testoDopo);
        QFETCH(QStringList, attese);
        QFETCH(int, vintra);
        QFETCH(QString, posizione);
        const CodiceScomposto esito = Scomponi_Codice(codice);
        QCOMPARE(esito.semplice, semplice);
        QCOMPARE(esito.codice, testoDopo);
        QCOMPARE(coppie(esito.parti), attese);
        // Whether a value is present is checked apart from the value itself, which is read only
        // when there is one.
        QCOMPARE(esito.Vintra_Supportato.has_value(), vintra != Intatto);
        if (esito.Vintra_Supportato)
            QCOMPARE(*esito.Vintra_Supportato, vintra == Si);
        // A missing place and an empty one compare alike here, so "" in the table does not tell
        // them apart.
        QCOMPARE(esito.Posizione_Lettere.value_or(QString()), posizione);
    }

    void coppieNonScritteRestano()
    {
        PartiCodice parti;
        for (CoppiaCodice &c : parti.coppie)
            c = {QStringLiteral("VCR"), QStringLiteral("9")};
        const CodiceScomposto composto = Scomponi_Codice(QStringLiteral("TV123-SAT456"));
        QVERIFY(!composto.semplice);
        // The code fills two pairs, so the first two are replaced and the VCR:9 in the third and
        // fourth places must survive.
        parti.aggiorna(composto.parti);
        QCOMPARE(coppie(parti), (QStringList{"TV:123", "SAT:456", "VCR:9", "VCR:9"}));

        // A plain code touches nothing.
        const CodiceScomposto semplice = Scomponi_Codice(QStringLiteral("ZV-55"));
        QVERIFY(semplice.semplice);
        parti.aggiorna(semplice.parti);
        QCOMPARE(coppie(parti), (QStringList{"TV:123", "SAT:456", "VCR:9", "VCR:9"}));
    }
};

QTEST_GUILESS_MAIN(TestCodice)
#include "test_codice.moc"
