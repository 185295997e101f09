// Every text of every window inside the control that shows it, in both
// languages, measured with that control's own font: the numbered texts, the
// names of full width the catalogue allows, the status line with every result
// text and run caption, and the picture browser's page line.

#include "../app/support/ProgrammaDiProva.h"
#include "../controls/support/SuggerimentoLetto.h"

#include "app/Aiuto.h"
#include "controls/ComboSemplice.h"
#include "controls/EtichettaAdattata.h"
#include "controls/Twips.h"
#include "controls/progressBar.h"
#include "programmer/Esito.h"
#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"
#include "programmer/Rilevamento.h"
#include "programmer/Simulatore.h"
#include "screens/DettaglioImmagine.h"
#include "screens/FinestraRisultato.h"
#include "screens/GruppoRisultati.h"
#include "screens/SchedeTecniche.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/SfogliaImmagini.h"
#include "screens/VistaTelecomandi.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>

using prova::voce;
using vardo::EtichettaAdattata;
using vardo::Famiglia;
using vardo::Lingua;
using Comando = vardo::FinestraRisultato::Comando;
using vardo::EtichettaPiano;

// Lets Lingua be a column type of the data tables, whose values addColumn and QFETCH pass through
// the meta-type system.
Q_DECLARE_METATYPE(vardo::Lingua)

