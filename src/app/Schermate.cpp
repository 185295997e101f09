#include "app/Schermate.h"

#include "app/Aiuto.h"
#include "app/Applicazione.h"
#include "app/Avvio.h"
#include "catalogue/Immagini.h"
#include "catalogue/Suggerimenti.h"
#include "controls/ComboSemplice.h"
#include "journal/GiornaleSqlite.h"
#include "programmer/Rilevamento.h"
#include "screens/DettaglioImmagine.h"
#include "screens/FinestraRisultato.h"
#include "screens/Indice.h"
#include "screens/SchedeTecniche.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/SfogliaImmagini.h"
#include "screens/SorgenteProgrammatore.h"
#include "screens/Storico.h"
#include "screens/VistaTelecomandi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

namespace vardo
{

namespace
{
// Where each window stood on screen, frame included, beside the screen's
// available area: "name x y width height, screen x y width height".
QStringList &geometrie()
{
    static QStringList righe;
    return righe;
}

OsservaSchermata &osservatore()
{
    static OsservaSchermata o;
    return o;
}

bool salva(QWidget &finestra, const QString &cartella, const QString &nome)
{
    finestra.show();
    QCoreApplication::processEvents();
    // Under a window manager the frame comes a moment after the window.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QElapsedTimer attesa;
        attesa.start();
        const auto pronta = [&finestra] {
            return finestra.windowHandle() && finestra.windowHandle()->isExposed() &&
                   finestra.frameGeometry() != finestra.geometry() && finestra.frameGeometry().height() > 1;
        };
        while (!pronta() && attesa.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (osservatore())
        osservatore()(finestra, nome);
    const QRect cornice = finestra.frameGeometry();
    const QRect area = finestra.screen() ? finestra.screen()->availableGeometry() : QRect();
    geometrie() << QStringLiteral("%1 %2 %3 %4 %5, screen %6 %7 %8 %9")
                       .arg(nome)
                       .arg(cornice.x())
                       .arg(cornice.y())
                       .arg(cornice.width())
                       .arg(cornice.height())
                       .arg(area.x())
                       .arg(area.y())
                       .arg(area.width())
                       .arg(area.height());
    return finestra.grab().save(QDir(cartella).filePath(nome + QStringLiteral(".png")));
}

// A stored model typed the way a user gets it wrong, two neighbours swapped,
// that the all-brands search does not find and that has suggestions; empty
// when the catalogue has none such.
QString modelloSbagliato(const Rudarivu &catalogo)
{
    const RigaMarca tutte{TUTTE_LE_MARCHE, 0};
    for (qint32 i = 0; i < catalogo.N(); ++i) {
        QString testo = QString::fromLatin1(chiaveSuggerimento(catalogo.grezzo(Campo::Modello, i)));
        if (catalogo.Tipo(i) == 0 || testo.size() < 5 || testo[2] == testo[3])
            continue;
        std::swap(testo[2], testo[3]);
        if (Cerca_Modelli(catalogo, tutte, testo).nonTrovato &&
            !Suggerisci_Modelli(catalogo, tutte, testo).isEmpty())
            return testo;
    }
    return {};
}
// Three jobs as the demo data would leave them: verified, not verified, and
// one that found no remote.
bool scriviGiornaleDimostrativo(const QString &percorso)
{
    GiornaleSqlite giornale(percorso);
    if (!giornale.apri())
        return false;
    const QDateTime ora = QDateTime::currentDateTimeUtc();
    for (int n = 0; n < 3; ++n) {
        Lavoro l;
        l.ora = ora.addSecs(-3600 * (3 - n));
        l.marca = QStringLiteral("PHILIPS");
        l.modello = QStringLiteral("21PT%1").arg(1230 + n);
        l.tipo = n == 2 ? 0 : 2;
        l.identificativo = n == 2 ? QString() : QStringLiteral("VNT01B03");
        l.scelte.insert(QStringLiteral("TV"), QStringLiteral("123"));
        l.uid = QStringLiteral("00000000-0000-4000-8000-00000000000%1").arg(n);
        if (n < 2) {
            // A job that wrote 123 over 0099; the second one's remote lost it.
            l.prima.insert(QStringLiteral("TV"), QStringLiteral("0099"));
            l.nomiPrima.insert(QStringLiteral("TV"), QStringLiteral("ZV0099 TV"));
            l.scritte = l.scelte;
            l.dopo.insert(QStringLiteral("TV"), n == 0 ? QStringLiteral("123") : QStringLiteral("0099"));
            l.nomiDopo.insert(QStringLiteral("TV"),
                              n == 0 ? QStringLiteral("ZV123 TV") : QStringLiteral("ZV0099 TV"));
        }
        l.esito = n == 2 ? 2 : n == 1 ? 18 : 0;
        l.verifica = n == 0 ? Verifica::Verificata : n == 1 ? Verifica::NonVerificata : Verifica::Nessuna;
        if (n == 1)
            l.diverse = QStringList{QStringLiteral("TV")};
        if (!giornale.registra(l))
            return false;
    }
    return true;
}

} // namespace

namespace
{

// The windows that need nothing but the program: the start window, the
// index, the range view and its five technical sheets.
bool salvaIngresso(Applicazione &programma, const QString &cartella)
{
    RegistroFinestre &registro = programma.registro();
    bool ok = salva(programma.principale(), cartella, QStringLiteral("F_Main"));
    ok &= salva(registro.indice(), cartella, QStringLiteral("F_Index"));
    ok &= salva(registro.vistaTelecomandi(), cartella, QStringLiteral("F_Vista_Telecomandi"));
    const std::pair<Gamma, const char *> schede[] = {
        {Gamma::BestQuarn, "F_car_BestQuarn"}, {Gamma::NewQuarn, "F_car_NewQuarn"},
        {Gamma::FullQuarn, "F_car_FullQuarn"}, {Gamma::BestVintra, "F_car_BestVintra"},
        {Gamma::NewVintra, "F_car_NewVintra"},
    };
    for (const auto &[gamma, nome] : schede) {
        F_Car &scheda = registro.scheda(gamma);
        scheda.mostra(&registro.vistaTelecomandi());
        ok &= salva(scheda, cartella, QString::fromLatin1(nome));
        scheda.hide();
    }
    return ok;
}

// The first model fills the five result windows; each is saved as filled,
// then after code 123 of the demo data was programmed into its TV section
// of a simulated remote that lives only for these pictures.
bool salvaRisultati(Contesto &contesto, RegistroFinestre &registro, const QString &cartella)
{
    registro.selModelli().Apri_Risultato(true);
    // Its jobs go into a journal of the same folder, never the user's.
    QTemporaryDir memoria;
    contesto.giornale = FonteGiornale(QDir(memoria.path()).filePath(QStringLiteral("giornale.sqlite")));
    registro.gruppoRisultati().impostaSorgente(
        std::make_unique<SorgenteConfigurata>(QStringLiteral("simulato2"), QString(), memoria.path()));
    bool ok = true;
    for (Famiglia quale : FAMIGLIE) {
        FinestraRisultato &finestra = registro.risultato(quale);
        ok &= salva(finestra, cartella, finestra.objectName());
        finestra.impostaSezione(Sezione::TV, QStringLiteral("TV : 123"), true);
        finestra.pulsanteComando(FinestraRisultato::Comando::Programma)->click();
        ok &= salva(finestra, cartella, finestra.objectName() + QStringLiteral("_programmata"));
        finestra.hide();
    }
    registro.gruppoRisultati().impostaSorgente(nullptr);
    contesto.giornale = FonteGiornale();

    // The longest texts a result window must hold: a brand and a model as
    // wide as the catalogue allows (25 and 40 characters) and the status
    // line's longest message, the synchronisation's; then the window as it was.
    FinestraRisultato &finestra = registro.risultato(Famiglia::Modello);
    const QString marca = finestra.marca();
    const QString modello = finestra.modello();
    finestra.mostraNomi(QStringLiteral("VIDEOSTAR ELETTRONICA SRL"),
                        QStringLiteral("VS-4020 / VS-4021 / VS-4022 / VS-4023TVX"));
    finestra.impostaStato(testoSincronizzazione(contesto.lingua));
    ok &= salva(finestra, cartella, QStringLiteral("F_Modello_testi_lunghi"));
    finestra.impostaStato(QString());
    finestra.mostraNomi(marca, modello);
    finestra.hide();
    return ok;
}

// The job history over a result window, on a journal of three sample jobs
// that lives only for this picture, with the newest job shown.
bool salvaStorico(Contesto &contesto, RegistroFinestre &registro, const QString &cartella)
{
    QTemporaryDir cartellaGiornale;
    contesto.giornale =
        FonteGiornale(QDir(cartellaGiornale.path()).filePath(QStringLiteral("giornale.sqlite")));
    bool ok = scriviGiornaleDimostrativo(contesto.giornale.percorso());
    FinestraRisultato &finestra = registro.risultato(Famiglia::BestQuarn);
    finestra.show();
    F_Storico &storico = apriStorico(contesto, &finestra);
    storico.mostraLavoro(0);
    ok &= salva(storico, cartella, QStringLiteral("F_Storico"));
    storico.close();
    finestra.hide();
    contesto.giornale = FonteGiornale();
    return ok;
}

// The picture browser of the brand with the most pictures: its first two
// pages, then the first picture's detail.
bool salvaImmagini(Contesto &contesto, RegistroFinestre &registro, const QString &cartella)
{
    F_Sel_Marche &marche = registro.selMarche();
    int scelta = -1;
    qint16 piuImmagini = -1;
    for (int riga = 0; riga < marche.Lista_Marche->conteggio(); ++riga) {
        const qint16 ultima =
            Elenca_Immagini(contesto.catalogo, marche.Lista_Marche->numero(riga)).Ultima_Immagine;
        if (ultima > piuImmagini) {
            piuImmagini = ultima;
            scelta = riga;
        }
    }
    if (piuImmagini < 0)
        return true;
    marche.Lista_Marche->setListIndex(scelta);
    marche.Avvia_Ricerca();
    registro.immagini().apri(marche.Lista_Marche->numero(scelta));
    F_Sfoglia_Img *sfoglia = registro.immagini().sfoglia();
    if (!sfoglia)
        return false;
    bool ok = salva(*sfoglia, cartella, QStringLiteral("F_Sfoglia_Img"));
    if (sfoglia->cmd_Avanti->isEnabled()) {
        sfoglia->cmd_Avanti->click();
        ok &= salva(*sfoglia, cartella, QStringLiteral("F_Sfoglia_Img_2"));
        sfoglia->Cmd_Indietro->click();
    }
    emit sfoglia->dettaglioRichiesto(0);
    F_Img *dettaglio = registro.immagini().dettaglio();
    ok &= dettaglio && salva(*dettaglio, cartella, QStringLiteral("F_Img"));
    if (dettaglio)
        dettaglio->hide();
    sfoglia->close();
    return ok;
}

} // namespace

bool Salva_Schermate(Applicazione &programma, const QString &cartella, const OsservaSchermata &osserva,
                     const OsservaMessaggio &osservaMessaggi)
{
    Contesto &contesto = programma.contesto();
    RegistroFinestre &registro = programma.registro();
    osservatore() = osserva;
    contesto.osservaMessaggi = [osservaMessaggi](const QString &testo, const QString &titolo) {
        if (osservaMessaggi)
            osservaMessaggi(testo, titolo);
    };
    contesto.osservaApertura = [](const QUrl &) {};
    QDir().mkpath(cartella);

    bool ok = salvaIngresso(programma, cartella);
    F_Sel_Marche &marche = registro.selMarche();
    ok &= salva(marche, cartella, QStringLiteral("F_Sel_Marche"));
    // A search in the first brand fills the model window.
    marche.Lista_Marche->setListIndex(marche.Lista_Marche->conteggio() > 1 ? 1 : 0);
    marche.Avvia_Ricerca();
    ok &= salva(registro.selModelli(), cartella, QStringLiteral("F_Sel_Modelli"));
    ok &= salvaRisultati(contesto, registro, cartella);
    ok &= salvaStorico(contesto, registro, cartella);
    ok &= salvaImmagini(contesto, registro, cartella);

    // An all-brands search that lists nothing opens the model window on its
    // suggestions.
    if (const QString sbagliato = modelloSbagliato(contesto.catalogo); !sbagliato.isEmpty()) {
        marche.Lista_Marche->setListIndex(0);
        marche.Sel_Modello->setText(sbagliato);
        marche.Avvia_Ricerca();
        ok &= salva(registro.selModelli(), cartella, QStringLiteral("F_Sel_Modelli_suggerimenti"));
        registro.selModelli().hide();
    }

    for (Aiuto quale : {Aiuto::SelMarche, Aiuto::SelModello, Aiuto::Modello, Aiuto::Sfoglia}) {
        registro.mostraAiuto(quale);
        F_Help *aiuto = registro.aiuto(quale);
        ok &= aiuto && salva(*aiuto, cartella, datiAiuto(quale).nome);
        if (aiuto)
            aiuto->close();
    }
    osservatore() = nullptr;
    QFile elenco(QDir(cartella).filePath(QStringLiteral("geometrie.txt")));
    ok &= elenco.open(QIODevice::WriteOnly | QIODevice::Text) &&
          elenco.write((geometrie().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) > 0;
    return ok;
}

} // namespace vardo
