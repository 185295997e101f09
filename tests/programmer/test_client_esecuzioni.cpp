// Programming and reading runs of the three kinds against the simulated
// programmer: the wire where it is fixed, the status line, the progress bar
// and the remote's memory afterwards.
#include "programmer/FileDati.h"
#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"
#include "programmer/Rilevamento.h"
#include "programmer/Simulatore.h"
#include "support/client_supporto.h"

#include <QtTest>

using namespace vardo;
using vardo::prova::DispositivoRegistrato;

namespace
{

// Base name padded to the head of a data file of the given kind.
QByteArray testaFile(int tipo, const QByteArray &codice)
{
    const QByteArray nome = "ZV" + codice;
    // The head has a fixed width: 25 characters for kind 2, which also carries a title, and 8 for
    // the others. Code 1234 gives "ZV1234 TV PROVA" plus ten spaces for kind 2, and "ZV1234" plus
    // two spaces for kinds 1 and 3.
    return tipo == 2 ? (nome + " TV PROVA").leftJustified(25, ' ') : nome.leftJustified(8, ' ');
}

QByteArray contenutoFile(int tipo, const QByteArray &codice, int lunghezza)
{
    QByteArray b = testaFile(tipo, codice);
    // The filler depends on both position and code, so a block written at the wrong place or taken
    // from the wrong file shows up in a comparison. With code 42, byte 8 is 8 * 13 + 42 = 146.
    for (int i = int(b.size()); i < lunghezza; ++i)
        b.append(char((i * 13 + codice.toInt()) & 0xFF));
    // Cuts the head itself when the requested length is shorter than it; otherwise the loop has
    // already stopped at the exact length.
    return b.left(lunghezza);
}

const char *estensione(int tipo)
{
    // Every number other than 1 and 2 falls through to ".mic", so a caller with kind 0 (no remote)
    // has to pick a real kind first, as ingressi() does.
    return tipo == 1 ? ".new" : tipo == 2 ? ".dat" : ".mic";
}

// The name a section holds after a run wrote ZV<codice> into it.
QString nomeAtteso(int tipo, const QString &codice)
{
    // Trimming drops the padding but keeps the inner title, so code 42 is expected as "ZV42 TV
    // PROVA" on kind 2 and as "ZV42" on kinds 1 and 3.
    return QString::fromLatin1(testaFile(tipo, codice.toLatin1())).trimmed();
}

Selezione scelta(const QStringList &codici)
{
    // The position in the list is the section index, 0 to 3. An empty string leaves that section
    // unchosen, and value() also yields an empty string past the end of a short list.
    Selezione s;
    for (int i = 0; i < 4; ++i)
        s[std::size_t(i)] = SezioneProgramma{codici.value(i), !codici.value(i).isEmpty()};
    return s;
}

// One test bench: a temporary data folder, a simulated remote of one kind, a recorder in front of
// it and a text interface. Runs go through registro so that their frames can be inspected, while
// faults are set and memory is read directly on sim. Tests that need a reference run build a
// second bench, which keeps its frame numbers and memory apart from the first.
class Laboratorio
{
public:
    explicit Laboratorio(int tipo) : sim(tipo), registro(sim)
    {
        Q_ASSERT(dir.isValid());
        QDir().mkpath(files());
    }
    QString files() const { return dir.path() + QStringLiteral("/Files"); }
    // Writes the data file that a run will look up for this code and kind. A failed QVERIFY in a
    // helper marks the test as failed but by default returns from the helper alone, so the calling
    // test goes on.
    void file(int tipo, const QByteArray &codice, int lunghezza)
    {
        QFile f(files() + "/ZV" + codice + estensione(tipo));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenutoFile(tipo, codice, lunghezza));
    }
    // The block is written as given, with no padding, so that a test can supply a file that is one
    // byte short.
    void aggiornamento(const QByteArray &blocco)
    {
        QFile f(files() + "/aggiornamento.bin");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(blocco);
    }
    // Uses the bench's own annulla flag, so a test can cancel by setting it beforehand or from a
    // hook while the run is in progress.
    Esito programma(const QStringList &codici)
    {
        return programmaTelecomando(registro, ui, annulla, scelta(codici), files());
    }
    Esito leggi(Selezione &letti) { return leggiTelecomando(registro, ui, annulla, letti); }
    QByteArray memoria(int indirizzo, int n) const { return sim.memoria().mid(indirizzo, n); }

    // The order of these members matters: they are built in the order of declaration, and registro
    // is constructed from sim, so sim has to come first.
    QTemporaryDir dir;
    Simulatore sim;
    DispositivoRegistrato registro;
    InterfacciaTesto ui;
    bool annulla = false;
};

// Block writes of a run: kind 1/2 command 3 frames, kind 3 command 1 frames
// with 32 data bytes.
QList<QByteArray> scrittureBlocco(const DispositivoRegistrato &r, int tipo)
{
    QList<QByteArray> out;
    // Kind 3 also uses command 1 for other writes, such as the configuration at 0x6000, so the
    // command alone does not identify an image block. The size does: 8 bytes before the data, 32
    // of data and 2 after it make 42.
    for (const QByteArray &f : r.comandi(tipo == 3 ? 1 : 3))
        if (tipo != 3 || f.size() == 42)
            out.append(f);
    return out;
}

QByteArray datiFrame(const QByteArray &f)
{
    // Byte 7 holds the data length and the data starts at byte 8. Taking exactly that many bytes
    // leaves out what follows the data in the frame.
    return f.mid(8, quint8(f[7]));
}

} // namespace

