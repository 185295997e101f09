// Every text the program shows goes through its translation. In the tests'
// pseudo-language every translated text reads ⟦...~~⟧: a walk through every
// window (the screenshot walk, and the messages met on the way) and the
// English walk of the windows at work find no text left outside those
// brackets but data. Data is what the program did not write: the catalogue's
// brand, model, remote and picture names, the names of the program and of the
// maker's ranges, the
// settings' company, support number and addresses, the section names and the
// data files' prefix; digits and
// punctuation, and single letters, are not words. Qt's own dialogs speak the
// interface's language too.

#include "support/ProgrammaDiProva.h"

#include "app/Aiuto.h"
#include "app/Schermate.h"
#include "common/Traduzione.h"
#include "controls/ComboSemplice.h"
#include "programmer/InterfacciaTesto.h"
#include "programmer/Programmatore.h"
#include "programmer/Simulatore.h"
#include "screens/DettaglioImmagine.h"
#include "screens/FinestraRisultato.h"
#include "screens/GruppoRisultati.h"
#include "screens/SchedeTecniche.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/SfogliaImmagini.h"
#include "screens/SorgenteProgrammatore.h"
#include "screens/Storico.h"
#include "screens/VistaTelecomandi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using vardo::Famiglia;
using Comando = vardo::FinestraRisultato::Comando;
using vardo::EtichettaPiano;

namespace
{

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
    tutti.removeAll(QString());
    return tutti;
}

const QString APERTA = QStringLiteral("\u27E6");
const QString CHIUSA = QStringLiteral("\u27E7");

// The words of data texts, in capitals.
struct Dati {
    QSet<QString> parole;

    void aggiungi(const QString &testo)
    {
        static const QRegularExpression parola(QStringLiteral("\\p{L}+"));
        for (auto m = parola.globalMatch(testo); m.hasNext();)
            parole.insert(m.next().captured().toUpper());
    }

    explicit Dati(const vardo::Contesto &contesto)
    {
        const vardo::Rudarivu &c = contesto.catalogo;
        for (qint32 i = 0; i < c.N(); ++i) {
            aggiungi(c.Marca(i));
            aggiungi(c.Modello(i));
            aggiungi(c.Telecomando(i));
            aggiungi(c.Nome_Immagine(i));
        }
        aggiungi(contesto.impostazioni.nomeAzienda);
        aggiungi(contesto.impostazioni.numeroAssistenza);
        aggiungi(contesto.impostazioni.indirizzoAggiornamenti);
        for (vardo::Sezione s : vardo::SEZIONI)
            aggiungi(vardo::nomeSezione(s));
        aggiungi(vardo::PREFISSO_FILE_DATI);
        // The maker's five ranges of remotes, named as they are sold.
        for (const char *gamma :
             {"BestQuarn", "NewQuarn", "FullQuarn", "BestVintra", "NewVintra", "Quarn", "Vintra"})
            aggiungi(QString::fromLatin1(gamma));
        // The program's own name, and the Vintra windows' DTT/SAT section.
        aggiungi(vardo::TITOLO_APPLICAZIONE);
        aggiungi(QStringLiteral("DTT"));
    }

    // The first word of testo outside the brackets that is not data, with
    // the text it stands in; empty when there is none.
    QString fuggito(const QString &testo) const
    {
        QString fuori;
        int profondita = 0;
        for (const QChar c : testo) {
            if (c == APERTA[0])
                ++profondita;
            else if (c == CHIUSA[0])
                profondita = std::max(0, profondita - 1);
            else if (profondita == 0)
                fuori += c;
        }
        static const QRegularExpression parola(QStringLiteral("\\p{L}{2,}"));
        for (auto m = parola.globalMatch(fuori); m.hasNext();) {
            const QString p = m.next().captured();
            if (!parole.contains(p.toUpper()))
                return QStringLiteral("\"%1\" in \"%2\"").arg(p, testo);
        }
        return {};
    }
};

const vardo::Lingua PSEUDOLINGUA{QStringLiteral("zz")};

} // namespace

