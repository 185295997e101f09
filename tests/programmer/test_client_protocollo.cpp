// Frames, the transport's report counts, the command transaction and the
// answer judgements, against a scripted programmer.
#include "programmer/Esito.h"
#include "programmer/Protocollo.h"
#include "programmer/Trasporto.h"
#include "support/client_supporto.h"

#include <QtTest>
#include <functional>

using namespace vardo;
using vardo::prova::DispositivoCopione;
using vardo::prova::hex;

using Azione = std::function<void(const SessioneHid &)>;
// Lets QVariant hold the callable, so a data row can carry the calls to run and QFETCH can take
// them out again under the name Azione. The macro specialises one of Qt's own templates, so it has
// to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Azione)

namespace
{

// Echoes every announcement and answers every other frame with `risposta`.
DispositivoCopione programmatoreCortese(QByteArray risposta = hex("A5"))
{
    DispositivoCopione d;
    // The answer is captured by value because the lambda leaves with the returned device and
    // outlives this call. The echo matters as much as the answer: inviaComando sends the command
    // itself only after a right echo, so without it no row would reach the judgement it wants to
    // test.
    d.risposta = [risposta](const QByteArray &f) {
        return prova::eAnnuncio(f) ? prova::ecoAnnuncio(f) : risposta;
    };
    return d;
}

QByteArray zeri(int n)
{
    return QByteArray(n, '\0');
}

} // namespace

// QtTest pairs a test with its rows by name: the slot with the _data suffix fills the table and
// its twin runs once per row. Rename both together, or the test loses its rows.
class TestClientProtocollo : public QObject
{
    Q_OBJECT
private slots:
    void messaggi();
    void frameComposti_data();
    void frameComposti();
    void frameSulFilo_data();
    void frameSulFilo();
    void reportPerScambio_data();
    void reportPerScambio();
    void scambioSenzaRisposta_data();
    void scambioSenzaRisposta();
    void transazione_data();
    void transazione();
    void verificaTesto_data();
    void verificaTesto();
    void sommaBlocco();
    void comandiGiudicati_data();
    void comandiGiudicati();
};

void TestClientProtocollo::messaggi()
{
    QCOMPARE(messaggiEsito(Esito::Successo), QStringLiteral("Programmazione eseguita con successo"));
    QCOMPARE(messaggiEsito(Esito::ErroreFineMessaggi),
             QStringLiteral("Si è verificato un errore in fase di fine messaggi"));
    QCOMPARE(messaggiEsito(Esito::TroppiDati), QStringLiteral("Troppi dati. Impossibile programmare"));
    QCOMPARE(messaggiEsito(Esito::ErroreFirmware), QStringLiteral("Errore programmazione firmware"));
    // The bare 9 goes through the same lookup as the enumerators, so a result kept as an int finds
    // its text too.
    QCOMPARE(messaggiEsito(9), QStringLiteral("Programmazione annullata"));
    QCOMPARE(messaggiEsito(Esito::VerificaNonRiuscita),
             QStringLiteral("Verifica non riuscita: il telecomando non contiene quanto scritto"));
    // NUMERO_ESITI is one past the last result and -1 is one before the first: both ends of the
    // range must give an empty text instead of reading outside the table.
    QVERIFY(messaggiEsito(NUMERO_ESITI).isEmpty());
    QVERIFY(messaggiEsito(-1).isEmpty());
}

