/*
 * Drives the opening window, the remote control overview and the data sheets through real clicks
 * and keys, and checks what the user sees and what the program asks of the system. Each test
 * writes its catalogue and settings to disk, starts a ProgrammaDiProva and only then asks its
 * registry for windows, because the files and the language have to be in place first. Addresses
 * opened, messages shown and exit codes are collected by that object, so nothing leaves the test
 * except where one test removes the recording to run a real opener. Moving between windows is
 * checked both ways, with position and search fields.
 */
#include "../app/support/ProgrammaDiProva.h"

#include "controls/ComboSemplice.h"
#include "controls/Etichetta.h"
#include "screens/Indice.h"
#include "screens/SchedeTecniche.h"
#include "screens/SelezioneMarche.h"
#include "screens/VistaTelecomandi.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using prova::ProgrammaDiProva;

class TestIndice : public QObject
{
    Q_OBJECT
private slots:
    // The rows fix one rule: take the first field of the first line, drop its first ten characters
    // and show at most ten of the rest. "Rudarivu: " is ten characters long, so the date after it
    // is what remains.
    void dataDelCatalogo_data()
    {
        QTest::addColumn<QByteArray>("versione");
        QTest::addColumn<QString>("data");
        QTest::newRow("twenty characters") << QByteArray("Rudarivu: 15/12/2024\r\n") << "15/12/2024";
        QTest::newRow("longer field shows ten") << QByteArray("Rudarivu: 15/12/2024 extra") << "15/12/2024";
        // Fifteen characters leave five after the first ten: "12345". A short remainder is shown
        // as it is, neither padded nor refused.
        QTest::newRow("fifteen characters") << QByteArray("ABCDEFGHIJ12345") << "12345";
        QTest::newRow("ten characters") << QByteArray("ABCDEFGHIJ") << "";
        // The comma ends the field before the cut, so "ABCDEFGHIJ1234" leaves "1234" and the
        // digits after the comma are never reached.
        QTest::newRow("comma before the twentieth") << QByteArray("ABCDEFGHIJ1234,67890") << "1234";
        // Inside quotes the comma belongs to the field, and the quotes themselves are not counted:
        // after the ten letters, nine characters remain.
        QTest::newRow("quoted field keeps commas") << QByteArray("\"ABCDEFGHIJ12,4/5678\",x") << "12,4/5678";
        // The three spaces go before the counting starts; if they counted, the result would begin
        // with "HIJ".
        QTest::newRow("leading spaces skipped") << QByteArray("   ABCDEFGHIJ01/02/2025") << "01/02/2025";
        // The line break ends the field, so the date on the second line is not used and nothing is
        // left after ten characters.
        QTest::newRow("first line only") << QByteArray("ABCDEFGHIJ\n01/02/2025") << "";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void dataDelCatalogo()
    {
        QFETCH(QByteArray, versione);
        QFETCH(QString, data);
        // The function is checked by itself first, so a failure here points to the rule and one
        // further down points to the reading of the file.
        QCOMPARE(vardo::Data_Aggiornamento(versione), data);

        // The same through the window, which reads the file once at creation.
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        // The file has to be there before the window is first asked for; written later, it would
        // not be seen.
        QVERIFY(b.scriviFile("versione.txt", versione));
        b.avvia();
        vardo::F_Index &indice = b.registro().indice();
        QCOMPARE(indice.Ultimo_Aggiornamento->text(), data);
    }

    // With no versione.txt the window still opens and the date stays empty.
    void senzaFileSiApreComunque()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        vardo::F_Index &indice = b.registro().indice();
        indice.show();
        QVERIFY(indice.isVisible());
        QVERIFY(indice.Ultimo_Aggiornamento->text().isEmpty());
    }

    // The company name is put in capitals before it goes into the text. The four blank lines, the
    // doubled spaces and the space before a line break are part of the expected wording, so
    // tidying the text breaks this test.
    void descrizioneConLAzienda()
    {
        const QString testo = vardo::descrizioneIndice("Rossi srl");
        QVERIFY(testo.startsWith("ROSSI SRL COMMERCIALIZZA I TELECOMANDI\nUNIVERSALI VARDO"));
        QCOMPARE(testo.count("\n\n"), 4);
        QVERIFY(testo.contains("TELECOMANDO  VARDO PER IL VOSTRO APPARATO. \n\nVARDO NON"));
        QVERIFY(testo.contains("INOLTRE  SI RISERVA"));
    }

