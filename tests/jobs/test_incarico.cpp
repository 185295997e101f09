// A job on the simulated programmer: the snapshot before writing, the
// verification after it, the record in the journal and the restore of a
// recorded snapshot, for the three kinds of remote.
#include "jobs/Incarico.h"
#include "journal/GiornaleSqlite.h"
#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"
#include "programmer/Simulatore.h"

#include <QtTest>

using namespace vardo;

namespace
{

QByteArray testaFile(int tipo, const QByteArray &codice)
{
    const QByteArray nome = "ZV" + codice;
    return tipo == 2 ? (nome + " TV PROVA").leftJustified(25, ' ') : nome.leftJustified(8, ' ');
}

QByteArray contenutoFile(int tipo, const QByteArray &codice, int lunghezza = 300)
{
    QByteArray b = testaFile(tipo, codice);
    for (int i = int(b.size()); i < lunghezza; ++i)
        b.append(char((i * 13 + codice.toInt()) & 0xFF));
    return b.left(lunghezza);
}

QString nomeAtteso(int tipo, const QByteArray &codice)
{
    return QString::fromLatin1(testaFile(tipo, codice)).trimmed();
}

Selezione scelta(const QStringList &codici)
{
    Selezione s;
    for (int i = 0; i < NUMERO_SEZIONI; ++i)
        s[std::size_t(i)] = SezioneProgramma{codici.value(i), !codici.value(i).isEmpty()};
    return s;
}

// A simulated remote of one kind, the data files of a few codes and a
// journal, all in a temporary folder.
class Banco
{
public:
    explicit Banco(int tipo) : tipo(tipo), sim(tipo)
    {
        QDir().mkpath(files());
        QFile versione(dir.path() + QStringLiteral("/versione.txt"));
        if (versione.open(QIODevice::WriteOnly))
            versione.write("Rudarivu: 15/12/2024,demo\n");
        for (const char *codice : {"1234", "55", "77"}) {
            QFile f(files() + "/ZV" + codice + (tipo == 1 ? ".new" : tipo == 2 ? ".dat" : ".mic"));
            if (f.open(QIODevice::WriteOnly))
                f.write(contenutoFile(tipo, codice));
        }
    }
    QString files() const { return dir.path() + QStringLiteral("/Files"); }
    QString giornale() const { return dir.path() + QStringLiteral("/giornale.sqlite"); }
    ImpostazioniIncarico impostazioni() const
    {
        ImpostazioniIncarico i;
        i.giornale = FonteGiornale(giornale());
        i.cartellaProgramma = dir.path();
        i.famiglia = famiglia;
        return i;
    }
    Resoconto programma(const QStringList &codici)
    {
        Incarico incarico(sim, ui, annulla, impostazioni());
        return incarico.programma(scelta(codici));
    }
    Resoconto ripristina(const Lavoro &lavoro)
    {
        Incarico incarico(sim, ui, annulla, impostazioni());
        return incarico.ripristina(Incarico::pianoRipristino(lavoro, dir.path()));
    }
    Lavoro registrato(const Resoconto &r)
    {
        GiornaleSqlite g(giornale());
        std::optional<Lavoro> l;
        if (!r.idRegistrato || !g.apri() || !g.cerca(*r.idRegistrato, l) || !l)
            return {};
        return *l;
    }
    QStringList nomi() const
    {
        QStringList n;
        for (int i = 0; i < NUMERO_SEZIONI; ++i)
            n << sim.nomeSezione(i);
        return n;
    }

