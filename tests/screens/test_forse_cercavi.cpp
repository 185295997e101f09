// The model window over the suggestions of a search that listed nothing.
#include "../app/support/ProgrammaDiProva.h"

#include "catalogue/Ricerca.h"
#include "catalogue/Risoluzione.h"
#include "controls/ComboSemplice.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using prova::ProgrammaDiProva;
using prova::voce;

namespace
{

// Goes into vardo.ini as the assistance number and is expected again inside the refusal message,
// so both sides read this one constant.
const QString NUMERO = QStringLiteral("+39 111 222");

// Takes the place of the result windows: each call is appended to a list, so a test can check what
// was applied and also that it was applied just once.
struct RisultatiRegistrati : vardo::DestinatarioRisultato {
    QList<vardo::ModelloRisolto> applicati;
    QList<bool> ingressi;
    void applica(const vardo::ModelloRisolto &r) override { applicati << r; }
    void mostraIngresso(bool famigliaQuarn) override { ingressi << famigliaQuarn; }
};

QVector<vardo::VoceCatalogo> voci()
{
    // The added KV-13 gives the text "KV 1Z" two near models, which puts the order of the
    // suggestions to the test. The accented model gives a name that differs from "AEIO" only in
    // its accents.
    QVector<vardo::VoceCatalogo> v = prova::vociBase();
    v << voce("SONY", "KV-13", 8) << voce("SONY", "ÀÈÌÒ", 1);
    return v;
}

class Finestre
{
public:
    // Both files are written before avvia, so that the program finds them when it starts. The
    // result receiver is set before the brand window is shown, hence before a search can reach it.
    explicit Finestre(vardo::Lingua lingua = vardo::Lingua::Italiano)
    {
        QVERIFY(b.scriviFile("vardo.ini", "assistenza=" + NUMERO.toUtf8() + "\n"));
        QVERIFY(b.scriviCatalogo(voci()));
        b.avvia(lingua);
        QVERIFY(b.principale().Var_Carica);
        b.registro().impostaDestinatarioRisultato(&risultati);
        marche().show();
    }
    vardo::F_Sel_Marche &marche() { return b.registro().selMarche(); }
    vardo::F_Sel_Modelli &modelli() { return b.registro().selModelli(); }

    // Gives the middle of the line in viewport coordinates. No match, or more than one, gives a
    // null point, which QTest takes as the middle of the clicked widget.
    QPoint centroRiga(QListWidget *elenco, const QString &testo)
    {
        const QList<QListWidgetItem *> trovate = elenco->findItems(testo, Qt::MatchExactly);
        if (trovate.size() != 1)
            return {};
        // Scrolling comes first because visualItemRect is relative to the viewport: a line
        // scrolled out of sight would give a point outside it, and the click would miss.
        elenco->scrollToItem(trovate.first());
        return elenco->visualItemRect(trovate.first()).center();
    }

    // Chooses the brand line with the mouse, types the text, presses AVANTI.
    void cerca(const QString &marca, const QString &modello)
    {
        // The click goes to the viewport, the widget that receives an item view's mouse events.
        // The text is typed after whatever the field already holds, so a caller that searches
        // twice must start from an empty field.
        QListWidget *elenco = marche().Lista_Marche->elenco();
        QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, centroRiga(elenco, marca));
        QTest::keyClicks(marche().Sel_Modello, modello);
        QTest::mouseClick(marche().p_avanti, Qt::LeftButton);
    }

    QStringList righe()
    {
        QStringList r;
        for (int i = 0; i < modelli().Lista_Modelli->count(); ++i)
            r << modelli().Lista_Modelli->item(i)->text();
        return r;
    }

    // The heading as the user sees it: on screen, above the list's lines.
    bool titoloSopraLaLista()
    {
        // bottom() is the last row of pixels inside the label: a heading at y 10 with height 20
        // ends at 29, so a list starting at 30 passes and one starting at 29 fails. isVisible()
        // also requires the window itself to be shown.
        const QLabel *titolo = modelli().Et_Forse_Cercavi;
        return titolo->isVisible() && titolo->geometry().bottom() < modelli().Lista_Modelli->geometry().top();
    }

    ProgrammaDiProva b;
    RisultatiRegistrati risultati;
};

} // namespace

