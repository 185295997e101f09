#include "support/Fixture.h"

#include "catalogue/Generatore.h"
#include "catalogue/Ricerca.h"
#include "catalogue/Suggerimenti.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace vardo;

namespace
{

// Brand blocks: SONY 0..5 (a picture at 3), VARI 6..24, ALTRA 25.
Rudarivu catalogo()
{
    using fixture::modello;
    // The position in this list is the voce the tests expect, so an entry inserted in the middle
    // shifts every number after it. VR-310 stands ahead of VR-300, which makes a list ranked by
    // distance differ from one left in file order.
    return fixture::catalogo({
        modello("SONY", "KDL-32W705", 1), // 0
        modello("SONY", "VR-310", 3),     // 1
        modello("SONY", "VR-300", 3),     // 2
        fixture::immagine("SONY", "f.jpg", "ZV-1"),
        modello("SONY", "RC-1100", 2),     // 4
        modello("SONY", "->PHILIPS", 1),   // 5
        modello("VARI", "LT-45", 1),       // 6
        modello("VARI", "SX-500", 1),      // 7
        modello("VARI", "BX-88", 1),       // 8
        modello("VARI", "ZR-20", 1),       // 9
        modello("VARI", "GT-66", 1),       // 10
        modello("VARI", "ÉTÉ", 1),         // 11: its search key is only "T"
        modello("VARI", "CAFÉ-32", 1),     // 12
        modello("VARI", "ABCDEXY", 1),     // 13
        modello("VARI", "ABCDEX6", 1),     // 14
        modello("VARI", "QRSTXY", 1),      // 15
        modello("VARI", "HT 40 a", 1),     // 16: lower case drops out of the key
        modello("VARI", "--", 1),          // 17: empty key
        modello("VARI", "Œ-77", 1),        // 18: a ligature drops out
        modello("VARI", "ÑÜ-9", 1),        // 19
        modello("VARI", "MN12", 1),        // 20
        modello("VARI", "MN13", 1),        // 21
        modello("VARI", "MN14", 1),        // 22
        modello("VARI", "AB", 1),          // 23
        modello("VARI", "ÀÈÌÒÙ", 1),       // 24: no search key at all
        modello("ALTRA", "KDL-32W750", 1), // 25
    });
}

// The distance as it is defined, over the whole matrix: the program's banded,
// early-stopping computation must give exactly this up to its limit.
int distanzaPiena(const QByteArray &a, const QByteArray &b)
{
    // True only for two different characters of the same group, so I, 1 and L are confusable in
    // every pairing. No character belongs to two groups, hence confusions do not chain from one
    // group to another.
    const auto confuse = [](char x, char y) {
        static const char *const GRUPPI[] = {"O0", "I1L", "S5", "B8", "Z2", "G6"};
        for (const char *g : GRUPPI)
            if (x != y && std::strchr(g, x) && std::strchr(g, y))
                return true;
        return false;
    };
    const qsizetype n = a.size(), m = b.size();
    // d[i][j] is the cost of turning the first i characters of a into the first j of b. The extra
    // row and column stand for the empty prefix, so empty keys need no special case: against one,
    // the distance is twice the other key's length.
    std::vector<std::vector<int>> d(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i)
        d[size_t(i)][0] = int(2 * i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][size_t(j)] = int(2 * j);
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j) {
            const char x = a[i - 1], y = b[j - 1];
            // VR3O0 against VR300 pays 1 here for O over 0, while against VR310 it pays 2 for O
            // over 1.
            const int sost = x == y ? 0 : (confuse(x, y) ? 1 : 2);
            int v = std::min({d[size_t(i - 1)][size_t(j - 1)] + sost, d[size_t(i - 1)][size_t(j)] + 2,
                              d[size_t(i)][size_t(j - 1)] + 2});
            // A swap needs both characters to match exactly crosswise; a confusable one does not
            // count. It builds on the cell two back in each direction, so a swapped pair cannot be
            // edited again: CA to ABC costs 6, three edits, not 4.
            if (i > 1 && j > 1 && x == b[j - 2] && a[i - 2] == y)
                v = std::min(v, d[size_t(i - 2)][size_t(j - 2)] + 2);
            d[size_t(i)][size_t(j)] = v;
        }
    return d[size_t(n)][size_t(m)];
}

