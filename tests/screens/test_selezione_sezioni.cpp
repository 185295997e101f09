// The section selection without its window: what each action leaves in the
// slots and in the program's shared state, and what it asks the window to do.

#include "didascalie_prova.h"
#include "screens/DatiRisultato.h"
#include "screens/SelezioneSezioni.h"
#include "screens/StatoProgramma.h"

#include <QTest>
#include <algorithm>

using vardo::CodiciFinestra;
using vardo::Famiglia;
using vardo::RispostaSelezione;
using vardo::Selezione;
using vardo::SelezioneSezioni;
using vardo::Sezione;
using vardo::SEZIONI;
using vardo::StatoProgramma;
using Avviso = RispostaSelezione::Avviso;

// Lets QTest store the enum in a data column and fetch it again. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Avviso)

namespace
{

using namespace didascalie;

// The two code labels a tick reads: Et_Quarn_Tv_Codice and
// Et_Quarn_Plus_Codice in a Quarn window, Et_Codice_TV and Et_Codice_SAT in a
// Vintra one; "first|second".
CodiciFinestra codici(bool quarn, const QString &testo)
{
    // value() gives an empty string for a part that is not there, so "123|" fills the first label
    // and leaves the second empty.
    const QStringList parti = testo.split(QLatin1Char('|'));
    CodiciFinestra c;
    (quarn ? c.quarnTv : c.tv) = parti.value(0);
    (quarn ? c.quarnPlus : c.sat) = parti.value(1);
    return c;
}

// A flat copy of everything a step can change, in strings that a failing comparison prints whole.
// In spunte and campi there is one character for each slot in SEZIONI order: "1010" means TV and
// TV2.
struct Stato {
    QString didascalie, spunte, campi, digitati, condivise;
};

// Takes captions, typed text, ticks and open boxes from the slots, but condivise from the
// program's state. Keeping the two sources apart lets a row expect a slot and its shared caption
// to differ.
Stato leggi(const SelezioneSezioni &s, const StatoProgramma &p)
{
    Stato st;
    QStringList didascalie, digitati, condivise;
    for (Sezione x : SEZIONI) {
        didascalie << s.slot(x).didascalia;
        digitati << s.slot(x).digitato;
        condivise << p.sel[x];
        st.spunte += s.slot(x).spuntata ? QLatin1Char('1') : QLatin1Char('0');
        st.campi += s.slot(x).campoVisibile ? QLatin1Char('1') : QLatin1Char('0');
    }
    st.didascalie = riga(didascalie);
    st.digitati = riga(digitati);
    st.condivise = riga(condivise);
    return st;
}

// A gesture script, as the window passes the user's actions on:
//   c:X  click X's box (it toggles)   d:X  open X's typed-code box
//   t:X=text  type into it            o:X  X's typed-code box loses the focus
//   e  Esc    r  RESET SELEZIONE      v  clear after a command
//   i:X=caption  X set from outside, ticked
// Returns the answer of the last action that gives one.
RispostaSelezione esegui(SelezioneSezioni &s, const CodiciFinestra &c, const QString &passi)
{
    // Only c, d and r replace this answer. After any other step the previous one stands, and a
    // script without those three returns the default answer.
    RispostaSelezione ultima;
    for (const QString &passo : passi.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Skips the letter and the colon. For the one-letter steps this is simply empty.
        const QString arg = passo.mid(2);
        switch (passo.at(0).toLatin1()) {
        case 'c':
            // clic() is told the state the box has after the click, as a check box would report
            // it, so the script passes the opposite of the current tick.
            ultima = s.clic(sezione(arg), !s.slot(sezione(arg)).spuntata, c);
            break;
        case 'd':
            ultima = s.apriDigitazione(sezione(arg));
            break;
        case 't': {
            // Splitting means that the text of a step may contain neither "=" nor ";", and that
            // the "=" must be there even when the text is empty.
            const QStringList kv = arg.split(QLatin1Char('='));
            s.digita(sezione(kv[0]), kv[1]);
            break;
        }
        case 'i': {
            const QStringList kv = arg.split(QLatin1Char('='));
            s.imposta(sezione(kv[0]), kv[1], true);
            break;
        }
        case 'o':
            s.chiudiCampo(sezione(arg));
            break;
        case 'e':
            s.abbandonaDigitazione();
            break;
        case 'r':
            ultima = s.reset();
            break;
        case 'v':
            s.svuota();
            break;
        default:
            // qFail records the failure but does not leave the function, so the remaining steps of
            // the script still run.
            QTest::qFail("unknown step", __FILE__, __LINE__);
        }
    }
    return ultima;
}

} // namespace

