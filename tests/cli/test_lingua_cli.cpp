// vardo-cli speaks the system's language: in the tests' pseudo-language, in
// which every translated text reads ⟦...~~⟧, the programmer commands' messages,
// status lines and outcome, and the command line's own refusals, leave no word
// outside the brackets but data (the program's name, the command line and
// the files it names, the section names, the data files' names and the
// remote's identification); in Italian
// they read as written.
#include "support/EseguiCli.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace
{

using prova::Uscita;

Uscita inLingua(const QString &lingua, const QStringList &argomenti)
{
    return prova::eseguiCli(argomenti, [&](QProcessEnvironment &env) {
        env.remove(QStringLiteral("VARDO_TRACE"));
        env.insert(QStringLiteral("LANGUAGE"), lingua);
    });
}

// The first word outside the brackets that is not data, with its line.
QString fuggito(const QString &uscita, const QStringList &dati)
{
    static const QRegularExpression parola(QStringLiteral("\\p{L}{2,}"));
    QSet<QString> parole;
    for (const QString &d : dati)
        for (auto m = parola.globalMatch(d); m.hasNext();)
            parole.insert(m.next().captured().toUpper());
    // A translated text may run over several lines: the brackets hold across them.
    int profondita = 0;
    for (const QString &riga : uscita.split(u'\n')) {
        QString fuori;
        for (const QChar c : riga) {
            if (c == QChar(0x27E6))
                ++profondita;
            else if (c == QChar(0x27E7))
                profondita = std::max(0, profondita - 1);
            else if (profondita == 0)
                fuori += c;
        }
        for (auto m = parola.globalMatch(fuori); m.hasNext();) {
            const QString p = m.next().captured();
            if (!parole.contains(p.toUpper()))
                return QStringLiteral("\"%1\" in \"%2\"").arg(p, riga);
        }
    }
    return {};
}

} // namespace

class TestLinguaCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(prova::scriviFileDatiTipo2(m_dir.path(), {"1234"}));
        QFile vuoto(m_dir.filePath(QStringLiteral("vuoto.csv")));
        QVERIFY(vuoto.open(QIODevice::WriteOnly));
        vuoto.close();
        QFile aperto(m_dir.filePath(QStringLiteral("aperto.csv")));
        QVERIFY(aperto.open(QIODevice::WriteOnly));
        aperto.write("Marca,\"Modello\n");
    }

    void pseudolingua_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("codice");
        const QString giornale = QStringLiteral("@/giornale.sqlite");
        QTest::newRow("help") << QStringList{"--help"} << 0;
        QTest::newRow("no command") << QStringList{} << 64;
        QTest::newRow("unknown command") << QStringList{"programme"} << 64;
        QTest::newRow("unknown option") << QStringList{"read", "--folder", "@"} << 64;
        QTest::newRow("option twice") << QStringList{"read", "--simulate", "1", "--simulate", "1"} << 64;
        QTest::newRow("option without value") << QStringList{"read", "--simulate"} << 64;
        QTest::newRow("unknown kind") << QStringList{"read", "--simulate", "4"} << 64;
        QTest::newRow("state without simulation") << QStringList{"read", "--state", "@/s.sim"} << 64;
        QTest::newRow("pace without simulation") << QStringList{"read", "--pace", "real"} << 64;
        QTest::newRow("unknown dropped section")
            << QStringList{"read", "--simulate", "2", "--drop-section", "VCR"} << 64;
        QTest::newRow("no section") << QStringList{"program", "--folder", "@", "--simulate", "2"} << 64;
        QTest::newRow("programmed") << QStringList{"program",      "--folder",   "@",     "--tv",
                                                   "1234",         "--simulate", "2",     "--state",
                                                   "@/remote.sim", "--journal",  giornale}
                                    << 0;
        QTest::newRow("no remote") << QStringList{"program",    "--folder", "@",         "--tv",  "1234",
                                                  "--simulate", "none",     "--journal", giornale}
                                   << 2;
        QTest::newRow("no programmer")
            << QStringList{"read", "--simulate", "unplugged", "--journal", giornale} << 7;
        QTest::newRow("no data file") << QStringList{"program",    "--folder", "@",         "--sat", "999",
                                                     "--simulate", "2",        "--journal", giornale}
                                      << 1;
        QTest::newRow("read") << QStringList{"read",         "--simulate", "2",     "--state",
                                             "@/remote.sim", "--journal",  giornale}
                              << 6;
        QTest::newRow("restore with nothing to write back")
            << QStringList{"restore", "2", "--folder", "@", "--simulate", "2", "--journal", giornale} << 21;
        QTest::newRow("restore of no job")
            << QStringList{"restore", "99", "--folder", "@", "--simulate", "2", "--journal", giornale} << 66;
        QTest::newRow("untraceable") << QStringList{"read", "--simulate", "1", "--trace",
                                                    "@/no/such/folder/t.trace"}
                                     << 74;
        QTest::newRow("catalogue without a command") << QStringList{"catalogue"} << 64;
        QTest::newRow("unknown catalogue command") << QStringList{"catalogue", "frob"} << 64;
        QTest::newRow("missing catalogue") << QStringList{"catalogue", "check", "@/none.dat"} << 2;
        QTest::newRow("catalogue from a folder") << QStringList{"catalogue", "build", "@", "@/out.dat"} << 2;
        QTest::newRow("empty CSV") << QStringList{"catalogue", "build", "@/vuoto.csv", "@/out.dat"} << 2;
        QTest::newRow("CSV with an open quote")
            << QStringList{"catalogue", "build", "@/aperto.csv", "@/out.dat"} << 2;
        QTest::newRow("search on a missing catalogue") << QStringList{"search", "@/none.dat", "--all"} << 2;
        QTest::newRow("history limit") << QStringList{"history", "--limit", "0"} << 64;
        QTest::newRow("sheet of no job")
            << QStringList{"sheet", "99", "@/s.pdf", "--journal", "@/giornale.sqlite"} << 1;
        QTest::newRow("sheet language") << QStringList{"sheet", "1", "@/s.pdf", "--lang", "xx"} << 64;
        QTest::newRow("doctor") << QStringList{"doctor",    "--simulate",      "none", "--folder", "@",
                                               "--journal", "@/dottore.sqlite"}
                                << 1;
        QTest::newRow("no shop's journal")
            << QStringList{"journal", "sync", "--journal", "@/giornale.sqlite"} << 78;
    }
    void pseudolingua()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(int, codice);
        const QString primo = argomenti.value(0);
        argomenti.replaceInStrings(QRegularExpression("^@"), m_dir.path());
        const Uscita u = inLingua(QStringLiteral("zz"), argomenti);
        QVERIFY2(u.codice == codice, qPrintable(QString::number(u.codice) + u'\n' + u.testo + u.errore));
        QVERIFY(!(u.testo + u.errore).trimmed().isEmpty());
        // What the program did not write: its name, what the command line
        // and the files it names say, the sections, the data files and what
        // the remote is called.
        const QStringList dati =
            QStringList{QStringLiteral("vardo-cli"),      m_dir.path(),
                        QStringLiteral("TV SAT DVD DDT"), QStringLiteral("ZV1234 TV PROVA"),
                        QStringLiteral("VNT01B03"),       QStringLiteral("Marca,\"Modello")} +
            argomenti;
        // The read's listing is data: section and name.
        QString testo = primo == QLatin1String("read") && codice == 6 ? QString() : u.testo;
        // doctor's lines: the check's name and its verdict, then what it found.
        if (primo == QLatin1String("doctor"))
            testo.replace(QRegularExpression(QStringLiteral("^[a-z-]+\t(ok|FAIL|skip)\t"),
                                             QRegularExpression::MultilineOption),
                          QString());
        const QString f = fuggito(testo + u.errore, dati);
        QVERIFY2(f.isEmpty(), qPrintable(f));
    }

    // The journal's own messages, which reach standard error whole or as the
    // reason inside another: a journal that is no database, one cut short
    // (read, and set aside by a job), one of a newer program, one locked.
    void giornaleGuasto_data()
    {
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("codice");
        QTest::newRow("not a database, read") << "rumore" << QStringList{"history"} << 74;
        QTest::newRow("not a database, set aside") << "rumore" << QStringList{"read", "--simulate", "1"} << 6;
        QTest::newRow("cut short, read") << "corto" << QStringList{"history"} << 74;
        QTest::newRow("cut short, one record") << "corto" << QStringList{"history", "show", "1"} << 74;
        QTest::newRow("cut short, set aside") << "corto" << QStringList{"read", "--simulate", "1"} << 6;
        QTest::newRow("newer") << "futuro" << QStringList{"history"} << 74;
#ifdef Q_OS_UNIX
        QTest::newRow("locked") << "bloccato" << QStringList{"history"} << 74;
#endif
    }
    void giornaleGuasto()
    {
        QFETCH(QString, guasto);
        QFETCH(QStringList, argomenti);
        QFETCH(int, codice);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString giornale = dir.filePath(QStringLiteral("giornale.sqlite"));
        if (guasto == QLatin1String("rumore")) {
            QFile f(giornale);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("these are no journal's pages");
        } else {
            for (int i = 0; i < 3; ++i)
                QCOMPARE(
                    inLingua(QStringLiteral("zz"), {"read", "--simulate", "1", "--journal", giornale}).codice,
                    6);
            QFile f(giornale);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.size() > 8192);
            if (guasto == QLatin1String("corto")) {
                QVERIFY(f.resize(f.size() - 4096 - 100));
            } else if (guasto == QLatin1String("futuro")) {
                // The header's user_version (offset 60), far ahead.
                QVERIFY(f.seek(60));
                f.write(QByteArray::fromHex("00000063"));
            }
        }
