// The job journal against real files: what goes in comes out, newest first;
// files that cannot hold a journal are refused or set aside; writers that
// share one file (threads holding it, several processes, one killed half way)
// lose nothing.
#include "common/Traduzione.h"
#include "journal/GiornaleSqlite.h"
#include "journal/PaginaElenco.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <csignal>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vardo;

namespace
{

Lavoro esempio(int n)
{
    Lavoro l;
    l.uid = QStringLiteral("esempio-%1").arg(n);
    l.ora = QDateTime(QDate(2026, 12, 15), QTime(18, 30, 0, 250), QTimeZone::utc()).addSecs(n);
    l.operazione = Operazione::Programma;
    l.versioneCatalogo = QStringLiteral("2026-12-01");
    l.marca = QStringLiteral("Pèrgola\tTV");
    l.modello = QStringLiteral("X-%1\n\"a\"").arg(n);
    l.voce = 4711 + n;
    l.tipo = 2;
    l.identificativo = QStringLiteral("V2 01.02");
    l.prima = {{QStringLiteral("TV"), QStringLiteral("ZV10")}, {QStringLiteral("SAT"), QString()}};
    l.scelte = {{QStringLiteral("TV"), QStringLiteral("1234")},
                {QStringLiteral("DDT"), QStringLiteral("77")}};
    l.scritte = {{QStringLiteral("TV"), QStringLiteral("ZV1234")},
                 {QStringLiteral("DDT"), QStringLiteral("ZV77")}};
    l.dopo = {{QStringLiteral("TV"), QStringLiteral("ZV1234")},
              {QStringLiteral("SAT"), QString()},
              {QStringLiteral("DVD/TV2"), QString()},
              {QStringLiteral("DDT"), QString()}};
    l.esito = 0;
    l.verifica = Verifica::NonVerificata;
    l.durataMs = 1234 + n;
    l.fileTraccia = QStringLiteral("/tmp/job %1.trace").arg(n);
    l.famiglia = QStringLiteral("Vintra - BestVintra");
    return l;
}

// SHA-256 of the file's bytes, or an empty array if it cannot be opened. An existing file of zero
// bytes still gives a 32-byte digest, so comparing two results also notices a file that appeared
// or vanished.
QByteArray impronta(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Holds the journal's write lock from another connection, in another thread,
// for `perMs`, as a second program in the middle of its write would.
class Detentore
{
public:
    // Returns only once the thread has tried to take the lock, so the caller can rely on preso()
    // straight away; the hold of perMs runs from that moment. The connection name is fixed, so
    // only one holder may exist at a time.
    Detentore(const QString &percorso, int perMs)
    {
        m_thread = std::thread([this, percorso, perMs] {
            {
                // A Qt SQL connection belongs to the thread that created it, so it is added, used
                // and removed in here. The inner block destroys db and the query first, because
                // removeDatabase must not find them still using the connection.
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("detentore"));
                db.setDatabaseName(percorso);
                db.open();
                QSqlQuery q(db);
                // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first
                // write and block nobody. The result is stored before the semaphore is released,
                // so the constructor's thread reads a settled value.
                m_preso = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
                m_pronto.release();
                QThread::msleep(perMs);
                q.exec(QStringLiteral("COMMIT"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("detentore"));
        });
        m_pronto.acquire();
    }
    // Blocks until the hold is over and the connection is gone, so leaving the holder's scope
    // means the lock is free.
    ~Detentore() { m_thread.join(); }
    bool preso() const { return m_preso; }

private:
    // Started in the constructor's body and not in its initialiser list: the semaphore and the
    // flag are declared after it and must exist before the thread uses them.
    std::thread m_thread;
    QSemaphore m_pronto;
    bool m_preso = false;
};

} // namespace

class TestGiornale : public QObject
{
    Q_OBJECT
private slots:
    // The messages read here are the English ones.
    void initTestCase() { QVERIFY(vardo::impostaTraduzione(vardo::Lingua::Inglese)); }
    void init();
    void andataRitorno();
    void dalPiuRecente();
    void lavoroMancante();
    void percorsiRifiutati_data();
    void percorsiRifiutati();
    void cartellaDiSolaLettura();
    void fileDanneggiatoMessoDaParte_data();
    void fileDanneggiatoMessoDaParte();
    void schemaPiuNuovoIntatto_data();
    void schemaPiuNuovoIntatto();
    void segniNelPercorso();
    void occupatoDaUnAltro();
    void occupatoTroppoALungo();
    void processiConcorrenti();
    void apertureConcorrenti();
    void scrittoreUcciso();
    void migrazioneDallaVersione1();
    void migrazioneDallaVersione2();
    void registraIdempotente();
    void numeriMaiRiusati_data();
    void numeriMaiRiusati();
    void testiComeSalvati();

private:
    // Path of a name inside the current test's folder, valid only after init(). Callers append
    // "-wal" to it, the name SQLite gives a database's write-ahead log.
    QString file(const QString &nome = QStringLiteral("giornale.sqlite")) const
    {
        return m_dir->filePath(nome);
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and each data row, so every one starts in an empty
// folder; replacing the pointer deletes the previous folder.
void TestGiornale::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestGiornale::andataRitorno()
{
    GiornaleSqlite g(file(QStringLiteral("nuova/cartella/giornale.sqlite")));
    QVERIFY2(g.apri(), qPrintable(g.errore()));
    QVERIFY(g.avviso().isEmpty());
    Lavoro pieno = esempio(1);
    Lavoro vuoto; // a job that never reached the remote: nothing known
    vuoto.uid = QStringLiteral("vuoto");
    vuoto.ora = pieno.ora;
    vuoto.operazione = Operazione::Ripristina;
    vuoto.esito = 7;
    const std::optional<qint64> a = g.registra(pieno);
    const std::optional<qint64> b = g.registra(vuoto);
    QVERIFY(a && b && *a != *b);

    // Read back through a second connection, as another program would.
    GiornaleSqlite altro(g.percorso());
    QVERIFY(altro.apri());
    std::optional<Lavoro> letto;
    QVERIFY(altro.cerca(*a, letto));
    QVERIFY(letto);
    pieno.id = *a;
    QCOMPARE(letto->ora, pieno.ora);
    QCOMPARE(letto->prima, pieno.prima); // an empty section stays apart from an absent one
    QCOMPARE(letto->dopo, pieno.dopo);
    QVERIFY(*letto == pieno);
    QVERIFY(altro.cerca(*b, letto));
    vuoto.id = *b;
    QVERIFY(letto && *letto == vuoto);
    QVERIFY(!letto->voce);
}

void TestGiornale::dalPiuRecente()
{
    GiornaleSqlite g(file());
    QVERIFY(g.apri());
    QList<qint64> ids;
    for (int i = 0; i < 7; ++i)
        ids.prepend(g.registra(esempio(i)).value_or(-1));
    const std::optional<QList<Lavoro>> tutti = g.elenco(0);
    QVERIFY(tutti);
    QList<qint64> letti;
    for (const Lavoro &l : *tutti)
        letti << l.id;
    QCOMPARE(letti, ids);
    QCOMPARE(tutti->first().modello, esempio(6).modello);

    // Pages of three, each starting below the last id of the one before.
    QList<qint64> pagine;
    qint64 prima = 0;
    for (;;) {
        const std::optional<QList<Lavoro>> pagina = g.elenco(3, prima);
        QVERIFY(pagina && pagina->size() <= 3);
        if (pagina->isEmpty())
            break;
        for (const Lavoro &l : *pagina)
            pagine << l.id;
        prima = pagina->last().id;
    }
    QCOMPARE(pagine, ids);
}

void TestGiornale::lavoroMancante()
{
    GiornaleSqlite g(file());
    QVERIFY(g.apri());
    const qint64 id = g.registra(esempio(0)).value_or(-1);
    std::optional<Lavoro> l;
    QVERIFY(g.cerca(id + 1, l));
    QVERIFY(!l);
    QVERIFY(g.errore().isEmpty());
    QVERIFY(g.cerca(id, l));
    QVERIFY(l);
}

void TestGiornale::percorsiRifiutati_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("parola"); // what the message must say
    QTest::newRow("empty") << QString() << "empty";
    QTest::newRow("blank") << "  "
                           << "empty";
    QTest::newRow("folder") << "@cartella"
                            << "folder";
    QTest::newRow("FIFO") << "@fifo"
                          << "regular file";
    QTest::newRow("link to nothing") << "@rotto"
                                     << "link";
    QTest::newRow("loop of links") << "@anello"
                                   << "link";
}

void TestGiornale::percorsiRifiutati()
{
    QFETCH(QString, nome);
    QFETCH(QString, parola);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("cartella")));
    QCOMPARE(mkfifo(QFile::encodeName(file(QStringLiteral("fifo"))).constData(), 0600), 0);
    QVERIFY(QFile::link(file(QStringLiteral("nessuno")), file(QStringLiteral("rotto"))));
    QVERIFY(QFile::link(file(QStringLiteral("anello")), file(QStringLiteral("anello"))));
    const QString percorso = nome.startsWith('@') ? file(nome.mid(1)) : nome;

    GiornaleSqlite g(percorso);
    QVERIFY(!g.apri());
    QVERIFY2(g.errore().contains(parola), qPrintable(g.errore()));
    QVERIFY(!g.registra(esempio(0)));
    QVERIFY(!g.elenco(0));
    // A reader and doctor's checks say the same.
    GiornaleSqlite lettore(percorso);
    QVERIFY(lettore.apriInLettura() != Giornale::Lettura::Pronto);
    QVERIFY2(lettore.errore().contains(parola), qPrintable(lettore.errore()));
    QVERIFY(lettore.esamina() != Giornale::Lettura::Pronto);
    QVERIFY2(lettore.errore().contains(parola), qPrintable(lettore.errore()));
    // Refused as they are: nothing created, renamed or written beside them.
    QStringList dopo = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    dopo.sort();
    QCOMPARE(dopo, (QStringList{"anello", "cartella", "fifo", "rotto"}));
    QVERIFY(QDir(file(QStringLiteral("cartella"))).isEmpty());
}

void TestGiornale::cartellaDiSolaLettura()
{
    // A folder where no file can be created, whoever runs the test (root
    // ignores permission bits, not /proc's rules).
    QStringList cartelle{QStringLiteral("/proc/self")};
    if (geteuid() != 0) {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("chiusa")));
        QVERIFY(QFile::setPermissions(file(QStringLiteral("chiusa")), QFile::ReadOwner | QFile::ExeOwner));
        cartelle << file(QStringLiteral("chiusa"));
    }
    for (const QString &cartella : cartelle) {
        GiornaleSqlite g(QDir(cartella).filePath(QStringLiteral("giornale.sqlite")));
        QVERIFY(!g.apri());
        QVERIFY2(g.errore().contains(QStringLiteral("read-only")), qPrintable(g.errore()));
        QVERIFY(!g.errore().contains(QStringLiteral("locked")));
    }
}

