#include "sheet/SchedaLavoro.h"

#include "catalogue/Risoluzione.h"
#include "catalogue/Rudarivu.h"
#include "common/FileImpostazioni.h"
#include "common/Traduzione.h"
#include "programmer/Esito.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>

namespace vardo
{

namespace
{

// The sheet's own words, Italian and English.
struct Parole {
    const char *titolo;
    const char *assistenza;
    const char *dataOra;
    const char *operazione;
    const char *operazioni[3]; // program, read, restore
    const char *originale;
    const char *marca;
    const char *modello;
    const char *apparato;
    const char *vardo;
    const char *tipo;
    const char *tipoNumero;
    const char *tipoIgnoto;
    const char *telecomando;  // the family, when the record knows it
    const char *famigliaTipo; // the family and the kind identified
    const char *identificativo;
    const char *sezioni;
    const char *sezione;
    const char *scritto;
    const char *prima;
    const char *dopo;
    const char *nessunaSezione;
    const char *nonScritto;
    const char *codiceIgnoto;
    const char *esito;
    const char *esitoMai;
    const char *verifica;
    const char *verifiche[4];    // none, verified, not verified, could not verify
    const char *verificaDiverse; // not verified, naming the sections that differ
    // Used when no support number is set; otherwise contenuto takes ritornoNumero and fills its
    // %1.
    const char *ritorno;
    const char *ritornoNumero;
};

constexpr Parole ITALIANO = {
    QT_TRANSLATE_NOOP("vardo", "Scheda del lavoro n. %1"),
    QT_TRANSLATE_NOOP("vardo", "Assistenza: %1"),
    QT_TRANSLATE_NOOP("vardo", "Data e ora"),
    QT_TRANSLATE_NOOP("vardo", "Operazione"),
    {QT_TRANSLATE_NOOP("vardo", "programmazione"), QT_TRANSLATE_NOOP("vardo", "lettura"),
     QT_TRANSLATE_NOOP("vardo", "ripristino")},
    QT_TRANSLATE_NOOP("vardo", "Telecomando originale"),
    QT_TRANSLATE_NOOP("vardo", "Marca"),
    QT_TRANSLATE_NOOP("vardo", "Modello"),
    QT_TRANSLATE_NOOP("vardo", "Apparato"),
    QT_TRANSLATE_NOOP("vardo", "Telecomando Vardo"),
    QT_TRANSLATE_NOOP("vardo", "Tipo"),
    QT_TRANSLATE_NOOP("vardo", "tipo %1"),
    QT_TRANSLATE_NOOP("vardo", "non identificato"),
    QT_TRANSLATE_NOOP("vardo", "Telecomando"),
    QT_TRANSLATE_NOOP("vardo", "%1 (tipo %2)"),
    QT_TRANSLATE_NOOP("vardo", "Identificativo"),
    QT_TRANSLATE_NOOP("vardo", "Sezioni"),
    QT_TRANSLATE_NOOP("vardo", "Sezione"),
    QT_TRANSLATE_NOOP("vardo", "Codice scritto"),
    QT_TRANSLATE_NOOP("vardo", "Codice precedente"),
    QT_TRANSLATE_NOOP("vardo", "Codice riletto"),
    QT_TRANSLATE_NOOP("vardo", "Nessuna sezione registrata"),
    QT_TRANSLATE_NOOP("vardo", "non scritto (richiesto %1)"),
    QT_TRANSLATE_NOOP("vardo", "non riconosciuto"),
    QT_TRANSLATE_NOOP("vardo", "Esito"),
    QT_TRANSLATE_NOOP("vardo", "il comando non \xC3\xA8 partito"),
    QT_TRANSLATE_NOOP("vardo", "Verifica"),
    {QT_TRANSLATE_NOOP("vardo", "nessuna verifica"),
     QT_TRANSLATE_NOOP("vardo", "verificato: ogni sezione riletta \xC3\xA8 uguale a quella scritta"),
     QT_TRANSLATE_NOOP("vardo", "NON verificato: una sezione riletta \xC3\xA8 diversa da quella scritta"),
     QT_TRANSLATE_NOOP("vardo", "non verificabile: la rilettura non \xC3\xA8 riuscita")},
    QT_TRANSLATE_NOOP("vardo", "NON verificato: riletto diverso da quanto scritto in %1"),
    QT_TRANSLATE_NOOP(
        "vardo",
        "Se il telecomando non funziona come prima, riportatelo al vostro rivenditore insieme a questa "
        "scheda: il lavoro \xC3\xA8 registrato e si pu\xC3\xB2 ripetere."),
    QT_TRANSLATE_NOOP(
        "vardo",
        "Se il telecomando non funziona come prima, riportatelo al vostro rivenditore insieme a questa "
        "scheda, oppure chiamate l'assistenza al numero %1: il lavoro \xC3\xA8 registrato e si pu\xC3\xB2 "
        "ripetere."),
};

// The sheet's words, written in Italian, with the language the sheet is
// written in: tradottoIn gives each in it.
struct ParoleIn : Parole {
    Lingua lingua;
};

ParoleIn parole(const Lingua &lingua)
{
    return ParoleIn{ITALIANO, lingua};
}

// The longest a value may be on the sheet, by what it is: whatever a record
// or the settings hold, the page is laid out from a bounded text.
constexpr qsizetype MASSIMO_IMPOSTAZIONE = 200; // company, support number
constexpr qsizetype MASSIMO_CATALOGO = 400;     // brand, model, device type
constexpr qsizetype MASSIMO_REMOTO = 200;       // identification
constexpr qsizetype MASSIMO_CODICE = 80;        // a section's code

} // namespace

// A value as one line of plain text in reading order, at most `massimo`
// characters: a line break becomes a pilcrow, any other control or format
// character (bidi overrides, isolates, joiners) a currency sign, so that
// nothing steers the page; a longer value is cut and ends with an ellipsis.
// Only what is kept is looked at, so a value of any length costs the same.
QString rigaScheda(QStringView testo, qsizetype massimo)
{
    QString r;
    r.reserve(std::min(testo.size(), massimo) + 1);
    qsizetype i = 0;
    for (; i < testo.size() && r.size() < massimo; ++i) {
        const QChar c = testo[i];
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate()) {
            const char32_t punto = QChar::surrogateToUcs4(c, testo[i + 1]);
            if (QChar::category(punto) == QChar::Other_Format) {
                r += u'\u00A4';
            } else {
                r += c;
                r += testo[i + 1];
            }
            ++i;
            continue;
        }
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028 || u == 0x2029)
            r += u'\u00B6';
        else if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || c.category() == QChar::Other_Format ||
                 c.isSurrogate())
            r += u'\u00A4';
        else
            r += c;
    }
    if (i < testo.size()) {
        while (r.size() >= massimo)
            r.chop(r.size() >= 2 && r.back().isLowSurrogate() ? 2 : 1);
        r += u'\u2026';
    }
    return r;
}

