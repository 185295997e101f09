#include "../app/support/ProgrammaDiProva.h"

#include "catalogue/Ricerca.h"
#include "catalogue/Risoluzione.h"
#include "controls/ComboSemplice.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/VistaTelecomandi.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using prova::ProgrammaDiProva;
using prova::voce;

namespace
{

// Written to vardo.ini as the assistenza value and expected back inside the not-found message,
// which shows that the text is built from the settings file.
const QString NUMERO = QStringLiteral("+39 111 222");

// Records what the model window hands to the result windows.
struct RisultatiRegistrati : vardo::DestinatarioRisultato {
    // Both lists grow with each call, so comparing their size or whole content also catches a
    // result that is opened twice or not at all.
    QList<vardo::ModelloRisolto> applicati;
    QList<bool> ingressi;
    void applica(const vardo::ModelloRisolto &r) override { applicati << r; }
    void mostraIngresso(bool famigliaQuarn) override { ingressi << famigliaQuarn; }
};

// The ways to leave the brand window: Enter in the model box, the p_avanti button, or a
// double-click on the brand line.
enum class Avvio { Invio, Avanti, DoppioClic };

class Finestre
{
public:
    // The order is fixed: the settings, the catalogue and the optional img folder must be on disk
    // before avvia() starts the program, and the recorder must be registered before a test can
    // choose a model.
    explicit Finestre(QVector<vardo::VoceCatalogo> voci = prova::vociBase(), bool immagini = false)
    {
        QVERIFY(b.scriviFile("vardo.ini", "assistenza=" + NUMERO.toUtf8() + "\n"));
        QVERIFY(b.scriviCatalogo(voci));
        // The folder stays empty. Its presence alone is what the picture button tests vary.
        if (immagini)
            QVERIFY(QDir(b.cartella.path()).mkdir("img"));
        b.avvia();
        QVERIFY(b.principale().Var_Carica);
        b.registro().impostaDestinatarioRisultato(&risultati);
        marche().show();
    }
    vardo::F_Sel_Marche &marche() { return b.registro().selMarche(); }
    vardo::F_Sel_Modelli &modelli() { return b.registro().selModelli(); }

    // Clicks a line by its text at its real position in the viewport, so the list handles the
    // event as it would a user's. A QVERIFY that fails here leaves only this helper, and the
    // calling test carries on to its own checks.
    void cliccaRiga(QListWidget *elenco, const QString &testo, bool doppio = false)
    {
        // The text must match exactly one line; with none or several there would be no telling
        // which line the test means.
        const QList<QListWidgetItem *> trovate = elenco->findItems(testo, Qt::MatchExactly);
        QVERIFY2(trovate.size() == 1, qPrintable(testo));
        // Without scrolling, a line further down a long list has its centre outside the viewport
        // and the click would miss it.
        elenco->scrollToItem(trovate.first());
        const QPoint punto = elenco->visualItemRect(trovate.first()).center();
        // A double-click is a click followed by the double-click press.
        QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, punto);
        if (doppio)
            QTest::mouseDClick(elenco->viewport(), Qt::LeftButton, {}, punto);
    }

    // Chooses a brand line with the mouse, types the model text and starts
    // the search the way the user would.
    void cerca(const QString &marca, const QString &modello, Avvio come = Avvio::Avanti)
    {
        // The brand is clicked before the text is typed because choosing a brand line empties the
        // model box. With a double-click and no model text, this first gesture already starts the
        // search.
        cliccaRiga(marche().Lista_Marche->elenco(), marca, come == Avvio::DoppioClic && modello.isEmpty());
        QTest::keyClicks(marche().Sel_Modello, modello);
        if (come == Avvio::Invio)
            QTest::keyClick(marche().Sel_Modello, Qt::Key_Return);
        else if (come == Avvio::Avanti)
            QTest::mouseClick(marche().p_avanti, Qt::LeftButton);
        else if (!modello.isEmpty())
            cliccaRiga(marche().Lista_Marche->elenco(), marca, true);
    }