    int tipo;
    QString famiglia; // of the window the jobs run from
    QTemporaryDir dir;
    Simulatore sim;
    InterfacciaTesto ui;
    bool annulla = false;
};

// A journal kept in memory: what the job hands to the interface, and a
// store that can refuse.
class GiornaleFinto : public Giornale
{
public:
    struct Archivio {
        QList<Lavoro> lavori;
        bool rifiuta = false;
        int aperture = 0;
    };
    explicit GiornaleFinto(Archivio &a) : m_a(a) {}
    QString descrizione() const override { return QStringLiteral("memory"); }
    bool apri() override
    {
        ++m_a.aperture;
        m_errore = m_a.rifiuta ? QStringLiteral("refused") : QString();
        return !m_a.rifiuta;
    }
    Lettura apriInLettura() override { return Lettura::Pronto; }
    QString errore() const override { return m_errore; }
    QString avviso() const override { return {}; }
    std::optional<qint64> registra(const Lavoro &lavoro) override
    {
        for (const Lavoro &l : m_a.lavori)
            if (l.uid == lavoro.uid)
                return l.id;
        Lavoro l = lavoro;
        l.id = m_a.lavori.size() + 1;
        m_a.lavori << l;
        return l.id;
    }
    std::optional<QList<Lavoro>> elenco(int, qint64, const FiltroLavori &) override { return m_a.lavori; }
    bool cerca(qint64 id, std::optional<Lavoro> &trovato) override
    {
        trovato.reset();
        for (const Lavoro &l : m_a.lavori)
            if (l.id == id)
                trovato = l;
        return true;
    }
    bool cercaUid(const QString &uid, std::optional<Lavoro> &trovato) override
    {
        trovato.reset();
        for (const Lavoro &l : m_a.lavori)
            if (l.uid == uid)
                trovato = l;
        return true;
    }
    bool provaScrittura() override { return !m_a.rifiuta; }
    void impostaAttese(int, int) override {}

private:
    Archivio &m_a;
    QString m_errore;
};

FonteGiornale fonteFinta(GiornaleFinto::Archivio &a)
{
    return FonteGiornale([&a] { return std::make_unique<GiornaleFinto>(a); }, QStringLiteral("memory"));
}

} // namespace

class TestIncarico : public QObject
{
    Q_OBJECT
private slots:
    void perTipo_data();
    void programmaVerificaERegistra_data() { perTipo_data(); }
    void programmaVerificaERegistra();
    void sezionePersaNonVerificata_data();
    void sezionePersaNonVerificata();
    void byteNonLeggibili();
    void sezioneSenzaNome();
    void tenutaDalTelecomando_data();
    void tenutaDalTelecomando();
    void verificaImpossibile();
    void istantaneaFallita();
    void senzaVerifica();
    void ripristino_data() { perTipo_data(); }
    void ripristino();
    void ripristinoRifiutaAltroTelecomando();
    void ripristinoSenzaFile();
    void giornaleNonScrivibile();
    void letturaRegistrata();
    void esitoUnico_data();
    void esitoUnico();
    void giornaleFintoRifiuta();
    void scrittureRifiutate_data() { perTipo_data(); }
    void scrittureRifiutate();
    void altroTelecomandoAllaVerifica_data() { perTipo_data(); }
    void altroTelecomandoAllaVerifica();
};

void TestIncarico::perTipo_data()
{
    QTest::addColumn<int>("tipo");
    for (int tipo = 1; tipo <= 3; ++tipo)
        QTest::newRow(QByteArray("kind ") + QByteArray::number(tipo)) << tipo;
}

