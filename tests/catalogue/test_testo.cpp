#include "catalogue/Testo.h"

#include <QTest>

using namespace vardo;

class TestTesto : public QObject
{
    Q_OBJECT

private slots:
    void filtra_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("ammessi");
        QTest::addColumn<QString>("atteso");
        // Lower-case letters are dropped, not raised to capitals: "tv", the hyphen and the space
        // go, and "32LX" is left.
        QTest::newRow("alfabeto di ricerca") << "tv-32 LX" << ALFABETO_RICERCA << "32LX";
        // The result follows the order of the text, not that of the allowed set, and repeats stay:
        // "AB" as a set still gives "BABA".
        QTest::newRow("duplicati e ordine") << "B-A-B-A"
                                            << "AB"
                                            << "BABA";
        // An accented capital is not taken for its plain letter, so of the two forms of E only the
        // unaccented one passes.
        QTest::newRow("accenti esclusi") << "ÈE9é" << ALFABETO_RICERCA << "E9";
        QTest::newRow("vuoto") << "" << ALFABETO_RICERCA << "";
        // An empty set allows nothing. It must not be read as "no filter".
        QTest::newRow("nessun ammesso") << "abc"
                                        << ""
                                        << "";
    }
    void filtra()
    {
        QFETCH(QString, testo);
        QFETCH(QString, ammessi);
        QFETCH(QString, atteso);
        QCOMPARE(Filtra_Caratteri(testo, ammessi), atteso);
    }

    void sostituisci_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("trova");
        QTest::addColumn<QString>("sostituto");
        // Positions count from 1, as the row starting at 3 shows, and a conteggio of -1 sets no
        // limit.
        QTest::addColumn<int>("inizio");
        QTest::addColumn<int>("conteggio");
        QTest::addColumn<bool>("ignoraMaiuscole");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("ogni occorrenza") << "ZV-ZV-123"
                                         << "ZV-"
                                         << "" << 1 << -1 << false << "123";
        // The search resumes after the inserted text. Each "a" of "aaa" becomes "aa", six in all;
        // searching the inserted text again would never end.
        QTest::newRow("riprende dopo il sostituto") << "aaa"
                                                    << "a"
                                                    << "aa" << 1 << -1 << false << "aaaaaa";
        QTest::newRow("sostituto contiene trova") << "xax"
                                                  << "a"
                                                  << "bab" << 1 << -1 << false << "xbabx";
        // The leading "a" is copied, then "ab" at position 2 gives way to "a", so the result is
        // "aa".
        QTest::newRow("sostituto crea un'occorrenza") << "aab"
                                                      << "ab"
                                                      << "a" << 1 << -1 << false << "aa";
        QTest::newRow("trova uguale al sostituto") << "abc"
                                                   << "b"
                                                   << "b" << 1 << -1 << false << "abc";
        // An empty search text would match at every position, so it has to leave the text as it
        // was.
        QTest::newRow("trova vuoto") << "abc"
                                     << ""
                                     << "x" << 1 << -1 << false << "abc";
        // The part before the start is returned too. Of "a-a-a" the first two characters are kept,
        // then the "a" at positions 3 and 5 go, leaving "a--".
        QTest::newRow("da posizione 3, parte iniziale tenuta") << "a-a-a"
                                                               << "a"
                                                               << "" << 3 << -1 << false << "a--";
        QTest::newRow("al massimo 2") << "a-a-a"
                                      << "a"
                                      << "b" << 1 << 2 << false << "b-b-a";
        // Zero is a real limit and means no replacement; it must not be confused with -1.
        QTest::newRow("conteggio 0") << "aaa"
                                     << "a"
                                     << "b" << 1 << 0 << false << "aaa";
        QTest::newRow("inizio oltre la fine") << "aaa"
                                              << "a"
                                              << "b" << 9 << -1 << false << "aaa";
        // A start below 1 acts as 1: with 0 the whole of "aaa" is still searched.
        QTest::newRow("inizio sotto 1") << "aaa"
                                        << "a"
                                        << "b" << 0 << -1 << false << "bbb";
        // The same text and search term as in the next row; only the comparison differs, and here
        // the difference in case prevents any match.
        QTest::newRow("binario distingue") << "Zv-zv-1"
                                           << "ZV-"
                                           << "" << 1 << -1 << false << "Zv-zv-1";
        QTest::newRow("testo ignora maiuscole") << "Zv-zv-1"
                                                << "ZV-"
                                                << "" << 1 << -1 << true << "1";
        QTest::newRow("testo vuoto") << ""
                                     << "a"
                                     << "b" << 1 << -1 << false << "";
    }
    void sostituisci()
    {
        QFETCH(QString, testo);
        QFETCH(QString, trova);
        QFETCH(QString, sostituto);
        QFETCH(int, inizio);
        QFETCH(int, conteggio);
        QFETCH(bool, ignoraMaiuscole);
        QFETCH(QString, atteso);
        // The table holds a plain bool, turned into the Confronto value at the call.
        QCOMPARE(Sostituisci(testo, trova, sostituto, inizio, conteggio,
                             ignoraMaiuscole ? Confronto::Testo : Confronto::Binario),
                 atteso);
    }

    void cifreFinoAlTrattino_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        // Letters are skipped without ending the scan, while the first hyphen ends it: "12" and
        // "3" are joined and "45" is never reached.
        QTest::newRow("lettere saltate") << "AB12C3-45"
                                         << "123";
        QTest::newRow("trattino iniziale") << "-12"
                                           << "";
        // Without a hyphen the scan runs to the end of the text.
        QTest::newRow("senza trattino") << "12"
                                        << "12";
        QTest::newRow("vuoto") << ""
                               << "";
        // The first character is an Arabic-Indic one. Unicode calls it a digit, and so would
        // QChar::isDigit, so the function has to test for 0 to 9 itself.
        QTest::newRow("cifre non ASCII non contano") << "١2-3"
                                                     << "2";
    }
    void cifreFinoAlTrattino()
    {
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        QCOMPARE(Cifre_Fino_Al_Trattino(testo), atteso);
    }

    void estraiParte_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("modo");
        // The indicator is both input and output, so the table gives its value before and after
        // the call. A starting value that differs from the expected one proves a write, an equal
        // one that it was left alone.
        QTest::addColumn<QString>("indicatorePrima");
        QTest::addColumn<QString>("atteso");
        QTest::addColumn<QString>("indicatoreDopo");
        QTest::newRow("lettere all'inizio") << "SAT123"
                                            << "carattere"
                                            << ""
                                            << "SAT"
                                            << "inizio";
        QTest::newRow("lettera alla fine") << "123S"
                                           << "carattere"
                                           << ""
                                           << "S"
                                           << "fine";
        // A letter touching neither end writes nothing, so the "fine" from before the call
        // survives. The next row repeats this from an empty indicator.
        QTest::newRow("lettera in mezzo: indicatore intatto") << "1S2"
                                                              << "carattere"
                                                              << "fine"
                                                              << "S"
                                                              << "fine";
        QTest::newRow("in mezzo, indicatore vuoto") << "1S2"
                                                    << "carattere"
                                                    << ""
                                                    << "S"
                                                    << "";
        // With letters at both ends, the end wins.
        QTest::newRow("ai due capi: fine") << "A1B"
                                           << "carattere"
                                           << ""
                                           << "AB"
                                           << "fine";
        // A lone character is first and last at once, and here the start wins, unlike in "A1B".
        // Starting from "fine" shows that the value is overwritten.
        QTest::newRow("un solo carattere: inizio") << "X"
                                                   << "carattere"
                                                   << "fine"
                                                   << "X"
                                                   << "inizio";
        QTest::newRow("solo cifre: intatto") << "123"
                                             << "carattere"
                                             << "inizio"
                                             << ""
                                             << "inizio";
        // The digits on both sides of the hyphen are joined; this mode does not stop there as
        // Cifre_Fino_Al_Trattino does.
        QTest::newRow("numero") << "TV12-34"
                                << "numero"
                                << "inizio"
                                << "1234"
                                << "inizio";
        QTest::newRow("numero non tocca l'indicatore") << "A1"
                                                       << "numero"
                                                       << ""
                                                       << "1"
                                                       << "";
        // The mode is matched with its case: "Carattere" is no known mode, gives an empty result
        // and leaves the indicator alone.
        QTest::newRow("altro modo") << "TV12"
                                    << "Carattere"
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("vuoto") << ""
                               << "carattere"
                               << "fine"
                               << ""
                               << "fine";
    }
    void estraiParte()
    {
        QFETCH(QString, testo);
        QFETCH(QString, modo);
        QFETCH(QString, indicatorePrima);
        QFETCH(QString, atteso);
        QFETCH(QString, indicatoreDopo);
        // The call writes into its third argument, so it gets a copy and the fetched starting
        // value stays unchanged.
        QString indicatore = indicatorePrima;
        QCOMPARE(Estrai_Parte(testo, modo, indicatore), atteso);
        QCOMPARE(indicatore, indicatoreDopo);
    }

    void togliCifre_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        // The semicolon goes along with the digits, but the space after it stays, so the result
        // ends in a space.
        QTest::newRow("spazio dopo il punto e virgola") << "ZV-123S; "
                                                        << "ZV-S ";
        QTest::newRow("solo cifre") << "0;9"
                                    << "";
        QTest::newRow("vuoto") << ""
                               << "";
    }
    void togliCifre()
    {
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        QCOMPARE(Togli_Cifre(testo), atteso);
    }

    // Every control character, and only those, comes out as printable escapes.
    void testoStampabile_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("plain and Windows-1252 letters")
            << QStringLiteral("KDL-32 \u20AC\u00E9\u00A0x") << QStringLiteral("KDL-32 \u20AC\u00E9\u00A0x");
        QTest::newRow("backslash first, so escapes read back") << "a\\n"
                                                               << "a\\\\n";
        QTest::newRow("tab and line breaks") << "a\tb\nc\rd"
                                             << "a\\tb\\nc\\rd";
        QTest::newRow("NUL, ESC, unit separator") << QString(QChar(0)) + "\x1B[2J\x1F"
                                                  << "\\x00\\x1B[2J\\x1F";
        QTest::newRow("DEL and C1") << QString(QChar(0x7F)) + QChar(0x81) + QChar(0x9F) + QChar(0xA0)
                                    << QString("\\x7F\\x81\\x9F") + QChar(0xA0);
        QTest::newRow("line and paragraph separators")
            << QString(QChar(0x2028)) + QChar(0x2029) << "\\u2028\\u2029";
        QTest::newRow("bidi override, isolate, zero-width joiner, byte-order mark")
            << QStringLiteral("A\u202EB\u2066C\u200DD\uFEFF") << "A\\u202EB\\u2066C\\u200DD\\uFEFF";
        QTest::newRow("a character past U+FFFF stays whole")
            << QStringLiteral("TV \U0001F4FA") << QStringLiteral("TV \U0001F4FA");
        QTest::newRow("a tag character past U+FFFF") << QStringLiteral("x\U000E0041") << "x\\U000E0041";
        QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + "a" + QChar(0xDC00) << "\\uD800a\\uDC00";
        QTest::newRow("empty") << ""
                               << "";
    }
    void testoStampabile()
    {
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        QCOMPARE(vardo::testoStampabile(testo), atteso);
    }
};

// A QCoreApplication is enough, so the test runs without a display. The .moc include below is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTesto)
#include "test_testo.moc"
