#include "support/Fixture.h"

#include "catalogue/Generatore.h"
#include "catalogue/Ricerca.h"
#include "catalogue/Testo.h"

#include <QRandomGenerator>
#include <QTest>

#include <cstring>
#include <vector>

using namespace vardo;

namespace
{

// Brand blocks: ALFA 0..5, BETA 6..7, beta 8, ALFA again 9.
Rudarivu piccolo()
{
    using fixture::modello;
    // The order fixes the entry numbers used as expected results below. Entry 1 is a photo, entry
    // 3 a redirect, entry 5 has an empty key once filtered, and entry 4 keeps only "12" because
    // stored lower-case letters drop out. Inserting a row shifts all later numbers.
    return fixture::catalogo({
        modello("ALFA", "TV-32 LX", 1),
        fixture::immagine("ALFA", "f1.jpg", "ZV-1"),
        modello("ALFA", "AB-12CD", 2),
        modello("ALFA", "->PHILIPS", 1),
        modello("ALFA", "ab12", 1),
        modello("ALFA", "--", 1),
        modello("BETA", "XY 12", 3),
        modello("BETA", "AB 999", 4),
        modello("beta", "Z1", 5),
        modello("ALFA", "AB12", 6),
    });
}

QList<qint32> voci(const RisultatoRicerca &r)
{
    QList<qint32> v;
    for (const RigaModello &riga : r.righe)
        v.append(riga.voce);
    return v;
}

bool uguali(const RisultatoRicerca &a, const RisultatoRicerca &b)
{
    // The sizes are compared first, so the loop below can index both lists with the same k.
    if (a.limiteRaggiunto != b.limiteRaggiunto || a.nonTrovato != b.nonTrovato ||
        a.righe.size() != b.righe.size())
        return false;
    for (qsizetype k = 0; k < a.righe.size(); ++k)
        if (a.righe[k].voce != b.righe[k].voce || a.righe[k].modello != b.righe[k].modello)
            return false;
    return true;
}

// The search exactly as it is worded, on decoded text with the text helper:
// entry by entry, the filtered model holds the filtered, upper-cased query.
// The program's scan works on the stored bytes and skips entries unread; it
// must list exactly this, limit included.
RisultatoRicerca riferimento(const Rudarivu &c, const RigaMarca &marca, const QString &testo)
{
    RisultatoRicerca r;
    const bool tutte = marca.testo == TUTTE_LE_MARCHE;
    // A brand row covers one block only. The first ALFA row starts at entry 0 with 6 entries, so
    // the range is 0 to 0 + 6 - 1 = 5, and the second ALFA block at entry 9 stays out.
    const qint32 primo = tutte ? 0 : marca.voce;
    const qint32 ultimo = tutte ? c.Ultima_Voce() : marca.voce + c.Num_Voci(marca.voce) - 1;
    // Upper case key by key: one character never becomes two ("ß" stays "ß").
    QString maiuscolo;
    // This c is a character and hides the catalogue of the same name until the loop ends.
    for (const QChar c : testo)
        maiuscolo += c.toUpper();
    const QString query = Filtra_Caratteri(maiuscolo, ALFABETO_RICERCA);
    for (qint32 i = primo; i <= ultimo; ++i) {
        // Type 0 marks a photo, which is never a result, not even for an empty query.
        if (c.Tipo(i) == 0)
            continue;
        const QString chiave = Filtra_Caratteri(c.Modello(i), ALFABETO_RICERCA);
        // An empty filtered query lists the entries whose key is not empty, so "--" is left out.
        // Otherwise the key must hold the query anywhere: "AB 12" becomes "AB12" and is found in
        // "AB-12CD", whose key is "AB12CD".
        if (query.isEmpty() ? chiave.isEmpty() : !chiave.contains(query))
            continue;
        // The test stands before the append, so the flag means that one more match exists beyond
        // the full list. With exactly 1000 matches the loop ends without setting it. Searches in
        // one brand have no limit.
        if (tutte && r.righe.size() >= LIMITE_ELENCO) {
            r.limiteRaggiunto = true;
            break;
        }
        r.righe.append(RigaModello{c.Modello(i), i});
    }
    r.nonTrovato = r.righe.isEmpty();
    return r;
}

// n model entries spread over two brands whose model names all hold "77".
Rudarivu moltiRisultati(int n)
{
    QVector<VoceCatalogo> v;
    for (int k = 0; k < n; ++k)
        v.append(fixture::modello(k < n / 2 ? QStringLiteral("UNO") : QStringLiteral("DUE"),
                                  QStringLiteral("M77-%1").arg(k), 1));
    // The photo falls inside the UNO block as long as n / 2 is at least 3. It makes the catalogue
    // n + 1 entries long without adding a result, so a scan that counted photos would give a wrong
    // total.
    v.insert(3, fixture::immagine(QStringLiteral("UNO"), QStringLiteral("x.jpg"), QStringLiteral("77")));
    return fixture::catalogo(v);
}

} // namespace