// Qt Test runs these slots in the order of declaration and calls each one once per row of its
// _data partner. Columns of type int named esito, programma or leggi hold Esito values as plain
// numbers: 0 is a successful programming run and 6 a completed read. Renumbering that enum would
// therefore break the tables below. Most tests follow one pattern: prepare a bench, set faults on
// the simulator, run a command, then check its result, the frames sent, the captions and the
// memory.
class TestClientEsecuzioni : public QObject
{
    Q_OBJECT
private slots:
    void programmaELeggi_data();
    void programmaELeggi();
    void tipo1BlocchiEPunti();
    void tipo1Ritentativo();
    void tipo1Aggiornamento_data();
    void tipo1Aggiornamento();
    void tipo2Guasti_data();
    void tipo2Guasti();
    void tipo2CedeAOgniCancellazione();
    void tipo3Immagine();
    void tipo3TieneLeSezioniLette();
    void tipo3NienteScritto_data();
    void tipo3NienteScritto();
    void tipo3PrimoBloccoRifiutato();
    void ingressi_data();
    void ingressi();
    void letturaParziale_data();
    void letturaParziale();
    void risposteDubbie_data();
    void risposteDubbie();
    void sezionePersaAllaChiusura_data();
    void sezionePersaAllaChiusura();
};

void TestClientEsecuzioni::programmaELeggi_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("codici");
    for (int tipo = 1; tipo <= 3; ++tipo) {
        const QByteArray k = QByteArray::number(tipo);
        QTest::newRow("kind " + k + ", all four") << tipo << QStringList{"1234", "5678", "42", "7"};
        // Choosing section 2 alone shows that the sections before and after it stay empty, which a
        // run that confused list position with section index would fail.
        QTest::newRow("kind " + k + ", only DVD/TV2") << tipo << QStringList{"", "", "42", ""};
    }
}

void TestClientEsecuzioni::programmaELeggi()
{
    QFETCH(int, tipo);
    QFETCH(QStringList, codici);
    Laboratorio b(tipo);
    // The length depends on the number of digits, so files differ in size as well as content. Code
    // 1234 gives 300 + 4 * 40 = 460 bytes on kind 3 and 150 + 4 * 100 = 550 on the others; code 7
    // gives 340 and 250.
    for (const QString &c : codici)
        if (!c.isEmpty())
            b.file(tipo, c.toLatin1(), tipo == 3 ? 300 + c.size() * 40 : 150 + c.size() * 100);

    QCOMPARE(b.programma(codici), Esito::Successo);
    QVERIFY(!b.ui.annullaAbilitato());
    QVERIFY(!b.ui.barraVisibile());
    // Checks the names straight from the simulator first, so that a fault in the read command
    // below cannot be mistaken for one in programming.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(b.sim.nomeSezione(i), codici[i].isEmpty() ? QString() : nomeAtteso(tipo, codici[i]));

    Selezione letti;
    QCOMPARE(b.leggi(letti), Esito::LetturaEseguita);
    for (int i = 0; i < 4; ++i) {
        // An empty kind 2 section is erased flash (0xFF throughout): empty.
        QCOMPARE(letti[std::size_t(i)].codice, codici[i].isEmpty() ? QString() : nomeAtteso(tipo, codici[i]));
        // An empty section must not be reported as unreadable: the two states are separate, and
        // letturaParziale() covers the other one.
        QVERIFY(!letti[std::size_t(i)].illeggibile);
        // Kind 1 reports names only; kinds 2 and 3 mark what they read.
        if (tipo != 1)
            QCOMPARE(letti[std::size_t(i)].scelta, !codici[i].isEmpty());
    }
}

void TestClientEsecuzioni::tipo1BlocchiEPunti()
{
    Laboratorio b(1);
    b.file(1, "42", 65); // three blocks of 32, the last with one byte
    b.file(1, "7", 170); // six blocks
    // Taken before the run, because the check at the end compares the whole configuration block
    // with this copy and allows two changed bytes.
    const QByteArray configurazioneAl = b.memoria(0x0600, 64);

    QCOMPARE(b.programma({"", "", "42", ""}), Esito::Successo);
    QList<QByteArray> blocchi = scrittureBlocco(b.registro, 1);
    // The configuration is 64 bytes long, hence two more frames of 32 after the data.
    QCOMPARE(blocchi.size(), 3 + 2); // three data blocks, the configuration in two
    // Byte 64 is the last of the 65, so the third block carries it followed by 31 NUL bytes: a
    // block always goes out full.
    QCOMPARE(datiFrame(blocchi[2]), contenutoFile(1, "42", 65).mid(64) + QByteArray(31, '\0'));
    // The bar's maximum counts data and configuration blocks together, 3 + 2.
    QCOMPARE(b.ui.massimo(), qint16(5));
    QVERIFY(b.ui.barraMaiMostrata() && !b.ui.barraVisibile());
    const QString c3 = QStringLiteral("Programmazione del blocco 3 in corso");
    // The caption appears bare and then gains one dot for each data block; the two configuration
    // blocks add none.
    QCOMPARE(b.ui.storiaStato().mid(b.ui.storiaStato().indexOf(c3)),
             (QStringList{c3, c3 + ".", c3 + "..", c3 + "..."}));
    // Only section 2's bytes of the configuration block change.
    QByteArray attesa = configurazioneAl;
    attesa[6] = char(0x80);
    attesa[7] = 2;
    // Comparing all 64 bytes catches a write that spills into a neighbouring section's entry, and
    // the hex form keeps a mismatch readable.
    QCOMPARE(b.memoria(0x0600, 64).toHex(), attesa.toHex());

    Laboratorio sei(1);
    sei.file(1, "7", 170);
    QCOMPARE(sei.programma({"7", "", "", ""}), Esito::Successo);
    const QString c1 = QStringLiteral("Programmazione del blocco 1 in corso");
    // The dots run from none to five and then start again. 170 bytes are five full blocks and one
    // of 10 bytes, so the sixth block brings the caption back to no dots.
    QCOMPARE(sei.ui.storiaStato().mid(sei.ui.storiaStato().indexOf(c1)),
             (QStringList{c1, c1 + ".", c1 + "..", c1 + "...", c1 + "....", c1 + ".....", c1}));
    QCOMPARE(sei.memoria(0x1000, 170), contenutoFile(1, "7", 170));
}

