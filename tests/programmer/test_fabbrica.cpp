// The device factory: one description of the programmer to talk to becomes
// one ready device, whatever front end asked for it.
#include "programmer/Fabbrica.h"

#include "common/Traduzione.h"
#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"
#include "programmer/Simulatore.h"
#include "programmer/Trasporto.h"

#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vardo;

// Needed for the columns and QFETCH calls that carry the enum. It stands at global scope with the
// qualified name, because the macro specialises a template of Qt's own.
Q_DECLARE_METATYPE(vardo::GenereDispositivo)

namespace
{

// What a command sees through the device: the read's result code.
Esito leggi(DispositivoHid &d)
{
    // The cancel flag stays false and the sections read are dropped: the result code alone tells
    // whether the device works from end to end.
    InterfacciaTesto ui;
    bool annulla = false;
    Selezione letti;
    return leggiTelecomando(d, ui, annulla, letti);
}

// A disk that fills up: while it lives, no file of this process grows past
// `byte` (a write past it is cut short and then fails, as on a full disk).
class DiscoPieno
{
public:
    explicit DiscoPieno(rlim_t byte)
    {
        // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit returns
        // an error instead, which is what the code under test has to handle. It stays ignored
        // after the object is gone.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_prima);
        rlimit limite = m_prima;
        // Only the soft limit is lowered. The hard one is untouched, so an ordinary user can raise
        // the soft one again in the destructor.
        limite.rlim_cur = byte;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DiscoPieno() { setrlimit(RLIMIT_FSIZE, &m_prima); }
    // Copying is ruled out because the copy's destructor would lift the limit while the first
    // object still counts on it.
    DiscoPieno(const DiscoPieno &) = delete;
    DiscoPieno &operator=(const DiscoPieno &) = delete;

private:
    rlimit m_prima{};
};

QByteArray contenutoDi(const QString &percorso)
{
    QFile f(percorso);
    // A file that cannot be opened gives the same empty array as an empty file, so the callers
    // also check the size.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestFabbrica : public QObject
{
    Q_OBJECT
private slots:
    // The messages read here are the English ones.
    void initTestCase() { QVERIFY(vardo::impostaTraduzione(vardo::Lingua::Inglese)); }
    void init() { qunsetenv("VARDO_TRACE"); }
    void descrizioni_data();
    void descrizioni();
    void dispositivoPronto_data();
    void dispositivoPronto();
    void statoConservato();
    void statoSuDiscoPieno();
    void statoRifiutato_data();
    void statoRifiutato();
    void statoIllegibileVuoto();
    void statoBloccato();
    void tracciaPrecedenza_data();
    void tracciaPrecedenza();
    void tracciaScritta();
    void tracciaNonApribile();
    void tracciaNonRegolare();
    void tracciaSuDiscoPieno();

private:
    // One folder serves the whole run and is removed with the test object, so each test needs file
    // names of its own.
    QTemporaryDir m_dir;
};

void TestFabbrica::descrizioni_data()
{
    QTest::addColumn<bool>("opzione"); // the command line's value, else the setting's
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<GenereDispositivo>("genere");
    QTest::addColumn<int>("tipo");
    QTest::newRow("setting hidapi") << false << "hidapi" << true << GenereDispositivo::Reale << 0;
    QTest::newRow("setting empty") << false << "" << true << GenereDispositivo::Reale << 0;
    // The setting is trimmed and its case ignored before the comparison.
    QTest::newRow("setting simulato2") << false << " Simulato2 " << true << GenereDispositivo::Simulato << 2;
    QTest::newRow("setting simulato-vuoto")
        << false << "simulato-vuoto" << true << GenereDispositivo::Simulato << 0;
    // In the rows that are not valid, the kind and the number just fill the columns: the test
    // returns before comparing them.
    QTest::newRow("setting unknown") << false << "simulato4" << false << GenereDispositivo::Reale << 0;
    QTest::newRow("option 3") << true << "3" << true << GenereDispositivo::Simulato << 3;
    QTest::newRow("option none") << true << "none" << true << GenereDispositivo::Simulato << 0;
    QTest::newRow("option unplugged") << true << "unplugged" << true << GenereDispositivo::Scollegato << 0;
    QTest::newRow("option 4") << true << "4" << false << GenereDispositivo::Reale << 0;
    // An absent remote has tipoSimulato 0, but it is asked for as none. The digit 0 is refused.
    QTest::newRow("option 0") << true << "0" << false << GenereDispositivo::Reale << 0;
}

void TestFabbrica::descrizioni()
{
    QFETCH(bool, opzione);
    QFETCH(QString, testo);
    QFETCH(bool, valida);
    QFETCH(GenereDispositivo, genere);
    QFETCH(int, tipo);
    const auto d = opzione ? descrizioneDaOpzione(testo) : descrizioneDaImpostazione(testo);
    QCOMPARE(d.has_value(), valida);
    // Leaves before the empty optional is dereferenced below.
    if (!d)
        return;
    QCOMPARE(d->genere, genere);
    QCOMPARE(d->tipoSimulato, tipo);
}

void TestFabbrica::dispositivoPronto_data()
{
    QTest::addColumn<GenereDispositivo>("genere");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("esito");
    QTest::newRow("kind 1") << GenereDispositivo::Simulato << 1 << int(Esito::LetturaEseguita);
    QTest::newRow("kind 3") << GenereDispositivo::Simulato << 3 << int(Esito::LetturaEseguita);
    QTest::newRow("no remote") << GenereDispositivo::Simulato << 0 << int(Esito::TelecomandoAssente);
    // The kind 2 remote makes no difference here: the missing programmer is reported before a
    // remote is looked for.
    QTest::newRow("unplugged") << GenereDispositivo::Scollegato << 2 << int(Esito::ProgrammatoreNonCollegato);
}

void TestFabbrica::dispositivoPronto()
{
    QFETCH(GenereDispositivo, genere);
    QFETCH(int, tipo);
    QFETCH(int, esito);
    DescrizioneDispositivo d;
    d.genere = genere;
    d.tipoSimulato = tipo;
    Preparazione p = preparaDispositivo(d);
    QVERIFY2(p.pronto, qPrintable(p.errore));
    // The simulator is there for the unplugged device too, not just for the simulated ones.
    QVERIFY(p.pronto->simulatore());
    QCOMPARE(int(leggi(p.pronto->dispositivo())), esito);
    QVERIFY(p.pronto->salva()); // no state file: nothing to keep
}

void TestFabbrica::statoConservato()
{
    const QString stato = m_dir.filePath("conservato.sim");
    DescrizioneDispositivo d = *descrizioneDaOpzione("2");
    d.fileStato = stato;
    {
        // The inner block ends the first device's life. The lock is tied to the device, so the
        // second preparation below can take it and read back what was saved.
        Preparazione p = preparaDispositivo(d);
        QVERIFY2(p.pronto, qPrintable(p.errore));
        // Seven characters and 33 spaces make the 40 bytes loaded. The name read back comes
        // without the padding.
        QVERIFY(p.pronto->simulatore()->caricaSezione(1, QByteArray("ZV55 TV").leftJustified(40, ' ')));
        QVERIFY(p.pronto->salva());
    }
    QVERIFY(!QFile::exists(stato + ".lock")); // released with the device
    Preparazione p = preparaDispositivo(d);
    QVERIFY2(p.pronto, qPrintable(p.errore));
    QCOMPARE(p.pronto->simulatore()->nomeSezione(1), QString("ZV55 TV"));
}

void TestFabbrica::statoRifiutato_data()
{
    QTest::addColumn<QString>("simula");
    QTest::addColumn<QByteArray>("contenuto"); // "fifo": a named pipe; "big": larger than any state
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("another kind in the file")
        << "3" << QByteArray("kind2") << "holds a kind 2 remote, not a kind 3";
    QTest::newRow("a remote where none is asked") << "none" << QByteArray("kind2") << "not no remote";
    QTest::newRow("not a state") << "2" << QByteArray("hello\n") << "is not a simulated remote's state";
    QTest::newRow("too large") << "2" << QByteArray("big") << "is not a simulated remote's state";
    QTest::newRow("a named pipe") << "2" << QByteArray("fifo") << "is not a simulated remote's state";
}

void TestFabbrica::statoRifiutato()
{
    QFETCH(QString, simula);
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, messaggio);
    // The row's tag gives each row its own path. Without it, mkfifo would fail on a file left by
    // an earlier row.
    const QString stato = m_dir.filePath(QString("rifiutato-%1.sim").arg(QTest::currentDataTag()));
    if (contenuto == "kind2") {
        // A real saved state is used, so what is refused is the kind it holds and not its format.
        Simulatore s(2);
        QVERIFY(s.salva(stato));
    } else if (contenuto == "fifo") {
        // Nobody opens the other end. A plain blocking open for reading would wait for a writer,
        // so the refusal has to come before it or the test would hang.
        QCOMPARE(mkfifo(QFile::encodeName(stato).constData(), 0600), 0);
    } else {
        QFile f(stato);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (contenuto == "big")
            QVERIFY(f.resize(DIMENSIONE_MASSIMA_STATO + 1));
        else
            f.write(contenuto);
    }
    DescrizioneDispositivo d = *descrizioneDaOpzione(simula);
    d.fileStato = stato;
    const Preparazione p = preparaDispositivo(d);
    QVERIFY(!p.pronto);
    // Marks the refusal as caused by a file, apart from the text of the message.
    QVERIFY(p.erroreDiFile);
    QVERIFY2(p.errore.contains(messaggio), qPrintable(p.errore));
}

void TestFabbrica::statoIllegibileVuoto()
{
    const QString stato = m_dir.filePath("danneggiato.sim");
    QFile f(stato);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("VARDOSIM 1\ntipo 2\n");
    // The object lives until the end of the test, so the close is what gets its buffered bytes to
    // the disk before the state is read.
    f.close();
    DescrizioneDispositivo d = *descrizioneDaImpostazione("simulato2");
    d.fileStato = stato;
    // The file has its heading and its kind but no memory. With this flag such a state is replaced
    // by an empty remote of the kind asked for, where statoRifiutato, without it, expects an
    // error.
    d.statoIllegibileVuoto = true;
    Preparazione p = preparaDispositivo(d);
    QVERIFY2(p.pronto, qPrintable(p.errore));
    QCOMPARE(p.pronto->simulatore()->tipo(), 2);
    QCOMPARE(p.pronto->simulatore()->nomeSezione(0), QString());
}

void TestFabbrica::statoBloccato()
{
    const QString stato = m_dir.filePath("bloccato.sim");
    QLockFile altro(stato + ".lock");
    QVERIFY(altro.tryLock(0));
    // A second holder in this process is refused at once by QLockFile itself
    // (the owner is alive), which shows the device takes the same lock.
    DescrizioneDispositivo d = *descrizioneDaOpzione("1");
    d.fileStato = stato;
    QLockFile prova(stato + ".lock");
    // With a wait of 0 the call answers at once instead of waiting for the holder.
    QVERIFY(!prova.tryLock(0));
    altro.unlock();
    Preparazione p = preparaDispositivo(d);
    QVERIFY2(p.pronto, qPrintable(p.errore));
    QVERIFY(!prova.tryLock(0)); // held while the device lives
    // Destroying the device, not saving it, is what releases the lock.
    p.pronto.reset();
    QVERIFY(prova.tryLock(0));
}

void TestFabbrica::tracciaPrecedenza_data()
{
    QTest::addColumn<QString>("opzione");
    QTest::addColumn<QString>("ambiente");
    QTest::addColumn<QString>("impostazione");
    QTest::addColumn<QString>("scelta");
    QTest::newRow("option first") << "o.txt"
                                  << "a.txt"
                                  << "i.txt"
                                  << "o.txt";
    QTest::newRow("then the environment") << ""
                                          << "a.txt"
                                          << "i.txt"
                                          << "a.txt";
    QTest::newRow("then the setting, trimmed") << ""
                                               << ""
                                               << " i.txt "
                                               << "i.txt";
    // With none of the three given the choice is an empty name, which means no trace.
    QTest::newRow("none") << ""
                          << ""
                          << ""
                          << "";
}

void TestFabbrica::tracciaPrecedenza()
{
    QFETCH(QString, opzione);
    QFETCH(QString, ambiente);
    QFETCH(QString, impostazione);
    QFETCH(QString, scelta);
    // An empty cell leaves the variable unset, as init() made it, instead of setting it to an
    // empty value.
    if (!ambiente.isEmpty())
        qputenv("VARDO_TRACE", ambiente.toLocal8Bit());
    QCOMPARE(sceltaTraccia(opzione, impostazione), scelta);
}

void TestFabbrica::tracciaScritta()
{
    DescrizioneDispositivo d = *descrizioneDaOpzione("1");
    d.fileTraccia = m_dir.filePath("scritta.trace");
    Preparazione p = preparaDispositivo(d);
    QVERIFY2(p.pronto, qPrintable(p.errore));
    QVERIFY(scambia(SessioneHid{p.pronto->dispositivo()}, QByteArray::fromHex("06000A01A501")));
    QFile f(d.fileTraccia);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The output line has nine bytes: the report number 00, then the six of the frame and two
    // zeros to fill the report. The input line has the eight of the answer and no number. The
    // device is still alive here, so the lines must reach the disk without waiting for it to
    // close.
    QCOMPARE(f.readAll(), QByteArray("OUT 00 06 00 0A 01 A5 01 00 00\nIN A5 00 00 00 00 00 00 00\n"));
}

void TestFabbrica::tracciaNonApribile()
{
    DescrizioneDispositivo d = *descrizioneDaOpzione("1");
    // The folders do not exist and are not created, so the open fails. The message must name the
    // file.
    d.fileTraccia = m_dir.filePath("manca/la/cartella.trace");
    const Preparazione p = preparaDispositivo(d);
    QVERIFY(!p.pronto);
    QVERIFY(p.erroreDiFile);
    QVERIFY(p.errore.contains("cartella.trace"));
}

// A save that cannot write the whole memory leaves the state kept before.
void TestFabbrica::statoSuDiscoPieno()
{
    const QString stato = m_dir.filePath("disco-pieno.sim");
    DescrizioneDispositivo d = *descrizioneDaOpzione("2");
    d.fileStato = stato;
    {
        Preparazione p = preparaDispositivo(d);
        QVERIFY2(p.pronto, qPrintable(p.errore));
        QVERIFY(p.pronto->simulatore()->caricaSezione(0, QByteArray("ZV11 TV").leftJustified(40, ' ')));
        QVERIFY(p.pronto->salva());
    }
    const QByteArray buono = contenutoDi(stato);
    // A state larger than 65536 bytes makes sure that the limit of 0x8000 = 32768 set below cuts
    // the save in the middle.
    QVERIFY(buono.size() > 0x10000);
    Preparazione p = preparaDispositivo(d);
    QVERIFY2(p.pronto, qPrintable(p.errore));
    // The memory must differ from what was saved, or a save that did go through would leave the
    // same bytes and the comparison below could not notice it.
    QVERIFY(p.pronto->simulatore()->caricaSezione(0, QByteArray("ZV22 TV").leftJustified(40, ' ')));
    {
        // The block lifts the limit before the file and the folder are examined. The device
        // outlives it, which is why its lock is still in the listing.
        const DiscoPieno disco(0x8000);
        QVERIFY(!p.pronto->salva());
    }
    QCOMPARE(contenutoDi(stato), buono);
    // No half-written copy is left beside it (the lock is the device's own).
    QCOMPARE(QDir(m_dir.path()).entryList({"disco-pieno*"}, QDir::Files),
             (QStringList{"disco-pieno.sim", "disco-pieno.sim.lock"}));
}

// A named pipe as the trace is refused at once (opening it to write would
// wait for a reader), like a named pipe as the state.
void TestFabbrica::tracciaNonRegolare()
{
    const QString tubo = m_dir.filePath("tubo.trace");
    QCOMPARE(mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    DescrizioneDispositivo d = *descrizioneDaOpzione("1");
    d.fileTraccia = tubo;
    const Preparazione p = preparaDispositivo(d);
    QVERIFY(!p.pronto);
    QVERIFY(p.erroreDiFile);
    QVERIFY(p.errore.contains("tubo.trace"));
}

// A trace cut short by a full disk is reported, not left looking complete.
void TestFabbrica::tracciaSuDiscoPieno()
{
    DescrizioneDispositivo d = *descrizioneDaOpzione("1");
    d.fileTraccia = m_dir.filePath("piena.trace");
    Preparazione p = preparaDispositivo(d);
    QVERIFY2(p.pronto, qPrintable(p.errore));
    // Before the first exchange the trace counts as whole, so the false further down comes from
    // the read.
    QVERIFY(p.pronto->tracciaIntegra());
    {
        // By the lines seen in tracciaScritta, one synchronisation exchange takes 31 + 27 = 58
        // characters. The ten needed take 580, so 300 runs out in the sixth, before the read
        // proper has begun.
        const DiscoPieno disco(300);
        // The read itself must still succeed: a trace that cannot be written does not stop the
        // work on the remote.
        QCOMPARE(leggi(p.pronto->dispositivo()), Esito::LetturaEseguita);
    }
    // The limit is gone by now and the answer is still false: the failure is remembered, not
    // measured again.
    QVERIFY(!p.pronto->tracciaIntegra());

    // The same read with room on the disk keeps every line.
    DescrizioneDispositivo spazio = *descrizioneDaOpzione("1");
    spazio.fileTraccia = m_dir.filePath("intera.trace");
    Preparazione q = preparaDispositivo(spazio);
    QVERIFY2(q.pronto, qPrintable(q.errore));
    QCOMPARE(leggi(q.pronto->dispositivo()), Esito::LetturaEseguita);
    QVERIFY(q.pronto->tracciaIntegra());
    // Shows that the same read needs more than 300 bytes, so the limit above did cut the first
    // trace.
    QVERIFY(contenutoDi(spazio.fileTraccia).size() > 300);
}

// As in the other tests, no display is needed, and the moc file follows because the class is
// defined in this source.
QTEST_GUILESS_MAIN(TestFabbrica)
#include "test_fabbrica.moc"