class TestRicerca : public QObject
{
    Q_OBJECT

private slots:
    void listaMarche()
    {
        const QVector<RigaMarca> m = Costruisci_Lista_Marche(piccolo());
        QStringList testi;
        QList<qint32> inizi;
        for (const RigaMarca &r : m) {
            testi.append(r.testo);
            inizi.append(r.voce);
        }
        // Blocks are neither merged nor sorted: ALFA appears twice because its entries are not
        // adjacent, and "beta" is a brand apart from "BETA". The first row stands for the whole
        // catalogue and carries entry 0.
        QCOMPARE(testi, (QStringList{TUTTE_LE_MARCHE, "ALFA", "BETA", "beta", "ALFA"}));
        QCOMPARE(inizi, (QList<qint32>{0, 0, 6, 8, 9}));
    }

    void cerca_data()
    {
        QTest::addColumn<int>("riga"); // line of the brand list
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QList<qint32>>("attese");

        QTest::newRow("marca, testo vuoto: modelli del blocco, niente foto")
            << 1 << "" << QList<qint32>{0, 2, 3, 4};
        // The query becomes "AB12" and finds entry 2. Entry 4, stored as "ab12", has only "12" as
        // its key and does not match.
        QTest::newRow("minuscole nella ricerca") << 1 << "ab 12" << QList<qint32>{2};
        QTest::newRow("secondo blocco della stessa marca") << 4 << "AB" << QList<qint32>{9};
        QTest::newRow("marca con solo maiuscole diverse") << 2 << "" << QList<qint32>{6, 7};
        QTest::newRow("tutte: punteggiatura ignorata") << 0 << "AB 12" << QList<qint32>{2, 9};
        QTest::newRow("tutte: minuscole memorizzate cadono") << 0 << "12" << QList<qint32>{2, 4, 6, 9};
        QTest::newRow("rinvio trovato dalla marca") << 0 << "philips" << QList<qint32>{3};
        QTest::newRow("solo punteggiatura: chiave vuota")
            << 0 << " - " << QList<qint32>{0, 2, 3, 4, 6, 7, 8, 9};
        QTest::newRow("le foto non si elencano") << 0 << "FOTO" << QList<qint32>{};
        QTest::newRow("non trovato nel blocco") << 2 << "LX" << QList<qint32>{};
        QTest::newRow("corrispondenza in fondo alla chiave") << 0 << "LX" << QList<qint32>{0};
        // The accented letter is dropped from the query, which leaves "Z1".
        QTest::newRow("accenti non contano") << 0 << "èZ1" << QList<qint32>{8};
        // Typed text turns upper case key by key: a sharp s stays one
        // character, outside the alphabet, and never becomes "SS".
        QTest::newRow("ß resta ß: chiave vuota") << 0 << "ß" << QList<qint32>{0, 2, 3, 4, 6, 7, 8, 9};
    }

    void cerca()
    {
        QFETCH(int, riga);
        QFETCH(QString, testo);
        QFETCH(QList<qint32>, attese);
        const Rudarivu c = piccolo();
        const QVector<RigaMarca> marche = Costruisci_Lista_Marche(c);
        const RisultatoRicerca lineare = Cerca_Modelli(c, marche[riga], testo);
        QCOMPARE(voci(lineare), attese);
        QVERIFY(uguali(lineare, riferimento(c, marche[riga], testo)));
        QCOMPARE(lineare.nonTrovato, attese.isEmpty());
        QVERIFY(!lineare.limiteRaggiunto);
        // The row shows the model text as the catalogue returns it, not the filtered key that was
        // matched.
        for (const RigaModello &r : lineare.righe)
            QCOMPARE(r.modello, c.Modello(r.voce));
    }

