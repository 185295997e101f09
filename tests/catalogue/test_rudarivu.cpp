#include "support/Fixture.h"

#include "catalogue/Cp1252.h"
#include "catalogue/Generatore.h"
#include "catalogue/MemoriaPrivata.h"
#include "catalogue/Ricerca.h"
#include "catalogue/Rudarivu.h"
#include "catalogue/ScritturaRudarivu.h"
#include "common/Traduzione.h"
#include "common/Vocabolario.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#endif

using namespace vardo;

namespace
{

// Three entries, two brands: the base that the malformed files are cut from.
QVector<VoceCatalogo> treVoci()
{
    // The malformed cases count on this layout: ALFA holds entries 0 and 1, and BETA starts at
    // entry 2, the last one.
    return {
        fixture::modello(QStringLiteral("ALFA"), QStringLiteral("M1"), 1, QStringLiteral("T1")),
        fixture::modello(QStringLiteral("ALFA"), QStringLiteral("M2"), 2),
        fixture::modello(QStringLiteral("BETA"), QStringLiteral("M3"), 3),
    };
}

// A catalogue already in place, to show that a refused file leaves it alone.
Rudarivu catalogoPrecedente()
{
    return fixture::catalogo({fixture::modello(QStringLiteral("GIA"), QStringLiteral("CARICATO"), 7)});
}

} // namespace

class TestRudarivu : public QObject
{
    Q_OBJECT

private slots:
    // The reasons read here are the English ones.
    void initTestCase() { QVERIFY(vardo::impostaTraduzione(vardo::Lingua::Inglese)); }
    void valido_letturaDiOgniCampo()
    {
        VoceCatalogo v = fixture::modello(
            QStringLiteral("  ALFA"), QStringLiteral("KDL-32 "), 12, QStringLiteral("ZV-12"),
            QStringLiteral(" - "), QStringLiteral("   "), QStringLiteral("QT9"), QStringLiteral("QP8"));
        v.Nome_Immagine = QStringLiteral("a.jpg");
        v.Pirm_Tv = QStringLiteral("OLD");
        const QVector<VoceCatalogo> voci = {
            v, fixture::immagine(QStringLiteral("ALFA"), QStringLiteral("12345678"), QStringLiteral("X"))};
        const QByteArray dati = fixture::file(voci);
        QCOMPARE(dati.size(), 110 + 183 * 2);
        Rudarivu c;
        QVERIFY(Leggi_Rudarivu_Dati(dati, c).ok);
        QCOMPARE(c.N(), 2);
        QCOMPARE(c.Ultima_Voce(), 1);
        QCOMPARE(c.Marca(0), QStringLiteral("ALFA"));
        QCOMPARE(c.Modello(0), QStringLiteral("KDL-32"));
        QCOMPARE(c.Telecomando(0), QStringLiteral("ZV-12"));
        QCOMPARE(c.Tipo(0), qint16(12));
        QCOMPARE(c.Num_Voci(0), qint16(2));
        QCOMPARE(c.Nome_Immagine(0), QStringLiteral("a.jpg"));
        QCOMPARE(c.Pirm_Plus_Codice(0), QStringLiteral("-")); // hyphen between spaces: no code
        QCOMPARE(c.Pirm_Codice(0), QString());                // spaces only: the empty text
        QCOMPARE(c.Quarn_Tv_Codice(0), QStringLiteral("QT9"));
        QCOMPARE(c.Quarn_Plus_Codice(0), QStringLiteral("QP8"));
        QCOMPARE(c.Pirm_Tv(0), QStringLiteral("OLD"));
        QCOMPARE(c.Tipo(1), qint16(0));
        QCOMPARE(c.Nome_Immagine(1), QStringLiteral("12345678"));
        // Padded bytes are kept as stored; trimming happens on reading.
        QCOMPARE(c.grezzo(Campo::Modello, 0).size(), 40);
        QVERIFY(c.grezzo(Campo::Modello, 0).startsWith("KDL-32 "));
        // Out-of-range indices read as nothing rather than past the buffer.
        QCOMPARE(c.Modello(2), QString());
        QCOMPARE(c.Tipo(-1), qint16(0));
    }

