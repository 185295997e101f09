#include "catalogue/Immagini.h"

#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <iterator>

using namespace vardo;

namespace
{

// ---- Layout helpers ----

// "p@left,top" for every placed picture, in placing order.
QString collocazioni(const PaginaMiniature &esito)
{
    // The pictures keep their placing order in the text, so a comparison fails on a wrong order as
    // well as on a wrong position.
    QStringList r;
    for (const Collocazione &c : esito.collocate)
        r << QStringLiteral("%1@%2,%3").arg(c.immagine).arg(c.left).arg(c.top);
    return r.join(u' ');
}

QList<Miniatura> uguali(int quante, double larghezza, double altezza)
{
    // The last field is false because these thumbnails do have a file name.
    return QList<Miniatura>(quante, Miniatura{larghezza, altezza, false});
}

// An ordinary window frame around the browser's 9495 x 6825 client area.
constexpr double FW = 9495 + 2 * 60;
// The sums give 9615 for FW and 7275 for FH, the numbers to use when working out the expected
// layouts below.
constexpr double FH = 6825 + 2 * 60 + 330;

// ---- Plan helpers ----

// The windows in the order the expected lines below list them.
int posto(Famiglia f)
{
    // A family passed here must be in ordine. For one that is not, std::find stops at the end and
    // the result is 5, which is no valid index into the names below.
    static const Famiglia ordine[] = {Famiglia::Modello, Famiglia::NewQuarn, Famiglia::BestQuarn,
                                      Famiglia::Vintra, Famiglia::BestVintra};
    return int(std::find(std::begin(ordine), std::end(ordine), f) - std::begin(ordine));
}
QString nome(Famiglia f)
{
    static const char *nomi[] = {"M", "NQ", "BQ", "V", "BV"};
    return QString::fromLatin1(nomi[posto(f)]);
}
QString nome(Sezione s)
{
    // Indexed by the enumerator's own value, so this list and the one for the labels must change
    // together with the enums.
    static const char *nomi[] = {"TV", "SAT", "TV2", "DDT"};
    return QString::fromLatin1(nomi[int(s)]);
}
QString nome(EtichettaPiano e)
{
    static const char *nomi[] = {"Tv", "Plus", "Full", "New", "CTV", "CSAT"};
    return QString::fromLatin1(nomi[int(e)]);
}

// Folds what the plan leaves in each slot or label (a later write wins) into
// lines "value <- where where ...", one per value, places in window order.
template <typename Voce, typename Chiave>
QStringList dopo(const QList<Voce> &voci, Chiave chiave, QString Voce::*valore)
{
    // Assigning to an existing key replaces its value, which is how a later write wins. The map
    // also sorts the places by window and then by item, whatever order the plan wrote them in.
    QMap<QPair<int, int>, QPair<QString, QString>> finale; // (window, item) -> (place, value)
    for (const Voce &v : voci)
        finale[{posto(v.finestra), int(v.*chiave)}] = {nome(v.finestra) + u'.' + nome(v.*chiave), v.*valore};
    // Turns the map around, from place to value into value to places. Five windows that all show
    // "TV: 123" become the single line "TV: 123 <- M.TV NQ.TV BQ.TV V.TV BV.TV".
    QMap<QString, QStringList> perValore;
    QStringList ordine;
    for (const auto &[luogo, testo] : finale) {
        if (!perValore.contains(testo))
            ordine << testo;
        perValore[testo] << luogo;
    }
    QStringList righe;
    for (const QString &testo : ordine)
        righe << testo + QStringLiteral(" <- ") + perValore[testo].join(u' ');
    // The lines are sorted here and by ordinate on the expected side, so the table rows may list
    // them in any order. The places inside a line are not sorted again and must be written in
    // window order.
    righe.sort();
    return righe;
}

QStringList ordinate(QStringList righe)
{
    righe.sort();
    return righe;
}

// Places common to many rows. TFN and PFN differ in one label, Tv or Plus, according to where the
// letters stand in the code. The names must follow the order dopo produces, or equal plans would
// compare as different.
const QString QUARN_TFN = QStringLiteral("M.Tv M.Full M.New NQ.Tv NQ.Full NQ.New BQ.Tv BQ.Full BQ.New");
const QString QUARN_PFN = QStringLiteral("M.Plus M.Full M.New NQ.Plus NQ.Full NQ.New BQ.Plus BQ.Full BQ.New");
const QString TUTTI_TV = QStringLiteral("M.TV NQ.TV BQ.TV V.TV BV.TV");
const QString TUTTI_SAT = QStringLiteral("M.SAT NQ.SAT BQ.SAT V.SAT BV.SAT");
const QString QUARN_TV2 = QStringLiteral("M.TV2 NQ.TV2 BQ.TV2");
// Only the three Quarn windows have DDT written in its own section; in the two Vintra windows it
// goes into the SAT one.
const QString DDT_MISTO = QStringLiteral("M.DDT NQ.DDT BQ.SAT V.SAT BV.SAT");

// Builds an expected line in the very form dopo gives, so both must use the same arrow.
QString g(const QString &valore, const QString &dove)
{
    return valore + QStringLiteral(" <- ") + dove;
}

} // namespace

