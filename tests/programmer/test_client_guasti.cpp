// One table of programmer and remote faults, run against every kind: each
// run must end with a result code of its kind, without hanging, and leave
// the sections written before the failure in place.
#include "programmer/FileDati.h"
#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"
#include "programmer/Simulatore.h"
#include "programmer/Trasporto.h"
#include "support/client_supporto.h"

#include <QtTest>
#include <functional>

using namespace vardo;

using Guasto = std::function<void(Simulatore::Guasti &)>;

namespace
{

const QStringList CODICI{"11", "", "33", ""};

QByteArray contenuto(int tipo, const QByteArray &codice)
{
    QByteArray b = "ZV" + codice;
    b = tipo == 2 ? (b + " PROVA").leftJustified(25, ' ') : b.leftJustified(8, ' ');
    for (int i = int(b.size()); i < 90 + codice.toInt(); ++i)
        b.append(char(i * 31 + codice.toInt()));
    return b;
}

const char *estensione(int tipo)
{
    return tipo == 1 ? ".new" : tipo == 2 ? ".dat" : ".mic";
}

QSet<int> esitiAmmessi(int tipo)
{
    switch (tipo) {
    case 1:
        return {0, 1, 2, 3, 4, 5, 7, 8, 10, 11};
    case 2:
        return {0, 1, 2, 3, 4, 5, 7, 10};
    default:
        return {0, 1, 2, 3, 7, 10, 12, 13, 14, 15, 16};
    }
}

// However the programmer fails, a command never keeps the user waiting
// longer than this in host read time-outs.
constexpr qint64 ATTESA_MASSIMA_MS = 90000;

struct Corsa {
    int esito = -1;
    int frame = 0;
    qint64 attesaMs = 0;
    bool s0 = false; // chosen sections found written
    bool s2 = false;
    QByteArray memoria; // the remote's memory after the run
};

// Is section i (chosen) fully written in the remote's memory?
bool scritta(const Simulatore &sim, int tipo, int i)
{
    const QByteArray file = contenuto(tipo, CODICI[i].toLatin1());
    if (tipo == 1)
        return sim.memoria().mid(0x1000 + 0x800 * i, file.size()) == file;
    if (tipo == 2)
        return sim.memoria().mid(0xE000 + 0x400 * i, 1024) == sezioneTipo2(file);
    return sim.nomeSezione(i) == QStringLiteral("ZV") + CODICI[i];
}

void fallisci(const QString &perche, const QString &dove)
{
    QTest::qFail(qPrintable(perche + QStringLiteral(": ") + dove), __FILE__, __LINE__);
}

// `pulita` is the memory a run without faults leaves. A run that reports
// success leaves exactly that; any run leaves every byte either as it was or
// as the clean run wrote it: nothing the remote did not hold and the user did
// not choose ever lands in it.
// `variante` 4 is a kind 1 remote of version 0, which is updated first.
Corsa esegui(int variante, const QString &files, const Guasto &guasto,
             const QByteArray &pulita = QByteArray())
{
    const int tipo = variante == 4 ? 1 : variante;
    Simulatore sim(tipo);
    if (variante == 4)
        sim.impostaIdentificativo(QStringLiteral("QRN00A05"));
    if (tipo == 3)
        sim.caricaSezione(1, contenuto(3, "22"));
    const QByteArray prima = sim.memoria();
    guasto(sim.guasti());
    InterfacciaTesto ui;
    bool annulla = false;
    Selezione s;
    for (int i = 0; i < 4; ++i)
        s[std::size_t(i)] = SezioneProgramma{CODICI[i], !CODICI[i].isEmpty()};
    Corsa c;
    prova::DispositivoAttese attese(sim);
    c.esito = int(programmaTelecomando(attese, ui, annulla, s, files));
    c.frame = sim.frameRicevuti();
    c.attesaMs = attese.conti().attesaMs;
    c.memoria = sim.memoria();

    const QString dove = QStringLiteral("kind %1, result %2").arg(tipo).arg(c.esito);
    if (!esitiAmmessi(tipo).contains(c.esito))
        fallisci(QStringLiteral("unexpected result"), dove);
    if (c.attesaMs > ATTESA_MASSIMA_MS)
        fallisci(QStringLiteral("waited %1 ms").arg(c.attesaMs), dove);
    if (ui.barraVisibile())
        fallisci(QStringLiteral("progress bar left visible"), dove);
    const bool s0 = scritta(sim, tipo, 0);
    const bool s2 = scritta(sim, tipo, 2);
    // Sections go in order (kinds 1 and 2). Kind 3 writes nothing before its
    // image, which it writes whole, keeping the section the remote held; a
    // write that fails half way (3, or 7 when the programmer went away)
    // leaves a partial image by design.
    const bool ordinato =
        tipo == 3 ? c.esito == 3 || c.esito == 7 || (s0 == s2 && sim.nomeSezione(1) == "ZV22") : (s0 || !s2);
    if (!ordinato || (c.esito == 0 && !(s0 && s2)))
        fallisci(QStringLiteral("sections out of order"), dove);
    if (!pulita.isEmpty()) {
        if (c.esito == 0 && c.memoria != pulita)
            fallisci(QStringLiteral("success, but the remote holds something else"), dove);
        for (qsizetype i = 0; i < c.memoria.size(); ++i)
            if (c.memoria[i] != prima[i] && c.memoria[i] != pulita[i]) {
                fallisci(QStringLiteral("byte at 0x%1 neither kept nor programmed").arg(i, 4, 16, QChar('0')),
                         dove);
                break;
            }
    }
    c.s0 = s0;
    c.s2 = s2;
    return c;
}

} // namespace

