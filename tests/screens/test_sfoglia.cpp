#include "../app/support/ProgrammaDiProva.h"

#include "app/Aiuto.h"

#include "controls/ComboSemplice.h"
#include "controls/Etichetta.h"
#include "controls/Twips.h"
#include "screens/DettaglioImmagine.h"
#include "screens/FinestraRisultato.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/SfogliaImmagini.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

using prova::voce;
using vardo::EtichettaPiano;
using vardo::Famiglia;

namespace
{

// Builds on the harness's picture entry and replaces only its code, which later shows up in the
// thumbnail's tooltip.
vardo::VoceCatalogo foto(const QString &marca, const QString &file, const QString &codice)
{
    vardo::VoceCatalogo v = prova::immagine(marca, file);
    v.Telecomando = codice;
    return v;
}

// ACME: 25 square pictures; BETA: one; CASI: names that are missing,
// unreadable, spelt in another case or reaching out of the folder; ZETA: none.
QVector<vardo::VoceCatalogo> catalogo()
{
    QVector<vardo::VoceCatalogo> voci{voce("ACME", "A-1", 1)};
    // The number is padded to two digits, so i = 1 gives P01.JPG with code ZV-101 and i = 25 gives
    // P25.JPG with ZV-125. The fixture builds its file names with the same pattern, and the two
    // must stay alike.
    for (int i = 1; i <= 25; ++i)
        voci << foto("ACME", QStringLiteral("P%1.JPG").arg(i, 2, 10, QChar('0')),
                     QStringLiteral("ZV-%1").arg(100 + i));
    voci << foto("ACME", "P01.JPG", "DDT45"); // a second entry of the first picture
    voci << voce("BETA", "B-1", 1) << foto("BETA", "B1.JPG", "TV123-SAT456");
    voci << voce("CASI", "C-1", 1) << foto("CASI", "ok.jpg", "ZV-1") << foto("CASI", "../x.jpg", "ZV-123VR")
         << foto("CASI", "a/b.jpg", "ZV-3") << foto("CASI", "bad.jpg", "ZV-4")
         << foto("CASI", "NO.JPG", "ZV-5");
    voci << voce("ZETA", "Z-1", 1);
    return voci;
}
// Zero-based position of ZETA's entry: ACME has 1 entry without a picture and 26 with one, BETA
// has 2 and CASI 6, so 35 entries come before it. Adding an entry to an earlier brand means
// changing this sum.
constexpr qint32 PRIMA_ZETA = 1 + 26 + 2 + 6;

// One running program with its own catalogue and pictures. Each test builds a new one, so windows
// and state left by one test do not reach the next.
class Prova
{
public:
    Prova()
    {
        // The catalogue and the pictures must be on disk before the program is started below, and
        // the check after the start confirms that the catalogue was loaded.
        QVERIFY(b.scriviCatalogo(catalogo()));
        for (int i = 1; i <= 25; ++i)
            QVERIFY(immagine(QStringLiteral("img/P%1.JPG").arg(i, 2, 10, QChar('0')), 260, 260));
        QVERIFY(immagine("img/B1.JPG", 200, 300));
        QVERIFY(immagine("img/OK.JPG", 90, 120));
        QVERIFY(immagine("x.jpg", 90, 120)); // beside the folder, never to be reached
        QVERIFY(immagine("img/a/b.jpg", 90, 120));
        QVERIFY(b.scriviFile("img/bad.jpg", "not a picture"));
        b.avvia();
        QVERIFY(b.principale().Var_Carica);
    }

    // Writes a plain grey picture of the given size. The data is PNG even under a .JPG name, so a
    // reader has to go by the contents and not by the extension.
    bool immagine(const QString &nome, int larghezza, int altezza)
    {
        // Saving an image does not create folders, and img/a/b.jpg needs one of its own.
        QDir().mkpath(QFileInfo(b.percorso(nome)).path());
        QImage figura(larghezza, altezza, QImage::Format_RGB32);
        figura.fill(Qt::darkGray);
        return figura.save(b.percorso(nome), "PNG");
    }

