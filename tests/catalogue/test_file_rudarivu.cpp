// The catalogue read a slice at a time (FileRudarivu) against the loaded
// catalogue: the same entries, blocks and refusals, and a file that changes
// while it is held makes a read fail instead of giving other bytes.
#include "support/Fixture.h"

#include "catalogue/Generatore.h"
#include "catalogue/Ricerca.h"
#include "catalogue/Rudarivu.h"
#include "catalogue/ScritturaRudarivu.h"
#include "catalogue/Suggerimenti.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace vardo;

namespace
{

bool scrivi(const QString &percorso, const QByteArray &dati)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size();
}

QByteArray generato(qint32 voci, quint32 seme)
{
    QByteArray dati;
    if (!Componi_Rudarivu(Genera_Catalogo(voci, seme), dati).ok)
        return {};
    return dati;
}

// Every slice of entries primo..ultimo of all arrays, joined back together.
struct Letto {
    LetturaCatalogo esito;
    std::array<QByteArray, NUMERO_CAMPI> colonne;
    QVector<qint32> inizi; // first entry of each slice
};

Letto leggiTutto(FileRudarivu &file, qint32 primo, qint32 ultimo, InsiemeCampi campi = TUTTI_I_CAMPI)
{
    Letto l;
    qint32 atteso = primo;
    bool contigue = true;
    l.esito = file.scorri(campi, primo, ultimo, [&](const FettaCatalogo &f) {
        contigue = contigue && f.primo == atteso && f.voci > 0;
        atteso = f.primo + f.voci;
        l.inizi.append(f.primo);
        for (int k = 0; k < NUMERO_CAMPI; ++k)
            if (const char *p = f.colonna(Campo(k)))
                l.colonne[size_t(k)].append(p, qsizetype(f.voci) * larghezzaCampo(Campo(k)));
        return true;
    });
    if (!contigue)
        l.esito.ok = false;
    return l;
}

} // namespace

class TestFileRudarivu : public QObject
{
    Q_OBJECT

private slots:
    // Catalogues around the size of a slice and larger: the brand list, the
    // Num_Voci of each block and every array's bytes over a range that does
    // not start on a slice boundary are those of the loaded catalogue.
    void comeIlCatalogoCaricato_data()
    {
        QTest::addColumn<qint32>("voci");
        QTest::addColumn<qint32>("primo");
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("4095") << 4095 << 3;
        QTest::newRow("4096") << 4096 << 0;
        QTest::newRow("4097") << 4097 << 4095;
        QTest::newRow("70000") << 70000 << 12345;
    }
    void comeIlCatalogoCaricato()
    {
        QFETCH(qint32, voci);
        QFETCH(qint32, primo);
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("rudarivu.dat"));
        QVERIFY(scrivi(percorso, generato(voci, 7)));
        Rudarivu c;
        QVERIFY(Leggi_Rudarivu(percorso, c).ok);

        FileRudarivu file;
        QVERIFY(file.apri(percorso).ok);
        QCOMPARE(file.N(), voci);
        QVector<BloccoMarca> blocchi;
        QVERIFY(file.blocchi(blocchi).ok);
        const QVector<RigaMarca> attese = Costruisci_Lista_Marche(c);
        const QVector<RigaMarca> lista = Lista_Marche_Da_Blocchi(blocchi);
        QCOMPARE(lista.size(), attese.size());
        for (qsizetype k = 0; k < lista.size(); ++k) {
            QCOMPARE(lista[k].testo, attese[k].testo);
            QCOMPARE(lista[k].voce, attese[k].voce);
        }
        for (const BloccoMarca &b : blocchi) {
            QCOMPARE(b.numVoci, c.Num_Voci(b.primo));
            QCOMPARE(QByteArrayView(b.marca), c.grezzo(Campo::Marca, b.primo));
        }