namespace
{

// One line of the sheet: a heading, "label: value", or a paragraph.
struct Riga {
    // Only Campo uses etichetta; the other kinds carry their whole text in valore.
    enum Genere { Titolo, Titoletto, Campo, Paragrafo } genere;
    QString etichetta;
    QString valore;
};

// The section rows: section, written, before, read back.
struct RigaSezione {
    QString sezione, scritto, prima, dopo;
};

QString trattino(const SezioniLavoro &s, const QString &nome, const ParoleIn &p)
{
    // An empty section is known to hold nothing; an absent one is not known.
    if (!s.contains(nome) || s.value(nome).isEmpty())
        return QStringLiteral("\u2014");
    if (s.value(nome) == CODICE_IGNOTO)
        return tradottoIn(p.codiceIgnoto, p.lingua);
    return rigaScheda(s.value(nome), MASSIMO_CODICE);
}

QList<RigaSezione> righeSezioni(const Lavoro &l, const ParoleIn &p)
{
    QList<RigaSezione> righe;
    for (const QString &nome : nomiSezioniLavoro()) {
        if (!l.prima.contains(nome) && !l.scelte.contains(nome) && !l.scritte.contains(nome) &&
            !l.dopo.contains(nome))
            continue;
        // A job that stopped before writing says so, with the code it was asked for.
        const QString scritto =
            l.scritte.contains(nome) || !l.scelte.contains(nome)
                ? trattino(l.scritte, nome, p)
                : tradottoIn(p.nonScritto, p.lingua).arg(rigaScheda(l.scelte.value(nome), MASSIMO_CODICE));
        righe.append({nome, scritto, trattino(l.prima, nome, p), trattino(l.dopo, nome, p)});
    }
    return righe;
}

struct Contenuto {
    QList<Riga> prima; // before the section table
    QList<RigaSezione> sezioni;
    QList<Riga> dopo; // after it
};

// The result's text in the sheet's language, in the words of the window's
// status line: the program's translation, asked by language, so that the
// sheet is English whether or not the translation is installed (vardo-cli
// never installs it).
QString testoEsito(const Lavoro &l, Lingua lingua)
{
    return tradottoIn(messaggiEsito(l.esito, l.operazione == Operazione::Ripristina), lingua);
}

Contenuto contenuto(const Lavoro &l, const IntestazioneScheda &t)
{
    const ParoleIn &p = parole(t.lingua);
    Contenuto c;
    const QString azienda = rigaScheda(t.azienda, MASSIMO_IMPOSTAZIONE);
    const QString assistenza = rigaScheda(t.assistenza, MASSIMO_IMPOSTAZIONE);
    c.prima.append({Riga::Titolo, QString(), tradottoIn(p.titolo, p.lingua).arg(l.id)});
    if (!azienda.isEmpty())
        c.prima.append({Riga::Paragrafo, QString(), azienda});
    if (!assistenza.isEmpty())
        c.prima.append({Riga::Paragrafo, QString(), tradottoIn(p.assistenza, p.lingua).arg(assistenza)});
    c.prima.append({Riga::Campo, tradottoIn(p.dataOra, p.lingua), dataOraScheda(l.ora, t.lingua)});
    c.prima.append({Riga::Campo, tradottoIn(p.operazione, p.lingua),
                    tradottoIn(p.operazioni[int(l.operazione)], p.lingua)});
    if (!l.marca.isEmpty() || !l.modello.isEmpty()) {
        c.prima.append({Riga::Titoletto, QString(), tradottoIn(p.originale, p.lingua)});
        c.prima.append({Riga::Campo, tradottoIn(p.marca, p.lingua), rigaScheda(l.marca, MASSIMO_CATALOGO)});
        c.prima.append(
            {Riga::Campo, tradottoIn(p.modello, p.lingua), rigaScheda(l.modello, MASSIMO_CATALOGO)});
        if (!t.apparato.isEmpty())
            c.prima.append({Riga::Campo, tradottoIn(p.apparato, p.lingua),
                            rigaScheda(tradottoIn(t.apparato, t.lingua), MASSIMO_CATALOGO)});
    }
    c.prima.append({Riga::Titoletto, QString(), tradottoIn(p.vardo, p.lingua)});
    // The family the dealer programmed for, with the kind the programmer
    // identified; a record that does not know its family tells the kind alone.
    const QString famiglia = rigaScheda(l.famiglia, MASSIMO_CATALOGO);
    if (!famiglia.isEmpty() && l.tipo > 0)
        c.prima.append({Riga::Campo, tradottoIn(p.telecomando, p.lingua),
                        tradottoIn(p.famigliaTipo, p.lingua).arg(famiglia, QString::number(l.tipo))});
    else if (!famiglia.isEmpty())
        c.prima.append({Riga::Campo, tradottoIn(p.telecomando, p.lingua), famiglia});
    if (famiglia.isEmpty() || l.tipo <= 0)
        c.prima.append({Riga::Campo, tradottoIn(p.tipo, p.lingua),
                        l.tipo > 0 ? tradottoIn(p.tipoNumero, p.lingua).arg(l.tipo)
                                   : tradottoIn(p.tipoIgnoto, p.lingua)});
    if (!l.identificativo.isEmpty())
        c.prima.append({Riga::Campo, tradottoIn(p.identificativo, p.lingua),
                        rigaScheda(l.identificativo, MASSIMO_REMOTO)});
    c.prima.append({Riga::Titoletto, QString(), tradottoIn(p.sezioni, p.lingua)});
    c.sezioni = righeSezioni(l, p);
    if (c.sezioni.isEmpty())
        c.dopo.append({Riga::Paragrafo, QString(), tradottoIn(p.nessunaSezione, p.lingua)});
    // The job's final outcome, with the sections it concerns.
    QStringList diverse;
    for (const QString &s : l.diverse)
        diverse << rigaScheda(s, MASSIMO_CODICE);
    const QString sezioni = diverse.join(QStringLiteral(", "));
    QString esito = l.esito < 0 ? tradottoIn(p.esitoMai, p.lingua)
                                : QStringLiteral("%1 \u2013 %2").arg(l.esito).arg(testoEsito(l, t.lingua));
    if (l.esito >= 0 && !diverse.isEmpty())
        esito += QStringLiteral(" (") + sezioni + u')';
    c.dopo.append({Riga::Campo, tradottoIn(p.esito, p.lingua), esito});
    // A failed verification says where: the customer's remote differs there.
    c.dopo.append({Riga::Campo, tradottoIn(p.verifica, p.lingua),
                   l.verifica == Verifica::NonVerificata && !diverse.isEmpty()
                       ? tradottoIn(p.verificaDiverse, p.lingua).arg(sezioni)
                       : tradottoIn(p.verifiche[indiceVerifica(l.verifica)], p.lingua)});
    c.dopo.append({Riga::Paragrafo, QString(),
                   assistenza.isEmpty() ? tradottoIn(p.ritorno, p.lingua)
                                        : tradottoIn(p.ritornoNumero, p.lingua).arg(assistenza)});
    return c;
}

// Builds the page as a text document of plain-text runs: no value is ever
// read as markup. `punti` is the body's size; headings are larger.
void componi(QTextDocument &doc, const Contenuto &c, const ParoleIn &p, qreal punti)
{
    doc.clear();
    QTextOption opzione = doc.defaultTextOption();
    // A value with no blank in it (a long identification) still wraps.
    opzione.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The page reads left to right whatever a value starts with.
    opzione.setTextDirection(Qt::LeftToRight);
    doc.setDefaultTextOption(opzione);
    QFont base(QStringLiteral("Verdana"));
    base.setStyleHint(QFont::SansSerif);
    // No ligatures: a reader searching the PDF for "Verifica" must find it,
    // not "Veri\uFB01ca".
    base.setStyleStrategy(QFont::PreferNoShaping);
    base.setPointSizeF(punti);
    doc.setDefaultFont(base);

    QTextCharFormat normale;
    normale.setFont(base);
    QTextCharFormat grassetto = normale;
    grassetto.setFontWeight(QFont::Bold);
    QTextCharFormat titolo = grassetto;
    titolo.setFontPointSize(punti * 1.6);
    QTextCharFormat titoletto = grassetto;
    titoletto.setFontPointSize(punti * 1.2);

    QTextCursor cur(&doc);
    bool primo = true;
    const auto blocco = [&](qreal spazioSopra) {
        QTextBlockFormat f;
        f.setTopMargin(spazioSopra);
        if (primo) {
            cur.setBlockFormat(f);
            primo = false;
        } else {
            cur.insertBlock(f);
        }
    };
    const auto righe = [&](const QList<Riga> &elenco) {
        for (const Riga &r : elenco) {
            switch (r.genere) {
            case Riga::Titolo:
                blocco(0);
                cur.insertText(r.valore, titolo);
                break;
            case Riga::Titoletto:
                blocco(punti * 1.2);
                cur.insertText(r.valore, titoletto);
                break;
            case Riga::Campo:
                blocco(punti * 0.3);
                cur.insertText(r.etichetta + QStringLiteral(": "), grassetto);
                cur.insertText(r.valore, normale);
                break;
            case Riga::Paragrafo:
                blocco(punti * 0.5);
                cur.insertText(r.valore, normale);
                break;
            }
        }
    };
    righe(c.prima);
    if (!c.sezioni.isEmpty()) {
        QTextTableFormat formato;
        formato.setBorder(0.5);
        formato.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        formato.setCellPadding(punti * 0.3);
        formato.setCellSpacing(0);
        formato.setTopMargin(punti * 0.5);
        formato.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        formato.setColumnWidthConstraints(
            {QTextLength(QTextLength::PercentageLength, 16), QTextLength(QTextLength::PercentageLength, 28),
             QTextLength(QTextLength::PercentageLength, 28), QTextLength(QTextLength::PercentageLength, 28)});
        formato.setHeaderRowCount(1);
        QTextTable *tabella = cur.insertTable(int(c.sezioni.size()) + 1, 4, formato);
        const QString testa[] = {tradottoIn(p.sezione, p.lingua), tradottoIn(p.scritto, p.lingua),
                                 tradottoIn(p.prima, p.lingua), tradottoIn(p.dopo, p.lingua)};
        for (int col = 0; col < 4; ++col)
            tabella->cellAt(0, col).firstCursorPosition().insertText(testa[col], grassetto);
        for (int r = 0; r < c.sezioni.size(); ++r) {
            const RigaSezione &s = c.sezioni[r];
            const QString celle[] = {s.sezione, s.scritto, s.prima, s.dopo};
            for (int col = 0; col < 4; ++col)
                tabella->cellAt(r + 1, col)
                    .firstCursorPosition()
                    .insertText(celle[col], col == 0 ? grassetto : normale);
        }
        cur.movePosition(QTextCursor::End);
        primo = false;
    }
    righe(c.dopo);
}

} // namespace

