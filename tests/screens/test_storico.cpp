// The history window over a generated journal, driven by the keyboard: F9
// from the windows that offer it, typing to filter, Enter to show a job, Esc
// to close; and the journals it must leave exactly as they are.
#include "../app/support/ProgrammaDiProva.h"
#include "controls/SegnoFuoco.h"

#include "catalogue/Risoluzione.h"
#include "journal/GiornaleSqlite.h"
#include "screens/CampoGiorno.h"
#include "screens/FinestraRisultato.h"
#include "screens/ModelloStorico.h"
#include "screens/SalvaPdf.h"
#include "screens/Storico.h"

#include <QCalendarWidget>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTextDocument>

using namespace vardo;
using prova::ProgrammaDiProva;

namespace
{

// First day of the generated journal; the day numbers in the filter rows count from it, starting
// at 0.
const QDate PRIMO_GIORNO(2026, 5, 1);

// Job n (1-based) of the generated journal: a day per ten jobs, PHILIPS VR 300
// (catalogue entry 4) every seventh, a code of its own for each.
Lavoro generato(int n)
{
    Lavoro l;
    // Integer division puts jobs 1 to 10 on the first day and 11 to 20 on the next. The added
    // minutes keep the jobs of a day in order. Job 250 falls at 13:10, so no generated job crosses
    // local midnight before the change to UTC, and the day filters can rely on that.
    l.ora = QDateTime(PRIMO_GIORNO.addDays((n - 1) / 10), QTime(9, 0).addSecs(n * 60)).toUTC();
    // Only these jobs point to a catalogue entry. Job 245 is 7 x 35 and therefore one of them,
    // which the PDF test needs to find a device type.
    if (n % 7 == 0) {
        l.marca = QStringLiteral("PHILIPS");
        l.modello = QStringLiteral("VR 300");
        l.voce = 4;
    } else {
        l.marca = QStringLiteral("MARCA%1").arg(n % 5);
        l.modello = QStringLiteral("MOD-%1").arg(n);
    }
    // Runs through types 1 to 3. 245 leaves 2 when divided by 3, so that job has type 3, the one
    // the PDF test looks for.
    l.tipo = 1 + n % 3;
    l.identificativo = QStringLiteral("VNT01B03");
    // The code carries the job's number: ZV10043 belongs to job 43 alone, so searching for it must
    // give a single row.
    const QString codice = QStringLiteral("ZV%1").arg(10000 + n);
    l.prima.insert(QStringLiteral("TV"), QStringLiteral("ZV0001"));
    l.scelte.insert(QStringLiteral("TV"), codice);
    l.scritte.insert(QStringLiteral("TV"), codice);
    l.dopo.insert(QStringLiteral("TV"), codice);
    l.esito = 0;
    l.verifica = n % 11 == 0 ? Verifica::NonVerificata : Verifica::Verificata;
    return l;
}

bool scriviGiornale(const QString &percorso, int quanti)
{
    GiornaleSqlite g(percorso);
    if (!g.apri())
        return false;
    for (int n = 1; n <= quanti; ++n)
        if (!g.registra(generato(n)))
            return false;
    return true;
}

// Hash of the whole file, to show later that not a byte has changed. A file that cannot be opened
// gives an empty array, so a missing journal compares equal to itself and its absence needs a
// check of its own.
QByteArray impronta(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The history window is a direct child of the window that opened it. The result is null if that
// window has none.
F_Storico *storicoDi(QWidget &apritore)
{
    return apritore.findChild<F_Storico *>(QString(), Qt::FindDirectChildrenOnly);
}

// The access button sits where no other shown control of its window is.
void verificaPosto(QWidget &finestra)
{
    auto *pulsante = finestra.findChild<QPushButton *>(QStringLiteral("p_storico"));
    QVERIFY(pulsante);
    // geometry() is relative to the parent, so the button can be compared with the window's own
    // area and, below, with the window's direct children only.
    QVERIFY(finestra.rect().contains(pulsante->geometry()));
    for (QWidget *altro : finestra.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The focus mark is drawn over the window, around whichever control
        // has the focus: it is no control of its own.
        if (altro == pulsante || altro->isWindow() || altro->isHidden() ||
            qobject_cast<vardo::SegnoFuoco *>(altro))
            continue;
        // A coloured panel behind the controls (an empty label) is background.
        if (auto *et = qobject_cast<QLabel *>(altro); et && et->text().isEmpty() && et->pixmap().isNull() &&
                                                      altro->geometry().contains(pulsante->geometry()))
            continue;
        QVERIFY2(
            !altro->geometry().intersects(pulsante->geometry()),
            qPrintable(altro->objectName() + QStringLiteral(" ") + altro->metaObject()->className() +
                       QStringLiteral(" %1,%2 %3x%4 ")
                           .arg(altro->x())
                           .arg(altro->y())
                           .arg(altro->width())
                           .arg(altro->height()) +
                       (qobject_cast<QLabel *>(altro) ? qobject_cast<QLabel *>(altro)->text() : QString())));
    }
}

// The numbers of every job the window lists, newest first.
QList<int> elencati(F_Storico &storico)
{
    ModelloStorico &m = storico.modello();
    while (m.canFetchMore(QModelIndex()))
        m.fetchMore(QModelIndex());
    QList<int> numeri;
    for (int r = 0; r < m.rowCount(); ++r)
        numeri << int(m.lavoro(r).id);
    return numeri;
}

// Qt's warnings while it lives, which a keyboard walk must not cause.
struct AvvisiQt {
    static inline QStringList *raccolti = nullptr;
    QStringList avvisi;
    QtMessageHandler prima;
    AvvisiQt()
    {
        raccolti = &avvisi;
        prima = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &, const QString &testo) {
            // The offscreen platform says what it cannot do (raise a
            // window, grab the keyboard for a popup): not the window's doing.
            if ((tipo == QtWarningMsg || tipo == QtCriticalMsg) &&
                !testo.startsWith(QLatin1String("This plugin does not support")))
                raccolti->append(testo);
        });
    }
    ~AvvisiQt()
    {
        qInstallMessageHandler(prima);
        raccolti = nullptr;
    }
};