        const Letto l = leggiTutto(file, primo, voci - 1);
        QVERIFY2(l.esito.ok, qPrintable(l.esito.errore));
        for (int k = 0; k < NUMERO_CAMPI; ++k) {
            const qsizetype w = larghezzaCampo(Campo(k));
            QVERIFY2(QByteArrayView(l.colonne[size_t(k)]) == c.colonna(Campo(k)).sliced(qsizetype(primo) * w),
                     qPrintable(nomeCampo(Campo(k))));
        }
        // A range past the end is cut at the last entry.
        QCOMPARE(leggiTutto(file, voci - 1, voci + 5).colonne[0].size(), 25);
    }

    // The brand blocks found sixteen bytes at a time are those of the rule
    // applied entry by entry, on brands that differ only by spaces at either
    // end, by case, or near the end of a long run.
    void iniziBlocco_comeLaRegola()
    {
        const QList<QByteArray> marche = {"ALFA",
                                          "ALFA  ",
                                          "  ALFA",
                                          "alfa",
                                          "BETA",
                                          "",
                                          "ALFA                    X",
                                          "ALFA                     "};
        QRandomGenerator caso(11);
        for (int prova = 0; prova < 50; ++prova) {
            const qint32 n = 1 + qint32(caso.bounded(400));
            QByteArray colonna;
            qsizetype scelta = 0;
            for (qint32 i = 0; i < n; ++i) {
                if (caso.bounded(prova % 2 ? 3 : 40) == 0)
                    scelta = caso.bounded(marche.size());
                colonna.append(marche[scelta].leftJustified(25, ' ', true));
            }
            const auto marca = [&](qint32 k) {
                return QByteArrayView(colonna).sliced(qsizetype(k) * 25, 25);
            };
            QVector<qint32> attesi, trovati;
            for (qint32 i = 1; i < n; ++i)
                if (iniziaBloccoMarca(i, n, marca))
                    attesi.append(i);
            iniziBlocco(colonna.constData(), 1, n, [&](qint32 i) { trovati.append(i); });
            QCOMPARE(trovati, attesi);
        }
    }

    // Every file the loader refuses is refused the same way: same reason,
    // same numbers, same sentence with the path.
    void rifiutiComeIlCaricamento_data()
    {
        QTest::addColumn<QByteArray>("dati");
        const QByteArray base = fixture::file({
            fixture::modello(QStringLiteral("ALFA"), QStringLiteral("M1"), 1),
            fixture::modello(QStringLiteral("ALFA"), QStringLiteral("M2"), 2),
            fixture::modello(QStringLiteral("BETA"), QStringLiteral("M3"), 3),
        });
        const qint64 n = 3;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut in Modello") << base.left(fixture::inizioRecord(int(Campo::Modello), n) + 30);
        QTest::newRow("cut in the last array") << base.left(base.size() - 1);
        QByteArray d = base;
        fixture::scriviU16(d, fixture::inizioRecord(int(Campo::Tipo), n), 2);
        QTest::newRow("two dimensions") << d;
        d = base;
        fixture::scriviU32(d, fixture::inizioRecord(int(Campo::Pirm_Tv), n) + 2, 2);
        QTest::newRow("counts differ") << d;
        d = base;
        fixture::scriviU16(d, fixture::inizioRecord(int(Campo::Num_Voci), n) + 10 + 2 * 2, 2);
        QTest::newRow("last block past the end") << d;
        d = base;
        fixture::scriviU16(d, fixture::inizioRecord(int(Campo::Num_Voci), n) + 10, 9);
        QTest::newRow("first block past the end") << d;
        d = base;
        fixture::scriviU16(d, fixture::inizioRecord(int(Campo::Num_Voci), n) + 10 + 2 * 2, 0);
        QTest::newRow("block of no entries") << d;
        // A bad block far into a large file, past the first slices.
        d = generato(70000, 5);
        Rudarivu c;
        QVERIFY(Leggi_Rudarivu_Dati(d, c).ok);
        const QVector<RigaMarca> lista = Costruisci_Lista_Marche(c);
        fixture::scriviU16(d, fixture::inizioRecord(int(Campo::Num_Voci), 70000) + 10 + 2 * lista.last().voce,
                           30000);
        QTest::newRow("last block of 70000 past the end") << d;
    }
    void rifiutiComeIlCaricamento()
    {
        QFETCH(QByteArray, dati);
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("rudarivu.dat"));
        QVERIFY(scrivi(percorso, dati));
        Rudarivu c;
        const LetturaCatalogo atteso = Leggi_Rudarivu(percorso, c);
        QVERIFY(!atteso.ok);
        FileRudarivu file;
        LetturaCatalogo esito = file.apri(percorso);
        QVector<BloccoMarca> blocchi;
        if (esito.ok)
            esito = file.blocchi(blocchi);
        QVERIFY(!esito.ok);
        QCOMPARE(esito.errore, atteso.errore);
        QCOMPARE(int(esito.motivo), int(atteso.motivo));
        QCOMPARE(esito.valori, atteso.valori);
        QVERIFY(blocchi.isEmpty());

        // Read when asked for: refused the same way, the catalogue in place kept.
        Rudarivu precedente =
            fixture::catalogo({fixture::modello(QStringLiteral("GIA"), QStringLiteral("X"), 7)});
        int chiamate = 0;
        const LetturaCatalogo suRichiesta =
            Leggi_Rudarivu_Su_Richiesta(percorso, precedente, [&](const LetturaCatalogo &) { ++chiamate; });
        QVERIFY(!suRichiesta.ok);
        QCOMPARE(suRichiesta.errore, atteso.errore);
        QCOMPARE(precedente.Modello(0), QStringLiteral("X"));
        QCOMPARE(chiamate, 0);
    }

    // Arrays read when first asked for read as the loaded ones, and the
    // brand list and searches over them are the same.
    void suRichiesta_comeIlCaricamento()
    {
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("rudarivu.dat"));
        QVERIFY(scrivi(percorso, generato(9000, 4)));
        Rudarivu c;
        QVERIFY(Leggi_Rudarivu(percorso, c).ok);
        Rudarivu r;
        int guasti = 0;
        QVERIFY(Leggi_Rudarivu_Su_Richiesta(percorso, r, [&](const LetturaCatalogo &) { ++guasti; }).ok);
        QCOMPARE(r.N(), c.N());
        const QVector<RigaMarca> attese = Costruisci_Lista_Marche(c);
        const QVector<RigaMarca> lista = Costruisci_Lista_Marche(r);
        QCOMPARE(lista.size(), attese.size());
        for (qsizetype k = 0; k < lista.size(); ++k) {
            QCOMPARE(lista[k].testo, attese[k].testo);
            QCOMPARE(lista[k].voce, attese[k].voce);
        }
        for (const QString &testo : {QStringLiteral("12"), QStringLiteral("AB"), QStringLiteral("QZQZQZ")}) {
            const RisultatoRicerca a = Cerca_Modelli(c, attese[0], testo);
            const RisultatoRicerca b = Cerca_Modelli(r, lista[0], testo);
            QCOMPARE(b.righe.size(), a.righe.size());
            for (qsizetype k = 0; k < a.righe.size(); ++k)
                QCOMPARE(b.righe[k].voce, a.righe[k].voce);
        }
        const Rudarivu copia = r; // copies share what is read
        for (int k = 0; k < NUMERO_CAMPI; ++k)
            QVERIFY2(copia.colonna(Campo(k)) == c.colonna(Campo(k)), qPrintable(nomeCampo(Campo(k))));
        for (const qint32 i : {0, 1, 4500, 8999})
            for (int k = 0; k < NUMERO_CAMPI; ++k)
                QCOMPARE(r.testo(Campo(k), i), c.testo(Campo(k), i));
        QCOMPARE(r.grezzo(Campo::Modello, 9000), QByteArrayView());
        QVERIFY(!r.guasto());
        QCOMPARE(guasti, 0);
    }

    // Cut short or rewritten before an array is first read: that array reads
    // as empty, the catalogue says it is broken and the program is told once;
    // what was read before stays.
    void suRichiesta_fileCambiato_data()
    {
        QTest::addColumn<bool>("riscritto");
        QTest::newRow("cut short") << false;
        QTest::newRow("rewritten, same size") << true;
    }
    void suRichiesta_fileCambiato()
    {
        QFETCH(bool, riscritto);
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("rudarivu.dat"));
        const QByteArray prima = generato(9000, 4);
        QVERIFY(scrivi(percorso, prima));
        Rudarivu c;
        QVERIFY(Leggi_Rudarivu_Dati(prima, c).ok);
        Rudarivu r;
        QVector<LetturaCatalogo> guasti;
        QVERIFY(
            Leggi_Rudarivu_Su_Richiesta(percorso, r, [&](const LetturaCatalogo &e) { guasti.append(e); }).ok);
        QCOMPARE(r.Modello(17), c.Modello(17));
        if (riscritto) {
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(generato(9000, 5)), prima.size());
            QVERIFY(
                f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(5), QFileDevice::FileModificationTime));
        } else {
            QVERIFY(QFile::resize(percorso, fixture::inizioRecord(int(Campo::Telecomando), 9000) + 100));
        }
        QCOMPARE(r.Telecomando(17), QString());
        QCOMPARE(r.Quarn_Plus_Codice(17), QString());
        QVERIFY(r.guasto());
        QCOMPARE(guasti.size(), 1);
        QCOMPARE(int(guasti[0].motivo), int(MotivoLettura::LetturaFallita));
        QVERIFY2(guasti[0].errore.startsWith(percorso), qPrintable(guasti[0].errore));
        QCOMPARE(r.Modello(8999), c.Modello(8999));
        QCOMPARE(r.Tipo(5), qint16(0)); // not read before: empty, as every later array
        QCOMPARE(guasti.size(), 1);
    }

    void rifiutiDelPercorso()
    {
        QTemporaryDir dir;
        FileRudarivu file;
        for (const QString &p : {dir.filePath(QStringLiteral("manca.dat")), dir.path()}) {
            Rudarivu c;
            const LetturaCatalogo atteso = Leggi_Rudarivu(p, c);
            const LetturaCatalogo esito = file.apri(p);
            QVERIFY(!esito.ok);
            QCOMPARE(esito.errore, atteso.errore);
            QCOMPARE(file.N(), 0);
        }
    }

    // Cut short while it is held, before and in the middle of a read: the
    // read fails at the bytes that are missing; nothing faults.
    void troncatoMentreLoTiene()
    {
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("rudarivu.dat"));
        QVERIFY(scrivi(percorso, generato(70000, 2)));
        FileRudarivu file;
        QVERIFY(file.apri(percorso).ok);

        int fette = 0;
        const LetturaCatalogo aMeta = file.scorri(
            bitCampo(Campo::Modello) | bitCampo(Campo::Tipo), 0, 69999, [&](const FettaCatalogo &) {
                if (++fette == 2)
                    QFile::resize(percorso,
                                  fixture::inizioRecord(int(Campo::Modello), 70000) + 10 + 40 * 20000);
                return true;
            });
        QVERIFY(!aMeta.ok);
        QCOMPARE(int(aMeta.motivo), int(MotivoLettura::LetturaFallita));
        QVERIFY2(aMeta.errore.startsWith(percorso), qPrintable(aMeta.errore));
        QCOMPARE(fette, 2); // the slice after the cut is not handed over

        QVERIFY(QFile::resize(percorso, 100));
        QVector<BloccoMarca> blocchi;
        const LetturaCatalogo e = file.blocchi(blocchi);
        QVERIFY(!e.ok);
        QCOMPARE(int(e.motivo), int(MotivoLettura::LetturaFallita));
        QVERIFY(blocchi.isEmpty());
    }

    // Rewritten in place, same size, other bytes: the next read sees that the
    // file is no longer the one opened and fails rather than mix the two.
    void riscrittoMentreLoTiene()
    {
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("rudarivu.dat"));
        const QByteArray prima = generato(9000, 2);
        QVERIFY(scrivi(percorso, prima));
        FileRudarivu file;
        QVERIFY(file.apri(percorso).ok);
        const QByteArray dopo = generato(9000, 3);
        QCOMPARE(dopo.size(), prima.size());
        {
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(dopo), dopo.size());
            // As a later write would leave it, whatever the clock's grain.
            QVERIFY(
                f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(5), QFileDevice::FileModificationTime));
        }
        const Letto l = leggiTutto(file, 0, 8999);
        QVERIFY(!l.esito.ok);
        QCOMPARE(int(l.esito.motivo), int(MotivoLettura::LetturaFallita));
        QVERIFY(l.inizi.isEmpty());
    }

    // An array read only when asked for: the slice's own bytes; a file cut
    // short or rewritten before the ask in the last slice still fails the
    // scan, never with the other file's bytes accepted.
    void chiestoSeServe_data()
    {
        QTest::addColumn<int>("cambio");
        QTest::newRow("unchanged") << 0;
        QTest::newRow("cut short before the ask") << 1;
        QTest::newRow("rewritten before the ask") << 2;
    }
    void chiestoSeServe()
    {
        QFETCH(int, cambio);
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("rudarivu.dat"));
        const QByteArray prima = generato(9000, 2);
        QVERIFY(scrivi(percorso, prima));
        Rudarivu c;
        QVERIFY(Leggi_Rudarivu_Dati(prima, c).ok);
        FileRudarivu file;
        QVERIFY(file.apri(percorso).ok);
        int fette = 0;
        bool nonLetti = false, letti = true;
        QByteArray tipi;
        const LetturaCatalogo esito = file.scorri(
            bitCampo(Campo::Modello), 0, 8999,
            [&](const FettaCatalogo &f) {
                ++fette;
                letti = letti && !f.colonna(Campo::Tipo); // nothing before the ask
                if (fette == 3 && cambio == 1)
                    QFile::resize(percorso, fixture::inizioRecord(int(Campo::Tipo), 9000) + 10 + 2 * 8500);
                if (fette == 3 && cambio == 2) {
                    QFile g(percorso);
                    if (g.open(QIODevice::ReadWrite)) {
                        g.write(generato(9000, 3));
                        g.setFileTime(QDateTime::currentDateTimeUtc().addSecs(5),
                                      QFileDevice::FileModificationTime);
                    }
                }
                const char *t = f.chiedi(Campo::Tipo);
                if (!t) {
                    nonLetti = true;
                    return true;
                }
                tipi.append(t, qsizetype(f.voci) * 2);
                return true;
            },
            bitCampo(Campo::Tipo));
        QVERIFY(letti);
        if (cambio == 0) {
            QVERIFY2(esito.ok, qPrintable(esito.errore));
            QCOMPARE(fette, 3);
            QVERIFY(QByteArrayView(tipi) == c.colonna(Campo::Tipo));
            return;
        }
        QVERIFY(!esito.ok);
        QCOMPARE(int(esito.motivo), int(MotivoLettura::LetturaFallita));
        QVERIFY2(esito.errore.startsWith(percorso), qPrintable(esito.errore));
        QCOMPARE(fette, 3);
        QCOMPARE(nonLetti, cambio == 1);
    }

    // Replaced by another file (how an upgrade installs one): the file opened
    // is still read whole, as it was.
    void sostituitoMentreLoTiene()
    {
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("rudarivu.dat"));
        const QByteArray prima = generato(9000, 2);
        QVERIFY(scrivi(percorso, prima));
        FileRudarivu file;
        QVERIFY(file.apri(percorso).ok);
        const QString nuovo = dir.filePath(QStringLiteral("nuovo.dat"));
        QVERIFY(scrivi(nuovo, generato(20, 3)));