Q_DECLARE_METATYPE(Guasto)

class TestClientGuasti : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void guasti_data();
    void guasti();
    void aOgniScambio_data();
    void aOgniScambio();
    void letturaAOgniScambio_data();
    void letturaAOgniScambio();

private:
    QTemporaryDir m_dir;
    QString m_files;
};

void TestClientGuasti::initTestCase()
{
    m_files = m_dir.path() + "/Files";
    QVERIFY(QDir().mkpath(m_files));
    for (int tipo = 1; tipo <= 3; ++tipo)
        for (const char *c : {"11", "22", "33"}) {
            QFile f(m_files + "/ZV" + c + estensione(tipo));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenuto(tipo, c));
        }
    QFile aggiornamento(m_files + "/aggiornamento.bin");
    QVERIFY(aggiornamento.open(QIODevice::WriteOnly));
    for (int i = 0; i < 64; ++i)
        aggiornamento.putChar(char(0x40 + i));
}

void TestClientGuasti::guasti_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<Guasto>("guasto");
    QTest::addColumn<int>("esito"); // -1: any result of the kind

    for (int tipo = 1; tipo <= 3; ++tipo) {
        const QByteArray k = "kind " + QByteArray::number(tipo) + ": ";
        QTest::newRow(k + "clean") << tipo << Guasto([](Simulatore::Guasti &) {}) << 0;
        QTest::newRow(k + "no programmer")
            << tipo << Guasto([](Simulatore::Guasti &g) { g.scollegato = true; }) << 7;
        QTest::newRow(k + "no answer")
            << tipo << Guasto([](Simulatore::Guasti &g) { g.silenzioDopo = 0; }) << 2;
        QTest::newRow(k + "garbage from the start")
            << tipo << Guasto([](Simulatore::Guasti &g) { g.spazzaturaDopo = 0; }) << 2;
        // The programmer itself stops answering: it is not there for the user.
        QTest::newRow(k + "short answers from the start")
            << tipo << Guasto([](Simulatore::Guasti &g) { g.rispostaCortaDopo = 0; }) << 7;
        QTest::newRow(k + "silent programmer from the start")
            << tipo << Guasto([](Simulatore::Guasti &g) { g.programmatoreMutoDopo = 0; }) << 7;
        QTest::newRow(k + "every 10th sync frame dropped")
            << tipo << Guasto([](Simulatore::Guasti &g) { g.rompiSerieOgni = 10; }) << 2;
        QTest::newRow(k + "write refused once")
            << tipo << Guasto([](Simulatore::Guasti &g) { g.scritturaRifiutataBlocco = 0; })
            << (tipo == 3 ? 3 : 0);
        // Kind 1 tries a block twice, kind 2 a piece three times, kind 3 once.
        QTest::newRow(k + "write refused twice") << tipo << Guasto([](Simulatore::Guasti &g) {
            g.scritturaRifiutataBlocco = 0;
            g.scritturaRifiutataVolte = 2;
        }) << (tipo == 2 ? 0 : 3);
        QTest::newRow(k + "write refused three times") << tipo << Guasto([](Simulatore::Guasti &g) {
            g.scritturaRifiutataBlocco = 0;
            g.scritturaRifiutataVolte = 3;
        }) << 3;
        QTest::newRow(k + "write refused always") << tipo << Guasto([](Simulatore::Guasti &g) {
            g.scritturaRifiutataBlocco = 0;
            g.scritturaRifiutataSempre = true;
        }) << 3;
        for (int eco : {2, 4, 5, 0x25, 0x26, 0x46, 0x0D})
            QTest::newRow(k + "wrong echo of " + QByteArray::number(eco))
                << tipo << Guasto([eco](Simulatore::Guasti &g) { g.ecoErrataAnnuncio = quint8(eco); }) << -1;
        for (int comando : {0, 1, 2, 3, 4, 5, 6, 9, 10, 13, 100})
            QTest::newRow(k + "bad check on command " + QByteArray::number(comando))
                << tipo
                << Guasto([comando](Simulatore::Guasti &g) { g.checksumErrataComando = quint8(comando); })
                << -1;
    }
}

