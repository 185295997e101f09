#include "didascalie_prova.h"
#include "test_risultato_supporto.h"

#include "app/Aiuto.h"
#include "screens/DatiRisultato.h"
#include "screens/SchedeTecniche.h"
#include "screens/SelezioneModelli.h"

using risultato::famiglia;
using risultato::Finestre;
using risultato::sezione;
using vardo::Famiglia;
using vardo::FinestraRisultato;
using vardo::Sezione;
using Comando = vardo::FinestraRisultato::Comando;
using vardo::EtichettaPiano;

namespace
{

using namespace didascalie;

// Compared word for word with the recorded message. The limit concerns length: 12345 is refused,
// while 7a is accepted in the rows below although it contains a letter.
const QString TROPPO = QStringLiteral("Puoi inserire al massimo 4 caratteri numerici");

// The two code labels a section box reads: Et_Quarn_Tv_Codice and
// Et_Quarn_Plus_Codice in a Quarn window, Et_Codice_TV and Et_Codice_SAT in a
// Vintra window. An empty value leaves the label as the window made it.
void scriviCodici(FinestraRisultato &f, const QString &codici)
{
    // A part absent from the split comes back from value() as an empty string, so "123|" sets the
    // first label and leaves the second. Blanks are not empty: "|   " really writes three spaces
    // into the second label.
    const QStringList parti = codici.split(QLatin1Char('|'));
    // The family of the window decides which pair of labels is used, so the same "first|second"
    // text serves both kinds of window.
    QLabel *primo = f.dati().quarn() ? f.etichettaRisultato(EtichettaPiano::Et_Quarn_Tv_Codice)
                                     : f.etichettaRisultato(EtichettaPiano::Et_Codice_TV);
    QLabel *secondo = f.dati().quarn() ? f.etichettaRisultato(EtichettaPiano::Et_Quarn_Plus_Codice)
                                       : f.etichettaRisultato(EtichettaPiano::Et_Codice_SAT);
    if (!parti.value(0).isEmpty())
        primo->setText(parti.value(0));
    if (!parti.value(1).isEmpty())
        secondo->setText(parti.value(1));
}

// Runs a gesture script and returns the window it ends on:
//   c:X  click X's box        d:X  double-click X's caption
//   t:X=text  type into X's box   r  RESET SELEZIONE
//   v  svuotaSelezione          w:Window  go to that window (created if new)
FinestraRisultato *esegui(Finestre &f, FinestraRisultato *attuale, const QString &passi)
{
    // Empty steps are dropped, which guarantees that passo.at(0) below has a character to read.
    for (const QString &passo : passi.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Skips the letter and the colon: "c:SAT" gives "SAT". For the bare steps "r" and "v" the
        // result is empty and is not used.
        const QString arg = passo.mid(2);
        switch (passo.at(0).toLatin1()) {
        case 'c':
            Finestre::spunta(*attuale, sezione(arg));
            break;
        case 'd':
            Finestre::doppioClic(*attuale, sezione(arg));
            break;
        // "t:SAT=12" splits into SAT and 12. The equals sign must be present, since kv[1] is read
        // unchecked, and the typed text can hold neither "=" nor ";". The keys go to whatever the
        // box already contains; nothing here clears it first.
        case 't': {
            const QStringList kv = arg.split(QLatin1Char('='));
            Finestre::scrivi(*attuale, sezione(kv[0]), kv[1]);
            break;
        }
        case 'r':
            QTest::mouseClick(attuale->pulsanteComando(Comando::ResetSelezione), Qt::LeftButton);
            break;
        case 'v':
            attuale->svuotaSelezione();
            break;
        // From here on the steps act on the new window. Its labels are not filled by scriviCodici,
        // which ran for the starting window only, so a code reaches it only through the shared
        // state.
        case 'w':
            attuale->hide();
            attuale = &f.mostra(famiglia(arg));
            break;
        default:
            // qFail records the failure but does not leave the loop, so the steps after an unknown
            // one still run.
            QTest::qFail("unknown step", __FILE__, __LINE__);
        }
    }
    return attuale;
}

} // namespace