void TestGiornale::fileDanneggiatoMessoDaParte_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::newRow("text") << QByteArray("these are not the jobs you are looking for\n").repeated(200);
    // The length of 16 takes in the terminating zero after the 15 characters, which is part of
    // SQLite's file signature. Without it the header would not match and this row would be just
    // another text file.
    QByteArray intestazione("SQLite format 3", 16);
    QTest::newRow("SQLite header, garbage pages") << intestazione + QByteArray(8192, '\xA5');
    QByteArray casuale(4096, 0);
    for (int i = 0; i < casuale.size(); ++i)
        casuale[i] = char((i * 7919 + 13) >> 3);
    QTest::newRow("binary") << casuale;
}

void TestGiornale::fileDanneggiatoMessoDaParte()
{
    QFETCH(QByteArray, contenuto);
    const QByteArray registro = QByteArray("left over by the damaged journal").repeated(20);
    for (const auto &[nome, byte] : {std::pair{file(), contenuto}, std::pair{file() + "-wal", registro}}) {
        QFile f(nome);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(byte);
    }
    GiornaleSqlite g(file());
    QVERIFY2(g.apri(), qPrintable(g.errore()));
    QVERIFY2(g.avviso().contains(QStringLiteral("set aside")), qPrintable(g.avviso()));
    QVERIFY(g.registra(esempio(0)));

    // The old bytes are kept, under a new name the message gives.
    const QStringList messi = QDir(m_dir->path())
                                  .entryList({QStringLiteral("giornale.sqlite.damaged-*")})
                                  .filter(QRegularExpression("\\d$"));
    QCOMPARE(messi.size(), 1);
    QVERIFY(g.avviso().contains(messi.first()));
    QFile vecchio(file(messi.first()));
    QVERIFY(vecchio.open(QIODevice::ReadOnly));
    QCOMPARE(vecchio.readAll(), contenuto);
    // Its write-ahead log goes with it, never into the fresh journal.
    QFile vecchioRegistro(file(messi.first()) + "-wal");
    QVERIFY(vecchioRegistro.open(QIODevice::ReadOnly));
    QCOMPARE(vecchioRegistro.readAll(), registro);

    // Told once: the fresh journal opens quietly and holds the job.
    GiornaleSqlite poi(file());
    QVERIFY(poi.apri());
    QVERIFY(poi.avviso().isEmpty());
    QCOMPARE(poi.elenco(0).value_or(QList<Lavoro>{}).size(), 1);
}

