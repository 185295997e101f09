// The program by keyboard alone: every window's Tab order follows its layout,
// Enter runs the main action, Esc closes a secondary window as its close
// button does, clickable labels and pictures take the focus and answer Space
// and Enter, and the main path from the start window to a programmed remote
// needs no mouse.

#include "../app/support/ProgrammaDiProva.h"

#include "app/Aiuto.h"
#include "controls/ComboSemplice.h"
#include "controls/Etichetta.h"
#include "controls/Tastiera.h"
#include "programmer/Simulatore.h"
#include "screens/DettaglioImmagine.h"
#include "screens/FinestraRisultato.h"
#include "screens/GruppoRisultati.h"
#include "screens/SchedeTecniche.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/SfogliaImmagini.h"
#include "screens/SorgenteProgrammatore.h"
#include "screens/VistaTelecomandi.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolTip>

using prova::voce;
using vardo::Famiglia;
using Comando = vardo::FinestraRisultato::Comando;
using vardo::EtichettaPiano;

namespace
{

// The window manager's part: the window just shown is the active one.
QWidget *attiva()
{
    QWidget *scelta = QApplication::activeModalWidget();
    if (!scelta) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::ToolTip && w->inherits("vardo::Finestra"))
                scelta = w;
        if (QWidget *attuale = QApplication::activeWindow(); attuale && attuale->isVisible())
            scelta = attuale;
    }
    if (scelta && QApplication::activeWindow() != scelta) {
        scelta->activateWindow();
        if (!QTest::qWaitForWindowActive(scelta))
            return nullptr;
    }
    return scelta;
}

// A key pressed by the user: it goes to whatever has the focus.
void premi(Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    attiva();
    QWidget *destinatario = QApplication::focusWidget();
    QVERIFY2(destinatario, "nothing has the focus");
    QTest::keyClick(destinatario, tasto, modificatori);
    QCoreApplication::processEvents();
}

void scrivi(const QString &testo)
{
    attiva();
    QWidget *destinatario = QApplication::focusWidget();
    QVERIFY(destinatario);
    QTest::keyClicks(destinatario, testo);
}

// Tab until the control has the focus; false when a whole round misses it.
bool tabFino(const QWidget *bersaglio)
{
    for (int i = 0; i < 40; ++i) {
        if (QApplication::focusWidget() == bersaglio)
            return true;
        premi(Qt::Key_Tab);
    }
    return QApplication::focusWidget() == bersaglio;
}

QVector<vardo::VoceCatalogo> catalogo()
{
    return {voce("AKAI", "AK-100", 1, "-", "123", "-"), prova::immagine("AKAI", "akai.jpg"),
            voce("PHILIPS", "PH-12CD", 1, "R12", "456", "789"),
            voce("SONY", "KV-12", 8, "RS1", "-", "-", "PP9")};
}

class Prova
{
public:
    Prova()
    {
        QImage figura(300, 300, QImage::Format_RGB32);
        figura.fill(Qt::darkGray);
        QDir().mkpath(b.percorso(QStringLiteral("img")));
        figura.save(b.percorso(QStringLiteral("img/akai.jpg")), "PNG");
        for (const char *nome : {"Files/ZV456.new", "Files/ZV456.dat", "Files/ZV456.mic"})
            b.scriviFile(QString::fromLatin1(nome),
                         QByteArray("ZV456 TV").leftJustified(25, ' ') + QByteArray(120, '\x21'));
        QVERIFY(b.scriviCatalogo(catalogo()));
        b.avvia();
        QVERIFY(b.principale().Var_Carica);
        b.registro().gruppoRisultati().impostaSorgente(std::make_unique<vardo::SorgenteFissa>(simulatore));
    }
    ~Prova()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }

    vardo::Simulatore simulatore{2};
    prova::ProgrammaDiProva b;
};

QStringList nomiOrdine(QWidget *finestra)
{
    QStringList nomi;
    for (QWidget *w : vardo::ordineLayout(finestra)) {
        if (auto *p = qobject_cast<QPushButton *>(w))
            nomi << p->text().simplified();
        else if (!w->accessibleName().isEmpty())
            nomi << w->accessibleName();
        else
            nomi << QString::fromLatin1(w->metaObject()->className());
    }
    return nomi;
}

} // namespace