class TestRisultatoSelezione : public QObject
{
    Q_OBJECT
private slots:
    // The four positions of captions, ticks and shared captions follow the same order: TV, SAT,
    // TV2, DDT. Thus "1010" means that TV and TV2 are ticked.
    void sequenze_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("codici");
        QTest::addColumn<QString>("passi");
        QTest::addColumn<QString>("didascalie"); // of the window the script ends on
        QTest::addColumn<QString>("spunte");
        QTest::addColumn<QString>("condivise"); // selTV|selSAT|selTV2|selDDT
        QTest::addColumn<QStringList>("messaggi");

        // The shared captions at the start. They differ from those of a new Quarn window in the
        // DVD/TV2 slot (TV2_9 against TV2_5), so a row where nothing changes expects creazione for
        // the window and avvio for the shared state.
        const QString avvio = riga({TV, SAT, TV2_9, DDT});
        const QString creazione = riga({TV, SAT, TV2_5, DDT});
        const QString vintraCreazione = riga({TV, DTT_SAT, TV2_5, DDT});
        const QStringList nessuno;

        // Ticks and unticks in the Quarn windows.
        QTest::newRow("tick takes the Quarn TV code")
            << "Modello"
            << "123|456"
            << "c:TV" << riga({"TV : 123", SAT, TV2_5, DDT}) << "1000" << riga({"TV : 123", SAT, TV2_9, DDT})
            << nessuno;
        // The first label holds no usable code, so the click falls back to the second and SAT
        // takes 789.
        QTest::newRow("Quarn Plus code when the TV one is missing")
            << "Modello"
            << "Non Disp.|789"
            << "c:SAT" << riga({TV, "SAT : 789", TV2_5, DDT}) << "0100" << riga({TV, "SAT : 789", TV2_9, DDT})
            << nessuno;
        // Neither the text nor the blanks count as a code. The click leaves the box unticked and
        // both sets of captions as they were, without a message.
        QTest::newRow("no usable code: no tick") << "Modello"
                                                 << "Non Disponibile|   "
                                                 << "c:TV" << creazione << "0000" << avvio << nessuno;
        // "ZV-" is dropped from the label's text, and only 1234 reaches the caption of the clicked
        // slot.
        QTest::newRow("maker's prefix removed") << "Modello"
                                                << "ZV-1234|"
                                                << "c:DDT" << riga({TV, SAT, TV2_5, "DDT : 1234"}) << "0001"
                                                << riga({TV, SAT, TV2_9, "DDT : 1234"}) << nessuno;
        // The first click ticks the box and the second unticks it. The slot does not return to its
        // starting captions: window and shared state both end on TV2_10.
        QTest::newRow("untick DVD/TV2 writes ten dots") << "Modello"
                                                        << "123|"
                                                        << "c:TV2;c:TV2" << riga({TV, SAT, TV2_10, DDT})
                                                        << "0000" << riga({TV, SAT, TV2_10, DDT}) << nessuno;