    // The description column holds only a fragment that occurs in one language, enough to tell
    // which text was used; the other columns are compared whole.
    void linguaDeiPulsanti_data()
    {
        QTest::addColumn<vardo::Lingua>("lingua");
        QTest::addColumn<QString>("avanti");
        QTest::addColumn<QString>("collegamento");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("descrizione");
        QTest::newRow("italian") << vardo::Lingua::Italiano << "AVANTI"
                                 << QString::fromUtf8("clicca qu\u00EC") << "VARDO - Telecomandi Universali"
                                 << "COMMERCIALIZZA";
        QTest::newRow("english") << vardo::Lingua::Inglese << "NEXT"
                                 << "click here"
                                 << "VARDO - Universal Remote Controls"
                                 << "SELLS THE VARDO UNIVERSAL";
    }
    void linguaDeiPulsanti()
    {
        QFETCH(vardo::Lingua, lingua);
        QFETCH(QString, avanti);
        QFETCH(QString, collegamento);
        QFETCH(QString, titolo);
        QFETCH(QString, descrizione);
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        // The language is given at the start and the window is created afterwards, so its captions
        // are already in that language when it is first read.
        b.avvia(lingua);
        vardo::F_Index &indice = b.registro().indice();
        QCOMPARE(indice.p_avanti->text(), avanti);
        QCOMPARE(indice.Label_Link->text(), collegamento);
        QCOMPARE(indice.windowTitle(), titolo);
        QVERIFY(indice.Descrizione->text().contains(descrizione));
    }

    void collegamentoApreETermina_data()
    {
        QTest::addColumn<QByteArray>("impostazione");
        QTest::addColumn<QList<QUrl>>("aperti");
        QTest::addColumn<QString>("rifiutato"); // the address a message refuses, if any
        QTest::newRow("no scheme") << QByteArray("aggiornamenti=www.example.com/software.asp\n")
                                   << QList<QUrl>{QUrl("http://www.example.com/software.asp")} << QString();
        QTest::newRow("with scheme") << QByteArray("aggiornamenti=https://example.com/software.asp\n")
                                     << QList<QUrl>{QUrl("https://example.com/software.asp")} << QString();
        QTest::newRow("host with port")
            << QByteArray("aggiornamenti=\"example.com:8080/software.asp\"\n")
            << QList<QUrl>{QUrl("http://example.com:8080/software.asp")} << QString();
        // Only a scheme at the start counts: "http://" further on is part of the address.
        QTest::newRow("no scheme, http:// in the query")
            << QByteArray("aggiornamenti=\"www.example.com/vai.asp?u=http://example.it/\"\n")
            << QList<QUrl>{QUrl("http://www.example.com/vai.asp?u=http://example.it/")} << QString();
        // Scheme and host do not depend on case, and QUrl keeps both in lower case, so the address
        // in capitals compares equal to the small one.
        QTest::newRow("scheme in capitals") << QByteArray("aggiornamenti=HTTP://EXAMPLE.COM/\n")
                                            << QList<QUrl>{QUrl("http://example.com/")} << QString();
        // With no address nothing is opened and no message appears, yet the click still ends the
        // program.
        QTest::newRow("not set") << QByteArray() << QList<QUrl>{} << QString();
        // A refused address must appear in the message just as it was written in the settings.
        QTest::newRow("local file") << QByteArray("aggiornamenti=file:///etc/passwd\n") << QList<QUrl>{}
                                    << "file:///etc/passwd";
        QTest::newRow("network share")
            << QByteArray("aggiornamenti=smb://server/share\n") << QList<QUrl>{} << "smb://server/share";
        QTest::newRow("program handler")
            << QByteArray("aggiornamenti=\"steam://run/1\"\n") << QList<QUrl>{} << "steam://run/1";
        // The scheme alone is not enough: three slashes leave the host empty, so this address is
        // refused although it begins with http.
        QTest::newRow("http without a host")
            << QByteArray("aggiornamenti=http:///etc/passwd\n") << QList<QUrl>{} << "http:///etc/passwd";
    }
    void collegamentoApreETermina()
    {
        QFETCH(QByteArray, impostazione);
        QFETCH(QList<QUrl>, aperti);
        QFETCH(QString, rifiutato);
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        QVERIFY(b.scriviFile("vardo.ini", impostazione));
        b.avvia();
        vardo::F_Index &indice = b.registro().indice();
        indice.show();
        QTest::mouseClick(indice.Label_Link, Qt::LeftButton);
        QCOMPARE(b.aperture, aperti);
        QCOMPARE(b.messaggi, rifiutato.isEmpty()
                                 ? QStringList()
                                 : QStringList{vardo::Contesto::messaggioIndirizzoRifiutato(rifiutato)});
        // True for every row, opened, refused or not set: the program ends once, with code 0.
        QCOMPARE(b.fini, QList<int>{0});
    }

