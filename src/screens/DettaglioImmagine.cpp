#include "screens/DettaglioImmagine.h"

#include "controls/Etichetta.h"
#include "controls/TestoSemplice.h"
#include "controls/Twips.h"
#include "screens/FinestraRisultato.h"
#include "screens/Registro.h"
#include "screens/SelezioneModelli.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace vardo
{

namespace
{

constexpr int ALTEZZA_CLIENTE = 9090;
constexpr int LEFT_IMMAGINE = 1275;
// An unreadable picture keeps a place of a thumbnail's natural size, so that
// its codes can still be read by hovering over it.
constexpr int VUOTA_LARGHEZZA = 1920;
constexpr int VUOTA_ALTEZZA = 1620;

} // namespace

void applicaPiano(Registro &registro, const PianoProgrammazione &piano)
{
    // Only the windows the plan names are created here.
    for (const EtichettaPianificata &e : piano.etichette)
        registro.risultato(e.finestra).impostaCodice(e.etichetta, e.testo);
    for (const SezionePianificata &s : piano.sezioni)
        registro.risultato(s.finestra).impostaSezione(s.sezione, s.didascalia, true);
}

F_Img::F_Img(Contesto &contesto) : Finestra(contesto, 4290, ALTEZZA_CLIENTE, GIALLO)
{
    impostaChiusuraTermina(false);
    setWindowModality(Qt::ApplicationModal);

    Immagine = new Etichetta(this);
    Immagine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sposta(Immagine, LEFT_IMMAGINE, 0);

    QFont sansSerif(QStringLiteral("MS Sans Serif"));
    sansSerif.setStyleHint(QFont::SansSerif);
    sansSerif.setPointSizeF(8.25);
    sansSerif.setBold(true);
    Command1 = pulsante(m_contesto.testo(TESTO_PROGRAMMAZIONE), 975, 8580, 2385, 480, sansSerif);
    Command1->setPalette(QApplication::palette(Command1));
    Command1->setAutoFillBackground(false);
    connect(Command1, &QPushButton::clicked, this, &F_Img::Command1_Click);
    impostaPulsantePrincipale(Command1);
    impostaEsc([this] { close(); });
    allargaPerTitolo();
}

void F_Img::apri(const QString &percorsoFile, const QString &codici, QWidget *proprietario)
{
    m_codici = codici;
    QPixmap figura;
    if (!percorsoFile.isEmpty())
        figura.load(percorsoFile);
    int altezza = VUOTA_ALTEZZA;
    if (figura.isNull()) {
        Immagine->clear();
        Immagine->setFrameShape(QFrame::Box);
        Immagine->resize(dimensione(VUOTA_LARGHEZZA, VUOTA_ALTEZZA));
    } else {
        Immagine->setFrameShape(QFrame::NoFrame);
        Immagine->setPixmap(figura);
        Immagine->resize(figura.size());
        altezza = twips(figura.height());
    }
    impostaSuggerimento(Immagine, codici);
    // The codes are what the picture tells: a keyboard user reads them on it too.
    Immagine->rendiAttivabile(codici);
    apriSopra(this, proprietario);
    // PROGRAMMAZIONE is what Enter does here, and where the focus starts.
    Command1->setFocus(Qt::OtherFocusReason);
    // Centred in the height the button row leaves; a picture taller than the
    // window is cut by its edges.
    const int esterna = twips(frameGeometry().height());
    Immagine->move(Immagine->x(), px((esterna - 375 - altezza) / 2));
}

void F_Img::Command1_Click()
{
    StatoProgramma &stato = m_contesto.stato;
    const PianoProgrammazione piano = Pianifica_Programmazione(
        m_codici, stato.Famiglia_Quarn, stato.Vintra_Supportato, stato.Posizione_Lettere, stato.PartiCodice);
    stato.applica(piano);
    Registro &registro = *m_contesto.registro;
    applicaPiano(registro, piano);

    // As if a model had been chosen: the brand of the model window, no model
    // and no device type.
    const QString marca = registro.selModelli().marca();
    for (Famiglia quale : FAMIGLIE)
        registro.risultato(quale).mostraSoloMarca(marca);

    hide();
    if (chiudiSfoglia)
        chiudiSfoglia();
    registro.selModelli().hide();
    registro.risultati().mostraIngresso(stato.Famiglia_Quarn);
}

} // namespace vardo