    // Returns the lines in the order shown, so comparisons with it check the order and number of
    // the matches as well as their text.
    QStringList righeModelli()
    {
        QStringList righe;
        for (int i = 0; i < modelli().Lista_Modelli->count(); ++i)
            righe << modelli().Lista_Modelli->item(i)->text();
        return righe;
    }

    ProgrammaDiProva b;
    RisultatiRegistrati risultati;
};

// Builds a catalogue in which a search for "x" matches exactly quanti models. With 1001 the models
// run from X-0000 to X-1000 and are spread over brands M0 to M3, 300 to a brand; the closing
// NIENTE entry has no X in it and must not be found.
QVector<vardo::VoceCatalogo> molti(int quanti)
{
    QVector<vardo::VoceCatalogo> voci;
    for (int i = 0; i < quanti; ++i)
        voci << voce(QStringLiteral("M%1").arg(i / 300), QStringLiteral("X-%1").arg(i, 4, 10, QChar('0')), 1);
    voci << voce("ZETA", "NIENTE", 1);
    return voci;
}

} // namespace

class TestSelezione : public QObject
{
    Q_OBJECT
private slots:
    // The windows read the catalogue's arrays when they first need them: a
    // file cut short after the start, before the models (or the codes) were
    // read, gives the bad-catalogue message and ends the program; no model
    // list, no refusal, no result window opens on empty texts.
    void catalogoCambiatoDopoLAvvio_data()
    {
        QTest::addColumn<bool>("dopoLaRicerca"); // the search has read the models already
        QTest::newRow("before the first search") << false;
        QTest::newRow("after the search, before the first result") << true;
    }
    void catalogoCambiatoDopoLAvvio()
    {
        QFETCH(bool, dopoLaRicerca);
        Finestre f;
        if (dopoLaRicerca) {
            f.cerca("PHILIPS", "PH");
            QCOMPARE(f.righeModelli(), QStringList{"PH-12CD"});
        }
        const int messaggiPrima = int(f.b.messaggi.size());
        QVERIFY(QFile::resize(f.b.percorso("rudarivu.dat"), 40));
        if (dopoLaRicerca)
            QTest::mouseClick(f.modelli().p_avanti, Qt::LeftButton);
        else
            f.cerca("PHILIPS", "PH");
        const QStringList nuovi = f.b.messaggi.mid(messaggiPrima);
        QCOMPARE(nuovi.size(), 1);
        QVERIFY2(nuovi.first().startsWith(QStringLiteral("Impossibile caricare il catalogo")),
                 qPrintable(nuovi.first()));
        QVERIFY2(nuovi.first().contains(QStringLiteral("rudarivu.dat")), qPrintable(nuovi.first()));
        QCOMPARE(f.b.fini, QList<int>{1});
        QVERIFY(f.risultati.ingressi.isEmpty());
        QVERIFY(f.risultati.applicati.isEmpty());
        if (!dopoLaRicerca)
            QVERIFY(!f.modelli().isVisible());
    }

    // The two refusals Avanti can give before any search: no brand line chosen, and the line for
    // all brands with an empty model box.
    void rifiutiDellaMarca_data()
    {
        QTest::addColumn<QString>("marca"); // empty: no line chosen
        QTest::addColumn<QString>("atteso");
        QTest::newRow("no brand") << QString() << QStringLiteral("Devi selezionare una Marca");
        QTest::newRow("all brands without a model")
            << vardo::TUTTE_LE_MARCHE
            << QStringLiteral("Non è possibile effettuare la ricerca su tutte le Marche, senza inserire un "
                              "modello (o parte di esso).");
    }
    void rifiutiDellaMarca()
    {
        QFETCH(QString, marca);
        QFETCH(QString, atteso);
        Finestre f;
        if (!marca.isEmpty())
            f.cliccaRiga(f.marche().Lista_Marche->elenco(), marca);
        QTest::mouseClick(f.marche().p_avanti, Qt::LeftButton);
        // Comparing the whole list proves that one message appeared and no second one followed it.
        QCOMPARE(f.b.messaggi, QStringList{atteso});
        QCOMPARE(f.b.titoli, QStringList{"ATTENZIONE"});
        QVERIFY(f.marche().isVisible());
        QVERIFY(!f.modelli().isVisible());
    }

