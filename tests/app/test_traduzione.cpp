// The English interface is English: every text the sources mark for
// translation has its English, and a walk through every window (and the
// messages and status lines met on the way) in English finds none of the
// interface's Italian-only texts. The numbered texts keep their own table.

#include "support/ProgrammaDiProva.h"

#include "app/Aiuto.h"
#include "common/Traduzione.h"
#include "controls/ComboSemplice.h"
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

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using vardo::Famiglia;
using Comando = vardo::FinestraRisultato::Comando;
using vardo::EtichettaPiano;

namespace
{

// Texts of the Italian interface that have no place in the English one.
const QStringList ITALIANO = {"Telecomandi Universali",
                              "Versione Italiana",
                              "TUTTE LE MARCHE",
                              "Caratteristiche Tecniche",
                              "Selezionare",
                              "Non Disponibile",
                              "Non Disp.",
                              "Clikka",
                              "TELECOMANDI ORIGINALI",
                              "Luce Rossa",
                              "Luce Verde",
                              "COMMERCIALIZZA",
                              "SELEZIONE MARCA",
                              "INSERIRE MODELLO",
                              "Devi selezionare",
                              "TELEVISORE",
                              "Programmazione",
                              "Lettura",
                              "Sincronizzazione",
                              "Se il modello che cerchi",
                              "Per la Marca",
                              "Nessuno",
                              "MODALITA'",
                              "ATTENZIONE",
                              "Inserire",
                              "Puoi inserire",
                              "supportato",
                              "Commutazione",
                              "BANCHI DI MEMORIA",
                              "ISTRUZIONI",
                              "AGGIORNAMENTO",
                              "Indietro",
                              "Avanti"};

// Every text a window shows or tells: captions, buttons, list lines, its
// title, tooltips and what a screen reader says.
QStringList testi(QWidget *finestra)
{
    QStringList tutti{finestra->windowTitle()};
    QList<QWidget *> controlli = finestra->findChildren<QWidget *>();
    controlli << finestra;
    for (QWidget *w : controlli) {
        if (!w->isVisibleTo(finestra) && w != finestra)
            continue;
        tutti << w->toolTip() << w->accessibleName() << w->accessibleDescription();
        if (auto *e = qobject_cast<QLabel *>(w))
            tutti << e->text();
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            tutti << b->text();
        if (auto *l = qobject_cast<QListWidget *>(w))
            for (int i = 0; i < l->count(); ++i)
                tutti << l->item(i)->text();
    }
    return tutti;
}

QString italianoIn(const QStringList &testi)
{
    for (const QString &t : testi)
        for (const QString &i : ITALIANO)
            if (t.contains(i))
                return t;
    return {};
}

} // namespace

