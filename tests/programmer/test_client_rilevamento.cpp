// Synchronisation, identification and the kind 3 state read, against a
// scripted programmer.
#include "programmer/InterfacciaTesto.h"
#include "programmer/Protocollo.h"
#include "programmer/Rilevamento.h"
#include "support/client_supporto.h"

#include <QtTest>

using namespace vardo;
using vardo::prova::DispositivoCopione;
using vardo::prova::hex;

namespace
{

// Announcements are six bytes long too, and in them index 4 holds the count, so the A5 is what
// tells a synchronisation apart. The length is tested first, which keeps the index inside the
// frame.
bool eSincronizzazione(const QByteArray &f)
{
    return f.size() == 6 && quint8(f[4]) == 0xA5;
}

// Appends the one-byte sum that verificaTesto wants: XYZ01A02 adds up to 527, so 0F follows it.
// The cast to quint8 keeps bytes above 127 from counting as negative where char is signed.
QByteArray conSomma(const QByteArray &testo)
{
    int somma = 0;
    for (char c : testo)
        somma += quint8(c);
    return testo + char(somma & 0xFF);
}

// Reads the address at indexes 5 and 6, high byte first: FF B0 gives 65456. The frame must have at
// least seven bytes, so callers rule out the six-byte ones before they ask.
quint16 parametro(const QByteArray &f)
{
    return quint16(quint8(f[5]) * 256 + quint8(f[6]));
}

const QString SINCRONIZZAZIONE = QStringLiteral(
    "Sincronizzazione in corso.\r\nPosizionare il telecomando di fronte al programmatore\r\nentro 1 minuto.");

} // namespace

class TestClientRilevamento : public QObject
{
    Q_OBJECT
private slots:
    void sincronizzazione_data();
    void sincronizzazione();
    void rilevamento_data();
    void rilevamento();
    void statoTipo3_data();
    void statoTipo3();
};

void TestClientRilevamento::sincronizzazione_data()
{
    QTest::addColumn<QString>("schema"); // A acknowledged, N not; the last one goes on for ever
    QTest::addColumn<bool>("ripeti");    // the pattern repeats instead
    QTest::addColumn<bool>("annullaPrima");
    QTest::addColumn<int>("annullaAllaCessione"); // -1: never; 0 is the yield after the caption
    QTest::addColumn<QString>("lingua");
    QTest::addColumn<int>("esito");
    QTest::addColumn<int>("scambi");
    QTest::addColumn<bool>("annullaAbilitato");
    QTest::addColumn<QString>("stato");

    QTest::newRow("acknowledged at once")
        << "A" << false << false << -1 << "it" << 0 << 10 << true << SINCRONIZZAZIONE;
    QTest::newRow("nine, one silence, ten")
        << "AAAAAAAAANA" << false << false << -1 << "it" << 0 << 20 << true << SINCRONIZZAZIONE;
    QTest::newRow("no remote: the whole budget")
        << "N" << false << false << -1 << "it" << 2 << 2000 << false << SINCRONIZZAZIONE;
    QTest::newRow("nine and a silence, over and over")
        << "AAAAAAAAAN" << true << false << -1 << "it" << 2 << 20000 << false << SINCRONIZZAZIONE;
    QTest::newRow("cancel pending, no remote")
        << "N" << false << true << -1 << "it" << 9 << 1 << false << SINCRONIZZAZIONE;
    QTest::newRow("cancel pending, remote present")
        << "A" << false << true << -1 << "it" << 9 << 1 << false << SINCRONIZZAZIONE;
    QTest::newRow("cancel during the third acknowledgement")
        << "A" << false << false << 3 << "it" << 9 << 3 << false << SINCRONIZZAZIONE;
    QTest::newRow("cancel while the remote is missing")
        << "N" << false << false << 5 << "it" << 9 << 5 << false << SINCRONIZZAZIONE;
    QTest::newRow("English") << "A" << false << false << -1 << "en" << 0 << 10 << true
                             << "Synchronization in progress.\r\nPlace the remote control in front of the "
                                "programmer\r\nwithin 1 minute.";
    QTest::newRow("no language leaves the status line")
        << "A" << false << false << -1 << "" << 0 << 10 << true << "prima";
    QTest::newRow("a language the program does not have leaves it too")
        << "A" << false << false << -1 << "xx" << 0 << 10 << true << "prima";
}