class TestTraduzione : public QObject
{
    Q_OBJECT
private slots:
    // Every window of the screenshot walk, as it is saved, and every
    // message on the way, in the pseudo-language.
    void ogniSchermata()
    {
        QTemporaryDir utente;
        QTemporaryDir cartella;
        vardo::OpzioniAvvio opzioni;
        opzioni.cartellaProgramma = QStringLiteral(VARDO_PROGRAM_DIR);
        opzioni.fileUtente = QDir(utente.path()).filePath(QStringLiteral("vardo.ini"));
        opzioni.cartellaDesktop = QString();
        opzioni.lingua = PSEUDOLINGUA;
        vardo::Applicazione programma(opzioni);
        programma.contesto().osservaMessaggi = [](const QString &, const QString &) {};
        programma.contesto().osservaApertura = [](const QUrl &) {};
        programma.avvia();
        QCoreApplication::processEvents();
        QVERIFY(programma.contesto().catalogo.N() > 0);
        const Dati dati(programma.contesto());
        QStringList fuggiti;
        QStringList viste;
        const bool ok = vardo::Salva_Schermate(
            programma, cartella.path(),
            [&](QWidget &finestra, const QString &nome) {
                viste << nome;
                // Made up names as long as the catalogue allows, to see that they fit.
                if (nome == QLatin1String("F_Modello_testi_lunghi"))
                    return;
                for (const QString &t : testi(&finestra))
                    if (const QString f = dati.fuggito(t); !f.isEmpty())
                        fuggiti << nome + QStringLiteral(": ") + f;
            },
            [&](const QString &testo, const QString &titolo) {
                for (const QString &t : {testo, titolo})
                    if (const QString f = dati.fuggito(t); !f.isEmpty())
                        fuggiti << QStringLiteral("message: ") + f;
            });
        QVERIFY(ok);
        for (const char *nome : {"F_Main", "F_Index", "F_Sel_Marche", "F_Sel_Modelli", "F_Modello",
                                 "F_Modello_programmata", "F_Storico", "F_Sfoglia_Img", "F_Img"})
            QVERIFY2(viste.contains(QLatin1String(nome)), nome);
        fuggiti.removeDuplicates();
        QVERIFY2(fuggiti.isEmpty(), qPrintable(fuggiti.join(u'\n')));
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }

    // What the English interface showed in Italian: the history window's
    // title, the function-scheme buttons' tooltip and PROGRAMMA's status
    // lines, block by block.
    void ingleseDoveEraItaliano()
    {
        prova::ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia(vardo::Lingua::Inglese);
        vardo::RegistroFinestre &r = b.registro();
        QCOMPARE(r.vistaTelecomandi().c_Funzioni->toolTip(),
                 QStringLiteral("Shows where the functions of the original remote controls are on the Vardo "
                                "remote controls"));
        QCOMPARE(r.vistaTelecomandi().c_Funzioni2->toolTip(), r.vistaTelecomandi().c_Funzioni->toolTip());
        QTemporaryDir giornale;
        b.contesto().giornale =
            vardo::FonteGiornale(QDir(giornale.path()).filePath(QStringLiteral("g.sqlite")));
        vardo::F_Storico &storico = vardo::apriStorico(b.contesto(), &b.principale());
        QCOMPARE(storico.windowTitle(), QStringLiteral("VARDO - Universal Remote Controls - JOB HISTORY"));
        storico.close();

        QTemporaryDir cartella;
        for (const char *nome : {"ZV123.new", "ZV123.dat", "ZV123.mic"}) {
            QFile file(QDir(cartella.path()).filePath(QString::fromLatin1(nome)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("ZV123").leftJustified(25, ' ') + QByteArray(120, '\x11'));
        }
        vardo::Simulatore simulatore(2);
        bool annulla = false;
        vardo::Selezione sezioni;
        sezioni[0] = {QStringLiteral("123"), true};
        vardo::InterfacciaTesto ui;
        QCOMPARE(vardo::programmaTelecomando(simulatore, ui, annulla, sezioni, cartella.path(),
                                             vardo::Lingua::Inglese),
                 vardo::Esito::Successo);
        const QStringList stati = ui.storiaStato();
        QVERIFY2(stati.contains(QStringLiteral("Erasing block 1 in progress")), qPrintable(stati.join(u'|')));
        QVERIFY2(stati.contains(QStringLiteral("Programming block 1 in progress")),
                 qPrintable(stati.join(u'|')));
        for (const QString &stato : stati)
            QVERIFY2(!stato.contains(QStringLiteral(" in corso")), qPrintable(stato));
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }

    // Qt's own buttons and dialogs speak the interface's language.
    void dialoghiDiQt_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("si");
        QTest::addColumn<QString>("annulla");
        QTest::newRow("Italian") << "it" << QStringLiteral("&Sì") << QStringLiteral("Annulla");
        QTest::newRow("English") << "en" << QStringLiteral("&Yes") << QStringLiteral("Cancel");
    }
    void dialoghiDiQt()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, si);
        QFETCH(QString, annulla);
        QVERIFY(vardo::impostaTraduzione(vardo::Lingua(lingua)));
        QDialogButtonBox pulsanti(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
        QCOMPARE(pulsanti.button(QDialogButtonBox::Yes)->text(), si);
        QCOMPARE(pulsanti.button(QDialogButtonBox::Cancel)->text(), annulla);
        QVERIFY(!vardo::impostaTraduzione(vardo::Lingua(QStringLiteral("xx"))));
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::Yes).buttons().first()->text(), si);
        QVERIFY(vardo::impostaTraduzione(vardo::Lingua::Italiano));
    }

    // The windows at work, in the pseudo-language: a search that finds
    // nothing, one without a brand, a result window with PROGRAMMA and LEGGI,
    // the picture browser and the help windows.
    void finestreAlLavoro()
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
        b.avvia(PSEUDOLINGUA);
        QVERIFY(vardo::lingueDisponibili().contains(PSEUDOLINGUA.codice()));
        const Dati dati(b.contesto());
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
                b.messaggi.last().startsWith(APERTA + QStringLiteral("Il tuo modello")));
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
        QVERIFY2(modello.rigaStato()->text().startsWith(APERTA + QStringLiteral("Programmazione eseguita")),
                 qPrintable(modello.rigaStato()->text()));
        modello.pulsanteComando(Comando::Leggi)->click();
        stati += modello.rigaStato()->text();
        QVERIFY2(modello.rigaStato()->text().startsWith(APERTA + QStringLiteral("Lettura effettuata")),
                 qPrintable(modello.rigaStato()->text()));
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

        const QStringList righeMarche = testi(&marche);
        QVERIFY(std::any_of(righeMarche.begin(), righeMarche.end(), [](const QString &t) {
            return t.startsWith(APERTA + QStringLiteral("(TUTTE LE MARCHE)~~")) && t.endsWith(CHIUSA);
        }));
        QStringList fuggiti;
        for (QWidget *finestra : finestre) {
            QVERIFY(finestra);
            for (const QString &t : testi(finestra))
                if (const QString f = dati.fuggito(t); !f.isEmpty())
                    fuggiti << finestra->objectName() + QStringLiteral(": ") + f;
        }
        QVERIFY(b.messaggi.size() >= 3);
        for (const QString &t : b.messaggi + b.titoli + stati.split(u'\n'))
            if (const QString f = dati.fuggito(t); !f.isEmpty())
                fuggiti << QStringLiteral("message or status: ") + f;
        QVERIFY2(fuggiti.isEmpty(), qPrintable(fuggiti.join(u'\n')));
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }

    // In Italian the program shows its texts as written, and in English
    // their translation.
    void lingueVere()
    {
        prova::ProgrammaDiProva b;
        QVERIFY(b.scriviCatalogo());
        b.avvia(vardo::Lingua::Italiano);
        QVERIFY(testi(&b.registro().selMarche()).contains(QStringLiteral("(TUTTE LE MARCHE)")));
        QCOMPARE(b.registro().indice().windowTitle(), QStringLiteral("VARDO - Telecomandi Universali"));
        prova::ProgrammaDiProva e;
        QVERIFY(e.scriviCatalogo());
        e.avvia(vardo::Lingua::Inglese);
        QVERIFY(testi(&e.registro().selMarche()).contains(QStringLiteral("(ALL BRANDS)")));
        QCOMPARE(e.registro().indice().windowTitle(), QStringLiteral("VARDO - Universal Remote Controls"));
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }
};

// The widgets need a QApplication, which the guiless form of this macro would not create.
QTEST_MAIN(TestTraduzione)
#include "test_traduzione.moc"