void TestClientGuasti::guasti()
{
    QFETCH(int, tipo);
    QFETCH(Guasto, guasto);
    QFETCH(int, esito);
    const Corsa c = esegui(tipo, m_files, guasto);
    if (esito >= 0)
        QCOMPARE(c.esito, esito);
}

void TestClientGuasti::aOgniScambio_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("guasto");
    // From frame N on: unplugged, remote silent, garbage, short answers,
    // programmer silent. Only at frame N: a lost answer (the remote acted),
    // the remote silent, a refusal, garbage; and three lost answers five
    // frames apart, each followed by good ones. "Kind 4" is a kind 1 remote
    // of version 0, updated before it is programmed.
    for (int tipo = 1; tipo <= 4; ++tipo)
        for (const char *g : {"scollega", "silenzio", "spazzatura", "corta", "muto", "persa una volta",
                              "silenzio una volta", "rifiuto una volta", "spazzatura una volta", "tre perse"})
            QTest::newRow(QByteArray("kind ") + QByteArray::number(tipo) + ": " + g) << tipo << QString(g);
}

void TestClientGuasti::aOgniScambio()
{
    QFETCH(int, tipo);
    QFETCH(QString, guasto);
    const Corsa pulita = esegui(tipo, m_files, [](Simulatore::Guasti &) {});
    QCOMPARE(pulita.esito, 0);
    const int frame = pulita.frame;
    QVERIFY(frame > 20);
    QSet<int> visti;
    Corsa prima;
    for (int n = 0; n <= frame; ++n) {
        const Corsa c = esegui(
            tipo, m_files,
            [&](Simulatore::Guasti &g) {
                if (guasto == "scollega")
                    g.scollegaDopo = n;
                else if (guasto == "silenzio")
                    g.silenzioDopo = n;
                else if (guasto == "spazzatura")
                    g.spazzaturaDopo = n;
                else if (guasto == "corta")
                    g.rispostaCortaDopo = n;
                else if (guasto == "muto")
                    g.programmatoreMutoDopo = n;
                else if (guasto == "persa una volta")
                    g.rispostaPersaAlFrame = {n};
                else if (guasto == "silenzio una volta")
                    g.silenzioAlFrame = {n};
                else if (guasto == "rifiuto una volta")
                    g.rifiutoAlFrame = {n};
                else if (guasto == "spazzatura una volta")
                    g.spazzaturaAlFrame = {n};
                else
                    g.rispostaPersaAlFrame = {n, n + 5, n + 10};
            },
            pulita.memoria);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after %1 frames").arg(n)));
        visti.insert(c.esito);
        // A programmer that stops answering is given up after exactly the
        // allowed time-outs in a row.
        if (guasto == "muto" && c.frame - n > TIMEOUT_CONSECUTIVI_MASSIMI)
            QFAIL(qPrintable(QStringLiteral("%1 frames sent to a silent programmer after frame %2")
                                 .arg(c.frame - n)
                                 .arg(n)));
        // Lost answers with good ones between them never add up to a
        // programmer that is gone.
        if (guasto == "tre perse" && c.esito == int(Esito::ProgrammatoreNonCollegato))
            QFAIL(qPrintable(
                QStringLiteral("isolated lost answers from frame %1 taken for a silent programmer").arg(n)));
        if (guasto.endsWith("una volta") || guasto == "tre perse")
            continue;
        // The later the fault, the more is written: a section kept by an
        // earlier fault is never lost to a later one.
        if (tipo != 3 && ((prima.s0 && !c.s0) || (prima.s2 && !c.s2)))
            QFAIL(qPrintable(QStringLiteral("section lost after %1 frames").arg(n)));
        prima = c;
    }
    // A fault after the last frame changes nothing.
    QVERIFY(visti.contains(0));
    if (!guasto.endsWith("una volta") && guasto != "tre perse")
        QVERIFY(visti.size() > 1);
}