// The snapshot holds what was there before the first write; the read-back
// finds what was written and what was kept; the record says all of it.
void TestIncarico::programmaVerificaERegistra()
{
    QFETCH(int, tipo);
    Banco b(tipo);
    QVERIFY(b.sim.caricaSezione(1, contenutoFile(tipo, "55")));
    const Resoconto r = b.programma({"1234", "", "", "77"});
    QCOMPARE(r.esito, Esito::Successo);
    QVERIFY(r.istantanea);
    QCOMPARE(r.prima[1].codice, nomeAtteso(tipo, "55"));
    QVERIFY(!r.prima[0].scelta && r.prima[0].codice.isEmpty());
    QCOMPARE(r.verifica, Verifica::Verificata);
    QCOMPARE(r.esitoFinale(), Esito::Successo);
    QCOMPARE(b.nomi(), (QStringList{nomeAtteso(tipo, "1234"), nomeAtteso(tipo, "55"), QString(),
                                    nomeAtteso(tipo, "77")}));

    const Lavoro l = b.registrato(r);
    QCOMPARE(l.operazione, Operazione::Programma);
    QCOMPARE(l.tipo, tipo);
    QCOMPARE(l.identificativo, b.sim.identificativo());
    // Every stage in codes; the names read are kept apart.
    QCOMPARE(l.prima, (SezioniLavoro{{"TV", ""}, {"SAT", "55"}, {"DVD/TV2", ""}, {"DDT", ""}}));
    QCOMPARE(l.scritte, (SezioniLavoro{{"TV", "1234"}, {"DDT", "77"}}));
    QCOMPARE(l.dopo, (SezioniLavoro{{"TV", "1234"}, {"SAT", "55"}, {"DVD/TV2", ""}, {"DDT", "77"}}));
    QCOMPARE(l.esito, 0);
    QCOMPARE(l.verifica, Verifica::Verificata);
    QVERIFY(haIstantanea(l));
}

void TestIncarico::sezionePersaNonVerificata_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("persa");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("diverse");
    // Kind 3 keeps its sections packed: a section lost moves the ones after
    // it and changes the mask, and the bytes there differ too.
    for (int tipo = 1; tipo <= 3; ++tipo) {
        QTest::newRow(qPrintable(QStringLiteral("kind %1, a written section").arg(tipo)))
            << tipo << 0 << "TV"
            << (tipo == 3 ? QStringList{"TV", "SAT", "configurazione"} : QStringList{"TV"});
        QTest::newRow(qPrintable(QStringLiteral("kind %1, a kept section").arg(tipo)))
            << tipo << 1 << "SAT" << (tipo == 3 ? QStringList{"SAT", "configurazione"} : QStringList{"SAT"});
    }
}

// Every frame acknowledged, and the remote still wrong: only the read-back
// sees it, names the section and turns the job into a failure.
void TestIncarico::sezionePersaNonVerificata()
{
    QFETCH(int, tipo);
    QFETCH(int, persa);
    QFETCH(QString, nome);
    QFETCH(QStringList, diverse);
    Banco b(tipo);
    QVERIFY(b.sim.caricaSezione(1, contenutoFile(tipo, "55")));
    b.sim.guasti().sezionePersaAllaChiusura = persa;
    const Resoconto r = b.programma({"1234", "", "", "77"});
    QCOMPARE(r.esito, Esito::Successo);
    QCOMPARE(r.verifica, Verifica::NonVerificata);
    QCOMPARE(r.diverse, diverse);
    QCOMPARE(r.esitoFinale(), Esito::VerificaNonRiuscita);
    QVERIFY(rigaVerifica(r).contains(nome));
    QCOMPARE(b.registrato(r).verifica, Verifica::NonVerificata);
}

// A remote that answers every read of its memory with a failed check once
// the job reads it back: the names match, the bytes are not known, and the
// job says so instead of "contiene quanto scritto".
void TestIncarico::byteNonLeggibili()
{
    Banco b(1);
    b.ui.allCambioStato = [&](const QString &testo) {
        if (testo == testoVerificaInCorso(Lingua::Italiano))
            b.sim.guasti().checksumErrataComando = 1;
    };
    const Resoconto r = b.programma({"1234"});
    QCOMPARE(r.esito, Esito::Successo);
    QCOMPARE(r.verifica, Verifica::NonVerificabile);
    QCOMPARE(r.nonLeggibili, (QStringList{"TV", "configurazione", "SAT", "DVD/TV2", "DDT"}));
    QVERIFY(r.diverse.isEmpty());
    QCOMPARE(r.letti[0].codice, QStringLiteral("ZV1234"));
    QCOMPARE(r.esitoFinale(), Esito::VerificaImpossibile);
    QCOMPARE(rigaVerifica(r),
             QStringLiteral("Impossibile verificare la programmazione: nomi verificati, byte "
                            "non leggibili (TV, configurazione, SAT, DVD/TV2, DDT)"));
}

