#include "support/ProgrammaDiProva.h"

#include "app/Cursore.h"
#include "app/Scrivania.h"
#include "catalogue/Testo.h"
#include "controls/Etichetta.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

using prova::ProgrammaDiProva;

class TestAvvio : public QObject
{
    Q_OBJECT
private slots:
    // Calls crea and the application's avvia separately instead of the fixture's avvia, which
    // would also run the event loop. The gap between them lets the test spoil the state, connect
    // the spy and see that nothing is loaded yet.
    void caricaEImpostaLoStatoIniziale()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.crea();
        // Whatever stood in the state before, the start window sets its values.
        vardo::StatoProgramma &stato = b.contesto().stato;
        stato.sel[vardo::Sezione::TV] = "x";
        // Ten dots here against the nine expected below, so this text passes only if the start
        // window really replaces it.
        stato.sel[vardo::Sezione::TV2] = "DVD/TV2: ..........";
        stato.Famiglia_Quarn = false;
        // Connected before the start, because a spy records only the signals emitted after its own
        // construction.
        QSignalSpy attivata(&b.principale(), &vardo::F_Main::attivata);
        b.applicazione->avvia();
        QVERIFY(!b.principale().Var_Carica); // the load waits for the first activation
        QCoreApplication::processEvents();

        QCOMPARE(attivata.count(), 1);
        QCOMPARE(attivata.first().first().toBool(), true);
        QVERIFY(b.principale().Var_Carica);
        // All seven rows of vociBase count, the picture and the "->SONY" redirect included.
        QCOMPARE(b.contesto().catalogo.N(), 7);
        QCOMPARE(stato.sel[vardo::Sezione::TV], QString("TV: .........."));
        QCOMPARE(stato.sel[vardo::Sezione::SAT], QString("SAT: .........."));
        QCOMPARE(stato.sel[vardo::Sezione::TV2], QString("DVD/TV2: ........."));
        QCOMPARE(stato.sel[vardo::Sezione::DDT], QString("DDT: .........."));
        QVERIFY(stato.Famiglia_Quarn);
        QVERIFY(b.messaggi.isEmpty());
        QVERIFY(b.fini.isEmpty());
        QVERIFY(b.principale().isVisible());
        QVERIFY(!b.registro().esisteIndice());
        QCOMPARE(b.principale().cursor().shape(), Qt::ArrowCursor);