    void valido_unaVoceE293Byte()
    {
        const QByteArray dati =
            fixture::file({fixture::modello(QStringLiteral("SOLA"), QStringLiteral("X"), 1)});
        // The smallest catalogue that can be loaded: 110 bytes of headers and one entry of 183.
        QCOMPARE(dati.size(), 293);
        Rudarivu c;
        QVERIFY(Leggi_Rudarivu_Dati(dati, c).ok);
        const QVector<RigaMarca> marche = Costruisci_Lista_Marche(c);
        // Even a single brand gives two rows, since the row for all brands comes first.
        QCOMPARE(marche.size(), 2);
        QCOMPARE(marche[1].testo, QStringLiteral("SOLA"));
    }

    void valido_byteDopoLUltimoArrayIgnorati()
    {
        QByteArray dati = fixture::file(treVoci());
        // The length is passed explicitly: 15 characters of text and two control bytes. The reader
        // must stop after the last array and not take the longer file for an error.
        dati.append("coda qualsiasi \x01\x02", 17);
        Rudarivu c;
        const LetturaCatalogo esito = Leggi_Rudarivu_Dati(dati, c);
        QVERIFY2(esito.ok, qPrintable(esito.errore));
        QCOMPARE(c.N(), 3);
        QCOMPARE(c.Modello(2), QStringLiteral("M3"));
    }

    void cp1252_decodifica()
    {
        QByteArray dati = fixture::file({fixture::modello(QStringLiteral("X"), QStringLiteral("X"), 1)});
        // Marca elements start at byte 10.
        dati[10] = char(0xE8);
        dati[11] = char(0x80);
        dati[12] = char(0x9F);
        dati[13] = char(0x81);
        Rudarivu c;
        QVERIFY(Leggi_Rudarivu_Dati(dati, c).ok);
        QCOMPARE(c.Marca(0), QStringLiteral("è€Ÿ\u0081"));
    }

