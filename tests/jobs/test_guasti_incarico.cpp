// A whole job (snapshot, run, read-back) under one fault at every frame of a
// clean job, for the three kinds of remote: whatever the fault, a job that
// says it verified left the remote exactly as a clean job does, and a job
// whose read-back found the remote otherwise never says it verified.
#include "jobs/Incarico.h"
#include "programmer/InterfacciaTesto.h"
#include "programmer/Simulatore.h"

#include <QtTest>

using namespace vardo;

namespace
{

QByteArray contenutoFile(int tipo, const QByteArray &codice, int lunghezza)
{
    const QByteArray nome = "ZV" + codice;
    QByteArray b = tipo == 2 ? (nome + " TV PROVA").leftJustified(25, ' ') : nome.leftJustified(8, ' ');
    for (int i = int(b.size()); i < lunghezza; ++i)
        b.append(char((i * 29 + codice.toInt() * 7) & 0xFF));
    return b.left(lunghezza);
}

QString estensione(int tipo)
{
    return tipo == 1 ? QStringLiteral(".new") : tipo == 2 ? QStringLiteral(".dat") : QStringLiteral(".mic");
}

// One job on a fresh remote that holds SAT; the user chooses TV and DDT.
struct Corsa {
    Resoconto r;
    QByteArray prima;
    QByteArray memoria;
    int frame = 0;
};

class Banco
{
public:
    explicit Banco(int tipo) : tipo(tipo)
    {
        QDir().mkpath(files());
        for (const char *codice : {"1234", "55", "77"}) {
            QFile f(files() + "/ZV" + codice + estensione(tipo));
            if (f.open(QIODevice::WriteOnly))
                f.write(contenutoFile(tipo, codice, tipo == 3 ? 150 : 300));
        }
    }
    QString files() const { return dir.path() + QStringLiteral("/Files"); }

    Corsa esegui(const std::function<void(Simulatore::Guasti &)> &guasto) const
    {
        Simulatore sim(tipo);
        // A kind 1 remote of version 0 is updated first: the update block too
        // is written and read back.
        if (tipo == 1)
            sim.impostaIdentificativo(QStringLiteral("QRN00A05"));
        sim.caricaSezione(1, contenutoFile(tipo, "55", tipo == 3 ? 150 : 300));
        guasto(sim.guasti());
        InterfacciaTesto ui;
        bool annulla = false;
        Corsa c;
        c.prima = sim.memoria();
        Selezione s;
        s[0] = SezioneProgramma{QStringLiteral("1234"), true};
        s[3] = SezioneProgramma{QStringLiteral("77"), true};
        ImpostazioniIncarico impostazioni;
        impostazioni.cartellaProgramma = dir.path();
        Incarico incarico(sim, ui, annulla, impostazioni);
        c.r = incarico.programma(s);
        sim.chiudiSessione();
        c.memoria = sim.memoria();
        c.frame = sim.frameRicevuti();
        return c;
    }

    int tipo;
    QTemporaryDir dir;
};

void scriviBlocco(const QString &percorso, const QByteArray &byte)
{
    QFile f(percorso);
    if (f.open(QIODevice::WriteOnly))
        f.write(byte);
}

} // namespace

class TestGuastiIncarico : public QObject
{
    Q_OBJECT
private slots:
    void aOgniFrame_data();
    void aOgniFrame();
    void byteCambiatiAllaChiusura_data();
    void byteCambiatiAllaChiusura();
    void rispostePerseRegolari_data();
    void rispostePerseRegolari();
};

void TestGuastiIncarico::aOgniFrame_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("guasto");
    // From frame N on: the programmer unplugged, or silent. Only at frame N:
    // a lost answer, the remote silent, a refusal, garbage (three patterns).
    for (int tipo = 1; tipo <= 3; ++tipo)
        for (const char *g : {"scollega", "muto", "persa", "silenzio", "rifiuto", "spazzatura 1",
                              "spazzatura 2", "spazzatura 3"})
            QTest::newRow(QByteArray("kind ") + QByteArray::number(tipo) + ": " + g) << tipo << QString(g);
}

