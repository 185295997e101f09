// The history window's STAMPA with a person at the print dialog: the dialog
// is accepted as it comes up, on the system's default queue. Run by
// prova-stampa.sh, which starts the print scheduler and reads back what the
// queue printed; the window's own PDF of the same job is saved beside it.
//
//   VARDO_PROVA_GIORNALE  the journal whose first listed job is printed
//   VARDO_PROVA_PDF       where the window's PDF of that job is saved
#include "app/support/ProgrammaDiProva.h"

#include "screens/ModelloStorico.h"
#include "screens/Storico.h"

#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

using namespace vardo;

class StampaFinestra : public QObject
{
    Q_OBJECT

private slots:
    void stampaDalDialogo()
    {
        const QString giornale = qEnvironmentVariable("VARDO_PROVA_GIORNALE");
        const QString pdf = qEnvironmentVariable("VARDO_PROVA_PDF");
        if (giornale.isEmpty() || pdf.isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            QSKIP("run by prova-stampa.sh, which starts the print scheduler");
        prova::ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia(Lingua::Inglese);
        b.contesto().giornale = FonteGiornale(giornale);
        F_Storico &storico = apriStorico(b.contesto(), nullptr);
        QVERIFY(storico.modello().rowCount() > 0);
        storico.mostraLavoro(0);
        QVERIFY(storico.lavoroMostrato());
        QVERIFY(storico.salvaPdf(pdf));
        QVERIFY2(storico.p_stampa, "built without Qt's printing support");

        int dialoghi = 0;
        QTimer accetta;
        accetta.setInterval(50);
        connect(&accetta, &QTimer::timeout, this, [&] {
            if (auto *d = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                ++dialoghi;
                d->accept();
            }
        });
        accetta.start();
        storico.p_stampa->click();
        accetta.stop();
        QCOMPARE(dialoghi, 1);
        storico.close();
    }
};

QTEST_MAIN(StampaFinestra)
#include "stampa_finestra.moc"