class TestTastiera : public QObject
{
    Q_OBJECT
private slots:
    // Start window -> index -> range view -> brand -> model -> result
    // window -> tick a section -> PROGRAMMA on the simulated programmer.
    void percorsoPrincipale()
    {
        Prova p;
        vardo::RegistroFinestre &r = p.b.registro();

        QVERIFY(p.b.principale().isVisible());
        QCOMPARE(attiva(), &p.b.principale());
        QCOMPARE(QApplication::focusWidget(), p.b.principale().p_italiano);
        premi(Qt::Key_Return);
        QVERIFY(r.indice().isVisible());
        QVERIFY(!p.b.principale().isVisible());

        premi(Qt::Key_Return);
        QVERIFY(r.vistaTelecomandi().isVisible());
        premi(Qt::Key_Enter, Qt::KeypadModifier);
        vardo::F_Sel_Marche &marche = r.selMarche();
        QVERIFY(marche.isVisible());

        QCOMPARE(attiva(), &marche);
        QCOMPARE(QApplication::focusWidget(), marche.Lista_Marche->campo());
        scrivi(QStringLiteral("ph"));
        QCOMPARE(marche.Lista_Marche->text(), QStringLiteral("PH"));
        QVERIFY(tabFino(marche.Sel_Modello));
        scrivi(QStringLiteral("12"));
        premi(Qt::Key_Return);
        vardo::F_Sel_Modelli &modelli = r.selModelli();
        QVERIFY(modelli.isVisible());

        QCOMPARE(attiva(), &modelli);
        QCOMPARE(QApplication::focusWidget(), modelli.Lista_Modelli);
        premi(Qt::Key_Return);
        vardo::FinestraRisultato &risultato = r.risultato(Famiglia::BestQuarn);
        QVERIFY(risultato.isVisible());
        QCOMPARE(risultato.etichettaRisultato(EtichettaPiano::Et_Modello)->text(), QStringLiteral("PH-12CD"));

        QCOMPARE(attiva(), &risultato);
        QCheckBox *tv = risultato.casella(vardo::Sezione::TV);
        QVERIFY(tabFino(tv));
        premi(Qt::Key_Space);
        QVERIFY(tv->isChecked());
        QCOMPARE(risultato.didascaliaSezione(vardo::Sezione::TV)->text(), QStringLiteral("TV : 456"));
        QVERIFY(tabFino(risultato.pulsanteComando(Comando::Programma)));
        premi(Qt::Key_Return);
        QCOMPARE(risultato.rigaStato()->text(),
                 QStringLiteral("Programmazione eseguita con successo\r\n"
                                "Verifica riuscita: il telecomando contiene quanto scritto"));
        QVERIFY(p.simulatore.nomeSezione(0).startsWith(QStringLiteral("ZV456")));
    }

    // The keyboard's double-click on a slot: F2 or Enter on the focused box
    // opens the typed-code box; Enter there confirms the code as a click on
    // the box does, Esc goes back to the box and leaves the entry pending.
    void codiceDigitato_data()
    {
        QTest::addColumn<int>("apre");
        QTest::addColumn<int>("conferma");
        QTest::addColumn<QString>("didascalia");
        QTest::addColumn<bool>("spuntata");
        QTest::addColumn<bool>("inAttesa");
        QTest::newRow("F2, then Enter")
            << int(Qt::Key_F2) << int(Qt::Key_Return) << "SAT: 12" << true << false;
        QTest::newRow("Enter, then Enter")
            << int(Qt::Key_Return) << int(Qt::Key_Enter) << "SAT: 12" << true << false;
        QTest::newRow("F2, then Esc")
            << int(Qt::Key_F2) << int(Qt::Key_Escape) << "SAT: .........." << false << false;
    }
    void codiceDigitato()
    {
        QFETCH(int, apre);
        QFETCH(int, conferma);
        QFETCH(QString, didascalia);
        QFETCH(bool, spuntata);
        QFETCH(bool, inAttesa);
        Prova p;
        p.b.principale().hide();
        vardo::FinestraRisultato &f = p.b.registro().risultato(Famiglia::Modello);
        f.show();
        QCOMPARE(attiva(), &f);
        const vardo::Sezione sat = vardo::Sezione::SAT;
        QVERIFY(tabFino(f.casella(sat)));
        premi(Qt::Key(apre));
        QVERIFY(f.campoCodice(sat)->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.campoCodice(sat));
        QVERIFY(p.b.contesto().stato.inserimentoManuale);
        scrivi(QStringLiteral("12"));
        premi(Qt::Key(conferma));
        QCOMPARE(f.didascaliaSezione(sat)->text(), didascalia);
        QCOMPARE(f.casella(sat)->isChecked(), spuntata);
        QCOMPARE(p.b.contesto().stato.inserimentoManuale, inAttesa);
        QVERIFY(!f.campoCodice(sat)->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.casella(sat));
        QVERIFY(f.rigaStato()->text().isEmpty()); // nothing was programmed
    }