void TestGiornale::schemaPiuNuovoIntatto_data()
{
    QTest::addColumn<bool>("wal");
    QTest::newRow("rollback journal") << false;
    // A newer program killed with its last jobs still in the write-ahead log:
    // folding the log in would be a write too.
    QTest::newRow("write-ahead log not folded in") << true;
}

void TestGiornale::schemaPiuNuovoIntatto()
{
    QFETCH(bool, wal);
    const auto crea = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("futuro"));
        db.setDatabaseName(file());
        bool ok = db.open();
        QSqlQuery q(db);
        if (wal)
            ok = ok && q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && q.next() &&
                 q.value(0).toString() == QLatin1String("wal");
        ok = ok && q.exec(QStringLiteral("CREATE TABLE lavori (id INTEGER PRIMARY KEY, futuro TEXT)")) &&
             q.exec(QStringLiteral("INSERT INTO lavori (futuro) VALUES ('x')")) &&
             q.exec(QStringLiteral("PRAGMA user_version = %1").arg(GiornaleSqlite::VERSIONE_SCHEMA + 1));
        return ok;
    };
    if (wal) {
        // The child ends without closing: its log stays as it was.
        const pid_t figlio = fork();
        if (figlio == 0)
            _exit(crea() ? 0 : 1);
        int stato = 0;
        QCOMPARE(waitpid(figlio, &stato, 0), figlio);
        QVERIFY(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
        QVERIFY(QFileInfo(file() + "-wal").size() > 0);
    } else {
        QVERIFY(crea());
        QSqlDatabase::database(QStringLiteral("futuro")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("futuro"));
    }
    const QByteArray prima = impronta(file());
    const QByteArray registroPrima = impronta(file() + "-wal");
    QVERIFY(!prima.isEmpty());

    {
        GiornaleSqlite g(file());
        QVERIFY(!g.apri());
        QVERIFY2(g.errore().contains(QStringLiteral("newer")), qPrintable(g.errore()));
        QVERIFY(!g.registra(esempio(0)));
    }
    QCOMPARE(impronta(file()), prima);
    QCOMPARE(impronta(file() + "-wal"), registroPrima);
    QVERIFY(QDir(m_dir->path()).entryList({QStringLiteral("*damaged*")}).isEmpty());
}