void TestClientEsecuzioni::tipo1Ritentativo()
{
    Laboratorio b(1);
    b.file(1, "7", 170);
    // The block index counts from 0, so this refuses the second block. The refusal happens once;
    // the separate flag scritturaRifiutataSempre makes it permanent.
    b.sim.guasti().scritturaRifiutataBlocco = 1;
    QCOMPARE(b.programma({"7", "", "", ""}), Esito::Successo);
    const QList<QByteArray> blocchi = scrittureBlocco(b.registro, 1);
    // Six data blocks plus the repeated one, then the two configuration blocks.
    QCOMPARE(blocchi.size(), 7 + 2);
    QCOMPARE(blocchi[1], blocchi[2]); // the same block, sent again
    // The dots move on the retry too: seven attempts end on one dot.
    QCOMPARE(b.ui.storiaStato().last(), QStringLiteral("Programmazione del blocco 1 in corso."));
    QCOMPARE(b.sim.nomeSezione(0), QStringLiteral("ZV7"));
}

void TestClientEsecuzioni::tipo1Aggiornamento_data()
{
    QTest::addColumn<QByteArray>("blocco"); // null: no file
    QTest::addColumn<int>("esito");
    QByteArray blocco;
    // Gives 64 different bytes, from 0xC0 at i = 0 to 0xFF at i = 63, so a shifted or repeated
    // piece of the block cannot pass the memory comparison.
    for (int i = 0; i < 64; ++i)
        blocco.append(char(0xC0 ^ i));
    QTest::newRow("update block present") << blocco << 0;
    QTest::newRow("no update file") << QByteArray() << 8;
    QTest::newRow("update file one byte short") << blocco.left(63) << 8;
}

void TestClientEsecuzioni::tipo1Aggiornamento()
{
    QFETCH(QByteArray, blocco);
    QFETCH(int, esito);
    Laboratorio b(1);
    // With this identifier the run goes through the update step. The other kind 1 tests leave the
    // default one and succeed without an update file.
    b.sim.impostaIdentificativo(QStringLiteral("QRN00A05"));
    b.file(1, "42", 40);
    // Tests for null and not for empty: a null array means that no file is created at all, while
    // an empty one would create a file of zero bytes.
    if (!blocco.isNull())
        b.aggiornamento(blocco);
    const QByteArray prima = b.sim.memoria();

    QCOMPARE(int(b.programma({"42", "", "", ""})), esito);
    const QString a = QStringLiteral("Aggiornamento telecomando in corso");
    // Unlike the programming caption, this one has a space before the dots. The success case must
    // show all six steps in this order.
    const QStringList passi{a, a + " .", a + " ..", a + " ...", a + " ....", a + " ....."};
    const QStringList storia = b.ui.storiaStato();
    if (esito == 0) {
        QCOMPARE(storia.mid(storia.indexOf(a), 6), passi);
        QCOMPARE(b.memoria(0x0580, 64), blocco);
        // Besides the block at 0x0580, a completed update also changes byte 52 of the
        // configuration, at 0x0634.
        QCOMPARE(quint8(b.memoria(0x0600 + 52, 1)[0]), quint8(0x31));
        QCOMPARE(b.sim.nomeSezione(0), QStringLiteral("ZV42"));
    } else {
        // The update stops before it writes anything; no section is written.
        QCOMPARE(storia.mid(storia.indexOf(a)), passi.mid(0, 4));
        // Comparing the whole memory, with no command 3 frame on the wire, shows that the missing
        // or short file is noticed before the chosen section is touched.
        QCOMPARE(b.sim.memoria(), prima);
        QVERIFY(b.registro.comandi(3).isEmpty());
    }
}

void TestClientEsecuzioni::tipo2Guasti_data()
{
    QTest::addColumn<QStringList>("codici");
    QTest::addColumn<int>("comando"); // command whose answers fail at `indirizzo`
    QTest::addColumn<int>("indirizzo");
    QTest::addColumn<int>("esito");
    QTest::addColumn<int>("tentativiPezzo");
    // A comando of -1 means no fault is set. The missing file belongs to the last section, so the
    // run has already written section 0 when it stops with 1.
    QTest::newRow("section 3's file missing") << QStringList{"1234", "", "", "99"} << -1 << 0 << 1 << 0;
    // A kind 2 section is 1024 bytes, erased in two halves of 512, so the second half of section 0
    // starts at 0xE000 + 0x200.
    QTest::newRow("second half not erased") << QStringList{"1234", "", "", ""} << 2 << 0xE200 << 4 << 0;
    // Data goes out in pieces of 64 bytes, which makes 0xE040 the second piece of section 0. It is
    // tried three times before the run gives up.
    QTest::newRow("a piece refused three times") << QStringList{"1234", "", "", ""} << 3 << 0xE040 << 3 << 3;
}

