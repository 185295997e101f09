// The edges of a command: a window that must stay alive while a read waits,
// a window closed during a run, a kind 1 file that reaches past the top of
// the address space, codes that are not plain file names.
#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"
#include "programmer/Simulatore.h"
#include "support/client_supporto.h"

#include <QtTest>

using namespace vardo;
using vardo::prova::DispositivoAttese;
using vardo::prova::DispositivoRegistrato;

namespace
{

const char *estensione(int tipo)
{
    return tipo == 1 ? ".new" : tipo == 2 ? ".dat" : ".mic";
}

QByteArray contenuto(int tipo, const QByteArray &codice, int lunghezza = 100)
{
    QByteArray b = "ZV" + codice;
    b = tipo == 2 ? (b + " PROVA").leftJustified(25, ' ') : b.leftJustified(8, ' ');
    for (int i = int(b.size()); i < lunghezza; ++i)
        b.append(char(i * 7 + 1));
    return b.left(lunghezza);
}

Selezione sceltaTv(const QString &codice)
{
    Selezione s;
    s[0] = SezioneProgramma{codice, true};
    return s;
}

// Frames that write to the remote: kind 1 and 2 command 3, kind 2 erases,
// kind 3 command 1 with data.
int scritture(const DispositivoRegistrato &r)
{
    int n = 0;
    for (const auto &s : r.scambi())
        if (s.frame.size() > 8 && (quint8(s.frame[4]) == 3 || quint8(s.frame[4]) == 2 ||
                                   (quint8(s.frame[4]) == 1 && s.frame.size() > 9)))
            ++n;
    return n;
}

} // namespace

class TestClientBordi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void annullaDuranteLettura_data();
    void annullaDuranteLettura();
    void chiusuraDuranteComando_data();
    void chiusuraDuranteComando();
    void tipo1OltreFFFF_data();
    void tipo1OltreFFFF();
    void codiciNonNomi_data();
    void codiciNonNomi();
    void senzaPermesso_data();
    void senzaPermesso();

private:
    QTemporaryDir m_dir;
    QString m_files;
};

void TestClientBordi::initTestCase()
{
    m_files = m_dir.path() + "/Files";
    QVERIFY(QDir().mkpath(m_files));
    QVERIFY(QDir().mkpath(m_dir.path() + "/esc"));
    for (int tipo = 1; tipo <= 3; ++tipo) {
        for (const char *c : {"11", "22", "33"}) {
            QFile f(m_files + "/ZV" + c + estensione(tipo));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenuto(tipo, c, 300));
        }
        // Files a crafted code could reach outside the data folder.
        for (const QString &fuori : {m_dir.path() + "/esc/ZVsegreto", m_dir.path() + "/ZVsegreto"}) {
            QFile f(fuori + estensione(tipo));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenuto(tipo, "segreto"));
        }
    }
}

void TestClientBordi::annullaDuranteLettura_data()
{
    QTest::addColumn<int>("cessione"); // ANNULLA is pressed during this yield
    // A silent programmer is waited for a frame's time-out and the margin,
    // in slices, three times in a row: the yields fall within those waits.
    for (int k : {1, 2, 7, 11, 12, 13, 30})
        QTest::newRow(QByteArray::number(k)) << k;
}

// A programmer that stops answering while the remote is being waited for:
// every read waits, in slices, and ANNULLA is pressed inside one of them. The
// wait ends within the next slice instead of the whole host time-out.
void TestClientBordi::annullaDuranteLettura()
{
    QFETCH(int, cessione);
    Simulatore sim(2);
    sim.guasti().programmatoreMutoDopo = 0;
    DispositivoAttese attese(sim);
    InterfacciaTesto ui;
    bool annulla = false;
    qint64 attesaAlClic = -1;
    int n = 0;
    ui.allaCessione = [&] {
        if (++n == cessione) {
            richiediAnnullamento(annulla);
            attesaAlClic = attese.conti().attesaMs;
        }
    };
    Selezione letti;
    QCOMPARE(leggiTelecomando(attese, ui, annulla, letti), Esito::Annullata);
    QVERIFY(attesaAlClic >= 0);
    QVERIFY2(attese.conti().attesaMs - attesaAlClic < 500,
             qPrintable(QString::number(attese.conti().attesaMs - attesaAlClic)));
    QVERIFY(!annulla);
    QVERIFY(!ui.annullaAbilitato());
}