// A path is text, not a pattern: the %2 and %3 in a folder's name stay as
// they are in the message, and the versions land where they belong.
void TestGiornale::segniNelPercorso()
{
    const QString percorso = file(QStringLiteral("negozio %3 e %2/giornale %1.sqlite"));
    {
        GiornaleSqlite g(percorso);
        QVERIFY2(g.apri(), qPrintable(g.errore()));
        QVERIFY(g.registra(esempio(1)));
    }
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(60));
    // The header's user_version, far ahead.
    QCOMPARE(f.write(QByteArray::fromHex("00000063")), 4);
    f.close();
    GiornaleSqlite g(percorso);
    QVERIFY(!g.apri());
    QCOMPARE(g.errore(), QStringLiteral("the journal ") + percorso +
                             QStringLiteral(" was written by a newer version of vardo (journal version 99, "
                                            "this program knows up to %1); it is left untouched")
                                 .arg(GiornaleSqlite::VERSIONE_SCHEMA));
}

void TestGiornale::occupatoDaUnAltro()
{
    GiornaleSqlite g(file());
    // SQLite's own wait is much shorter than the other writer's hold: the
    // journal's retries carry the write through.
    g.impostaAttese(50, 30000);
    QVERIFY(g.apri());
    Detentore altro(file(), 700);
    QVERIFY(altro.preso());
    const std::optional<qint64> id = g.registra(esempio(0));
    QVERIFY2(id, qPrintable(g.errore()));
    std::optional<Lavoro> l;
    QVERIFY(g.cerca(*id, l) && l);
}

void TestGiornale::occupatoTroppoALungo()
{
    GiornaleSqlite g(file());
    g.impostaAttese(20, 200);
    QVERIFY(g.apri());
    {
        Detentore altro(file(), 1500);
        QVERIFY(altro.preso());
        QVERIFY(!g.registra(esempio(0)));
        QVERIFY2(g.errore().contains(QStringLiteral("busy")), qPrintable(g.errore()));
        QVERIFY(!g.errore().contains(QStringLiteral("locked")));
    }
    // The journal is usable again once the other writer is done.
    QVERIFY(g.registra(esempio(1)));
    QCOMPARE(g.elenco(0).value_or(QList<Lavoro>{}).size(), 1);
}

void TestGiornale::processiConcorrenti()
{
    constexpr int PROCESSI = 3;
    constexpr int RECORD = 150;
    std::vector<std::unique_ptr<QProcess>> scrittori;
    for (int p = 0; p < PROCESSI; ++p) {
        scrittori.push_back(std::make_unique<QProcess>());
        scrittori.back()->start(QStringLiteral(VARDO_SCRITTORE),
                                {file(), QString::number(RECORD), QStringLiteral("p%1").arg(p)});
    }
    QSet<qint64> idStampati;
    for (auto &s : scrittori) {
        QVERIFY(s->waitForFinished(240000));
        // Read once: the message of a QVERIFY2 is evaluated whether or not
        // it fails.
        const QByteArray errore = s->readAllStandardError();
        QVERIFY2(s->exitCode() == 0 && errore.isEmpty(), errore.constData());
        for (const QByteArray &riga : s->readAllStandardOutput().split('\n'))
            if (!riga.isEmpty())
                idStampati.insert(riga.toLongLong());
    }
    QCOMPARE(idStampati.size(), PROCESSI * RECORD);

    GiornaleSqlite g(file());
    QVERIFY(g.apri());
    const QList<Lavoro> tutti = g.elenco(0).value_or(QList<Lavoro>{});
    QCOMPARE(tutti.size(), PROCESSI * RECORD);
    QSet<QString> identificativi;
    QSet<qint64> ids;
    for (const Lavoro &l : tutti) {
        identificativi.insert(l.identificativo);
        ids.insert(l.id);
    }
    QCOMPARE(ids, idStampati);
    for (int p = 0; p < PROCESSI; ++p)
        for (int i = 0; i < RECORD; ++i)
            QVERIFY(identificativi.contains(QStringLiteral("p%1-%2").arg(p).arg(i)));
}

