// sheet JOB OUT.pdf: the customer's job sheet of one journal record, the same
// page the history window prints.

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

namespace vardo::cli
{

std::unique_ptr<QCoreApplication> applicazioneCli(int &argc, char **argv)
{
    // Laying out a page needs fonts, and fonts need a Gui application; the
    // offscreen platform gives one without a display. Only the sheet asks.
    if (argc > 1 && qstrcmp(argv[1], "sheet") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int comandoSheet(const QStringList &args)
{
    QMap<QString, QString> o;
    QStringList posizionali;
    const QStringList conValore{QStringLiteral("--lang"), QStringLiteral("--journal"),
                                QStringLiteral("--folder")};
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (conValore.contains(a)) {
            if (i + 1 >= args.size() || o.contains(a))
                return uso("sheet");
            o.insert(a, args[++i]);
        } else if (a.startsWith(QLatin1String("--"))) {
            return uso("sheet");
        } else {
            posizionali << a;
        }
    }
    bool ok = false;
    const qint64 id = posizionali.value(0).toLongLong(&ok);
    if (posizionali.size() != 2 || !ok || id <= 0 || posizionali[1].isEmpty())
        return uso("sheet");
    // The language the window would take, unless told.
    Lingua lingua = linguaDaSistema(QLocale::system().uiLanguages());
    if (o.contains(QStringLiteral("--lang"))) {
        const QString l = o.value(QStringLiteral("--lang"));
        if (l == QLatin1String("it"))
            lingua = Lingua::Italiano;
        else if (l == QLatin1String("en"))
            lingua = Lingua::Inglese;
        else {
            err() << "vardo-cli: --lang takes it or en\n";
            return USCITA_USO;
        }
    }
    const QString uscita = posizionali[1];
    QString errore;
    // Refused before the journal is opened: nothing is done for an OUT that
    // could never be written.
    if (!destinazioneAccettabile(uscita, errore)) {
        err() << "vardo-cli: " << errore << '\n';
        return USCITA_IO;
    }

    // The sheet only reads: the journal is opened read-only and never
    // created, migrated or set aside.
    Lavoro lavoro;
    if (const int trovato = lavoroDelGiornale(o, id, lavoro); trovato != USCITA_OK)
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

    if (!scriviFile(uscita, pdfScheda(lavoro, intestazione), errore)) {
        err() << "vardo-cli: " << errore << '\n';
        return USCITA_IO;
    }
    return USCITA_OK;
}

} // namespace vardo::cli
