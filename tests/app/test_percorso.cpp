/*
 * The windows are driven here with simulated clicks and keys, as a user would drive them. The main
 * test walks from the flag through index, remote view, brands and models to the result, then back
 * by the same windows; the others cover the help windows and the interface texts in both
 * languages. Windows are reached through the application's registry, and the message boxes and end
 * codes that the fixture records show whether a step complained or ended the program.
 */
#include "support/ProgrammaDiProva.h"

#include "app/Aiuto.h"
#include "controls/ComboSemplice.h"
#include "controls/Etichetta.h"
#include "screens/FinestraRisultato.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/VistaTelecomandi.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using prova::ProgrammaDiProva;
using vardo::EtichettaPiano;

namespace
{
// Finds the row by its full text and clicks the middle of it. The events go to the viewport, since
// that is the widget that receives an item view's mouse input and whose coordinates visualItemRect
// uses. A failing QVERIFY leaves only this helper: the failure is recorded, but the calling test
// goes on.
void clicRiga(QListWidget *elenco, const QString &testo, bool doppio)
{
    // value(0) gives a null pointer when no row matches, which the next check turns into a test
    // failure instead of a crash.
    QListWidgetItem *riga = elenco->findItems(testo, Qt::MatchExactly).value(0);
    QVERIFY(riga);
    const QPoint punto = elenco->visualItemRect(riga).center();
    QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, punto);
    if (doppio)
        QTest::mouseDClick(elenco->viewport(), Qt::LeftButton, {}, punto);
}
} // namespace

class TestPercorso : public QObject
{
    Q_OBJECT
private slots:
    // From the flag to a resolved model, as a user goes.
    void dallAvvioAlModello()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        QTest::mouseClick(b.principale().p_italiano, Qt::LeftButton);
        vardo::F_Index &indice = b.registro().indice();
        QTest::mouseClick(indice.p_avanti, Qt::LeftButton);
        vardo::F_Vista_Telecomandi &vista = b.registro().vistaTelecomandi();
        QVERIFY(vista.isVisible());
        QTest::mouseClick(vista.p_avanti, Qt::LeftButton);
        vardo::F_Sel_Marche &marche = b.registro().selMarche();
        QVERIFY(marche.isVisible());

        // Partial text is enough: "so" leads to SONY, and "kv 1" finds KV-12 although case differs
        // and a space stands in for the hyphen. Enter in the model field then moves on to the
        // model list.
        QTest::keyClicks(marche.Lista_Marche->campo(), "so");
        QTest::keyClicks(marche.Sel_Modello, "kv 1");
        QTest::keyClick(marche.Sel_Modello, Qt::Key_Enter);
        vardo::F_Sel_Modelli &modelli = b.registro().selModelli();
        QVERIFY(modelli.isVisible());
        QVERIFY(!marche.isVisible());
        QCOMPARE(modelli.Et_Marca->text(), QString("SONY"));

        clicRiga(modelli.Lista_Modelli, "KV-12", true);
        QVERIFY(b.messaggi.isEmpty());
        // The double click lands on the BestQuarn window even though the SONY row has "-" for both
        // Quarn codes; its only code belongs to the other family.
        vardo::FinestraRisultato &ingresso = b.registro().risultato(vardo::Famiglia::BestQuarn);
        QVERIFY(ingresso.isVisible());
        QVERIFY(!modelli.isVisible());
        // Read through the registry without navigating to it: resolving the model has already
        // filled this window too. The row's type 8 gives "TELECOMANDO SAT", and its code PP9
        // therefore stands under SAT.
        vardo::FinestraRisultato &vintra = b.registro().risultato(vardo::Famiglia::BestVintra);
        QCOMPARE(vintra.etichettaRisultato(EtichettaPiano::Et_Marca)->text(), QString("SONY"));
        QCOMPARE(vintra.etichettaRisultato(EtichettaPiano::Et_Modello)->text(), QString("KV-12"));
        QCOMPARE(vintra.etichettaRisultato(EtichettaPiano::Et_Tipo)->text(), QString("TELECOMANDO SAT"));
        QCOMPARE(vintra.etichettaRisultato(EtichettaPiano::Et_Codice_SAT)->text(), QString("PP9"));
        QVERIFY(b.contesto().stato.Vintra_Supportato);
        QVERIFY(b.fini.isEmpty());

        // Back along the chain.
        QTest::mouseClick(ingresso.pulsanteComando(vardo::FinestraRisultato::Comando::Indietro),
                          Qt::LeftButton);
        // The references taken on the way forward are used again on the way back, so the windows
        // must be hidden, not destroyed, when the user leaves them.
        QVERIFY(modelli.isVisible());
        QTest::mouseClick(modelli.p_indietro, Qt::LeftButton);
        QVERIFY(marche.isVisible());
        QTest::mouseClick(marche.p_indietro, Qt::LeftButton);
        QVERIFY(vista.isVisible());
        QTest::mouseClick(vista.p_indietro, Qt::LeftButton);
        QVERIFY(indice.isVisible());