void TestClientEsecuzioni::tipo2Guasti()
{
    QFETCH(QStringList, codici);
    QFETCH(int, comando);
    QFETCH(int, indirizzo);
    QFETCH(int, esito);
    QFETCH(int, tentativiPezzo);
    Laboratorio b(2);
    b.file(2, "1234", 600);
    // The section starts out full of other data, so that erased bytes and newly written ones can
    // both be told from what was there before.
    QVERIFY(b.sim.caricaSezione(0, contenutoFile(2, "5678", 1024)));
    if (comando >= 0) {
        b.sim.guasti().checksumErrataComando = quint8(comando);
        b.sim.guasti().checksumErrataIndirizzo = quint16(indirizzo);
    }
    QCOMPARE(int(b.programma(codici)), esito);
    if (esito == 1) {
        // Section 0 keeps its new contents although the run failed later: a missing file for one
        // section does not undo those already written.
        QCOMPARE(b.memoria(0xE000, 1024), sezioneTipo2(contenutoFile(2, "1234", 600)));
    } else if (esito == 4) {
        QCOMPARE(b.memoria(0xE000, 512), QByteArray(512, '\xFF'));
        // One erase for each half and no repeat of the failed one; no data follows, because
        // programming a section needs both halves erased.
        QCOMPARE(b.registro.comandi(2).size(), 2);
        QVERIFY(b.registro.comandi(3).isEmpty());
    } else {
        int tentativi = 0;
        // Adds 1 for each frame whose address, high byte first in bytes 5 and 6, is 0xE040. The
        // total below is one frame for the first piece plus three attempts at this one.
        for (const QByteArray &f : b.registro.comandi(3))
            tentativi += quint8(f[5]) == 0xE0 && quint8(f[6]) == 0x40;
        QCOMPARE(tentativi, tentativiPezzo);
        QCOMPARE(b.registro.comandi(3).size(), 1 + tentativiPezzo); // stops at that piece
    }
}

void TestClientEsecuzioni::tipo2CedeAOgniCancellazione()
{
    // Each half of a section is erased after its own caption and yield, so
    // the window is painted and serviced between the two erases.
    Laboratorio b(2);
    b.file(2, "1234", 600);
    b.file(2, "99", 300);
    QStringList cessioni; // caption and erase frames sent so far, at each yield
    // The hook runs at each yield and pairs the caption with the number of erase frames sent so
    // far. "/ 0" therefore means that the window was serviced before the first erase and "/ 1"
    // that it was serviced again before the second.
    b.ui.allaCessione = [&] {
        if (b.ui.testoStato().startsWith(QStringLiteral("Cancellazione")))
            cessioni << b.ui.testoStato() + QStringLiteral(" / ") +
                            QString::number(b.registro.comandi(2).size());
    };
    QCOMPARE(b.programma({"1234", "", "", "99"}), Esito::Successo);
    const QString c1 = QStringLiteral("Cancellazione del blocco 1 in corso");
    const QString c4 = QStringLiteral("Cancellazione del blocco 4 in corso");
    QCOMPARE(cessioni, (QStringList{c1 + " / 0", c1 + " / 1", c4 + " / 2", c4 + " / 3"}));
    // The same caption has to be set twice, once for each half; setting it once per section would
    // leave a count of 1.
    QCOMPARE(b.ui.storiaStato().count(c1), 2);
    QCOMPARE(b.ui.storiaStato().count(c4), 2);
}

void TestClientEsecuzioni::tipo3Immagine()
{
    // An image of 33 bytes: two blocks, the second with one byte.
    Laboratorio b(3);
    // The image starts with 8 bytes of sizes, two for each section, so a file of 25 bytes makes
    // 33.
    b.file(3, "5", 25);
    QCOMPARE(b.programma({"", "", "", "5"}), Esito::Successo);
    const QList<QByteArray> blocchi = scrittureBlocco(b.registro, 3);
    QCOMPARE(blocchi.size(), 2);
    QCOMPARE(datiFrame(blocchi[1]), contenutoFile(3, "5", 25).right(1) + QByteArray(31, '\0'));
    // Sizes are stored low byte first in section order: 25 is 0x0019, written as 19 00 in the last
    // pair, for section 3. The three empty sections have size 0.
    QCOMPARE(datiFrame(blocchi[0]).left(8).toHex(), QByteArray("0000000000001900"));
    // The maximum is twice the number of blocks, yet the bar gets no further than 2 in this run.
    // Both values are fixed here, so a change to either is noticed.
    QCOMPARE(b.ui.massimo(), qint16(4));
    QCOMPARE(b.ui.valoreMassimoRaggiunto(), qint16(2));
    QVERIFY(b.ui.barraMaiMostrata() && !b.ui.barraVisibile());
    // Bit 3 + i of the first configuration byte is set when section i is empty. With only section
    // 3 in use, bits 3, 4 and 5 are set: 8 + 16 + 32 = 56.
    QCOMPARE(quint8(b.memoria(0x6000, 1)[0]), quint8(8 + 16 + 32));
    QVERIFY(b.ui.storiaStato().contains(QStringLiteral("Programmazione in corso ...")));
}