        // Codes that are not plain: the clicked box stays unticked and the
        // parts go to the slots of their kind.
        QTest::newRow("compound TV and DVD")
            << "Modello"
            << "TV123-DVD456|"
            << "c:SAT" << riga({"TV : 123", SAT, "DVD/TV2 : 456", DDT}) << "1010"
            << riga({"TV : 123", SAT, "DVD/TV2 : 456", DDT}) << nessuno;
        // The click is on DDT, yet TV is the box that ends ticked, with 123. The part SAT456 is
        // dropped, even though this window has a SAT slot.
        QTest::newRow("a SAT part fills no slot") << "Modello"
                                                  << "TV123-SAT456|"
                                                  << "c:DDT" << riga({"TV : 123", SAT, TV2_5, DDT}) << "1000"
                                                  << riga({"TV : 123", SAT, TV2_9, DDT}) << nessuno;
        // The prefix of a part and the caption of its slot need not agree: VCR2345 is shown as
        // "DDT : 2345", and both slots are ticked by the one click.
        QTest::newRow("VCR part goes to DDT")
            << "NewQuarn"
            << "TV1234-VCR2345|"
            << "c:TV" << riga({"TV : 1234", SAT, TV2_5, "DDT : 2345"}) << "1001"
            << riga({"TV : 1234", SAT, TV2_9, "DDT : 2345"}) << nessuno;
        // Digits alone are not enough to make a code usable: with the prefix ABCD, 1234 is
        // ignored, silently.
        QTest::newRow("letters outside the tables change nothing")
            << "Modello"
            << "ABCD1234|"
            << "c:TV" << creazione << "0000" << avvio << nessuno;
        // The first click fills TV with 12 and SAT with 345. The second, on SAT, unticks that slot
        // and restores its caption in both window and shared state, while TV stays ticked.
        QTest::newRow("BestQuarn: a DDT part ticks SAT, untick empties it")
            << "BestQuarn"
            << "TV12-DDT345|"
            << "c:TV;c:SAT" << riga({"TV : 12", SAT, TV2_5, DDT}) << "1000"
            << riga({"TV : 12", SAT, TV2_9, DDT}) << nessuno;
        // The same first click without the second. The caption keeps the prefix "DDT" but sits in
        // the SAT slot, and the DDT slot stays empty.
        QTest::newRow("BestQuarn: a DDT part ticks SAT")
            << "BestQuarn"
            << "TV12-DDT345|"
            << "c:TV" << riga({"TV : 12", "DDT : 345", TV2_5, DDT}) << "1100"
            << riga({"TV : 12", "DDT : 345", TV2_9, DDT}) << nessuno;

        // Manual entry.
        QTest::newRow("typed code confirmed by its own box")
            << "Modello"
            << "123|"
            << "d:SAT;t:SAT=12;c:SAT" << riga({TV, "SAT: 12", TV2_5, DDT}) << "0100" << avvio << nessuno;
        // The typed 12 wins over the label's 123. A typed code is written as "SAT: 12", without
        // the space before the colon that label codes get, and the shared captions do not change.
        QTest::newRow("too long, then the next tick confirms again")
            << "Modello"
            << "123|"
            << "d:SAT;t:SAT=12345;c:SAT;t:SAT=7a;c:SAT" << riga({TV, "SAT: 7a", TV2_5, DDT}) << "0100"
            << avvio << QStringList{TROPPO};
        // The SAT tick made first, with code 123, is undone by the manual entry. After the refusal
        // neither the window nor the shared state still shows it.
        QTest::newRow("too long leaves the box unticked")
            << "Modello"
            << "123|"
            << "c:SAT;d:SAT;t:SAT=12345;c:SAT" << creazione << "0000" << avvio << QStringList{TROPPO};
        // Three clicks on TV follow the typing. At the end TV holds the label's 123 and the typed
        // 12 appears nowhere, which shows that the entry did not stay pending after its
        // confirmation.
        QTest::newRow("confirmed by another section's box, then no longer pending")
            << "Modello"
            << "123|"
            << "d:SAT;t:SAT=12;c:TV;c:TV;c:TV" << riga({"TV : 123", SAT, TV2_5, DDT}) << "1000"
            << riga({"TV : 123", SAT, TV2_9, DDT}) << nessuno;
        // A manual entry left blank does not block the section: the last click takes 123 from the
        // label, as if no entry had been started.
        QTest::newRow("double-click unticks; with nothing typed the click is a plain tick")
            << "Modello"
            << "123|"
            << "c:TV;d:TV;c:TV" << riga({"TV : 123", SAT, TV2_5, DDT}) << "1000"
            << riga({"TV : 123", SAT, TV2_9, DDT}) << nessuno;
        // The 12 stays in the text box of the first window. The new window has an empty box of its
        // own and no code in its labels, so its click finds nothing to use.
        QTest::newRow("nothing typed in another window's own text box: no tick without a code")
            << "Modello"
            << "123|"
            << "d:SAT;t:SAT=12;w:NewQuarn;c:SAT" << creazione << "0000" << avvio << nessuno;

