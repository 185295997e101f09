// The job sheet read back as a customer's PDF reader would: pdftotext gives
// its text, pdfinfo its pages. What the sheet shows must be there whole.

#include "sheet/SchedaLavoro.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace vardo;

namespace
{

// Both the expected value and the extracted text go through this before they are compared, because
// a wrapped value comes back from pdftotext with line breaks inside it. "Rossi, Bianchi & C."
// becomes "Rossi,Bianchi&C.".
QString senzaSpazi(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s+")));
    return s;
}

// A default Letto stands for a failed read: empty text and -1 pages, so comparing pagine with 1
// also catches a tool that could not run.
struct Letto {
    QString testo;
    int pagine = -1;
};

// What one of poppler's tools prints about the PDF: its options, the file,
// then what goes after the file; nothing when it cannot run or fails.
std::optional<QString> poppler(const QString &strumento, const QStringList &opzioni, const QByteArray &pdf,
                               const QStringList &dopo = {})
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("scheda.pdf"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return std::nullopt;
    f.close();
    QProcess p;
    p.start(strumento, opzioni + QStringList{file} + dopo);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

Letto leggiPdf(const QByteArray &pdf)
{
    const std::optional<QString> testo =
        poppler(QStringLiteral("pdftotext"),
                {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8")}, pdf,
                {QStringLiteral("-")});
    if (!testo)
        return {};
    Letto l;
    l.testo = *testo;
    if (const std::optional<QString> info = poppler(QStringLiteral("pdfinfo"), {}, pdf)) {
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*info);
        if (m.hasMatch())
            l.pagine = m.captured(1).toInt();
    }
    return l;
}

// The base job the other cases modify. Codes before and after differ in each section (TV goes from
// ZV0999 to ZV1234), so finding one on the sheet cannot be mistaken for the other.
Lavoro lavoroVerificato()
{
    Lavoro l;
    l.id = 4217;
    l.ora = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53), QTimeZone::utc());
    l.operazione = Operazione::Programma;
    l.marca = QStringLiteral("PHILIPS");
    l.modello = QStringLiteral("21PT1234");
    l.voce = 77;
    l.tipo = 2;
    l.identificativo = QStringLiteral("AB1XY02Z");
    l.prima = {{QStringLiteral("TV"), QStringLiteral("ZV0999")},
               {QStringLiteral("SAT"), QStringLiteral("ZV0888")}};
    l.scelte = {{QStringLiteral("TV"), QStringLiteral("ZV1234")},
                {QStringLiteral("SAT"), QStringLiteral("ZV5678")}};
    l.scritte = l.scelte;
    l.dopo = l.scelte;
    l.esito = 0;
    l.verifica = Verifica::Verificata;
    return l;
}

Lavoro lavoroFallito()
{
    Lavoro l = lavoroVerificato();
    l.id = 4218;
    l.prima = {{QStringLiteral("DDT"), QStringLiteral("ZV4444")}};
    l.scelte = {{QStringLiteral("DDT"), QStringLiteral("ZV3131")}};
    l.scritte = l.scelte;
    l.dopo = {{QStringLiteral("DDT"), QStringLiteral("ZV4444")}};
    l.esito = 18;
    l.verifica = Verifica::NonVerificata;
    l.diverse = {QStringLiteral("DDT")};
    return l;
}

// The sheet's words with where each lies on the page, in points from the
// page's top-left corner, as pdftotext -bbox reads them.
struct Parola {
    QString testo;
    QRectF riquadro;
};

QList<Parola> paroleDelPdf(const QByteArray &pdf)
{
    const std::optional<QString> testo =
        poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox")}, pdf, {QStringLiteral("-")});
    if (!testo)
        return {};
    static const QRegularExpression parola(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Parola> parole;
    for (const QRegularExpressionMatch &m : parola.globalMatch(*testo))
        parole.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return parole;
}

// The line of the sheet's text that starts with the label.
QString rigaCon(const QString &testo, const QString &etichetta)
{
    for (const QString &riga : testo.split(u'\n'))
        if (riga.startsWith(etichetta + QStringLiteral(": ")))
            return riga;
    return {};
}

} // namespace