void TestClientProtocollo::frameComposti_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("atteso");
    // Shows where the arguments land: 2000 becomes 07 D0, 0x42 goes to index 4, the 1 to index 3
    // and the 2 to the last byte, which is the answer length. The first byte is the length of the
    // whole frame, itself included, here 6.
    QTest::newRow("only the command") << componiFrame(2000, 0x42, 1, 2, false) << hex("0607D0014202");
    QTest::newRow("synchronisation") << frameSincronizzazione() << hex("06000A01A501");
    QTest::newRow("end of messages") << frameFineMessaggi() << hex("0603E8016401");
    static const char dati[] = {5, 6};
    // Offset 1 skips the 5, so the four data places hold 06 and three zeros. The checksum leaves
    // out the length, the 07 D0 and index 3: 03 + 00 + 10 + 04 + 06 = 1D.
    QTest::newRow("data past the end are zeros, outside the sum")
        << componiFrame(2000, 3, 4, 1, true, quint16(0x0010), DatiFrame{QByteArrayView(dati, 2), 1})
        << hex("0E07D00403001004060000001D01");
    // With 64 zeros as data and address 0, just the command and the count are left to add: 03 + 40
    // = 43. The count that is summed is the one right before the data, not its twin at index 3.
    QTest::newRow("checksum holds the count")
        << componiFrame(2000, 3, 64, 1, true, quint16(0), DatiFrame{zeri(64), 0})
        << hex("4A07D04003000040") + zeri(64) + hex("4301");
}

void TestClientProtocollo::frameComposti()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, atteso);
    QCOMPARE(frame.toHex(' '), atteso.toHex(' '));
}

void TestClientProtocollo::frameSulFilo_data()
{
    QTest::addColumn<Azione>("azione");
    QTest::addColumn<QByteArrayList>("attesi");

    QTest::newRow("identification, first attempt")
        << Azione([](const SessioneHid &c) { (void)comandoIdentificativo(c, 0); })
        << QByteArrayList{hex("060BB8010401"), hex("0807D00406FFB009")};
    QTest::newRow("identification, second attempt")
        << Azione([](const SessioneHid &c) { (void)comandoIdentificativo(c, 1); })
        << QByteArrayList{hex("060BB8010401"), hex("0807D00401FFB009")};
    QTest::newRow("erase at E000") << Azione([](const SessioneHid &c) {
        (void)cancella(c, *dialetto(2), 0xE000);
    }) << QByteArrayList{hex("060BB8010501"), hex("0907D00502E000E201")};
    // Answers without a check of their own are asked for twice.
    QTest::newRow("kind 1 names") << Azione([](const SessioneHid &c) { (void)leggiNomiTipo1(c); })
                                  << QByteArrayList{hex("060BB8010401"), hex("0807D0040D010321"),
                                                    hex("060BB8010401"), hex("0807D0040D010321")};
    QTest::newRow("memory of 17 bytes at 1234")
        << Azione([](const SessioneHid &c) { (void)leggiMemoria(c, 0x1234, 17); })
        << QByteArrayList{hex("060BB8010401"), hex("0807D00401123412")};
    QTest::newRow("kind 3 configuration write") << Azione([](const SessioneHid &c) {
        (void)scriviConfigurazione(c, *dialetto(3), hex("7800000000000000"));
    }) << QByteArrayList{hex("0607D0010D01"), hex("1207D00D016000087800000000000000E101")};
    QTest::newRow("kind 3 block at 6100") << Azione([](const SessioneHid &c) {
        (void)scriviBloccoTipo3(c, *dialetto(3), 0x6100, hex("010203"), 0);
    }) << QByteArrayList{hex("0607D0012501"), hex("2A07D02501610020010203") + zeri(29) + hex("8801")};
    QTest::newRow("kind 2 piece of zeros")
        << Azione([](const SessioneHid &c) { (void)scriviPezzo(c, *dialetto(2), 0x0000, zeri(64), 0); })
        << QByteArrayList{hex("0607D0014601"), hex("4A07D046030000") + hex("40") + zeri(64) + hex("4301")};
    QTest::newRow("kind 1 block of 32 from an offset") << Azione([](const SessioneHid &c) {
        (void)scriviBlocco(c, *dialetto(1), 0x1020, 32, QByteArray(33, '\x01'), 32);
    }) << QByteArrayList{hex("0607D0012601"), hex("2A07D02603102020") + hex("01") + zeri(31) + hex("5401")};
    QTest::newRow("kind 3 origin, sizes, name") << Azione([](const SessioneHid &c) {
        (void)leggiOrigineDati(c, *dialetto(3));
        (void)leggiDeltaDati(c, *dialetto(3), 0x6F00);
        (void)leggiModello(c, 0x6F08);
        (void)chiudiTipo3(c);
    }) << QByteArrayList{hex("060BB8010201"),     hex("0607D0020402"),     hex("060BB8010201"),
                         hex("0607D0020402"),     hex("0607D0010401"),     hex("0807D004026F0006"),
                         hex("0607D0010401"),     hex("0807D004026F0006"), hex("0607D0010401"),
                         hex("0807D004026F0809"), hex("0607D0010401"),     hex("0807D004026F0809"),
                         hex("060BB8010201"),     hex("0607D0020001")};
}