    // A code too long, confirmed with Enter: after the message, which takes
    // the focus as a message box does, the typed-code box is back, empty,
    // with the focus, so that the user types again at once; Enter then
    // confirms the new code.
    void codiceTroppoLungo()
    {
        Prova p;
        p.b.principale().hide();
        vardo::FinestraRisultato &f = p.b.registro().risultato(Famiglia::Modello);
        f.show();
        QCOMPARE(attiva(), &f);
        const vardo::Sezione sat = vardo::Sezione::SAT;
        QStringList messaggi;
        p.b.contesto().osservaMessaggi = [&messaggi](const QString &testo, const QString &) {
            messaggi << testo;
            if (QWidget *fuoco = QApplication::focusWidget())
                fuoco->clearFocus();
        };
        QVERIFY(tabFino(f.casella(sat)));
        premi(Qt::Key_F2);
        scrivi(QStringLiteral("12345"));
        premi(Qt::Key_Return);
        QCOMPARE(messaggi, QStringList{QStringLiteral("Puoi inserire al massimo 4 caratteri numerici")});
        QVERIFY(f.campoCodice(sat)->isVisible());
        QVERIFY(f.campoCodice(sat)->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f.campoCodice(sat));
        QVERIFY(!f.casella(sat)->isChecked());
        scrivi(QStringLiteral("77"));
        premi(Qt::Key_Return);
        QCOMPARE(f.didascaliaSezione(sat)->text(), QStringLiteral("SAT: 77"));
        QVERIFY(f.casella(sat)->isChecked());
        QVERIFY(!f.campoCodice(sat)->isVisible());
        QCOMPARE(messaggi.size(), 1);
    }

    // A typed code given up with Esc on a ticked box: the box is left
    // without a tick, and the next Space is a plain click that ticks it with
    // the window's own code, never a box without a code. PROGRAMMA then loads
    // that code.
    void codiceDigitatoAbbandonato()
    {
        Prova p;
        p.b.principale().hide();
        vardo::FinestraRisultato &f = p.b.registro().risultato(Famiglia::Modello);
        f.etichettaRisultato(EtichettaPiano::Et_Quarn_Tv_Codice)->setText(QStringLiteral("456"));
        f.show();
        QCOMPARE(attiva(), &f);
        const vardo::Sezione tv = vardo::Sezione::TV;
        QVERIFY(tabFino(f.casella(tv)));
        premi(Qt::Key_Space);
        QVERIFY(f.casella(tv)->isChecked());
        premi(Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget(), f.campoCodice(tv));
        QVERIFY(!f.casella(tv)->isChecked());
        premi(Qt::Key_Escape);
        QVERIFY(!p.b.contesto().stato.inserimentoManuale);
        QVERIFY(!f.casella(tv)->isChecked());
        premi(Qt::Key_Space);
        QVERIFY(f.casella(tv)->isChecked());
        QCOMPARE(f.didascaliaSezione(tv)->text(), QStringLiteral("TV : 456"));
        QVERIFY(tabFino(f.pulsanteComando(Comando::Programma)));
        premi(Qt::Key_Return);
        QCOMPARE(f.rigaStato()->text(),
                 QStringLiteral("Programmazione eseguita con successo\r\n"
                                "Verifica riuscita: il telecomando contiene quanto scritto"));
    }

