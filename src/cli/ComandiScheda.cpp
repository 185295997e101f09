// sheet JOB OUT.pdf | --print [QUEUE]: the customer's job sheet of one journal
// record, the same page the history window prints.

#include "catalogue/Testo.h"
#include "cli/Comandi.h"
#include "cli/FileUscita.h"
#include "cli/Lavori.h"
#include "cli/Uscita.h"
#include "common/CartellaProgramma.h"

#include "catalogue/Rudarivu.h"
#include "common/FileImpostazioni.h"
#include "common/Traduzione.h"
#include "journal/Giornale.h"
#include "sheet/SchedaLavoro.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#ifdef VARDO_CUPS
#include <cups/cups.h>
#endif

#include <memory>
#include <optional>

namespace vardo::cli
{

std::unique_ptr<QCoreApplication> applicazioneCli(int &argc, char **argv)
{
    // Laying out a page needs fonts, and fonts need a Gui application; the
    // offscreen platform gives one without a display. Only the sheet asks.
    if (argc > 1 && qstrcmp(argv[1], "sheet") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Outside a login session Qt's start-up looks for a runtime folder,
        // warns that there is none and makes one under /tmp. The sheet needs
        // none: an empty private one, gone when vardo-cli ends, stands in.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            static QTemporaryDir esecuzione;
            if (esecuzione.isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(esecuzione.path()));
        }
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

namespace
{

// The PDF itself is the print job, so the printed page is the PDF's page: the
// queue is told the paper and that nothing is to be scaled to the printer's
// margins. The queue name is the user's and the printer's names are the
// system's: both are only quoted, escaped, never taken apart by a shell.
int stampaPdf(const QByteArray &pdf, const QString &coda, const QString &titolo)
{
#ifndef VARDO_CUPS
    Q_UNUSED(pdf);
    Q_UNUSED(titolo);
    err() << "vardo-cli: "
          << (coda.isEmpty()
                  ? tradotto(QT_TRANSLATE_NOOP("vardo", "nessuna stampante: questo vardo-cli stampa "
                                                        "attraverso CUPS, che questo sistema non ha"))
                  : tradotto(QT_TRANSLATE_NOOP("vardo",
                                               "nessuna stampante: questo vardo-cli stampa attraverso "
                                               "CUPS, che questo sistema non ha (coda '%1')"))
                        .arg(testoStampabile(coda)))
          << '\n';
    return USCITA_NON_DISPONIBILE;
#else
    const QByteArray richiesta = coda.toUtf8();
    const qsizetype barra = richiesta.indexOf('/');
    const QByteArray nome = barra < 0 ? richiesta : richiesta.left(barra);
    const QByteArray istanza = barra < 0 ? QByteArray() : richiesta.mid(barra + 1);
    const std::unique_ptr<cups_dest_t, void (*)(cups_dest_t *)> destinazione(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, coda.isEmpty() ? nullptr : nome.constData(),
                         istanza.isEmpty() ? nullptr : istanza.constData()),
        [](cups_dest_t *d) { cupsFreeDests(1, d); });
    if (!destinazione) {
        if (coda.isEmpty())
            err() << "vardo-cli: "
                  << tradotto(QT_TRANSLATE_NOOP("vardo",
                                                "nessuna stampante: il sistema non ha una coda di stampa "
                                                "predefinita (%1); indicarne una dopo --print"))
                         .arg(testoStampabile(QString::fromUtf8(cupsLastErrorString())))
                  << '\n';
        else
            err() << "vardo-cli: "
                  << tradotto(QT_TRANSLATE_NOOP("vardo", "nessuna coda di stampa '%1' (%2)"))
                         .arg(testoStampabile(coda),
                              testoStampabile(QString::fromUtf8(cupsLastErrorString())))
                  << '\n';
        return USCITA_NON_DISPONIBILE;
    }
    const QString nomeCoda = QString::fromUtf8(destinazione->name);
    cups_option_t *opzioni = nullptr;
    int quante = 0;
    quante = cupsAddOption("media", "iso_a4_210x297mm", quante, &opzioni);
    quante = cupsAddOption("print-scaling", "none", quante, &opzioni);
    const QByteArray titoloUtf8 = titolo.toUtf8();
    const int lavoro =
        cupsCreateJob(CUPS_HTTP_DEFAULT, destinazione->name, titoloUtf8.constData(), quante, opzioni);
    cupsFreeOptions(quante, opzioni);
    bool inviato = lavoro > 0;
    if (inviato) {
        inviato = cupsStartDocument(CUPS_HTTP_DEFAULT, destinazione->name, lavoro, titoloUtf8.constData(),
                                    CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
                  cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) ==
                      HTTP_STATUS_CONTINUE;
        // Closes the document in any case; a half-sent job is cancelled.
        inviato = cupsFinishDocument(CUPS_HTTP_DEFAULT, destinazione->name) == IPP_STATUS_OK && inviato;
        if (!inviato)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, destinazione->name, lavoro, 0);
    }
    if (!inviato) {
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo",
                                            "la scheda non si è potuta mandare alla coda di stampa '%1': %2"))
                     .arg(testoStampabile(nomeCoda),
                          testoStampabile(QString::fromUtf8(cupsLastErrorString())))
              << '\n';
        return USCITA_IO;
    }
    out() << testoStampabile(nomeCoda) << '\t' << lavoro << '\n';
    return USCITA_OK;
