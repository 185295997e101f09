#include "catalogue/Immagini.h"
#include "screens/StatoProgramma.h"

#include <QTest>

using vardo::CoppiaCodice;
using vardo::StatoProgramma;

namespace
{

QStringList coppie(const vardo::PartiCodice &pc)
{
    QStringList r;
    for (const CoppiaCodice &c : pc.coppie)
        r.append(c.tipo.isEmpty() && c.codice.isEmpty() ? QStringLiteral("-") : c.tipo + u':' + c.codice);
    return r;
}

// The state an earlier tick left: every pair taken, the letters at the end.
StatoProgramma statoUsato(bool vintra)
{
    StatoProgramma stato;
    for (CoppiaCodice &c : stato.PartiCodice.coppie)
        c = {QStringLiteral("VCR"), QStringLiteral("9")};
    stato.Posizione_Lettere = QStringLiteral("fine");
    stato.Vintra_Supportato = vintra;
    return stato;
}

} // namespace

// How the program-wide state takes in what the catalogue's code test and
// PROGRAMMAZIONE plan decided.
class TestStato : public QObject
{
    Q_OBJECT

private slots:
    // A ticked box's code changes only what its test decided.
    void codiceDiUnaCasella_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<bool>("vintraPrima");
        QTest::addColumn<bool>("vintra");
        QTest::addColumn<QString>("posizione");
        QTest::addColumn<QStringList>("attese");
        QTest::newRow("composite") << "TV123-SAT456" << false << true << "inizio"
                                   << QStringList{"TV:123", "SAT:456", "VCR:9", "VCR:9"};
        QTest::newRow("plain touches nothing")
            << "ZV-55" << true << true << "fine" << QStringList{"VCR:9", "VCR:9", "VCR:9", "VCR:9"};
        QTest::newRow("plus keeps flag and position")
            << "123+456" << true << true << "fine" << QStringList{"TV:123", "DVD:456", "VCR:9", "VCR:9"};
        QTest::newRow("MEDIA clears the flag")
            << "MEDIA12-3" << true << false << "inizio" << QStringList{"DVD:123", "VCR:9", "VCR:9", "VCR:9"};
    }
    void codiceDiUnaCasella()
    {
        QFETCH(QString, codice);
        QFETCH(bool, vintraPrima);
        QFETCH(bool, vintra);
        QFETCH(QString, posizione);
        QFETCH(QStringList, attese);
        StatoProgramma stato = statoUsato(vintraPrima);
        stato.applica(vardo::Scomponi_Codice(codice));
        QCOMPARE(stato.Vintra_Supportato, vintra);
        QCOMPARE(stato.Posizione_Lettere, posizione);
        QCOMPARE(coppie(stato.PartiCodice), attese);
    }

    // PROGRAMMAZIONE's plan replaces the flag, the letter position and the
    // pairs, which its composite step has used up.
    void pianoDiProgrammazione()
    {
        StatoProgramma stato;
        stato.PartiCodice.coppie[3] = {"TV", "9"};
        stato.Posizione_Lettere = "fine";
        const vardo::PianoProgrammazione composto =
            vardo::Pianifica_Programmazione("SAT12-DVD34;", stato.Famiglia_Quarn, stato.Vintra_Supportato,
                                            stato.Posizione_Lettere, stato.PartiCodice);
        stato.applica(composto);
        QVERIFY(stato.Vintra_Supportato);
        QCOMPARE(stato.Posizione_Lettere, QString("inizio"));
        QVERIFY(stato.PartiCodice.coppie[3].tipo.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStato)
#include "test_stato.moc"