namespace
{

// The widest names Part of the catalogue allows: 25 characters of brand, 40 of model.
const QString MARCA_PIENA = QStringLiteral("GRUNDIG MULTIMEDIA ITALIA");
const QString MODELLO_PIENO = QStringLiteral("KDL-40W4500 / KDL-46W4500 / KDL-52W4500E");
// The same lengths in the widest letters.
const QString MARCA_LARGA = QString(25, u'W');
const QString MODELLO_LARGO = QString(40, u'W');

// One line of a failure report. A control without an object name is given by its class name, so
// the line still says what kind of control it was.
QString descrivi(const QWidget *controllo, const QString &testo, const QRect &occupato, const QRect &area)
{
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(controllo->objectName().isEmpty() ? QString::fromLatin1(controllo->metaObject()->className())
                                               : controllo->objectName(),
             testo)
        .arg(occupato.width())
        .arg(occupato.height())
        .arg(area.width())
        .arg(area.height());
}

// Compares sizes only, never positions: a text 100 wide fits an area 100 wide wherever alignment
// puts it, and one 101 wide does not.
bool dentro(const QRect &occupato, const QRect &area)
{
    return occupato.width() <= area.width() && occupato.height() <= area.height();
}

// What a fitted label draws, measured here with the font it draws with.
QStringList fuoriAdattata(const EtichettaAdattata *e)
{
    QStringList fuori;
    if (e->text().isEmpty())
        return fuori;
    // The font and text the label has settled on, after any shrinking or eliding. Measuring text()
    // with the label's plain font would report misfits that are never drawn.
    const EtichettaAdattata::Resa r = e->resa();
    const QRect area = e->areaTesto();
    const QRect occupato = QFontMetrics(r.font).boundingRect(area, e->bandiere(), r.testo);
    if (!dentro(occupato, area))
        fuori << descrivi(e, e->text(), occupato, area);
    // Fitting by shrinking has a limit: a text that goes into its box only below puntiMinimi()
    // still counts as a failure.
    if (r.font.pointSizeF() < e->puntiMinimi())
        fuori << descrivi(e, e->text(), occupato, area) + QStringLiteral(" below the readable floor");
    // An elided text passes the size check because its shortened form is what was measured. So the
    // tooltip must give the whole text back.
    if (r.elisa && prova::suggerimentoLetto(e->toolTip()) != e->text())
        fuori << descrivi(e, e->text(), occupato, area) + QStringLiteral(" elided without its tooltip");
    return fuori;
}

// A label's text under a control that stands above it.
QStringList testoCoperto(const QLabel *etichetta, const QRect &occupato)
{
    QStringList fuori;
    const QWidget *padre = etichetta->parentWidget();
    // The siblings' geometry is in the parent's coordinates, so the text rectangle is moved there
    // too. Using the text and not the label's box lets a control overlap an empty part of the
    // label.
    const QRect testo = occupato.translated(etichetta->pos());
    const QObjectList fratelli = padre->children();
    // Qt keeps child widgets in stacking order, the later above the earlier, so only those after
    // the label can cover it.
    for (qsizetype i = fratelli.indexOf(etichetta) + 1; i < fratelli.size(); ++i) {
        const auto *sopra = qobject_cast<const QWidget *>(fratelli[i]);
        if (sopra && !sopra->isWindow() && sopra->isVisibleTo(padre) && sopra->geometry().intersects(testo))
            fuori << QStringLiteral("\"%1\" is covered by %2 %3")
                         .arg(etichetta->text(), QString::fromLatin1(sopra->metaObject()->className()),
                              sopra->objectName());
    }
    return fuori;
}

// Every text a control of the window shows that its box cannot hold whole,
// or that a control above it covers.
QStringList testiFuori(QWidget *finestra)
{
    QStringList fuori;
    for (QWidget *w : finestra->findChildren<QWidget *>()) {
        // isVisibleTo() asks whether the control would show along with the window, so it also
        // answers for a window not yet shown, as in nomiPieni(). Controls hidden on purpose are
        // left out.
        if (w->isWindow() || !w->isVisibleTo(finestra))
            continue;
        // Must come before the QLabel branch: a fitted label is a QLabel as well, and there it
        // would be measured with the wrong font.
        if (const auto *adattata = qobject_cast<EtichettaAdattata *>(w)) {
            fuori << fuoriAdattata(adattata);
            if (!adattata->text().isEmpty()) {
                const EtichettaAdattata::Resa r = adattata->resa();
                fuori << testoCoperto(adattata, QFontMetrics(r.font).boundingRect(
                                                    adattata->areaTesto(), adattata->bandiere(), r.testo));
            }
            continue;
        }
        if (const auto *etichetta = qobject_cast<QLabel *>(w)) {
            const QString testo = etichetta->text();
            // Rich text is skipped, because QFontMetrics would measure its tags as if they were
            // letters.
            if (testo.isEmpty() || Qt::mightBeRichText(testo))
                continue;
            const QFontMetrics misure(etichetta->font());
            const int m = etichetta->margin();
            QRect area = etichetta->contentsRect().adjusted(m, m, -m, -m);
            // A framed label indents its text on the side it is aligned to.
            int rientro = etichetta->indent();
            // A negative indent means automatic: with a frame, QLabel uses half the width of an x
            // less the margin. With an x 8 wide and a margin of 1 that gives 8 / 2 - 1 = 3.
            if (rientro < 0 && etichetta->frameWidth())
                rientro = misure.horizontalAdvance(u'x') / 2 - m;
            if (rientro > 0 && (etichetta->alignment() & Qt::AlignLeft))
                area.setLeft(area.left() + rientro);
            // The same alignment and wrapping the label draws with. Without the wrap flag a text
            // of several lines would be measured as one long line.
            const int bandiere = int(etichetta->alignment()) | (etichetta->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect occupato = misure.boundingRect(area, bandiere, testo);
            if (!dentro(occupato, area))
                fuori << descrivi(etichetta, testo, occupato, area);
            fuori << testoCoperto(etichetta, occupato);
            continue;
        }
        if (auto *pulsante = qobject_cast<QPushButton *>(w)) {
            // The style is asked for the room inside the button's borders, since the whole button
            // rectangle would accept texts that run over the frame.
            QStyleOptionButton opzione;
            opzione.initFrom(pulsante);
            opzione.text = pulsante->text();
            const QRect area =
                pulsante->style()->subElementRect(QStyle::SE_PushButtonContents, &opzione, pulsante);
            const QRect occupato =
                QFontMetrics(pulsante->font())
                    .boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, pulsante->text());
            if (!dentro(occupato, area))
                fuori << descrivi(pulsante, pulsante->text(), occupato, area);
        }
    }
    return fuori;
}

// Every text the status line of a result window shows: the result table and
// the captions the runs write, recorded from runs on a simulated remote of
// each kind, in both languages of the runs.
// The texts of testiStato() that a run shows while its progress bar is up.
QStringList &testiConBarra()
{
    // Filled only as a side effect of testiStato(), so it is empty until that has run. rigaStato()
    // calls testiStato() before it looks here.
    static QStringList testi;
    return testi;
}

// Gathers the result messages, the history of the simulated runs, the synchronisation texts and
// the update captions into one list without duplicates or empty texts. Captions come from real
// runs, so a new one written by a run is tested without being added here.
QStringList testiStato()
{
    QStringList testi;
    for (int c = 0; c < vardo::NUMERO_ESITI; ++c)
        testi << vardo::messaggiEsito(c);
    QTemporaryDir cartella;
    // The runs need program files to send. Each is 145 bytes long: the name padded with blanks to
    // 25 bytes, then 120 bytes of filler.
    for (const char *nome : {"ZV123.new", "ZV123.dat", "ZV123.mic"}) {
        QFile file(QDir(cartella.path()).filePath(QString::fromLatin1(nome)));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray("ZV123").leftJustified(25, ' ') + QByteArray(120, '\x11'));
    }
    // Three kinds in two languages make six rounds, each with one programming run and one reading
    // run on the same simulator.
    for (int tipo = 1; tipo <= 3; ++tipo)
        for (const vardo::Lingua lingua : {vardo::Lingua::Italiano, vardo::Lingua::Inglese}) {
            vardo::Simulatore simulatore(tipo);
            bool annulla = false;
            vardo::Selezione sezioni;
            for (vardo::SezioneProgramma &s : sezioni)
                s = {QStringLiteral("123"), true};
            vardo::InterfacciaTesto programma;
            // The bar's state has to be noted at the moment a caption changes, because the history
            // read afterwards holds only the texts. Only the programming run is watched this way.
            programma.allCambioStato = [&programma](const QString &testo) {
                if (programma.barraVisibile())
                    testiConBarra() << testo;
            };
            (void)vardo::programmaTelecomando(simulatore, programma, annulla, sezioni, cartella.path(),
                                              lingua);
            // The outcome of a run is ignored on purpose: whatever captions it wrote have to fit,
            // however it ended.
            testi << programma.storiaStato();
            vardo::InterfacciaTesto lettura;
            (void)vardo::leggiTelecomando(simulatore, lettura, annulla, sezioni, lingua);
            testi << lettura.storiaStato();
        }
    testi << vardo::testoSincronizzazione(vardo::Lingua::Italiano)
          << vardo::testoSincronizzazione(vardo::Lingua::Inglese);
    // The update of an old kind 1 remote, which the simulated remotes do not need.
    for (int punti = 0; punti <= 5; ++punti)
        testi << QStringLiteral("Aggiornamento telecomando in corso") +
                     (punti ? QStringLiteral(" ") + QString(punti, u'.') : QString());
    // The rounds repeat many captions. An empty text has nothing to measure, so it goes too.
    testi.removeDuplicates();
    testi.removeAll(QString());
    return testi;
}