// A catalogue made to be hard on the first look at each field: for stored
// keys of 4 to 14 characters (and one of twenty classes), many entries a few edits away (misread label
// characters, swaps, characters too many or too few, unrelated ones), some
// written in accented letters, some spread over more than sixteen bytes,
// some picture entries, among generated-looking models; and the texts typed
// for them: each key and mistypings of it.
struct Vicini {
    Rudarivu catalogo;
    QStringList testi;
};

Vicini viciniDifficili()
{
    quint64 stato = 20240611;
    const auto caso = [&stato](int n) {
        stato = stato * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((stato >> 33) % quint64(n));
    };
    const QString cifreLettere = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QString confusi = QStringLiteral("O0I1LS5B8Z2G6");
    const auto carattere = [&]() {
        return caso(2) ? confusi[caso(int(confusi.size()))] : cifreLettere[caso(36)];
    };
    // A few edits of a key; the first look must pass everything that one or
    // two of them leave within reach and may drop the rest.
    const auto modifica = [&](QString k, int modifiche) {
        for (int e = 0; e < modifiche; ++e) {
            const int p = k.isEmpty() ? 0 : caso(int(k.size()));
            switch (caso(5)) {
            case 0:
                k.insert(p, carattere());
                break;
            case 1:
                if (k.size() > 1)
                    k.remove(p, 1);
                break;
            case 2:
                if (!k.isEmpty())
                    k[p] = carattere();
                break;
            case 3: { // a misread label character
                static const QString coppie = QStringLiteral("O00OI11IL11LS55SB88BZ22ZG66G");
                for (qsizetype q = 0; !k.isEmpty() && q < coppie.size(); q += 2)
                    if (k[p] == coppie[q]) {
                        k[p] = coppie[q + 1];
                        break;
                    }
                break;
            }
            default:
                if (p + 1 < k.size())
                    std::swap(k[p], k[p + 1]);
            }
        }
        return k;
    };
    // Over more than sixteen bytes.
    const auto distendi = [&](QString k) {
        for (qsizetype p = k.size() - 1; p > 0; --p)
            k.insert(p, caso(3) ? QStringLiteral(" ") : QStringLiteral("-"));
        // Lower case stays out of the key.
        while (k.size() <= 16)
            k += QStringLiteral(" serie");
        return k.left(40);
    };
    // The same key as a catalogue may store it.
    const QString accenti = QStringLiteral("AÀAÁAÂAÄAÅCÇEÈEÉEÊIÌIÍNÑOÒOÖOØUÙUÜYÝSŠZŽ");
    const auto scrivi = [&](QString k) {
        if (caso(4) == 0)
            for (qsizetype p = 0; p < k.size(); ++p)
                for (qsizetype a = 0; a < accenti.size(); a += 2)
                    if (k[p] == accenti[a] && caso(2))
                        k[p] = accenti[a + 1];
        switch (caso(6)) {
        case 0:
            k = distendi(k);
            break;
        case 1:
            k.insert(caso(int(k.size()) + 1), QLatin1Char('-'));
            break;
        case 2:
            k += QStringLiteral(" serie x");
            break;
        case 3:
            k = QStringLiteral("(") + k + QStringLiteral(") tv combinato 2000");
            break;
        default:
            break;
        }
        return k.left(40);
    };
    Vicini v;
    QVector<VoceCatalogo> voci;
    const QStringList marche = {QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("GAMMA")};
    const auto aggiungi = [&](const QString &modello) {
        const QString &marca = marche[std::min<qsizetype>(voci.size() / 900, marche.size() - 1)];
        if (caso(8) == 0) {
            VoceCatalogo immagine = fixture::immagine(marca, QStringLiteral("f.jpg"), QStringLiteral("-"));
            immagine.Modello = modello;
            voci.append(immagine);
        } else {
            voci.append(fixture::modello(marca, modello, qint16(1 + caso(3))));
        }
    };
    // And one key of twenty classes, more than the class filter counts apart.
    for (int lunghezza = 4; lunghezza <= 15; ++lunghezza)
        for (int chiave = 0; chiave < 2; ++chiave) {
            QString k = QStringLiteral("0123456789ACDEFHJKMN");
            if (lunghezza < 15)
                for (k.clear(); k.size() < lunghezza;)
                    k += carattere();
            // Some keys have more neighbours than there are places.
            const int vicini = chiave == 0 ? 30 : 8;
            for (int n = 0; n < vicini; ++n) {
                aggiungi(scrivi(modifica(k, caso(4))));
                aggiungi(distendi(modifica(k, 1 + caso(2))));
                // Models of the same length drawn from elsewhere.
                QString altro;
                const int lunghezzaAltro = lunghezza + caso(5) - 2;
                for (int c = 0; c < lunghezzaAltro; ++c)
                    altro += carattere();
                aggiungi(scrivi(altro));
            }
            v.testi << k << modifica(k, 1) << modifica(k, 2) << k.toLower();
        }
    v.catalogo = fixture::catalogo(voci);
    return v;
}