    void istruzioniAprendoLaGuida()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        vardo::F_Index &indice = b.registro().indice();
        indice.show();
        // The window is moved to a known place before the click, because the click stores the
        // position.
        indice.move(70, 20);
        QTest::mouseClick(indice.p_istruzioni, Qt::LeftButton);
        QCOMPARE(b.aperture, QList<QUrl>{QUrl::fromLocalFile(b.percorso("help/help.html"))});
        // Unlike the update link, the instructions leave the window open and the program running.
        QVERIFY(indice.isVisible());
        QVERIFY(b.fini.isEmpty());
        // The stored position is the pixel value times 15: 70 gives 1050. It is held in a qint16,
        // so the product has to stay within 32767, which is reached just after 2184 pixels.
        QCOMPARE(b.contesto().stato.posLeft, qint16(70 * 15));
    }

    // ISTRUZIONI on a system that cannot open the help page tells the user
    // instead of doing nothing: no opener at all, or one that fails. An
    // opener that succeeds shows nothing of ours.
    void istruzioniSenzaBrowser_data()
    {
        // The column holds the whole text of a script to be installed as xdg-open; an empty one
        // means that none is installed.
        QTest::addColumn<QString>("apritore"); // the xdg-open on PATH; empty: none
        QTest::addColumn<bool>("avviso");
        QTest::newRow("no opener") << QString() << true;
        QTest::newRow("opener finds no browser") << "#!/bin/sh\necho 'no method available' >&2\nexit 3\n"
                                                 << true;
        QTest::newRow("opener succeeds") << "#!/bin/sh\nexit 0\n" << false;
    }
    void istruzioniSenzaBrowser()
    {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        QFETCH(QString, apritore);
        QFETCH(bool, avviso);
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        // Without the observer the program really tries to open the page, and that is the path
        // under test; with it, the address would only be recorded.
        b.contesto().osservaApertura = nullptr;
        QTemporaryDir bin;
        if (!apritore.isEmpty()) {
            QFile file(bin.filePath("xdg-open"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(apritore.toUtf8());
            file.close();
            // A file just written is not executable, and without that permission it would not be
            // found as a program on PATH.
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // PATH belongs to the whole process, so its value is kept to be put back for the tests
        // that follow.
        const QByteArray percorso = qgetenv("PATH");
        // The temporary folder becomes the entire PATH, so an opener installed on the machine
        // cannot be found. The scripts still run, as they name /bin/sh in full and use only
        // commands built into the shell.
        qputenv("PATH", bin.path().toLocal8Bit());
        vardo::F_Index &indice = b.registro().indice();
        indice.show();
        QTest::mouseClick(indice.p_istruzioni, Qt::LeftButton);
        // The message shows the path of the help page with the separators of the platform.
        const QStringList atteso{vardo::Contesto::messaggioNonAperto(
            QDir::toNativeSeparators(b.percorso("help/help.html")), vardo::Lingua::Italiano)};
        // The opener is another process, so the message may come later: it is awaited for up to
        // five seconds. That no message comes cannot be awaited, so that case waits a fixed 300 ms
        // and then looks.
        if (avviso)
            QTRY_COMPARE_WITH_TIMEOUT(b.messaggi, atteso, 5000);
        else
            QTest::qWait(300);
        qputenv("PATH", percorso);
        if (!avviso)
            QVERIFY(b.messaggi.isEmpty());
        QVERIFY(b.fini.isEmpty());
#else
        // Elsewhere the page is not opened through xdg-open, so a script on PATH would have no
        // effect.
        QSKIP("the opener is the platform's own here");
#endif
    }

    // The update arrow is a button: Tab reaches it, it names itself, and it
    // does what the link does.
    void frecciaAggiornamento()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        QVERIFY(b.scriviFile("vardo.ini", "aggiornamenti=www.example.com/software.asp\n"));
        b.avvia();
        vardo::F_Index &indice = b.registro().indice();
        indice.show();
        vardo::Etichetta *freccia = indice.Freccia_Aggiornamento;
        // TabFocus is one bit of the policy, so it is tested with a mask: a policy that also
        // accepts clicks passes too.
        QVERIFY(freccia->focusPolicy() & Qt::TabFocus);
        QCOMPARE(freccia->accessibleName(), QStringLiteral("AGGIORNAMENTO"));
        QVERIFY(!freccia->toolTip().isEmpty());
        QCOMPARE(freccia->cursor().shape(), Qt::PointingHandCursor);
        freccia->setFocus();
        // Space is what presses a focused button, so the arrow has to answer to it as well as to
        // the mouse.
        QTest::keyClick(freccia, Qt::Key_Space);
        QCOMPARE(b.aperture, QList<QUrl>{QUrl("http://www.example.com/software.asp")});
        QCOMPARE(b.fini, QList<int>{0});
    }

    // Closing goes through the program's ending with code 0, and is not merely a window being
    // hidden.
    void chiudiTermina()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        vardo::F_Index &indice = b.registro().indice();
        indice.show();
        QTest::mouseClick(indice.p_chiudi, Qt::LeftButton);
        QCOMPARE(b.fini, QList<int>{0});
    }

    void invioComeAvantiEIndietro()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        vardo::F_Index &indice = b.registro().indice();
        indice.show();
        // A place other than the default, so that finding the window there again after coming back
        // means that the position was kept.
        indice.move(33, 44);
        // The key is sent to the window and not to a button, so it is the window that must turn
        // Enter into AVANTI.
        QTest::keyClick(&indice, Qt::Key_Return);
        QVERIFY(!indice.isVisible());
        vardo::F_Vista_Telecomandi &vista = b.registro().vistaTelecomandi();
        QVERIFY(vista.isVisible());
        // 33 * 15 = 495: going on stores the position just as opening the instructions does.
        QCOMPARE(b.contesto().stato.posLeft, qint16(33 * 15));

        QTest::mouseClick(vista.p_indietro, Qt::LeftButton);
        QVERIFY(!vista.isVisible());
        QVERIFY(indice.isVisible());
        QCOMPARE(indice.pos(), QPoint(33, 44));
    }

    // The expected text is only the beginning of the description. It runs to the blank line after
    // the section, so an extra line in that section would be noticed.
    void schede_data()
    {
        QTest::addColumn<int>("modello");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("programmazione");
        QTest::newRow("BestQuarn") << int(vardo::Gamma::BestQuarn) << "BestQuarn"
                                   << "MODALITA' DI PROGRAMMAZIONE:\nSolo con programmatore USB.\n\n";
        // The neighbouring literals join into one string. Ending on "BANCHI" fixes that the next
        // section follows straight after the blank line.
        QTest::newRow("NewVintra three lines")
            << int(vardo::Gamma::NewVintra) << "NewVintra"
            << "MODALITA' DI PROGRAMMAZIONE:\n1) Programmazione USB\n2) Programmazione Manuale con: Tasti "
               "Rosa.\n     Tasti Rosa (DTT/SAT) - AV0 e AV1 (TV).\n\nBANCHI";
        QTest::newRow("FullQuarn") << int(vardo::Gamma::FullQuarn) << "FullQuarn"
                                   << "MODALITA' DI PROGRAMMAZIONE:\n1) Programmazione USB\n2) "
                                      "Programmazione Manuale con Tasti Rosa.\n\n";
    }
    void schede()
    {
        QFETCH(int, modello);
        QFETCH(QString, nome);
        QFETCH(QString, programmazione);
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        vardo::F_Vista_Telecomandi &vista = b.registro().vistaTelecomandi();
        vista.show();
        // Buttons are searched by their text, as the user finds them. If none carries the name,
        // pulsante is still the first button and the comparison after the loop fails, showing its
        // text.
        QPushButton *pulsante = vista.findChildren<QPushButton *>().value(0);
        for (QPushButton *p : vista.findChildren<QPushButton *>())
            if (p->text() == nome)
                pulsante = p;
        QCOMPARE(pulsante->text(), nome);

        QTest::mouseClick(pulsante, Qt::LeftButton);
        vardo::F_Car &scheda = b.registro().scheda(vardo::Gamma(modello));
        QVERIFY(scheda.isVisible());
        QCOMPARE(scheda.Label1->text(), nome);
        const QString testo = scheda.Descrizione->text();
        // The description is printed on failure, since a bare false would not show where the
        // beginning differs.
        QVERIFY2(testo.startsWith(programmazione), qPrintable(testo));
        QVERIFY(testo.contains("\n\nNOTE PARTICOLARI\n"));
        // Counts the blank lines of the whole text, so a section lost or added further down is
        // noticed although only the beginning and one heading are compared.
        QCOMPARE(testo.count("\n\n"), 6);

        // A second press shows the same window once; CHIUDI hides it, the next
        // press shows it again, unchanged.
        scheda.move(200, 200);
        QTest::mouseClick(pulsante, Qt::LeftButton);
        // The addresses are compared: the registry has to return the same window for a range, not
        // a second one that looks alike.
        QCOMPARE(&b.registro().scheda(vardo::Gamma(modello)), &scheda);
        // Pressing again must not put the window back in its first place once the user has moved
        // it.
        QCOMPARE(scheda.pos(), QPoint(200, 200));
        QTest::mouseClick(scheda.p_chiudi, Qt::LeftButton);
        QVERIFY(!scheda.isVisible());
        QVERIFY(vista.isVisible());
        QTest::mouseClick(pulsante, Qt::LeftButton);
        QVERIFY(scheda.isVisible());
        // The text is compared with the one read at the first opening, so filling the sheet twice,
        // for example by appending, would fail here.
        QCOMPARE(scheda.Descrizione->text(), testo);
    }

    void schemiFunzioni()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        QVERIFY(b.scriviFile("vardo.ini", "schema_bestquarn=www.example.com/q.gif\n"
                                          "schema_bestvintra=https://example.com/v.gif\n"));
        b.avvia();
        vardo::F_Vista_Telecomandi &vista = b.registro().vistaTelecomandi();
        vista.show();
        QTest::mouseClick(vista.c_Funzioni, Qt::LeftButton);
        QTest::mouseClick(vista.c_Funzioni2, Qt::LeftButton);
        QCOMPARE(b.aperture,
                 (QList<QUrl>{QUrl("http://www.example.com/q.gif"), QUrl("https://example.com/v.gif")}));
        // Opening a diagram neither closes this window nor moves on from it.
        QVERIFY(vista.isVisible());
    }

    // The brand window is the same object on both visits, so what was chosen and typed would still
    // be there if going forward did not clear it.
    void avantiSvuotaLaRicerca()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        vardo::F_Vista_Telecomandi &vista = b.registro().vistaTelecomandi();
        vista.show();
        QTest::mouseClick(vista.p_avanti, Qt::LeftButton);
        vardo::F_Sel_Marche &marche = b.registro().selMarche();
        QVERIFY(marche.isVisible());
        QVERIFY(!vista.isVisible());

        // List indexes start at 0, so this chooses the third line; together with the typed text it
        // gives both fields something to lose.
        marche.Lista_Marche->setListIndex(2);
        QTest::keyClicks(marche.Sel_Modello, "VR");
        QTest::mouseClick(marche.p_indietro, Qt::LeftButton);
        QTest::mouseClick(vista.p_avanti, Qt::LeftButton);
        QVERIFY(marche.Sel_Modello->text().isEmpty());
        QVERIFY(marche.Lista_Marche->text().isEmpty());
        // The emptied text alone is not enough: a brand still selected behind it would narrow the
        // next search unseen.
        QVERIFY(!marche.marcaSelezionata().has_value());
    }
};

// The class is declared in this source file, so its moc output is included below; without it the
// link fails for lack of the meta-object.
QTEST_MAIN(TestIndice)
#include "test_indice.moc"