void TestClientBordi::chiusuraDuranteComando_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("muto"); // the programmer stopped answering: the close comes inside a wait
    for (int tipo = 1; tipo <= 3; ++tipo)
        for (bool muto : {false, true})
            QTest::newRow(QByteArray("kind ") + QByteArray::number(tipo) + (muto ? ", silent" : ""))
                << tipo << muto;
}

// The window is closed at each yield of a programming command in turn:
// nothing goes on the wire after the yield that saw the close, and the
// command returns at once.
void TestClientBordi::chiusuraDuranteComando()
{
    QFETCH(int, tipo);
    QFETCH(bool, muto);
    Selezione scelta;
    scelta[0] = SezioneProgramma{"11", true};
    scelta[2] = SezioneProgramma{"33", true};

    int cessioni = 0;
    {
        Simulatore sim(tipo);
        InterfacciaTesto ui;
        bool annulla = false;
        QCOMPARE(programmaTelecomando(sim, ui, annulla, scelta, m_files), Esito::Successo);
        cessioni = ui.cessioni();
    }
    QVERIFY(cessioni > 3);

    for (int k = 1; k <= cessioni; ++k) {
        Simulatore sim(tipo);
        if (muto)
            sim.guasti().programmatoreMutoDopo = 30;
        DispositivoRegistrato registro(sim);
        DispositivoAttese attese(registro);
        InterfacciaTesto ui;
        bool annulla = false;
        int reportAllaChiusura = -1;
        qint64 attesaAllaChiusura = -1;
        int n = 0;
        ui.allaCessione = [&] {
            if (++n == k) {
                ui.chiusura = true;
                reportAllaChiusura = attese.conti().reportScritti;
                attesaAllaChiusura = attese.conti().attesaMs;
            }
        };
        const QByteArray memoria = sim.memoria();
        (void)programmaTelecomando(attese, ui, annulla, scelta, m_files);
        if (reportAllaChiusura < 0)
            continue; // this run (the silent one) ended before yield k
        const QString dove = QStringLiteral("closed at yield %1").arg(k);
        QVERIFY2(attese.conti().reportScritti == reportAllaChiusura, qPrintable(dove));
        QVERIFY2(attese.conti().attesaMs - attesaAllaChiusura < 500, qPrintable(dove));
        QVERIFY2(n - k <= 1, qPrintable(dove)); // no further waiting or yielding
        QVERIFY2(!ui.barraVisibile(), qPrintable(dove));
        if (k == 1)
            QCOMPARE(sim.memoria(), memoria);
    }
}

void TestClientBordi::tipo1OltreFFFF_data()
{
    QTest::addColumn<int>("sezione");
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<int>("esito");
    // The simulated kind 1 remote's sections start at 0x1000, 0x1800, 0x2000
    // and 0x2800 (the last one), block size 32.
    QTest::newRow("up to 0xFFFF exactly") << 3 << 0xD800 << int(Esito::Successo);
    QTest::newRow("last block padded up to 0xFFFF") << 3 << 0xD7E1 << int(Esito::Successo);
    QTest::newRow("one byte past") << 3 << 0xD801 << int(Esito::TroppiDati);
    QTest::newRow("70000 bytes") << 3 << 70000 << int(Esito::TroppiDati);
    QTest::newRow("whole blocks past 0xFFFF") << 3 << 0xD820 << int(Esito::TroppiDati);
    // A file that would reach the next section's address would overwrite its code.
    QTest::newRow("up to the next section") << 0 << 0x800 << int(Esito::Successo);
    QTest::newRow("last block padded up to the next section") << 0 << 0x7E1 << int(Esito::Successo);
    QTest::newRow("one byte into the next section") << 0 << 0x801 << int(Esito::TroppiDati);
}