    // Confirming an empty typed code, or ticking a section the window has no
    // code for, leaves the box empty; PROGRAMMA then says there is nothing
    // to program instead of looking for a data file without a name.
    void nessunaCasellaSenzaCodice_data()
    {
        QTest::addColumn<bool>("digitato");
        QTest::newRow("empty typed code confirmed") << true;
        QTest::newRow("no code in the window") << false;
    }
    void nessunaCasellaSenzaCodice()
    {
        QFETCH(bool, digitato);
        Prova p;
        p.b.principale().hide();
        vardo::FinestraRisultato &f = p.b.registro().risultato(Famiglia::Modello);
        f.show();
        QCOMPARE(attiva(), &f);
        const vardo::Sezione tv = vardo::Sezione::TV;
        QVERIFY(tabFino(f.casella(tv)));
        if (digitato) {
            premi(Qt::Key_F2);
            premi(Qt::Key_Return);
        } else {
            premi(Qt::Key_Space);
        }
        QVERIFY(!f.casella(tv)->isChecked());
        QVERIFY(tabFino(f.pulsanteComando(Comando::Programma)));
        premi(Qt::Key_Return);
        QCOMPARE(p.b.messaggi, QStringList{QStringLiteral("Devi selezionare almeno una casella")});
        QVERIFY(f.rigaStato()->text().isEmpty());
    }