    void cp1252_ogniByteAndataERitorno()
    {
        // Covers all 256 values, so no byte may be lost or changed on the way out and back. The
        // view is given a length of 1, so the zero byte counts as a character and not as an end.
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString testo = decodificaCp1252(QByteArrayView(&byte, 1));
            QCOMPARE(testo.size(), 1);
            QByteArray indietro;
            QVERIFY(codificaCp1252(testo, indietro));
            QCOMPARE(indietro, QByteArray(1, byte));
        }
        QByteArray nessuno;
        // The first character could be encoded and the second cannot. The whole text is refused,
        // and the output does not keep the part that fitted.
        QVERIFY(!codificaCp1252(QStringLiteral("a中"), nessuno));
        QVERIFY(nessuno.isEmpty());
    }

    void malformato_data()
    {
        QTest::addColumn<QByteArray>("dati");
        QTest::addColumn<QStringList>("parole"); // every word must appear in the error

        // Every row below starts from this valid image and spoils one thing, so the error can only
        // come from that change. Offsets are computed for n = 3 and must agree with the entries in
        // the base.
        const QByteArray base = fixture::file(treVoci());
        const qint64 n = 3;
        QTest::newRow("vuoto") << QByteArray() << QStringList{"too short", "Marca"};
        // Cuts the file 5 bytes into each header in turn. The error must name the array where the
        // bytes ran out, not the first one.
        for (int k = 0; k < NUMERO_CAMPI; ++k) {
            const qint64 inizio = fixture::inizioRecord(k, n);
            QTest::addRow("tronco nell'intestazione di %s", qPrintable(nomeCampo(Campo(k))))
                << base.left(inizio + 5) << QStringList{"too short", nomeCampo(Campo(k))};
        }
        // Here the header is whole and the elements are cut: 30 bytes are left, less than two
        // brands of 25 bytes.
        QTest::newRow("tronco dentro Marca") << base.left(10 + 30) << QStringList{"too short", "Marca"};
        QTest::newRow("tronco nell'ultimo array")
            << base.left(base.size() - 1) << QStringList{"too short", "Pirm_Tv"};

        QByteArray d = base;
        // The first two bytes of a header hold the number of dimensions, which must be 1.
        fixture::scriviU16(d, fixture::inizioRecord(int(Campo::Tipo), n), 2);
        QTest::newRow("due dimensioni") << d << QStringList{"dimensions", "Tipo", "2"};

        d = base;
        // The lower bound is the four-byte value at offset 6 of the header, after the dimensions
        // and the count. Only 0 is accepted.
        fixture::scriviU32(d, fixture::inizioRecord(int(Campo::Pirm_Codice), n) + 6, 1);
        QTest::newRow("limite inferiore 1") << d << QStringList{"lower bound", "Pirm_Codice"};

        d = base;
        // The count sits at offset 2. A smaller count is used because the bytes present are enough
        // for it, so the complaint is about the mismatch and not about a short file.
        fixture::scriviU32(d, fixture::inizioRecord(int(Campo::Pirm_Tv), n) + 2, 2);
        QTest::newRow("conteggi diversi") << d << QStringList{"counts differ", "Pirm_Tv", "2", "3"};

        QByteArray zero;
        // A file of headers only, each with one dimension, a count of 0 and a lower bound of 0.
        // The length 10 must be given because the literal is full of zero bytes.
        for (int k = 0; k < NUMERO_CAMPI; ++k)
            zero.append("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10);
        QTest::newRow("N = 0") << zero << QStringList{"no entries"};

        d = base;
        // The 10 skips the header and 2 * 2 reaches entry 2 in an array of two-byte numbers. A
        // block of 2 starting there would end at entry 3, while the last entry is 2.
        fixture::scriviU16(d, fixture::inizioRecord(int(Campo::Num_Voci), n) + 10 + 2 * 2, 2);
        QTest::newRow("blocco oltre la fine")
            << d << QStringList{"brand block", "BETA", "entry 2", "entry 3"};

        d = base;
        fixture::scriviU16(d, fixture::inizioRecord(int(Campo::Num_Voci), n) + 10, 9);
        QTest::newRow("primo blocco oltre la fine") << d << QStringList{"brand block", "ALFA", "entry 0"};

        // A block holds at least its first entry.
        for (const qint16 v : {qint16(0), qint16(-3)}) {
            // The cast keeps the bit pattern, so -3 is stored as 65533 and must be read back, and
            // reported, as -3.
            d = base;
            fixture::scriviU16(d, fixture::inizioRecord(int(Campo::Num_Voci), n) + 10 + 2 * 2, quint16(v));
            QTest::addRow("Num_Voci %d all'inizio di un blocco", int(v))
                << d << QStringList{"brand block", "BETA", "entry 2", QString::number(v), "at least"};
        }

        d = base;
        // Offset 2 is the count in the very first header. The claimed size must be checked against
        // the bytes at hand before anything relies on it.
        fixture::scriviU32(d, 2, 0xFFFFFFFFu);
        QTest::newRow("conteggio enorme nel primo array")
            << d << QStringList{"too short", "Marca", "4294967295"};

        d = base;
        // This count also differs from the 3 of the first array, yet the error must be about the
        // length: the size of an array is checked before its count is compared.
        fixture::scriviU32(d, fixture::inizioRecord(int(Campo::Modello), n) + 2, 4000000000u);
        QTest::newRow("conteggio enorme nel secondo array") << d << QStringList{"too short", "Modello"};
    }

    void malformato()
    {
        QFETCH(QByteArray, dati);
        QFETCH(QStringList, parole);
        // Starting from a loaded catalogue shows that a refused read changes nothing; the last two
        // checks confirm that its one entry is still there.
        Rudarivu c = catalogoPrecedente();
        const LetturaCatalogo esito = Leggi_Rudarivu_Dati(dati, c);
        QVERIFY(!esito.ok);
        for (const QString &parola : parole)
            QVERIFY2(esito.errore.contains(parola), qPrintable(esito.errore + " lacks " + parola));
        QCOMPARE(c.N(), 1);
        QCOMPARE(c.Modello(0), QStringLiteral("CARICATO"));
    }

    void file_daDisco()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString percorso = dir.filePath(QStringLiteral("rudarivu.dat"));
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fixture::file(treVoci()));
        // Closing flushes the buffered bytes, so the whole file is on disk before it is read back.
        f.close();
        Rudarivu c;
        const LetturaCatalogo esito = Leggi_Rudarivu(percorso, c);
        QVERIFY2(esito.ok, qPrintable(esito.errore));
        QCOMPARE(c.Modello(1), QStringLiteral("M2"));

        // A missing file, a folder and a bad file name the path and keep the catalogue.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The same path now holds only two bytes and serves as the third bad case in the loop
        // below.
        f.write("\x01\x00", 2);
        f.close();
        for (const QString &cattivo : {dir.filePath(QStringLiteral("manca.dat")), dir.path(), percorso}) {
            Rudarivu d = catalogoPrecedente();
            const LetturaCatalogo e = Leggi_Rudarivu(cattivo, d);
            QVERIFY(!e.ok);
            // Errors from a disk read begin with the path, unlike those from bytes in memory,
            // which have no path to give.
            QVERIFY2(e.errore.startsWith(cattivo), qPrintable(e.errore));
            QCOMPARE(d.Modello(0), QStringLiteral("CARICATO"));
        }
    }

    // Each way a path can fail to be a catalogue file is named, in either language.
    void file_motivi_data()
    {
        QTest::addColumn<int>("forma"); // 0 none, 1 folder, 2 link to nothing, 3 pipe, 4 device
        QTest::addColumn<int>("motivo");
        QTest::addColumn<QString>("inglese");
        QTest::addColumn<QString>("italiano");
        QTest::newRow("missing") << 0 << int(MotivoLettura::FileMancante) << "no such file"
                                 << "il file non esiste";
        QTest::newRow("folder") << 1 << int(MotivoLettura::Cartella) << "a folder, not a file"
                                << "è una cartella, non un file";
#if defined(__unix__) || defined(__APPLE__)
        // (QFile::link makes a shell shortcut on Windows, a file of its own.)
        QTest::newRow("link to nothing")
            << 2 << int(MotivoLettura::LinkSimbolicoRotto) << "a link to a file that does not exist"
            << "è un collegamento a un file che non esiste";
        QTest::newRow("pipe") << 3 << int(MotivoLettura::NonFileRegolare) << "not a regular file"
                              << "non è un file normale";
#endif
#ifdef Q_OS_WIN
        // A device's name: opening the serial port would wait for ever.
        QTest::newRow("serial port") << 4 << int(MotivoLettura::NonFileRegolare) << "not a regular file"
                                     << "non è un file normale";
#endif
    }
    void file_motivi()
    {
        QFETCH(int, forma);
        QFETCH(int, motivo);
        QFETCH(QString, inglese);
        QFETCH(QString, italiano);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString percorso = dir.filePath(QLatin1String(forma == 4 ? "COM1.dat" : "rudarivu.dat"));
        if (forma == 1)
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("rudarivu.dat")));
        if (forma == 2)
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("altrove.dat")), percorso));
#if defined(__unix__) || defined(__APPLE__)
        if (forma == 3)
            QCOMPARE(::mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
#endif
        Rudarivu c = catalogoPrecedente();
        const LetturaCatalogo e = Leggi_Rudarivu(percorso, c);
        QVERIFY(!e.ok);
        QCOMPARE(int(e.motivo), motivo);
        QVERIFY2(e.errore.startsWith(percorso + QStringLiteral(": ") + inglese), qPrintable(e.errore));
        QVERIFY2(descriviErrore(e, Lingua::Italiano).startsWith(italiano),
                 qPrintable(descriviErrore(e, Lingua::Italiano)));
        QVERIFY(!descriviErrore(e, Lingua::Italiano).contains(percorso));
        QCOMPARE(c.Modello(0), QStringLiteral("CARICATO"));
    }

    // The catalogue is the program's own copy: a file cut short or rewritten
    // after the load changes nothing of what is read.
    void file_troncatoDopoIlCaricamento()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString percorso = dir.filePath(QStringLiteral("rudarivu.dat"));
        // That is 110 + 183 * 60000 = 10,980,110 bytes, above the 8 MiB from which the large
        // blocks are used.
        const QVector<VoceCatalogo> voci = Genera_Catalogo(60000, 3); // large enough for the huge-page block
        {
            // The inner scope ends the life of the file object, which flushes and closes it before
            // the load.
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fixture::file(voci));
        }
        Rudarivu c;
        QVERIFY(Leggi_Rudarivu(percorso, c).ok);
        // 100 bytes is less than the headers alone. If the catalogue still read from the file, for
        // instance through a mapping, the entries checked below would be out of reach.
        QVERIFY(QFile::resize(percorso, 100));
        QCOMPARE(c.N(), 60000);
        // The generated texts are trimmed before the comparison because the catalogue trims on
        // reading.
        QCOMPARE(c.Modello(59999), voci[59999].Modello.trimmed());
        QCOMPARE(c.Marca(0), voci[0].Marca.trimmed());
    }

    // A file that shrinks between the size taken and the arrays read ends the
    // read at the first read that gives nothing: it is never asked again.
    void file_letturaCortaFermaIlCaricamento_data()
    {
        QTest::addColumn<QList<qint64>>("risposte"); // what each read gives; then -1
        QTest::addColumn<qint64>("letti");
        QTest::addColumn<int>("chiamate");
        QTest::newRow("whole at once") << QList<qint64>{1000} << qint64(1000) << 1;
        QTest::newRow("in pieces") << QList<qint64>{300, 300, 400} << qint64(1000) << 3;
        // After 300 bytes the read gives 0, and the later answers of 500 and 200 must never be
        // asked for: two calls in all.
        QTest::newRow("cut short, then end of file") << QList<qint64>{300, 0, 500, 200} << qint64(300) << 2;
        QTest::newRow("nothing at all") << QList<qint64>{0, 1000} << qint64(0) << 1;
        // A negative result ends the read like a zero, and the 300 bytes that arrived before it
        // are still counted.
        QTest::newRow("fault") << QList<qint64>{300, -1, 700} << qint64(300) << 2;
    }
    void file_letturaCortaFermaIlCaricamento()
    {
        QFETCH(QList<qint64>, risposte);
        QFETCH(qint64, letti);
        QFETCH(int, chiamate);
        QByteArray dati(1000, '\0');
        int fatte = 0;
        const qint64 arrivati =
            leggiTutto(dati.data(), dati.size(), [&](char *dove, qint64 quanti) -> qint64 {
                // A loop that asked again after the end would otherwise spin for ever.
                const qint64 r = fatte < risposte.size() ? qMin(risposte[fatte], quanti) : -1;
                ++fatte;
                if (r > 0)
                    memset(dove, 'x', size_t(r));
                return r;
            });
        QCOMPARE(arrivati, letti);
        QCOMPARE(fatte, chiamate);
        // Each piece is written as 'x' over zeros, so the count matches only if the pieces follow
        // one another. If every piece went to the start of the buffer, 300, 300 and 400 would
        // leave just 400.
        QCOMPARE(dati.count('x'), letti);
    }

    // A block of 8 MiB or more, the size of a catalogue of some 46,000 entries,
    // takes the huge-page path every time: it starts on a huge-page boundary and
    // every byte of it is the program's to write.
    void memoria_bloccoGrandeAllineato()
    {
        if (!MemoriaPrivata::pagineGrandi())
            QSKIP("huge pages are asked for on Linux only");
        const qsizetype soglia = MemoriaPrivata::SOGLIA_PAGINE_GRANDI;
        // Several at once, so that they lie at different addresses.
        std::vector<std::shared_ptr<MemoriaPrivata>> blocchi;
        for (const qsizetype dimensione :
             {soglia, soglia + 1, soglia + 4095, soglia + MemoriaPrivata::PAGINA_GRANDE - 1, 3 * soglia,
              soglia, soglia + 12345}) {
            const auto blocco = MemoriaPrivata::riserva(dimensione);
            QVERIFY(blocco);
            QCOMPARE(blocco->dimensione(), dimensione);
            QCOMPARE(reinterpret_cast<std::uintptr_t>(blocco->dati()) %
                         std::uintptr_t(MemoriaPrivata::PAGINA_GRANDE),
                     std::uintptr_t(0));
            memset(blocco->dati(), 0x5A, size_t(dimensione));
            QCOMPARE(blocco->dati()[dimensione - 1], char(0x5A));
            blocchi.push_back(blocco);
        }
        // Below the threshold: a plain block, as large as asked.
        const auto piccolo = MemoriaPrivata::riserva(soglia - 1);
        QVERIFY(piccolo);
        memset(piccolo->dati(), 0x5A, size_t(soglia - 1));
    }

    // Arrays left out of a load read as nothing; the blocks are checked all the same.
    void file_soloAlcuniArray()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString percorso = dir.filePath(QStringLiteral("rudarivu.dat"));
        {
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fixture::file(treVoci()));
        }
        Rudarivu c;
        // Only the model array is asked for, yet brand and block length are loaded as well, as the
        // next checks show: the block check needs them.
        QVERIFY(Leggi_Rudarivu(percorso, c, bitCampo(Campo::Modello)).ok);
        QCOMPARE(c.Modello(2), QStringLiteral("M3"));
        QCOMPARE(c.Marca(2), QStringLiteral("BETA"));
        QCOMPARE(c.Num_Voci(0), qint16(2));
        QCOMPARE(c.Telecomando(0), QString());
        QCOMPARE(c.Tipo(0), qint16(0));
        // An array that was not loaded has an empty column, while reading one of its values gives
        // the empty text or 0.
        QCOMPARE(c.colonna(Campo::Tipo).size(), 0);

        QByteArray d = fixture::file(treVoci());
        // Sets the block length of BETA, at entry 2, to 0. The load below does not ask for that
        // array and must refuse the file even so.
        fixture::scriviU16(d, fixture::inizioRecord(int(Campo::Num_Voci), 3) + 10 + 2 * 2, 0);
        {
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(d);
        }
        Rudarivu e = catalogoPrecedente();
        QCOMPARE(Leggi_Rudarivu(percorso, e, bitCampo(Campo::Modello)).motivo,
                 MotivoLettura::BloccoSenzaVoci);
    }

    void scrittura_numVociPerBlocco()
    {
        // Blocks change on the trimmed brand, exactly and case-sensitively.
        QVector<VoceCatalogo> voci;
        // The blocks are entries 0 and 1, entry 2, entries 3 and 4, and entry 5. Spaces do not
        // split a block, a change of case does, and the later SONY block is not joined to the
        // first.
        for (const char *m : {"SONY", "SONY ", "sony", "SONY", "  SONY", "RCA"})
            voci.append(fixture::modello(QString::fromLatin1(m), QStringLiteral("X"), 1));
        Calcola_Num_Voci(voci);
        // Only the first entry of each block is checked, because that is where the length is read
        // from.
        QCOMPARE(voci[0].Num_Voci, qint16(2));
        QCOMPARE(voci[2].Num_Voci, qint16(1));
        QCOMPARE(voci[3].Num_Voci, qint16(2));
        QCOMPARE(voci[5].Num_Voci, qint16(1));
        Rudarivu c = fixture::catalogo(voci);
        const QVector<RigaMarca> marche = Costruisci_Lista_Marche(c);
        // One row for all brands and one for each of the four blocks.
        QCOMPARE(marche.size(), 5);
        QCOMPARE(marche[0].testo, TUTTE_LE_MARCHE);
        const QList<qint32> inizi = {marche[0].voce, marche[1].voce, marche[2].voce, marche[3].voce,
                                     marche[4].voce};
        QCOMPARE(inizi, (QList<qint32>{0, 0, 2, 3, 5}));
        QCOMPARE(marche[3].testo, QStringLiteral("SONY"));
    }

    void scrittura_rifiuti_data()
    {
        QTest::addColumn<QVector<VoceCatalogo>>("voci");
        QTest::addColumn<qint32>("voce");
        QTest::addColumn<int>("campo");

        // Brand and model have 25 and 40 characters and must still be accepted: the first row
        // expects the error at entry 1, so entry 0, which is this one, has to pass.
        VoceCatalogo ok = fixture::modello(QString(25, u'M'), QString(40, u'X'), 1);
        ok.Pirm_Tv = QStringLiteral("OLD");
        VoceCatalogo largo = ok;
        largo.Pirm_Codice = QString(12, u'1');
        QTest::newRow("testo troppo largo")
            << QVector<VoceCatalogo>{ok, largo} << 1 << int(Campo::Pirm_Codice);
        VoceCatalogo estraneo = ok;
        estraneo.Modello = QStringLiteral("TV 中");
        QTest::newRow("carattere fuori da Windows-1252")
            << QVector<VoceCatalogo>{estraneo} << 0 << int(Campo::Modello);
        // One entry more than a signed 16-bit block length can hold. The error must name the first
        // entry of the block, not the last.
        QVector<VoceCatalogo> lungo(32768, ok);
        QTest::newRow("blocco oltre 32767 voci") << lungo << 0 << int(Campo::Num_Voci);
    }

    void scrittura_rifiuti()
    {
        QFETCH(QVector<VoceCatalogo>, voci);
        QFETCH(qint32, voce);
        QFETCH(int, campo);
        // QFETCH gives a local copy, so the block lengths can be filled in here without touching
        // the table.
        Calcola_Num_Voci(voci);
        QByteArray dati("prima");
        const ScritturaCatalogo esito = Componi_Rudarivu(voci, dati);
        QVERIFY(!esito.ok);
        QVERIFY(!esito.errore.isEmpty());
        QCOMPARE(esito.voce, voce);
        QCOMPARE(int(esito.campo), campo);
        // The output still holds its earlier content: a refused composition leaves no partial file
        // image behind.
        QCOMPARE(dati, QByteArray("prima"));
    }

    void scrittura_numVociOltreLaFineRifiutato()
    {
        QVector<VoceCatalogo> voci = treVoci();
        Calcola_Num_Voci(voci);
        // Set after the calculation, which would otherwise overwrite it. A block of 2 starting at
        // the last entry runs past the end, the same fault the reader refuses.
        voci[2].Num_Voci = 2;
        QByteArray dati;
        const ScritturaCatalogo esito = Componi_Rudarivu(voci, dati);
        QVERIFY(!esito.ok);
        QCOMPARE(esito.voce, 2);
        // An empty list is refused too, in line with the reader, which rejects a file without
        // entries.
        QVERIFY(!Componi_Rudarivu({}, dati).ok);
    }

    void generatore_deterministicoECaricabile()
    {
        const QVector<VoceCatalogo> a = Genera_Catalogo(61000, 7);
        QCOMPARE(a.size(), 61000);
        QByteArray fa;
        QByteArray fb;
        QByteArray fc;
        QVERIFY(Componi_Rudarivu(a, fa).ok);
        QVERIFY(Componi_Rudarivu(Genera_Catalogo(61000, 7), fb).ok);
        QVERIFY(Componi_Rudarivu(Genera_Catalogo(61000, 8), fc).ok);
        // Whole file images are compared, so equal seeds must agree in every field of every entry.
        // The next line makes sure that the seed has an effect at all.
        QCOMPARE(fa, fb);
        QVERIFY(fa != fc);
        Rudarivu c;
        const LetturaCatalogo esito = Leggi_Rudarivu_Dati(fa, c);
        QVERIFY2(esito.ok, qPrintable(esito.errore));

        int immagini = 0;
        int rinvii = 0;
        QSet<QString> forme;
        for (qint32 i = 0; i < c.N(); ++i) {
            immagini += c.Tipo(i) == 0;
            rinvii += c.Modello(i).startsWith(QStringLiteral("->"));
            const QString t = c.Telecomando(i);
            // The set keeps each form once however often it occurs, so a size of 7 means that all
            // seven were found in some remote control code.
            for (const char *f : {"ZV-", "PIRM-", "QUARN-", "MEDIA", "+", "-SAT", ";"})
                if (t.contains(QLatin1String(f)))
                    forme.insert(QLatin1String(f));
        }
        QVERIFY(immagini > 0);
        QVERIFY(rinvii > 0);
        QCOMPARE(forme.size(), 7);
        qint16 maggiore = 0;
        // The row for all brands carries entry 0 and so repeats the length of the first block,
        // which does no harm to a maximum.
        for (const RigaMarca &m : Costruisci_Lista_Marche(c))
            maggiore = qMax(maggiore, c.Num_Voci(m.voce));
        // The generator must produce one very large brand, close to the limit of 32767 that a
        // block length can hold.
        QCOMPARE(maggiore, qint16(30000));
    }
};

QTEST_GUILESS_MAIN(TestRudarivu)
#include "test_rudarivu.moc"