// A section that answers whole, with bytes no name is made of, is read:
// the snapshot records it as a name not read and the job goes on, unlike a
// section whose answer was lost.
void TestIncarico::sezioneSenzaNome()
{
    Banco b(2);
    QVERIFY(b.sim.caricaSezione(1, QByteArray("ZV\x01\x02\x03") + QByteArray(200, '\x10')));
    const Resoconto r = b.programma({"1234"});
    QCOMPARE(r.esitoFinale(), Esito::Successo);
    QCOMPARE(r.verifica, Verifica::Verificata);
    QVERIFY(r.istantanea);
    QVERIFY(r.prima[1].illeggibile && !r.prima[1].nonRisposto);
    QCOMPARE(b.registrato(r).prima.value("SAT"), NOME_ILLEGGIBILE);
}

void TestIncarico::tenutaDalTelecomando_data()
{
    QTest::addColumn<int>("sezione");    // the kept section (TV is the one written)
    QTest::addColumn<int>("differenza"); // bytes added to (or taken from) the data file
    QTest::addColumn<bool>("unByte");    // one byte of the data file changed
    for (int sezione = 1; sezione < NUMERO_SEZIONI; ++sezione) {
        const QByteArray nome = nomeSezione(SEZIONI[std::size_t(sezione)]).toLatin1();
        QTest::newRow(nome + ", data file 64 bytes longer") << sezione << 64 << false;
        QTest::newRow(nome + ", data file 64 bytes shorter") << sezione << -64 << false;
        QTest::newRow(nome + ", data file of the same size, one byte changed") << sezione << 0 << true;
        QTest::newRow(nome + ", data file as the remote holds it") << sezione << 0 << false;
    }
}

// Kind 3 rewrites the whole image: a section the user did not choose goes
// back with the bytes the remote held, whatever the data file named like it
// holds now.
void TestIncarico::tenutaDalTelecomando()
{
    QFETCH(int, sezione);
    QFETCH(int, differenza);
    QFETCH(bool, unByte);
    Banco b(3);
    const QByteArray tenuta = contenutoFile(3, "55");
    QVERIFY(b.sim.caricaSezione(sezione, tenuta));
    QByteArray file = contenutoFile(3, "55", int(tenuta.size()) + differenza);
    if (unByte)
        file[100] = char(file[100] ^ 0x40);
    QFile f(b.files() + "/ZV55.mic");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    const Resoconto r = b.programma({"1234"});
    QCOMPARE(r.esitoFinale(), Esito::Successo);
    QCOMPARE(r.verifica, Verifica::Verificata);
    // The image at the remote's origin: the four sizes, then the sections in
    // their order (the empty ones take no room).
    const QByteArray m = b.sim.memoria();
    const auto dimensione = [&](int i) {
        return quint8(m[0x6100 + 2 * i]) | quint8(m[0x6100 + 2 * i + 1]) << 8;
    };
    int inizio = 0x6100 + 8;
    for (int i = 0; i < sezione; ++i)
        inizio += dimensione(i);
    QCOMPARE(dimensione(sezione), int(tenuta.size()));
    QCOMPARE(m.mid(inizio, dimensione(sezione)), tenuta);
}

// The remote taken away before the read-back: the job says it could not
// verify, and why, instead of success.
void TestIncarico::verificaImpossibile()
{
    Banco b(2);
    b.ui.allCambioStato = [&](const QString &testo) {
        if (testo == testoVerificaInCorso(Lingua::Italiano))
            b.sim.guasti().scollegato = true;
    };
    const Resoconto r = b.programma({"1234"});
    QCOMPARE(r.esito, Esito::Successo);
    QCOMPARE(r.verifica, Verifica::NonVerificabile);
    QCOMPARE(r.esitoVerifica, Esito::ProgrammatoreNonCollegato);
    QCOMPARE(r.esitoFinale(), Esito::VerificaImpossibile);
    QCOMPARE(rigaVerifica(r),
             QStringLiteral("Impossibile verificare la programmazione: Programmatore non collegato"));
    QCOMPARE(b.registrato(r).verifica, Verifica::NonVerificabile);
}

