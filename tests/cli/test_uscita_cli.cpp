// A file vardo-cli writes is there whole, or the command says it is not: a
// save whose last step (the rename over the target, or a link) fails is a
// failure, with no file left behind.
#include "support/EseguiCli.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using prova::eseguiCli;
using prova::Uscita;

class TestUscitaCli : public QObject
{
    Q_OBJECT
private slots:
    void ultimoPassoFallito_data();
    void ultimoPassoFallito();
};

void TestUscitaCli::ultimoPassoFallito_data()
{
    QTest::addColumn<bool>("guasto");
    QTest::newRow("the save goes well") << false;
    QTest::newRow("the last step fails") << true;
}

void TestUscitaCli::ultimoPassoFallito()
{
#ifndef GUASTO_RINOMINA
    QSKIP("the fault is injected with LD_PRELOAD");
#else
    QFETCH(bool, guasto);
    QTemporaryDir dir;
    const QString uscita = dir.filePath("rudarivu.dat");
    const Uscita u = eseguiCli({"catalogue", "generate", "--entries", "20", "--seed", "1", uscita},
                               [&](QProcessEnvironment &env) {
                                   env.insert("LD_PRELOAD", GUASTO_RINOMINA);
                                   // The preloaded shim comes before a sanitizer's runtime.
                                   env.insert("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0");
                                   if (guasto)
                                       env.insert("VARDO_GUASTO_RINOMINA", "1");
                               });
    if (!guasto) {
        QCOMPARE(u.codice, 0);
        QVERIFY(QFileInfo(uscita).size() > 0);
        return;
    }
    QCOMPARE(u.codice, 74);
    QVERIFY2(u.errore.contains("cannot write"), qPrintable(u.errore));
    QVERIFY(!QFileInfo::exists(uscita));
    // No temporary file left beside it either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
#endif
}

QTEST_GUILESS_MAIN(TestUscitaCli)
#include "test_uscita_cli.moc"
