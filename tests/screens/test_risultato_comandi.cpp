#include "test_risultato_supporto.h"

#include "app/Avvio.h"
#include "common/Traduzione.h"
#include "controls/ComboSemplice.h"
#include "controls/progressBar.h"
#include "journal/GiornaleSqlite.h"
#include "programmer/Simulatore.h"
#include "screens/Indice.h"
#include "screens/ModelloStorico.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/SorgenteProgrammatore.h"
#include "screens/Storico.h"
#include "screens/VistaTelecomandi.h"
#include "sheet/SchedaLavoro.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableView>
#include <QTimer>
#include <functional>

using risultato::contenuto;
using risultato::famiglia;
using risultato::Finestre;
using risultato::FinestreConSimulatore;
using risultato::premi;
using vardo::Famiglia;
using vardo::FinestraRisultato;
using vardo::Sezione;
using vardo::Simulatore;

using Guasto = std::function<void(Simulatore::Guasti &)>;
using Comando = vardo::FinestraRisultato::Comando;
using vardo::EtichettaPiano;
// Lets a std::function travel through a QTest data column: addColumn and QFETCH work only on types
// known to the meta-type system.
Q_DECLARE_METATYPE(Guasto)

namespace
{

// Compared with the whole status line. When verification is on, the line goes on after this text
// with "\r\n" and the outcome, so those tests build the longer string themselves.
const QString SUCCESSO = QStringLiteral("Programmazione eseguita con successo");
const QString LETTURA = QStringLiteral("Lettura effettuata con successo");
// The cleared caption has no space before its colon, while a ticked one reads "TV : 123" and one
// filled by a read "TV: 123". The exact comparisons tell the three states apart.
const QString TV_VUOTO = QStringLiteral("TV: ..........");
const QString VERIFICATA = QStringLiteral("Verifica riuscita: il telecomando contiene quanto scritto");

} // namespace