// These names are both the row names of the tests and the keys Prova::finestra() looks up, so the
// two stay in step. The switch has no default, which lets the compiler warn of an unhandled
// family; BestVintra leaves it so that the function ends in a return.
const char *nomeFamiglia(Famiglia f)
{
    switch (f) {
    case Famiglia::Modello:
        return "F_Modello";
    case Famiglia::BestQuarn:
        return "F_Modello_BestQuarn";
    case Famiglia::NewQuarn:
        return "F_Modello_NewQuarn";
    case Famiglia::Vintra:
        return "F_Modello_Vintra";
    case Famiglia::BestVintra:
        break;
    }
    return "F_Modello_BestVintra";
}

// A program folder whose catalogue holds names of full width and twelve
// pages of pictures, started in one language.
class Prova
{
public:
    // Writes pictures and catalogue first, then starts the program, which has to find them. The
    // default of one picture is enough for every test but rigaPagina(), which asks for 121: ten
    // pages of twelve and one picture over.
    explicit Prova(Lingua lingua, const QString &marca = MARCA_PIENA, const QString &modello = MODELLO_PIENO,
                   int immagini = 1)
    {
        QVector<vardo::VoceCatalogo> voci{voce(marca, modello, 14, "R1", "123", "456", "PP9")};
        // Twelve thumbnails of 1300 twips make a page: eleven pages.
        QDir().mkpath(b.percorso(QStringLiteral("img")));
        QImage figura(260, 260, QImage::Format_RGB32);
        figura.fill(Qt::darkGray);
        // The format is passed explicitly, so PNG data goes under a .JPG name; left to itself,
        // save() would choose by the suffix.
        figura.save(b.percorso(QStringLiteral("img/P1.JPG")), "PNG");
        for (int i = 1; i <= immagini; ++i) {
            voci << prova::immagine(marca, QStringLiteral("P%1.JPG").arg(i));
            // For i = 1 source and target are the same file. QFile::copy() never overwrites, so
            // that call does nothing and P1.JPG stays as saved.
            QFile::copy(b.percorso(QStringLiteral("img/P1.JPG")),
                        b.percorso(QStringLiteral("img/P%1.JPG").arg(i)));
        }
        QVERIFY(b.scriviCatalogo(voci));
        b.avvia(lingua);
        QVERIFY(b.principale().Var_Carica);
        vardo::F_Sel_Marche &marche = b.registro().selMarche();
        // The path a user takes, from choosing a brand through the search to opening the result.
        // It fills the windows with marca and modello, which the tests then expect to read there.
        marche.Lista_Marche->setListIndex(1);
        marche.Avvia_Ricerca();
        b.registro().selModelli().Apri_Risultato(false);
    }