QString dataOraScheda(const QDateTime &ora, Lingua lingua)
{
    const QLocale locale(lingua.codice());
    return locale.toString(ora.toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString testoScheda(const Lavoro &lavoro, const IntestazioneScheda &intestazione)
{
    const Contenuto c = contenuto(lavoro, intestazione);
    const ParoleIn &p = parole(intestazione.lingua);
    QStringList linee;
    const auto righe = [&](const QList<Riga> &elenco) {
        for (const Riga &r : elenco)
            linee << (r.genere == Riga::Campo ? r.etichetta + QStringLiteral(": ") + r.valore : r.valore);
    };
    righe(c.prima);
    for (const RigaSezione &s : c.sezioni)
        linee << QStringLiteral("%1 \u2014 %2: %3; %4: %5; %6: %7")
                     .arg(s.sezione, tradottoIn(p.scritto, p.lingua), s.scritto,
                          tradottoIn(p.prima, p.lingua), s.prima, tradottoIn(p.dopo, p.lingua), s.dopo);
    righe(c.dopo);
    return linee.join(u'\n');
}

void disegnaScheda(QPagedPaintDevice &dispositivo, const Lavoro &lavoro,
                   const IntestazioneScheda &intestazione)
{
    const Contenuto c = contenuto(lavoro, intestazione);
    const ParoleIn &p = parole(intestazione.lingua);
    // The sheet lies on the paper where it lies on the PDF's page, inside the
    // sheet's own margins, whatever margins the device keeps: a printer may
    // keep its own defaults whatever page it was given. The painter starts at
    // the device's printable corner (the paper's corner on a full page), so
    // the sheet's area on the paper is moved by that corner.
    const int punto = dispositivo.logicalDpiX();
    const QPageLayout foglio = dispositivo.pageLayout();
    QRectF area = QRectF(foglio.fullRectPixels(punto)).marginsRemoved(paginaScheda().marginsPixels(punto));
    area.translate(-QPointF(foglio.paintRectPixels(punto).topLeft()));
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&dispositivo);
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(area.width(), 1e9));
    doc.setTextWidth(area.width());
    // The body starts at 11 points and shrinks until the sheet fits the page.
    qreal punti = 11;
    componi(doc, c, p, punti);
    while (doc.size().height() > area.height() && punti > 5) {
        punti -= 0.5;
        componi(doc, c, p, punti);
    }

    // One page, always: the values are bounded so that the smallest size
    // holds them all; should it not, the page ends where the paper does.
    QPainter pittore(&dispositivo);
    pittore.translate(area.topLeft());
    doc.drawContents(&pittore, QRectF(0, 0, area.width(), area.height()));
}