class TestRisultatoComandi : public QObject
{
    Q_OBJECT
private slots:
    // `svuotata` tells whether the command clears the selection. It does after a success, a
    // missing remote or a missing data file, but a programmer that is not connected or a refused
    // write leaves the tick and the code in place.
    void programma_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("codice");
        QTest::addColumn<Guasto>("guasto");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<bool>("svuotata");
        // Declared as Guasto and not as auto: a row value must have exactly the type of its
        // column, and a bare lambda has a type of its own. The faults in the rows below are
        // wrapped for the same reason.
        const Guasto nessuno = [](Simulatore::Guasti &) {};
        QTest::newRow("kind 1") << 1 << "123" << nessuno << SUCCESSO << true;
        QTest::newRow("kind 2") << 2 << "123" << nessuno << SUCCESSO << true;
        QTest::newRow("kind 3") << 3 << "123" << nessuno << SUCCESSO << true;
        QTest::newRow("no programmer")
            << 2 << "123" << Guasto([](Simulatore::Guasti &g) { g.scollegato = true; })
            << "Programmatore non collegato" << false;
        QTest::newRow("no remote") << 0 << "123" << nessuno << "Telecomando da programmare non presente"
                                   << true;
        QTest::newRow("missing data file") << 2 << "999" << nessuno << "File telecomando non trovato" << true;
        QTest::newRow("write refused") << 2 << "123" << Guasto([](Simulatore::Guasti &g) {
            g.scritturaRifiutataBlocco = 0;
            g.scritturaRifiutataSempre = true;
        }) << "Si è verificato un errore in fase di programmazione"
                                       << false;
    }
    void programma()
    {
        QFETCH(int, tipo);
        QFETCH(QString, codice);
        QFETCH(Guasto, guasto);
        QFETCH(QString, stato);
        QFETCH(bool, svuotata);
        FinestreConSimulatore f(tipo);
        // The fault has to be in place before the click, because the whole command runs inside it.
        guasto(f.sim.guasti());
        FinestraRisultato &w = f.apri(Famiglia::Modello, codice);
        Finestre::spunta(w, Sezione::TV);
        QCOMPARE(w.didascaliaSezione(vardo::Sezione::TV)->text(), "TV : " + codice);

        premi(w, 0);
        QCOMPARE(w.rigaStato()->text(), stato);
        // Box and caption must agree: either both are cleared or both still show the selection.
        // With code 123 the caption goes from "TV : 123" to ten dots, or stays as it was.
        QCOMPARE(w.casella(vardo::Sezione::TV)->isChecked(), !svuotata);
        QCOMPARE(w.didascaliaSezione(vardo::Sezione::TV)->text(), svuotata ? TV_VUOTO : "TV : " + codice);
        // The shared caption keeps the tick for windows created later.
        QCOMPARE(f.stato().sel[vardo::Sezione::TV], "TV : " + codice);
        // Only the start of the name is compared, since what follows the code depends on the kind:
        // kind 2 adds " TV" and its padding.
        if (stato == SUCCESSO)
            QVERIFY(f.sim.nomeSezione(0).startsWith("ZV" + codice));
        // Whatever the outcome, the window must return to rest: both commands available, nothing
        // to cancel and the progress bar hidden. A failure path that skipped this would leave the
        // user with locked buttons.
        QVERIFY(w.pulsanteComando(Comando::Programma)->isEnabled());
        QVERIFY(w.pulsanteComando(Comando::Leggi)->isEnabled());
        QVERIFY(!w.pulsanteComando(Comando::Annulla)->isEnabled());
        QVERIFY(w.barra()->isHidden());
    }

    // The code is the caption's digits up to the first hyphen after its colon.
    void codiceFinoAlTrattino()
    {
        FinestreConSimulatore f(2);
        FinestraRisultato &w = f.apri(Famiglia::Modello);
        // The labels hold 123 while the caption says 456-7, so the name written shows which of
        // them the command used: "SAT : 456-7" must give ZV456.
        w.impostaSezione(Sezione::SAT, QStringLiteral("SAT : 456-7"), true);
        premi(w, 0);
        QCOMPARE(w.rigaStato()->text(), SUCCESSO);
        QCOMPARE(f.sim.nomeSezione(1).trimmed(), QString("ZV456 TV"));
        // The TV box was not ticked, so section 0 must still be empty; SAT goes to section 1.
        QCOMPARE(f.sim.nomeSezione(0), QString());
    }

    // The end-of-messages frame is the last of a run: silence there fails
    // the command after everything was written.
    void fineMessaggiNonConfermata()
    {
        // A first run without faults measures how many frames the command takes. It must match the
        // second run in kind, window, section and code, or the count would point at the wrong
        // frame.
        int frame = 0;
        {
            FinestreConSimulatore pulito(2);
            FinestraRisultato &w = pulito.apri(Famiglia::NewQuarn);
            Finestre::spunta(w, Sezione::DDT);
            premi(w, 0);
            QCOMPARE(w.rigaStato()->text(), SUCCESSO);
            frame = pulito.sim.frameRicevuti();
        }
        FinestreConSimulatore f(2);
        // Silence begins just before the last frame: if the clean run took 40 frames, the
        // simulator answers 39 and leaves the fortieth unanswered.
        f.sim.guasti().silenzioDopo = frame - 1;
        FinestraRisultato &w = f.apri(Famiglia::NewQuarn);
        Finestre::spunta(w, Sezione::DDT);
        premi(w, 0);
        QCOMPARE(w.rigaStato()->text(), QString("Si è verificato un errore in fase di fine messaggi"));
        // Although the data was written, the command counts as failed, so the selection stays as
        // it was and the user can repeat it.
        QVERIFY(w.casella(vardo::Sezione::DDT)->isChecked());
        QCOMPARE(w.didascaliaSezione(vardo::Sezione::DDT)->text(), QString("DDT : 123"));
    }

    void nessunaCasella()
    {
        FinestreConSimulatore f(2);
        FinestraRisultato &w = f.apri(Famiglia::BestVintra);
        // Puts a known text in the status line, so that the check at the end can show that the
        // refused command did not touch it.
        w.impostaStato(LETTURA);
        premi(w, 0);
        QCOMPARE(f.b.messaggi, QStringList{"Devi selezionare almeno una casella"});
        // The refusal comes before any exchange with the programmer: the user gets the message box
        // and the simulator sees no frame at all.
        QCOMPARE(f.sim.frameRicevuti(), 0);
        QCOMPARE(w.rigaStato()->text(), LETTURA);
    }

    // ANNULLA pressed while the synchronisation waits for a remote that is
    // not there; PROGRAMMA and LEGGI cannot start a second command meanwhile.
    void annullaDuranteLaSincronizzazione_data()
    {
        QTest::addColumn<int>("comando");
        QTest::addColumn<QString>("annullato");
        QTest::newRow("PROGRAMMA") << 0 << "Programmazione annullata";
        QTest::newRow("LEGGI") << 1 << "Lettura annullata";
    }
    void annullaDuranteLaSincronizzazione()
    {
        QFETCH(int, comando);
        QFETCH(QString, annullato);
        // With no remote present the command stays in its synchronisation, which leaves time for
        // the timer below to run before the command gives up.
        FinestreConSimulatore f(0);
        FinestraRisultato &w = f.apri(Famiglia::Modello);
        // A second window of the group, never clicked here. It shows that a running command locks
        // PROGRAMMA in the other windows too and releases it at the end.
        FinestraRisultato &altra = f.finestra(Famiglia::Vintra);
        Finestre::spunta(w, Sezione::SAT);

        QList<bool> abilitati;
        int frameAllAnnullamento = -1;
        // Queued before the click, so it runs at the first yield of the command. The button states
        // are recorded first, then both commands are clicked while locked, and ANNULLA comes last
        // because it ends the wait.
        QTimer::singleShot(0, &w, [&] {
            abilitati = {w.pulsanteComando(Comando::Programma)->isEnabled(),
                         w.pulsanteComando(Comando::Leggi)->isEnabled(),
                         w.pulsanteComando(Comando::Annulla)->isEnabled(),
                         altra.pulsanteComando(Comando::Programma)->isEnabled()};
            premi(w, 0);
            premi(w, 1);
            // Taken after the two ignored clicks and just before ANNULLA, so the later comparison
            // covers only the frames exchanged after the cancel.
            frameAllAnnullamento = f.sim.frameRicevuti();
            premi(w, 2);
        });
        premi(w, comando);

        // In the order recorded: PROGRAMMA and LEGGI locked, ANNULLA enabled, and PROGRAMMA of the
        // other window locked.
        QCOMPARE(abilitati, (QList<bool>{false, false, true, false}));
        QCOMPARE(w.rigaStato()->text(), annullato);
        QVERIFY2(frameAllAnnullamento >= 0, "ANNULLA pressed inside a yield of the command");
        // Cancelled at the next check: far fewer exchanges than a whole budget.
        QVERIFY(f.sim.frameRicevuti() < frameAllAnnullamento + 20);
        // A cancelled command keeps the selection, so the user can start it again without ticking
        // and entering the code anew.
        QVERIFY(w.casella(vardo::Sezione::SAT)->isChecked());
        QCOMPARE(w.didascaliaSezione(vardo::Sezione::SAT)->text(), QString("SAT : 123"));
        QVERIFY(w.pulsanteComando(Comando::Programma)->isEnabled() &&
                w.pulsanteComando(Comando::Leggi)->isEnabled());
        QVERIFY(altra.pulsanteComando(Comando::Programma)->isEnabled());
        QVERIFY(!f.stato().inserimentoManuale);
    }

    // CHIUDI, or the window's frame, while PROGRAMMA runs: the program ends
    // once the command has stopped, and nothing reaches the remote after the
    // close.
    void chiusuraDuranteIlComando_data()
    {
        QTest::addColumn<bool>("cornice"); // the frame's close instead of CHIUDI
        QTest::addColumn<int>("cessione"); // the yield of the command it comes in
        // Two ways of closing at three moments give six rows, named like "CHIUDI at yield 3". The
        // command has to yield at least eight times, otherwise the last rows never close the
        // window and fail.
        for (bool cornice : {false, true})
            for (int cessione : {1, 3, 8})
                QTest::newRow(QByteArray(cornice ? "frame" : "CHIUDI") + " at yield " +
                              QByteArray::number(cessione))
                    << cornice << cessione;
    }
    void chiusuraDuranteIlComando()
    {
        QFETCH(bool, cornice);
        QFETCH(int, cessione);
        FinestreConSimulatore f(2);
        FinestraRisultato &w = f.apri(Famiglia::NewQuarn);
        Finestre::spunta(w, Sezione::TV);
        Finestre::spunta(w, Sezione::DDT);

        int frameAllaChiusura = -1;
        int n = 0;
        // Counts the yields by queueing itself again each time it runs. With `cessione` 3 it runs
        // twice without effect, closes the window the third time and stops. It is a std::function
        // because a lambda cannot refer to itself by name.
        std::function<void()> aOgniCessione = [&] {
            if (++n == cessione) {
                frameAllaChiusura = f.sim.frameRicevuti();
                if (cornice)
                    w.close();
                else
                    QTest::mouseClick(w.pulsanteComando(Comando::Chiudi), Qt::LeftButton);
                // The close request is only noted at this point. Ending the program here would
                // tear things down under a command that is still on the call stack.
                QVERIFY(f.b.fini.isEmpty()); // not while the command runs
                return;
            }
            QTimer::singleShot(0, &w, aOgniCessione);
        };
        QTimer::singleShot(0, &w, aOgniCessione);
        premi(w, 0);

        QVERIFY2(frameAllaChiusura >= 0, "closed inside a yield of the command");
        // The program ends exactly once, and only after the command has unwound. The unchanged
        // frame count below shows that the command sent nothing more after the close, not even to
        // finish the section in progress.
        QCOMPARE(f.b.fini, QList<int>{0});
        QCOMPARE(f.sim.frameRicevuti(), frameAllaChiusura);
        QVERIFY(!f.b.contesto().comandoInCorso);
    }

    // While a job runs the dealer cannot move away from what it is doing:
    // INDIETRO, RESET SELEZIONE and the family buttons wait for its end.
    void navigazioneDuranteIlComando()
    {
        FinestreConSimulatore f(2);
        FinestraRisultato &w = f.apri(Famiglia::Modello);
        Finestre::spunta(w, Sezione::TV);
        bool visto = false;
        QTimer::singleShot(0, &w, [&] {
            visto = true;
            QVERIFY(f.b.contesto().comandoInCorso);
            QVERIFY(!w.pulsanteComando(Comando::Indietro)->isEnabled());
            QVERIFY(!w.pulsanteComando(Comando::ResetSelezione)->isEnabled());
            QVERIFY(!w.pulsanteFamiglia(Famiglia::BestQuarn)->isEnabled());
            QTest::mouseClick(w.pulsanteComando(Comando::Indietro), Qt::LeftButton);
            QVERIFY(w.isVisible());
        });
        premi(w, 0);
        QVERIFY(visto);
        QCOMPARE(w.rigaStato()->text(), SUCCESSO);
        QVERIFY(w.pulsanteComando(Comando::Indietro)->isEnabled());
        QVERIFY(w.pulsanteComando(Comando::ResetSelezione)->isEnabled());
        QVERIFY(w.pulsanteFamiglia(Famiglia::BestQuarn)->isEnabled());
    }

    // A new model starts clean: the last job's outcome and its red dot go,
    // and the next key goes to PROGRAMMA.
    void nuovoModelloPulito()
    {
        FinestreConSimulatore f(2);
        FinestraRisultato &w = f.apri(Famiglia::BestQuarn);
        Finestre::spunta(w, Sezione::SAT);
        premi(w, 0);
        QCOMPARE(w.rigaStato()->text(), SUCCESSO);
        QVERIFY(!w.puntoRosso()->isHidden());
        w.pulsanteComando(Comando::Indietro)->setFocus();
        f.b.registro().gruppoRisultati().applica(vardo::ModelloRisolto{});
        QCOMPARE(w.focusWidget(), w.pulsanteComando(Comando::Programma));
        QCOMPARE(w.rigaStato()->text(), QString());
        QVERIFY(w.puntoRosso()->isHidden());
    }

    // A double-click on PROGRAMMA is one command: its second press does not
    // start another on the selection the first one just reset.
    void doppioClicSuProgramma()
    {
        FinestreConSimulatore f(2);
        FinestraRisultato &w = f.apri(Famiglia::Modello);
        Finestre::spunta(w, Sezione::TV);
        // What the platform delivers: a click, then the second press as a
        // double-click event, then its release.
        QTest::mouseClick(w.pulsanteComando(Comando::Programma), Qt::LeftButton);
        QTest::mouseDClick(w.pulsanteComando(Comando::Programma), Qt::LeftButton);
        QTest::mouseRelease(w.pulsanteComando(Comando::Programma), Qt::LeftButton);
        QCOMPARE(w.rigaStato()->text(), SUCCESSO);
        // The first click clears the selection, so a second command would find no box ticked and
        // put up a message. The empty list therefore proves that the double-click started nothing.
        QVERIFY(f.b.messaggi.isEmpty());
        QCOMPARE(f.sim.nomeSezione(0), QString("ZV123 TV"));
        // Two separate presses are two commands.
        Finestre::spunta(w, Sezione::TV);
        // The first press programs and clears the tick; the second finds nothing selected. Exactly
        // one message shows that both presses were taken as commands.
        premi(w, 0);
        premi(w, 0);
        QCOMPARE(f.b.messaggi, QStringList{"Devi selezionare almeno una casella"});
    }

    // ANNULLA is enabled only while a command waits for the remote: after
    // each outcome of PROGRAMMA and LEGGI nothing is left to cancel, and the
    // next command runs to its end.
    void annullaSoloDuranteIlComando_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("comando");
        QTest::addColumn<QString>("stato");
        QTest::newRow("LEGGI done") << 2 << 1 << LETTURA;
        QTest::newRow("PROGRAMMA done") << 2 << 0 << SUCCESSO;
        QTest::newRow("PROGRAMMA, kind 3") << 3 << 0 << SUCCESSO;
        QTest::newRow("LEGGI, no remote") << 0 << 1 << "Telecomando da programmare non presente";
    }
    void annullaSoloDuranteIlComando()
    {
        QFETCH(int, tipo);
        QFETCH(int, comando);
        QFETCH(QString, stato);
        FinestreConSimulatore f(tipo);
        FinestraRisultato &w = f.apri(Famiglia::Modello);
        // Checked before any command too, since a window that has just been opened has nothing to
        // cancel.
        QVERIFY(!w.pulsanteComando(Comando::Annulla)->isEnabled());
        Finestre::spunta(w, Sezione::TV);
        premi(w, comando);
        QCOMPARE(w.rigaStato()->text(), stato);
        QVERIFY(!w.pulsanteComando(Comando::Annulla)->isEnabled());
        // A click that still reaches it does nothing.
        w.annulla();
        QCOMPARE(w.rigaStato()->text(), stato);
        // A cancel request left standing here could stop the next command at its first check, so
        // the late call must leave no trace.
        QVERIFY(!f.stato().annullaRichiesto);
        // Without a remote the second command could not succeed, so that row ends here.
        if (tipo == 0)
            return;
        // The successful command cleared the boxes, so TV is ticked again, and the check below
        // makes sure it really is on before PROGRAMMA is pressed.
        Finestre::spunta(w, Sezione::TV);
        QVERIFY(w.casella(vardo::Sezione::TV)->isChecked());
        premi(w, 0);
        QCOMPARE(w.rigaStato()->text(), SUCCESSO);
        QVERIFY(f.sim.nomeSezione(0).startsWith(QStringLiteral("ZV123")));
    }

    // The focus during a command: on ANNULLA while it can cancel, never on a
    // control that Enter would press otherwise (RESET SELEZIONE comes next in
    // the row); afterwards back where the user started the command.
    void fuocoDuranteIlComando_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("comando");
        QTest::newRow("PROGRAMMA, kind 2") << 2 << 0;
        QTest::newRow("PROGRAMMA, kind 3") << 3 << 0;
        QTest::newRow("LEGGI, kind 1") << 1 << 1;
        QTest::newRow("PROGRAMMA, no remote") << 0 << 0;
    }
    void fuocoDuranteIlComando()
    {
        QFETCH(int, tipo);
        QFETCH(int, comando);
        FinestreConSimulatore f(tipo);
        // Another result window, shown before and hidden now, with the
        // focus on its PROGRAMMA: the lock of its buttons must not pass its
        // focus on to its RESET SELEZIONE.
        FinestraRisultato &altra = f.mostra(Famiglia::NewQuarn);
        altra.activateWindow();
        // The application's focus widget is only meaningful for the active window, so the test
        // waits for activation before it sets or reads the focus.
        QVERIFY(QTest::qWaitForWindowActive(&altra));
        altra.pulsanteComando(Comando::Programma)->setFocus();
        // A hidden window still remembers its own focus widget. That memory is what the last check
        // of this test reads, through altra.focusWidget() and not through the application.
        altra.hide();
        FinestraRisultato &w = f.apri(Famiglia::Modello);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Finestre::spunta(w, Sezione::TV);
        QPushButton *avvio = w.pulsanteComando(Comando(comando));
        avvio->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), avvio);

        // Each yield of the command looks where the focus is.
        QList<QWidget *> visti;
        bool annullaConFuoco = false;
        // Looks once per yield and queues itself again while the command runs. The test of
        // comandoInCorso stops it afterwards, so `visti` holds only what had the focus during the
        // command.
        std::function<void()> osserva = [&] {
            if (!f.b.contesto().comandoInCorso)
                return;
            QWidget *fuoco = QApplication::focusWidget();
            visti << fuoco;
            if (fuoco == w.pulsanteComando(Comando::Annulla))
                annullaConFuoco = true;
            QTimer::singleShot(0, &w, osserva);
        };
        QTimer::singleShot(0, &w, osserva);
        // The command is started from the keyboard, the case in which a misplaced focus matters:
        // another Enter would go to whichever control holds it.
        QTest::keyClick(avvio, Qt::Key_Return);

        QVERIFY(!visti.isEmpty());
        // At least one yield must have seen the focus on ANNULLA; without this check the loop
        // below would also accept a focus that stayed on the window throughout.
        QVERIFY(annullaConFuoco);
        for (QWidget *fuoco : visti) {
            // While ANNULLA cannot be used the focus may rest on the window itself or nowhere, as
            // neither is a button that Enter could press.
            QVERIFY2(fuoco == w.pulsanteComando(Comando::Annulla) || fuoco == &w || fuoco == nullptr,
                     qPrintable(fuoco ? fuoco->metaObject()->className() : QString()));
            QVERIFY(fuoco != w.pulsanteComando(Comando::ResetSelezione));
        }
        // The lock took the focus away from the button, so the end of the command has to give it
        // back, here and in the hidden window's own memory.
        QCOMPARE(QApplication::focusWidget(), avvio);
        QCOMPARE(altra.focusWidget(), altra.pulsanteComando(Comando::Programma));
    }

    void lettura_data()
    {
        // Sections 0, 1 and 3 hold 0123, 0456 and 0789, and section 2 is empty. An empty section
        // that was read shows nothing after the colon, while dots stand in captions that got no
        // reading. The Vintra window takes SAT from section 3, so it shows 0789 where the others
        // show 0456.
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("didascalie");
        QTest::newRow("F_Modello") << "Modello"
                                   << "TV: 0123|SAT: 0456|DVD/TV: |DDT: 0789";
        QTest::newRow("F_Modello_BestQuarn") << "BestQuarn"
                                             << "TV: 0123|SAT: 0456|DVD/TV: |DDT: ..........";
        QTest::newRow("F_Modello_NewQuarn") << "NewQuarn"
                                            << "TV: 0123|SAT: 0456|DVD/TV: |DDT: 0789";
        QTest::newRow("F_Modello_Vintra") << "Vintra"
                                          << "TV: 0123|SAT: 0789|DVD/TV2: .....|DDT: ..........";
        QTest::newRow("F_Modello_BestVintra") << "BestVintra"
                                              << "TV: 0123|SAT: 0456|DVD/TV2: .....|DDT: ..........";
    }
    void lettura()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, didascalie);
        FinestreConSimulatore f(2);
        QVERIFY(f.sim.caricaSezione(0, contenuto(2, "0123")));
        QVERIFY(f.sim.caricaSezione(1, contenuto(2, "0456")));
        QVERIFY(f.sim.caricaSezione(3, contenuto(2, "0789")));
        FinestraRisultato &w = f.apri(famiglia(finestra));
        Finestre::spunta(w, Sezione::TV);
        // Taken after the tick and before the manual entry. Reading changes the captions of this
        // window only, so the shared state must still equal this copy at the end.
        const QString condivise = f.condivise();
        // Leaves a manual entry for SAT open with "77" typed in it. The read must drop it: the
        // caption shows the code from the remote and the entry mode is off.
        Finestre::doppioClic(w, Sezione::SAT);
        Finestre::scrivi(w, Sezione::SAT, "77");

        premi(w, 1);
        QCOMPARE(w.rigaStato()->text(), LETTURA);
        QCOMPARE(Finestre::didascalie(w), didascalie);
        // One digit for each of the four boxes: the tick on TV is gone as well.
        QCOMPARE(Finestre::spunte(w), QString("0000"));
        QCOMPARE(f.condivise(), condivise);
        QVERIFY(!f.stato().inserimentoManuale);
        // Once the read is done there is nothing left to cancel.
        QVERIFY(!w.pulsanteComando(Comando::Annulla)->isEnabled());
    }

    // A `programmatore` setting this program does not know runs nothing and
    // names the value, rather than quietly talk to the real programmer.
    void programmatoreSconosciuto()
    {
        QTemporaryDir dati;
        FinestreConSimulatore f(2);
        // The data folder is a temporary one, so the test can check at the end that the refused
        // setting created no memory file there.
        auto sorgente = std::make_unique<vardo::SorgenteConfigurata>("simulato4", QString(), dati.path());
        QVERIFY(!sorgente->errore().isEmpty());
        f.b.registro().gruppoRisultati().impostaSorgente(std::move(sorgente));
        FinestraRisultato &w = f.apri(Famiglia::Modello);
        Finestre::spunta(w, Sezione::TV);
        const QString prima = w.rigaStato()->text();
        for (int comando : {0, 1}) {
            // Cleared in each round, so that each command must bring its own single message.
            f.b.messaggi.clear();
            premi(w, comando);
            QCOMPARE(f.b.messaggi.size(), 1);
            QVERIFY2(f.b.messaggi.first().contains("simulato4"), qPrintable(f.b.messaggi.first()));
            QCOMPARE(w.rigaStato()->text(), prima);
            QVERIFY(w.pulsanteComando(Comando::Programma)->isEnabled());
        }
        // The fixture's simulator was replaced as the source, and it must not be used as a
        // fallback for the unknown setting.
        QCOMPARE(f.sim.frameRicevuti(), 0);
        QVERIFY(QDir(dati.path()).isEmpty());
        // The other side of the rule: these settings are accepted. The error is known as soon as
        // the source is built, so no command is needed to ask for it.
        for (const char *nota : {"hidapi", "simulato2", "simulato-vuoto", ""})
            QVERIFY(vardo::SorgenteConfigurata(nota, QString(), dati.path()).errore().isEmpty());
    }

    // A section whose name cannot be read shows so, apart from an empty one.
    void letturaNonRiuscita()
    {
        FinestreConSimulatore f(2);
        QVERIFY(f.sim.caricaSezione(0, contenuto(2, "0123")));
        // The name starts with "ZV" like a valid one, but control bytes follow where the code
        // should be. The section is thus neither empty nor readable, which must show as "(non
        // letta)".
        QVERIFY(f.sim.caricaSezione(1, QByteArray("ZV\x01\x02\x03").leftJustified(40, '\0')));
        FinestraRisultato &w = f.apri(Famiglia::Modello);
        premi(w, 1);
        // One unreadable section does not fail the command: the others are still shown and the
        // status reports success.
        QCOMPARE(w.rigaStato()->text(), LETTURA);
        QCOMPARE(Finestre::didascalie(w), QString("TV: 0123|SAT: (non letta)|DVD/TV: |DDT: "));
    }

    // The same in English.
    void letturaNonRiuscitaInInglese()
    {
        FinestreConSimulatore f(2);
        QVERIFY(vardo::impostaTraduzione(vardo::Lingua::Inglese));
        f.b.contesto().lingua = vardo::Lingua::Inglese;
        QVERIFY(f.sim.caricaSezione(0, contenuto(2, "0123")));
        QVERIFY(f.sim.caricaSezione(1, QByteArray("ZV\x01\x02\x03").leftJustified(40, '\0')));
        FinestraRisultato &w = f.apri(Famiglia::Modello);
        premi(w, 1);
        QCOMPARE(w.rigaStato()->text(), QStringLiteral("Reading completed successfully"));
        QCOMPARE(Finestre::didascalie(w), QString("TV: 0123|SAT: (not read)|DVD/TV: |DDT: "));
        QVERIFY(vardo::impostaTraduzione(vardo::Lingua::Italiano));
    }

    // NewVintra keeps its DTT/SAT code in section 3: what PROGRAMMA writes
    // there, LEGGI shows again.
    void vintraSatNellaSezioneTre()
    {
        FinestreConSimulatore f(2);
        FinestraRisultato &w = f.apri(Famiglia::Vintra);
        Finestre::spunta(w, Sezione::SAT);
        QCOMPARE(w.didascaliaSezione(vardo::Sezione::SAT)->text(), QString("DDT/SAT : 123"));
        premi(w, 0);
        QCOMPARE(w.rigaStato()->text(), SUCCESSO);
        QCOMPARE(f.sim.nomeSezione(3).left(5), QString("ZV123"));
        // Sections 0 to 2 must stay empty, section 1 above all, since that is where other windows
        // write SAT.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.sim.nomeSezione(i), QString());
        premi(w, 1);
        // The ticked caption began with "DDT/SAT :", but the read writes its own prefix, "SAT:".
        QCOMPARE(w.didascaliaSezione(vardo::Sezione::SAT)->text(), QString("SAT: 123"));
    }

    void puntoRosso_data()
    {
        // `figura` puts the picture file in the program folder, and `acceso` says whether the dot
        // should appear for that window and section.
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("sezione");
        QTest::addColumn<bool>("figura");
        QTest::addColumn<bool>("acceso");
        QTest::newRow("BestQuarn SAT") << "BestQuarn"
                                       << "SAT" << true << true;
        QTest::newRow("BestQuarn DVD/TV2, no picture") << "BestQuarn"
                                                       << "TV2" << false << true;
        QTest::newRow("BestQuarn TV") << "BestQuarn"
                                      << "TV" << true << false;
        QTest::newRow("NewQuarn DDT") << "NewQuarn"
                                      << "DDT" << true << true;
        QTest::newRow("NewQuarn TV") << "NewQuarn"
                                     << "TV" << true << false;
    }
    void puntoRosso()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, sezione);
        QFETCH(bool, figura);
        QFETCH(bool, acceso);
        FinestreConSimulatore f(2);
        // A programmer that is not connected ends the command early and keeps the selection, so
        // the dot can be checked after the click without anything being written.
        f.sim.guasti().scollegato = true;
        if (figura) {
            QImage immagine(22, 20, QImage::Format_RGB32);
            immagine.fill(Qt::red);
            QVERIFY(immagine.save(f.b.percorso("lampeggia3.jpg")));
        }
        FinestraRisultato &w = f.apri(famiglia(finestra));
        Finestre::spunta(w, risultato::sezione(sezione));
        QVERIFY(w.puntoRosso()->isHidden());
        premi(w, 0);
        QCOMPARE(w.rigaStato()->text(), QString("Programmatore non collegato"));
        // isHidden tells whether the dot itself was hidden, without depending on the state of its
        // parents, as isVisible would.
        QCOMPARE(!w.puntoRosso()->isHidden(), acceso);
        // Without the picture file the dot is still shown, only with an empty pixmap, so a missing
        // file does not change when it appears.
        if (acceso)
            QCOMPARE(w.puntoRosso()->pixmap().isNull(), !figura);
        QTest::mouseClick(w.pulsanteComando(Comando::ResetSelezione), Qt::LeftButton);
        QVERIFY(w.puntoRosso()->isHidden());
    }

    // Demo mode: the simulated remote named by the settings keeps its memory
    // in the user's data folder from one command (and one run of the
    // program) to the next; the program folder gets nothing.
    void programmatoreSimulatoDalleImpostazioni()
    {
        QTemporaryDir dati;
        const QString traccia = dati.filePath("traccia.txt");
        // Lists the files below a folder, sorted because QDirIterator promises no order. It
        // compares paths only: a new or removed file is noticed, a changed content is not.
        const auto contenutoCartella = [](const QString &cartella) {
            QStringList file;
            QDirIterator it(cartella, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                file << it.next();
            file.sort();
            return file;
        };

        FinestreConSimulatore f(2);
        // Taken once the fixture has written its data files, so that any difference later comes
        // from the command.
        const QStringList prima = contenutoCartella(f.b.cartella.path());
        auto sorgente = std::make_unique<vardo::SorgenteConfigurata>("simulato2", traccia, dati.path());
        // Asked for now, because the pointer is moved into the group of windows below and can no
        // longer be used afterwards.
        const QString memoria = sorgente->fileMemoria();
        QVERIFY(memoria.startsWith(dati.path()));
        f.b.registro().gruppoRisultati().impostaSorgente(std::move(sorgente));
        FinestraRisultato &w = f.apri(Famiglia::BestQuarn);
        Finestre::spunta(w, Sezione::TV2);
        premi(w, 0);
        QCOMPARE(w.rigaStato()->text(), SUCCESSO);
        QVERIFY(QFileInfo::exists(memoria));
        QCOMPARE(contenutoCartella(f.b.cartella.path()), prima);
        QFile tracciato(traccia);
        QVERIFY(tracciato.open(QIODevice::ReadOnly));
        QVERIFY(tracciato.readLine().startsWith("OUT 00 "));

        // The next run of the program reads back what this one programmed.
        FinestreConSimulatore dopo(2);
        // The second fixture shares only the data folder with the first, so the code it reads can
        // come only from the memory file.
        dopo.b.registro().gruppoRisultati().impostaSorgente(
            std::make_unique<vardo::SorgenteConfigurata>("simulato2", QString(), dati.path()));
        FinestraRisultato &v = dopo.apri(Famiglia::Modello);
        premi(v, 1);
        QCOMPARE(v.rigaStato()->text(), LETTURA);
        QCOMPARE(v.didascaliaSezione(vardo::Sezione::TV2)->text(), QString("DVD/TV: 123"));

        // A programmer without a remote, and a kind whose memory file is another.
        for (const auto &[impostazione, atteso] :
             {std::pair{"simulato-vuoto", "Telecomando da programmare non presente"},
              std::pair{"simulato3", "Lettura effettuata con successo"}}) {
            // simulato3 must come last in this list: its read succeeds and fills the captions, and
            // the check after the loop expects the DVD/TV section of that other memory to be
            // empty.
            auto altro = std::make_unique<vardo::SorgenteConfigurata>(impostazione, QString(), dati.path());
            QVERIFY(altro->fileMemoria() != memoria);
            dopo.b.registro().gruppoRisultati().impostaSorgente(std::move(altro));
            premi(v, 1);
            QCOMPARE(v.rigaStato()->text(), QString(atteso));
        }
        QCOMPARE(v.didascaliaSezione(vardo::Sezione::TV2)->text(), QString("DVD/TV: "));
    }

    void tracciaDallAmbiente()
    {
        qputenv("VARDO_TRACE", "/tmp/da-ambiente.txt");
        // The environment variable wins over the setting when both are present.
        QCOMPARE(vardo::sceltaTraccia(QString(), " impostata.txt "), QString("/tmp/da-ambiente.txt"));
        // Has to be removed: the variable belongs to the process and would otherwise redirect the
        // trace in later tests. Without it the setting applies, stripped of the spaces around it.
        qunsetenv("VARDO_TRACE");
        QCOMPARE(vardo::sceltaTraccia(QString(), " impostata.txt "), QString("impostata.txt"));
    }

    // From the start window to a remote programmed and read back, as a user
    // with the demo settings goes.
    void dallAvvioAlTelecomandoProgrammato()
    {
        QTemporaryDir dati;
        FinestreConSimulatore f(2);
        // The settings and the catalogue must exist before avvia(), since the check below expects
        // the value from this file to be loaded by then.
        QVERIFY(f.b.scriviFile("vardo.ini", "programmatore=simulato2\n"));
        QVERIFY(f.b.scriviCatalogo());
        f.b.avvia();
        vardo::Contesto &contesto = f.b.contesto();
        QCOMPARE(contesto.impostazioni.programmatore, QString("simulato2"));
        // Builds the source from the loaded setting, but with its memory in a temporary folder
        // instead of the user's own.
        f.b.registro().gruppoRisultati().impostaSorgente(std::make_unique<vardo::SorgenteConfigurata>(
            contesto.impostazioni.programmatore, QString(), dati.path()));

        QTest::mouseClick(f.b.principale().p_italiano, Qt::LeftButton);
        QTest::mouseClick(f.b.registro().indice().p_avanti, Qt::LeftButton);
        QTest::mouseClick(f.b.registro().vistaTelecomandi().p_avanti, Qt::LeftButton);
        vardo::F_Sel_Marche &marche = f.b.registro().selMarche();
        // Two letters are enough to reach the brand: the result window later shows AKAI. The model
        // is typed in lower case and still finds AK-100.
        QTest::keyClicks(marche.Lista_Marche->campo(), "ak");
        QTest::keyClicks(marche.Sel_Modello, "ak-100");
        QTest::keyClick(marche.Sel_Modello, Qt::Key_Enter);
        vardo::F_Sel_Modelli &modelli = f.b.registro().selModelli();
        QVERIFY(modelli.isVisible());
        // value(0) gives a null pointer when nothing matches, so a missing model fails the check
        // below instead of reading past the end of the list.
        QListWidgetItem *riga = modelli.Lista_Modelli->findItems("AK-100", Qt::MatchExactly).value(0);
        QVERIFY(riga);
        // visualItemRect answers in viewport coordinates, so the clicks have to go to the viewport
        // and not to the list widget.
        const QPoint punto = modelli.Lista_Modelli->visualItemRect(riga).center();
        QTest::mouseClick(modelli.Lista_Modelli->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(modelli.Lista_Modelli->viewport(), Qt::LeftButton, {}, punto);

        // The window was opened by the double-click; this only fetches it, and the visibility
        // check proves that the chain of windows led here.
        FinestraRisultato &w = f.finestra(Famiglia::BestQuarn);
        QVERIFY(w.isVisible());
        QVERIFY(!modelli.isVisible());
        QCOMPARE(w.etichettaRisultato(EtichettaPiano::Et_Marca)->text(), QString("AKAI"));
        QCOMPARE(w.etichettaRisultato(EtichettaPiano::Et_Modello)->text(), QString("AK-100"));
        QCOMPARE(w.etichettaRisultato(EtichettaPiano::Et_Tipo)->text(), QString("TELEVISORE"));

        Finestre::spunta(w, Sezione::TV);
        // No label was set by hand in this test, so 123 comes from the catalogue entry of the
        // chosen model.
        QCOMPARE(w.didascaliaSezione(vardo::Sezione::TV)->text(), QString("TV : 123"));
        premi(w, 0);
        QCOMPARE(w.rigaStato()->text(), SUCCESSO + "\r\n" + VERIFICATA);
        QCOMPARE(w.didascaliaSezione(vardo::Sezione::TV)->text(), TV_VUOTO);
        premi(w, 1);
        QCOMPARE(w.rigaStato()->text(), LETTURA);
        QCOMPARE(w.didascaliaSezione(vardo::Sezione::TV)->text(), QString("TV: 123"));
        QVERIFY(f.b.messaggi.isEmpty());
    }

    // PROGRAMMA reads the remote back: the success text stays and the
    // outcome follows it; a section the remote lost is a warning box, the
    // job is in the journal with its snapshot, and INDIETRO still clears
    // the selection after a success.
    void verificaDopoProgramma_data()
    {
        QTest::addColumn<int>("persa");
        QTest::addColumn<QString>("riga");
        QTest::newRow("verified") << -1 << SUCCESSO + "\r\n" + VERIFICATA;
        QTest::newRow("a section lost")
            << 0
            << "Verifica non riuscita: il telecomando non contiene quanto scritto (TV)\r\nRimettere il "
               "telecomando davanti al programmatore e premere di nuovo PROGRAMMA, oppure ripristinare il "
               "lavoro dallo storico";
    }
    void verificaDopoProgramma()
    {
        QFETCH(int, persa);
        QFETCH(QString, riga);
        FinestreConSimulatore f(2);
        f.b.contesto().impostazioni.verifica = true;
        if (persa >= 0)
            f.sim.guasti().sezionePersaAllaChiusura = persa;
        FinestraRisultato &w = f.apri(Famiglia::Modello);
        w.mostraNomi("AKAI", "AK-100");
        Finestre::spunta(w, Sezione::TV);
        premi(w, 0);
        // Not verified is no success: the choice stays for another try.
        QCOMPARE(w.rigaStato()->text(), riga);
        QCOMPARE(w.casella(vardo::Sezione::TV)->isChecked(), persa >= 0);
        QCOMPARE(f.b.messaggi,
                 persa >= 0 ? QStringList{QString(riga).replace("\r\n", "\n\n")} : QStringList{});

        vardo::GiornaleSqlite giornale(f.b.contesto().giornale.percorso());
        QVERIFY(giornale.apri());
        const std::optional<QList<vardo::Lavoro>> lavori = giornale.elenco(10);
        QVERIFY(lavori && lavori->size() == 1);
        const vardo::Lavoro &l = lavori->first();
        QCOMPARE(l.marca, QString("AKAI"));
        QCOMPARE(l.modello, QString("AK-100"));
        QCOMPARE(l.scritte.value("TV"), QString("123"));
        QVERIFY(vardo::haIstantanea(l));
        QCOMPARE(l.verifica, persa >= 0 ? vardo::Verifica::NonVerificata : vardo::Verifica::Verificata);
        QCOMPARE(l.esito, persa >= 0 ? 18 : 0);

        // INDIETRO starts the next model clean only after a job that did
        // what was asked.
        QTest::mouseClick(w.pulsanteComando(FinestraRisultato::Comando::Indietro), Qt::LeftButton);
        QCOMPARE(w.rigaStato()->text(), persa >= 0 ? riga : QString());
        QCOMPARE(w.casella(vardo::Sezione::TV)->isChecked(), persa >= 0);
    }

    // The record of a job names the family of the window it ran from, as its
    // title shows it, and the customer's sheet says it beside the kind; a
    // read, which may meet a remote of any family, names none.
    void famigliaNelRegistro_data()
    {
        QTest::addColumn<Famiglia>("quale");
        QTest::addColumn<QString>("nome");
        QTest::newRow("F_Modello") << Famiglia::Modello << "Quarn Tv - Quarn Plus - FullQuarn";
        QTest::newRow("F_Modello_NewQuarn") << Famiglia::NewQuarn << "NewQuarn";
        QTest::newRow("F_Modello_BestQuarn") << Famiglia::BestQuarn << "BestQuarn";
        QTest::newRow("F_Modello_Vintra") << Famiglia::Vintra << "NewVintra";
        QTest::newRow("F_Modello_BestVintra") << Famiglia::BestVintra << "Vintra - BestVintra";
    }
    void famigliaNelRegistro()
    {
        QFETCH(Famiglia, quale);
        QFETCH(QString, nome);
        FinestreConSimulatore f(2);
        FinestraRisultato &w = f.apri(quale);
        QCOMPARE(w.nomeFamiglia(), nome);
        w.mostraNomi("AKAI", "AK-100");
        Finestre::spunta(w, Sezione::TV);
        premi(w, 0);
        QVERIFY2(w.rigaStato()->text().startsWith(SUCCESSO), qPrintable(w.rigaStato()->text()));
        premi(w, 1);
        QVERIFY2(w.rigaStato()->text().startsWith(LETTURA), qPrintable(w.rigaStato()->text()));

        vardo::GiornaleSqlite giornale(f.b.contesto().giornale.percorso());
        QVERIFY(giornale.apri());
        const std::optional<QList<vardo::Lavoro>> lavori = giornale.elenco(10);
        QVERIFY(lavori && lavori->size() == 2);
        const vardo::Lavoro &lettura = lavori->at(0), &programma = lavori->at(1);
        QCOMPARE(programma.operazione, vardo::Operazione::Programma);
        QCOMPARE(programma.famiglia, nome);
        QCOMPARE(programma.tipo, 2);
        QCOMPARE(lettura.operazione, vardo::Operazione::Leggi);
        QCOMPARE(lettura.famiglia, QString());
        vardo::IntestazioneScheda t;
        const QStringList scheda = vardo::testoScheda(programma, t).split(u'\n');
        QVERIFY2(scheda.contains("Telecomando: " + nome + " (tipo 2)"), qPrintable(scheda.join(u'\n')));
        QVERIFY(!scheda.contains("Tipo: tipo 2"));
        QVERIFY(vardo::testoScheda(lettura, t).split(u'\n').contains("Tipo: tipo 2"));
    }

    // RIPRISTINA in the history window: after the user confirmed what goes
    // over what, the remote holds the snapshot's sections again, and the
    // restore is the newest job of the journal.
    void ripristinoDalloStorico()
    {
        FinestreConSimulatore f(2);
        f.b.contesto().impostazioni.verifica = true;
        // Each job recorded is told at once (the shop's sender sends it).
        int registrati = 0;
        f.b.contesto().lavoroRegistrato = [&] { ++registrati; };
        FinestraRisultato &w = f.apri(Famiglia::Modello, "123");
        Finestre::spunta(w, Sezione::TV);
        premi(w, 0);
        f.apri(Famiglia::Modello, "456");
        Finestre::spunta(w, Sezione::TV);
        premi(w, 0);
        QVERIFY(f.sim.nomeSezione(0).startsWith("ZV456"));
        QCOMPARE(registrati, 2);

        vardo::F_Storico &storico = vardo::apriStorico(f.b.contesto(), &w);
        QVERIFY(QTest::qWaitForWindowActive(&storico));
        // The row highlighted on opening is the one the buttons act on.
        QCOMPARE(storico.Lista->currentIndex().row(), 0);
        QVERIFY(storico.p_ripristina->isEnabled());
        const qint64 prima = storico.lavoroMostrato()->id;
        QStringList domande;
        f.b.contesto().rispondiDomanda = [&](const QString &testo) {
            domande << testo;
            return true;
        };
        // Where the focus is at each yield of the restore: on ANNULLA when it
        // cancels, on the window otherwise; never on a control Enter presses
        // for nothing.
        QStringList fuochi;
        QTimer osservatore;
        osservatore.setInterval(0);
        QObject::connect(&osservatore, &QTimer::timeout, [&] {
            QWidget *fuoco = storico.focusWidget();
            if (fuoco != storico.p_ripristina && fuoco != &storico)
                fuochi << (fuoco ? fuoco->metaObject()->className() + QString(" ") +
                                       (qobject_cast<QPushButton *>(fuoco)
                                            ? qobject_cast<QPushButton *>(fuoco)->text()
                                            : fuoco->objectName())
                                 : QString("none"));
            else if (fuoco == storico.p_ripristina && !storico.p_ripristina->isEnabled())
                fuochi << "ANNULLA disabled";
        });
        QTimer::singleShot(0, &storico, [&] { osservatore.start(); });
        storico.p_ripristina->setFocus();
        QTest::keyClick(storico.p_ripristina, Qt::Key_Space);
        osservatore.stop();
        QVERIFY2(fuochi.isEmpty(), qPrintable(fuochi.join(", ")));
        QCOMPARE(domande.size(), 1);
        QVERIFY2(domande[0].contains("TV: 123 al posto di 456"), qPrintable(domande[0]));
        QVERIFY2(domande[0].contains("DDT (vuota prima)"), qPrintable(domande[0]));
        QVERIFY(f.sim.nomeSezione(0).startsWith("ZV123"));
        QVERIFY2(storico.Et_Stato->text().contains(VERIFICATA), qPrintable(storico.Et_Stato->text()));
        QCOMPARE(storico.modello().lavoro(0).operazione, vardo::Operazione::Ripristina);
        QVERIFY(storico.p_ripristina->text() == "RIPRISTINA");
        // The restore's record is the one shown, and names the job's model.
        QVERIFY2(storico.Dettaglio->toPlainText().startsWith(
                     "Scheda del lavoro n. " + QString::number(storico.modello().lavoro(0).id) + "\n"),
                 qPrintable(storico.Dettaglio->toPlainText()));
        QCOMPARE(storico.modello().lavoro(0).modello, storico.modello().lavoro(1).modello);
        QCOMPARE(registrati, 3);
        // The restore's row, status line and sheet say it was a restore.
        QVERIFY2(storico.Et_Stato->text().startsWith("Ripristino eseguito con successo"),
                 qPrintable(storico.Et_Stato->text()));
        QCOMPARE(storico.modello().data(storico.modello().index(0, vardo::ModelloStorico::Esito)).toString(),
                 QString("Ripristino eseguito con successo"));
        QVERIFY(storico.Dettaglio->toPlainText().contains("0 \u2013 Ripristino eseguito con successo"));
        // One current job after it: the restore's row is highlighted, shown,
        // and what SALVA PDF saves.
        const qint64 ripristino = storico.modello().lavoro(0).id;
        QVERIFY(ripristino != prima);
        QCOMPARE(storico.Lista->currentIndex().row(), 0);
        QCOMPARE(storico.lavoroMostrato()->id, ripristino);
        QCOMPARE(storico.focusWidget(), storico.Lista);
        const QString pdf = f.b.percorso("ripristino.pdf");
        QVERIFY(storico.salvaPdf(pdf));
#ifdef Q_OS_WIN
        // No poppler under the Windows tier: the file is a PDF, its words are
        // read on Linux.
        QFile salvato(pdf);
        QVERIFY(salvato.open(QIODevice::ReadOnly));
        QVERIFY(salvato.read(5) == "%PDF-");
#else
        QProcess testo;
        testo.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        QVERIFY(testo.waitForFinished(60000));
        QVERIFY(QString::fromUtf8(testo.readAllStandardOutput())
                    .contains("Scheda del lavoro n. " + QString::number(ripristino)));
#endif
        // And the family of remotes the job was for.
        QCOMPARE(storico.modello().lavoro(1).famiglia, QStringLiteral("Quarn Tv - Quarn Plus - FullQuarn"));
        QCOMPARE(storico.modello().lavoro(0).famiglia, storico.modello().lavoro(1).famiglia);
        QVERIFY2(storico.Dettaglio->toPlainText().split(u'\n').contains(
                     "Telecomando: Quarn Tv - Quarn Plus - FullQuarn (tipo 2)"),
                 qPrintable(storico.Dettaglio->toPlainText()));

        // Answered No: nothing is written.
        f.b.contesto().rispondiDomanda = [](const QString &) { return false; };
        storico.mostraLavoro(1);
        const QByteArray memoria = f.sim.memoria();
        QTest::mouseClick(storico.p_ripristina, Qt::LeftButton);
        QVERIFY(f.sim.memoria() == memoria);
        storico.close();
    }

    // RIPRISTINA is offered only for a job whose snapshot can be written
    // back; a close of the history window asked during a restore waits for
    // the job, which ends and is recorded.
    void ripristinoOffertoEChiusura()
    {
        FinestreConSimulatore f(2);
        f.b.contesto().impostazioni.verifica = true;
        FinestraRisultato &w = f.apri(Famiglia::Modello, "123");
        Finestre::spunta(w, Sezione::TV);
        premi(w, 0); // over an empty remote: nothing to write back
        f.apri(Famiglia::Modello, "456");
        Finestre::spunta(w, Sezione::TV);
        premi(w, 0); // over 123
        premi(w, 1); // LEGGI: a read has no snapshot
        vardo::F_Storico *storico = &vardo::apriStorico(f.b.contesto(), &w);
        QPointer<vardo::F_Storico> viva(storico);
        QCOMPARE(storico->modello().lavoro(0).operazione, vardo::Operazione::Leggi);
        for (int riga : {0, 2}) {
            storico->mostraLavoro(riga);
            QVERIFY(!storico->p_ripristina->isEnabled());
        }
        storico->mostraLavoro(1);
        QVERIFY(storico->p_ripristina->isEnabled());

        f.b.contesto().rispondiDomanda = [](const QString &) { return true; };
        bool chiusa = true;
        QTimer::singleShot(0, storico, [&] { chiusa = viva && viva->close(); });
        QTest::mouseClick(storico->p_ripristina, Qt::LeftButton);
        QVERIFY(viva);
        QVERIFY(!chiusa);
        QCOMPARE(storico->modello().lavoro(0).operazione, vardo::Operazione::Ripristina);
        QVERIFY(!f.b.contesto().comandoInCorso);
        storico->close();
    }
};

// Creates the application object that the widgets need and runs the slots. The class is declared
// in a .cpp file with Q_OBJECT, so its moc output has to be included after it.
QTEST_MAIN(TestRisultatoComandi)
#include "test_risultato_comandi.moc"