// Lets QTest carry a Lavoro in a data column. It has to stand outside any namespace and before the
// first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(vardo::Lavoro)

class TestScheda : public QObject
{
    Q_OBJECT
private slots:
    void campiPresenti_data()
    {
        QTest::addColumn<Lavoro>("lavoro");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QStringList>("attesi");
        QTest::addColumn<QStringList>("assenti");
        const QStringList comuni{QStringLiteral("Rossi, Bianchi & C."),
                                 QStringLiteral("+39 051 123 4567"),
                                 QStringLiteral("14/03/2026"),
                                 QStringLiteral("PHILIPS"),
                                 QStringLiteral("21PT1234"),
                                 QStringLiteral("TV a colori"),
                                 QStringLiteral("AB1XY02Z")};
        QTest::newRow("verificato, italiano") << lavoroVerificato() << Lingua::Italiano.codice()
                                              << comuni + QStringList{"n. 4217",
                                                                      "Telecomando originale",
                                                                      "Telecomando Vardo",
                                                                      "tipo 2",
                                                                      "TV",
                                                                      "SAT",
                                                                      "ZV1234",
                                                                      "ZV0999",
                                                                      "ZV5678",
                                                                      "ZV0888",
                                                                      "verificato",
                                                                      "riportatelo",
                                                                      "Codice scritto",
                                                                      "Codice precedente"}
                                              << QStringList{"NON verificato", "DDT"};
        QTest::newRow("verified, English")
            << lavoroVerificato() << Lingua::Inglese.codice()
            << comuni + QStringList{"no. 4217",      "Original remote", "Vardo remote",
                                    "kind 2",        "ZV1234",          "ZV0999",
                                    "ZV5678",        "ZV0888",          "verified: every section",
                                    "bring it back", "Code written",    "Code before"}
            << QStringList{"NOT verified", "Telecomando"};
        QTest::newRow("non verificato, italiano")
            << lavoroFallito() << Lingua::Italiano.codice()
            << comuni + QStringList{"n. 4218", "DDT", "ZV3131", "ZV4444", "NON verificato", "riportatelo"}
            << QStringList{"ZV1234", "SAT"};
        QTest::newRow("not verified, English")
            << lavoroFallito() << Lingua::Inglese.codice()
            << comuni + QStringList{"no. 4218", "DDT", "ZV3131", "ZV4444", "NOT verified", "bring it back"}
            << QStringList{"ZV1234", "verified: every"};
    }
    void campiPresenti()
    {
        QFETCH(Lavoro, lavoro);
        QFETCH(QString, lingua);
        QFETCH(QStringList, attesi);
        QFETCH(QStringList, assenti);
        IntestazioneScheda t;
        t.azienda = QStringLiteral("Rossi, Bianchi & C.");
        t.assistenza = QStringLiteral("+39 051 123 4567");
        t.apparato = QStringLiteral("TV a colori");
        t.lingua = Lingua(lingua);
        const QByteArray pdf = pdfScheda(lavoro, t);
        QVERIFY(pdf.startsWith("%PDF"));
        const Letto letto = leggiPdf(pdf);
        QCOMPARE(letto.pagine, 1);
        const QString testo = senzaSpazi(letto.testo);
        for (const QString &a : attesi)
            QVERIFY2(testo.contains(senzaSpazi(a)),
                     qPrintable(a + QStringLiteral(" missing in:\n") + letto.testo));
        for (const QString &a : assenti)
            QVERIFY2(!testo.contains(senzaSpazi(a)),
                     qPrintable(a + QStringLiteral(" found in:\n") + letto.testo));
        // The job's time is the local time of the reader's machine.
        QVERIFY(
            testo.contains(senzaSpazi(lavoro.ora.toLocalTime().toString(QStringLiteral("dd/MM/yyyyHH:mm")))));
    }