#ifdef Q_OS_UNIX
        // As SQLite holds a file it is writing: another program's lock on
        // the bytes where its readers take theirs.
        int fd = -1;
        const auto libera = qScopeGuard([&] {
            if (fd >= 0)
                ::close(fd);
        });
        if (guasto == QLatin1String("bloccato")) {
            fd = ::open(QFile::encodeName(giornale).constData(), O_RDWR);
            QVERIFY(fd >= 0);
            struct flock blocco = {};
            blocco.l_type = F_WRLCK;
            blocco.l_whence = SEEK_SET;
            blocco.l_start = 0x40000002;
            blocco.l_len = 510;
            QCOMPARE(::fcntl(fd, F_SETLK, &blocco), 0);
        }
#endif
        const Uscita u = inLingua(QStringLiteral("zz"), argomenti + QStringList{"--journal", giornale});
        QVERIFY2(u.codice == codice, qPrintable(QString::number(u.codice) + u'\n' + u.testo + u.errore));
        QVERIFY2(!u.errore.trimmed().isEmpty(), qPrintable(u.testo));
        // Standard output is the listing, data; so are the paths, those of
        // the files set aside among them.
        QStringList dati = QStringList{QStringLiteral("vardo-cli"), dir.path()} + argomenti;
        for (const QString &nome : QDir(dir.path()).entryList(QDir::Files))
            dati << nome;
        const QString f = fuggito(u.errore, dati);
        QVERIFY2(f.isEmpty(), qPrintable(f));
    }

    // The same words in Italian, as written.
    void italiano()
    {
        const Uscita a = inLingua(QStringLiteral("it"), {"programme"});
        QCOMPARE(a.errore,
                 QStringLiteral("vardo-cli: comando sconosciuto 'programme' (vedi vardo-cli --help)\n"));
        const Uscita b = inLingua(QStringLiteral("it"),
                                  {"program", "--folder", m_dir.path(), "--tv", "1234", "--simulate", "none",
                                   "--journal", m_dir.filePath(QStringLiteral("it.sqlite"))});
        QCOMPARE(b.codice, 2);
        QVERIFY2(b.testo.startsWith(QStringLiteral("Sincronizzazione in corso.\n")), qPrintable(b.testo));
        QVERIFY2(b.testo.endsWith(QStringLiteral("Telecomando da programmare non presente\n")),
                 qPrintable(b.testo));
        const Uscita c = inLingua(QStringLiteral("de"), {"programme"});
        QCOMPARE(c.errore, QStringLiteral("vardo-cli: unknown command 'programme' (see vardo-cli --help)\n"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestLinguaCli)
#include "test_lingua_cli.moc"