        // Showing the window again does not load a second time.
        b.principale().hide();
        b.principale().show();
        QCoreApplication::processEvents();
        // Still one: the second show may activate the window again, but the signal and the load
        // belong to the first activation only.
        QCOMPARE(attivata.count(), 1);
    }

    // One message: the path once, then the reason in the interface language.
    void catalogoIllegibile_data()
    {
        QTest::addColumn<int>("forma"); // 0 none, 1 file, 2 folder, 3 link to nothing
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("motivo");
        const QString it = vardo::Lingua::Italiano.codice();
        const QString en = vardo::Lingua::Inglese.codice();
        QTest::newRow("missing") << 0 << QByteArray() << it << "il file non esiste";
        QTest::newRow("missing, English") << 0 << QByteArray() << en << "no such file";
        QTest::newRow("folder") << 2 << QByteArray() << it << "è una cartella, non un file";
        QTest::newRow("dangling link")
            << 3 << QByteArray() << it << "è un collegamento a un file che non esiste";
        QTest::newRow("empty") << 1 << QByteArray() << it << "file troppo corto";
        QTest::newRow("truncated") << 1 << QByteArray(150, 'x') << it << "il numero di dimensioni";
        QTest::newRow("truncated, English") << 1 << QByteArray(150, 'x') << en << "number of dimensions";
    }
    void catalogoIllegibile()
    {
        QFETCH(int, forma);
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, lingua);
        QFETCH(QString, motivo);
        ProgrammaDiProva b;
        if (forma == 1)
            QVERIFY(b.scriviFile("rudarivu.dat", contenuto));
        if (forma == 2)
            QVERIFY(QDir(b.cartella.path()).mkdir("rudarivu.dat"));
        if (forma == 3) {
#ifdef Q_OS_WIN
            QSKIP("QFile::link makes a shell shortcut on Windows, a file of its own");
#endif
            QVERIFY(QFile::link(b.percorso("altrove.dat"), b.percorso("rudarivu.dat")));
        }
        b.avvia(vardo::Lingua(lingua));

        QCOMPARE(b.messaggi.size(), 1);
        const QString percorso = QDir::toNativeSeparators(b.percorso("rudarivu.dat"));
        const QStringList righe = b.messaggi.first().split('\n');
        QCOMPARE(righe.size(), 2);
        QVERIFY2(righe[0].contains(percorso), qPrintable(righe[0]));
        QCOMPARE(b.messaggi.first().count(percorso), 1);
        QVERIFY2(righe[1].contains(motivo), qPrintable(righe[1]));
        QCOMPARE(b.fini, QList<int>{1});
        QVERIFY(!b.principale().Var_Carica);
        // The flag leads nowhere without a catalogue.
        b.principale().p_italiano_Click();
        QVERIFY(!b.registro().esisteIndice());
    }

    // Screenshots and the start-up measurement run with nobody at the screen:
    // a catalogue that cannot be read ends them, with a non-zero status and the
    // message on standard error, instead of a message box that waits unseen.
    void incustoditoSenzaCatalogoTermina_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<bool>("cartella"); // rudarivu.dat is a folder, else missing
        QTest::newRow("start-up measurement, missing") << QStringList{"--esci-dopo-avvio"} << false;
        QTest::newRow("start-up measurement, folder") << QStringList{"--esci-dopo-avvio"} << true;
        QTest::newRow("screenshots, missing") << QStringList{"--schermate", "@schermate"} << false;
    }
    void incustoditoSenzaCatalogoTermina()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(bool, cartella);
        // The program with a folder of its own that holds no catalogue.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString programma = dir.filePath(QFileInfo(QStringLiteral(VARDO_PROGRAMMA)).fileName());
        QVERIFY(QFile::copy(QStringLiteral(VARDO_PROGRAMMA), programma));
        if (cartella)
            QVERIFY(QDir(dir.path()).mkdir("rudarivu.dat"));
        argomenti.replaceInStrings(QRegularExpression("^@"), dir.path() + "/");

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", dir.path());
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        p.setProcessEnvironment(env);
        p.start(programma, argomenti);
        const bool finito = p.waitForFinished(60000);
        if (!finito) {
            p.kill();
            p.waitForFinished();
        }
        QVERIFY2(finito, "the program is still waiting");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        // UTF-8 on every system; the path as every text from outside is shown
        // (a Windows path's backslashes escaped).
        const QString errore = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(
            errore.contains(vardo::testoStampabile(QDir::toNativeSeparators(dir.filePath("rudarivu.dat")))),
            qPrintable(errore));
        QVERIFY(!QFile::exists(dir.filePath("schermate/F_Index.png")));
    }

    // The state flag must follow a real folder: a plain file that happens to be called img counts
    // as no pictures.
    void cartellaImmagini_data()
    {
        QTest::addColumn<int>("voce"); // 0 none, 1 folder, 2 file named img
        QTest::addColumn<bool>("attesa");
        QTest::newRow("no img") << 0 << false;
        QTest::newRow("img folder") << 1 << true;
        QTest::newRow("file named img") << 2 << false;
    }
    void cartellaImmagini()
    {
        QFETCH(int, voce);
        QFETCH(bool, attesa);
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        if (voce == 1)
            QVERIFY(QDir(b.cartella.path()).mkdir("img"));
        if (voce == 2)
            QVERIFY(b.scriviFile("img", "not a folder"));
        b.avvia();
        QCOMPARE(b.contesto().stato.Immagini_Presenti, attesa);
    }

    void bandieraApreLIndiceDoveEraLAvvio()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        // Moved away from its initial place first, so that the index can match this position only
        // by taking it over from the start window.
        b.principale().move(150, 90);
        QTest::mouseClick(b.principale().p_italiano, Qt::LeftButton);

        QVERIFY(!b.principale().isVisible());
        QVERIFY(b.registro().esisteIndice());
        vardo::F_Index &indice = b.registro().indice();
        QVERIFY(indice.isVisible());
        // The state keeps positions in fifteenths of a pixel, as qint16: 150 becomes 2250 and 90
        // becomes 1350. The index divides back to pixels, hence the plain (150, 90) expected for
        // it.
        QCOMPARE(b.contesto().stato.posLeft, qint16(150 * 15));
        QCOMPARE(b.contesto().stato.posTop, qint16(90 * 15));
        QCOMPARE(indice.pos(), QPoint(150, 90));
    }

    void chiudereLAvvioTermina()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        b.principale().close();
        // Closing by the user ends with 0, whereas an unreadable catalogue ends with 1.
        QCOMPARE(b.fini, QList<int>{0});
    }

    void cursoreDellaBandiera()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        QFile demo(QStringLiteral(VARDO_SOURCE_DIR "/demo/programma/harrow.cur"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        const QByteArray cur = demo.readAll();
        // Written before the start, since the flag already has its pointer when avvia returns.
        QVERIFY(b.scriviFile("harrow.cur", cur));
        b.avvia();
        const QCursor puntatore = b.principale().p_italiano->cursor();
        // BitmapCursor is the shape Qt reports for a cursor made from a picture, so a stock
        // pointer used in its place would fail here.
        QCOMPARE(puntatore.shape(), Qt::BitmapCursor);
        QCOMPARE(puntatore.hotSpot(), QPoint(1, 1));
        QCOMPARE(puntatore.pixmap().size(), QSize(32, 32));
    }

    void cursoreNonValido_data()
    {
        QTest::addColumn<QByteArray>("dati");
        QFile demo(QStringLiteral(VARDO_SOURCE_DIR "/demo/programma/harrow.cur"));
        demo.open(QIODevice::ReadOnly);
        const QByteArray cur = demo.readAll();
        QByteArray icona = cur;
        icona[2] = 1; // an icon, not a cursor
        QTest::newRow("empty") << QByteArray();
        // Six bytes are the whole header of a cursor file, with no directory entry after it.
        QTest::newRow("header only") << cur.left(6);
        QTest::newRow("icon") << icona;
        // The header takes 6 bytes and one directory entry 16, so with a single entry a cut at 40
        // leaves 18 bytes of picture: the structure reads well and only the picture data is short.
        QTest::newRow("picture cut short") << cur.left(40);
        QTest::newRow("text") << QByteArray("this is not a cursor at all, only text");
    }
    void cursoreNonValido()
    {
        QFETCH(QByteArray, dati);
        // Refused data gives an empty optional, which the caller can tell from any usable cursor.
        QVERIFY(!vardo::Cursore_Da_Dati(dati).has_value());
    }

    void collegamentoSullaScrivania()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
#ifdef Q_OS_WIN
        // Windows: the shortcut's place is fixed, outside the program folder.
        // Windows: the shortcut's place is fixed, outside the program folder,
        // and it is a real shell shortcut (to the program).
        const QString sorgente = vardo::sorgenteCollegamento(b.percorso("."));
        const QString cartellaSorgente = QFileInfo(sorgente).path();
        if (QFileInfo::exists(cartellaSorgente))
            QSKIP("an installed program's folder is there; its shortcut is left alone");
        QVERIFY(QDir().mkpath(cartellaSorgente));
        const auto pulizia = qScopeGuard([&] { QDir(cartellaSorgente).removeRecursively(); });
        QVERIFY(b.scriviFile("vardo.exe", "programma"));
        QVERIFY(QFile::link(b.percorso("vardo.exe"), sorgente));
        QFile f(sorgente);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray nuovo = f.readAll();
        f.close();
        const QString nome = QFileInfo(sorgente).fileName();
#else
        const QByteArray nuovo("[Desktop Entry]\nName=nuovo\n");
        const QString nome = QStringLiteral("vardo.desktop");
        QVERIFY(b.scriviFile(nome, nuovo));
#endif
        QVERIFY(b.scriviFile("scrivania/" + nome, "vecchio"));
        b.desktop = b.percorso("scrivania");
        b.avvia();
        QFile copia(b.percorso("scrivania/" + nome));
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QCOMPARE(copia.readAll(), nuovo);
        QVERIFY(b.principale().Var_Carica);
    }

    void collegamentoMancanteNonFermaLAvvio()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        QVERIFY(QDir(b.cartella.path()).mkpath("scrivania"));
        QVERIFY(QDir(b.cartella.path()).mkdir("img"));
        b.desktop = b.percorso("scrivania");
        b.avvia();
        // With no vardo.desktop in the program folder nothing may appear on the desktop, not even
        // an empty file. The two checks that follow show that the picture folder and the catalogue
        // are still handled.
        QVERIFY(QDir(b.percorso("scrivania")).isEmpty());
        QVERIFY(b.contesto().stato.Immagini_Presenti);
        QVERIFY(b.principale().Var_Carica);
    }

    // The launcher reaches a desktop that has none; a stale one there (a link,
    // or a Windows shortcut, whose target is gone) is replaced by the copy,
    // never written through.
    void collegamentoCopiato_data()
    {
        QTest::addColumn<bool>("rotto");
        QTest::newRow("desktop without one") << false;
        QTest::newRow("stale link") << true;
    }
    void collegamentoCopiato()
    {
        QFETCH(bool, rotto);
        QTemporaryDir cartella;
        const QDir d(cartella.path());
        QVERIFY(d.mkpath("programma") && d.mkpath("scrivania"));
#ifdef Q_OS_WIN
        const QString nome = QStringLiteral("Rudarivu VARDO.lnk");
        QFile programma(d.filePath("programma/vardo.exe"));
        QVERIFY(programma.open(QIODevice::WriteOnly));
        programma.close();
        QVERIFY(QFile::link(programma.fileName(), d.filePath("programma/" + nome)));
#else
        const QString nome = QStringLiteral("vardo.desktop");
        QFile launcher(d.filePath("programma/" + nome));
        QVERIFY(launcher.open(QIODevice::WriteOnly) && launcher.write("[Desktop Entry]\n") > 0);
        launcher.close();
#endif
        if (rotto)
            QVERIFY(QFile::link(d.filePath("altrove/sparito"), d.filePath("scrivania/" + nome)));
        QVERIFY(vardo::Copia_Collegamento(d.filePath("programma/" + nome), d.filePath("scrivania")));
        QFile sorgente(d.filePath("programma/" + nome));
        QFile copia(d.filePath("scrivania/" + nome));
        QVERIFY(sorgente.open(QIODevice::ReadOnly) && copia.open(QIODevice::ReadOnly));
        QCOMPARE(copia.readAll(), sorgente.readAll());
        QVERIFY(!QFileInfo::exists(d.filePath("altrove")));
    }

    void scrivaniaSconosciutaNonCopia()
    {
        QTemporaryDir cartella;
        QFile sorgente(cartella.filePath("vardo.desktop"));
        // The source is created for real, so each refusal below can come only from the
        // destination: first no desktop folder at all, then one that does not exist.
        QVERIFY(sorgente.open(QIODevice::WriteOnly));
        sorgente.close();
        QVERIFY(!vardo::Copia_Collegamento(sorgente.fileName(), QString()));
        QVERIFY(!vardo::Copia_Collegamento(sorgente.fileName(), cartella.filePath("manca")));
    }
};

QTEST_MAIN(TestAvvio)
#include "test_avvio.moc"