    void limite_data()
    {
        QTest::addColumn<int>("modelli");
        QTest::addColumn<bool>("tutte");
        QTest::addColumn<int>("righe");
        QTest::addColumn<bool>("limite");
        QTest::newRow("1001 in tutte") << 1001 << true << 1000 << true;
        // The boundary case: the list is full, but no match was left out.
        QTest::newRow("esattamente 1000 in tutte") << 1000 << true << 1000 << false;
        QTest::newRow("1500 in tutte") << 1500 << true << 1000 << true;
        // Half of the 2400 models belong to the first brand, so all 1200 are listed, beyond what
        // the whole-catalogue search would allow.
        QTest::newRow("una marca non ha limite") << 2400 << false << 1200 << false;
    }

    void limite()
    {
        QFETCH(int, modelli);
        QFETCH(bool, tutte);
        QFETCH(int, righe);
        QFETCH(bool, limite);
        const Rudarivu c = moltiRisultati(modelli);
        const QVector<RigaMarca> marche = Costruisci_Lista_Marche(c);
        const RigaMarca &marca = tutte ? marche[0] : marche[1];
        // Every model has a key that contains "77", so the empty query and "77" must give the same
        // counts.
        for (const QString &testo : {QStringLiteral("77"), QString()}) {
            const RisultatoRicerca lineare = Cerca_Modelli(c, marca, testo);
            QCOMPARE(lineare.righe.size(), righe);
            QCOMPARE(lineare.limiteRaggiunto, limite);
            QVERIFY(lineare.righe.constLast().voce < c.N());
            QVERIFY(uguali(lineare, riferimento(c, marca, testo)));
        }
    }

    // The scan must list exactly what the search as worded lists, limit included.
    void scansioneEquivalente_data()
    {
        QTest::addColumn<quint32>("seme");
        QTest::newRow("seme 1") << 1u;
        QTest::newRow("seme 2") << 2u;
    }

    void scansioneEquivalente()
    {
        QFETCH(quint32, seme);
        const QVector<VoceCatalogo> voci = Genera_Catalogo(12000, seme);
        const Rudarivu c = fixture::catalogo(voci);
        const QVector<RigaMarca> marche = Costruisci_Lista_Marche(c);

        QStringList query = {QString(),
                             QStringLiteral("1"),
                             QStringLiteral("A"),
                             QStringLiteral("12"),
                             QStringLiteral("ZZZZZQ"),
                             QStringLiteral("QQ"),
                             QStringLiteral("11"),
                             QStringLiteral("a-b"),
                             QStringLiteral("-")};
        // Pieces of stored names, so most queries hit something.
        for (qint32 i = 5; i < c.N(); i += 997) {
            const QString m = c.Modello(i);
            query.append(m.left(3));
            query.append(m.mid(2, 4).toLower());
        }
        int conLimite = 0;
        for (const QString &q : std::as_const(query)) {
            for (qsizetype r = 0; r < marche.size(); r += (r < 3 ? 1 : 7)) {
                const RisultatoRicerca lineare = Cerca_Modelli(c, marche[r], q);
                conLimite += lineare.limiteRaggiunto;
                QVERIFY2(uguali(lineare, riferimento(c, marche[r], q)),
                         qPrintable(QStringLiteral("line %1 query '%2'").arg(r).arg(q)));
            }
        }
        QVERIFY(conLimite > 0);
    }

    // Fields of 40 bytes packed with the query's characters at every place,
    // the last byte included, so that a candidate's first and second
    // characters fall on either side of field and slice edges; every brand
    // line starts the scan at another offset. The listing must be the search
    // as worded.
    void caratteriAiBordi()
    {
        QRandomGenerator caso(7);
        // Few of the query's characters in each field, many fillers.
        const QString alfabeto = QStringLiteral("QZ9-a-a-a-a-a-a-a-a");
        QVector<VoceCatalogo> v;
        for (int k = 0; k < 3000; ++k) {
            const int lunghezza = caso.bounded(3) == 0 ? 40 : 1 + caso.bounded(40);
            QString m;
            for (int c = 0; c < lunghezza; ++c)
                m += alfabeto[caso.bounded(alfabeto.size())];
            if (m.trimmed().isEmpty())
                m = QStringLiteral("Q");
            const QString marca = QStringLiteral("M%1").arg(k / (1 + k % 97));
            v.append(fixture::modello(marca, m, qint16(caso.bounded(8) == 0 ? 0 : 1)));
        }
        const Rudarivu c = fixture::catalogo(v);
        const QVector<RigaMarca> marche = Costruisci_Lista_Marche(c);
        QVERIFY(marche.size() > 20);
        for (const char *q : {"QZ", "ZQ", "QQ", "Q", "9Q", "QZ9Q", "Q-Z", "ZZZZ", "99a"}) {
            for (qsizetype r = 0; r < marche.size(); r += 1 + r / 4) {
                const QString testo = QString::fromLatin1(q);
                QVERIFY2(uguali(Cerca_Modelli(c, marche[r], testo), riferimento(c, marche[r], testo)),
                         qPrintable(QStringLiteral("line %1 query '%2'").arg(r).arg(testo)));
            }
        }
    }