void TestClientEsecuzioni::tipo3TieneLeSezioniLette()
{
    Laboratorio b(3);
    b.file(3, "100", 100);
    b.file(3, "50", 50);
    QVERIFY(b.sim.caricaSezione(0, contenutoFile(3, "100", 100)));
    // Section 1 is replaced by the run, so no file for ZV77 is needed. Section 0 is kept, and its
    // contents come from the file of code 100 written above.
    QVERIFY(b.sim.caricaSezione(1, contenutoFile(3, "77", 60)));
    QCOMPARE(b.programma({"", "50", "", ""}), Esito::Successo);
    const QByteArray scritto = datiFrame(scrittureBlocco(b.registro, 3)[0]);
    // The kept section and the new one share the image: 0x64 is 100 bytes for section 0 and 0x32
    // is 50 for section 1.
    QCOMPARE(scritto.left(8).toHex(), QByteArray("6400320000000000"));
    // Sections 2 and 3 are empty, hence bits 5 and 6.
    QCOMPARE(quint8(b.memoria(0x6000, 1)[0]), quint8(32 + 64));
    QCOMPARE(b.sim.nomeSezione(0), QStringLiteral("ZV100"));
    QCOMPARE(b.sim.nomeSezione(1), QStringLiteral("ZV50"));
    QCOMPARE(b.sim.nomeSezione(2), QString());
}

void TestClientEsecuzioni::tipo3NienteScritto_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("esito");
    QTest::newRow("image past its page") << "grande" << 16;
    QTest::newRow("cancel during the second synchronisation") << "annulla" << 9;
}

void TestClientEsecuzioni::tipo3NienteScritto()
{
    QFETCH(QString, caso);
    QFETCH(int, esito);
    Laboratorio b(3);
    b.file(3, "50", 50);
    QVERIFY(b.sim.caricaSezione(2, contenutoFile(3, "50", 50)));
    QStringList codici{"50", "", "", ""};
    if (caso == "grande") {
        for (const char *c : {"1001", "1002", "1003"})
            b.file(3, c, 1300);
        codici = QStringList{"1001", "1002", "", "1003"};
    }
    int didascalie = 0;
    b.ui.allCambioStato = [&](const QString &t) {
        if (t.startsWith(QStringLiteral("Sincronizzazione")) && ++didascalie == 3 && caso == "annulla")
            richiediAnnullamento(b.annulla);
    };
    const QByteArray prima = b.sim.memoria();
    QCOMPARE(int(b.programma(codici)), esito);
    QCOMPARE(b.sim.memoria(), prima);
    QVERIFY(scrittureBlocco(b.registro, 3).isEmpty());
    QVERIFY(!b.annulla);
    QVERIFY(!b.ui.barraVisibile());
}

void TestClientEsecuzioni::tipo3PrimoBloccoRifiutato()
{
    Laboratorio b(3);
    b.file(3, "50", 120);
    const QByteArray configurazione = b.memoria(0x6000, 8);
    b.sim.guasti().scritturaRifiutataBlocco = 0;
    QCOMPARE(b.programma({"50", "", "", ""}), Esito::ErroreProgrammazione);
    // Here kind 3 differs from kind 1, which sends a refused block again.
    QCOMPARE(scrittureBlocco(b.registro, 3).size(), 1); // never retried
    // Writing the configuration would mark section 0 as used although its data never arrived, so
    // no command 1 frame may go to 0x6000.
    for (const QByteArray &f : b.registro.comandi(1))
        QVERIFY(!(quint8(f[5]) == 0x60 && quint8(f[6]) == 0x00)); // configuration not written
    QCOMPARE(b.memoria(0x6000, 8), configurazione);
    QVERIFY(!b.ui.barraVisibile());
}

void TestClientEsecuzioni::ingressi_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("programma");
    QTest::addColumn<int>("leggi");

    QTest::newRow("programmer unplugged") << 1 << "scollegato" << 7 << 7;
    QTest::newRow("no remote") << 0 << "" << 2 << 2;
    QTest::newRow("cancel pending") << 2 << "annulla" << 9 << 9;
    QTest::newRow("identification never valid") << 1 << "versione" << 10 << 10;
    // Kind 1 announces 4 for the identification, the name request and the
    // memory reads; 2 for the section addresses, the configuration address
    // and the block size (the last two asked twice).
    // A step that fails reports its own code: reading the names or the
    // section addresses is 11, writing the configuration block back is 3.
    QTest::newRow("kind 1 names not echoed; memory read refused") << 1 << "eco 4 salta 1" << 10 << 11;
    QTest::newRow("kind 1 block size not echoed") << 1 << "eco 2 salta 3" << 4 << 6;
    QTest::newRow("kind 1 section addresses not echoed") << 1 << "eco 2 salta 0" << 11 << 6;
    QTest::newRow("kind 1 configuration block unreadable") << 1 << "configurazione 1" << 10 << 6;
    QTest::newRow("kind 1 configuration not written back") << 1 << "riscrittura" << 3 << 6;
    QTest::newRow("kind 1 data file missing") << 1 << "file" << 1 << 6;
    // Kind 1 reads end with the names, asked twice: zeros from a silent
    // remote against the first answer are no names.
    QTest::newRow("kind 1 end of messages") << 1 << "fine" << 5 << 11;
    QTest::newRow("kind 2 end of messages") << 2 << "fine" << 5 << 5;
    QTest::newRow("kind 3 configuration") << 3 << "eco 4 salta 1" << 12 << 12;
    QTest::newRow("kind 3 origin") << 3 << "eco 2 salta 0" << 13 << 13;
    // Kind 3 announces 4 for the identification, the configuration and the
    // sizes, the last two asked twice.
    QTest::newRow("kind 3 sizes") << 3 << "eco 4 salta 3" << 14 << 14;
}