void TestClientProtocollo::frameSulFilo()
{
    QFETCH(Azione, azione);
    QFETCH(QByteArrayList, attesi);
    // The A5 answer does not satisfy each of these commands, and the rows throw the results away:
    // what counts is what was sent. A command that retried after a refused answer would show up as
    // extra frames.
    DispositivoCopione d = programmatoreCortese();
    azione(SessioneHid{d});
    // The sizes come first because a failed QCOMPARE leaves the function, so the loop below cannot
    // index past the end of the shorter list.
    QCOMPARE(d.registro->frame.size(), attesi.size());
    for (int i = 0; i < attesi.size(); ++i)
        QCOMPARE(d.registro->frame[i].toHex(' '), attesi[i].toHex(' '));
    QCOMPARE(d.registro->canaliAperti, 0);
}

void TestClientProtocollo::reportPerScambio_data()
{
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("reportUscita");
    QTest::addColumn<int>("reportIngresso");
    QTest::newRow("6 bytes, t 1") << 6 << 1 << 1 << 1;
    QTest::newRow("8 bytes, t 2") << 8 << 2 << 1 << 1;
    // A report carries 8 bytes, so 9 bytes of frame need two. On the way in the count is t / 8 +
    // 1: t 7 reads one report, t 8 already reads two although 8 bytes would fit in one, and t 33
    // reads five.
    QTest::newRow("9 bytes, t 7") << 9 << 7 << 2 << 1;
    QTest::newRow("t 8") << 8 << 8 << 1 << 2;
    QTest::newRow("t 9") << 8 << 9 << 1 << 2;
    QTest::newRow("t 18") << 8 << 18 << 1 << 3;
    QTest::newRow("t 26") << 8 << 26 << 1 << 4;
    QTest::newRow("74 bytes, t 33") << 74 << 33 << 10 << 5;
}

void TestClientProtocollo::reportPerScambio()
{
    QFETCH(int, lunghezza);
    QFETCH(int, t);
    QFETCH(int, reportUscita);
    QFETCH(int, reportIngresso);
    QByteArray frame(lunghezza, '\x5A');
    frame[0] = char(lunghezza);
    // scambia is given no answer size, so the last byte of the frame is where it gets t. A frame
    // that ended in 5A would ask for 90 bytes.
    frame[lunghezza - 1] = char(t);
    QByteArray inviata;
    // The bytes run from 1 to 48, so none is zero and each tells its own position: a lost or
    // shifted report cannot pass for zero filling. The largest row reads 40 of them.
    for (int i = 0; i < 48; ++i)
        inviata.append(char(i + 1));
    DispositivoCopione d;
    d.risposta = [&](const QByteArray &) { return inviata; };

    const std::optional<QByteArray> r = scambia(SessioneHid{d}, frame);
    QVERIFY(r.has_value());
    QCOMPARE(d.registro->reportScritti, reportUscita);
    QCOMPARE(d.registro->reportLetti, reportIngresso);
    QCOMPARE(d.registro->frame.value(0), frame);
    // The answer is longer than what is read. With t 33 it has 42 bytes, of which five reports
    // fill 40 and the last 2 stay zero.
    QCOMPARE(r->size(), t + 9);
    // Every byte the programmer sent lands at its index; the rest stays zero.
    QCOMPARE(r->left(reportIngresso * 8), inviata.left(reportIngresso * 8));
    QCOMPARE(r->mid(reportIngresso * 8), zeri(t + 9 - reportIngresso * 8));
    QCOMPARE(d.registro->canaliAperti, 0);
}