// Keeps the order of the suggestions, so comparing the result checks the ranking as well as the
// membership.
QList<qint32> voci(const QVector<Suggerimento> &s)
{
    QList<qint32> v;
    for (const Suggerimento &x : s)
        v.append(x.riga.voce);
    return v;
}

// The suggestions as they are defined, for a search over this brand line:
// every entry of the range (not a picture, with a key) whose distance, as
// distanza(typed key, entry key, limit) counts it, is within the limit;
// nearest first, then in catalogue order; distance and entry of each.
template <typename Distanza>
QList<QPair<int, qint32>> attesiDaUnaPassata(const Rudarivu &c, const RigaMarca &marca, const QString &testo,
                                             Distanza distanza)
{
    const QByteArray q = chiaveSuggerimentoTesto(testo);
    const int massimo = distanzaMassima(q.size());
    const IntervalloRicerca r = Intervallo_Ricerca(c, marca);
    QList<QPair<int, qint32>> attesi;
    for (qint32 k = r.primo; k <= r.ultimo; ++k) {
        const QByteArray chiave = chiaveSuggerimento(c.grezzo(Campo::Modello, k));
        if (c.Tipo(k) == 0 || chiave.isEmpty())
            continue;
        const int d = distanza(q, chiave, massimo);
        if (d <= massimo)
            attesi.append({d, k});
    }
    std::stable_sort(attesi.begin(), attesi.end(),
                     [](const auto &x, const auto &y) { return x.first < y.first; });
    return attesi.mid(0, MASSIMO_SUGGERIMENTI);
}

} // namespace

class TestSuggerimenti : public QObject
{
    Q_OBJECT

private slots:
    // Every upper-case accented letter of the catalogue's code page folds to
    // its base letter, the ligatures and the letters without one are dropped.
    void piegaturaAccenti()
    {
        const std::pair<const char *, char> lettere[] = {
            {"\xC0\xC1\xC2\xC3\xC4\xC5", 'A'},
            {"\xC7", 'C'},
            {"\xC8\xC9\xCA\xCB", 'E'},
            {"\xCC\xCD\xCE\xCF", 'I'},
            {"\xD0", 'D'},
            {"\xD1", 'N'},
            {"\xD2\xD3\xD4\xD5\xD6\xD8", 'O'},
            {"\xD9\xDA\xDB\xDC", 'U'},
            {"\xDD\x9F", 'Y'},
            {"\x8A", 'S'},
            {"\x8E", 'Z'},
        };
        for (const auto &[accentate, base] : lettere)
            for (const char *c = accentate; *c; ++c) {
                const QByteArray grezzo = QByteArray(1, *c) + "9";
                QCOMPARE(chiaveSuggerimento(grezzo), QByteArray(1, base) + "9");
            }
        // Æ, Œ, the multiplication sign and ß are no letters of a key.
        for (const char *c : {"\xC6", "\x8C", "\xD7", "\xDF"})
            QCOMPARE(chiaveSuggerimento(QByteArray(c) + "9"), QByteArray("9"));
    }