// Jobs of processes of their own, several at once, as dealers' vardo-cli
// runs are: each writer checks the file (read without locks) while others
// record and close, folding their log into it. None may take the file for
// damaged, and every job is there once.
void TestGiornale::apertureConcorrenti()
{
    {
        GiornaleSqlite g(file());
        QVERIFY(g.apri());
        for (int i = 0; i < 200; ++i)
            QVERIFY(g.registra(esempio(1000 + i)));
    }
    constexpr int FILE_PARALLELE = 4;
    constexpr int GIRI = 15;
    std::vector<std::thread> fili;
    QAtomicInt falliti = 0;
    std::mutex perche;
    QStringList motivi;
    for (int f = 0; f < FILE_PARALLELE; ++f)
        fili.emplace_back([&, f] {
            for (int giro = 0; giro < GIRI; ++giro) {
                QProcess s;
                s.start(QStringLiteral(VARDO_SCRITTORE),
                        {file(), QStringLiteral("1"), QStringLiteral("a%1-%2").arg(f).arg(giro)});
                const bool finito = s.waitForFinished(60000);
                const QByteArray errore = s.readAllStandardError();
                if (!finito || s.exitCode() != 0 || !errore.isEmpty()) {
                    falliti.ref();
                    const std::lock_guard<std::mutex> tieni(perche);
                    motivi << QStringLiteral("exit %1: %2").arg(s.exitCode()).arg(QString::fromUtf8(errore));
                }
            }
        });
    for (std::thread &t : fili)
        t.join();
    QVERIFY2(falliti.loadRelaxed() == 0, qPrintable(motivi.join(u'\n')));
    QVERIFY(
        QDir(m_dir->path()).entryList({QStringLiteral("*damaged*"), QStringLiteral("*foreign*")}).isEmpty());
    GiornaleSqlite g(file());
    QVERIFY(g.apri());
    QVERIFY(g.avviso().isEmpty());
    QCOMPARE(g.elenco(0).value_or(QList<Lavoro>{}).size(), 200 + FILE_PARALLELE * GIRI);
}

void TestGiornale::scrittoreUcciso()
{
    for (int giro = 0; giro < 3; ++giro) {
        QProcess s;
        s.start(QStringLiteral(VARDO_SCRITTORE),
                {file(), QStringLiteral("0"), QStringLiteral("k%1").arg(giro)});
        QVERIFY(s.waitForStarted());
        QList<qint64> confermati;
        // Killed at a different moment each round, most likely inside a write.
        while (confermati.size() < 40 + 25 * giro) {
            QVERIFY(s.waitForReadyRead(30000));
            while (s.canReadLine())
                confermati << s.readLine().trimmed().toLongLong();
        }
        QCOMPARE(::kill(pid_t(s.processId()), SIGKILL), 0);
        QVERIFY(s.waitForFinished(30000));
        confermati += [&] {
            QList<qint64> resto;
            for (const QByteArray &r : s.readAllStandardOutput().split('\n'))
                if (!r.isEmpty())
                    resto << r.toLongLong();
            return resto;
        }();

        GiornaleSqlite g(file());
        QVERIFY2(g.apri(), qPrintable(g.errore()));
        QVERIFY(g.avviso().isEmpty());
        for (qint64 id : confermati) {
            std::optional<Lavoro> l;
            QVERIFY(g.cerca(id, l));
            QVERIFY2(l, qPrintable(QString::number(id)));
        }
        // And the journal takes new jobs after the crash.
        QVERIFY(g.registra(esempio(giro)));
    }
}