    // A failed verification names the sections the remote holds otherwise,
    // on the verification's own line, as the job's outcome does.
    void verificaNominaLeSezioni_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QStringList>("diverse");
        QTest::addColumn<QString>("attesa");
        QTest::newRow("one section, Italian")
            << Lingua::Italiano.codice() << QStringList{"DDT"}
            << "Verifica: NON verificato: riletto diverso da quanto scritto in DDT";
        QTest::newRow("two sections, English")
            << Lingua::Inglese.codice() << QStringList{"TV", "DVD/TV2"}
            << "Verification: NOT verified: read back differently from what was written in TV, DVD/TV2";
    }
    void verificaNominaLeSezioni()
    {
        QFETCH(QString, lingua);
        QFETCH(QStringList, diverse);
        QFETCH(QString, attesa);
        Lavoro l = lavoroFallito();
        l.diverse = diverse;
        IntestazioneScheda t;
        t.lingua = Lingua(lingua);
        const QString etichetta = attesa.section(QStringLiteral(": "), 0, 0);
        QCOMPARE(rigaCon(testoScheda(l, t), etichetta), attesa);
        QVERIFY2(senzaSpazi(leggiPdf(pdfScheda(l, t)).testo).contains(senzaSpazi(attesa)),
                 qPrintable(attesa));
    }

    // The Vardo remote the customer takes home: the family the dealer
    // programmed for beside the kind the programmer identified; a record
    // that does not know its family says the kind alone, and a family text
    // is shown as it stands (no placeholder in it is filled).
    void famigliaDelTelecomando_data()
    {
        QTest::addColumn<QString>("famiglia");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QStringList>("righe"); // the lines under "Telecomando Vardo", before the sections
        QTest::newRow("BestQuarn, tipo 2") << "BestQuarn" << 2 << Lingua::Italiano.codice()
                                           << QStringList{"Telecomando: BestQuarn (tipo 2)"};
        QTest::newRow("Vintra - BestVintra, kind 3") << "Vintra - BestVintra" << 3 << Lingua::Inglese.codice()
                                                     << QStringList{"Remote: Vintra - BestVintra (kind 3)"};
        QTest::newRow("famiglia, nessun telecomando identificato")
            << "NewQuarn" << 0 << Lingua::Italiano.codice()
            << QStringList{"Telecomando: NewQuarn", "Tipo: non identificato"};
        QTest::newRow("no family (vardo-cli, an older record)")
            << QString() << 2 << Lingua::Inglese.codice() << QStringList{"Kind: kind 2"};
        QTest::newRow("senza famiglia")
            << QString() << 1 << Lingua::Italiano.codice() << QStringList{"Tipo: tipo 1"};
        QTest::newRow("a family text with placeholders")
            << "%2 %1" << 2 << Lingua::Inglese.codice() << QStringList{"Remote: %2 %1 (kind 2)"};
    }
    void famigliaDelTelecomando()
    {
        QFETCH(QString, famiglia);
        QFETCH(int, tipo);
        QFETCH(QString, lingua);
        QFETCH(QStringList, righe);
        Lavoro l = lavoroVerificato();
        l.famiglia = famiglia;
        l.tipo = tipo;
        l.identificativo.clear();
        IntestazioneScheda t;
        t.lingua = Lingua(lingua);
        const QStringList linee = testoScheda(l, t).split(u'\n');
        const QString testata = lingua == Lingua::Italiano.codice() ? QStringLiteral("Telecomando Vardo")
                                                                    : QStringLiteral("Vardo remote");
        const qsizetype dove = linee.indexOf(testata);
        QVERIFY2(dove >= 0, qPrintable(linee.join(u'\n')));
        QCOMPARE(linee.mid(dove + 1, righe.size()), righe);
        QCOMPARE(linee.value(dove + 1 + righe.size()), lingua == Lingua::Italiano.codice()
                                                           ? QStringLiteral("Sezioni")
                                                           : QStringLiteral("Sections"));
        // The page says the same.
        const QString pdf = senzaSpazi(leggiPdf(pdfScheda(l, t)).testo);
        for (const QString &r : righe)
            QVERIFY2(pdf.contains(senzaSpazi(r)), qPrintable(r));
    }

    // The names read from the remote carry the data file's own description
    // ("ZV1002 BEKO"), which is no brand of the job's: the sheet shows the
    // codes, and the job's brand alone.
    void nomiLettiNonDannoLaMarca()
    {
        Lavoro l = lavoroVerificato();
        l.marca = QStringLiteral("SAMSUNG");
        l.prima = {{QStringLiteral("TV"), QStringLiteral("0999")}};
        l.scelte = {{QStringLiteral("TV"), QStringLiteral("1002")}};
        l.scritte = l.scelte;
        l.dopo = l.scelte;
        l.nomiPrima = {{QStringLiteral("TV"), QStringLiteral("ZV0999 PHILIPS")}};
        l.nomiDopo = {{QStringLiteral("TV"), QStringLiteral("ZV1002 BEKO")}};
        for (Lingua lingua : {Lingua::Italiano, Lingua::Inglese}) {
            IntestazioneScheda t;
            t.lingua = lingua;
            const QString testo = testoScheda(l, t);
            const QString pdf = leggiPdf(pdfScheda(l, t)).testo;
            for (const QString &letto : {testo, pdf}) {
                QVERIFY2(letto.contains(QStringLiteral("SAMSUNG")), qPrintable(letto));
                QVERIFY2(letto.contains(QStringLiteral("1002")), qPrintable(letto));
                QVERIFY2(!letto.contains(QStringLiteral("BEKO")), qPrintable(letto));
                QVERIFY2(!letto.contains(QStringLiteral("PHILIPS")), qPrintable(letto));
            }
        }
    }

    // Drawn on a device that keeps other margins (a printer that kept its
    // own defaults, or a full page), the sheet lies on the paper where it
    // lies on the PDF's page: every word at the same place, to within a
    // hundredth of a millimetre's rounding.
    void stessoPostoSuOgniMargine_data()
    {
        QTest::addColumn<double>("margine");
        QTest::addColumn<bool>("paginaIntera");
        QTest::newRow("printer's 3.5 mm") << 3.5 << false;
        QTest::newRow("no margins") << 0.0 << false;
        QTest::newRow("25 mm") << 25.0 << false;
        QTest::newRow("full page") << 10.0 << true;
    }
    void stessoPostoSuOgniMargine()
    {
        QFETCH(double, margine);
        QFETCH(bool, paginaIntera);
        const Lavoro l = lavoroFallito();
        IntestazioneScheda t;
        t.azienda = QStringLiteral("Rossi, Bianchi & C.");
        const QList<Parola> attese = paroleDelPdf(pdfScheda(l, t));
        QVERIFY(attese.size() > 20);

        QByteArray byte;
        QBuffer buffer(&byte);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            QPageLayout foglio(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                               QMarginsF(margine, margine, margine, margine), QPageLayout::Millimeter);
            if (paginaIntera)
                foglio.setMode(QPageLayout::FullPageMode);
            QVERIFY(pdf.setPageLayout(foglio));
            pdf.setResolution(RISOLUZIONE_SCHEDA);
            disegnaScheda(pdf, l, t);
        }
        const QList<Parola> stampate = paroleDelPdf(byte);
        QCOMPARE(stampate.size(), attese.size());
        // 18 mm is 51 points: the first word starts there, not at the device's margin.
        QVERIFY2(std::abs(stampate.first().riquadro.left() - 18 * 72 / 25.4) < 1,
                 qPrintable(QString::number(stampate.first().riquadro.left())));
        for (int i = 0; i < attese.size(); ++i) {
            QCOMPARE(stampate[i].testo, attese[i].testo);
            const QPointF scarto = stampate[i].riquadro.topLeft() - attese[i].riquadro.topLeft();
            QVERIFY2(std::abs(scarto.x()) < 0.5 && std::abs(scarto.y()) < 0.5,
                     qPrintable(QStringLiteral("%1 moved by %2, %3 points")
                                    .arg(attese[i].testo)
                                    .arg(scarto.x())
                                    .arg(scarto.y())));
        }
    }

    // Values far longer than a line, with and without blanks, wrap or shrink
    // but are never cut; markup in the journal's text stays text.
    void valoriLunghiInteri()
    {
        Lavoro l = lavoroVerificato();
        QString modello;
        // Gives MODELLO00 to MODELLO39, 399 characters once trimmed, with blanks where a line may
        // break.
        for (int i = 0; i < 40; ++i)
            modello += QStringLiteral("MODELLO%1 ").arg(i, 2, 10, QLatin1Char('0'));
        l.modello = modello.trimmed();
        // If this were taken as rich text the tags would vanish and the literal string would not
        // be found.
        l.marca = QStringLiteral("<b>ACME</b> & Figli");
        // 184 characters without a blank, so wrapping at words cannot help; a lost tail would take
        // FINE with it.
        l.identificativo = QString(180, QLatin1Char('X')) + QStringLiteral("FINE");
        // Each code is 63 characters: ZV, sixty digits and the section's initial. Sevens mark
        // written codes and ones the earlier codes, and insert replaces the short values already
        // there for TV and SAT.
        for (const QString &nome : nomiSezioniLavoro()) {
            l.scritte.insert(nome, QStringLiteral("ZV") + QString(60, QLatin1Char('7')) + nome.left(1));
            l.prima.insert(nome, QStringLiteral("ZV") + QString(60, QLatin1Char('1')) + nome.left(1));
        }
        IntestazioneScheda t;
        t.azienda = QString(30, QLatin1Char('W')) + QStringLiteral(" Distribuzione ") + QString(90, u'M');
        t.assistenza = QStringLiteral("800 123 456");
        for (Lingua lingua : {Lingua::Italiano, Lingua::Inglese}) {
            t.lingua = lingua;
            const Letto letto = leggiPdf(pdfScheda(l, t));
            // However long the values, the sheet must still fit on one page.
            QCOMPARE(letto.pagine, 1);
            const QString testo = senzaSpazi(letto.testo);
            for (const QString &valore : {l.modello, l.marca, l.identificativo, t.azienda})
                QVERIFY2(testo.contains(senzaSpazi(valore)),
                         qPrintable(valore + QStringLiteral("\n") + letto.testo));
            for (const QString &nome : nomiSezioniLavoro()) {
                QVERIFY(testo.contains(l.scritte.value(nome)));
                QVERIFY2(testo.contains(l.prima.value(nome)), qPrintable(letto.testo));
            }
        }
    }

    // Values past their bound (a code of 131,000 characters, a model that
    // fills the page many times) are cut with a mark: one page always, the
    // start of each value there, the rest not; what would steer the text
    // (line feeds forging lines, bidi overrides) is shown as a mark.
    void valoriSmisuratiTagliati()
    {
        Lavoro l = lavoroVerificato();
        const QString codice = QString(131000, u'7');
        for (const QString &nome : nomiSezioniLavoro()) {
            l.scelte.insert(nome, codice);
            l.scritte.insert(nome, codice);
            l.prima.insert(nome, codice);
            l.dopo.insert(nome, codice);
        }
        l.modello = QStringLiteral("UE40\nEsito: 0 \u2013 Programmazione eseguita con successo\n") +
                    QString(20000, u'M') + QStringLiteral("FINE");
        l.marca = QStringLiteral("\u202EGNUSMAS");
        l.identificativo = QString(50000, u'I');
        l.esito = 18;
        l.verifica = Verifica::NonVerificata;
        l.diverse = {QStringLiteral("TV"), QStringLiteral("DDT")};
        IntestazioneScheda t;
        t.azienda = QString(100000, u'W');
        t.assistenza = QString(100000, u'8');
        const Letto letto = leggiPdf(pdfScheda(l, t));
        QCOMPARE(letto.pagine, 1);
        const QString testo = senzaSpazi(letto.testo);
        QVERIFY(testo.contains(QString(60, u'7')));
        QVERIFY(!testo.contains(QString(200, u'7')));
        QVERIFY(!testo.contains(QStringLiteral("FINE")));
        QVERIFY(testo.contains(QStringLiteral("\u2026")));
        // The forged line is part of the model's one line, after a mark,
        // and the only result on the page is the job's own, with its sections.
        QCOMPARE(letto.testo.split(u'\n').filter(QRegularExpression(QStringLiteral("^\\s*Esito:"))).size(),
                 1);
        QVERIFY2(testo.contains(QStringLiteral("UE40\u00B6Esito:0")), qPrintable(letto.testo.left(2000)));
        QVERIFY2(testo.contains(QStringLiteral("(TV,DDT)")), qPrintable(letto.testo));
        QVERIFY(!letto.testo.contains(QChar(0x202E)));
        QVERIFY(testo.contains(QStringLiteral("\u00A4GNUSMAS")));
        // The window's preview says the same, a line per field.
        const QStringList righe = testoScheda(l, t).split(u'\n');
        QVERIFY(righe.size() < 40);
        for (const QString &riga : righe)
            QVERIFY(riga.size() < 1200);
    }

    // A code the remote held but that could not be told is said in words.
    void codiceIgnoto()
    {
        Lavoro l = lavoroVerificato();
        l.prima = {{QStringLiteral("TV"), CODICE_IGNOTO}};
        const QString testo = testoScheda(l, IntestazioneScheda{});
        QVERIFY2(testo.contains(QStringLiteral("Codice precedente: non riconosciuto")), qPrintable(testo));
    }

    // A FIFO, a folder or a device in place of a settings file reads as no
    // settings, at once.
    void impostazioniNonRegolari()
    {
#ifndef Q_OS_UNIX
        QSKIP("FIFOs are made the POSIX way");
#else
        QTemporaryDir cartella;
        QCOMPARE(mkfifo(QFile::encodeName(cartella.filePath(QStringLiteral("vardo.ini"))).constData(), 0600),
                 0);
        QCOMPARE(mkfifo(QFile::encodeName(cartella.filePath(QStringLiteral("utente.ini"))).constData(), 0600),
                 0);
        const IntestazioneScheda t =
            leggiIntestazione(cartella.path(), cartella.filePath(QStringLiteral("utente.ini")));
        QVERIFY(t.azienda.isEmpty() && t.assistenza.isEmpty());
        QVERIFY(leggiIntestazione(QStringLiteral("/dev"), QStringLiteral("/dev/zero")).azienda.isEmpty());
#endif
    }

    // A job read from the journal without a lookup has no original remote,
    // and settings left empty leave their lines out instead of a bare label.
    void senzaRicercaNeImpostazioni()
    {
        Lavoro l = lavoroVerificato();
        l.marca.clear();
        l.modello.clear();
        l.voce.reset();
        const Letto letto = leggiPdf(pdfScheda(l, IntestazioneScheda{}));
        QVERIFY(!letto.testo.contains(QStringLiteral("Telecomando originale")));
        QVERIFY(!letto.testo.contains(QStringLiteral("Assistenza")));
        // Guards the two checks above, which an empty text from a failed read would pass as well.
        QVERIFY(letto.testo.contains(QStringLiteral("ZV1234")));

        // A job that stopped before writing never calls the code written.
        l.scritte.clear();
        // scelte is left filled, so the sheet still has a requested code, ZV1234, to name as not
        // written.
        l.esito = 2;
        l.verifica = Verifica::Nessuna;
        const QString fermo = senzaSpazi(leggiPdf(pdfScheda(l, IntestazioneScheda{})).testo);
        QVERIFY2(fermo.contains(QStringLiteral("nonscritto(richiestoZV1234)")), qPrintable(fermo));
    }

    // The user's file wins key by key: assistenza is in both files and gives 800 999, while
    // azienda is only in vardo.ini and still comes through. With an empty user path, assistenza
    // falls back to +39 000.
    void impostazioniDalProgrammaEUtente()
    {
        QTemporaryDir cartella;
        QFile ini(cartella.filePath(QStringLiteral("vardo.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The comma is left unquoted on purpose of the check: QSettings would split such an INI
        // value into a list, yet the name must come back whole.
        ini.write("azienda=Rossi, Bianchi & C.\nassistenza=+39 000\n");
        ini.close();
        QFile utente(cartella.filePath(QStringLiteral("utente.ini")));
        QVERIFY(utente.open(QIODevice::WriteOnly));
        utente.write("assistenza=800 999\n");
        utente.close();
        const IntestazioneScheda t = leggiIntestazione(cartella.path(), utente.fileName());
        QCOMPARE(t.azienda, QStringLiteral("Rossi, Bianchi & C."));
        QCOMPARE(t.assistenza, QStringLiteral("800 999"));
        QCOMPARE(leggiIntestazione(cartella.path(), QString()).assistenza, QStringLiteral("+39 000"));
    }
};

// Supplies main and the application object. The moc include has to follow, since the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestScheda)
#include "test_scheda.moc"