    // Every way the processor has finds exactly the fields of the rule, on
    // columns of every length up to the byte (a buffer of exactly n fields,
    // so that a read past it shows in the address-checked build).
    void candidatiOgniVia_data()
    {
        QTest::addColumn<int>("via");
        QTest::newRow("memchr") << int(ViaCandidati::Semplice);
        QTest::newRow("AVX2") << int(ViaCandidati::Avx2);
        QTest::newRow("AVX-512") << int(ViaCandidati::Avx512);
    }
    void candidatiOgniVia()
    {
        QFETCH(int, via);
        if (!viaCandidatiDisponibile(ViaCandidati(via)))
            QSKIP("this processor lacks it");
        const auto confronta = [via](const std::vector<char> &modelli, char primo, int secondo) {
            const qsizetype n = qsizetype(modelli.size()) / 40;
            QList<qint32> attesi;
            for (qsizetype k = 0; k < n; ++k) {
                const char *campo = modelli.data() + k * 40;
                const char *p = static_cast<const char *>(std::memchr(campo, primo, 40));
                if (p && (secondo < 0 || std::memchr(p + 1, secondo, size_t(campo + 40 - (p + 1)))))
                    attesi.append(qint32(k));
            }
            std::vector<qint32> uscita(static_cast<size_t>(n));
            const qsizetype trovati =
                candidatiModello(modelli.data(), n, primo, secondo, uscita.data(), ViaCandidati(via));
            return QList<qint32>(uscita.begin(), uscita.begin() + trovati) == attesi;
        };
        // One first character at every place of a short column, the second
        // right after it or at the last byte of its field.
        for (qsizetype n = 1; n <= 9; ++n)
            for (qsizetype pos = 0; pos < n * 40; ++pos)
                for (const bool inFondo : {false, true}) {
                    std::vector<char> modelli(static_cast<size_t>(n) * 40, '-');
                    const qsizetype fondo = pos / 40 * 40 + 39;
                    modelli[size_t(pos)] = 'Q';
                    if (pos < fondo)
                        modelli[size_t(inFondo ? fondo : pos + 1)] = 'Z';
                    QVERIFY2(confronta(modelli, 'Q', 'Z') && confronta(modelli, 'Q', -1) &&
                                 confronta(modelli, 'Z', 'Q') && confronta(modelli, 'Q', 'Q'),
                             qPrintable(QStringLiteral("%1 fields, Q at %2").arg(n).arg(pos)));
                }
        QRandomGenerator caso(11);
        const char alfabeto[] = "QZ9- ------------------------";
        for (const qsizetype n : {1, 2, 3, 5, 8, 13, 64, 65, 333, 2048}) {
            std::vector<char> modelli(static_cast<size_t>(n) * 40);
            for (char &c : modelli)
                c = alfabeto[caso.bounded(int(sizeof alfabeto) - 1)];
            for (const auto &[primo, secondo] :
                 std::initializer_list<std::pair<char, int>>{{'Q', 'Z'}, {'Q', 'Q'}, {'9', -1}, {'Z', '9'}}) {
                QVERIFY2(confronta(modelli, primo, secondo), qPrintable(QStringLiteral("%1 fields").arg(n)));
            }
        }
    }

    void messaggi()
    {
        // Both messages are compared character by character, line break and leading spaces
        // included, so a change of wording must be made here too.
        QCOMPARE(
            messaggioNonTrovato(QStringLiteral("333 1234567")),
            QStringLiteral("Il tuo modello non è presente, puoi inviarci un sms al nostro numero Whatsapp "
                           "333 1234567 contentente informazioni quali marca, modello e l'immagine del "
                           "telecomando originale"));
        QCOMPARE(messaggioLimite(),
                 QStringLiteral("La selezione effettuata contiene un numero troppo elevato di "
                                "modelli\n   Ne verranno elencati i primi 1000"));
    }
};

QTEST_GUILESS_MAIN(TestRicerca)
#include "test_ricerca.moc"