void TestGuastiIncarico::aOgniFrame()
{
    QFETCH(int, tipo);
    QFETCH(QString, guasto);
    Banco b(tipo);
    scriviBlocco(b.files() + "/aggiornamento.bin", QByteArray(64, '\x5B'));
    const Corsa pulita = b.esegui([](Simulatore::Guasti &) {});
    QCOMPARE(pulita.r.esitoFinale(), Esito::Successo);
    QCOMPARE(pulita.r.verifica, Verifica::Verificata);
    QVERIFY(pulita.memoria != pulita.prima);
    QVERIFY(pulita.frame > 40);

    QSet<int> visti;
    for (int n = 0; n <= pulita.frame; ++n) {
        const Corsa c = b.esegui([&](Simulatore::Guasti &g) {
            if (guasto == "scollega")
                g.scollegaDopo = n;
            else if (guasto == "muto")
                g.programmatoreMutoDopo = n;
            else if (guasto == "persa")
                g.rispostaPersaAlFrame = {n};
            else if (guasto == "silenzio")
                g.silenzioAlFrame = {n};
            else if (guasto == "rifiuto")
                g.rifiutoAlFrame = {n};
            else {
                g.spazzaturaAlFrame = {n};
                g.semeSpazzatura = quint32(guasto.back().digitValue()) * 0x9E3779B9u;
            }
        });
        const Resoconto &r = c.r;
        const Esito finale = r.esitoFinale();
        visti.insert(codice(finale));
        const QString dove = QStringLiteral("fault at frame %1 of %2: result %3, verification %4 (%5)")
                                 .arg(n)
                                 .arg(pulita.frame)
                                 .arg(codice(finale))
                                 .arg(int(r.verifica))
                                 .arg(r.diverse.join(u','));
        const bool comePulita = c.memoria == pulita.memoria;
        // Verified means the remote holds what a clean job leaves.
        if (r.verifica == Verifica::Verificata || finale == Esito::Successo)
            QVERIFY2(comePulita && r.verifica == Verifica::Verificata, qPrintable(dove));
        // A read-back that found a difference found a real one.
        if (r.verifica == Verifica::NonVerificata)
            QVERIFY2(!comePulita, qPrintable(dove));
        // A run that ended well on a remote that does not hold it is never
        // taken for verified.
        if (r.esito == Esito::Successo && !comePulita)
            QVERIFY2(r.verifica != Verifica::Verificata, qPrintable(dove));
        // No snapshot, nothing written; a snapshot is whole.
        if (!r.istantanea)
            QVERIFY2(c.memoria == c.prima, qPrintable(dove));
        for (const SezioneProgramma &s : r.prima)
            QVERIFY2(!s.nonRisposto, qPrintable(dove));
        // A programmer lost is reported as such, whatever the step, and the
        // whole job waits within its bound.
        if ((guasto == "scollega" || guasto == "muto") && n < pulita.frame)
            QVERIFY2(finale == Esito::ProgrammatoreNonCollegato ||
                         (finale == Esito::VerificaImpossibile &&
                          r.esitoVerifica == Esito::ProgrammatoreNonCollegato),
                     qPrintable(dove));
        QVERIFY2(r.scritto.sessione->attesaMs <= ATTESA_MASSIMA_LAVORO_MS, qPrintable(dove));
        if (QTest::currentTestFailed())
            return;
    }
    // A fault after the last frame changes nothing; earlier ones do, except
    // a lost answer, which is asked again.
    QVERIFY(visti.contains(0));
    if (guasto == "persa")
        QCOMPARE(visti, QSet<int>{0});
    else
        QVERIFY(visti.size() > 1);
}

void TestGuastiIncarico::byteCambiatiAllaChiusura_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("guasto");
    for (int tipo = 1; tipo <= 3; ++tipo)
        for (const char *g : {"primo", "ultimo", "coda azzerata"})
            QTest::newRow(QByteArray("kind ") + QByteArray::number(tipo) + ": " + g) << tipo << QString(g);
}