    // Finds a window by its name and opens it first where it exists only once asked for. An
    // unknown name gives nullptr, which the caller has to check.
    QWidget *finestra(const QString &nome)
    {
        vardo::RegistroFinestre &r = b.registro();
        if (nome == "F_Index")
            return &r.indice();
        if (nome == "F_Vista_Telecomandi")
            return &r.vistaTelecomandi();
        if (nome == "F_Sel_Marche")
            return &r.selMarche();
        if (nome == "F_Sel_Modelli")
            return &r.selModelli();
        for (Famiglia f : vardo::FAMIGLIE)
            if (nome == nomeFamiglia(f))
                return &r.risultato(f);
        if (nome == "F_Sfoglia_Img" || nome == "F_Img") {
            // The detail is reached through the browser, so both names open the browser first.
            r.immagini().apri(0);
            if (nome == "F_Sfoglia_Img")
                return r.immagini().sfoglia();
            // Emitting the browser's own signal stands in for a click on its first picture.
            emit r.immagini().sfoglia()->dettaglioRichiesto(0);
            return r.immagini().dettaglio();
        }
        for (vardo::Aiuto a : {vardo::Aiuto::SelMarche, vardo::Aiuto::SelModello, vardo::Aiuto::Modello,
                               vardo::Aiuto::Sfoglia})
            if (nome == vardo::datiAiuto(a).nome) {
                // The help window is shown before it is fetched, so that aiuto() has one to
                // return.
                r.mostraAiuto(a);
                return r.aiuto(a);
            }
        for (vardo::Gamma g : {vardo::Gamma::BestQuarn, vardo::Gamma::NewQuarn, vardo::Gamma::FullQuarn,
                               vardo::Gamma::BestVintra, vardo::Gamma::NewVintra})
            if (nome == r.scheda(g).objectName())
                return &r.scheda(g);
        return nullptr;
    }

    prova::ProgrammaDiProva b;
};

// One row for each language and name, such as "it F_Index". The calling _data slot must already
// have added the columns lingua and nome, in that order, since the values are streamed in by
// position.
void righeLingue(const QStringList &nomi)
{
    for (Lingua lingua : {Lingua::Italiano, Lingua::Inglese})
        for (const QString &nome : nomi)
            QTest::newRow(
                qPrintable(QStringLiteral("%1 %2").arg(lingua == Lingua::Italiano ? "it" : "en", nome)))
                << lingua << nome;
}

} // namespace