    // Chooses the brand, searches, and presses the model window's pictures button.
    vardo::F_Sfoglia_Img *apri(const QString &marca)
    {
        // The brand is chosen by its text, so the order of the list does not matter. A brand that
        // is not listed leaves the selection as it was. The result can be null when no browser was
        // opened, which is why callers check it first.
        vardo::F_Sel_Marche &marche = b.registro().selMarche();
        marche.show();
        for (int i = 0; i < marche.Lista_Marche->conteggio(); ++i)
            if (marche.Lista_Marche->testoRiga(i) == marca)
                marche.Lista_Marche->setListIndex(i);
        marche.Avvia_Ricerca();
        QTest::mouseClick(modelli().Cmd_Sfoglia, Qt::LeftButton);
        return b.registro().immagini().sfoglia();
    }

    vardo::F_Sel_Modelli &modelli() { return b.registro().selModelli(); }

    prova::ProgrammaDiProva b;
};

// Numbers of the visible thumbnails, from 1.
QList<int> visibili(const vardo::F_Sfoglia_Img &s)
{
    // A widget counts as visible only if its window is shown too, so the list is empty for a
    // browser that is hidden.
    QList<int> r;
    for (std::size_t i = 0; i < s.Img.size(); ++i)
        if (s.Img[i]->isVisible())
            r << int(i + 1);
    return r;
}

// Both ends are included: da(13, 24) gives twelve numbers, the second page of thumbnails.
QList<int> da(int primo, int ultimo)
{
    QList<int> r;
    for (int i = primo; i <= ultimo; ++i)
        r << i;
    return r;
}

// Takes twips, the unit the expected places are written in, and gives the pixels that pos()
// returns.
QPoint punto(int x, int y)
{
    return {vardo::px(x), vardo::px(y)};
}

// Objects given to deleteLater() survive until the event loop handles them, and a test function
// does not return to that loop by itself. This handles those deletions at once, so a destroyed
// window can be checked for straight away.
void eliminaChiuse()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestSfoglia : public QObject
{
    Q_OBJECT

private slots:
    void pagineAvantiEIndietro()
    {
        Prova t;
        vardo::F_Sfoglia_Img *s = t.apri("ACME");
        QVERIFY(s && s->isVisible());
        QVERIFY(!t.modelli().isVisible());
        QCOMPARE(s->Et_Marca->text(), QString("TELECOMANDI ORIGINALI   ACME"));
        // ACME has 26 entries with a picture but 25 thumbnails: the second entry for P01.JPG adds
        // its code to the first one's tooltip instead of a thumbnail of its own.
        QCOMPARE(s->Img.size(), std::size_t(25));
        QCOMPARE(s->Img[0]->toolTip(), QString("ZV-101; DDT45;"));
        QCOMPARE(s->Img[24]->toolTip(), QString("ZV-125;"));
        // 260 pixels are 3900 twips, and a third of that is 1300.
        QCOMPARE(s->Img[0]->size(), QSize(vardo::px(1300), vardo::px(1300)));

        QCOMPARE(s->pagine().Per_Pagina, qint16(12));
        QCOMPARE(visibili(*s), da(1, 12));
        // Four columns by three rows make the page of twelve: i % 4 picks the column and i / 4 the
        // row. Thumbnail 6 has i = 5, so it sits at 2450, 2300.
        const int lefts[] = {500, 2450, 4400, 6350};
        const int tops[] = {800, 2300, 3800};
        for (int i = 0; i < 12; ++i)
            QCOMPARE(s->Img[i]->pos(), punto(lefts[i % 4], tops[i / 4]));

        // Checks the page number, the page count and the two buttons together. The count stays 3
        // throughout, since 25 pictures at 12 a page fill two pages and leave one over. The first
        // page must disable going back, the last one going forward.
        auto riga = [&](const char *pagina, bool indietro, bool avanti) {
            QCOMPARE(s->Et_Pagina->text(), QString(pagina));
            QCOMPARE(s->Et_di->text(), QString("3"));
            QCOMPARE(s->Cmd_Indietro->isEnabled(), indietro);
            QCOMPARE(s->cmd_Avanti->isEnabled(), avanti);
        };
        riga("1", false, true);
        QTest::mouseClick(s->cmd_Avanti, Qt::LeftButton);
        riga("2", true, true);
        QCOMPARE(visibili(*s), da(13, 24));
        // The second page's places are kept so that returning from page 3 can be compared with
        // them: a page has to look the same whichever way it is reached.
        QList<QPoint> avanti;
        for (int i = 12; i < 24; ++i)
            avanti << s->Img[i]->pos();
        QCOMPARE(avanti.first(), punto(500, 800));
        QTest::mouseClick(s->cmd_Avanti, Qt::LeftButton);
        riga("3", true, false);
        QCOMPARE(visibili(*s), QList<int>{25});
        // The single picture of the last page takes the first place of the grid, not the one its
        // number would give on a longer page.
        QCOMPARE(s->Img[24]->pos(), punto(500, 800));

        QTest::mouseClick(s->Cmd_Indietro, Qt::LeftButton);
        riga("2", true, true);
        QCOMPARE(visibili(*s), da(13, 24));
        for (int i = 12; i < 24; ++i)
            QCOMPARE(s->Img[i]->pos(), avanti[i - 12]);
        QTest::mouseClick(s->Cmd_Indietro, Qt::LeftButton);
        riga("1", false, true);
        QCOMPARE(visibili(*s), da(1, 12));
    }

    void unaSolaImmagine()
    {
        Prova t;
        vardo::F_Sfoglia_Img *s = t.apri("BETA");
        QVERIFY(s);
        // 200 x 300 pixels are 3000 x 4500 twips; the thumbnail is a third.
        QCOMPARE(s->miniature().size(), 1);
        QCOMPARE(s->miniature()[0].larghezza, 1000.);
        QCOMPARE(s->miniature()[0].altezza, 1500.);
        QCOMPARE(visibili(*s), QList<int>{1});
        QCOMPARE(s->Img[0]->pos(), punto(500, 800));
        QCOMPARE(s->Et_Pagina->text(), QString("1"));
        QCOMPARE(s->Et_di->text(), QString("1"));
        QVERIFY(!s->cmd_Avanti->isEnabled());
        QVERIFY(!s->Cmd_Indietro->isEnabled());
    }

    // Names are matched in the folder without regard to case; a name that
    // holds a path, a missing file and an unreadable one give an empty
    // thumbnail, and the browser still opens.
    void nomiEFileMancanti()
    {
        Prova t;
        vardo::F_Sfoglia_Img *s = t.apri("CASI");
        QVERIFY(s && s->isVisible());
        // All five names get a thumbnail, including those that give no picture, so the numbering
        // still follows the catalogue. Only ok.jpg loads, from a file stored as OK.JPG.
        QCOMPARE(s->Img.size(), std::size_t(5));
        QVERIFY(!s->Img[0]->pixmap().isNull());
        // 90 x 120 pixels are 1350 x 1800 twips, and a third of each is 450 x 600.
        QCOMPARE(s->Img[0]->size(), QSize(vardo::px(450), vardo::px(600)));
        for (std::size_t i = 1; i < 5; ++i) {
            QVERIFY2(s->Img[i]->pixmap().isNull(), qPrintable(s->Img[i]->toolTip()));
            QCOMPARE(s->Img[i]->size(), QSize(vardo::px(640), vardo::px(540)));
        }
        QCOMPARE(visibili(*s), da(1, 5));

        // The detail of "../x.jpg" shows no picture, and its codes still work.
        QTest::mouseClick(s->Img[1], Qt::LeftButton);
        vardo::F_Img *d = t.b.registro().immagini().dettaglio();
        QVERIFY(d && d->isVisible());
        QVERIFY(d->Immagine->pixmap().isNull());
        QCOMPARE(d->Immagine->toolTip(), QString("ZV-123VR;"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        // The group flag is left as the program starts with it, and the Quarn entry window is the
        // one expected. The caption is read from another window, as the codes are written to more
        // than the one shown.
        QVERIFY(t.b.registro().risultato(Famiglia::BestQuarn).isVisible());
        QCOMPARE(t.b.registro().risultato(Famiglia::Modello).didascaliaSezione(vardo::Sezione::TV2)->text(),
                 QString("DVD/TV: 123"));
    }

    void dettaglioEChiusura()
    {
        Prova t;
        vardo::F_Sfoglia_Img *s = t.apri("BETA");
        QVERIFY(s);
        s->move(120, 90);
        QTest::mouseClick(s->Img[0], Qt::LeftButton);
        QCOMPARE(t.b.contesto().stato.posLeft, qint16(120 * 15));
        QCOMPARE(t.b.contesto().stato.posTop, qint16(90 * 15));

        vardo::F_Img *d = t.b.registro().immagini().dettaglio();
        QVERIFY(d && d->isVisible() && d->isModal());
        QCOMPARE(d->Command1->text(), QString("PROGRAMMAZIONE"));
        QCOMPARE(d->Immagine->pixmap().size(), QSize(200, 300));
        QCOMPARE(d->Immagine->size(), QSize(200, 300));
        QCOMPARE(d->Immagine->toolTip(), QString("TV123-SAT456;"));
        // At 1275 twips from the left of the window's 4290, which grows (its
        // controls kept in the middle) to the width its title needs.
        QVERIFY(d->width() >= vardo::px(4290));
        QCOMPARE(d->Immagine->x() - (d->width() - vardo::px(4290)) / 2, vardo::px(1275));
        QCOMPARE(d->Command1->x() - (d->width() - vardo::px(4290)) / 2, vardo::px(975));
        const int esterna = vardo::twips(d->frameGeometry().height());
        QCOMPARE(d->Immagine->y(), vardo::px((esterna - 375 - 4500) / 2));

        // Closing the detail returns to the browser and changes nothing else.
        d->close();
        QVERIFY(!d->isVisible());
        QVERIFY(s->isVisible());
        QVERIFY(!t.modelli().isVisible());
        QVERIFY(!t.b.registro().gruppoRisultati().seEsiste(Famiglia::BestQuarn));

        // Help opens beside the browser without closing it.
        QTest::mouseClick(s->p_istruzioni, Qt::LeftButton);
        QVERIFY(t.b.registro().aiuto(vardo::Aiuto::Sfoglia)->isVisible());
        QVERIFY(s->isVisible());

        // CHIUDI shows the model window and destroys the browser; the next
        // opening builds it anew, while the detail window is kept.
        QTest::mouseClick(s->p_chiudi, Qt::LeftButton);
        QVERIFY(t.modelli().isVisible());
        eliminaChiuse();
        QVERIFY(!t.b.registro().immagini().sfoglia());
        QVERIFY(t.b.fini.isEmpty());
        vardo::F_Sfoglia_Img *ancora = t.apri("ACME");
        QVERIFY(ancora && ancora->isVisible());
        QCOMPARE(ancora->Img.size(), std::size_t(25));
        QCOMPARE(t.b.registro().immagini().dettaglio(), d);
    }

    void marcaSenzaImmagini()
    {
        Prova t;
        t.modelli().show();
        // Goes straight to the opening call with ZETA's position, with the model window already
        // shown. It must stay shown, as there is no browser to take its place.
        t.b.registro().apriSfoglia(PRIMA_ZETA);
        QCOMPARE(t.b.messaggi, QStringList{"Per la Marca Selezionata non sono presenti immagini"});
        QVERIFY(!t.b.registro().immagini().sfoglia());
        QVERIFY(t.modelli().isVisible());
    }

    void programmazione_data()
    {
        QTest::addColumn<bool>("quarn");
        QTest::newRow("Quarn group") << true;
        QTest::newRow("Vintra group") << false;
    }
    // PROGRAMMAZIONE on "TV123-SAT456;" (letters first): TV and SAT of every
    // window ticked, the whole text in the Plus, Full and New labels and the
    // Vintra labels, the brand copied, the entry window of the group shown.
    void programmazione()
    {
        QFETCH(bool, quarn);
        Prova t;
        // Set before the browser is opened, as this flag decides which entry window appears at the
        // end.
        t.b.contesto().stato.Famiglia_Quarn = quarn;
        vardo::RegistroFinestre &r = t.b.registro();
        // An earlier model left its labels in F_Modello.
        r.risultato(Famiglia::Modello).etichettaRisultato(EtichettaPiano::Et_Modello)->setText("VECCHIO");
        r.risultato(Famiglia::Modello).etichettaRisultato(EtichettaPiano::Et_Quarn_Tv_Codice)->setText("999");

        vardo::F_Sfoglia_Img *s = t.apri("BETA");
        QVERIFY(s);
        QTest::mouseClick(s->Img[0], Qt::LeftButton);
        vardo::F_Img *d = r.immagini().dettaglio();
        QTest::mouseClick(d->Command1, Qt::LeftButton);

        // The tooltip form of the code, with its closing semicolon. The text labels receive it
        // whole, while the section captions hold only the number of their own part.
        const QString T = "TV123-SAT456;";
        for (Famiglia f : {Famiglia::Modello, Famiglia::BestQuarn, Famiglia::NewQuarn, Famiglia::Vintra,
                           Famiglia::BestVintra}) {
            vardo::FinestraRisultato &w = r.risultato(f);
            const QByteArray nome = QByteArray::number(int(f));
            QVERIFY2(w.casella(vardo::Sezione::TV)->isChecked() &&
                         w.casella(vardo::Sezione::SAT)->isChecked(),
                     nome);
            QCOMPARE(w.didascaliaSezione(vardo::Sezione::TV)->text(), QString("TV: 123"));
            QCOMPARE(w.didascaliaSezione(vardo::Sezione::SAT)->text(), QString("SAT: 456"));
            QCOMPARE(w.etichettaRisultato(EtichettaPiano::Et_Marca)->text(), QString("BETA"));
            // The model and type labels end up empty, so the "VECCHIO" put in F_Modello above must
            // be gone.
            QCOMPARE(w.etichettaRisultato(EtichettaPiano::Et_Modello)->text(), QString());
            QCOMPARE(w.etichettaRisultato(EtichettaPiano::Et_Tipo)->text(), QString());
            // A null label means that the window has no Quarn code labels; such a window is
            // checked through its Vintra ones instead.
            if (w.etichettaRisultato(EtichettaPiano::Et_Quarn_Plus_Codice)) {
                QCOMPARE(w.etichettaRisultato(EtichettaPiano::Et_Quarn_Plus_Codice)->text(), T);
                QCOMPARE(w.etichettaRisultato(EtichettaPiano::Et_Full_Quarn_Codice)->text(), T);
            } else {
                QCOMPARE(w.etichettaRisultato(EtichettaPiano::Et_Codice_TV)->text(), T);
                QCOMPARE(w.etichettaRisultato(EtichettaPiano::Et_Codice_SAT)->text(), T);
            }
            // Of the five windows filled, only the entry window of the chosen group may be
            // visible.
            QCOMPARE(w.isVisible(), f == (quarn ? Famiglia::BestQuarn : Famiglia::BestVintra));
        }
        // The leftover "999" must be cleared too, since this run puts nothing in that label.
        QCOMPARE(
            r.risultato(Famiglia::Modello).etichettaRisultato(EtichettaPiano::Et_Quarn_Tv_Codice)->text(),
            QString());
        QVERIFY(t.b.contesto().stato.Vintra_Supportato);
        QVERIFY(!d->isVisible());
        QVERIFY(!t.modelli().isVisible());
        // Choosing PROGRAMMAZIONE destroys the browser as well, and that shows only once the
        // deferred deletions have run.
        eliminaChiuse();
        QVERIFY(!r.immagini().sfoglia());
        QVERIFY(t.b.fini.isEmpty());
    }
};

// The windows under test are widgets, so this main builds a full QApplication. The include below
// it brings in the meta-object code that Q_OBJECT needs in a source file.
QTEST_MAIN(TestSfoglia)
#include "test_sfoglia.moc"