        // Reset and clearing.
        QTest::newRow("reset") << "Modello"
                               << "TV123-DVD456|"
                               << "c:TV;r" << riga({TV, SAT, TV2_10, DDT}) << "0000"
                               << riga({TV, SAT, TV2_10, DDT}) << nessuno;
        // The last click takes 123 from the label, so the typed 12 was discarded by the reset.
        // TV2_10 is left over from the reset too, in window and shared state.
        QTest::newRow("reset ends a manual entry")
            << "Modello"
            << "123|"
            << "d:SAT;t:SAT=12;r;c:SAT" << riga({TV, "SAT : 123", TV2_10, DDT}) << "0100"
            << riga({TV, "SAT : 123", TV2_10, DDT}) << nessuno;
        // The shared DDT caption comes from the first window. The reset in BestQuarn empties that
        // window's slots, but "DDT : 123" must survive in the shared state.
        QTest::newRow("BestQuarn: created with selDDT in SAT, reset keeps selDDT")
            << "Modello"
            << "123|"
            << "c:DDT;w:BestQuarn;r" << riga({TV, SAT, TV2_10, DDT}) << "0000"
            << riga({TV, SAT, TV2_10, "DDT : 123"}) << nessuno;

        // Vintra windows.
        QTest::newRow("Vintra: a code label of dots gives nothing")
            << "Vintra"
            << "|"
            << "c:TV" << vintraCreazione << "0000" << avvio << nessuno;
        // The first label is left as the window made it and gives no code, so 1234 comes from the
        // second. The same caption goes to the window and to the shared SAT slot.
        QTest::newRow("Vintra: DTT/SAT tick") << "Vintra"
                                              << "|1234"
                                              << "c:SAT" << riga({TV, "DDT/SAT : 1234", TV2_5, DDT}) << "0100"
                                              << riga({TV, "DDT/SAT : 1234", TV2_9, DDT}) << nessuno;
        // After the untick the two states part: the window shows "DDT/SAT: .........." while the
        // shared slot goes back to its plain SAT caption.
        QTest::newRow("Vintra: DTT/SAT untick")
            << "BestVintra"
            << "|1234"
            << "c:SAT;c:SAT" << riga({TV, "DDT/SAT: ..........", TV2_5, DDT}) << "0000" << avvio << nessuno;
        // Reset gives the slot the plain SAT caption, neither the DTT_SAT it was created with nor
        // the dotted text of an untick. Unlike the Quarn reset, it leaves the DVD/TV2 caption
        // alone.
        QTest::newRow("Vintra: DTT/SAT reset")
            << "Vintra"
            << "|1234"
            << "c:SAT;r" << riga({TV, SAT, TV2_5, DDT}) << "0000" << avvio << nessuno;
        // Clearing concerns the window alone: its captions and ticks go, while codes 1 and 2
        // remain in the shared captions. The reset row above loses the shared code as well.
        QTest::newRow("Vintra: svuotaSelezione") << "Vintra"
                                                 << "1|2"
                                                 << "c:TV;c:SAT;v" << riga({TV, SAT, TV2_5, DDT}) << "0000"
                                                 << riga({"TV : 1", "DDT/SAT : 2", TV2_9, DDT}) << nessuno;
        // Part 456 leaves no trace in this window. It goes to the shared DDT caption, with the
        // prefix "DDT/SAT", where a window created later can pick it up.
        QTest::newRow("Vintra: TV and DDT parts tick TV only")
            << "BestVintra"
            << "TV123-DDT456|"
            << "c:TV" << riga({"TV : 123", DTT_SAT, TV2_5, DDT}) << "1000"
            << riga({"TV : 123", SAT, TV2_9, "DDT/SAT : 456"}) << nessuno;
        // Here too the second part skips the window: its DVD/TV2 box stays unticked and its
        // caption unchanged, while the shared caption takes 456.
        QTest::newRow("Vintra: a DVD part only writes selTV2")
            << "Vintra"
            << "TV123-DVD456|"
            << "c:TV" << riga({"TV : 123", DTT_SAT, TV2_5, DDT}) << "1000"
            << riga({"TV : 123", SAT, "DVD/TV2 : 456", DDT}) << nessuno;