class TestForseCercavi : public QObject
{
    Q_OBJECT
private slots:
    void suggerimentiSottoIlTitolo_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("marcaMostrata");
        const QString it = vardo::Lingua::Italiano.codice();
        const QString en = vardo::Lingua::Inglese.codice();
        QTest::newRow("Italian, one brand, I read for 1")
            << it << "PHILIPS"
            << "PH I2CD" << QStringList{"PH-12CD"} << "Forse cercavi"
            << "PHILIPS";
        QTest::newRow("English, all brands, nearest first")
            << en << "(ALL BRANDS)"
            << "KV 1Z" << QStringList{"KV-12", "KV-13"} << "Did you mean"
            << "SONY";
        QTest::newRow("a model in accented letters, typed without")
            << it << "SONY"
            << "AEIO" << QStringList{"ÀÈÌÒ"} << "Forse cercavi"
            << "SONY";
    }
    void suggerimentiSottoIlTitolo()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, marca);
        QFETCH(QString, testo);
        QFETCH(QStringList, righe);
        QFETCH(QString, titolo);
        QFETCH(QString, marcaMostrata);
        Finestre f{vardo::Lingua(lingua)};
        f.cerca(marca, testo);
        // No refusal: the model window opens on the suggestions.
        QCOMPARE(f.b.messaggi, QStringList{});
        QVERIFY(f.b.contesto().stato.Prosegui);
        QVERIFY(f.modelli().isVisible());
        QVERIFY(!f.marche().isVisible());
        QCOMPARE(f.righe(), righe);
        QCOMPARE(f.modelli().Et_Forse_Cercavi->text(), titolo);
        QVERIFY(f.titoloSopraLaLista());
        QCOMPARE(f.modelli().Lista_Modelli->currentRow(), 0);
        QCOMPARE(f.modelli().Et_Marca->text(), marcaMostrata);
    }

    // A suggestion is chosen as a found model is: the keyboard and Enter, or
    // a double-click, resolve it and open the result.
    void sceltaDiUnSuggerimento_data()
    {
        QTest::addColumn<bool>("doppioClic");
        QTest::newRow("arrow down, Enter") << false;
        QTest::newRow("double-click") << true;
    }
    void sceltaDiUnSuggerimento()
    {
        QFETCH(bool, doppioClic);
        Finestre f;
        f.cerca(vardo::TUTTE_LE_MARCHE, "KV 1Z");
        // The inner parentheses keep the comma of the braced list from being read as a separator
        // of macro arguments.
        QCOMPARE(f.righe(), (QStringList{"KV-12", "KV-13"}));
        QListWidget *elenco = f.modelli().Lista_Modelli;
        if (doppioClic) {
            // The second line is used, not the one current at opening, so a choice that ignored
            // the click and took the first suggestion would fail.
            const QPoint punto = f.centroRiga(elenco, "KV-13");
            QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseDClick(elenco->viewport(), Qt::LeftButton, {}, punto);
        } else {
            // From row 0 one arrow down makes KV-13 current, and Enter must then take the current
            // row.
            QTest::keyClick(elenco, Qt::Key_Down);
            QTest::keyClick(elenco, Qt::Key_Return);
        }
        // One entry only: the click that comes before the double-click must not apply the model by
        // itself.
        QCOMPARE(f.risultati.applicati.size(), 1);
        QCOMPARE(f.risultati.applicati.first().modello, QString("KV-13"));
        QCOMPARE(f.risultati.applicati.first().marca, QString("SONY"));
        QCOMPARE(f.risultati.ingressi, QList<bool>{true});
        QVERIFY(!f.modelli().isVisible());
    }

    // The refusal keeps its meaning for a text with nothing near it; the
    // heading goes when the next search finds models.
    void senzaSuggerimentiIlRifiuto()
    {
        Finestre f;
        // Puts the heading on screen first; otherwise its absence at the end would prove nothing
        // about a heading being taken away.
        f.cerca("PHILIPS", "PH I2CD");
        QVERIFY(f.titoloSopraLaLista());
        QTest::mouseClick(f.modelli().p_indietro, Qt::LeftButton);
        f.marche().Sel_Modello->clear();
        f.cerca("PHILIPS", "QQQQQQQ");
        // The list holds one message in all, so the first search, which had suggestions, gave no
        // refusal.
        QCOMPARE(f.b.messaggi, QStringList{vardo::messaggioNonTrovato(NUMERO)});
        QVERIFY(!f.b.contesto().stato.Prosegui);
        QVERIFY(f.marche().isVisible());
        QVERIFY(!f.modelli().isVisible());
        // The refusal empties the field, which is why the next search can type without clearing it
        // first.
        QVERIFY(f.marche().Sel_Modello->text().isEmpty());

        f.cerca("PHILIPS", "VR");
        QVERIFY(f.modelli().isVisible());
        QCOMPARE(f.righe(), QStringList{"VR 300"});
        QVERIFY(f.modelli().Et_Forse_Cercavi->isHidden());
        // The list moves up into the place of the hidden heading instead of leaving a gap. The
        // hidden label keeps its last geometry, so the two tops can still be compared.
        QCOMPARE(f.modelli().Lista_Modelli->geometry().top(), f.modelli().Et_Forse_Cercavi->geometry().top());
    }
};

// The test class is declared in this source file, so the moc output included below is what gives
// it its meta-object and its slots.
QTEST_MAIN(TestForseCercavi)
#include "test_forse_cercavi.moc"