class TestImmagini : public QObject
{
    Q_OBJECT

private slots:
    void elencoDellaMarca()
    {
        using fixture::immagine;
        using fixture::modello;
        const Rudarivu c = fixture::catalogo({
            immagine("AKAI", "AK1.JPG", "ZV-1"), // a brand before: not in the list
            modello("PHILIPS", "PH-1", 1), immagine("PHILIPS", "P1.JPG", "  ZV-123S "),
            immagine("PHILIPS", "P2.JPG", "TV1-SAT2"), modello("PHILIPS", "PH-2", 2),
            immagine("PHILIPS", "P1.JPG", "DDT45"),
            immagine("PHILIPS", "p1.jpg", "777"), // another name: names are exact here
            immagine("SONY", "P2.JPG", "999"),    // a brand after: not in the list
        });
        // The list starts at entry 1, the first of PHILIPS, and runs until the brand changes.
        // Model entries in between are passed over without ending it.
        const ElencoImmagini e = Elenca_Immagini(c, 1);
        QVERIFY(e.Immagini_Trovate);
        // An index and not a count: three rows give 2, and an empty list gives -1.
        QCOMPARE(e.Ultima_Immagine, qint16(2));
        QCOMPARE(e.righe.size(), 3);
        QCOMPARE(e.righe[0].nome, QString("P1.JPG"));
        // Entries 2 and 5 name the same picture, so their codes share one row. The stored text
        // ends with a separator and a space; codiciRiga gives it without that last space.
        QCOMPARE(e.righe[0].codici, QString("ZV-123S; DDT45; "));
        QCOMPARE(e.codiciRiga(0), QString("ZV-123S; DDT45;"));
        QCOMPARE(e.righe[1].nome, QString("P2.JPG"));
        QCOMPARE(e.codiciRiga(1), QString("TV1-SAT2;"));
        QCOMPARE(e.righe[2].nome, QString("p1.jpg"));
        QCOMPARE(e.codiciRiga(2), QString("777;"));

        // Only spaces are trimmed: a tab or a no-break space that begins the
        // first code stays in the tooltip.
        const Rudarivu spaziati = fixture::catalogo({
            immagine("LG", "L1.JPG", QStringLiteral("\tZV-1")),
            immagine("LG", "L2.JPG",
                     QStringLiteral("\u00A0"
                                    "2S")),
        });
        const ElencoImmagini s = Elenca_Immagini(spaziati, 0);
        QCOMPARE(s.codiciRiga(0), QStringLiteral("\tZV-1;"));
        QCOMPARE(s.codiciRiga(1), QStringLiteral("\u00A0"
                                                 "2S;"));

        QVERIFY(Immagine_Presente(e, "P2.JPG"));
        QVERIFY(!Immagine_Presente(e, "P2.jpg"));
        QVERIFY(!Immagine_Presente(e, "AK1.JPG"));

        // A brand without picture entries, and a first entry outside the catalogue.
        for (qint32 prima : {0 + 7, 8, -1}) {
            const ElencoImmagini vuoto = Elenca_Immagini(c, prima);
            // The catalogue has eight entries, 0 to 7. Entry 7 is SONY's picture and gives one
            // row, so the last index is 0, while 8 and -1 lie outside and give an empty list.
            QCOMPARE(vuoto.Ultima_Immagine, qint16(prima == 7 ? 0 : -1));
            QCOMPARE(vuoto.Immagini_Trovate, prima == 7);
        }
        const Rudarivu senza = fixture::catalogo({modello("LG", "A", 1), modello("LG", "B", 3)});
        const ElencoImmagini nessuna = Elenca_Immagini(senza, 0);
        QVERIFY(!nessuna.Immagini_Trovate);
        QCOMPARE(nessuna.Ultima_Immagine, qint16(-1));
    }