    // Enter in the brand window: on a focused button it presses that
    // button, on the brand list it chooses the brand as a double-click does.
    void invioNellaFinestraMarche_data()
    {
        QTest::addColumn<QString>("dove");
        QTest::addColumn<QString>("aperta");
        QTest::newRow("brand list") << "list"
                                    << "F_Sel_Modelli";
        QTest::newRow("brand field") << "field"
                                     << "F_Sel_Modelli";
        QTest::newRow("AVANTI") << "AVANTI"
                                << "F_Sel_Modelli";
        QTest::newRow("INDIETRO") << "INDIETRO"
                                  << "F_Vista_Telecomandi";
        QTest::newRow("ISTRUZIONI") << "ISTRUZIONI"
                                    << "F_HELP_SEL_MARCHE";
    }
    void invioNellaFinestraMarche()
    {
        QFETCH(QString, dove);
        QFETCH(QString, aperta);
        Prova p;
        vardo::RegistroFinestre &r = p.b.registro();
        p.b.principale().hide();
        vardo::F_Sel_Marche &marche = r.selMarche();
        marche.show();
        QCOMPARE(attiva(), &marche);
        marche.Lista_Marche->setListIndex(2);
        QWidget *bersaglio = dove == "list"       ? static_cast<QWidget *>(marche.Lista_Marche->elenco())
                             : dove == "field"    ? static_cast<QWidget *>(marche.Lista_Marche->campo())
                             : dove == "AVANTI"   ? marche.p_avanti
                             : dove == "INDIETRO" ? marche.p_indietro
                                                  : marche.p_istruzioni;
        QVERIFY(tabFino(bersaglio));
        premi(Qt::Key_Return);
        bool visibile = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && (w->objectName() == aperta ||
                                   QString::fromLatin1(w->metaObject()->className()).endsWith(aperta)))
                visibile = true;
        QVERIFY2(visibile, qPrintable(aperta));
        if (aperta == "F_Sel_Modelli")
            QCOMPARE(r.selModelli().marca(), QStringLiteral("PHILIPS"));
    }

    // A search made again after INDIETRO left the model window's focus on
    // INDIETRO (or ISTRUZIONI): the window opens with the focus on the new
    // lines, so the arrows choose and Enter opens the first model; the same
    // over the suggestions of a search that listed nothing.
    void secondaRicercaFuocoSullaLista_data()
    {
        QTest::addColumn<QString>("lasciato");
        QTest::addColumn<QString>("testo");
        QTest::newRow("INDIETRO, models found") << "INDIETRO"
                                                << "12";
        QTest::newRow("INDIETRO, did you mean") << "INDIETRO"
                                                << "PH I2CD";
        QTest::newRow("ISTRUZIONI, did you mean") << "ISTRUZIONI"
                                                  << "PH I2CD";
    }
    void secondaRicercaFuocoSullaLista()
    {
        QFETCH(QString, lasciato);
        QFETCH(QString, testo);
        Prova p;
        vardo::RegistroFinestre &r = p.b.registro();
        p.b.principale().hide();
        vardo::F_Sel_Marche &marche = r.selMarche();
        vardo::F_Sel_Modelli &modelli = r.selModelli();
        marche.show();
        QCOMPARE(attiva(), &marche);
        scrivi(QStringLiteral("ph"));
        QVERIFY(tabFino(marche.Sel_Modello));
        scrivi(QStringLiteral("12"));
        premi(Qt::Key_Return);
        QVERIFY(modelli.isVisible());
        QCOMPARE(attiva(), &modelli);

        if (lasciato == "ISTRUZIONI") {
            QVERIFY(tabFino(modelli.p_istruzioni));
            premi(Qt::Key_Return);
            QWidget *aiuto = r.aiuto(vardo::Aiuto::SelModello);
            QVERIFY(aiuto && aiuto->isVisible());
            QCOMPARE(attiva(), aiuto);
            premi(Qt::Key_Escape);
            QVERIFY(!aiuto->isVisible());
            QCOMPARE(attiva(), &modelli);
            QCOMPARE(QApplication::focusWidget(), modelli.p_istruzioni);
        }
        QVERIFY(tabFino(modelli.p_indietro));
        premi(Qt::Key_Return);
        QVERIFY(!modelli.isVisible());
        QCOMPARE(attiva(), &marche);

        QVERIFY(tabFino(marche.Sel_Modello));
        premi(Qt::Key_A, Qt::ControlModifier);
        scrivi(testo);
        premi(Qt::Key_Return);
        QVERIFY(modelli.isVisible());
        QCOMPARE(modelli.Et_Forse_Cercavi->isVisible(), testo != QLatin1String("12"));
        QCOMPARE(attiva(), &modelli);
        QCOMPARE(QApplication::focusWidget(), modelli.Lista_Modelli);
        premi(Qt::Key_Return);
        vardo::FinestraRisultato &risultato = r.risultato(Famiglia::BestQuarn);
        QVERIFY(risultato.isVisible());
        QVERIFY(!marche.isVisible());
        QCOMPARE(risultato.etichettaRisultato(EtichettaPiano::Et_Modello)->text(), QStringLiteral("PH-12CD"));
    }

    // The picture detail opens with the focus on PROGRAMMAZIONE; paging the
    // browser with Enter never leaves the focus on CHIUDI.
    void invioNelleImmagini()
    {
        QImage figura(300, 300, QImage::Format_RGB32);
        figura.fill(Qt::darkGray);
        prova::ProgrammaDiProva b;
        // Enough pictures for three pages.
        QVector<vardo::VoceCatalogo> voci = catalogo();
        QDir().mkpath(b.percorso(QStringLiteral("img")));
        for (int i = 0; i < 40; ++i) {
            const QString nome = QStringLiteral("a%1.jpg").arg(i);
            figura.save(b.percorso(QStringLiteral("img/") + nome), "PNG");
            voci.insert(2, prova::immagine(QStringLiteral("AKAI"), nome));
        }
        QVERIFY(b.scriviCatalogo(voci));
        b.avvia();
        vardo::RegistroFinestre &r = b.registro();
        b.principale().hide();
        r.selModelli().show();
        r.immagini().apri(0);
        vardo::F_Sfoglia_Img *sfoglia = r.immagini().sfoglia();
        QVERIFY(sfoglia);
        QCOMPARE(attiva(), sfoglia);
        QVERIFY(sfoglia->cmd_Avanti->isEnabled());
        QVERIFY(tabFino(sfoglia->cmd_Avanti));
        int pagine = 0;
        while (sfoglia->cmd_Avanti->isEnabled() && pagine < 20) {
            premi(Qt::Key_Return);
            ++pagine;
        }
        QVERIFY(pagine >= 1);
        QVERIFY(QApplication::focusWidget() != sfoglia->p_chiudi);
        premi(Qt::Key_Return);
        QVERIFY(sfoglia->isVisible());

        emit sfoglia->dettaglioRichiesto(0);
        vardo::F_Img *dettaglio = r.immagini().dettaglio();
        QVERIFY(dettaglio && dettaglio->isVisible());
        // The detail takes the focus by itself, from the browser.
        QTRY_COMPARE(QApplication::activeWindow(), dettaglio);
        QCOMPARE(QApplication::focusWidget(), dettaglio->Command1);
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }

    // A family button reached by Tab changes window on Space, as a click does.
    void pulsanteFamiglia()
    {
        Prova p;
        p.b.principale().hide();
        vardo::FinestraRisultato &f = p.b.registro().risultato(Famiglia::BestQuarn);
        f.show();
        QCOMPARE(attiva(), &f);
        vardo::Etichetta *newQuarn = f.pulsanteFamiglia(Famiglia::NewQuarn);
        QCOMPARE(newQuarn->accessibleName(), QStringLiteral("New Quarn"));
        QCOMPARE(newQuarn->accessibleDescription(), QStringLiteral("Clikka per Selezionare"));
        QVERIFY(tabFino(newQuarn));
        premi(Qt::Key_Space);
        QVERIFY(p.b.registro().risultato(Famiglia::NewQuarn).isVisible());
        QVERIFY(!f.isVisible());
    }

    // Esc closes a secondary window as its close button does; Enter runs the
    // window's main action.
    void escEInvio_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<int>("tasto");
        QTest::newRow("help window, Esc") << "F_HELP_SEL_MARCHE" << int(Qt::Key_Escape);
        QTest::newRow("help window without default button, Esc")
            << "F_HELP_SEL_MODELLO" << int(Qt::Key_Escape);
        QTest::newRow("help window, Enter") << "F_HELP_MODELLO" << int(Qt::Key_Return);
        QTest::newRow("technical sheet, Esc") << "F_car_BestQuarn" << int(Qt::Key_Escape);
        QTest::newRow("technical sheet, Enter") << "F_car_NewVintra" << int(Qt::Key_Return);
        QTest::newRow("picture browser, Esc") << "F_Sfoglia_Img" << int(Qt::Key_Escape);
        QTest::newRow("picture detail, Esc") << "F_Img" << int(Qt::Key_Escape);
    }
    void escEInvio()
    {
        QFETCH(QString, finestra);
        QFETCH(int, tasto);
        Prova p;
        vardo::RegistroFinestre &r = p.b.registro();
        QPointer<QWidget> aperta;
        for (vardo::Aiuto a : {vardo::Aiuto::SelMarche, vardo::Aiuto::SelModello, vardo::Aiuto::Modello,
                               vardo::Aiuto::Sfoglia})
            if (vardo::datiAiuto(a).nome == finestra) {
                r.mostraAiuto(a);
                aperta = r.aiuto(a);
            }
        for (vardo::Gamma g : {vardo::Gamma::BestQuarn, vardo::Gamma::NewVintra})
            if (r.scheda(g).objectName() == finestra) {
                r.scheda(g).mostra();
                aperta = &r.scheda(g);
            }
        if (finestra.startsWith(QStringLiteral("F_Sfoglia")) || finestra == QStringLiteral("F_Img")) {
            p.b.principale().hide();
            r.selModelli().show();
            r.immagini().apri(0);
            aperta = r.immagini().sfoglia();
            if (finestra == QStringLiteral("F_Img")) {
                emit r.immagini().sfoglia()->dettaglioRichiesto(0);
                aperta = r.immagini().dettaglio();
            }
        }
        QVERIFY(aperta);
        QVERIFY(aperta->isVisible());
        aperta->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(aperta));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : aperta.data(),
                        Qt::Key(tasto));
        QCoreApplication::processEvents();
        if (finestra.startsWith(QStringLiteral("F_Sfoglia")))
            QVERIFY(r.selModelli().isVisible()); // closed as CHIUDI does: back to the models
        // The browser and the help windows are gone, the others hidden.
        QVERIFY(!aperta || !aperta->isVisible());
        QVERIFY(p.b.fini.isEmpty());
    }

    // Esc on a main window ends nothing and closes nothing.
    void escFinestraPrincipale()
    {
        Prova p;
        p.b.principale().hide();
        p.b.registro().indice().show();
        premi(Qt::Key_Escape);
        QVERIFY(p.b.registro().indice().isVisible());
        QVERIFY(p.b.fini.isEmpty());
    }

    // Enter on another focused button presses that button, as on the platform.
    void invioSulPulsanteConFuoco()
    {
        Prova p;
        vardo::F_Vista_Telecomandi &vista = p.b.registro().vistaTelecomandi();
        p.b.principale().hide();
        vista.show();
        QCOMPARE(attiva(), &vista);
        QCOMPARE(QApplication::focusWidget(), vista.p_avanti);
        QVERIFY(tabFino(vista.p_NewQuarn));
        premi(Qt::Key_Return);
        QVERIFY(p.b.registro().scheda(vardo::Gamma::NewQuarn).isVisible());
        QVERIFY(vista.isVisible());
    }

    void ordineDiTabulazione_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QStringList>("ordine");
        QTest::newRow("index") << "F_Index" << QStringList{"AGGIORNAMENTO", "clicca quì", "STORICO",
                                                           "AVANTI",        "ISTRUZIONI", "CHIUDI"};
        QTest::newRow("range view") << "F_Vista_Telecomandi"
                                    << QStringList{"BestQuarn",
                                                   "BestVintra",
                                                   "NewQuarn",
                                                   "NewVintra",
                                                   "FullQuarn",
                                                   "INDIETRO",
                                                   "Schema Funzioni BestQuarn",
                                                   "Schema Funzioni BestVintra",
                                                   "AVANTI"};
        QTest::newRow("brand window")
            << "F_Sel_Marche"
            << QStringList{"QLineEdit", "QListWidget", "QLineEdit", "INDIETRO", "AVANTI", "ISTRUZIONI"};
    }
    void ordineDiTabulazione()
    {
        QFETCH(QString, finestra);
        QFETCH(QStringList, ordine);
        Prova p;
        vardo::RegistroFinestre &r = p.b.registro();
        QWidget *w = finestra == "F_Index"               ? static_cast<QWidget *>(&r.indice())
                     : finestra == "F_Vista_Telecomandi" ? static_cast<QWidget *>(&r.vistaTelecomandi())
                                                         : static_cast<QWidget *>(&r.selMarche());
        w->show();
        QCOMPARE(nomiOrdine(w), ordine);
        // The chain Tab walks is that order.
        const QList<QWidget *> controlli = vardo::ordineLayout(w);
        for (qsizetype i = 1; i < controlli.size(); ++i)
            QCOMPARE(vardo::prossimoPerTab(controlli[i - 1]), controlli[i]);
    }

    // Clickable labels and pictures: a name and a description for a screen
    // reader, the focus by Tab, and Space or Enter as a click.
    void etichetteCliccabili()
    {
        Prova p;
        vardo::RegistroFinestre &r = p.b.registro();
        vardo::Etichetta *bandiera = p.b.principale().p_italiano;
        QCOMPARE(bandiera->accessibleName(), QStringLiteral("Versione Italiana"));
        QVERIFY(bandiera->focusPolicy() & Qt::TabFocus);

        vardo::Etichetta *collegamento = r.indice().Label_Link;
        QCOMPARE(collegamento->accessibleName(), QStringLiteral("clicca quì"));
        QVERIFY(collegamento->focusPolicy() & Qt::TabFocus);

        p.b.principale().hide();
        r.selModelli().show();
        r.immagini().apri(0);
        vardo::F_Sfoglia_Img *sfoglia = r.immagini().sfoglia();
        QVERIFY(sfoglia);
        vardo::Etichetta *miniatura = sfoglia->Img.at(0);
        QCOMPARE(miniatura->accessibleName(), QStringLiteral("ZV-123;"));
        QCOMPARE(miniatura->accessibleDescription(), QStringLiteral("akai.jpg"));
        QCOMPARE(attiva(), sfoglia);
        QVERIFY(tabFino(miniatura));
        // Reached by Tab, the thumbnail tells its codes as hovering does, and
        // still does once the Tab key is up: its release reaches the control
        // the focus went to, and Qt closes tooltips at a key's release.
        QTest::keyRelease(miniatura, Qt::Key_Tab);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("ZV-123;"));
        premi(Qt::Key_Space);
        vardo::F_Img *dettaglio = r.immagini().dettaglio();
        QVERIFY(dettaglio && dettaglio->isVisible());
        QCOMPARE(dettaglio->Immagine->accessibleName(), QStringLiteral("ZV-123;"));
        // PROGRAMMAZIONE has the focus: Enter fills the result windows.
        QCOMPARE(attiva(), dettaglio);
        QCOMPARE(QApplication::focusWidget(), dettaglio->Command1);
        premi(Qt::Key_Return);
        QVERIFY(!dettaglio->isVisible());
        QVERIFY(r.risultato(Famiglia::BestQuarn).isVisible());
    }
};

QTEST_MAIN(TestTastiera)
#include "test_tastiera.moc"