    void primoSuggerito_data()
    {
        QTest::addColumn<int>("riga"); // line of the brand list: 0 all, 1 SONY, 2 VARI, 3 ALTRA
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("primo"); // -1: no suggestion
        // Expected distance of the first suggestion in half edits. Where primo is -1 the value is
        // not compared, because the test returns before reaching it.
        QTest::addColumn<int>("mezzi");

        QTest::newRow("a letter missing") << 1 << "KDL32W75" << 0 << 2;
        QTest::newRow("a letter too many") << 1 << "KDL332W705" << 0 << 2;
        // Typed lower case counts as upper case, so only x over W is paid for. In a stored model a
        // lower-case letter drops out of the key instead.
        QTest::newRow("a wrong letter") << 1 << "kdl-32x705" << 0 << 2;
        QTest::newRow("two neighbours swapped") << 1 << "KDL23W705" << 0 << 2;
        QTest::newRow("O for 0, before an earlier entry one edit away") << 1 << "VR 3O0" << 2 << 1;
        // VR3OO is 1 + 1 = 2 from VR300, but 2 + 1 = 3 from VR310, so entry 2 comes first although
        // entry 1 precedes it.
        QTest::newRow("two misread characters make one edit") << 1 << "VR3OO" << 2 << 2;
        QTest::newRow("I for 1") << 1 << "RCI100" << 4 << 1;
        QTest::newRow("L for 1") << 1 << "RC-L100" << 4 << 1;
        QTest::newRow("I for L") << 2 << "IT45" << 6 << 1;
        QTest::newRow("5 for S") << 2 << "5X500" << 7 << 1;
        QTest::newRow("8 for B") << 2 << "8X88" << 8 << 1;
        QTest::newRow("2 for Z") << 2 << "2R20" << 9 << 1;
        QTest::newRow("6 for G") << 2 << "6T66" << 10 << 1;
        // Distance 0 can still follow a failed search: the search key of ÉTÉ is only T, while the
        // suggestion key folds the accents and gives ETE.
        QTest::newRow("model in accented letters, typed without") << 2 << "ETE" << 11 << 0;
        QTest::newRow("model in accented letters only") << 2 << "AEIOU" << 24 << 0;
        QTest::newRow("accented letter typed in lower case") << 2 << "aeìou" << 24 << 0;
        QTest::newRow("model with one accented letter") << 2 << "CAFE32" << 12 << 0;
        QTest::newRow("accented upper-case letters fold alike") << 2 << "NU9" << 19 << 0;
        // F over X costs 2 and G over 6 costs 1, which makes 3 for ABCDEX6. ABCDEXY would need two
        // full replacements, 4.
        QTest::newRow("misread plus ordinary edit on a long key") << 2 << "ABCDEFG" << 14 << 3;
        // Swapping the last two characters gives ABCDEXY, so the cost is 2.
        QTest::newRow("two edits on a key of 7") << 2 << "ABCDEYX" << 13 << 2;
        // QRSTXY is two full replacements away, 4 half edits, so this row requires the limit for a
        // six-character key to stay below 4.
        QTest::newRow("two edits on a key of 6 are too far") << 2 << "QRSTAB" << -1 << 0;
        QTest::newRow("no neighbour") << 0 << "QQQQQQQ" << -1 << 0;
        QTest::newRow("only the chosen brand") << 3 << "VR3O0" << -1 << 0;
        QTest::newRow("all brands reach every block") << 0 << "KDL32W7O5" << 0 << 1;
        QTest::newRow("picture entries never") << 1 << "FOTA" << -1 << 0;
        // The stored key keeps only 77, so the typed O and E are two removals, 4 half edits,
        // beyond reach for a key of four.
        QTest::newRow("a dropped ligature") << 2 << "OE77" << -1 << 0;
        QTest::newRow("lower case stays out of the stored key") << 2 << "HT40B" << 16 << 2;
    }