// A snapshot that cannot be read stops the job before its first write: the
// same run without the snapshot would have written over codes nobody saved.
void TestIncarico::istantaneaFallita()
{
    Banco b(1);
    QVERIFY(b.sim.caricaSezione(1, contenutoFile(1, "55")));
    // A remote like this one, read: its last two frames are the name
    // request's announcement and command, which come right after the
    // detection, where the job's snapshot reads. The remote in front refuses
    // them, once.
    Simulatore uguale(1);
    Selezione letti;
    QCOMPARE(leggiTelecomando(uguale, b.ui, b.annulla, letti), Esito::LetturaEseguita);
    const int n = uguale.frameRicevuti();
    b.sim.guasti().rifiutoAlFrame = {n - 2, n - 1};
    const QByteArray memoria = b.sim.memoria();
    const Resoconto r = b.programma({"1234"});
    QCOMPARE(r.esito, Esito::ErroreDati);
    QVERIFY(!r.istantanea);
    QVERIFY(b.sim.memoria() == memoria);
    QVERIFY(!haIstantanea(b.registrato(r)));

    // The bare run, which takes no snapshot, writes with the same fault.
    QCOMPARE(programmaTelecomando(b.sim, b.ui, b.annulla, scelta({"1234"}), b.files()), Esito::Successo);
    QCOMPARE(b.sim.nomeSezione(0), nomeAtteso(1, "1234"));
}

// Verification off: the lost section goes unseen, as the setting asks, and
// the record says the job was not verified.
void TestIncarico::senzaVerifica()
{
    Banco b(1);
    b.sim.guasti().sezionePersaAllaChiusura = 0;
    Incarico incarico(b.sim, b.ui, b.annulla, [&] {
        ImpostazioniIncarico i = b.impostazioni();
        i.verifica = false;
        return i;
    }());
    const Resoconto r = incarico.programma(scelta({"1234"}));
    QCOMPARE(r.esitoFinale(), Esito::Successo);
    QCOMPARE(r.verifica, Verifica::Nessuna);
    QVERIFY(r.istantanea);
    QVERIFY(rigaVerifica(r).isEmpty());
    QVERIFY(b.registrato(r).dopo.isEmpty());
}

// A restore writes back what the remote held before a job, to the same
// remote, and is itself snapshotted, verified and recorded.
void TestIncarico::ripristino()
{
    QFETCH(int, tipo);
    Banco b(tipo);
    QCOMPARE(b.programma({"1234", "55"}).esitoFinale(), Esito::Successo);
    const QStringList primaDelLavoro = b.nomi();
    b.famiglia = QStringLiteral("Vintra - BestVintra");
    const Resoconto sovrascritto = b.programma({"77", "77"});
    QCOMPARE(sovrascritto.esitoFinale(), Esito::Successo);
    QVERIFY(b.nomi() != primaDelLavoro);

    const Lavoro lavoro = b.registrato(sovrascritto);
    QVERIFY(haIstantanea(lavoro));
    QCOMPARE(lavoro.famiglia, QStringLiteral("Vintra - BestVintra"));
    // The history window and vardo-cli know no family of their own.
    b.famiglia.clear();
    const PianoRipristino piano = Incarico::pianoRipristino(lavoro, b.dir.path());
    QVERIFY(piano.possibile());
    QCOMPARE(piano.dascrivere, (SezioniLavoro{{"TV", "1234"}, {"SAT", "55"}}));
    QCOMPARE(piano.nonRipristinabili, (QStringList{"DVD/TV2 (empty before)", "DDT (empty before)"}));

    const Resoconto r = b.ripristina(lavoro);
    QCOMPARE(r.esito, Esito::Successo);
    QCOMPARE(r.verifica, Verifica::Verificata);
    // The sections empty before are empty still: the snapshot holds again.
    QVERIFY(r.nonRipristinabili.isEmpty());
    QCOMPARE(r.esitoFinale(), Esito::Successo);
    QCOMPARE(b.nomi(), primaDelLavoro);
    const Lavoro ripristino = b.registrato(r);
    QCOMPARE(ripristino.operazione, Operazione::Ripristina);
    // The record keeps the same outcome the front end was given.
    QCOMPARE(ripristino.esito, codice(r.esitoFinale()));
    QVERIFY(ripristino.diverse.isEmpty());
    QCOMPARE(ripristino.scritte, (SezioniLavoro{{"TV", "1234"}, {"SAT", "55"}}));
    QCOMPARE(ripristino.prima.value("TV"), QString("77"));
    // The same remote as the job it undid, of the same family.
    QCOMPARE(ripristino.famiglia, QStringLiteral("Vintra - BestVintra"));
}