QPageLayout paginaScheda()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                       QPageLayout::Millimeter);
}

QByteArray pdfScheda(const Lavoro &lavoro, const IntestazioneScheda &intestazione)
{
    QByteArray byte;
    QBuffer buffer(&byte);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(paginaScheda());
        pdf.setResolution(RISOLUZIONE_SCHEDA);
        pdf.setCreator(QStringLiteral("vardo"));
        pdf.setTitle(tradottoIn(ITALIANO.titolo, intestazione.lingua).arg(lavoro.id));
        disegnaScheda(pdf, lavoro, intestazione);
    }
    return byte;
}

QString apparatoDaCatalogo(const Rudarivu &catalogo, const Lavoro &lavoro)
{
    // Checked before the number is narrowed to qint32 and used as an index. Entries run from 0 to
    // N() - 1, so an empty catalogue accepts none.
    if (!lavoro.voce || *lavoro.voce < 0 || *lavoro.voce >= catalogo.N())
        return {};
    const qint32 voce = qint32(*lavoro.voce);
    // After a change of catalogue the same number may stand for another remote, so brand and model
    // must match too. On a mismatch the result is empty and contenuto leaves the line out.
    if (rifilaSpazi(catalogo.Marca(voce)) != rifilaSpazi(lavoro.marca) ||
        rifilaSpazi(catalogo.Modello(voce)) != rifilaSpazi(lavoro.modello))
        return {};
    return testoTipo(catalogo.Tipo(voce));
}

IntestazioneScheda leggiIntestazione(const QString &cartellaProgramma, const QString &fileUtente)
{
    const LettoreImpostazioni lettore(cartellaProgramma, fileUtente);
    // Only the two settings are filled in; lingua and apparato are left to the caller. An empty
    // azienda or assistenza drops its line from the sheet.
    IntestazioneScheda t;
    t.azienda = lettore.valore(QStringLiteral("azienda"));
    t.assistenza = lettore.valore(QStringLiteral("assistenza"));
    return t;
}

} // namespace vardo