class TestTraduzione : public QObject
{
    Q_OBJECT
private slots:
    void finestreInInglese()
    {
        prova::ProgrammaDiProva b;
        QImage figura(300, 300, QImage::Format_RGB32);
        figura.fill(Qt::darkGray);
        QDir().mkpath(b.percorso(QStringLiteral("img")));
        figura.save(b.percorso(QStringLiteral("img/akai.jpg")), "PNG");
        for (const char *nome : {"Files/ZV123.new", "Files/ZV123.dat", "Files/ZV123.mic"})
            QVERIFY(b.scriviFile(QString::fromLatin1(nome),
                                 QByteArray("ZV123 TV").leftJustified(25, ' ') + QByteArray(120, '\x21')));
        QVERIFY(b.scriviCatalogo());
        b.avvia(vardo::Lingua::Inglese);
        vardo::Simulatore simulatore(2);
        vardo::RegistroFinestre &r = b.registro();
        r.gruppoRisultati().impostaSorgente(std::make_unique<vardo::SorgenteFissa>(simulatore));

        QList<QWidget *> finestre{&b.principale(), &r.indice(), &r.vistaTelecomandi()};
        for (vardo::Gamma g : {vardo::Gamma::BestQuarn, vardo::Gamma::NewQuarn, vardo::Gamma::FullQuarn,
                               vardo::Gamma::BestVintra, vardo::Gamma::NewVintra}) {
            r.scheda(g).mostra(&r.vistaTelecomandi());
            finestre << &r.scheda(g);
        }
        vardo::F_Sel_Marche &marche = r.selMarche();
        marche.show();
        finestre << &marche;
        // A search without a brand: the message of the brand window.
        marche.Lista_Marche->setListIndex(-1);
        marche.Avvia_Ricerca();
        // A model that is nowhere: the message with the support number.
        marche.Lista_Marche->setListIndex(1);
        marche.Sel_Modello->setText(QStringLiteral("ZZZ"));
        marche.Avvia_Ricerca();
        QVERIFY(!b.messaggi.isEmpty() &&
                b.messaggi.last().startsWith(QStringLiteral("Your model is not listed")));
        // AKAI: a television with a code, and a picture.
        marche.Lista_Marche->setListIndex(1);
        marche.Avvia_Ricerca();
        vardo::F_Sel_Modelli &modelli = r.selModelli();
        finestre << &modelli;
        modelli.Apri_Risultato(true);
        for (Famiglia f : vardo::FAMIGLIE)
            finestre << &r.risultato(f);

        // A result window at work: no box ticked, a typed code too long, a
        // tick and PROGRAMMA, then LEGGI.
        vardo::FinestraRisultato &modello = r.risultato(Famiglia::BestQuarn);
        modello.show();
        modello.pulsanteComando(Comando::Programma)->click();
        modello.casella(vardo::Sezione::TV)->click();
        QVERIFY(modello.casella(vardo::Sezione::TV)->isChecked());
        QString stati;
        modello.pulsanteComando(Comando::Programma)->click();
        stati += modello.rigaStato()->text() + QLatin1Char('\n');
        QCOMPARE(modello.rigaStato()->text(),
                 QStringLiteral(
                     "Programming completed successfully\r\nVerified: the remote holds what was written"));
        modello.pulsanteComando(Comando::Leggi)->click();
        stati += modello.rigaStato()->text();
        QCOMPARE(modello.rigaStato()->text(), QStringLiteral("Reading completed successfully"));
        // A family the model does not go into.
        r.risultato(Famiglia::Vintra);
        b.contesto().stato.Vintra_Supportato = false;
        emit modello.pulsanteFamiglia(Famiglia::Vintra)->clic();

        r.immagini().apri(0);
        if (vardo::F_Sfoglia_Img *sfoglia = r.immagini().sfoglia()) {
            finestre << sfoglia;
            emit sfoglia->dettaglioRichiesto(0);
            finestre << r.immagini().dettaglio();
        }
        for (vardo::Aiuto a : {vardo::Aiuto::SelMarche, vardo::Aiuto::SelModello, vardo::Aiuto::Modello,
                               vardo::Aiuto::Sfoglia}) {
            r.mostraAiuto(a);
            finestre << r.aiuto(a);
        }

        QCOMPARE(r.indice().windowTitle(), QStringLiteral("VARDO - Universal Remote Controls"));
        QVERIFY(testi(&marche).contains(QStringLiteral("(ALL BRANDS)")));
        QCOMPARE(modello.etichettaRisultato(EtichettaPiano::Et_Tipo)->text(), QStringLiteral("TELEVISION"));
        for (QWidget *finestra : finestre) {
            QVERIFY(finestra);
            const QString trovato = italianoIn(testi(finestra));
            QVERIFY2(trovato.isEmpty(), qPrintable(finestra->objectName() + QStringLiteral(": ") + trovato));
        }
        QVERIFY(b.messaggi.size() >= 3);
        const QString messaggio = italianoIn(b.messaggi + b.titoli);
        QVERIFY2(messaggio.isEmpty(), qPrintable(messaggio));
        QVERIFY2(italianoIn({stati}).isEmpty(), qPrintable(stati));
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }

    // The same walk in Italian shows the Italian texts: the list is not
    // one that nothing could ever match.
    void finestreInItaliano()
    {
        prova::ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia(vardo::Lingua::Italiano);
        vardo::RegistroFinestre &r = b.registro();
        QStringList tutti = testi(&b.principale()) + testi(&r.indice()) + testi(&r.selMarche());
        r.scheda(vardo::Gamma::BestQuarn).mostra();
        tutti += testi(&r.scheda(vardo::Gamma::BestQuarn));
        QVERIFY(!italianoIn(tutti).isEmpty());
        QVERIFY(tutti.contains(QStringLiteral("(TUTTE LE MARCHE)")));
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }
};

QTEST_MAIN(TestTraduzione)
#include "test_traduzione.moc"