    void primoSuggerito()
    {
        QFETCH(int, riga);
        QFETCH(QString, testo);
        QFETCH(int, primo);
        QFETCH(int, mezzi);
        const Rudarivu c = catalogo();
        const QVector<RigaMarca> marche = Costruisci_Lista_Marche(c);
        // The riga column indexes this list directly. QCOMPARE returns from the test on failure,
        // so a shorter list is never indexed out of range.
        QCOMPARE(marche.size(), 4);
        // Only a search that lists nothing asks for suggestions.
        QVERIFY(Cerca_Modelli(c, marche[riga], testo).nonTrovato);
        const QVector<Suggerimento> s = Suggerisci_Modelli(c, marche[riga], testo);
        if (primo < 0) {
            // The message may be evaluated even when the check passes, and first() must not be
            // called on an empty list, hence the inner test.
            QVERIFY2(s.isEmpty(), qPrintable(s.isEmpty() ? QString() : s.first().riga.modello));
            return;
        }
        QVERIFY(!s.isEmpty());
        QCOMPARE(s.first().riga.voce, primo);
        QCOMPARE(s.first().mezzi, mezzi);
        QCOMPARE(s.first().riga.modello, c.Modello(primo));
        const QByteArray chiave = chiaveSuggerimentoTesto(testo);
        for (qsizetype k = 0; k < s.size(); ++k) {
            const Suggerimento &x = s[k];
            QVERIFY(c.Tipo(x.riga.voce) != 0);
            QCOMPARE(x.mezzi,
                     distanzaPiena(chiave, chiaveSuggerimento(c.grezzo(Campo::Modello, x.riga.voce))));
            // The limit follows from the length of the typed key alone, not from that of the
            // model.
            QVERIFY(x.mezzi <= distanzaMassima(chiave.size()));
            // The order is strict: at equal distance voce must grow, so an entry listed twice
            // would fail here too.
            if (k > 0)
                QVERIFY(s[k - 1].mezzi < x.mezzi ||
                        (s[k - 1].mezzi == x.mezzi && s[k - 1].riga.voce < x.riga.voce));
        }
    }

    void nearestFirstThenCatalogueOrder()
    {
        const Rudarivu c = catalogo();
        const QVector<RigaMarca> marche = Costruisci_Lista_Marche(c);
        // VR-300 is half an edit away, VR-310 one; VR-310 comes first in the file.
        QCOMPARE(voci(Suggerisci_Modelli(c, marche[1], "VR3O0")), (QList<qint32>{2, 1}));
        // Three at one edit, in file order.
        QCOMPARE(voci(Suggerisci_Modelli(c, marche[2], "MN1X")), (QList<qint32>{20, 21, 22}));
    }

    // Twenty places: the nearest win them wherever they stand, then the
    // earliest; a later entry of the same distance never displaces one.
    void twentyAtMost()
    {
        QVector<VoceCatalogo> v;
        for (char p = 'A'; p <= 'W'; ++p) // 23 models one edit from XB1234
            v.append(fixture::modello("UNO", QString(QLatin1Char(p)) + "B1234", 1));
        // The typed 2 is confusable with Z, which gives distance 1. Being last, this entry must
        // take a place from a list already filled with entries at distance 2.
        v.append(fixture::modello("UNO", "XB1Z34", 1)); // half an edit, last of all
        const Rudarivu c = fixture::catalogo(v);
        const QVector<RigaMarca> marche = Costruisci_Lista_Marche(c);
        for (const RigaMarca &m : marche) {
            QVERIFY(Cerca_Modelli(c, m, "XB1234").nonTrovato);
            const QVector<Suggerimento> s = Suggerisci_Modelli(c, m, "XB1234");
            QCOMPARE(s.size(), MASSIMO_SUGGERIMENTI);
            QCOMPARE(s.first().riga.voce, 23);
            QCOMPARE(s.first().mezzi, 1);
            for (int k = 1; k < MASSIMO_SUGGERIMENTI; ++k) {
                // After entry 23 in front, the other nineteen places go to entries 0 to 18; 19 to
                // 22 are equally near but come too late.
                QCOMPARE(s[k].riga.voce, k - 1);
                QCOMPARE(s[k].mezzi, 2);
            }
        }
    }