void TestClientRilevamento::sincronizzazione()
{
    QFETCH(QString, schema);
    QFETCH(bool, ripeti);
    QFETCH(bool, annullaPrima);
    QFETCH(int, annullaAllaCessione);
    QFETCH(QString, lingua);
    QFETCH(int, esito);
    QFETCH(int, scambi);
    QFETCH(bool, annullaAbilitato);
    QFETCH(QString, stato);

    int n = 0;
    DispositivoCopione d;
    d.risposta = [&](const QByteArray &f) {
        if (!eSincronizzazione(f))
            return QByteArray();
        const int k = n++;
        const QChar c = ripeti ? schema[k % schema.size()] : schema[qMin(k, int(schema.size()) - 1)];
        return c == u'A' ? hex("A5") : hex("00");
    };
    InterfacciaTesto ui;
    ui.impostaStato(QStringLiteral("prima"));
    bool annulla = annullaPrima;
    int cessione = 0;
    ui.allaCessione = [&] {
        if (cessione++ == annullaAllaCessione)
            annulla = true;
    };

    const Esito r = sincronizza(
        SessioneHid{d}, Attesa{ui, annulla, Esito::TelecomandoAssente, Esito::Annullata, Lingua(lingua)});
    QCOMPARE(int(r), esito);
    QCOMPARE(n, scambi);
    QCOMPARE(d.registro->frame.size(), scambi);
    QCOMPARE(ui.annullaAbilitato(), annullaAbilitato);
    QVERIFY(!annulla);
    QCOMPARE(ui.testoStato(), stato);
    QCOMPARE(d.registro->canaliAperti, 0);
}

void TestClientRilevamento::rilevamento_data()
{
    QTest::addColumn<QByteArray>("testo6"); // answer to command 6; empty: none that passes
    QTest::addColumn<QByteArray>("testo1"); // answer to command 1
    QTest::addColumn<int>("esito");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("sincronizzazioni");

    // The kind follows from which command is answered and from the text: an answer to command 6
    // means kind 1, one to command 1 alone kind 2, and a text starting with M3C kind 3 on either.
    // The digits after the first three letters are the major, the last two the minor.
    QTest::newRow("kind 1") << QByteArray("XYZ01A02") << QByteArray("XYZ01A02") << 0 << 1 << 1 << 2 << 1;
    QTest::newRow("kind 2 answers only command 1")
        << QByteArray() << QByteArray("XYZ01A02") << 0 << 2 << 1 << 2 << 2;
    QTest::newRow("kind 3 at the first attempt")
        << QByteArray("M3C01A02") << QByteArray() << 0 << 3 << 1 << 2 << 1;
    QTest::newRow("kind 3 at the second attempt")
        << QByteArray() << QByteArray("M3C04A05") << 0 << 3 << 4 << 5 << 2;
    QTest::newRow("major 0") << QByteArray("XYZ00A05") << QByteArray() << 0 << 1 << 0 << 5 << 1;
    // The checksum is right, so what fails is DE where digits are needed. Both attempts are made
    // before the result is 10.
    QTest::newRow("version is not digits")
        << QByteArray("M3CDE4F5") << QByteArray("M3CDE4F5") << 10 << 0 << 0 << 0 << 2;
    QTest::newRow("no identification") << QByteArray() << QByteArray() << 10 << 0 << 0 << 0 << 2;
}

void TestClientRilevamento::rilevamento()
{
    QFETCH(QByteArray, testo6);
    QFETCH(QByteArray, testo1);
    QFETCH(int, esito);
    QFETCH(int, tipo);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, sincronizzazioni);

    int sinc = 0;
    DispositivoCopione d;
    d.risposta = [&](const QByteArray &f) {
        if (eSincronizzazione(f)) {
            ++sinc;
            return hex("A5");
        }
        if (prova::eAnnuncio(f))
            return prova::ecoAnnuncio(f);
        if (parametro(f) == 0xFFB0 && quint8(f[4]) == 6 && !testo6.isEmpty())
            return conSomma(testo6);
        if (parametro(f) == 0xFFB0 && quint8(f[4]) == 1 && !testo1.isEmpty())
            return conSomma(testo1);
        // The first eight bytes add up to 36 = 0x24, not FF. An answer that arrives but fails its
        // check sends the detection on to the second attempt.
        return hex("0102030405060708FF"); // fails the summed text
    };
    InterfacciaTesto ui;
    bool annulla = false;
    const ConEsito<Rilevamento> r = rilevaTipo(SessioneHid{d}, Attesa{ui, annulla});
    QCOMPARE(int(r.esito), esito);
    // Each attempt is preceded by a synchronisation of its own, ten exchanges long when the remote
    // acknowledges at once.
    QCOMPARE(sinc, sincronizzazioni * 10);
    if (esito == 0) {
        QCOMPARE(r.valore.tipoTelecomando, tipo);
        QCOMPARE(int(r.valore.identificativo.major), major);
        QCOMPARE(int(r.valore.identificativo.minor), minor);
    }
}