class TestSelezioneSezioni : public QObject
{
    Q_OBJECT
private slots:
    // Each row runs one script on a fresh selection and fresh state. The last three columns
    // describe the answer to the window; the others describe what is left in the slots and in the
    // shared state.
    void azioni_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("codici");
        QTest::addColumn<QString>("passi");
        QTest::addColumn<QString>("didascalie");
        QTest::addColumn<QString>("spunte");
        QTest::addColumn<QString>("condivise"); // selTV|selSAT|selTV2|selDDT
        QTest::addColumn<QString>("campi");     // typed-code boxes shown
        QTest::addColumn<bool>("manuale");      // a manual entry is pending
        // What the last action asks of the window.
        QTest::addColumn<Avviso>("avviso");
        QTest::addColumn<bool>("svuotaStato");
        QTest::addColumn<QString>("fuoco"); // empty: none

        // The TV2 caption tells the sources apart: TV2_9 is what the shared state starts with,
        // TV2_5 what a new window shows, and TV2_10 what a reset writes in the windows that have
        // that slot. A row can therefore show which of them was written last.
        const QString avvio = riga({TV, SAT, TV2_9, DDT});
        const QString creazione = riga({TV, SAT, TV2_5, DDT});
        const Avviso nessuno = Avviso::Nessuno;

        // Only the digits of the window's code reach the caption, so "ZV-123" becomes "TV : 123"
        // in the slot and in the shared state.
        QTest::newRow("simple code: ticked, shared, status cleared")
            << "Modello"
            << "ZV-123|"
            << "c:TV" << riga({"TV : 123", SAT, TV2_5, DDT}) << "1000" << riga({"TV : 123", SAT, TV2_9, DDT})
            << "0000" << false << nessuno << true << "";
        // A Quarn window has one code for whichever box is clicked. When the first label says
        // there is none, the second supplies it, and 789 goes to the clicked SAT slot.
        QTest::newRow("Quarn Plus code when the TV one is the translated 'no code'")
            << "Modello"
            << "Non Disp.|789"
            << "c:SAT" << riga({TV, "SAT : 789", TV2_5, DDT}) << "0100" << riga({TV, "SAT : 789", TV2_9, DDT})
            << "0000" << false << nessuno << true << "";
        // "TV123-DVD456" names its own slots: 123 goes to TV and 456 to TV2. The click on SAT only
        // starts the distribution and leaves SAT unticked.
        QTest::newRow("compound code: the parts tick their slots, not the clicked one")
            << "Modello"
            << "TV123-DVD456|"
            << "c:SAT" << riga({"TV : 123", SAT, "DVD/TV2 : 456", DDT}) << "1010"
            << riga({"TV : 123", SAT, "DVD/TV2 : 456", DDT}) << "0000" << false << nessuno << true << "";
        // The DDT part keeps its DDT wording but is held in the SAT slot, and it is shared as
        // selSAT; selDDT keeps its starting caption.
        QTest::newRow("compound code in BestQuarn: a DDT part ticks SAT")
            << "BestQuarn"
            << "TV12-DDT345|"
            << "c:TV" << riga({"TV : 12", "DDT : 345", TV2_5, DDT}) << "1100"
            << riga({"TV : 12", "DDT : 345", TV2_9, DDT}) << "0000" << false << nessuno << true << "";
        // The TV2 slot stays unticked with its first caption, yet selTV2 receives 456, where
        // another window can pick it up.
        QTest::newRow("compound code in Vintra: a DVD part writes the shared caption only")
            << "Vintra"
            << "TV123-DVD456|"
            << "c:TV" << riga({"TV : 123", DTT_SAT, TV2_5, DDT}) << "1000"
            << riga({"TV : 123", SAT, "DVD/TV2 : 456", DDT}) << "0000" << false << nessuno << true << "";
        // The untranslated wording and a label of blanks both count as no code. The click leaves
        // no tick and shares nothing, but the status line is still cleared.
        QTest::newRow("Quarn window with no code: no tick")
            << "Modello"
            << "Non Disponibile|   "
            << "c:TV" << creazione << "0000" << avvio << "0000" << false << nessuno << true << "";
        // In a Vintra window each box reads its own label. The 1 in the second label is therefore
        // not used as a substitute when TV is clicked, unlike in the Quarn windows.
        QTest::newRow("Vintra code label of dots: no tick")
            << "Vintra"
            << "...............|1"
            << "c:TV" << riga({TV, DTT_SAT, TV2_5, DDT}) << "0000" << avvio << "0000" << false << nessuno
            << true << "";
        // The first click ticks SAT with 1234 and the second removes it. The slot then shows the
        // combined DDT/SAT caption with dots, while selSAT goes back to the plain SAT one.
        QTest::newRow("Vintra untick: slot and shared captions differ")
            << "BestVintra"
            << "|1234"
            << "c:SAT;c:SAT" << riga({TV, "DDT/SAT: ..........", TV2_5, DDT}) << "0000" << avvio << "0000"
            << false << nessuno << true << "";