// A journal of version 1, as that program wrote it: the names read back in
// the stages before and after, a run that ended well whatever its read-back.
void TestGiornale::migrazioneDallaVersione1()
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(file());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QString tabella = QStringLiteral(
            "CREATE TABLE lavori (id INTEGER PRIMARY KEY, ora VARCHAR(40) NOT NULL, operazione VARCHAR(16) "
            "NOT "
            "NULL, versione_catalogo TEXT, marca TEXT, modello TEXT, voce BIGINT, tipo INTEGER NOT NULL, "
            "identificativo TEXT");
        for (const char *fase : {"prima", "scelte", "scritte", "dopo"})
            for (const char *sezione : {"tv", "sat", "tv2", "ddt"})
                tabella += QStringLiteral(", %1_%2 TEXT").arg(fase, sezione);
        tabella +=
            QStringLiteral(", esito INTEGER NOT NULL, verifica VARCHAR(20) NOT NULL, durata_ms BIGINT NOT "
                           "NULL, traccia TEXT)");
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
        QVERIFY(q.exec(tabella));
        // prima_tv, prima_sat, prima_tv2, prima_ddt / dopo_*, esito, verifica
        const QString riga = QStringLiteral("INSERT INTO lavori (ora, operazione, tipo, identificativo, "
                                            "prima_tv, prima_sat, prima_tv2, prima_ddt, "
                                            "scelte_tv, scritte_tv, dopo_tv, dopo_sat, dopo_tv2, dopo_ddt, "
                                            "esito, verifica, durata_ms) VALUES "
                                            "('2026-01-05T10:00:00.000Z', 'program', 2, 'V2', ?, ?, ?, ?, "
                                            "'123', '123', ?, ?, ?, ?, ?, ?, 900)");
        const QList<QVariantList> righe{
            {"ZV10 TV PROVA", "", "?", QVariant(), "ZV123 TV PROVA", "", "?", QVariant(), 0, "verified"},
            {"ZV1002 BEKO", "ZV", "AB12", "ZV12/x", "ZV1002 BEKO", "", "", "", 0, "not verified"},
            {"", "", "", "", "", "", "", "", 0, "could not verify"},
            {"", "", "", "", QVariant(), QVariant(), QVariant(), QVariant(), 3, "none"},
        };
        for (const QVariantList &valori : righe) {
            QVERIFY(q.prepare(riga));
            for (const QVariant &v : valori)
                q.addBindValue(v.isValid() ? v : QVariant(QMetaType(QMetaType::QString)));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 1")));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));

    // Read as it is, the journal is not touched, and shows what the
    // migration will make of it.
    const QByteArray prima = impronta(file());
    QList<Lavoro> letti;
    {
        GiornaleSqlite lettore(file());
        QCOMPARE(lettore.apriInLettura(), Giornale::Lettura::Pronto);
        letti = lettore.elenco(0).value_or(QList<Lavoro>{});
    }
    QCOMPARE(impronta(file()), prima);
    QCOMPARE(letti.size(), 4);

    GiornaleSqlite g(file());
    QVERIFY2(g.apri(), qPrintable(g.errore()));
    const QList<Lavoro> l = g.elenco(0).value_or(QList<Lavoro>{});
    QCOMPARE(l.size(), 4);
    // Newest first: ids 4, 3, 2, 1.
    const Lavoro &uno = l[3], &due = l[2], &tre = l[1], &quattro = l[0];
    QCOMPARE(uno.prima, (SezioniLavoro{{"TV", "10"}, {"SAT", ""}, {"DVD/TV2", "?"}}));
    QCOMPARE(uno.nomiPrima, (SezioniLavoro{{"TV", "ZV10 TV PROVA"}, {"SAT", ""}, {"DVD/TV2", "?"}}));
    QCOMPARE(uno.dopo, (SezioniLavoro{{"TV", "123"}, {"SAT", ""}, {"DVD/TV2", "?"}}));
    QCOMPARE(uno.nomiDopo.value("TV"), QStringLiteral("ZV123 TV PROVA"));
    QCOMPARE(uno.esito, 0);
    // Names that are no data file's stand for a code that cannot be told.
    QCOMPARE(due.prima, (SezioniLavoro{{"TV", "1002"}, {"SAT", "?"}, {"DVD/TV2", "?"}, {"DDT", "?"}}));
    QCOMPARE(due.nomiPrima.value("DDT"), QStringLiteral("ZV12/x"));
    QCOMPARE(due.esito, 18);
    QCOMPARE(tre.esito, 19);
    QCOMPARE(quattro.esito, 3);
    QVERIFY(quattro.dopo.isEmpty());
    QSet<QString> uid;
    for (const Lavoro &x : l) {
        QVERIFY(!x.uid.isEmpty());
        uid.insert(x.uid);
    }
    QCOMPARE(uid.size(), 4);
    // What the reader showed before is what the file holds now, the uid aside.
    for (int i = 0; i < 4; ++i) {
        Lavoro a = letti[i], b = l[i];
        a.uid = b.uid;
        QVERIFY2(a == b, qPrintable(QString::number(b.id)));
    }
    // The migrated journal takes jobs on after its last number.
    QCOMPARE(g.registra(esempio(0)), 5);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("versione"));
    db.setDatabaseName(file());
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    QCOMPARE(q.value(0).toInt(), GiornaleSqlite::VERSIONE_SCHEMA);
    q.finish();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("versione"));
}