// Another remote in front (another identification, or another kind): nothing
// is written and the job says why.
void TestIncarico::ripristinoRifiutaAltroTelecomando()
{
    Banco b(1);
    QCOMPARE(b.programma({"1234"}).esitoFinale(), Esito::Successo);
    const Lavoro lavoro = b.registrato(b.programma({"77"}));

    b.sim.impostaIdentificativo(QStringLiteral("QRN02A99"));
    const QByteArray memoria = b.sim.memoria();
    const Resoconto r = b.ripristina(lavoro);
    QCOMPARE(r.esito, Esito::TelecomandoDiverso);
    QCOMPARE(r.esitoFinale(), Esito::TelecomandoDiverso);
    QVERIFY(b.sim.memoria() == memoria);
    QCOMPARE(b.registrato(r).esito, codice(Esito::TelecomandoDiverso));

    Banco altro(2);
    const QByteArray memoriaAltro = altro.sim.memoria();
    Incarico incarico(altro.sim, altro.ui, altro.annulla, altro.impostazioni());
    QCOMPARE(incarico.ripristina(Incarico::pianoRipristino(lavoro, b.dir.path())).esito,
             Esito::TelecomandoDiverso);
    QVERIFY(altro.sim.memoria() == memoriaAltro);
}

// A section whose data file is gone is named and left alone; the others are
// written back.
void TestIncarico::ripristinoSenzaFile()
{
    Banco b(2);
    QCOMPARE(b.programma({"1234", "55"}).esitoFinale(), Esito::Successo);
    const Lavoro lavoro = b.registrato(b.programma({"77", "77"}));
    QVERIFY(QFile::remove(b.files() + "/ZV55.dat"));
    const Resoconto r = b.ripristina(lavoro);
    // SAT keeps the job's code: the restore did not restore, and says where.
    QCOMPARE(r.nonRipristinabili, (QStringList{"SAT (no data file)"}));
    QCOMPARE(r.esitoFinale(), Esito::RipristinoIncompleto);
    QCOMPARE(b.registrato(r).esito, codice(Esito::RipristinoIncompleto));
    QCOMPARE(r.sezioniInCausa(), QStringList{"SAT"});
    QCOMPARE(b.registrato(r).diverse, QStringList{"SAT"});
    QCOMPARE(b.nomi().mid(0, 2), (QStringList{nomeAtteso(2, "1234"), nomeAtteso(2, "77")}));

    // A record with no snapshot (a read) has nothing to write back: the
    // remote is not touched.
    Lavoro lettura = lavoro;
    lettura.operazione = Operazione::Leggi;
    const QByteArray memoria = b.sim.memoria();
    const Resoconto rifiutato = b.ripristina(lettura);
    QCOMPARE(rifiutato.esitoFinale(), Esito::NienteDaRipristinare);
    QVERIFY(!rifiutato.idRegistrato);
    QVERIFY(b.sim.memoria() == memoria);
}