        // Typed codes.
        QTest::newRow("typed box opens empty on a ticked slot, which it unticks")
            << "Modello"
            << "123|"
            << "c:TV;t:TV=9;o:TV;d:TV" << creazione << "0000" << avvio << "1000" << true << nessuno << true
            << "TV";
        // Losing the focus hides the box but keeps the entry pending, so the following click
        // confirms the typed text instead of reading the window's code. The outer spaces stay in
        // the caption but do not count towards the length: " 1234 " passes where "12345" is
        // refused.
        QTest::newRow("typed code confirmed: caption as typed, shared untouched")
            << "Modello"
            << "123|"
            << "d:SAT;t:SAT= 1234 ;o:SAT;c:SAT" << riga({TV, "SAT:  1234 ", TV2_5, DDT}) << "0100" << avvio
            << "0000" << false << nessuno << false << "";
        // Refusing the code does not end the entry. The box comes back empty with the focus, and
        // manuale stays true so that the next click is again a confirmation.
        QTest::newRow("typed code too long: told, box emptied, shown again, unticked")
            << "Modello"
            << "123|"
            << "d:SAT;t:SAT=12345;o:SAT;c:SAT" << creazione << "0000" << avvio << "0100" << true
            << Avviso::TroppoLungo << true << "SAT";
        // No second d step is needed, because the refusal has already shown the box again. Letters
        // are accepted as typed, so "7a" is kept whole.
        QTest::newRow("too long, then a short code confirms")
            << "Modello"
            << "123|"
            << "d:SAT;t:SAT=12345;c:SAT;t:SAT=7a;c:SAT" << riga({TV, "SAT: 7a", TV2_5, DDT}) << "0100"
            << avvio << "0000" << false << nessuno << false << "";
        // Esc ends the entry even though 45 was typed. The loss of focus that comes after it must
        // not bring the entry back, and the click takes 123 from the window.
        QTest::newRow("typed code abandoned with Esc: the click is a click")
            << "Modello"
            << "123|"
            << "d:TV;t:TV=45;e;o:TV;c:TV" << riga({"TV : 123", SAT, TV2_5, DDT}) << "1000"
            << riga({"TV : 123", SAT, TV2_9, DDT}) << "0000" << false << nessuno << true << "";
        // An open box without text has nothing to confirm, so the click falls back to the code of
        // the window and shares it like any ordinary tick.
        QTest::newRow("nothing typed: the click closes the box and ticks from the window")
            << "Modello"
            << "123|"
            << "d:TV;c:TV" << riga({"TV : 123", SAT, TV2_5, DDT}) << "1000"
            << riga({"TV : 123", SAT, TV2_9, DDT}) << "0000" << false << nessuno << true << "";