// A journal of version 2 as that program wrote it (dati/giornale-versione2.sqlite:
// a record written through the journal, then vardo-cli program, read,
// program, restore and a program with the programmer unplugged, on a
// simulated remote of kind 2). It keeps no family: migrated, every record
// reads as before with none, and new ones keep theirs.
void TestGiornale::migrazioneDallaVersione2()
{
    const QString originale = QStringLiteral(VARDO_TEST_SOURCE_DIR "/dati/giornale-versione2.sqlite");
    QVERIFY(QFile::copy(originale, file()));
    QVERIFY(QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const auto versione = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("versione"));
        db.setDatabaseName(file());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        int v = -1;
        QStringList colonne;
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next())
                v = q.value(0).toInt();
            if (q.exec(QStringLiteral("PRAGMA table_info(lavori)")))
                while (q.next())
                    colonne << q.value(1).toString();
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("versione"));
        return std::make_pair(v, colonne);
    };
    QCOMPARE(versione().first, 2);
    QVERIFY(!versione().second.contains(QStringLiteral("famiglia")));

    // The one record whose every field the test knows.
    Lavoro primo;
    primo.id = 1;
    primo.uid = QStringLiteral("6f1c2d3e-0000-4000-8000-00000000000a");
    primo.ora = QDateTime(QDate(2026, 12, 15), QTime(18, 30, 0, 250), QTimeZone::utc());
    primo.operazione = Operazione::Programma;
    primo.versioneCatalogo = QStringLiteral("2026-12-01");
    primo.marca = QStringLiteral("Pèrgola\tTV");
    primo.modello = QStringLiteral("X-1 \"a\"");
    primo.voce = 4711;
    primo.tipo = 2;
    primo.identificativo = QStringLiteral("V2 01.02");
    primo.prima = {{QStringLiteral("TV"), QStringLiteral("10")}, {QStringLiteral("SAT"), QString()}};
    primo.nomiPrima = {{QStringLiteral("TV"), QStringLiteral("ZV10 TV PROVA")},
                       {QStringLiteral("SAT"), QString()}};
    primo.scelte = {{QStringLiteral("TV"), QStringLiteral("1234")},
                    {QStringLiteral("DDT"), QStringLiteral("77")}};
    primo.scritte = primo.scelte;
    primo.dopo = {{QStringLiteral("TV"), QStringLiteral("1234")},
                  {QStringLiteral("SAT"), QString()},
                  {QStringLiteral("DVD/TV2"), QString()},
                  {QStringLiteral("DDT"), QStringLiteral("?")}};
    primo.nomiDopo = {{QStringLiteral("TV"), QStringLiteral("ZV1234")},
                      {QStringLiteral("SAT"), QString()},
                      {QStringLiteral("DVD/TV2"), QString()},
                      {QStringLiteral("DDT"), QStringLiteral("?")}};
    primo.esito = 18;
    primo.verifica = Verifica::NonVerificata;
    primo.diverse = {QStringLiteral("DDT")};
    primo.durataMs = 1234;
    primo.fileTraccia = QStringLiteral("/tmp/job 1.trace");

    // Read as it is: the file is not touched, and its listing page is read
    // past Qt SQL all the same (records without the column are plain).
    const QByteArray impronta0 = impronta(file());
    QList<Lavoro> prima;
    {
        GiornaleSqlite lettore(file());
        QCOMPARE(lettore.apriInLettura(), Giornale::Lettura::Pronto);
        prima = lettore.elenco(0).value_or(QList<Lavoro>{});
        std::optional<Lavoro> uno;
        QVERIFY(lettore.cerca(1, uno) && uno);
        QCOMPARE(*uno, primo);
        const std::optional<PaginaElenco> pagina = lettore.elencoDaStampare(0, 0, FiltroLavori{});
        QVERIFY(pagina);
        QCOMPARE(pagina->size(), 6);
#ifdef VARDO_SQLITE_DIRETTO
        // Job 1's brand is not plain ASCII: it alone is read whole.
        for (qsizetype i = 0; i < 5; ++i) {
            QVERIFY(pagina->at(i).intero < 0);
            QVERIFY(PaginaElenco::assente(pagina->at(i), PaginaElenco::Famiglia));
        }
        QVERIFY(pagina->at(5).intero >= 0);
#endif
    }
    QCOMPARE(impronta(file()), impronta0);
    QCOMPARE(prima.size(), 6);
    for (const Lavoro &l : prima) {
        QVERIFY2(l.illeggibile.isEmpty(), qPrintable(l.illeggibile));
        QVERIFY(l.famiglia.isEmpty());
    }
    // What vardo-cli recorded: the restore of job 4 and the job with no programmer.
    QCOMPARE(prima[1].operazione, Operazione::Ripristina);
    QCOMPARE(prima[1].prima.value(QStringLiteral("TV")), QStringLiteral("1234"));
    QCOMPARE(prima[1].scritte, (SezioniLavoro{{"TV", "123"}, {"SAT", "1002"}}));
    QCOMPARE(prima[0].esito, 7);
    QCOMPARE(prima[3].operazione, Operazione::Leggi);
    QCOMPARE(prima[3].nomiDopo.value(QStringLiteral("SAT")), QStringLiteral("ZV1002 BEKO"));

    // Opened to write, it is migrated: every record as before, the family empty.
    GiornaleSqlite g(file());
    QVERIFY2(g.apri(), qPrintable(g.errore()));
    QVERIFY(g.avviso().isEmpty());
    QCOMPARE(versione().first, GiornaleSqlite::VERSIONE_SCHEMA);
    QVERIFY(versione().second.contains(QStringLiteral("famiglia")));
    QCOMPARE(g.elenco(0).value_or(QList<Lavoro>{}), prima);
    std::optional<Lavoro> uno;
    QVERIFY(g.cerca(1, uno) && uno);
    QCOMPARE(*uno, primo);

    // A new job keeps its family, numbered on; the listing page gives it.
    Lavoro nuovo = esempio(7);
    nuovo.modello = QStringLiteral("X-7");
    nuovo.marca = QStringLiteral("PHILIPS");
    QCOMPARE(g.registra(nuovo), 7);
    std::optional<Lavoro> sette;
    QVERIFY(g.cerca(7, sette) && sette);
    QCOMPARE(sette->famiglia, QStringLiteral("Vintra - BestVintra"));
    nuovo.id = 7;
    QCOMPARE(*sette, nuovo);
    const std::optional<PaginaElenco> pagina = g.elencoDaStampare(2, 0, FiltroLavori{});
    QVERIFY(pagina && pagina->size() == 2);
    const PaginaElenco::Voce &v = pagina->at(0);
    QCOMPARE(v.id, qint64(7));
    if (v.intero < 0) {
        QVERIFY(pagina->testo(v, PaginaElenco::Famiglia) == QByteArrayView("Vintra - BestVintra"));
        if (pagina->at(1).intero < 0)
            QVERIFY(PaginaElenco::assente(pagina->at(1), PaginaElenco::Famiglia));
    } else {
        QCOMPARE(pagina->lavoro(v).famiglia, QStringLiteral("Vintra - BestVintra"));
    }
}