void TestClientProtocollo::scambioSenzaRisposta_data()
{
    QTest::addColumn<bool>("presente");
    QTest::addColumn<bool>("scritturaFallisce");
    // What the scripted read returns, in the manner of hidapi: 8 is a full report, 0 a timeout, a
    // negative value an error.
    QTest::addColumn<int>("letturaEsito");
    QTest::addColumn<int>("reportLetti");
    QTest::newRow("no programmer") << false << false << 8 << 0;
    QTest::newRow("write fails: no read") << true << true << 8 << 0;
    QTest::newRow("read times out") << true << false << 0 << 0;
    QTest::newRow("read fails (unplugged)") << true << false << -1 << 0;
}

void TestClientProtocollo::scambioSenzaRisposta()
{
    QFETCH(bool, presente);
    QFETCH(bool, scritturaFallisce);
    QFETCH(int, letturaEsito);
    QFETCH(int, reportLetti);
    DispositivoCopione d = programmatoreCortese();
    d.presente = presente;
    d.scritturaFallisce = scritturaFallisce;
    d.letturaEsito = letturaEsito;
    QVERIFY(!scambia(SessioneHid{d}, frameSincronizzazione()).has_value());
    QCOMPARE(d.registro->reportLetti, reportLetti);
    // One opening is expected even in the row with no programmer, so a failed attempt counts and
    // the exchange is not tried a second time.
    QCOMPARE(d.registro->aperture, 1);
    QCOMPARE(d.registro->canaliAperti, 0);
    // Presence does not depend on the traffic: the rows whose write or read fails still expect
    // true here.
    QCOMPARE(programmatorePresente(SessioneHid{d}), presente);
    QCOMPARE(d.registro->canaliAperti, 0);
}

void TestClientProtocollo::transazione_data()
{
    QTest::addColumn<int>("regola");
    QTest::addColumn<int>("eco");
    QTest::addColumn<bool>("inviato");
    // A 12-byte frame: L - 4 = 8, L - 5 = 7.
    QTest::newRow("L-4, right echo") << int(RegolaConteggio::MenoQuattro) << 8 << true;
    QTest::newRow("L-4, echo one more") << int(RegolaConteggio::MenoQuattro) << 9 << false;
    QTest::newRow("L-5, right echo") << int(RegolaConteggio::MenoCinque) << 7 << true;
    // An echo of 8 would be right under the other rule. Here 7 was announced, so it is refused:
    // the echo is compared with the count actually sent, not with the frame's length.
    QTest::newRow("L-5, echo of L-4") << int(RegolaConteggio::MenoCinque) << 8 << false;
}

void TestClientProtocollo::transazione()
{
    QFETCH(int, regola);
    QFETCH(int, eco);
    QFETCH(bool, inviato);
    DispositivoCopione d;
    // Stands in for ecoAnnuncio, so that the row decides the echo, right or wrong.
    d.risposta = [&](const QByteArray &f) {
        return prova::eAnnuncio(f) ? QByteArray(1, char(eco)) : hex("A5");
    };
    // The count passed here is 2, which neither rule gives for a 12-byte frame. Finding 8 or 7 on
    // the wire therefore proves that inviaComando writes index 3 itself.
    const QByteArray comando = componiFrame(2000, 1, 2, 1, true, quint16(0x1234), DatiFrame{hex("0102"), 0});
    QCOMPARE(comando.size(), 12);

    // The 3000 goes into the announcement as 0B B8, while the command keeps the 07 D0 it was
    // composed with.
    const auto r = inviaComando(SessioneHid{d}, comando, 3000, RegolaConteggio(regola));
    QCOMPARE(r.ok(), inviato);
    if (!inviato)
        QCOMPARE(r.riscontro, Riscontro::Rifiutato);
    const int conteggio = regola == int(RegolaConteggio::MenoQuattro) ? 8 : 7;
    QCOMPARE(d.registro->frame.value(0),
             hex("060BB80100").replace(4, 1, QByteArray(1, char(conteggio))) + hex("01"));
    // A wrong echo ends the transaction before the command leaves, so the programmer has seen the
    // announcement and nothing else.
    QCOMPARE(d.registro->frame.size(), inviato ? 2 : 1);
    if (inviato) {
        QByteArray atteso = comando;
        // Changing this one byte is enough to get the expected frame, because the checksum does
        // not cover index 3.
        atteso[3] = char(conteggio);
        QCOMPARE(d.registro->frame[1], atteso);
        QVERIFY(conferma(r.valore));
    }
}

