#include "../app/support/ProgrammaDiProva.h"
#include "../controls/support/SuggerimentoLetto.h"

#include "app/Impostazioni.h"
#include "controls/ComboSemplice.h"
#include "controls/TestoSemplice.h"
#include "screens/DettaglioImmagine.h"
#include "screens/FinestraRisultato.h"
#include "screens/Indice.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/SfogliaImmagini.h"

#include <QImage>
#include <QLabel>
#include <QSettings>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

using prova::ProgrammaDiProva;
using vardo::EtichettaPiano;

namespace
{

// A program whose catalogue, picture codes and settings all hold testo: one
// brand with a model (testo and a digit) and a picture entry.
class ProgrammaOstile
{
public:
    explicit ProgrammaOstile(const QString &testo)
    {
        {
            QSettings impostazioni(b.percorso("vardo.ini"), QSettings::IniFormat);
            impostazioni.setValue(vardo::chiavi::ASSISTENZA, testo);
            impostazioni.setValue(vardo::chiavi::AZIENDA, testo);
        }
        vardo::VoceCatalogo foto = prova::immagine(testo, "a.jpg");
        foto.Telecomando = testo;
        // The model keeps a digit, so that the search, which matches the
        // upper-case letters and digits of a model, finds it.
        QVERIFY(b.scriviCatalogo({prova::voce(testo, testo + u'9', 1, "R1", "123", "456"), foto}));
        QVERIFY(QDir(b.cartella.path()).mkdir("img"));
        b.avvia();
        QVERIFY(b.principale().Var_Carica);
    }

    // Searches the brand, resolves its model and shows every window that
    // took a text, so that each one lays out and draws its labels.
    void percorri()
    {
        vardo::F_Sel_Marche &marche = b.registro().selMarche();
        marche.show();
        marche.Lista_Marche->setListIndex(1);
        marche.Avvia_Ricerca();
        vardo::F_Sel_Modelli &modelli = b.registro().selModelli();
        (void)modelli.grab();
        modelli.Apri_Risultato(true);
        for (vardo::Famiglia quale : vardo::FAMIGLIE)
            (void)b.registro().risultato(quale).grab();
        (void)b.registro().indice().grab();
    }

    ProgrammaDiProva b;
};

void controllaEtichetta(const QLabel *etichetta, const QString &atteso)
{
    QVERIFY(etichetta);
    QCOMPARE(etichetta->text(), atteso);
    QCOMPARE(etichetta->textFormat(), Qt::PlainText);
}

} // namespace

class TestTestoSemplice : public QObject
{
    Q_OBJECT

private slots:
    void testiOstili_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::newRow("bold, underlined") << QStringLiteral("<b><u>ACME</u></b>");
        QTest::newRow("heading") << QStringLiteral("<h1>x</h1>");
        QTest::newRow("image of an endless file") << QStringLiteral("<img src=\"/dev/zero\">");
        QTest::newRow("entity") << QStringLiteral("&amp;");
    }

    // Every label and tooltip that shows such a text shows it as written.
    void testiOstili()
    {
        QFETCH(QString, testo);
        ProgrammaOstile p(testo);
        if (QTest::currentTestFailed())
            return;
        p.percorri();
        ProgrammaDiProva &b = p.b;

        controllaEtichetta(b.registro().selMarche().Numero_Assistenza, testo);
        controllaEtichetta(b.registro().indice().Descrizione, vardo::descrizioneIndice(testo));
        controllaEtichetta(b.registro().selModelli().Et_Marca, testo);
        for (vardo::Famiglia quale : vardo::FAMIGLIE) {
            vardo::FinestraRisultato &finestra = b.registro().risultato(quale);
            controllaEtichetta(finestra.etichettaRisultato(EtichettaPiano::Et_Marca), testo);
            controllaEtichetta(finestra.etichettaRisultato(EtichettaPiano::Et_Modello), testo + u'9');
        }
        if (QTest::currentTestFailed())
            return;

        vardo::ImmaginiMarca &immagini = b.registro().immagini();
        immagini.apri(0);
        vardo::F_Sfoglia_Img *sfoglia = immagini.sfoglia();
        QVERIFY(sfoglia);
        controllaEtichetta(sfoglia->Et_Marca, QStringLiteral("TELECOMANDI ORIGINALI   ") + testo);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(sfoglia->Img.size(), std::size_t(1));
        QCOMPARE(prova::suggerimentoLetto(sfoglia->Img[0]->toolTip()), testo + u';');
        emit sfoglia->dettaglioRichiesto(0);
        QVERIFY(immagini.dettaglio());
        QCOMPARE(prova::suggerimentoLetto(immagini.dettaglio()->Immagine->toolTip()), testo + u';');
        immagini.dettaglio()->hide();
    }

    // Tooltips that Qt already shows as written stay exactly as they were.
    void suggerimentiComuni_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::newRow("codes") << QStringLiteral("ZV-123; PIRM-45;");
        QTest::newRow("runs of spaces") << QStringLiteral("A  B   C");
        QTest::newRow("a lone angle bracket") << QStringLiteral("TV < 5");
    }
    void suggerimentiComuni()
    {
        QFETCH(QString, testo);
        QCOMPARE(vardo::suggerimentoSemplice(testo), testo);
    }

    // A brand that names a picture file must not make the windows read it.
    void nessunaImmagineCaricata()
    {
#ifdef Q_OS_LINUX
        // A relative name, so that the brand fits its 25 characters: rich
        // text would look for it in the working folder.
        QTemporaryDir cartella;
        const QString prima = QDir::currentPath();
        QVERIFY(QDir::setCurrent(cartella.path()));
        const QString file = QDir(cartella.path()).filePath("v.png");
        QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(file));
        const int osservatore = inotify_init1(IN_NONBLOCK);
        QVERIFY(osservatore >= 0);
        QVERIFY(inotify_add_watch(osservatore, QFile::encodeName(file).constData(), IN_OPEN | IN_ACCESS) >=
                0);

        {
            ProgrammaOstile p(QStringLiteral("<img src=\"v.png\">"));
            if (!QTest::currentTestFailed())
                p.percorri();
        }
        char eventi[4096];
        const ssize_t letti = read(osservatore, eventi, sizeof eventi);
        close(osservatore);
        QDir::setCurrent(prima);
        QCOMPARE(letti, ssize_t(-1)); // nothing to read: the file was never opened
#else
        QSKIP("watches file access with inotify");
#endif
    }
};

QTEST_MAIN(TestTestoSemplice)
#include "test_testo_semplice.moc"