// Tab (or Shift+Tab) from the focus until it comes back: the controls on the way.
QList<QWidget *> giroTab(QWidget &finestra, bool avanti = true)
{
    QList<QWidget *> giro;
    QWidget *inizio = finestra.focusWidget();
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(finestra.focusWidget(), Qt::Key_Tab, avanti ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget *ora = finestra.focusWidget();
        if (ora == inizio)
            return giro;
        giro << ora;
    }
    return giro << nullptr; // never back: trapped
}

} // namespace

class TestStorico : public QObject
{
    Q_OBJECT
    QTemporaryDir dati;
    QString giornale;
    // Must fill more than one page of the list, as paging is tested, and must reach at least job
    // 245, which the filter and PDF tests look for.
    static constexpr int LAVORI = 250;

private slots:
    void initTestCase()
    {
        giornale = dati.filePath(QStringLiteral("giornale.sqlite"));
        QVERIFY(scriviGiornale(giornale, LAVORI));
    }

    // F9 on the index window opens the history over it; the list pages,
    // a typed code finds its one job, Enter shows it, Esc closes.
    void dallIndice()
    {
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        b.contesto().giornale = vardo::FonteGiornale(giornale);
        F_Index &indice = b.registro().indice();
        indice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&indice));
        verificaPosto(indice);
        QTest::keyClick(&indice, Qt::Key_F9);
        QPointer<F_Storico> storico = storicoDi(indice);
        QVERIFY(storico);
        QVERIFY(storico->isVisible());
        QCOMPARE(storico->parentWidget(), &indice);
        // Centred over the index, as far as the screen lets it: never past
        // the screen's edges where it fits.
        const QRect area = indice.screen()->availableGeometry();
        const QRect cornice = storico->frameGeometry();
        if (cornice.width() <= area.width())
            QVERIFY(cornice.left() >= area.left() && cornice.right() <= area.right());
        if (cornice.height() <= area.height())
            QVERIFY(cornice.top() >= area.top() && cornice.bottom() <= area.bottom());
        QVERIFY(cornice.intersects(indice.frameGeometry()));
        if (area.contains(
                QRect(QPoint(), cornice.size())
                    .translated(indice.frameGeometry().center() - QRect(QPoint(), cornice.size()).center())))
            QVERIFY((cornice.center() - indice.frameGeometry().center()).manhattanLength() <= 4);
        // F9 again brings the same window forward.
        QTest::keyClick(&indice, Qt::Key_F9);
        QCOMPARE(indice.findChildren<F_Storico *>().size(), 1);

        ModelloStorico &m = storico->modello();
        QCOMPARE(m.rowCount(), ModelloStorico::PAGINA);
        QCOMPARE(m.data(m.index(0, ModelloStorico::Modello)).toString(), generato(LAVORI).modello);
        QVERIFY(m.canFetchMore(QModelIndex()));
        m.fetchMore(QModelIndex());
        QCOMPARE(m.rowCount(), 2 * ModelloStorico::PAGINA);

        // The first row looks chosen on opening, and is: shown, and what
        // the buttons act on; the arrows move both together.
        QCOMPARE(storico->Lista->currentIndex().row(), 0);
        QVERIFY(storico->Lista->selectionModel()->isRowSelected(0, QModelIndex()));
        QVERIFY(storico->lavoroMostrato());
        QCOMPARE(storico->lavoroMostrato()->id, qint64(LAVORI));
        QVERIFY(storico->p_salva->isEnabled());
        QVERIFY(storico->Dettaglio->toPlainText().contains(generato(LAVORI).modello));
        storico->Lista->setFocus();
        QTest::keyClick(storico->Lista, Qt::Key_Down);
        QTest::keyClick(storico->Lista, Qt::Key_Down);
        QCOMPARE(storico->Lista->currentIndex().row(), 2);
        QCOMPARE(storico->lavoroMostrato()->id, qint64(LAVORI - 2));
        QVERIFY(storico->Dettaglio->toPlainText().contains(generato(LAVORI - 2).modello));
        QVERIFY(!storico->Dettaglio->toPlainText().contains(generato(LAVORI).modello));
        // The result column says the outcome in words, never its code.
        QCOMPARE(m.data(m.index(0, ModelloStorico::Esito)).toString(),
                 QStringLiteral("Programmazione eseguita con successo"));

        storico->T_Cerca->setFocus();
        QTest::keyClicks(storico->T_Cerca, QStringLiteral("zv10043"));
        QTest::keyClick(storico->T_Cerca, Qt::Key_Return);
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.lavoro(0).modello, QStringLiteral("MOD-43"));
        QCOMPARE(storico->lavoroMostrato()->modello, QStringLiteral("MOD-43"));
        QVERIFY(storico->p_salva->isEnabled());
        // Nothing listed: no job to act on.
        storico->T_Cerca->setText(QStringLiteral("NOKIA"));
        storico->applicaFiltro();
        QVERIFY(!storico->lavoroMostrato());
        QVERIFY(!storico->p_salva->isEnabled());
        QVERIFY(storico->Dettaglio->toPlainText().isEmpty());
        storico->T_Cerca->setText(QStringLiteral("zv10043"));
        storico->applicaFiltro();

        // Tab reaches the list from the search box through the two days.
        QTest::keyClick(storico->T_Cerca, Qt::Key_Tab);
        QCOMPARE(storico->focusWidget(), storico->T_Dal);
        storico->Lista->setFocus();
        QTest::keyClick(storico->Lista, Qt::Key_Return);
        QVERIFY(storico->lavoroMostrato());
        QCOMPARE(storico->lavoroMostrato()->modello, QStringLiteral("MOD-43"));
        QVERIFY(storico->Dettaglio->toPlainText().contains(QStringLiteral("ZV10043")));
        QVERIFY(storico->Dettaglio->toPlainText().contains(QStringLiteral("MOD-43")));
        QVERIFY(storico->p_salva->isEnabled());

        QTest::keyClick(storico->Lista, Qt::Key_Escape);
        QTRY_VERIFY(!storico);
        QVERIFY(b.fini.isEmpty()); // closing it never ends the program
    }

    // The days by keyboard alone: typed, picked from the calendar, stepped,
    // cleared with Delete back to the word for "any"; Tab always moves on, a
    // field left empty or holding no day bounds nothing, and Qt has nothing
    // to warn about.
    void giorniDaTastiera_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("qualsiasi");
        QTest::newRow("it") << Lingua::Italiano.codice() << "qualsiasi";
        QTest::newRow("en") << Lingua::Inglese.codice() << "any";
    }
    void giorniDaTastiera()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, qualsiasi);
        AvvisiQt avvisi;
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia(Lingua(lingua));
        b.contesto().giornale = vardo::FonteGiornale(giornale);
        F_Storico &storico = apriStorico(b.contesto(), nullptr);
        QVERIFY(QTest::qWaitForWindowActive(&storico));
        QList<int> tutti;
        for (int n = LAVORI; n >= 1; --n)
            tutti << n;
        QCOMPARE(elencati(storico), tutti);
        for (CampoGiorno *campo : {storico.T_Dal, storico.T_Al}) {
            QCOMPARE(campo->text(), QString());
            QCOMPARE(campo->placeholderText(), qualsiasi);
        }

        // Tab leaves each day field, empty or not, forward and back.
        const auto giroCompleto = [&](bool avanti) {
            storico.T_Cerca->setFocus();
            const QList<QWidget *> giro = giroTab(storico, avanti);
            QVERIFY2(!giro.contains(nullptr), "Tab never came back to the search box");
            for (QWidget *atteso :
                 {static_cast<QWidget *>(storico.T_Dal), static_cast<QWidget *>(storico.T_Al),
                  static_cast<QWidget *>(storico.Lista), static_cast<QWidget *>(storico.p_chiudi)})
                QVERIFY(giro.contains(atteso));
            QCOMPARE(giro.count(storico.T_Dal), 1);
        };
        giroCompleto(true);
        giroCompleto(false);

        // Typed: only what a day is written with lands in the field.
        storico.T_Dal->setFocus();
        QTest::keyClicks(storico.T_Dal, QStringLiteral("x5/5a/2026"));
        QCOMPARE(storico.T_Dal->text(), QStringLiteral("5/5/2026"));
        QTest::keyClick(storico.T_Dal, Qt::Key_Return);
        QCOMPARE(elencati(storico), tutti.mid(0, LAVORI - 40)); // from day 5: jobs 41..250
        // Leaving it shows the day as every day is shown.
        QTest::keyClick(storico.T_Dal, Qt::Key_Tab);
        QCOMPARE(storico.focusWidget(), storico.T_Al);
        QCOMPARE(storico.T_Dal->text(), QStringLiteral("05/05/2026"));
        giroCompleto(true);

        // Up and Down move by a day.
        storico.T_Dal->setFocus();
        QTest::keyClick(storico.T_Dal, Qt::Key_Down);
        QCOMPARE(storico.T_Dal->giorno(), QDate(2026, 5, 4));

        // The calendar: F4 opens it on the field's day, the arrows move,
        // Enter picks; Esc leaves the field as it was.
        QTest::keyClick(storico.T_Dal, Qt::Key_F4);
        QCalendarWidget *calendario = storico.T_Dal->calendario();
        QVERIFY(calendario);
        QCOMPARE(calendario->selectedDate(), QDate(2026, 5, 4));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // a week on
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!storico.T_Dal->calendario());
        QCOMPARE(storico.T_Dal->giorno(), QDate(2026, 5, 12));
        QCOMPARE(storico.T_Dal->text(), QStringLiteral("12/05/2026"));
        QCOMPARE(QApplication::focusWidget(), storico.T_Dal);
        QTest::keyClick(storico.T_Dal, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(storico.T_Dal->calendario());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!storico.T_Dal->calendario());
        QVERIFY(storico.isVisible()); // Esc closed the calendar, not the window
        QCOMPARE(storico.T_Dal->giorno(), QDate(2026, 5, 12));
        storico.applicaFiltro();
        QCOMPARE(elencati(storico), tutti.mid(0, LAVORI - 110));

        // Delete: back to "any" at once, and every job is listed again.
        QTest::keyClick(storico.T_Dal, Qt::Key_Delete);
        QCOMPARE(storico.T_Dal->text(), QString());
        QVERIFY(storico.T_Dal->giorno().isNull());
        QTest::keyClick(storico.T_Dal, Qt::Key_Return);
        QCOMPARE(elencati(storico), tutti);
        // From the calendar too.
        QTest::keyClick(storico.T_Al, Qt::Key_F4);
        QVERIFY(storico.T_Al->calendario());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(storico.T_Al->giorno().isValid());
        QTest::keyClick(storico.T_Al, Qt::Key_F4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(storico.T_Al->text(), QString());

        // A text that is no day, or half a day, bounds nothing.
        for (const QString &testo :
             {QStringLiteral("31/02/2026"), QStringLiteral("1"), QStringLiteral("12/5/20261")}) {
            storico.T_Al->clear();
            QTest::keyClicks(storico.T_Al, testo);
            QVERIFY(!storico.T_Al->valido());
            QTest::keyClick(storico.T_Al, Qt::Key_Return);
            QCOMPARE(elencati(storico), tutti);
        }
        // Backspace edits it back into a day.
        storico.T_Al->clear();
        QTest::keyClicks(storico.T_Al, QStringLiteral("02.05.266"));
        QTest::keyClick(storico.T_Al, Qt::Key_Backspace);
        QCOMPARE(storico.T_Al->giorno(), QDate(2026, 5, 2));
        QTest::keyClick(storico.T_Al, Qt::Key_Return);
        QCOMPARE(elencati(storico), tutti.mid(LAVORI - 20)); // to day 2: jobs 1..20
        giroCompleto(true);

        storico.close();
        QVERIFY2(avvisi.avvisi.isEmpty(), qPrintable(avvisi.avvisi.join(u'\n')));
    }

    void filtro_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("dal"); // days after the first; -1: no bound
        QTest::addColumn<int>("al");
        QTest::addColumn<QList<int>>("lavori"); // newest first
        QTest::newRow("brand") << "philips" << 23 << -1 << QList<int>{245, 238, 231};
        QTest::newRow("one day") << "" << 3 << 3 << QList<int>{40, 39, 38, 37, 36, 35, 34, 33, 32, 31};
        QTest::newRow("model and day")
            << "MOD-3" << 0 << 3 << QList<int>{39, 38, 37, 36, 34, 33, 32, 31, 30, 3};
        QTest::newRow("nothing") << "NOKIA" << -1 << -1 << QList<int>{};
    }
    void filtro()
    {
        QFETCH(QString, testo);
        QFETCH(int, dal);
        QFETCH(int, al);
        QFETCH(QList<int>, lavori);
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia(Lingua::Inglese);
        b.contesto().giornale = vardo::FonteGiornale(giornale);
        F_Storico &storico = apriStorico(b.contesto(), nullptr);
        if (dal >= 0)
            storico.T_Dal->impostaGiorno(PRIMO_GIORNO.addDays(dal));
        if (al >= 0)
            storico.T_Al->impostaGiorno(PRIMO_GIORNO.addDays(al));
        storico.T_Cerca->setText(testo);
        storico.applicaFiltro();
        ModelloStorico &m = storico.modello();
        while (m.canFetchMore(QModelIndex()))
            m.fetchMore(QModelIndex());
        QList<int> trovati;
        for (int r = 0; r < m.rowCount(); ++r)
            trovati << int(m.lavoro(r).id);
        QCOMPARE(trovati, lavori);
        QCOMPARE(storico.Et_Stato->text().isEmpty(), !lavori.isEmpty());
        if (lavori.isEmpty())
            QCOMPARE(storico.Et_Stato->text(), QStringLiteral("No job matches the search."));
        storico.close();
    }

    // With a shop's journal, the status line says its state and what is not
    // yet sent, unless the list has something to say itself.
    void statoNegozio_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<int>("server");
        QTest::addColumn<int>("nonInviati");
        QTest::addColumn<QString>("cerca");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("up to date") << Lingua::Inglese.codice() << int(StatoNegozio::Server::Aggiornato) << 0
                                    << ""
                                    << "Shop's journal: up to date";
        QTest::newRow("down, it") << Lingua::Italiano.codice() << int(StatoNegozio::Server::Irraggiungibile)
                                  << 7 << ""
                                  << "Giornale del negozio: non raggiungibile - lavori da inviare: 7";
        QTest::newRow("refused") << Lingua::Inglese.codice() << int(StatoNegozio::Server::Rifiutato) << 2
                                 << ""
                                 << "Shop's journal: refused - jobs not yet sent: 2";
        QTest::newRow("the list first")
            << Lingua::Inglese.codice() << int(StatoNegozio::Server::Aggiornato) << 0 << "NOKIA"
            << "No job matches the search.";
    }
    void statoNegozio()
    {
        QFETCH(QString, lingua);
        QFETCH(int, server);
        QFETCH(int, nonInviati);
        QFETCH(QString, cerca);
        QFETCH(QString, atteso);
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia(Lingua(lingua));
        b.contesto().giornale = vardo::FonteGiornale(giornale);
        b.contesto().statoNegozio = [&] {
            return StatoNegozio{StatoNegozio::Server(server), nonInviati, QStringLiteral("why")};
        };
        F_Storico &storico = apriStorico(b.contesto(), nullptr);
        storico.T_Cerca->setText(cerca);
        storico.applicaFiltro();
        QCOMPARE(storico.Et_Stato->text(), atteso);
        storico.close();
    }

    // A result window opens it too, with its own button in a free place; the
    // sheet saved from a job found in the catalogue names the device type.
    void daRisultatoEPdf()
    {
        // A copy of the journal with one more job, whose brand is markup.
        const QString copia = dati.filePath(QStringLiteral("copia.sqlite"));
        QVERIFY(QFile::copy(giornale, copia));
        {
            GiornaleSqlite g(copia);
            QVERIFY(g.apri());
            Lavoro l = generato(1);
            l.marca = QStringLiteral("<b>ACME</b>");
            l.scritte = {{QStringLiteral("TV"), QStringLiteral("ZV-MARKUP")}};
            QVERIFY(g.registra(l));
        }
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        b.contesto().giornale = vardo::FonteGiornale(copia);
        for (Famiglia quale : FAMIGLIE) {
            FinestraRisultato &r = b.registro().risultato(quale);
            r.show();
            verificaPosto(r);
            r.hide();
        }
        FinestraRisultato &finestra = b.registro().risultato(Famiglia::BestQuarn);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        finestra.findChild<QPushButton *>(QStringLiteral("p_storico"))->click();
        F_Storico *storico = storicoDi(finestra);
        QVERIFY(storico);
        // A brand written as markup shows as written, in its tooltip too.
        storico->T_Cerca->setText(QStringLiteral("ZV-MARKUP"));
        storico->applicaFiltro();
        QCOMPARE(storico->modello().rowCount(), 1);
        const QModelIndex marca = storico->modello().index(0, ModelloStorico::Marca);
        QCOMPARE(marca.data().toString(), QStringLiteral("<b>ACME</b>"));
        QVERIFY(!Qt::mightBeRichText(marca.data(Qt::ToolTipRole).toString()) ||
                marca.data(Qt::ToolTipRole).toString().contains(QStringLiteral("&lt;b&gt;")));

        storico->T_Cerca->setText(QStringLiteral("ZV10245"));
        storico->applicaFiltro();
        QCOMPARE(storico->modello().rowCount(), 1);
        storico->mostraLavoro(0);
        const QString pdf = dati.filePath(QStringLiteral("245.pdf"));
        QVERIFY(storico->salvaPdf(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        const QString testo = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString &atteso : {QStringLiteral("PHILIPS"), QStringLiteral("VR 300"), testoTipo(3),
                                      QStringLiteral("ZV10245"), QStringLiteral("Scheda del lavoro n. 245")})
            QVERIFY2(testo.contains(atteso), qPrintable(atteso + QStringLiteral(" in ") + testo));
        // A device is never written over.
        QVERIFY(!storico->salvaPdf(QStringLiteral("/dev/null")));
        QCOMPARE(b.messaggi.size(), 1);
        storico->close();
    }

    // SALVA PDF proposes the user's documents folder (the home folder when
    // there is none), then the folder last saved in, remembered beside the
    // user's settings for the next window and the next start; after saving
    // the status line names the file, as written.
    void salvaPdfCartella()
    {
        QTemporaryDir casa;
        const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", casa.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        const auto ripristinaAmbiente = qScopeGuard([&] {
            qputenv("HOME", home);
            if (config.isEmpty())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", config);
        });
        ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia();
        b.contesto().giornale = vardo::FonteGiornale(giornale);
        QStringList proposti;
        QString risposta;
        b.contesto().scegliFile = [&](const QString &proposto) {
            proposti << proposto;
            return risposta;
        };
        const auto salva = [&](const QString &file) {
            F_Storico &storico = apriStorico(b.contesto(), nullptr);
            risposta = file;
            storico.p_salva->setFocus();
            QTest::keyClick(storico.p_salva, Qt::Key_Space);
            const QString stato = storico.Et_Stato->text();
            storico.close();
            return stato;
        };
        const QString nome = QStringLiteral("/scheda-lavoro-%1.pdf").arg(LAVORI);

        // Cancelled: nothing written, nothing said.
        QCOMPARE(salva(QString()), QString());
        QCOMPARE(proposti.last(), casa.path() + nome); // no documents folder
        QVERIFY(QDir(casa.path()).mkdir(QStringLiteral("Documents")));
        salva(QString());
        QCOMPARE(proposti.last(), casa.path() + QStringLiteral("/Documents") + nome);

        QVERIFY(QDir(casa.path()).mkdir(QStringLiteral("a <b>cartella")));
        const QString file = casa.filePath(QStringLiteral("a <b>cartella/lavoro.pdf"));
        QCOMPARE(salva(file), QStringLiteral("Scheda salvata in ") + file);
        QVERIFY(QFileInfo(file).size() > 0);
        QVERIFY(b.messaggi.isEmpty());
        // The label shows the name as written, never as markup.
        {
            F_Storico &storico = apriStorico(b.contesto(), nullptr);
            QCOMPARE(storico.Et_Stato->textFormat(), Qt::PlainText);
            storico.close();
        }
        salva(QString());
        QCOMPARE(proposti.last(), casa.filePath(QStringLiteral("a <b>cartella")) + nome);
        // Kept for the next start, and the user's own settings file untouched.
        {
            Contesto altro;
            altro.fileUtente = b.contesto().fileUtente;
            QCOMPARE(cartellaPdf(altro), casa.filePath(QStringLiteral("a <b>cartella")));
            QVERIFY(!QFileInfo::exists(b.contesto().fileUtente));
        }
        // A folder that went away: the documents folder again.
        QVERIFY(QDir(casa.filePath(QStringLiteral("a <b>cartella"))).removeRecursively());
        salva(QString());
        QCOMPARE(proposti.last(), casa.path() + QStringLiteral("/Documents") + nome);
    }

    // Journals the window cannot list are told, in the window's language,
    // and stay exactly as they were (a missing one is not created).
    // A journal with a page zeroed inside: every job of it listed once,
    // newest first, the records that cannot be read as one row that says
    // so, never as jobs; the status says the journal is damaged, the row
    // has no sheet and nothing to restore, and the file stays as it was.
    void giornaleDanneggiatoInParte()
    {
        QTemporaryDir d;
        const QString file = d.filePath(QStringLiteral("g.sqlite"));
        QVERIFY(scriviGiornale(file, 400));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(f.size() / 2 / 4096 * 4096));
            f.write(QByteArray(4096, '\0'));
        }
        const QByteArray prima = impronta(file);
        {
            GiornaleSqlite g(file);
            QCOMPARE(g.apriInLettura(), Giornale::Lettura::Pronto);
            ModelloStorico m(Lingua::Inglese);
            m.imposta(&g);
            while (m.canFetchMore(QModelIndex()))
                m.fetchMore(QModelIndex());
            QVERIFY(m.errore().isEmpty());
            int sani = 0, guasti = 0;
            qint64 ultimo = 401;
            for (int r = 0; r < m.rowCount(); ++r) {
                const Lavoro &l = m.lavoro(r);
                QVERIFY2(l.id < ultimo, qPrintable(QString::number(l.id)));
                ultimo = l.id;
                const QString marca = m.data(m.index(r, ModelloStorico::Marca)).toString();
                if (l.illeggibile.isEmpty()) {
                    ++sani;
                    QCOMPARE(l.modello, generato(int(l.id)).modello);
                } else {
                    ++guasti;
                    QCOMPARE(marca, QStringLiteral("job that cannot be read (damaged journal)"));
                    QCOMPARE(m.data(m.index(r, ModelloStorico::Esito)).toString(), QStringLiteral("\u2014"));
                }
            }
            QVERIFY(guasti >= 1);
            QVERIFY(sani > 300 && sani < 400);
        }
        QCOMPARE(impronta(file), prima);
    }

    void giornaliNonElencabili_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("stato");
        QTest::newRow("missing, it") << "mancante" << Lingua::Italiano.codice()
                                     << "Nessun lavoro registrato: il giornale dei lavori non esiste ancora.";
        QTest::newRow("missing, en") << "mancante" << Lingua::Inglese.codice()
                                     << "No job recorded: there is no job journal yet.";
        QTest::newRow("empty, it") << "vuoto" << Lingua::Italiano.codice()
                                   << "Il giornale dei lavori non contiene ancora nessun lavoro.";
        QTest::newRow("no jobs, en") << "senza lavori" << Lingua::Inglese.codice()
                                     << "The job journal holds no job yet.";
        QTest::newRow("newer, en")
            << "nuovo" << Lingua::Inglese.codice()
            << "The job journal was written by a newer version of Vardo: it is neither read "
               "nor changed.";
        QTest::newRow("locked, it")
            << "bloccato" << Lingua::Italiano.codice()
            << "Il giornale dei lavori \u00e8 in uso da un altro programma: riprovare tra "
               "poco (F5).";
        QTest::newRow("damaged, en") << "danneggiato" << Lingua::Inglese.codice()
                                     << "The job journal is damaged and cannot be read; it was not changed.";
    }
    void giornaliNonElencabili()
    {
        QFETCH(QString, caso);
        QFETCH(QString, lingua);
        QFETCH(QString, stato);
        QTemporaryDir d;
        const QString file = d.filePath(QStringLiteral("g.sqlite"));
        std::optional<QSqlDatabase> detentore;
        QByteArray prima;
        if (caso == QLatin1String("vuoto")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (caso == QLatin1String("danneggiato")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("not a journal\n").repeated(200));
        } else if (caso != QLatin1String("mancante")) {
            QVERIFY(scriviGiornale(file, caso == QLatin1String("senza lavori") ? 0 : 3));
            // Taken before the lock: closing any descriptor of the file
            // drops the locks this process holds on it.
            prima = impronta(file);
            detentore = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altro"));
            detentore->setDatabaseName(file);
            QVERIFY(detentore->open());
            QSqlQuery q(*detentore);
            if (caso == QLatin1String("nuovo")) {
                QVERIFY(q.exec(
                    QStringLiteral("PRAGMA user_version = %1").arg(GiornaleSqlite::VERSIONE_SCHEMA + 1)));
                QVERIFY(q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
            } else if (caso == QLatin1String("bloccato")) {
                QVERIFY(q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
                QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
                QVERIFY(q.exec(QStringLiteral("DELETE FROM lavori")));
            }
        }
        if (caso != QLatin1String("bloccato"))
            prima = impronta(file);
        {
            ProgrammaDiProva b;
            QVERIFY(b.scriviCatalogo());
            b.avvia(Lingua(lingua));
            b.contesto().giornale = vardo::FonteGiornale(file);
            F_Storico &storico = apriStorico(b.contesto(), nullptr);
            QCOMPARE(storico.Et_Stato->text(), stato);
            QCOMPARE(storico.modello().rowCount(), 0);
            storico.close();
        }
        if (detentore) {
            QSqlQuery(*detentore).exec(QStringLiteral("ROLLBACK"));
            detentore->close();
            detentore.reset();
            QSqlDatabase::removeDatabase(QStringLiteral("altro"));
        }
        QCOMPARE(QFileInfo::exists(file), caso != QLatin1String("mancante"));
        if (caso != QLatin1String("bloccato"))
            QCOMPARE(impronta(file), prima);
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".damaged")));
        QCOMPARE(QDir(d.path()).entryList({QStringLiteral("*damaged*")}, QDir::Files).size(), 0);
    }
};

QTEST_MAIN(TestStorico)
#include "test_storico.moc"