void TestClientEsecuzioni::ingressi()
{
    QFETCH(int, tipo);
    QFETCH(QString, caso);
    QFETCH(int, programma);
    QFETCH(int, leggi);

    // Pass 0 programs and pass 1 reads, each on a fresh bench, so that the first run cannot change
    // the remote or use up a fault before the second.
    for (int comando = 0; comando < 2; ++comando) {
        Laboratorio b(tipo);
        if (caso != "file")
            b.file(tipo == 0 ? 1 : tipo, "42", 100);
        Simulatore::Guasti &g = b.sim.guasti();
        g.scollegato = caso == "scollegato";
        b.annulla = caso == "annulla";
        if (caso == "versione")
            b.sim.impostaIdentificativo(QStringLiteral("QRNx1A05"));
        if (caso == "configurazione 1")
            g.checksumErrataComando = 1; // the memory reads of the block
        // The file of 100 bytes fills blocks 0 to 3, so block 4 is the first half of the
        // configuration. The refusal has to be permanent, or a retry would get through.
        if (caso == "riscrittura")
            g.scritturaRifiutataBlocco = 4, g.scritturaRifiutataSempre = true;
        if (caso.startsWith("eco ")) {
            // The case reads "eco A salta N": the wrong echo is given to an announcement of A
            // after N earlier ones were let through. In "eco 4 salta 1", p[1] is 4 and p[3] is 1.
            const QStringList p = caso.split(' ');
            g.ecoErrataAnnuncio = quint8(p[1].toInt());
            g.ecoErrataSalta = p[3].toInt();
        }
        if (caso == "fine") {
            // Count the frames of a clean run, then let the remote fall
            // silent just before the last one, the end-of-messages frame.
            Laboratorio pulito(tipo);
            pulito.file(tipo, "42", 100);
            Selezione s;
            QVERIFY(comando == 0 ? pulito.programma({"42", "", "", ""}) == Esito::Successo
                                 : pulito.leggi(s) == Esito::LetturaEseguita);
            // The count has to come from the same command on a bench set up the same way; any
            // difference in the number of frames would move the silence to another step.
            g.silenzioDopo = pulito.sim.frameRicevuti() - 1;
        }
        // With the programmer unplugged the run fails before it shows any synchronisation caption;
        // every other case gets that far.
        const bool sincronizzazioneVista = caso != "scollegato";
        if (comando == 0) {
            QCOMPARE(int(b.programma({"42", "", "", ""})), programma);
        } else {
            Selezione letti;
            QCOMPARE(int(b.leggi(letti)), leggi);
        }
        QCOMPARE(
            b.ui.storiaStato().contains(QStringLiteral("Sincronizzazione in corso."), Qt::CaseSensitive) ||
                (!b.ui.storiaStato().isEmpty() && b.ui.storiaStato().first().startsWith("Sincronizzazione")),
            sincronizzazioneVista);
        // Holds in the "annulla" case as well, where the flag was already up before the command
        // began.
        QVERIFY(!b.annulla);
    }
}

void TestClientEsecuzioni::letturaParziale_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("guasto");
    // Kind 1 answers all four names at once, asked twice: one garbled
    // answer against a good one is no reading (11), not four empty names.
    QTest::newRow("kind 1, names of NUL bytes") << 1 << "nul";
    QTest::newRow("kind 2, wrong check") << 2 << "checksum";
    // A lost answer is asked again: the name is read after all.
    QTest::newRow("kind 2, lost answer") << 2 << "persa";
    QTest::newRow("kind 3, lost answer") << 3 << "silenzio";
    QTest::newRow("kind 3, refused") << 3 << "rifiuto";
    QTest::newRow("kind 3, garbled name") << 3 << "spazzatura";
}

// The frame number of the first command frame (not an announcement) with
// this code and, when given, this address, in a run recorded from the start.
int frameDelComando(const DispositivoRegistrato &r, int codice, int indirizzo = -1)
{
    // The index found here is used as a frame number in the simulator's fault settings. That works
    // because the recorder and the simulator start together and count from 0. The size checks come
    // first so that short frames are never read past their end, and -1 means no match.
    for (int i = 0; i < r.scambi().size(); ++i) {
        const QByteArray &f = r.scambi()[i].frame;
        if (f.size() >= 6 && quint8(f[3]) != 1 && quint8(f[4]) == codice &&
            (indirizzo < 0 || (f.size() >= 8 && (quint8(f[5]) << 8 | quint8(f[6])) == indirizzo)))
            return i;
    }
    return -1;
}