    // A failed search must leave the user where they were: still in the brand window, with the
    // model box emptied for another try, the brand kept, and nothing written into the model
    // window's brand label.
    void modelloNonTrovato()
    {
        Finestre f;
        f.cerca("PHILIPS", "zz9");
        QCOMPARE(f.b.messaggi, QStringList{vardo::messaggioNonTrovato(NUMERO)});
        QVERIFY(f.b.messaggi.first().contains(NUMERO));
        QCOMPARE(f.b.titoli, QStringList{vardo::TITOLO_APPLICAZIONE});
        QVERIFY(!f.b.contesto().stato.Prosegui);
        QVERIFY(f.marche().isVisible());
        QVERIFY(!f.modelli().isVisible());
        QVERIFY(f.marche().Sel_Modello->text().isEmpty());
        QVERIFY(f.modelli().Et_Marca->text().isEmpty());
        // The brand that was chosen is chosen again.
        QCOMPARE(f.marche().Lista_Marche->text(), QString("PHILIPS"));
        // The box could show the right text without a matching selection behind it, so the entry
        // number is compared as well.
        QCOMPARE(f.marche().marcaSelezionata()->voce, 3);
    }

    // Pins both sides of the limit: 1000 matches fill the list silently, while one more brings the
    // message.
    void limiteDiMilleRighe_data()
    {
        QTest::addColumn<int>("corrispondenze");
        QTest::addColumn<bool>("messaggio");
        QTest::newRow("exactly 1000") << 1000 << false;
        QTest::newRow("1001") << 1001 << true;
    }
    void limiteDiMilleRighe()
    {
        QFETCH(int, corrispondenze);
        QFETCH(bool, messaggio);
        Finestre f(molti(corrispondenze));
        f.cerca(vardo::TUTTE_LE_MARCHE, "x");
        QCOMPARE(f.b.messaggi, messaggio ? QStringList{vardo::messaggioLimite()} : QStringList{});
        // The count is the same in both rows. With 1001 matches the list is cut but still opened,
        // so the message is a notice and does not stop the search.
        QCOMPARE(f.modelli().Lista_Modelli->count(), 1000);
        // Index 999 is the last line kept. Finding X-0999 there shows that catalogue order is
        // preserved and that the surplus X-1000 is dropped from the end.
        QCOMPARE(f.modelli().Lista_Modelli->item(999)->text(), QString("X-0999"));
        QVERIFY(f.modelli().isVisible());
        QVERIFY(!f.marche().isVisible());
    }