// A job sent twice (a retry after a lost answer, a second front end) is
// stored once, under its first number, from any connection.
void TestGiornale::registraIdempotente()
{
    GiornaleSqlite g(file());
    QVERIFY(g.apri());
    const Lavoro a = esempio(1);
    const std::optional<qint64> primo = g.registra(a);
    QVERIFY(g.registra(esempio(2)));
    QVERIFY(primo);
    Lavoro diverso = esempio(3);
    diverso.uid = a.uid;
    GiornaleSqlite altro(file());
    QVERIFY(altro.apri());
    QCOMPARE(altro.registra(a), primo);
    QCOMPARE(altro.registra(diverso), primo);
    const QList<Lavoro> tutti = g.elenco(0).value_or(QList<Lavoro>{});
    QCOMPARE(tutti.size(), 2);
    std::optional<Lavoro> letto;
    QVERIFY(g.cerca(*primo, letto) && letto);
    QCOMPARE(letto->modello, a.modello);
    // A job without a uid still gets one of its own.
    Lavoro senza = esempio(4);
    senza.uid.clear();
    const std::optional<qint64> n = g.registra(senza);
    QVERIFY(n && g.cerca(*n, letto) && letto);
    QVERIFY(!letto->uid.isEmpty());
    QVERIFY(letto->uid != a.uid);
}

void TestGiornale::numeriMaiRiusati_data()
{
    QTest::addColumn<QString>("danno");
    QTest::addColumn<bool>("conNumero"); // whether the file of the last number is left
    QTest::newRow("cut short, last number kept") << "taglia" << true;
    QTest::newRow("cut short, last number lost") << "taglia" << false;
    QTest::newRow("last page zeroed, last number lost") << "azzera" << false;
    QTest::newRow("set aside whole, last number kept") << "testo" << true;
}

// After a journal is set aside its numbers are never given again: the next
// job goes on after the highest the old file or the last-number file shows.
void TestGiornale::numeriMaiRiusati()
{
    QFETCH(QString, danno);
    QFETCH(bool, conNumero);
    {
        GiornaleSqlite g(file());
        QVERIFY(g.apri());
        for (int i = 0; i < 120; ++i)
            QVERIFY(g.registra(esempio(i)));
    }
    const qint64 dimensione = QFileInfo(file()).size();
    if (!conNumero)
        QVERIFY(QFile::remove(file() + "-numero"));
    if (danno == "taglia") {
        QVERIFY(QFile::resize(file(), dimensione - 3 * 4096 - 100));
    } else {
        QFile f(file());
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (danno == "azzera")
            QVERIFY(f.seek(dimensione - 4096));
        f.write(danno == "azzera" ? QByteArray(4096, '\0')
                                  : QByteArray("not a journal any more\n").repeated(10));
    }
    GiornaleSqlite g(file());
    QVERIFY2(g.apri(), qPrintable(g.errore()));
    QVERIFY2(g.avviso().contains("set aside"), qPrintable(g.avviso()));
    const std::optional<qint64> id = g.registra(esempio(500));
    QVERIFY(id);
    if (conNumero)
        QCOMPARE(*id, 121);
    else
        // Only what the old file still shows: no number below it again.
        QVERIFY2(*id > 100, qPrintable(QString::number(*id)));
    QCOMPARE(g.registra(esempio(501)), *id + 1);
}

// Texts go in as UTF-8 keeps them: a lone surrogate (no character) is
// stored as its UTF-8 stand-in, and the row read back matches, so that the
// journal is not taken for damaged.
void TestGiornale::testiComeSalvati()
{
    GiornaleSqlite g(file());
    QVERIFY(g.apri());
    Lavoro l = esempio(1);
    l.modello = QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B\u202E\0C");
    l.diverse = {QStringLiteral("TV"), QString(), QStringLiteral("D;DT")};
    const std::optional<qint64> id = g.registra(l);
    QVERIFY2(id, qPrintable(g.errore()));
    std::optional<Lavoro> letto;
    QVERIFY(g.cerca(*id, letto) && letto);
    QCOMPARE(letto->modello, QString::fromUtf8(l.modello.toUtf8()));
    QVERIFY(letto->modello.endsWith(QStringLiteral("B\u202E\0C")));
    QCOMPARE(letto->diverse, (QStringList{"TV", "DDT"}));
}

QTEST_GUILESS_MAIN(TestGiornale)
#include "test_giornale.moc"