void TestClientEsecuzioni::letturaParziale()
{
    // A section whose name cannot be read comes back marked as such, apart
    // from the empty ones; the read still succeeds.
    QFETCH(int, tipo);
    QFETCH(QString, guasto);
    const auto prepara = [tipo](Laboratorio &b) {
        for (int i = 0; i < 4; ++i)
            QVERIFY(b.sim.caricaSezione(
                i, contenutoFile(tipo, QByteArray::number(10 + i), tipo == 3 ? 40 : 200)));
        if (tipo != 1)
            QVERIFY(b.sim.caricaSezione(2, QByteArray()));
    };
    // Kind 2 names are read at their section address; kind 3's second name
    // at origin + 8 + the first section's size.
    const int indirizzo = tipo == 2 ? 0xE400 : 0x6100 + 8 + 40;
    Laboratorio pulito(tipo);
    prepara(pulito);
    Selezione letti;
    QCOMPARE(pulito.leggi(letti), Esito::LetturaEseguita);
    const int frame = frameDelComando(pulito.registro,
                                      tipo == 1   ? 13
                                      : tipo == 2 ? 1
                                                  : 2,
                                      tipo == 1 ? -1 : indirizzo);
    QVERIFY(frame > 0);

    Laboratorio b(tipo);
    prepara(b);
    Simulatore::Guasti &g = b.sim.guasti();
    if (guasto == "nul")
        g.rispostaAlFrame[frame] = QByteArray(33, '\0');
    else if (guasto == "checksum")
        g.checksumErrataComando = 1, g.checksumErrataIndirizzo = quint16(indirizzo);
    else if (guasto == "silenzio")
        g.silenzioAlFrame = {frame};
    else if (guasto == "persa")
        g.rispostaPersaAlFrame = {frame};
    else if (guasto == "rifiuto")
        g.rifiutoAlFrame = {frame};
    else
        g.rispostaAlFrame[frame] = QByteArray::fromHex("5A56FF0102033132");
    if (guasto == "nul") {
        QCOMPARE(b.leggi(letti), Esito::ErroreDati);
        return;
    }
    QCOMPARE(b.leggi(letti), Esito::LetturaEseguita);
    for (int i = 0; i < 4; ++i) {
        const SezioneProgramma &s = letti[std::size_t(i)];
        const bool vuota = tipo != 1 && i == 2;
        const bool persa = guasto != "persa" && (tipo == 1 || i == 1);
        QCOMPARE(s.illeggibile, persa && !vuota);
        QCOMPARE(s.codice, persa || vuota ? QString() : nomeAtteso(tipo, QString::number(10 + i)));
        if (tipo != 1)
            QCOMPARE(s.scelta, !persa && !vuota);
    }
}

// Answers that came back lost, refused or garbled, at the one frame that
// asks for a value the run then relies on. Nothing the user did not choose
// is written on the strength of them.
void TestClientEsecuzioni::risposteDubbie_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("lettura");
    QTest::addColumn<int>("codice");
    QTest::addColumn<int>("indirizzo");
    QTest::addColumn<QString>("guasto"); // silenzio, rifiuto, scollega, or the answer in hex
    QTest::addColumn<int>("esito");

    // Kind 3 remote: section 1 holds ZV22 (50 bytes), the user chooses ZV42
    // for section 0; the image starts at 0x6100, section 1's name at 0x6108.
    QTest::newRow("kind 3, sizes answered as zeros") << 3 << false << 2 << 0x6100 << "000000000000" << 14;
    QTest::newRow("kind 3, sizes past the page") << 3 << false << 2 << 0x6100 << "0000000F0000" << 14;
    QTest::newRow("kind 3, a size for an empty section") << 3 << false << 2 << 0x6100 << "320032000000" << 14;
    // Asked twice, it disagrees with itself: the configuration is unreadable.
    QTest::newRow("kind 3, configuration calls the kept section empty")
        << 3 << false << 2 << 0x6000 << "780000000000000000" << 12;
    QTest::newRow("kind 3, origin 00 00") << 3 << false << 4 << -1 << "0000" << 13;
    QTest::newRow("kind 3, origin on the configuration") << 3 << false << 4 << -1 << "0460" << 13;
    QTest::newRow("kind 3, origin at the end of its page") << 3 << false << 4 << -1 << "FC6F" << 13;
    QTest::newRow("kind 3, kept section's name lost") << 3 << false << 2 << 0x6108 << "silenzio" << 15;
    QTest::newRow("kind 3, kept section's name refused") << 3 << false << 2 << 0x6108 << "rifiuto" << 15;
    QTest::newRow("kind 3, kept section's name garbled")
        << 3 << false << 2 << 0x6108 << "5A56FF3232202020" << 15;
    QTest::newRow("kind 3, kept section named after another file")
        << 3 << false << 2 << 0x6108 << "5A56343220202020" << 15;
    QTest::newRow("kind 3, programmer unplugged before the name")
        << 3 << false << 2 << 0x6108 << "scollega" << 7;
    // Kind 1 remote: sections at 0x1000.., configuration at 0x0600, block 32;
    // the user chooses ZV42 for section 0.
    QTest::newRow("kind 1, block size 165") << 1 << false << 9 << -1 << "A5" << 4;
    QTest::newRow("kind 1, configuration address A5 4D") << 1 << false << 10 << -1 << "A54D" << 10;
    // Answers without a check, garbled into values that would pass every
    // other test: asked twice, they disagree, before anything is written.
    QTest::newRow("kind 1, block size garbled into 16") << 1 << false << 9 << -1 << "10" << 4;
    QTest::newRow("kind 1, configuration address 02 7A, below the sections")
        << 1 << false << 10 << -1 << "027A" << 10;
    QTest::newRow("kind 3, origin garbled into 0x4DA5") << 3 << false << 4 << -1 << "A54D" << 13;
    QTest::newRow("kind 3, configuration bytes 1-7 garbled")
        << 3 << false << 2 << 0x6000 << "68A1B2C3D4E5F607" << 12;
    QTest::newRow("kind 3, kept section's size garbled") << 3 << false << 2 << 0x6100 << "000040000000" << 14;
    QTest::newRow("kind 1, unplugged while the addresses are read")
        << 1 << false << 5 << -1 << "scollega" << 7;
    QTest::newRow("kind 1, unplugged before the configuration is written")
        << 1 << false << 3 << 0x0600 << "scollega" << 7;
    QTest::newRow("kind 1, unplugged while the names are read") << 1 << true << 13 << -1 << "scollega" << 7;
    QTest::newRow("kind 2, unplugged while a name is read") << 2 << true << 1 << 0xE400 << "scollega" << 7;
}