// Every frame acknowledged and every name intact, and still one byte of one
// stretch the run wrote (the first, the last, a zeroed tail) is not what it
// sent once the session closed: the read-back names that stretch.
void TestGuastiIncarico::byteCambiatiAllaChiusura()
{
    QFETCH(int, tipo);
    QFETCH(QString, guasto);
    Banco b(tipo);
    scriviBlocco(b.files() + "/aggiornamento.bin", QByteArray(64, '\x5B'));
    const Corsa pulita = b.esegui([](Simulatore::Guasti &) {});
    QCOMPARE(pulita.r.verifica, Verifica::Verificata);
    QVERIFY(pulita.r.scritto.zone.size() >= 2);
    for (const ZonaScritta &z : pulita.r.scritto.zone) {
        // A stretch of zeros, zeroed, is still what was sent.
        const qsizetype meta = z.byte.size() / 2;
        if (guasto == "coda azzerata" && z.byte.mid(meta).count('\0') == z.byte.size() - meta)
            continue;
        const Corsa c = b.esegui([&](Simulatore::Guasti &g) {
            if (guasto == "primo")
                g.byteAlteratiAllaChiusura[z.indirizzo] = 0x01;
            else if (guasto == "ultimo")
                g.byteAlteratiAllaChiusura[quint16(z.indirizzo + z.byte.size() - 1)] = 0x80;
            else
                g.azzeratiAllaChiusura =
                    std::pair<std::uint16_t, int>{quint16(z.indirizzo + meta), int(z.byte.size() - meta)};
        });
        const QString dove =
            QStringLiteral("%1 at %2: %3").arg(z.nome).arg(z.indirizzo, 4, 16).arg(c.r.diverse.join(u','));
        QVERIFY2(c.memoria != pulita.memoria, qPrintable(dove));
        QCOMPARE(c.r.esito, Esito::Successo);
        QVERIFY2(c.r.verifica == Verifica::NonVerificata, qPrintable(dove));
        QVERIFY2(c.r.diverse.contains(z.nome), qPrintable(dove));
        QCOMPARE(c.r.esitoFinale(), Esito::VerificaNonRiuscita);
        QVERIFY(!rigaVerifica(c.r).startsWith(QStringLiteral("Verifica riuscita")));
    }
}

void TestGuastiIncarico::rispostePerseRegolari_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("ogni");
    for (int tipo = 1; tipo <= 3; ++tipo)
        for (int ogni : {2, 3, 4, 7, 13, 40})
            QTest::newRow(qPrintable(QStringLiteral("kind %1, every %2").arg(tipo).arg(ogni)))
                << tipo << ogni;
}

// A programmer that loses every Nth answer: the job ends within its bound on
// waiting, either verified on a remote as a clean job leaves it, or with the
// programmer reported lost.
void TestGuastiIncarico::rispostePerseRegolari()
{
    QFETCH(int, tipo);
    QFETCH(int, ogni);
    Banco b(tipo);
    scriviBlocco(b.files() + "/aggiornamento.bin", QByteArray(64, '\x5B'));
    const Corsa pulita = b.esegui([](Simulatore::Guasti &) {});
    const Corsa c = b.esegui([&](Simulatore::Guasti &g) { g.rispostaPersaOgni = ogni; });
    const Esito finale = c.r.esitoFinale();
    QVERIFY(c.r.scritto.sessione->attesaMs <= ATTESA_MASSIMA_LAVORO_MS);
    if (finale == Esito::Successo)
        QVERIFY(c.memoria == pulita.memoria);
    else
        QVERIFY2(finale == Esito::ProgrammatoreNonCollegato ||
                     (finale == Esito::VerificaImpossibile &&
                      c.r.esitoVerifica == Esito::ProgrammatoreNonCollegato),
                 qPrintable(QString::number(codice(finale))));
    if (ogni <= 3)
        QVERIFY(finale != Esito::Successo);
}

QTEST_GUILESS_MAIN(TestGuastiIncarico)
#include "test_guasti_incarico.moc"