#endif
}

} // namespace

int comandoSheet(const QStringList &args)
{
    QMap<QString, QString> o;
    QStringList posizionali;
    const QStringList conValore{QStringLiteral("--lang"), QStringLiteral("--journal"),
                                QStringLiteral("--journal-server"), QStringLiteral("--folder")};
    // --print takes the queue that follows it, when one does.
    std::optional<QString> stampa;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--print")) {
            if (stampa)
                return uso("sheet");
            stampa = QString();
            if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--")))
                stampa = args[++i];
        } else if (conValore.contains(a)) {
            if (i + 1 >= args.size() || o.contains(a))
                return uso("sheet");
            o.insert(a, args[++i]);
        } else if (a.startsWith(QLatin1String("--"))) {
            return uso("sheet");
        } else {
            posizionali << a;
        }
    }
    const std::optional<ChiaveLavoro> chiave = chiaveLavoro(posizionali.value(0));
    if (posizionali.size() != (stampa ? 1 : 2) || !chiave || (!stampa && posizionali[1].isEmpty()))
        return uso("sheet");
    // The language the window would take, unless told.
    Lingua lingua = linguaDaSistema(QLocale::system().uiLanguages());
    if (o.contains(QStringLiteral("--lang"))) {
        const QString l = o.value(QStringLiteral("--lang"));
        const std::optional<Lingua> scelta = linguaDaCodice(l);
        if (!scelta || scelta->codice() != l) {
            err() << "vardo-cli: "
                  << tradotto(QT_TRANSLATE_NOOP("vardo", "--lang vuole una di: %1"))
                         .arg(lingueDisponibili().join(u' '))
                  << '\n';
            return USCITA_USO;
        }
        lingua = *scelta;
    }
    const QString uscita = stampa ? QString() : posizionali[1];
    QString errore;
    // Refused before the journal is opened: nothing is done for an OUT that
    // could never be written.
    if (!stampa && !destinazioneAccettabile(uscita, errore)) {
        err() << "vardo-cli: " << errore << '\n';
        return USCITA_IO;
    }

    // The sheet only reads: the journal is opened read-only and never
    // created, migrated or set aside.
    Lavoro lavoro;
    if (const int trovato = lavoroDelGiornale(o, *chiave, lavoro); trovato != USCITA_OK)
        return trovato;

    // The settings and the catalogue of the program folder: --folder, else
    // the folder vardo-cli lies in (the program's own).
    const QString cartella = o.value(QStringLiteral("--folder"), QCoreApplication::applicationDirPath());
    IntestazioneScheda intestazione = leggiIntestazione(cartella, fileImpostazioniUtente());
    intestazione.lingua = lingua;
    if (lavoro.voce) {
        Rudarivu catalogo;
        const QString file = fileCatalogo(cartella);
        if (QFile::exists(file) &&
            Leggi_Rudarivu(file, catalogo,
                           bitCampo(Campo::Marca) | bitCampo(Campo::Modello) | bitCampo(Campo::Tipo))
                .ok)
            intestazione.apparato = apparatoDaCatalogo(catalogo, lavoro);
    }

    if (stampa)
        return stampaPdf(pdfScheda(lavoro, intestazione), *stampa, QStringLiteral("vardo %1").arg(lavoro.id));
    if (!scriviFile(uscita, pdfScheda(lavoro, intestazione), errore)) {
        err() << "vardo-cli: " << errore << '\n';
        return USCITA_IO;
    }
    return USCITA_OK;
}

} // namespace vardo::cli