void TestClientEsecuzioni::risposteDubbie()
{
    QFETCH(int, tipo);
    QFETCH(bool, lettura);
    QFETCH(int, codice);
    QFETCH(int, indirizzo);
    QFETCH(QString, guasto);
    QFETCH(int, esito);
    // Section 1 holds ZV22 and its file is present, so on kind 3 a clean run can keep that section
    // and succeed. A failure on the second bench then comes from the spoiled answer.
    const auto prepara = [tipo](Laboratorio &b) {
        b.file(tipo, "42", 60);
        b.file(tipo, "22", 50);
        QVERIFY(b.sim.caricaSezione(1, contenutoFile(tipo, "22", 50)));
    };
    const auto esegui = [lettura](Laboratorio &b) {
        Selezione letti;
        return int(lettura ? b.leggi(letti) : b.programma({"42", "", "", ""}));
    };
    Laboratorio pulito(tipo);
    prepara(pulito);
    // Makes sure the set-up works without a fault, since otherwise an expected error below could
    // have another cause.
    QCOMPARE(esegui(pulito), lettura ? 6 : 0);
    const int frame = frameDelComando(pulito.registro, codice, indirizzo);
    QVERIFY(frame > 0);

    Laboratorio b(tipo);
    prepara(b);
    Simulatore::Guasti &g = b.sim.guasti();
    if (guasto == "silenzio")
        g.silenzioAlFrame = {frame};
    else if (guasto == "rifiuto")
        g.rifiutoAlFrame = {frame};
    else if (guasto == "scollega")
        g.scollegaDopo = frame;
    else
        g.rispostaAlFrame[frame] = QByteArray::fromHex(guasto.toLatin1());
    const QByteArray prima = b.sim.memoria();
    QCOMPARE(esegui(b), esito);
    QVERIFY(!b.ui.barraVisibile());
    // Kind 1 writes its chosen section before it writes the configuration
    // block; nothing else may change. Kind 3 writes nothing at all.
    QByteArray atteso = prima;
    // A fault later than the first command 3 frame comes after section 0 was written, so its new
    // contents are expected at 0x1000. The file has 60 bytes but its blocks carry 64; the
    // comparison therefore relies on the four bytes behind it having been NUL beforehand.
    if (tipo == 1 && !lettura && frame > frameDelComando(pulito.registro, 3))
        atteso.replace(0x1000, 60, contenutoFile(1, "42", 60));
    QVERIFY(b.sim.memoria() == atteso);
}

void TestClientEsecuzioni::sezionePersaAllaChiusura_data()
{
    QTest::addColumn<int>("tipo");
    for (int tipo = 1; tipo <= 3; ++tipo)
        QTest::newRow(QByteArray("kind ") + QByteArray::number(tipo)) << tipo;
}

// The remote that loses a section when its session closes: the run itself
// succeeds, only a read-back afterwards shows the loss, and only once.
void TestClientEsecuzioni::sezionePersaAllaChiusura()
{
    QFETCH(int, tipo);
    Laboratorio b(tipo);
    // Both files are needed again by the last run, where kind 3 rebuilds section 0 from the file
    // for 1234 while section 3 is programmed.
    for (const char *c : {"1234", "77"})
        b.file(tipo, c, tipo == 3 ? 340 : 300);
    QVERIFY(b.sim.caricaSezione(3, contenutoFile(tipo, "55", 200)));
    b.sim.guasti().sezionePersaAllaChiusura = 3;

    // A session that only reads closes without a loss.
    Selezione letti;
    QCOMPARE(b.leggi(letti), Esito::LetturaEseguita);
    // Closes the session explicitly, to show that the pending loss is not triggered, or used up,
    // by a session that wrote nothing.
    b.sim.chiudiSessione();
    QCOMPARE(b.sim.nomeSezione(3), nomeAtteso(tipo, "55"));

    Rilevamento rilevato;
    // Called directly and not through the bench, because the helper does not pass on the
    // Rilevamento that reports which remote was found.
    QCOMPARE(programmaTelecomando(b.registro, b.ui, b.annulla, scelta({"1234", "", "", "77"}), b.files(),
                                  Lingua::Italiano, &rilevato),
             Esito::Successo);
    QCOMPARE(rilevato.tipoTelecomando, tipo);
    QCOMPARE(rilevato.identificativo.testo, b.sim.identificativo());

    Rilevamento rilettura;
    QCOMPARE(leggiTelecomando(b.registro, b.ui, b.annulla, letti, Lingua::Italiano, &rilettura),
             Esito::LetturaEseguita);
    QCOMPARE(rilettura.tipoTelecomando, tipo);
    QCOMPARE(letti[0].codice, nomeAtteso(tipo, "1234"));
    // Compares for inequality because the point is that ZV77 is not reported; the simulator's own
    // view just below confirms that the section is empty.
    QVERIFY(letti[3].codice != nomeAtteso(tipo, "77"));
    QCOMPARE(b.sim.nomeSezione(3), QString());

    // The loss has already happened once, so programming section 3 again must last through the
    // next close.
    QCOMPARE(b.programma({"", "", "", "77"}), Esito::Successo);
    b.sim.chiudiSessione();
    QCOMPARE(b.sim.nomeSezione(3), nomeAtteso(tipo, "77"));
}

// No graphical application object is created: the runs report to InterfacciaTesto, so the tests
// need no display.
QTEST_GUILESS_MAIN(TestClientEsecuzioni)
#include "test_client_esecuzioni.moc"