    // The banded computation against the whole matrix, on keys made of the
    // confusable characters and a few others, for every limit up to two edits.
    void distanzaComeLaMatrice()
    {
        const char alfabeto[] = "O0I1LS5AB8Z2X";
        quint64 stato = 12345;
        // Returns a number from 0 to n - 1, so n must not be 0. The fixed seed repeats the same
        // cases on every run, and unsigned overflow simply wraps. The shift drops the low bits,
        // which repeat with short periods in such a generator.
        const auto caso = [&stato](int n) {
            stato = stato * 6364136223846793005ULL + 1442695040888963407ULL;
            return int((stato >> 33) % quint64(n));
        };
        for (int prova = 0; prova < 20000; ++prova) {
            QByteArray a, b;
            const int na = caso(8), nb = caso(8);
            for (int k = 0; k < na; ++k)
                a.append(alfabeto[caso(13)]);
            // b is often a close edit of a, so that small distances are common.
            if (caso(2)) {
                b = a;
                // Counting down to 0 inclusive applies one to three edits. Some may cancel out or
                // change nothing, which is harmless because the true distance is measured
                // afterwards.
                for (int e = caso(3); e >= 0; --e) {
                    // An empty b would mean caso(0), a division by zero, so position 0 is taken;
                    // the insertion accepts it and the other edits then do nothing.
                    const int p = b.isEmpty() ? 0 : caso(int(b.size()));
                    switch (caso(4)) {
                    case 0:
                        b.insert(p, alfabeto[caso(13)]);
                        break;
                    case 1:
                        b.remove(p, 1);
                        break;
                    case 2:
                        if (p < b.size())
                            b[p] = alfabeto[caso(13)];
                        break;
                    default:
                        if (p + 1 < b.size())
                            std::swap(b[p], b[p + 1]);
                    }
                }
            } else {
                for (int k = 0; k < nb; ++k)
                    b.append(alfabeto[caso(13)]);
            }
            const int vera = distanzaPiena(a, b);
            for (int limite = 0; limite <= 4; ++limite) {
                const int d = distanzaChiavi(std::string_view(a.constData(), size_t(a.size())),
                                             std::string_view(b.constData(), size_t(b.size())), limite);
                // Beyond the limit the exact distance is not required, only limit + 1. With a true
                // distance of 3, limit 2 must answer 3 and limit 1 must answer 2.
                QVERIFY2(d == (vera <= limite ? vera : limite + 1),
                         qPrintable(QStringLiteral("%1 / %2 limit %3: %4, matrix %5")
                                        .arg(QString::fromLatin1(a), QString::fromLatin1(b))
                                        .arg(limite)
                                        .arg(d)
                                        .arg(vera)));
            }
        }
    }

    // On a generated catalogue, with typos of stored models: every model
    // within reach is found, nearest first, as a plain pass over the range
    // with the whole-matrix distance finds them.
    void comeUnaPassataSemplice()
    {
        const Rudarivu c = fixture::catalogo(Genera_Catalogo(6000, 7));
        const QVector<RigaMarca> marche = Costruisci_Lista_Marche(c);
        int conSuggerimenti = 0;
        for (qint32 i = 11; i < c.N(); i += 331) {
            QString testo = c.Modello(i);
            if (testo.size() < 3)
                continue;
            std::swap(testo[1], testo[2]);
            testo.insert(testo.size() / 2, QLatin1Char('O'));
            for (const RigaMarca &marca : {marche[0], marche[1 + (i % (marche.size() - 1))]}) {
                if (!Cerca_Modelli(c, marca, testo).nonTrovato)
                    continue;
                const QList<QPair<int, qint32>> attesi = attesiDaUnaPassata(
                    c, marca, testo, [](const QByteArray &q, const QByteArray &chiave, int) {
                        return distanzaPiena(q, chiave);
                    });
                QList<QPair<int, qint32>> trovati;
                for (const Suggerimento &s : Suggerisci_Modelli(c, marca, testo))
                    trovati.append({s.mezzi, s.riga.voce});
                QCOMPARE(trovati, attesi);
                conSuggerimenti += !trovati.isEmpty();
            }
        }
        QVERIFY(conSuggerimenti > 0);
    }