void TestClientRilevamento::statoTipo3_data()
{
    QTest::addColumn<QString>("guasto");
    QTest::addColumn<int>("esito");
    QTest::addColumn<int>("origine");
    QTest::addColumn<QList<int>>("indirizziNomi");
    QTest::addColumn<QStringList>("nomi");
    QTest::addColumn<QList<bool>>("scelte");

    const QList<int> entrambi{0x6F08, 0x6F28};
    // The addresses follow from the sizes: a name is 8 past the start of its section. Sections 0
    // and 2 have size 0 and section 1 has 0x20, so the names are at 6F00 + 8 = 6F08 and 6F00 + 20
    // + 8 = 6F28.
    QTest::newRow("sections 1 and 3 hold codes")
        << "" << 0 << 0x6F00 << entrambi << QStringList{"", "ZV6F08", "", "ZV6F28"}
        << QList<bool>{false, true, false, true};
    QTest::newRow("a name that fails stays empty, marked unreadable; the address still moves")
        << "nome" << 0 << 0x6F00 << entrambi << QStringList{"", "", "", "ZV6F28"}
        << QList<bool>{false, false, false, true};
    QTest::newRow("configuration unreadable")
        << "configurazione" << 12 << 0 << QList<int>{} << QStringList{"", "", "", ""}
        << QList<bool>{false, false, false, false};
    QTest::newRow("origin unreadable") << "origine" << 13 << 0 << QList<int>{} << QStringList{"", "", "", ""}
                                       << QList<bool>{false, false, false, false};
    // The three reads go in the order configuration, origin, sizes, each with its own result, and
    // what was read before the failure remains in the state.
    QTest::newRow("sizes unreadable: the origin is kept")
        << "delta" << 14 << 0x6F00 << QList<int>{} << QStringList{"", "", "", ""}
        << QList<bool>{false, false, false, false};
}

void TestClientRilevamento::statoTipo3()
{
    QFETCH(QString, guasto);
    QFETCH(int, esito);
    QFETCH(int, origine);
    QFETCH(QList<int>, indirizziNomi);
    QFETCH(QStringList, nomi);
    QFETCH(QList<bool>, scelte);

    DispositivoCopione d;
    d.risposta = [&](const QByteArray &f) {
        if (prova::eAnnuncio(f))
            return prova::ecoAnnuncio(f);
        const quint8 c = quint8(f[4]);
        if (c == 4)
            return hex("006F");
        if (c == 2 && parametro(f) == 0x6000)
            return hex("2800000000000000"); // sections 0 and 2 empty
        if (c == 2 && parametro(f) == 0x6F00)
            return hex("000020000000"); // the empty sections have no size
        return QByteArray("ZV") + QByteArray::number(parametro(f), 16).toUpper() + "  ";
    };
    d.muto = [&](const QByteArray &f) {
        if (prova::eAnnuncio(f))
            return false;
        const quint8 c = quint8(f[4]);
        const quint16 x = f.size() >= 8 ? parametro(f) : 0;
        return (guasto == "configurazione" && c == 2 && x == 0x6000) || (guasto == "origine" && c == 4) ||
               (guasto == "delta" && c == 2 && x == 0x6F00) || (guasto == "nome" && c == 2 && x == 0x6F08);
    };

    StatoTipo3 stato;
    const Esito r = leggiStatoTipo3(SessioneHid{d}, *dialetto(3), stato);
    QCOMPARE(int(r), esito);
    QCOMPARE(int(stato.origine), origine);
    QList<int> letti;
    for (const QByteArray &f : d.registro->frame)
        if (!prova::eAnnuncio(f) && quint8(f[4]) == 2 && f.size() == 8 && quint8(f[7]) == 9 &&
            parametro(f) != 0x6000)
            letti.append(parametro(f));
    // Each name is asked for twice: its answer carries no check, and an
    // answer lost on the way is asked for again.
    QList<int> attesi;
    for (int indirizzo : indirizziNomi)
        attesi << indirizzo << indirizzo;
    QCOMPARE(letti, attesi);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(stato.nomi[std::size_t(i)].codice, nomi[i]);
        QCOMPARE(stato.nomi[std::size_t(i)].scelta, scelte[i]);
        QCOMPARE(stato.nomi[std::size_t(i)].illeggibile, guasto == "nome" && i == 1);
    }
    if (esito == 0)
        QCOMPARE(stato.dimensioni, (std::array<quint16, 4>{0, 0x20, 0, 0}));
}

QTEST_GUILESS_MAIN(TestClientRilevamento)
#include "test_client_rilevamento.moc"