void TestClientProtocollo::verificaTesto_data()
{
    QTest::addColumn<QByteArray>("risposta");
    QTest::addColumn<int>("limite");
    QTest::addColumn<bool>("passa");
    QTest::addColumn<QString>("testo");
    // 41 + 42 = 83. The six bytes 80 are 128, above the limit of 127, so they enter neither the
    // sum nor the text.
    QTest::newRow("AB and high bytes skipped") << hex("41428080808080808300") << 127 << true << "AB";
    QTest::newRow("zero sum fails") << hex("00000000000000008300") << 127 << false << QString();
    QTest::newRow("zero sum fails even when the check byte is 0")
        << hex("00000000000000000000") << 127 << false << QString();
    // The text is handed over even when the check fails, so a caller must look at the returned
    // value before using it.
    QTest::newRow("wrong check byte") << hex("41428080808080808400") << 127 << false << "AB";
    // Under limit 255 the 80 is summed, 41 + 80 = C1. The next row sends the same bytes under
    // limit 127, where the sum stops at 41 and no longer matches.
    QTest::newRow("0x80 counts under limit 255") << hex("4180000000000000C100") << 255 << true << QString();
    QTest::newRow("0x80 skipped under limit 127") << hex("4180000000000000C100") << 127 << false << QString();
    // The eight characters add up to 527 = 2 * 256 + 15, hence the check byte 0F.
    QTest::newRow("an identification") << QByteArray("XYZ01A02") + hex("0F") << 127 << true << "XYZ01A02";
}

void TestClientProtocollo::verificaTesto()
{
    QFETCH(QByteArray, risposta);
    QFETCH(int, limite);
    QFETCH(bool, passa);
    QFETCH(QString, testo);
    QString letto;
    // The namespace is spelled out because the slot of the same name hides the free function. The
    // 7 is the index of the last byte summed, not a count: the check byte is at index 8.
    QCOMPARE(vardo::verificaTesto(risposta, 7, quint8(limite), &letto), passa);
    // A null QString marks the rows that do not look at the text.
    if (!testo.isNull())
        QCOMPARE(letto, testo);
}

void TestClientProtocollo::sommaBlocco()
{
    // Here 25 is a count: bytes 0 to 24 are summed and byte 25 is the check. As above, the slot
    // hides the free function without the namespace.
    QVERIFY(vardo::sommaBlocco(zeri(27), 25)); // a zero sum passes here
    QByteArray r = QByteArray(25, '\x10') + hex("9000");
    QVERIFY(vardo::sommaBlocco(r, 25)); // 25 * 16 = 400 -> 0x90
    // The sum becomes 401, which is 0x91 in one byte, and the check byte still says 0x90.
    r[3] = '\x11';
    QVERIFY(!vardo::sommaBlocco(r, 25));
}