    // Every way of the first look gives exactly the suggestions of a plain
    // pass that computes the distance of every entry of the range, fed in
    // slices of every size the looks group fields by and more.
    void ogniViaComeIlRiferimento_data()
    {
        QTest::addColumn<ViaSguardo>("via");
        QTest::newRow("plain") << ViaSguardo::Semplice;
        QTest::newRow("SSE2") << ViaSguardo::Sse2;
        QTest::newRow("SSSE3") << ViaSguardo::Ssse3;
        QTest::newRow("AVX2") << ViaSguardo::Avx2;
    }

    void ogniViaComeIlRiferimento()
    {
        QFETCH(ViaSguardo, via);
        if (!viaDisponibile(via))
            QSKIP("this processor or build has no such way");
        static const Vicini v = viciniDifficili();
        const Rudarivu &c = v.catalogo;
        const QVector<RigaMarca> marche = Costruisci_Lista_Marche(c);
        const char *modelli = c.colonna(Campo::Modello).data();
        const char *tipi = c.colonna(Campo::Tipo).data();
        const qint32 fette[] = {1, 7, 8, 9, 255, 256, 257, 1000, 4096};
        int pieni = 0;
        int conSuggerimenti = 0;
        int numeroFetta = 0;
        for (const QString &testo : v.testi)
            for (const RigaMarca &marca : {marche[0], marche[1 + int(testo.size()) % (marche.size() - 1)]}) {
                const QList<QPair<int, qint32>> attesi = attesiDaUnaPassata(
                    c, marca, testo, [](const QByteArray &q, const QByteArray &chiave, int massimo) {
                        return distanzaChiavi(std::string_view(q.constData(), size_t(q.size())),
                                              std::string_view(chiave.constData(), size_t(chiave.size())),
                                              massimo);
                    });

                RicercaSuggerimenti ricerca(Intervallo_Ricerca(c, marca), testo, via);
                const qint32 fetta = fette[numeroFetta++ % std::size(fette)];
                for (qint32 da = 0; da < c.N() && !ricerca.finita(); da += fetta) {
                    const qint32 quante = std::min(fetta, c.N() - da);
                    ricerca.fetta(da, quante, modelli + qsizetype(da) * 40, tipi + qsizetype(da) * 2);
                }
                QList<QPair<int, qint32>> trovati;
                for (const Suggerimento &s : ricerca.risultato())
                    trovati.append({s.mezzi, s.riga.voce});
                QVERIFY2(trovati == attesi, qPrintable(testo));
                pieni += trovati.size() == MASSIMO_SUGGERIMENTI;
                conSuggerimenti += !trovati.isEmpty();
            }
        // The catalogue does what it is made for: some texts fill every
        // place, most find something.
        QVERIFY(pieni > 0);
        QVERIFY(conSuggerimenti > v.testi.size());
    }

    void testiDelleDistanze()
    {
        QCOMPARE(testoDistanza(0), QStringLiteral("0"));
        QCOMPARE(testoDistanza(1), QStringLiteral("0.5"));
        QCOMPARE(testoDistanza(2), QStringLiteral("1"));
        QCOMPARE(testoDistanza(3), QStringLiteral("1.5"));
        QCOMPARE(testoDistanza(4), QStringLiteral("2"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it for the test to link.
QTEST_GUILESS_MAIN(TestSuggerimenti)
#include "test_suggerimenti.moc"