#ifdef Q_OS_WIN
        QSKIP("Windows does not let a file that a program holds open be removed or replaced");
#endif
        QVERIFY(QFile::remove(percorso));
        QVERIFY(QFile::rename(nuovo, percorso));
        Rudarivu c;
        QVERIFY(Leggi_Rudarivu_Dati(prima, c).ok);
        const Letto l = leggiTutto(file, 0, 8999);
        QVERIFY2(l.esito.ok, qPrintable(l.esito.errore));
        QVERIFY(QByteArrayView(l.colonne[int(Campo::Modello)]) == c.colonna(Campo::Modello));
        QVERIFY(QByteArrayView(l.colonne[int(Campo::Quarn_Plus_Codice)]) ==
                c.colonna(Campo::Quarn_Plus_Codice));
    }

    // The search and the suggestions fed slice by slice, of any size, give
    // what they give over the whole loaded catalogue: rows, order, limit.
    void ricercaAFette_data()
    {
        QTest::addColumn<int>("riga"); // brand line; 0 all brands
        QTest::addColumn<QString>("testo");
        QTest::addColumn<qint32>("fetta");
        for (const qint32 fetta : {1, 7, 4096, 70000}) {
            QTest::addRow("all, 12, slices of %d", fetta) << 0 << "12" << fetta;
            QTest::addRow("all, 1 (limit), slices of %d", fetta) << 0 << "1" << fetta;
            QTest::addRow("all, empty key, slices of %d", fetta) << 0 << "-" << fetta;
            QTest::addRow("all, QZQZQZ, slices of %d", fetta) << 0 << "QZQZQZ" << fetta;
            QTest::addRow("all, typo of nine, slices of %d", fetta) << 0 << "MX12345TQ" << fetta;
            QTest::addRow("brand 4, 12, slices of %d", fetta) << 4 << "12" << fetta;
            QTest::addRow("brand 4, empty, slices of %d", fetta) << 4 << "" << fetta;
            QTest::addRow("brand 4, AB1O, slices of %d", fetta) << 4 << "AB1O" << fetta;
        }
    }
    void ricercaAFette()
    {
        QFETCH(int, riga);
        QFETCH(QString, testo);
        QFETCH(qint32, fetta);
        static const Rudarivu c = [] {
            Rudarivu r;
            if (!Leggi_Rudarivu_Dati(generato(70000, 9), r).ok)
                qFatal("the generated catalogue does not load");
            return r;
        }();
        QCOMPARE(c.N(), 70000);
        const RigaMarca marca = Costruisci_Lista_Marche(c).at(riga);
        const IntervalloRicerca intervallo = Intervallo_Ricerca(c, marca);
        ScansioneModelli scansione(intervallo, testo);
        RicercaSuggerimenti suggerimenti(intervallo, testo);
        const char *modelli = c.colonna(Campo::Modello).data();
        const char *tipi = c.colonna(Campo::Tipo).data();
        for (qint32 da = 0; da < c.N(); da += fetta) {
            const qint32 voci = qMin(fetta, c.N() - da);
            scansione.fetta(da, voci, modelli + qsizetype(da) * 40, tipi + qsizetype(da) * 2);
            suggerimenti.fetta(da, voci, modelli + qsizetype(da) * 40, tipi + qsizetype(da) * 2);
        }
        const RisultatoRicerca atteso = Cerca_Modelli(c, marca, testo);
        const RisultatoRicerca r = scansione.risultato();
        QCOMPARE(r.righe.size(), atteso.righe.size());
        for (qsizetype k = 0; k < r.righe.size(); ++k) {
            QCOMPARE(r.righe[k].voce, atteso.righe[k].voce);
            QCOMPARE(r.righe[k].modello, atteso.righe[k].modello);
        }
        QCOMPARE(r.limiteRaggiunto, atteso.limiteRaggiunto);
        QCOMPARE(r.nonTrovato, atteso.nonTrovato);
        const QVector<Suggerimento> attesi = Suggerisci_Modelli(c, marca, testo);
        const QVector<Suggerimento> s = suggerimenti.risultato();
        QCOMPARE(s.size(), attesi.size());
        for (qsizetype k = 0; k < s.size(); ++k) {
            QCOMPARE(s[k].riga.voce, attesi[k].riga.voce);
            QCOMPARE(s[k].riga.modello, attesi[k].riga.modello);
            QCOMPARE(s[k].mezzi, attesi[k].mezzi);
        }
    }
};

QTEST_GUILESS_MAIN(TestFileRudarivu)
#include "test_file_rudarivu.moc"