void TestClientProtocollo::comandiGiudicati_data()
{
    QTest::addColumn<QByteArray>("risposta");
    QTest::addColumn<bool>("muto");
    // A QCOMPARE that fails inside one of these lambdas leaves just the lambda, but QtTest still
    // records the failure for the row.
    QTest::addColumn<Azione>("verifica");

    QTest::newRow("configuration address 0 is refused")
        << hex("0000") << false << Azione([](const SessioneHid &c) {
               QCOMPARE(leggiIndirizzoConfigurazione(c, *dialetto(1)).riscontro, Riscontro::Rifiutato);
           });
    QTest::newRow("big-endian 80 00 is 32768") << hex("8000") << false << Azione([](const SessioneHid &c) {
        const auto r = leggiIndirizzoConfigurazione(c, *dialetto(1));
        QVERIFY(r.ok());
        QCOMPARE(r.valore, quint16(32768));
    });
    // The check byte covers the eight address bytes: 10 + 18 + 20 + 28 = 70, the low bytes being
    // zero.
    QTest::newRow("section addresses, big-endian, summed")
        << hex("100018002000280070") << false << Azione([](const SessioneHid &c) {
               const auto r = leggiIndirizziSezioni(c, *dialetto(1));
               QVERIFY(r.ok());
               QCOMPARE(r.valore, (std::array<quint16, 4>{0x1000, 0x1800, 0x2000, 0x2800}));
           });
    QTest::newRow("section addresses with a bad sum")
        << hex("100018002000280071") << false << Azione([](const SessioneHid &c) {
               QCOMPARE(leggiIndirizziSezioni(c, *dialetto(1)).riscontro, Riscontro::Rifiutato);
           });
    // Six bytes hold three sizes, low byte first, so 20 01 is 0x0120. The fourth size is not in
    // the answer and stays 0.
    QTest::newRow("kind 3 sizes, little-endian")
        << hex("100020010080") << false << Azione([](const SessioneHid &c) {
               const auto r = leggiDeltaDati(c, *dialetto(3), 0x6100);
               QVERIFY(r.ok());
               QCOMPARE(r.valore, (std::array<quint16, 4>{0x0010, 0x0120, 0x8000, 0}));
           });
    QTest::newRow("kind 3 origin, little-endian") << hex("006F") << false << Azione([](const SessioneHid &c) {
        QCOMPARE(leggiOrigineDati(c, *dialetto(3)).valore, quint16(0x6F00));
    });
    QTest::newRow("block size 0 is unusable") << hex("00") << false << Azione([](const SessioneHid &c) {
        QCOMPARE(leggiDimensioneBlocco(c).riscontro, Riscontro::Rifiutato);
    });
    // The size answer carries no check: only a power of two up to the 64-byte
    // configuration block is a size a remote can have.
    for (const char *garbled : {"A5", "F5", "F6", "30", "03", "80"})
        QTest::newRow(QByteArray("block size no remote has: ") + garbled)
            << hex(garbled) << false << Azione([](const SessioneHid &c) {
                   // 30 is 48, which does not divide 64, and 80 is 128, a power of two but larger
                   // than the block.
                   QCOMPARE(leggiDimensioneBlocco(c).riscontro, Riscontro::Rifiutato);
               });
    for (const char *buona : {"01", "10", "40"})
        QTest::newRow(QByteArray("block size a remote may have: ") + buona)
            << hex(buona) << false << Azione([](const SessioneHid &c) {
                   const auto r = leggiDimensioneBlocco(c);
                   // This check must precede the remainder: it leaves on a refused size, so a zero
                   // never becomes the divisor.
                   QVERIFY(r.ok());
                   QVERIFY(DIMENSIONE_CONFIGURAZIONE_TIPO1 % r.valore == 0);
               });
    QTest::newRow("block size") << hex("20") << false << Azione([](const SessioneHid &c) {
        QCOMPARE(leggiDimensioneBlocco(c).valore, quint8(32));
    });
    // The answer 20 would be a good block size, but muto keeps it from being sent. Muto must stay
    // distinct from Rifiutato: nothing came back, as opposed to something wrong.
    QTest::newRow("unanswered command after a right echo fails, judgement none")
        << hex("20") << true << Azione([](const SessioneHid &c) {
               QCOMPARE(leggiDimensioneBlocco(c).riscontro, Riscontro::Muto);
               QCOMPARE(leggiOrigineDati(c, *dialetto(3)).riscontro, Riscontro::Muto);
               QCOMPARE(leggiConfigurazione(c).riscontro, Riscontro::Muto);
               QCOMPARE(leggiDeltaDati(c, *dialetto(3), 0x6100).riscontro, Riscontro::Muto);
               QCOMPARE(interroga4(c, *dialetto(1)).riscontro, Riscontro::Muto);
           });
    // The announcement's echo (37) equals this block's checksum: a command
    // that got no answer must not pass for an acknowledged one.
    QTest::newRow("unanswered kind 3 write whose checksum equals its echo")
        << hex("25") << true << Azione([](const SessioneHid &c) {
               QCOMPARE(scriviBloccoTipo3(c, *dialetto(3), 0x0000, hex("04"), 0), Riscontro::Muto);
           });
    // The programmer acknowledges a kind 3 block by returning its checksum. Data 04 gives 25 and
    // matches; data 05 gives 26, so the same answer is refused.
    QTest::newRow("kind 3 write: checksum echo") << hex("25") << false << Azione([](const SessioneHid &c) {
        QCOMPARE(scriviBloccoTipo3(c, *dialetto(3), 0x0000, hex("04"), 0), Riscontro::Risposto);
        QCOMPARE(scriviBloccoTipo3(c, *dialetto(3), 0x0000, hex("05"), 0), Riscontro::Rifiutato);
    });
    // The 25 characters, padding included, add up to 1401 = 5 * 256 + 121, hence 79. The trailing
    // spaces count in the sum but are gone from the name.
    QTest::newRow("kind 2 name, summed block")
        << QByteArray("ZV0123 TV PHILIPS        ") + hex("79") << false << Azione([](const SessioneHid &c) {
               const auto r = leggiSezioneTipo2(c, 0xE000);
               QVERIFY(r.ok());
               QCOMPARE(r.valore, QString("ZV0123 TV PHILIPS"));
           });
    QTest::newRow("kind 2 name, wrong sum")
        << QByteArray("ZV0123 TV PHILIPS        ") + hex("7A") << false << Azione([](const SessioneHid &c) {
               QCOMPARE(leggiSezioneTipo2(c, 0xE000).riscontro, Riscontro::Rifiutato);
           });
    // Four fields of eight characters: a full one keeps its length, a blank one gives an empty
    // name. The row sends no check byte and the answer is still accepted.
    QTest::newRow("kind 1 names")
        << QByteArray("ZV12    ZV345678        ZV9     ") << false << Azione([](const SessioneHid &c) {
               const auto r = leggiNomiTipo1(c);
               QVERIFY(r.ok());
               QCOMPARE(r.valore, (std::array<QString, 4>{"ZV12", "ZV345678", "", "ZV9"}));
           });
    // 100 is the command's own byte, 0x64. The A5 that conferma accepts elsewhere is not enough
    // here.
    QTest::newRow("end of messages wants 100")
        << hex("A5") << false
        << Azione([](const SessioneHid &c) { QCOMPARE(fineMessaggi(c), Riscontro::Rifiutato); });
}

void TestClientProtocollo::comandiGiudicati()
{
    QFETCH(QByteArray, risposta);
    QFETCH(bool, muto);
    QFETCH(Azione, verifica);
    DispositivoCopione d = programmatoreCortese(risposta);
    // Announcements are left out of the silence, so a mute row fails at the command and not one
    // step earlier, at the echo.
    d.muto = [muto](const QByteArray &f) { return muto && !prova::eAnnuncio(f); };
    verifica(SessioneHid{d});
}

// The guiless main builds a QCoreApplication, so the tests run without a display. The moc file is
// included after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestClientProtocollo)
#include "test_client_protocollo.moc"