void TestClientGuasti::letturaAOgniScambio_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("guasto");
    for (int tipo = 1; tipo <= 3; ++tipo)
        for (const char *g : {"scollega", "silenzio", "spazzatura", "muto", "persa una volta",
                              "silenzio una volta", "rifiuto una volta", "spazzatura una volta"})
            QTest::newRow(QByteArray("kind ") + QByteArray::number(tipo) + ": " + g) << tipo << QString(g);
}

// LEGGI under the same faults, at every frame of a clean read of a remote
// holding sections 0 and 1: a read that says it ended well shows every
// section as the remote holds it, or as unreadable; never a wrong name, and
// never a section that holds a code as an empty one.
void TestClientGuasti::letturaAOgniScambio()
{
    QFETCH(int, tipo);
    QFETCH(QString, guasto);
    const auto leggi = [&](const Guasto &g, Selezione &letti, int &frame) -> int {
        Simulatore sim(tipo);
        for (int i : {0, 1})
            if (!sim.caricaSezione(i, contenuto(tipo, QByteArray::number(11 * (i + 1)))))
                return -1;
        g(sim.guasti());
        InterfacciaTesto ui;
        bool annulla = false;
        const int esito = int(leggiTelecomando(sim, ui, annulla, letti));
        frame = sim.frameRicevuti();
        return esito;
    };
    Selezione vere;
    int frame = 0;
    QCOMPARE(leggi([](Simulatore::Guasti &) {}, vere, frame), 6);
    QCOMPARE(vere[0].codice.left(4), QString("ZV11"));
    QCOMPARE(vere[1].codice.left(4), QString("ZV22"));
    for (int n = 0; n <= frame; ++n) {
        Selezione letti;
        int usati = 0;
        const int esito = leggi(
            [&](Simulatore::Guasti &g) {
                if (guasto == "scollega")
                    g.scollegaDopo = n;
                else if (guasto == "silenzio")
                    g.silenzioDopo = n;
                else if (guasto == "spazzatura")
                    g.spazzaturaDopo = n;
                else if (guasto == "muto")
                    g.programmatoreMutoDopo = n;
                else if (guasto == "persa una volta")
                    g.rispostaPersaAlFrame = {n};
                else if (guasto == "silenzio una volta")
                    g.silenzioAlFrame = {n};
                else if (guasto == "rifiuto una volta")
                    g.rifiutoAlFrame = {n};
                else
                    g.spazzaturaAlFrame = {n};
            },
            letti, usati);
        const QString dove =
            QStringLiteral("kind %1, fault at frame %2, result %3").arg(tipo).arg(n).arg(esito);
        QVERIFY2(QSet<int>({1, 2, 5, 6, 7, 9, 10, 11, 12, 13, 14}).contains(esito), qPrintable(dove));
        if (esito != 6)
            continue;
        for (std::size_t i = 0; i < 4; ++i) {
            const bool giusta = !letti[i].illeggibile && letti[i].codice == vere[i].codice;
            const bool persa = letti[i].illeggibile && letti[i].codice.isEmpty();
            QVERIFY2(
                giusta || persa,
                qPrintable(dove + QStringLiteral(", section %1 reads '%2'").arg(i).arg(letti[i].codice)));
        }
    }
}

QTEST_GUILESS_MAIN(TestClientGuasti)
#include "test_client_guasti.moc"