    void cartellaSenzaRiguardoAlleMaiuscole()
    {
        QTemporaryDir radice;
        const QDir d(radice.path());
        QVERIFY(d.mkpath("img/sotto") && d.mkpath("img/CARTELLA.JPG"));
        for (const char *file : {"segreto.jpg", "img/PH01.JPG", "img/sa02.jpg", "img/Doppio.jpg",
                                 "img/DOPPIO.JPG", "img/sotto/x.jpg"}) {
            QFile f(d.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString img = d.filePath("img");
        const CartellaImmagini cartella(img);
        // Listed once: a file that appears afterwards is not seen by this opening.
        QFile(d.filePath("img/TARDI.JPG")).open(QIODevice::WriteOnly);

        const QList<QPair<QString, QString>> casi = {
            {"PH01.JPG", "PH01.JPG"},
            {"ph01.jpg", "PH01.JPG"},
            {"SA02.JPG", "sa02.jpg"},
            {"Doppio.jpg", "Doppio.jpg"}, // the exact spelling wins
            {"DOPPIO.JPG", "DOPPIO.JPG"},
            {"XX.JPG", ""},
            {"TARDI.JPG", ""},
            {"", ""},
            {"CARTELLA.JPG", ""}, // a folder is no picture
            {"../segreto.jpg", ""},
            {"..\\segreto.jpg", ""},
            {"sotto/x.jpg", ""},
            {"sotto\\x.jpg", ""},
            {"..", ""},
            {img + "/PH01.JPG", ""}, // an absolute path is not a file name either
        };
        // Two spellings of one name are two files only where the file system
        // tells case apart (not on Windows).
        const bool dueGrafie = QDir(img).entryList(QDir::Files).contains(QStringLiteral("DOPPIO.JPG"));
        for (const auto &[chiesto, atteso] : casi) {
            if (!dueGrafie && chiesto.compare(QStringLiteral("doppio.jpg"), Qt::CaseInsensitive) == 0) {
                QCOMPARE(cartella.percorso(chiesto), QDir(img).filePath(QStringLiteral("Doppio.jpg")));
                continue;
            }
            const QString trovato = cartella.percorso(chiesto);
            QCOMPARE(trovato, atteso.isEmpty() ? QString() : QDir(img).filePath(atteso));
        }
        QCOMPARE(CartellaImmagini(d.filePath("manca")).percorso("PH01.JPG"), QString());
    }

    void pagina_data()
    {
        QTest::addColumn<QList<Miniatura>>("miniature");
        QTest::addColumn<double>("fw");
        QTest::addColumn<double>("fh");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("attese");

        // The next left edge is one and a half widths further on, 500 + 1950 = 2450, and the next
        // row is one height plus 200 lower, 800 + 1500 = 2300. The fourth picture ends at 7650 and
        // leaves 1965 of FW, less than twice its width, so the row stops there.
        const QString dodici = "1@500,800 2@2450,800 3@4400,800 4@6350,800 "
                               "5@500,2300 6@2450,2300 7@4400,2300 8@6350,2300 "
                               "9@500,3800 10@2450,3800 11@4400,3800 12@6350,3800";
        QTest::newRow("four a row, three rows") << uguali(25, 1300, 1300) << FW << FH << 1 << dodici;
        QTest::newRow("no frame at all") << uguali(25, 1300, 1300) << 9495. << 6825. << 1 << dodici;
        QTest::newRow("second page") << uguali(25, 1300, 1300) << FW << FH << 13
                                     << "13@500,800 14@2450,800 15@4400,800 16@6350,800 "
                                        "17@500,2300 18@2450,2300 19@4400,2300 20@6350,2300 "
                                        "21@500,3800 22@2450,3800 23@4400,3800 24@6350,3800";
        QTest::newRow("last page, one picture") << uguali(25, 1300, 1300) << FW << FH << 25 << "25@500,800";
        QTest::newRow("one picture") << uguali(1, 1000, 1500) << FW << FH << 1 << "1@500,800";
        // Each one stands half its width after the previous: 500, 3500, 6500;
        // the third leaves no more than twice its width to the frame.
        QTest::newRow("three wide a row") << uguali(7, 2000, 1000) << FW << FH << 1
                                          << "1@500,800 2@3500,800 3@6500,800 4@500,2000 5@3500,2000 "
                                             "6@6500,2000 7@500,3200";
        // Rows 3200 apart: a third row would start past FH - tallest + 200.
        QTest::newRow("tall pictures: two rows")
            << uguali(13, 1000, 3000) << FW << FH << 1
            << "1@500,800 2@2000,800 3@3500,800 4@5000,800 5@6500,800 6@8000,800 "
               "7@500,4000 8@2000,4000 9@3500,4000 10@5000,4000 11@6500,4000 12@8000,4000";
        // The row pitch follows the tallest thumbnail met so far on the page.
        QTest::newRow("tallest so far")
            << QList<Miniatura>{{1300, 1000}, {1300, 2000}, {1300, 500}, {1300, 500}, {1300, 500}} << FW << FH
            << 1 << "1@500,800 2@2450,800 3@4400,800 4@6350,800 5@500,3000";
        // Heights are rounded to whole numbers before the row pitch is worked out, and a half goes
        // to the even neighbour: 1000.5 becomes 1000, so the next row is at 800 + 1000 + 200 =
        // 2000. Rounding halves up would give 2001.
        QTest::newRow("height half to even, down") << QList<Miniatura>{{3000, 1000.5}, {3000, 10}, {3000, 10}}
                                                   << FW << FH << 1 << "1@500,800 2@5000,800 3@500,2000";
        // The other side of the same rule: 1001.5 goes up to the even 1002, which puts the next
        // row at 2002.
        QTest::newRow("height half to even, up") << QList<Miniatura>{{3000, 1001.5}, {3000, 10}, {3000, 10}}
                                                 << FW << FH << 1 << "1@500,800 2@5000,800 3@500,2002";
        // Each picture ends at 1500 and leaves 1500 of the 3000, less than twice its width, so it
        // stands alone in its row. A fourth row at 2900 would still fit the height; the limit of
        // three rows stops it.
        QTest::newRow("narrow window: one a row, never a fourth row")
            << uguali(5, 1000, 500) << 3000. << FH << 1 << "1@500,800 2@500,1500 3@500,2200";
        // Pictures keep their own number when others are skipped: the second one placed is 3,
        // standing where 2 would have been.
        QTest::newRow("rows without a file name are passed over")
            << QList<Miniatura>{{1300, 1300}, {0, 0, true}, {1300, 1300}, {0, 0, true}} << FW << FH << 1
            << "1@500,800 3@2450,800";
    }
    void pagina()
    {
        QFETCH(QList<Miniatura>, miniature);
        QFETCH(double, fw);
        QFETCH(double, fh);
        QFETCH(int, indice);
        QFETCH(QString, attese);
        const PaginaMiniature esito = Pagina(miniature, fw, fh, indice);
        QCOMPARE(collocazioni(esito), attese);
        // The count must agree with the list, since the number of pages is worked out from it.
        QCOMPARE(esito.quante, qint16(esito.collocate.size()));
    }

    void pagine_data()
    {
        QTest::addColumn<int>("quante");
        QTest::addColumn<int>("perPagina");
        QTest::addColumn<QList<int>>("inizi"); // first picture of each page, forward
        QTest::newRow("25 by 12") << 25 << 12 << QList<int>{1, 13, 25};
        // An exact multiple must not add an empty third page.
        QTest::newRow("24 by 12") << 24 << 12 << QList<int>{1, 13};
        QTest::newRow("all on one page") << 5 << 12 << QList<int>{1};
        // With no picture placed there is nothing to divide by, and the result is still one page
        // that starts at picture 1.
        QTest::newRow("nothing placed on the first page") << 1 << 0 << QList<int>{1};
    }
    void pagine()
    {
        QFETCH(int, quante);
        QFETCH(int, perPagina);
        QFETCH(QList<int>, inizi);
        Paginazione p = Paginazione::inizia(quante, qint16(perPagina));
        QCOMPARE(p.Num_Pagine, qint16(inizi.size()));
        QCOMPARE(p.Pag_Corrente, qint16(1));
        QVERIFY(!p.indietroAbilitato);
        // Goes forward through the pages, checking that the button is enabled on each page except
        // the last; the loop after it goes back the same way and must meet the same first
        // pictures.
        for (int i = 0; i < inizi.size(); ++i) {
            QCOMPARE(p.primaImmagine(), inizi[i]);
            QCOMPARE(p.avantiAbilitato, i + 1 < inizi.size());
            if (p.avantiAbilitato)
                p.avanti();
        }
        for (int i = inizi.size() - 1; i > 0; --i) {
            QCOMPARE(p.Pag_Corrente, qint16(i + 1));
            QVERIFY(p.indietroAbilitato);
            p.indietro();
            QVERIFY(p.avantiAbilitato);
            QCOMPARE(p.primaImmagine(), inizi[i - 1]);
        }
        QVERIFY(!p.indietroAbilitato);
    }

    // Going back from the last page lays out what going forward did, also
    // when the pages hold different numbers of pictures.
    void avantiEIndietroStesseImmagini()
    {
        QList<Miniatura> miniature = uguali(12, 1300, 1300);
        miniature += uguali(10, 2500, 2500);
        // The number per page is taken from the first page and then holds for all. Page 2
        // therefore starts at 13, although only four of the larger pictures fit on it.
        const qint16 perPagina = Pagina(miniature, FW, FH, 1).quante;
        QCOMPARE(perPagina, qint16(12));
        Paginazione p = Paginazione::inizia(miniature.size(), perPagina);
        p.avanti();
        const QString avanti = collocazioni(Pagina(miniature, FW, FH, p.primaImmagine()));
        QCOMPARE(avanti, QString("13@500,800 14@4250,800 15@500,3500 16@4250,3500")); // 17..22 on no page
        p.indietro();
        p.avanti();
        QCOMPARE(collocazioni(Pagina(miniature, FW, FH, p.primaImmagine())), avanti);
    }

    void programmazione_data()
    {
        QTest::addColumn<QString>("T");
        QTest::addColumn<bool>("quarn"); // Famiglia_Quarn
        QTest::addColumn<bool>("vintraPrima");
        QTest::addColumn<QString>("posizionePrima");
        QTest::addColumn<QStringList>("sezioni");
        QTest::addColumn<QStringList>("etichette");
        QTest::addColumn<bool>("vintra");

        // The plan first empties four labels of the M window, and those not written again keep an
        // empty text. These lines name what is left empty: all four, or just the Tv or the Plus
        // one.
        const QString vuotaM = g("", "M.Tv M.Plus M.Full M.New");
        const QString vuotaTv = g("", "M.Tv");
        const QString vuotaPlus = g("", "M.Plus");

        // Single codes: the letters left after the digits and prefixes.
        QTest::newRow("S") << "ZV-123S;" << true << false << "" << QStringList{g("SAT: 123", TUTTI_SAT)}
                           << QStringList{vuotaPlus, g("123", QUARN_TFN + " V.CSAT BV.CSAT")} << true;
        // A DVD code reaches the three Quarn windows only. Nothing is written for the two Vintra
        // ones, and their support goes from true to false.
        QTest::newRow("VR") << "ZV-123VR;" << true << true << "" << QStringList{g("DVD/TV: 123", QUARN_TV2)}
                            << QStringList{vuotaTv, g("123", QUARN_PFN)} << false;
        QTest::newRow("V") << "ZV-12V;" << true << true << "" << QStringList{g("DVD/TV: 12", QUARN_TV2)}
                           << QStringList{vuotaTv, g("12", QUARN_PFN)} << false;
        QTest::newRow("DT") << "ZV-12DT;" << true << false << "" << QStringList{g("DDT: 12", DDT_MISTO)}
                            << QStringList{vuotaPlus, g("12", QUARN_TFN + " V.CSAT BV.CSAT")} << true;
        QTest::newRow("no letters") << "ZV-1234;" << true << false << ""
                                    << QStringList{g("TV: 1234", TUTTI_TV)}
                                    << QStringList{vuotaPlus, g("1234", QUARN_TFN + " V.CTV BV.CTV")} << true;
        QTest::newRow("C") << "QUARN-12C;" << true << false << "" << QStringList{g("TV: 12", TUTTI_TV)}
                           << QStringList{vuotaPlus, g("12", QUARN_TFN + " V.CTV BV.CTV")} << true;
        // The prefix is cut out from between the digits, and 12 and 34 join into 1234.
        QTest::newRow("hyphen between digits")
            << "12ZV-34;" << true << false << "" << QStringList{g("TV: 1234", TUTTI_TV)}
            << QStringList{vuotaPlus, g("1234", QUARN_TFN + " V.CTV BV.CTV")} << true;
        // An unknown letter writes no section and no label and leaves Vintra support at its
        // earlier value, here true. The earlier place "fine" makes no difference to a plain code.
        QTest::newRow("letters in no row")
            << "ZV-123X;" << true << true << "fine" << QStringList{} << QStringList{vuotaM} << true;
        QTest::newRow("not plain, nothing recognised")
            << "ABCD1234;" << true << false << "" << QStringList{} << QStringList{vuotaM} << false;
        // Same code and same result as the VR row: the group changes the window the plan enters
        // by, not what it writes.
        QTest::newRow("Vintra group after a DVD code")
            << "ZV-123VR;" << false << true << "" << QStringList{g("DVD/TV: 123", QUARN_TV2)}
            << QStringList{vuotaTv, g("123", QUARN_PFN)} << false;

        // Composite codes: every pair in order, labels by the letters' place.
        const QString T1 = "TV123-SAT456;";
        // With a composite code each number goes to its own section, but the labels show the
        // entire text, semicolon included. Letters before the digits select Plus, letters after
        // them select Tv.
        QTest::newRow("TV, SAT, inizio")
            << T1 << true << false << "" << QStringList{g("TV: 123", TUTTI_TV), g("SAT: 456", TUTTI_SAT)}
            << QStringList{vuotaTv, g(T1, QUARN_PFN + " V.CTV V.CSAT BV.CTV BV.CSAT")} << true;
        const QString T2 = "123TV-456SAT;";
        QTest::newRow("TV, SAT, fine")
            << T2 << true << false << "" << QStringList{g("TV: 123", TUTTI_TV), g("SAT: 456", TUTTI_SAT)}
            << QStringList{vuotaPlus, g(T2, QUARN_TFN + " V.CTV V.CSAT BV.CTV BV.CSAT")} << true;
        const QString T3 = "DVD123-TV456;";
        // A DVD pair in first place puts dots in the CSAT labels; in the next row, where it comes
        // second, those labels are not written at all.
        QTest::newRow("DVD first: seven dots")
            << T3 << true << false << "" << QStringList{g("DVD/TV2: 123", QUARN_TV2), g("TV: 456", TUTTI_TV)}
            << QStringList{vuotaTv, g(T3, QUARN_PFN + " V.CTV BV.CTV"), g(".......", "V.CSAT BV.CSAT")}
            << true;
        const QString T4 = "TV456-DVD123;";
        QTest::newRow("DVD second: Vintra untouched")
            << T4 << true << true << "" << QStringList{g("TV: 456", TUTTI_TV), g("DVD/TV2: 123", QUARN_TV2)}
            << QStringList{vuotaTv, g(T4, QUARN_PFN + " V.CTV BV.CTV")} << false;
        const QString T5 = "TV123-VCR456;";
        // VCR is treated as DDT: same caption, same sections.
        QTest::newRow("VCR supported by Vintra here")
            << T5 << true << false << "" << QStringList{g("TV: 123", TUTTI_TV), g("DDT: 456", DDT_MISTO)}
            << QStringList{vuotaTv, g(T5, QUARN_PFN + " V.CTV V.CSAT BV.CTV BV.CSAT")} << true;
        const QString T6 = "123DDT-456TV;";
        // Both Tv and Plus are written, although the letters come last, so no label of the M
        // window is left empty.
        QTest::newRow("DDT ignores fine")
            << T6 << true << false << "" << QStringList{g("DDT: 123", DDT_MISTO), g("TV: 456", TUTTI_TV)}
            << QStringList{g(T6, "M.Tv M.Plus M.Full M.New NQ.Tv NQ.Plus NQ.Full NQ.New BQ.Tv BQ.Plus "
                                 "BQ.Full BQ.New V.CTV V.CSAT BV.CTV BV.CSAT")}
            << true;
        // 123+456 extracts no letters: the place left by earlier codes decides.
        const QString sezioniPiu = g("TV: 123", TUTTI_TV);
        // Without a letter place no label is filled, though both sections are. The next row passes
        // "fine" from an earlier code, and the same text then fills the Tv group.
        QTest::newRow("pair code, no letter place")
            << "123+456;" << true << true << "" << QStringList{sezioniPiu, g("DVD/TV2: 456", QUARN_TV2)}
            << QStringList{vuotaM} << false;
        QTest::newRow("pair code, earlier place fine")
            << "123+456;" << true << true << "fine" << QStringList{sezioniPiu, g("DVD/TV2: 456", QUARN_TV2)}
            << QStringList{vuotaPlus, g("123+456;", QUARN_TFN + " V.CTV BV.CTV")} << false;
        // The pair form reads three digits on each side of the plus, 145 and 202. The second code
        // adds no section of its own but still appears in the label text.
        QTest::newRow("two codes of one picture")
            << "145+202; DDT6789;" << true << false << "inizio"
            << QStringList{g("TV: 145", TUTTI_TV), g("DVD/TV2: 202", QUARN_TV2)}
            << QStringList{vuotaTv, g("145+202; DDT6789;", QUARN_PFN + " V.CTV BV.CTV")} << false;
    }
    void programmazione()
    {
        QFETCH(QString, T);
        QFETCH(bool, quarn);
        QFETCH(bool, vintraPrima);
        QFETCH(QString, posizionePrima);
        QFETCH(QStringList, sezioni);
        QFETCH(QStringList, etichette);
        QFETCH(bool, vintra);

        const PianoProgrammazione piano =
            Pianifica_Programmazione(T, quarn, vintraPrima, posizionePrima, PartiCodice{});
        // Passing the member pointers lets one helper fold both sections and labels, which differ
        // in their fields.
        QCOMPARE(dopo(piano.sezioni, &SezionePianificata::sezione, &SezionePianificata::didascalia),
                 ordinate(sezioni));
        QCOMPARE(dopo(piano.etichette, &EtichettaPianificata::etichetta, &EtichettaPianificata::testo),
                 ordinate(etichette));
        QCOMPARE(piano.Vintra_Supportato, vintra);
        QCOMPARE(piano.ingresso, quarn ? Famiglia::BestQuarn : Famiglia::BestVintra);
        // F_Modello's Quarn labels are emptied before anything is written.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(piano.etichette.at(i).testo, QString());
    }

    // What the code test leaves in the shared state reaches it through the
    // plan; the composite step empties the pairs it has used, and a leftover
    // fourth pair from an earlier tick is used too.
    void statoDopo()
    {
        PartiCodice parti;
        // A pair left in the fourth place by an earlier tick, out of reach of a code with just two
        // parts.
        parti.coppie[3] = {"TV", "9"};
        const QString posizione = "fine";

        PianoProgrammazione singolo = Pianifica_Programmazione("ZV-1234;", true, false, posizione, parti);
        // A plain code must hand back both the old pair and the old letter place unchanged.
        QCOMPARE(singolo.PartiCodice.coppie[3].codice, QString("9"));
        QCOMPARE(singolo.Posizione_Lettere, QString("fine"));

        const PianoProgrammazione composto =
            Pianifica_Programmazione("SAT12-DVD34;", true, false, posizione, parti);
        QCOMPARE(composto.Posizione_Lettere, QString("inizio"));
        for (const CoppiaCodice &c : composto.PartiCodice.coppie)
            QVERIFY(c.tipo.isEmpty() && c.codice.isEmpty());
        // SAT and DVD use the first two pairs and the leftover comes after them, so the last
        // section written is its TV: 9, in the last window of the order.
        QCOMPARE(composto.sezioni.last(), (SezionePianificata{Famiglia::BestVintra, Sezione::TV, "TV: 9"}));
        // The value passed in was false, so the true here was set by this call.
        QVERIFY(composto.Vintra_Supportato);
    }
};

// Nothing here opens a window, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestImmagini)
#include "test_immagini.moc"