// The job never fails because of the journal; it says why it was not
// recorded.
void TestIncarico::giornaleNonScrivibile()
{
    Banco b(3);
    QDir().mkpath(b.giornale());
    const Resoconto r = b.programma({"1234"});
    QCOMPARE(r.esitoFinale(), Esito::Successo);
    QVERIFY(!r.idRegistrato);
    QVERIFY(!r.erroreGiornale.isEmpty());
    QCOMPARE(b.sim.nomeSezione(0), nomeAtteso(3, "1234"));
}

// A read is recorded with what it found, an empty section apart from one
// whose name could not be read.
void TestIncarico::letturaRegistrata()
{
    Banco b(1);
    QVERIFY(b.sim.caricaSezione(0, contenutoFile(1, "1234")));
    // The window the read runs from says nothing of the remote in front.
    b.famiglia = QStringLiteral("NewQuarn");
    Incarico incarico(b.sim, b.ui, b.annulla, b.impostazioni());
    const Resoconto r = incarico.leggi();
    QCOMPARE(r.esito, Esito::LetturaEseguita);
    const Lavoro l = b.registrato(r);
    QCOMPARE(l.operazione, Operazione::Leggi);
    QVERIFY(l.famiglia.isEmpty());
    QCOMPARE(l.dopo, (SezioniLavoro{{"TV", "1234"}, {"SAT", ""}, {"DVD/TV2", ""}, {"DDT", ""}}));
    QVERIFY(l.prima.isEmpty());
    QVERIFY(!haIstantanea(l));
}

// Every way a program ends, each with one outcome: the one the front ends
// show and act on (Resoconto::esitoFinale), the one the record keeps, and the
// first line every front end prints; what the remote holds afterwards
// agrees with it.
void TestIncarico::esitoUnico_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<Esito>("esito");
    QTest::addColumn<Verifica>("verifica");
    QTest::addColumn<bool>("scritto"); // TV holds the code afterwards
    QTest::newRow("verified") << "pulito" << Esito::Successo << Verifica::Verificata << true;
    QTest::newRow("not verified") << "persa" << Esito::VerificaNonRiuscita << Verifica::NonVerificata
                                  << false;
    QTest::newRow("could not verify")
        << "staccato" << Esito::VerificaImpossibile << Verifica::NonVerificabile << true;
    QTest::newRow("cancelled before writing")
        << "annullato" << Esito::Annullata << Verifica::Nessuna << false;
    QTest::newRow("interrupted") << "interrotto" << Esito::Interrotta << Verifica::Nessuna << false;
    // A close request once writing has begun waits for the job.
    QTest::newRow("closed while writing") << "chiuso" << Esito::Successo << Verifica::Verificata << true;
}

void TestIncarico::esitoUnico()
{
    QFETCH(QString, caso);
    QFETCH(Esito, esito);
    QFETCH(Verifica, verifica);
    QFETCH(bool, scritto);
    Banco b(2);
    GiornaleFinto::Archivio archivio;
    ImpostazioniIncarico i = b.impostazioni();
    i.giornale = fonteFinta(archivio);
    if (caso == "persa")
        b.sim.guasti().sezionePersaAllaChiusura = 0;
    b.ui.allCambioStato = [&](const QString &testo) {
        if (caso == "staccato" && testo == testoVerificaInCorso(Lingua::Italiano))
            b.sim.guasti().scollegato = true;
        if (caso == "annullato" && testo.startsWith("Sincronizzazione"))
            b.ui.chiusura = true;
        // Once the section is erased and its writes start.
        if ((caso == "interrotto" || caso == "chiuso") && testo.startsWith("Programmazione del blocco")) {
            b.ui.chiusura = true;
            b.ui.arresto = caso == "interrotto";
        }
    };
    QVERIFY(b.sim.caricaSezione(0, contenutoFile(2, "55")));
    const QByteArray prima = b.sim.memoria();
    Incarico incarico(b.sim, b.ui, b.annulla, i);
    const Resoconto r = incarico.programma(scelta({"1234"}));
    QCOMPARE(r.esitoFinale(), esito);
    QCOMPARE(r.verifica, verifica);
    QCOMPARE(righeEsito(r).first().section(" (", 0, 0).section(": ", 0, 0),
             messaggiEsito(esito).section(": ", 0, 0));
    QCOMPARE(b.sim.nomeSezione(0) == nomeAtteso(2, "1234"), scritto);
    if (caso == "annullato")
        QVERIFY(b.sim.memoria() == prima);
    if (caso == "interrotto")
        QVERIFY(b.sim.memoria() != prima);

    QCOMPARE(archivio.lavori.size(), 1);
    const Lavoro &l = archivio.lavori.first();
    QCOMPARE(l.esito, codice(esito));
    QCOMPARE(l.verifica, verifica);
    QVERIFY(!l.uid.isEmpty());
    QCOMPARE(l.uid, r.uid);
    QCOMPARE(l.versioneCatalogo, QStringLiteral("15/12/2024"));
    QCOMPARE(l.diverse, r.sezioniInCausa());
    // What the remote held before is kept whenever writing began, so that a
    // restore can undo it.
    QCOMPARE(haIstantanea(l), caso != "annullato");
    QCOMPARE(l.scritte.contains("TV"), r.esito == Esito::Successo);
}