// "x at most 65535": a kind 1 file that would wrap the block address to
// 0x0000, or run into another section, is refused before the section's
// first block, with nothing written.
void TestClientBordi::tipo1OltreFFFF()
{
    QFETCH(int, sezione);
    QFETCH(int, lunghezza);
    QFETCH(int, esito);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + "/Files"));
    QFile f(dir.path() + "/Files/ZV90.new");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenuto(1, "90", lunghezza));
    f.close();

    Simulatore sim(1);
    QVERIFY(sim.caricaSezione(1, contenuto(1, "22")));
    const QByteArray prima = sim.memoria();
    DispositivoRegistrato registro(sim);
    InterfacciaTesto ui;
    bool annulla = false;
    Selezione scelta;
    scelta[std::size_t(sezione)] = SezioneProgramma{"90", true};
    QCOMPARE(int(programmaTelecomando(registro, ui, annulla, scelta, dir.path() + "/Files")), esito);
    QVERIFY(!ui.barraVisibile());
    if (esito == int(Esito::TroppiDati)) {
        QCOMPARE(scritture(registro), 0);
        QCOMPARE(sim.memoria(), prima);
        QCOMPARE(ui.testoStato(), QString("Programmazione del blocco %1 in corso").arg(sezione + 1));
    } else {
        QCOMPARE(sim.memoria().mid(0x1000 + 0x800 * sezione, lunghezza), contenuto(1, "90", lunghezza));
        QCOMPARE(sim.nomeSezione(1), QString("ZV22"));
    }
}

void TestClientBordi::codiciNonNomi_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("codice");
    for (int tipo = 1; tipo <= 3; ++tipo)
        for (const char *codice :
             {"/../esc/ZVsegreto", "x/../../esc/ZVsegreto", "/../segreto", "11/", "..", "1\\1", "1.1"})
            QTest::newRow(QByteArray("kind ") + QByteArray::number(tipo) + ": " + codice)
                << tipo << QString(codice);
}

// A code becomes part of a file name on every kind by one rule: anything but
// letters and digits counts as a missing file (1), and nothing is written.
void TestClientBordi::codiciNonNomi()
{
    QFETCH(int, tipo);
    QFETCH(QString, codice);
    Simulatore sim(tipo);
    const QByteArray prima = sim.memoria();
    DispositivoRegistrato registro(sim);
    InterfacciaTesto ui;
    bool annulla = false;
    QCOMPARE(programmaTelecomando(registro, ui, annulla, sceltaTv(codice), m_files), Esito::FileNonTrovato);
    QCOMPARE(scritture(registro), 0);
    QCOMPARE(sim.memoria(), prima);
}

void TestClientBordi::senzaPermesso_data()
{
    QTest::addColumn<bool>("apribile"); // false: on the bus, its node cannot be opened
    QTest::newRow("not on the bus") << true;
    QTest::newRow("on the bus, no permission") << false;
}

// "Programmatore non collegato" either way; the cause is told when the
// device layer knows it, naming the udev rule.
void TestClientBordi::senzaPermesso()
{
    QFETCH(bool, apribile);
    struct Chiuso : DispositivoHid {
        bool apribile = true;
        std::unique_ptr<CanaleHid> apri(std::uint16_t, std::uint16_t) override { return nullptr; }
        Assenza assenza() const override { return apribile ? Assenza::NonTrovato : Assenza::NonApribile; }
    } d;
    d.apribile = apribile;
    InterfacciaTesto ui;
    bool annulla = false;
    QCOMPARE(programmaTelecomando(d, ui, annulla, sceltaTv("11"), m_files), Esito::ProgrammatoreNonCollegato);
    QCOMPARE(causaAssenza(d).isEmpty(), apribile);
    if (!apribile) {
        QVERIFY(causaAssenza(d).contains(REGOLA_UDEV_INSTALLATA));
        // In the interface's language, the rule's name as it is.
        const QString inglese = causaAssenza(d, Lingua::Inglese);
        QVERIFY(inglese.startsWith(QStringLiteral("The programmer is present")));
        QVERIFY(inglese.contains(REGOLA_UDEV_INSTALLATA));
    }
}

QTEST_GUILESS_MAIN(TestClientBordi)
#include "test_client_bordi.moc"