        // Windows created after ticks elsewhere show the shared captions, unticked.
        QTest::newRow("created after a tick elsewhere")
            << "BestQuarn"
            << "123|"
            << "c:TV;w:Modello" << riga({"TV : 123", SAT, TV2_5, DDT}) << "0000"
            << riga({"TV : 123", SAT, TV2_9, DDT}) << nessuno;
        // The new window starts with TV2_10. In the row before, where DVD/TV2 was never touched,
        // it started with TV2_5, although the shared caption was TV2_9.
        QTest::newRow("created after an untick of DVD/TV2: ten dots")
            << "Modello"
            << "123|"
            << "c:TV2;c:TV2;w:NewQuarn" << riga({TV, SAT, TV2_10, DDT}) << "0000"
            << riga({TV, SAT, TV2_10, DDT}) << nessuno;
        // The shared text is shown as it stands, so a Quarn window displays the prefix "DDT/SAT"
        // in its DDT slot.
        QTest::newRow("Quarn window created after Vintra parts")
            << "BestVintra"
            << "TV123-DDT456|"
            << "c:TV;w:NewQuarn" << riga({"TV : 123", SAT, TV2_5, "DDT/SAT : 456"}) << "0000"
            << riga({"TV : 123", SAT, TV2_9, "DDT/SAT : 456"}) << nessuno;
        // The shared caption replaces DTT_SAT, the text this slot has when no code was chosen
        // elsewhere.
        QTest::newRow("BestVintra created after a Quarn SAT tick")
            << "Modello"
            << "123|"
            << "c:SAT;w:BestVintra" << riga({TV, "SAT : 123", TV2_5, DDT}) << "0000"
            << riga({TV, "SAT : 123", TV2_9, DDT}) << nessuno;
        // The exception to this group: Vintra opens with its own captions although the shared TV
        // caption holds 123, and opening it does not erase that shared caption.
        QTest::newRow("Vintra created after a Quarn TV tick keeps its TV slot")
            << "Modello"
            << "123|"
            << "c:TV;w:Vintra" << vintraCreazione << "0000" << riga({"TV : 123", SAT, TV2_9, DDT}) << nessuno;
    }

    void sequenze()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, codici);
        QFETCH(QString, passi);
        QFETCH(QString, didascalie);
        QFETCH(QString, spunte);
        QFETCH(QString, condivise);
        QFETCH(QStringList, messaggi);

        // Owns the windows, so it must outlive both inizio and fine, which may be two different
        // windows after a "w" step.
        Finestre f;
        FinestraRisultato &inizio = f.mostra(famiglia(finestra));
        scriviCodici(inizio, codici);
        FinestraRisultato *fine = esegui(f, &inizio, passi);

        QCOMPARE(Finestre::didascalie(*fine), didascalie);
        QCOMPARE(Finestre::spunte(*fine), spunte);
        QCOMPARE(f.condivise(), condivise);
        // The whole list is compared, so an unexpected extra message fails a row just as a missing
        // one does.
        QCOMPARE(f.b.messaggi, messaggi);
    }

    // After a message about a code too long the typed-code box is offered
    // again, empty, and the entry stays pending.
    void troppoLungoRiapreIlCampo()
    {
        Finestre f;
        FinestraRisultato &w = f.mostra(Famiglia::Modello);
        // The double-click has two effects to check: the pending flag in the shared state and the
        // text box appearing in the slot.
        Finestre::doppioClic(w, Sezione::SAT);
        QVERIFY(f.stato().inserimentoManuale);
        QVERIFY(!w.campoCodice(vardo::Sezione::SAT)->isHidden());
        // Without the outer spaces the text still has five characters, one above the limit, so the
        // refusal is not caused by the spaces.
        Finestre::scrivi(w, Sezione::SAT, "  12345 ");
        Finestre::spunta(w, Sezione::SAT);
        QVERIFY(!w.campoCodice(vardo::Sezione::SAT)->isHidden());
        // The refused text must be gone, otherwise the next keys would be added to it.
        QVERIFY(w.campoCodice(vardo::Sezione::SAT)->text().isEmpty());
        QVERIFY(f.stato().inserimentoManuale);

        // Spaces around four characters do not count.
        Finestre::scrivi(w, Sezione::SAT, " 1234 ");
        Finestre::spunta(w, Sezione::SAT);
        QVERIFY(w.campoCodice(vardo::Sezione::SAT)->isHidden());
        // The spaces do not count towards the limit but are kept in the caption: "SAT: " followed
        // by " 1234 " gives two spaces before the digits.
        QCOMPARE(w.didascaliaSezione(vardo::Sezione::SAT)->text(), QString("SAT:  1234 "));
        QVERIFY(!f.stato().inserimentoManuale);
    }

    // A user click on a box empties the status line; a reset with nothing
    // ticked leaves it; impostaSezione touches neither status line, shared
    // captions nor a pending entry.
    void rigaDiStatoEImpostaSezione()
    {
        Finestre f;
        FinestraRisultato &w = f.mostra(Famiglia::NewQuarn);
        // Gives the status line a known text, so that the checks below can tell "left alone" from
        // "was already empty".
        w.impostaStato("Lettura effettuata con successo");
        QTest::mouseClick(w.pulsanteComando(Comando::ResetSelezione), Qt::LeftButton);
        QCOMPARE(w.rigaStato()->text(), QString("Lettura effettuata con successo"));

        Finestre::doppioClic(w, Sezione::DDT);
        // Taken after the double-click, so that the comparison below measures the effect of
        // impostaSezione alone.
        const QString condivise = f.condivise();
        w.impostaSezione(Sezione::TV2, "DVD/TV2 : 45", true);
        QCOMPARE(w.didascaliaSezione(vardo::Sezione::TV2)->text(), QString("DVD/TV2 : 45"));
        QVERIFY(w.casella(vardo::Sezione::TV2)->isChecked());
        QCOMPARE(f.condivise(), condivise);
        QVERIFY(f.stato().inserimentoManuale);
        QCOMPARE(w.rigaStato()->text(), QString("Lettura effettuata con successo"));

        // Nothing was typed for TV: the click is a plain click, which ends
        // the entry and clears the status line.
        Finestre::spunta(w, Sezione::TV);
        QVERIFY(!f.stato().inserimentoManuale);
        QVERIFY(w.rigaStato()->text().isEmpty());
    }

    void estraiNumero_data()
    {
        // The expected value is text, not a number: leading zeros count, as in "ZV0123 TV", which
        // gives "0123".
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("cifre");
        QTest::newRow("digits anywhere") << "A-12 3"
                                         << "123";
        // Digits of the caption's own prefix are collected too: TV2 adds its 2 in front of 45.
        // Code that wants the bare code must not pass the whole DVD/TV2 caption.
        QTest::newRow("the 2 of the prefix counts") << "DVD/TV2 : 45"
                                                    << "245";
        QTest::newRow("read-back name") << "ZV0123 TV"
                                        << "0123";
        QTest::newRow("no digits") << "TV: .........."
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void estraiNumero()
    {
        QFETCH(QString, testo);
        QFETCH(QString, cifre);
        QCOMPARE(vardo::estraiNumero(testo), cifre);
    }

    void pulsantiDiFamiglia_data()
    {
        QTest::addColumn<QString>("da");
        QTest::addColumn<QString>("verso");
        QTest::addColumn<bool>("supportato");
        // For a refused move this column holds the full text of the message; pulsantiDiFamiglia
        // chooses between its two sets of checks by whether it is empty.
        QTest::addColumn<QString>("messaggio"); // empty: the target opens
        const QString base = QStringLiteral("Il modello selezionato non è supportato dal ");
        QTest::newRow("Quarn window, Vintra") << "Modello"
                                              << "Vintra" << false << base + "Vintra";
        QTest::newRow("Quarn window, BestVintra") << "NewQuarn"
                                                  << "BestVintra" << false << base + "BestVintra";
        QTest::newRow("Vintra window, BestVintra") << "Vintra"
                                                   << "BestVintra" << false << base + "BestVintra";
        // The wording depends on the window asked from as well as on the target: from BestVintra
        // the message names both Vintra models.
        QTest::newRow("BestVintra window, Vintra") << "BestVintra"
                                                   << "Vintra" << false << base + "Vintra e BestVintra";
        QTest::newRow("Quarn targets need no support") << "BestVintra"
                                                       << "BestQuarn" << false << "";
        QTest::newRow("supported Vintra") << "BestQuarn"
                                          << "BestVintra" << true << "";
        QTest::newRow("Quarn to Quarn") << "Modello"
                                        << "NewQuarn" << false << "";
    }
    void pulsantiDiFamiglia()
    {
        QFETCH(QString, da);
        QFETCH(QString, verso);
        QFETCH(bool, supportato);
        QFETCH(QString, messaggio);
        Finestre f;
        f.stato().Vintra_Supportato = supportato;
        // "Modello" is tested by name because it is a Quarn window whose name does not end in
        // "Quarn". The flag is set to match the starting window, so a refused move can be shown to
        // leave it unchanged.
        const bool quarnPrima = da == "Modello" || da.endsWith("Quarn");
        f.stato().Famiglia_Quarn = quarnPrima;
        FinestraRisultato &w = f.mostra(famiglia(da));
        QTest::mouseClick(w.pulsanteFamiglia(famiglia(verso)), Qt::LeftButton);

        // Looks the target up without creating it. Calling risultato() here would build the window
        // and defeat the check that a refused move creates none.
        FinestraRisultato *bersaglio = f.b.registro().gruppoRisultati().seEsiste(famiglia(verso));
        if (!messaggio.isEmpty()) {
            QCOMPARE(f.b.messaggi, QStringList{messaggio});
            QVERIFY(w.isVisible());
            QVERIFY(!bersaglio);
            QCOMPARE(f.stato().Famiglia_Quarn, quarnPrima);
            return;
        }
        QVERIFY(f.b.messaggi.isEmpty());
        QVERIFY(bersaglio && bersaglio->isVisible());
        QVERIFY(!w.isVisible());
        // A successful move must set the family flag to that of the target, for example from false
        // to true when going from BestVintra to BestQuarn.
        QCOMPARE(f.stato().Famiglia_Quarn, verso == "Modello" || verso.endsWith("Quarn"));
    }

    void proprioPulsanteNonFaNiente()
    {
        Finestre f;
        // Set to agree with the Vintra window, so that the check after the click would notice a
        // change.
        f.stato().Famiglia_Quarn = false;
        FinestraRisultato &w = f.mostra(Famiglia::Vintra);
        QTest::mouseClick(w.pulsanteFamiglia(Famiglia::Vintra), Qt::LeftButton);
        QVERIFY(w.isVisible());
        QVERIFY(f.b.messaggi.isEmpty());
        QVERIFY(!f.stato().Famiglia_Quarn);
        for (Famiglia altra : {Famiglia::Modello, Famiglia::BestVintra})
            QVERIFY(!f.b.registro().gruppoRisultati().seEsiste(altra));
    }

    void indietro_data()
    {
        QTest::addColumn<QString>("stato");
        QTest::addColumn<bool>("svuota");
        QTest::newRow("empty status line") << "" << false;
        QTest::newRow("after a failure") << "Programmatore non collegato" << false;
        // Only a job's outcome clears the choice (see the commands' tests): a
        // status text that reads like one is not taken for it.
        QTest::newRow("a success text, no job") << "Programmazione eseguita con successo" << false;
        QTest::newRow("a read text, no job") << "Lettura effettuata con successo" << false;
    }
    void indietro()
    {
        QFETCH(QString, stato);
        QFETCH(bool, svuota);
        Finestre f;
        FinestraRisultato &w = f.mostra(Famiglia::BestQuarn);
        scriviCodici(w, "123|");
        Finestre::spunta(w, Sezione::SAT);
        w.puntoRosso()->show();
        w.impostaStato(stato);
        const QString condivise = f.condivise();

        QTest::mouseClick(w.pulsanteComando(Comando::Indietro), Qt::LeftButton);
        QVERIFY(f.b.registro().selModelli().isVisible());
        QVERIFY(!w.isVisible());
        QVERIFY(w.puntoRosso()->isHidden());
        QCOMPARE(Finestre::spunte(w), svuota ? QString("0000") : QString("0100"));
        QCOMPARE(w.didascaliaSezione(vardo::Sezione::SAT)->text(), svuota ? SAT : QString("SAT : 123"));
        QCOMPARE(w.rigaStato()->text(), svuota ? QString() : stato);
        QCOMPARE(f.condivise(), condivise);
    }

    void schedaAiutoEChiusura_data()
    {
        // The row tags are part of the test: they are the expected object names of the windows,
        // read through currentDataTag(). Rewording a tag breaks the comparison.
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("scheda");
        QTest::newRow("F_Modello") << "Modello"
                                   << "F_car_FullQuarn";
        QTest::newRow("F_Modello_BestQuarn") << "BestQuarn"
                                             << "F_car_BestQuarn";
        QTest::newRow("F_Modello_NewQuarn") << "NewQuarn"
                                            << "F_car_NewQuarn";
        QTest::newRow("F_Modello_Vintra") << "Vintra"
                                          << "F_car_NewVintra";
        QTest::newRow("F_Modello_BestVintra") << "BestVintra"
                                              << "F_car_BestVintra";
    }
    void schedaAiutoEChiusura()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, scheda);
        Finestre f;
        FinestraRisultato &w = f.mostra(famiglia(finestra));
        QCOMPARE(w.objectName(), QString(QTest::currentDataTag()));

        QTest::mouseClick(w.pulsanteComando(Comando::SchedaTecnica), Qt::LeftButton);
        const vardo::Gamma gamma = w.dati().scheda;
        QCOMPARE(f.b.registro().scheda(gamma).objectName(), scheda);
        // Asking the registry for the sheet does not show that the button worked; its being
        // visible does. The result window must stay open beside it.
        QVERIFY(f.b.registro().scheda(gamma).isVisible());
        QVERIFY(w.isVisible());

        // Moves the window to a known place, from which the help window's centre and the saved
        // position are then checked.
        w.move(90, 45);
        QTest::mouseClick(w.pulsanteComando(Comando::Istruzioni), Qt::LeftButton);
        vardo::F_Help *aiuto = f.b.registro().aiuto(vardo::Aiuto::Modello);
        QVERIFY(aiuto && aiuto->isVisible());
        // It opens over the window that asked for it, centred, and the
        // window keeps the place it saved.
        QCOMPARE(aiuto->geometry().center(), w.geometry().center());
        // The position is stored multiplied by 15, so a left edge of 90 is saved as 1350, which
        // fits in the 16-bit field.
        QCOMPARE(f.stato().posLeft, qint16(90 * 15));

        // Checked before the last click, so that the single 0 expected afterwards can come only
        // from Chiudi.
        QVERIFY(f.b.fini.isEmpty());
        QTest::mouseClick(w.pulsanteComando(Comando::Chiudi), Qt::LeftButton);
        QCOMPARE(f.b.fini, QList<int>{0});
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestRisultatoSelezione)
#include "test_risultato_selezione.moc"