    // Enter in the model box searches only when there is more than spaces in it; otherwise it does
    // nothing and gives no message, even though a brand is chosen.
    void invioSenzaModello_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("cerca");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("spaces only") << QStringLiteral("   ") << false;
        QTest::newRow("a model") << QStringLiteral("ak") << true;
    }
    void invioSenzaModello()
    {
        QFETCH(QString, testo);
        QFETCH(bool, cerca);
        Finestre f;
        f.cerca("AKAI", testo, Avvio::Invio);
        QVERIFY(f.b.messaggi.isEmpty());
        QCOMPARE(f.modelli().isVisible(), cerca);
        QCOMPARE(f.marche().isVisible(), !cerca);
    }

    // Avanti treats spaces differently from Enter. Two spaces get past the refusal that an empty
    // box meets with all brands, and they filter nothing out: AK-100 is listed although it
    // contains no space. The brand label starts with the brand of the first line.
    void avantiConSoliSpaziSuTutteLeMarche()
    {
        Finestre f;
        f.cerca(vardo::TUTTE_LE_MARCHE, "  ");
        QCOMPARE(f.righeModelli(),
                 (QStringList{"AK-100", "AK 200 TV", "PH-12CD", "VR 300", "->SONY", "KV-12"}));
        QCOMPARE(f.modelli().Et_Marca->text(), QString("AKAI"));
    }

    // Lower-case typing is turned to capitals in both boxes. The three letters typed in the brand
    // box stay as the shown text, while the selection already points to the full brand name, and
    // that selection is what the search uses.
    void tastiInMaiuscolo()
    {
        Finestre f;
        QTest::keyClicks(f.marche().Lista_Marche->campo(), "phi");
        QCOMPARE(f.marche().Lista_Marche->text(), QString("PHI"));
        QCOMPARE(f.marche().marcaSelezionata()->testo, QString("PHILIPS"));
        QTest::keyClicks(f.marche().Sel_Modello, "ph-12cd");
        QCOMPARE(f.marche().Sel_Modello->text(), QString("PH-12CD"));
        QTest::mouseClick(f.marche().p_avanti, Qt::LeftButton);
        QCOMPARE(f.righeModelli(), QStringList{"PH-12CD"});
    }

    void cliccareUnaMarcaSvuotaIlModello()
    {
        Finestre f;
        QTest::keyClicks(f.marche().Sel_Modello, "AK");
        f.cliccaRiga(f.marche().Lista_Marche->elenco(), "SONY");
        QVERIFY(f.marche().Sel_Modello->text().isEmpty());
        // A widget reports focus only while its window is active, which the platform running the
        // tests may not grant, so the check is dropped for an inactive window.
        QVERIFY(f.marche().Sel_Modello->hasFocus() || !f.marche().isActiveWindow());
        QCOMPARE(f.marche().Lista_Marche->text(), QString("SONY"));
    }

    // The picture button needs two things at once: an img folder and a search within a single
    // brand. How the search was started must make no difference, hence the rows for each gesture.
    void pulsanteImmagini_data()
    {
        QTest::addColumn<bool>("cartella");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("modello");
        // An Avvio value carried as an int and cast back when the test runs.
        QTest::addColumn<int>("come");
        QTest::addColumn<bool>("visibile");
        QTest::newRow("all brands, Enter")
            << true << vardo::TUTTE_LE_MARCHE << "AK" << int(Avvio::Invio) << false;
        QTest::newRow("all brands, Avanti")
            << true << vardo::TUTTE_LE_MARCHE << "AK" << int(Avvio::Avanti) << false;
        QTest::newRow("one brand, Enter") << true << "AKAI"
                                          << "AK" << int(Avvio::Invio) << true;
        QTest::newRow("one brand, Avanti") << true << "AKAI"
                                           << "" << int(Avvio::Avanti) << true;
        QTest::newRow("one brand, double-click") << true << "AKAI"
                                                 << "" << int(Avvio::DoppioClic) << true;
        QTest::newRow("no picture folder") << false << "AKAI"
                                           << "" << int(Avvio::Avanti) << false;
    }
    void pulsanteImmagini()
    {
        QFETCH(bool, cartella);
        QFETCH(QString, marca);
        QFETCH(QString, modello);
        QFETCH(int, come);
        QFETCH(bool, visibile);
        Finestre f(prova::vociBase(), cartella);
        f.cerca(marca, modello, Avvio(come));
        QVERIFY(f.modelli().isVisible());
        QCOMPARE(f.modelli().Cmd_Sfoglia->isVisible(), visibile);
    }

    // The search text matches anywhere in the model name, so "12" finds lines of two brands. The
    // label must then follow the chosen line and not the brand line picked in the first window.
    void dopoTutteLeMarcheUnaRigaMostraLaSuaMarca()
    {
        Finestre f;
        f.cerca(vardo::TUTTE_LE_MARCHE, "12");
        QCOMPARE(f.righeModelli(), (QStringList{"PH-12CD", "KV-12"}));
        QCOMPARE(f.modelli().Et_Marca->text(), QString("PHILIPS"));
        f.cliccaRiga(f.modelli().Lista_Modelli, "KV-12");
        QCOMPARE(f.modelli().Et_Marca->text(), QString("SONY"));
    }

    // Moving through the lines with the arrow keys chooses a line as a click
    // does: Enter then resolves that line with its own brand.
    void sceltaConIlTastierino_data()
    {
        QTest::addColumn<QString>("cliccata"); // line clicked first; empty: none
        QTest::addColumn<int>("tasto");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QString>("marca");
        // Down reaches the second line without a click before it, so the first line is already the
        // current one when the window opens.
        QTest::newRow("down from the first line") << QString() << int(Qt::Key_Down) << "KV-12"
                                                  << "SONY";
        QTest::newRow("up after a click") << "KV-12" << int(Qt::Key_Up) << "PH-12CD"
                                          << "PHILIPS";
        QTest::newRow("end after a click") << "PH-12CD" << int(Qt::Key_End) << "KV-12"
                                           << "SONY";
    }
    void sceltaConIlTastierino()
    {
        QFETCH(QString, cliccata);
        QFETCH(int, tasto);
        QFETCH(QString, modello);
        QFETCH(QString, marca);
        Finestre f;
        f.cerca(vardo::TUTTE_LE_MARCHE, "12");
        QCOMPARE(f.righeModelli(), (QStringList{"PH-12CD", "KV-12"}));
        if (!cliccata.isEmpty())
            f.cliccaRiga(f.modelli().Lista_Modelli, cliccata);
        QTest::keyClick(f.modelli().Lista_Modelli, Qt::Key(tasto));
        // The label is checked before Enter is pressed, which shows that moving the current line
        // updates it without opening a result.
        QCOMPARE(f.modelli().Et_Marca->text(), marca);
        QTest::keyClick(f.modelli().Lista_Modelli, Qt::Key_Return);
        QCOMPARE(f.risultati.applicati.size(), 1);
        QCOMPARE(f.risultati.applicati.first().modello, modello);
        QCOMPARE(f.risultati.applicati.first().marca, marca);
    }

    // A line beginning with "->" points to another brand instead of naming a model. Avanti on it
    // gives a message, records no result and leaves the model window open with Prosegui false.
    void reindirizzamento()
    {
        Finestre f;
        f.cerca("PHILIPS", "sony");
        QCOMPARE(f.righeModelli(), QStringList{"->SONY"});
        QTest::mouseClick(f.modelli().p_avanti, Qt::LeftButton);
        QCOMPARE(f.b.messaggi, QStringList{vardo::messaggioReindirizzamento()});
        QVERIFY(!f.b.contesto().stato.Prosegui);
        QVERIFY(f.risultati.applicati.isEmpty());
        QVERIFY(f.risultati.ingressi.isEmpty());
        QVERIFY(f.modelli().isVisible());
    }

    // The last two rows choose the same unsupported model by different gestures, because the
    // wording of the message depends on whether a double-click or Avanti was used.
    void apreIlRisultato_data()
    {
        QTest::addColumn<bool>("quarn");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<bool>("doppio");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<bool>("vintra");
        QTest::newRow("Quarn group") << true << "VR 300" << false << QString() << false;
        QTest::newRow("Vintra, supported") << false << "PH-12CD" << true << QString() << true;
        QTest::newRow("Vintra, unsupported, double-click")
            << false << "VR 300" << true
            << QStringLiteral("Il modello selezionato non è supportato dal BesVintra") << false;
        QTest::newRow("Vintra, unsupported, Avanti")
            << false << "VR 300" << false
            << QStringLiteral("Il modello selezionato non è supportato dalla famiglia di telecomandi Vintra")
            << false;
    }
    void apreIlRisultato()
    {
        QFETCH(bool, quarn);
        QFETCH(QString, modello);
        QFETCH(bool, doppio);
        QFETCH(QString, messaggio);
        QFETCH(bool, vintra);
        Finestre f;
        f.b.contesto().stato.Famiglia_Quarn = quarn;
        // Starts from the opposite of the expected value, so the later comparison passes only if
        // opening the model really writes the flag.
        f.b.contesto().stato.Vintra_Supportato = !vintra;
        f.cerca("PHILIPS", "");
        // Moved before the model is chosen, because the position the test reads back is stored as
        // the window gives way to the result.
        f.modelli().move(40, 30);
        if (doppio)
            f.cliccaRiga(f.modelli().Lista_Modelli, modello, true);
        else {
            f.cliccaRiga(f.modelli().Lista_Modelli, modello);
            QTest::mouseClick(f.modelli().p_avanti, Qt::LeftButton);
        }

        // An unsupported model is reported but not refused: every row goes on to expect one
        // applied result, one entry and a hidden model window.
        QCOMPARE(f.b.messaggi, messaggio.isEmpty() ? QStringList{} : QStringList{messaggio});
        // A double-click is sent as a click and then a double-click press, so a size of one also
        // proves that the single click does not open the result.
        QCOMPARE(f.risultati.applicati.size(), 1);
        QCOMPARE(f.risultati.applicati.first().modello, modello);
        QCOMPARE(f.risultati.applicati.first().marca, QString("PHILIPS"));
        QCOMPARE(f.risultati.ingressi, QList<bool>{quarn});
        QCOMPARE(f.b.contesto().stato.Vintra_Supportato, vintra);
        QVERIFY(f.b.contesto().stato.Prosegui);
        QVERIFY(!f.modelli().isVisible());
        // Positions are stored at 15 units to the pixel: the window moved to (40, 30) gives 600
        // and 450, both within the range of qint16.
        QCOMPARE(f.b.contesto().stato.posLeft, qint16(40 * 15));
        QCOMPARE(f.b.contesto().stato.posTop, qint16(30 * 15));
    }

    // No line is clicked first, so Enter must act on the line that is current when the list opens.
    void invioNelleModelliVaAvanti()
    {
        Finestre f;
        f.cerca("SONY", "");
        QTest::keyClick(f.modelli().Lista_Modelli, Qt::Key_Return);
        QCOMPARE(f.risultati.applicati.size(), 1);
        QCOMPARE(f.risultati.applicati.first().modello, QString("KV-12"));
    }

    // The button appears for both brands because the folder exists; whether there are pictures for
    // the brand is decided only when it is pressed. One brand then gives a message, the other
    // calls the function set here with its entry number.
    void immaginiDellaMarca()
    {
        Finestre f(prova::vociBase(), true);
        QList<qint32> aperte;
        f.b.registro().impostaSfoglia([&aperte](qint32 voce) { aperte << voce; });

        f.cerca("SONY", "");
        QTest::mouseClick(f.modelli().Cmd_Sfoglia, Qt::LeftButton);
        QCOMPARE(f.b.messaggi, QStringList{"Per la Marca Selezionata non sono presenti immagini"});
        QVERIFY(aperte.isEmpty());

        // Going back must show the brand window again, since the second search clicks in it.
        QTest::mouseClick(f.modelli().p_indietro, Qt::LeftButton);
        QVERIFY(f.marche().isVisible());
        QVERIFY(!f.modelli().isVisible());
        // Messages pile up over the life of the program, so the first one has to be removed before
        // the second search can be checked for silence.
        f.b.messaggi.clear();
        f.cerca("AKAI", "");
        QTest::mouseClick(f.modelli().Cmd_Sfoglia, Qt::LeftButton);
        QVERIFY(f.b.messaggi.isEmpty());
        QCOMPARE(aperte, QList<qint32>{0});
    }

    // The way back reads the stored position with the same scale: 300 / 15 = 20 and 450 / 15 = 30
    // pixels.
    void indietroAllaGamma()
    {
        Finestre f;
        f.b.contesto().stato.posLeft = 300;
        f.b.contesto().stato.posTop = 450;
        QTest::mouseClick(f.marche().p_indietro, Qt::LeftButton);
        QVERIFY(!f.marche().isVisible());
        QVERIFY(f.b.registro().vistaTelecomandi().isVisible());
        QCOMPARE(f.b.registro().vistaTelecomandi().pos(), QPoint(20, 30));
    }
};

// Widgets need a QApplication, which this macro creates. The moc output is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSelezione)
#include "test_selezione.moc"