        // Closing a main window through its frame ends the program.
        indice.close();
        // A single entry: the windows hidden along the way recorded no end, only this closing did.
        QCOMPARE(b.fini, QList<int>{0});
    }

    void finestreDiAiuto()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        // The brand window is taken straight from the registry, as its help does not depend on how
        // the user got there.
        vardo::F_Sel_Marche &marche = b.registro().selMarche();
        marche.show();
        marche.move(120, 60);
        QTest::mouseClick(marche.p_istruzioni, Qt::LeftButton);
        vardo::F_Help *aiuto = b.registro().aiuto(vardo::Aiuto::SelMarche);
        QVERIFY(aiuto && aiuto->isVisible());
        // Over the window that asked for it, centred.
        QCOMPARE(aiuto->geometry().center(), marche.geometry().center());
        QCOMPARE(aiuto->windowTitle(), QString("VARDO - Telecomandi Universali - HELP"));
        QCOMPARE(aiuto->Help.size(), std::size_t(2));
        QCOMPARE(
            aiuto->Help[1]->text(),
            QString("Inserire il modello cercato o parte di esso.\nSe non viene inserito nessun modello "
                    "verranno visualizzati tutti i modelli relativi alla marca selezionata.  \nSe i modelli "
                    "trovati sono molti, verranno visualizzati i primi 1000"));

        // Opened again while open: the same window, not placed again.
        aiuto->move(10, 10);
        QTest::mouseClick(marche.p_istruzioni, Qt::LeftButton);
        // The same pointer proves that no second window was built, and the position below proves
        // that the user's placement was respected.
        QCOMPARE(b.registro().aiuto(vardo::Aiuto::SelMarche), aiuto);
        QCOMPARE(aiuto->pos(), QPoint(10, 10));

        // Enter closes it (CHIUDI is its default button); the closing ends
        // nothing else, and the next opening builds it anew where the opener is now.
        QTest::keyClick(aiuto, Qt::Key_Return);
        QVERIFY(!aiuto->isVisible());
        // Closing a main window records an end code, so an empty list shows that a help window is
        // not treated as one.
        QVERIFY(b.fini.isEmpty());
        marche.move(200, 100);
        QTest::mouseClick(marche.p_istruzioni, Qt::LeftButton);
        // Fetched again because this opening builds a new window; the earlier pointer must not be
        // used from here on.
        vardo::F_Help *nuovo = b.registro().aiuto(vardo::Aiuto::SelMarche);
        QVERIFY(nuovo && nuovo->isVisible());
        QCOMPARE(nuovo->geometry().center(), marche.geometry().center());
    }

    void testiDelleGuide_data()
    {
        QTest::addColumn<int>("quale");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("model list: empty line") << int(vardo::Aiuto::SelModello) << 2 << QString();
        // The space after the full stop is part of the expected text, so trimming the guides would
        // fail here.
        QTest::newRow("model list: trailing space") << int(vardo::Aiuto::SelModello) << 3
                                                    << "Se sono disponibili fotografie dei telecomandi "
                                                       "originali della marca selezionata, sarà presente "
                                                       "il pulsante \"Immagini\". ";
        // The expected line holds the single character U+2026 followed by two full stops, not five
        // separate dots.
        QTest::newRow("result: ellipsis character")
            << int(vardo::Aiuto::Modello) << 8
            << QString::fromUtf8(
                   "fai doppio clik sui puntini \u2026.. di tv sat dvd ddt inserisci il codice e "
                   "spunta la casella a fianco e infine premi su programma.");
        QTest::newRow("browser") << int(vardo::Aiuto::Sfoglia) << 0
                                 << "Per vedere i ricambi VARDO posizionare il Mouse sull'immagine";
    }
    void testiDelleGuide()
    {
        QFETCH(int, quale);
        QFETCH(int, riga);
        QFETCH(QString, atteso);
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia(vardo::Lingua::Italiano); // the help texts as written
        b.registro().mostraAiuto(vardo::Aiuto(quale));
        vardo::F_Help *aiuto = b.registro().aiuto(vardo::Aiuto(quale));
        QVERIFY(aiuto);
        // Lines are counted from 0 within the guide's first label.
        QCOMPARE(aiuto->Help.front()->text().split('\n').value(riga), atteso);
    }

    // In English the numbered texts come from their table, the others from
    // the translation.
    void inIngleseTestiNumeratiETradotti()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        // The language is fixed when the application is built, so the English check needs a
        // program of its own.
        b.avvia(vardo::Lingua::Inglese);
        vardo::F_Sel_Marche &marche = b.registro().selMarche();
        QCOMPARE(marche.Et_Marca_Sel->text(), QString("SELECT ONE BRAND"));
        QCOMPARE(marche.p_istruzioni->text(), QString("ISTRUCTIONS"));
        QCOMPARE(b.registro().selModelli().Cmd_Sfoglia->text(), QString("Image's"));
        QCOMPARE(b.registro().selModelli().Et_Marca->text(), QString("Brand"));
        QCOMPARE(marche.windowTitle(), QString("VARDO - Universal Remote Controls"));
        marche.show();
        QTest::mouseClick(marche.p_avanti, Qt::LeftButton);
        // No brand was chosen before the click, so moving on is refused with one box. Its text and
        // title are recorded in parallel lists, and one entry in each rules out a second message.
        QCOMPARE(b.messaggi, QStringList{"You must choose a brand"});
        QCOMPARE(b.titoli, QStringList{"WARNING"});
    }
};

QTEST_MAIN(TestPercorso)
#include "test_percorso.moc"