        // RESET SELEZIONE and the clearing after a command, in two windows.
        QTest::newRow("Modello reset: ten dots everywhere, shared too, entry ended")
            << "Modello"
            << "TV123-DVD456|"
            << "c:TV;d:SAT;t:SAT=5;r" << riga({TV, SAT, TV2_10, DDT}) << "0000"
            << riga({TV, SAT, TV2_10, DDT}) << "0000" << false << nessuno << true << "";
        // The captions are still rewritten, to the ten-dot TV2 form. Only the request to clear the
        // status line depends on something having been ticked.
        QTest::newRow("reset with nothing ticked leaves the status line")
            << "Modello"
            << "1|"
            << "r" << riga({TV, SAT, TV2_10, DDT}) << "0000" << riga({TV, SAT, TV2_10, DDT}) << "0000"
            << false << nessuno << false << "";
        // The DDT slot is set from outside here because this window does not show it. The reset
        // passes over it, so it keeps its tick and its 9.
        QTest::newRow("BestQuarn reset leaves the hidden DDT slot and selDDT")
            << "BestQuarn"
            << "TV12-DDT345|"
            << "i:DDT=DDT : 9;c:TV;r" << riga({TV, SAT, TV2_10, "DDT : 9"}) << "0001"
            << riga({TV, SAT, TV2_10, DDT}) << "0000" << false << nessuno << true << "";
        // Unlike in Modello, TV2 is left alone: its slot keeps TV2_5 and the shared caption keeps
        // TV2_9.
        QTest::newRow("Vintra reset: the DDT/SAT slot gets the SAT caption")
            << "Vintra"
            << "1|2"
            << "c:SAT;r" << riga({TV, SAT, TV2_5, DDT}) << "0000" << avvio << "0000" << false << nessuno
            << true << "";
        // Clearing gives no answer of its own, so the focus on SAT and the unchanged status line
        // are those of the d step before it. The pending entry is ended and the typed 5 is gone.
        QTest::newRow("Modello clear: captions emptied, shared kept")
            << "Modello"
            << "TV123-DVD456|"
            << "c:TV;d:SAT;t:SAT=5;v" << riga({TV, SAT, TV2_10, DDT}) << "0000"
            << riga({"TV : 123", SAT, "DVD/TV2 : 456", DDT}) << "0000" << false << nessuno << false << "SAT";
        // The slots return to their first captions while both codes stay shared for the next
        // window. The answer compared is that of the click on SAT.
        QTest::newRow("Vintra clear: SAT caption in the DDT/SAT slot, shared kept")
            << "Vintra"
            << "1|2"
            << "c:TV;c:SAT;v" << creazione << "0000" << riga({"TV : 1", "DDT/SAT : 2", TV2_9, DDT}) << "0000"
            << false << nessuno << true << "";
    }

    void azioni()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, codici);
        QFETCH(QString, passi);
        QFETCH(QString, didascalie);
        QFETCH(QString, spunte);
        QFETCH(QString, condivise);
        QFETCH(QString, campi);
        QFETCH(bool, manuale);
        QFETCH(Avviso, avviso);
        QFETCH(bool, svuotaStato);
        QFETCH(QString, fuoco);

        const vardo::DatiFinestraRisultato &dati = vardo::datiRisultato(famiglia(finestra));
        StatoProgramma stato;
        SelezioneSezioni s(dati, stato);
        // The leading :: is needed because the fetched column is also called codici and hides the
        // function. The window's family decides which pair of labels is filled.
        const RispostaSelezione r = esegui(s, ::codici(dati.quarn(), codici), passi);

        const Stato st = leggi(s, stato);
        QCOMPARE(st.didascalie, didascalie);
        QCOMPARE(st.spunte, spunte);
        QCOMPARE(st.condivise, condivise);
        QCOMPARE(st.campi, campi);
        QCOMPARE(stato.inserimentoManuale, manuale);
        QCOMPARE(r.avviso, avviso);
        QCOMPARE(r.svuotaStato, svuotaStato);
        // Whether there is a focus request is compared first, so that the optional is read, and
        // the name in the column converted, only when a section was given.
        QCOMPARE(r.fuoco.has_value(), !fuoco.isEmpty());
        if (r.fuoco)
            QCOMPARE(*r.fuoco, sezione(fuoco));
    }

    // A too-long code leaves its box empty; a cleared or reset box too, and a
    // box that lost the focus keeps its text.
    void testoDigitato()
    {
        StatoProgramma stato;
        SelezioneSezioni s(vardo::datiRisultato(Famiglia::Modello), stato);
        (void)esegui(s, {}, QStringLiteral("d:SAT;t:SAT=12345;c:SAT"));
        // The refused text must really be gone, otherwise the user would have to delete it before
        // typing again.
        QCOMPARE(s.slot(Sezione::SAT).digitato, QString());
        (void)esegui(s, {}, QStringLiteral("t:SAT=77;o:SAT"));
        // The three scripts run on the same selection: the refusal left the box open, so typing
        // works without opening it again.
        QCOMPARE(s.slot(Sezione::SAT).digitato, QStringLiteral("77"));
        QVERIFY(!s.slot(Sezione::SAT).campoVisibile);
        (void)esegui(s, {}, QStringLiteral("v"));
        QCOMPARE(s.slot(Sezione::SAT).digitato, QString());
    }

    // A compound code places its first three parts and forgets them; the
    // fourth stays for a later tick.
    void partiDistribuite()
    {
        StatoProgramma stato;
        // The fourth pair is filled beforehand with another TV code. If the click placed it too,
        // TV would show 99 instead of 123.
        stato.PartiCodice.coppie[3] = {QStringLiteral("TV"), QStringLiteral("99")};
        SelezioneSezioni s(vardo::datiRisultato(Famiglia::Modello), stato);
        (void)s.clic(Sezione::TV, true, codici(true, QStringLiteral("TV123-DVD456|")));
        QCOMPARE(s.slot(Sezione::TV).didascalia, QStringLiteral("TV : 123"));
        QCOMPARE(s.slot(Sezione::TV2).didascalia, QStringLiteral("DVD/TV2 : 456"));
        // An emptied tipo marks a pair as used up, so a later tick cannot place the same part a
        // second time.
        for (std::size_t p = 0; p < 3; ++p)
            QVERIFY(stato.PartiCodice.coppie[p].tipo.isEmpty());
        QCOMPARE(stato.PartiCodice.coppie[3].codice, QStringLiteral("99"));
    }

    // The slots of a new window: its own first captions, then what another
    // window left in the shared ones (BestQuarn shows selDDT in its SAT slot).
    void creazione_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("didascalie");
        QTest::newRow("Modello") << "Modello" << riga({"TV : 1", "SAT : 7", TV2_10, "DDT : 4"});
        // Both selSAT and selDDT hold a code here, and the SAT slot can show only one of them. The
        // window's own DDT slot keeps its first caption.
        QTest::newRow("BestQuarn: selDDT over selSAT")
            << "BestQuarn" << riga({"TV : 1", "DDT : 4", TV2_10, DDT});
        // The TV code left in the shared state is ignored, and so are the TV2 and DDT captions.
        QTest::newRow("Vintra: selSAT only") << "Vintra" << riga({TV, "SAT : 7", TV2_5, DDT});
    }

    void creazione()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, didascalie);
        StatoProgramma stato;
        // The shared captions are set before the selection is built, because the constructor is
        // where they are taken over.
        stato.sel[Sezione::TV] = QStringLiteral("TV : 1");
        stato.sel[Sezione::SAT] = QStringLiteral("SAT : 7");
        // This is the caption a Modello reset leaves behind. A new Modello window takes it over
        // although it carries no code.
        stato.sel[Sezione::TV2] = TV2_10;
        stato.sel[Sezione::DDT] = QStringLiteral("DDT : 4");
        const SelezioneSezioni s(vardo::datiRisultato(famiglia(finestra)), stato);
        QCOMPARE(leggi(s, stato).didascalie, didascalie);
        // Taking over a caption with a code does not tick its slot; the user has to choose it
        // again.
        QCOMPARE(leggi(s, stato).spunte, QStringLiteral("0000"));
    }

    // What PROGRAMMA writes: ticked slots with a code, each into the record
    // the window feeds; "record=code" pairs, empty for no selection at all.
    void selezioneProgramma_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QStringList>("slot"); // "X=caption" ticked, "-X=caption" not
        QTest::addColumn<QString>("atteso");
        // "TV : 12-3" gives 12, since reading stops at the hyphen, and 0789 keeps its leading zero
        // because codes are handled as text. SAT has a code but no tick, so record 1 stays out.
        QTest::newRow("Modello: one record per slot, digits up to the hyphen")
            << "Modello" << QStringList{"TV=TV : 12-3", "-SAT=SAT : 45", "DDT=DDT: 0789"} << "0=12;3=0789";
        // A ticked slot whose caption has no digits is passed over without holding back the
        // others: TV2 is still written to record 2.
        QTest::newRow("typed letters only: not written")
            << "Modello" << QStringList{"TV=TV: ab", "TV2=DVD/TV2 : 5"} << "2=5";
        // Each slot fails one of the two conditions: TV is ticked without a code, and SAT has a
        // code without a tick.
        QTest::newRow("nothing with a code: no selection")
            << "Modello" << QStringList{"TV=TV: ..........", "-SAT=SAT : 45"} << "";
        // The same slot feeds a different record in the next row, so the target comes from the
        // window's data and not from the slot's position.
        QTest::newRow("Vintra: the DDT/SAT slot feeds record 3")
            << "Vintra" << QStringList{"SAT=DDT/SAT : 456-7"} << "3=456";
        QTest::newRow("BestVintra: the DDT/SAT slot feeds record 1")
            << "BestVintra" << QStringList{"TV=TV : 1", "SAT=DDT/SAT : 2"} << "0=1;1=2";
        QTest::newRow("BestQuarn: its hidden DDT slot feeds nothing")
            << "BestQuarn" << QStringList{"DDT=DDT : 9"} << "";
    }

    void selezioneProgramma()
    {
        QFETCH(QString, finestra);
        QFETCH(QStringList, slot);
        QFETCH(QString, atteso);
        StatoProgramma stato;
        SelezioneSezioni s(vardo::datiRisultato(famiglia(finestra)), stato);
        // Takes "-SAT=SAT : 45" apart: the minus sign means unticked, the text up to the first "="
        // names the slot, and all that follows is the caption.
        for (const QString &voce : slot) {
            const bool spuntata = !voce.startsWith(QLatin1Char('-'));
            const QString resto = spuntata ? voce : voce.mid(1);
            s.imposta(sezione(resto.section(QLatin1Char('='), 0, 0)), resto.section(QLatin1Char('='), 1),
                      spuntata);
        }
        const std::optional<Selezione> sezioni = s.selezioneProgramma();
        // An empty expectation means that no selection is returned at all, which is not the same
        // as a selection with no record chosen.
        QCOMPARE(sezioni.has_value(), !atteso.isEmpty());
        if (!sezioni)
            return;
        QStringList scritti;
        for (std::size_t r = 0; r < sezioni->size(); ++r) {
            const vardo::SezioneProgramma &p = (*sezioni)[r];
            // A record is marked as chosen exactly when it carries a code, and this is checked for
            // the records that are not written too.
            QCOMPARE(p.scelta, !p.codice.isEmpty());
            if (p.scelta)
                scritti << QString::number(r) + QLatin1Char('=') + p.codice;
        }
        QCOMPARE(scritti.join(QLatin1Char(';')), atteso);
    }

    // A successful read: the captions of the slots the window shows, unticked,
    // the pending entry ended; a section whose name was lost is not empty.
    void lettura_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("didascalie");
        // Record 0 gives 123, record 1 was lost and says so, record 2 is left blank and shows its
        // name with nothing after it, and "ZV456 TV" gives 456.
        QTest::newRow("Modello") << "Modello"
                                 << riga({"TV: 123", "SAT: (non letta)", "DVD/TV: ", "DDT: 456"});
        // TV2 and DDT keep their first captions, as this window takes only two slots from the
        // reading.
        QTest::newRow("Vintra: DDT/SAT from record 3")
            << "Vintra" << riga({"TV: 123", "SAT: 456", TV2_5, DDT});
        // The same reading shows the lost record 1 here, where the previous row shows 456 from
        // record 3.
        QTest::newRow("BestVintra: DDT/SAT from record 1")
            << "BestVintra" << riga({"TV: 123", "SAT: (non letta)", TV2_5, DDT});
    }

    void lettura()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, didascalie);
        StatoProgramma stato;
        const vardo::DatiFinestraRisultato &dati = vardo::datiRisultato(famiglia(finestra));
        SelezioneSezioni s(dati, stato);
        (void)esegui(s, codici(dati.quarn(), QStringLiteral("1|2")), QStringLiteral("c:TV;d:SAT"));
        Selezione letti;
        // The reading covers one record of each kind: two with a code, one unreadable and one
        // untouched.
        letti[0] = {QStringLiteral("ZV123"), true};
        letti[1].illeggibile = true;
        letti[3] = {QStringLiteral("ZV456 TV"), true};
        s.applicaLettura(letti);
        const Stato st = leggi(s, stato);
        QCOMPARE(st.didascalie, didascalie);
        // The script had ticked TV and opened an entry on SAT, so this check and the next show
        // that the reading ended both.
        QCOMPARE(st.spunte, QStringLiteral("0000"));
        QVERIFY(!stato.inserimentoManuale);
    }
};

// The selection is tested without widgets, so a QCoreApplication is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestSelezioneSezioni)
#include "test_selezione_sezioni.moc"