// Qt Test runs each _data slot first and then the slot of the same name once for each row. Every
// row starts a program of its own through Prova, so no window state passes from one to the next.
// The checks return lists of misfits, not a bare yes or no, so one failure names every text that
// does not fit.
class TestAdattamento : public QObject
{
    Q_OBJECT
private slots:
    void testiDelleFinestre_data()
    {
        QTest::addColumn<Lingua>("lingua");
        QTest::addColumn<QString>("nome");
        QStringList nomi{"F_Index",       "F_Vista_Telecomandi", "F_Sel_Marche",
                         "F_Sel_Modelli", "F_Sfoglia_Img",       "F_Img"};
        for (Famiglia f : vardo::FAMIGLIE)
            nomi << QString::fromLatin1(nomeFamiglia(f));
        // Names given by hand must equal those in datiAiuto() and the sheets' object names;
        // otherwise finestra() returns nullptr and the row fails.
        nomi << "F_HELP_SEL_MARCHE"
             << "F_HELP_SEL_MODELLO"
             << "F_HELP_MODELLO"
             << "F_HELP_SFOGLIA";
        nomi << "F_car_BestQuarn"
             << "F_car_NewQuarn"
             << "F_car_FullQuarn"
             << "F_car_BestVintra"
             << "F_car_NewVintra";
        righeLingue(nomi);
    }
    void testiDelleFinestre()
    {
        QFETCH(Lingua, lingua);
        QFETCH(QString, nome);
        Prova p(lingua);
        QWidget *finestra = p.finestra(nome);
        QVERIFY(finestra);
        // Shown before measuring, so that fonts and geometry are the ones the user gets.
        finestra->show();
        const QStringList fuori = testiFuori(finestra);
        QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(QStringLiteral("\n"))));
    }

    // Brand and model at the full width of the catalogue, in ordinary and in
    // the widest letters: whole on one line, or elided with the whole name in
    // the tooltip; the browser's heading carries the brand too.
    void nomiPieni_data()
    {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<bool>("interi");
        QTest::newRow("ordinary letters") << MARCA_PIENA << MODELLO_PIENO << true;
        QTest::newRow("widest letters") << MARCA_LARGA << MODELLO_LARGO << false;
    }
    void nomiPieni()
    {
        QFETCH(QString, marca);
        QFETCH(QString, modello);
        QFETCH(bool, interi);
        // Guards the table itself: a name edited to another length would no longer test the full
        // width.
        QCOMPARE(marca.size(), 25);
        QCOMPARE(modello.size(), 40);
        Prova p(Lingua::Italiano, marca, modello);
        for (Famiglia f : vardo::FAMIGLIE) {
            vardo::FinestraRisultato &finestra = p.b.registro().risultato(f);
            for (QLabel *nome : {finestra.etichettaRisultato(EtichettaPiano::Et_Marca),
                                 finestra.etichettaRisultato(EtichettaPiano::Et_Modello)}) {
                auto *adattata = qobject_cast<EtichettaAdattata *>(nome);
                QVERIFY2(adattata, nomeFamiglia(f));
                // text() must still give the whole name when the label draws it elided; the
                // shortened form is found only in resa().
                QCOMPARE(adattata->text(),
                         nome == finestra.etichettaRisultato(EtichettaPiano::Et_Marca) ? marca : modello);
                const QStringList fuori = fuoriAdattata(adattata);
                QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(QStringLiteral("\n"))));
                // Ordinary names must stay whole. The widest letters may be elided, and then
                // fuoriAdattata() has already asked for the tooltip.
                if (interi)
                    QVERIFY2(!adattata->resa().elisa, qPrintable(adattata->text()));
            }
            // The full names must not push the rest of the window out of place either, so its
            // other texts are measured as well.
            const QStringList fuori = testiFuori(&finestra);
            QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(QStringLiteral("\n"))));
        }
        auto *sfoglia = qobject_cast<vardo::F_Sfoglia_Img *>(p.finestra(QStringLiteral("F_Sfoglia_Img")));
        QVERIFY(sfoglia);
        // The brand comes last in the heading, after other words, so only the end is compared.
        QVERIFY(sfoglia->Et_Marca->text().endsWith(marca));
        const QStringList fuori = fuoriAdattata(sfoglia->Et_Marca);
        QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(QStringLiteral("\n"))));
        if (interi)
            QVERIFY(!sfoglia->Et_Marca->resa().elisa);
    }

    // Every status text, whole, inside the window and clear of the buttons below it.
    void rigaStato_data()
    {
        QTest::addColumn<Famiglia>("famiglia");
        for (Famiglia f : vardo::FAMIGLIE)
            QTest::newRow(nomeFamiglia(f)) << f;
    }
    void rigaStato()
    {
        QFETCH(Famiglia, famiglia);
        // Static, so the simulated runs happen once and not again for each family. The same call
        // fills testiConBarra(), used below.
        static const QStringList testi = testiStato();
        // More texts than there are result codes shows that the runs really added captions;
        // without this the loop could pass on the result table alone.
        QVERIFY(testi.size() > vardo::NUMERO_ESITI + 4);
        Prova p(Lingua::Italiano);
        vardo::FinestraRisultato &finestra = p.b.registro().risultato(famiglia);
        finestra.show();
        auto *stato = qobject_cast<EtichettaAdattata *>(finestra.rigaStato());
        QVERIFY(stato);
        // The label may change its size to suit a text, but its top left corner has to stay where
        // it was before the first one.
        const QPoint angolo = stato->pos();
        // The top edge of the highest of the three buttons. QRect::bottom() is the last row
        // inside, so a label at y 300 and 20 high ends at 319 and is clear of a button at 320.
        const int sopraIPulsanti = std::min({finestra.pulsanteComando(Comando::Istruzioni)->y(),
                                             finestra.pulsanteComando(Comando::Indietro)->y(),
                                             finestra.pulsanteComando(Comando::Chiudi)->y()});
        for (const QString &testo : testi) {
            finestra.impostaStato(testo);
            QCOMPARE(stato->text(), testo);
            const QStringList fuori = fuoriAdattata(stato);
            QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(QStringLiteral("\n"))));
            QVERIFY2(!stato->resa().elisa, qPrintable(testo));
            QCOMPARE(stato->pos(), angolo);
            QVERIFY2(finestra.rect().contains(stato->geometry()), qPrintable(testo));
            QVERIFY2(stato->geometry().bottom() < sopraIPulsanti, qPrintable(testo));
            // Only captions written while the bar was up have to keep clear of it; the others may
            // use its place.
            if (testiConBarra().contains(testo))
                QVERIFY2(!stato->geometry().intersects(finestra.barra()->geometry()), qPrintable(testo));
        }
        // Proves that the check against the bar was not skipped for want of recorded captions.
        QVERIFY(!testiConBarra().isEmpty());
    }

    // The page line: a blank's width at least between each word and number,
    // with one and with two-digit numbers, in both languages.
    void rigaPagina_data()
    {
        QTest::addColumn<Lingua>("lingua");
        QTest::addColumn<QString>("nome");
        righeLingue({"F_Sfoglia_Img"});
    }
    void rigaPagina()
    {
        QFETCH(Lingua, lingua);
        Prova p(lingua, MARCA_PIENA, MODELLO_PIENO, 121);
        auto *sfoglia = qobject_cast<vardo::F_Sfoglia_Img *>(p.finestra(QStringLiteral("F_Sfoglia_Img")));
        QVERIFY(sfoglia);
        QVERIFY(sfoglia->pagine().Num_Pagine >= 10);
        // Ten pages, one click after each, so that the page number is seen with one digit and, on
        // page 10, with two.
        for (int pagina = 1; pagina <= 10; ++pagina) {
            // Word, number, word, number, from left to right. Each part is compared with the one
            // before it, so the order matters.
            const QList<QLabel *> parti{sfoglia->Et, sfoglia->Et_Pagina, sfoglia->Et1, sfoglia->Et_di};
            for (qsizetype i = 1; i < parti.size(); ++i) {
                const QLabel *prima = parti[i - 1];
                QString testo = prima->text();
                // Blanks at the end of a caption are not counted as its text, so the gap is
                // measured from the last visible letter.
                while (testo.endsWith(u' '))
                    testo.chop(1);
                const int fineTesto = prima->x() + QFontMetrics(prima->font()).horizontalAdvance(testo);
                // The blank is measured in the font of the part that follows. With text from x 100
                // that is 40 wide and a blank of 4, the next part must start at 144 or later.
                const int spazio = QFontMetrics(parti[i]->font()).horizontalAdvance(u' ');
                QVERIFY2(parti[i]->x() - fineTesto >= spazio,
                         qPrintable(prima->text() + QStringLiteral("|") + parti[i]->text()));
                // The line stays between the page buttons.
                QVERIFY(parti[i]->x() + QFontMetrics(parti[i]->font()).horizontalAdvance(parti[i]->text()) <
                        sfoglia->cmd_Avanti->x());
            }
            QVERIFY(sfoglia->Et->x() > sfoglia->Cmd_Indietro->geometry().right());
            const QStringList fuori = testiFuori(sfoglia);
            QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(QStringLiteral("\n"))));
            sfoglia->cmd_Avanti->click();
        }
        // Ten clicks from page 1 lead to page 11. Should a page hold more pictures and only ten
        // pages exist, the last click must leave the number at 10.
        QCOMPARE(sfoglia->Et_Pagina->text(),
                 QString::number(std::min<int>(11, sfoglia->pagine().Num_Pagine)));
    }
};

// Widgets and font metrics need a full QApplication, which this macro creates.
QTEST_MAIN(TestAdattamento)
#include "test_adattamento.moc"