// A journal that refuses the record: the job ends as it would, says why it
// was not recorded, and each job opens the journal once.
void TestIncarico::giornaleFintoRifiuta()
{
    Banco b(1);
    GiornaleFinto::Archivio archivio;
    archivio.rifiuta = true;
    ImpostazioniIncarico i = b.impostazioni();
    i.giornale = fonteFinta(archivio);
    Incarico incarico(b.sim, b.ui, b.annulla, i);
    const Resoconto r = incarico.programma(scelta({"1234"}));
    QCOMPARE(r.esitoFinale(), Esito::Successo);
    QVERIFY(!r.idRegistrato);
    QCOMPARE(r.erroreGiornale, QStringLiteral("refused"));
    QCOMPARE(archivio.aperture, 1);
    QVERIFY(archivio.lavori.isEmpty());
}

// A remote that refuses every write: the job fails with the run's code and
// its record says nothing was written, only what was asked.
void TestIncarico::scrittureRifiutate()
{
    QFETCH(int, tipo);
    Banco b(tipo);
    GiornaleFinto::Archivio archivio;
    ImpostazioniIncarico i = b.impostazioni();
    i.giornale = fonteFinta(archivio);
    b.sim.guasti().scritturaRifiutataBlocco = 0;
    b.sim.guasti().scritturaRifiutataSempre = true;
    Incarico incarico(b.sim, b.ui, b.annulla, i);
    const Resoconto r = incarico.programma(scelta({"1234"}));
    QVERIFY(r.esito != Esito::Successo);
    QCOMPARE(r.esitoFinale(), r.esito);
    QCOMPARE(archivio.lavori.size(), 1);
    QVERIFY(archivio.lavori.first().scritte.isEmpty());
    QCOMPARE(archivio.lavori.first().scelte, (SezioniLavoro{{"TV", "1234"}}));
    QCOMPARE(archivio.lavori.first().esito, codice(r.esito));
}

// Another remote of the same kind in front when the read-back starts: what
// it holds says nothing of the one written, so the job could not verify.
void TestIncarico::altroTelecomandoAllaVerifica()
{
    QFETCH(int, tipo);
    Banco b(tipo);
    b.ui.allCambioStato = [&](const QString &testo) {
        if (testo == testoVerificaInCorso(Lingua::Italiano))
            b.sim.impostaIdentificativo(tipo == 3 ? QStringLiteral("QRN03A99") : QStringLiteral("QRN02A99"));
    };
    const Resoconto r = b.programma({"1234"});
    QCOMPARE(r.esito, Esito::Successo);
    QCOMPARE(r.verifica, Verifica::NonVerificabile);
    QCOMPARE(r.esitoVerifica, Esito::TelecomandoDiverso);
    QCOMPARE(r.esitoFinale(), Esito::VerificaImpossibile);
}

QTEST_GUILESS_MAIN(TestIncarico)
#include "test_incarico.moc"
