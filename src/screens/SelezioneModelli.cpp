#include "screens/SelezioneModelli.h"

#include "catalogue/Risoluzione.h"
#include "controls/TestoIntero.h"
#include "controls/Twips.h"
#include "screens/Registro.h"
#include "screens/SelezioneMarche.h"
#include "screens/Testi.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vardo
{

namespace
{
} // namespace

QString titoloSuggerimenti(Lingua lingua)
{
    return tradottoIn(QT_TRANSLATE_NOOP("vardo", "Forse cercavi"), lingua);
}

// Num_Voci at the first entry gives the block's length, and the scan stops at the first entry of
// type 0. With primaVoce 10, a length of 5 and N() 12, only entries 10 and 11 are looked at. An
// index outside the catalogue gives false.
bool Marca_Con_Immagini(const Rudarivu &catalogo, qint32 primaVoce)
{
    if (primaVoce < 0 || primaVoce >= catalogo.N())
        return false;
    // The sum is made in 64 bits so that a large count cannot overflow before it is cut to the
    // catalogue's end.
    const qint32 fine = std::min<qint64>(qint64(primaVoce) + catalogo.Num_Voci(primaVoce), catalogo.N());
    for (qint32 i = primaVoce; i < fine; ++i)
        if (catalogo.Tipo(i) == 0)
            return true;
    return false;
}

F_Sel_Modelli::F_Sel_Modelli(Contesto &contesto) : Finestra(contesto, 10905, 8565, NERO)
{
    setFont(verdana(9.75));
    // The band runs from 2520 twips to the bottom edge, 8565 - 2520 = 6045 high. It is lowered to
    // stay behind the controls placed on it.
    auto *banda = etichetta(QString(), 0, 2520, 10905, 8565 - 2520, verdana(9.75), QColor(), GIALLO);
    banda->lower();

    immagine(QStringLiteral("logo-vardo.gif"), 7080, 240, 3270, 930);

    Et_Marca = new EtichettaAdattata(m_contesto.testo(TESTO_MARCA), this);
    posiziona(Et_Marca, 360, 615, 3645, 345);
    Et_Marca->setFont(verdana(9.75, true));
    colori(Et_Marca, QColor(), GIALLO);
    Et_Marca->setAlignment(Qt::AlignCenter);
    Lista_Modelli = new QListWidget(this);
    posiziona(Lista_Modelli, 360, 975, 3645, 5900);
    Lista_Modelli->setUniformItemSizes(true);
    mostraTestoIntero(Lista_Modelli);
    Lista_Modelli->setSelectionMode(QAbstractItemView::SingleSelection);
    // Shown only over suggestions, when the list gives it its top.
    Et_Forse_Cercavi =
        etichetta(titoloSuggerimenti(m_contesto.lingua), 360, 975, 3645, 345, verdana(9.75, true), GIALLO);
    Et_Forse_Cercavi->hide();

    Cmd_Sfoglia = pulsante(m_contesto.testo(TESTO_IMMAGINI), 6600, 2640, 1590, 375, verdana(9.75, true));
    p_indietro = pulsante(m_contesto.testo(TESTO_INDIETRO), 5160, 4650, 1590, 375, verdana(9.75, true));
    p_avanti = pulsante(m_contesto.testo(TESTO_AVANTI), 8160, 4650, 1590, 375, verdana(9.75, true));
    p_avanti->setDefault(true);
    impostaPulsantePrincipale(p_avanti);
    // The arrows choose a model from the start; Enter then opens it.
    Lista_Modelli->setFocus();
    p_istruzioni = pulsante(m_contesto.testo(TESTO_ISTRUZIONI), 6720, 6525, 1590, 375, verdana(9.75, true));

    prendiPosizione();
    Cmd_Sfoglia->setVisible(m_contesto.stato.Immagini_Presenti);

    // The brand shown is the chosen line's, whether the line was clicked or
    // reached with the keys: AVANTI and Enter resolve the model with it.
    const auto mostraMarca = [this](const QListWidgetItem *voce) {
        // There may be no current item; the label then keeps its text, and mostraModelli clears it
        // for an empty list.
        if (voce)
            Et_Marca->setText(m_contesto.catalogo.Marca(voce->data(Qt::UserRole).toInt()));
    };
    // Both signals are needed: clicking the line that is already current changes nothing, so
    // currentItemChanged stays silent.
    connect(Lista_Modelli, &QListWidget::itemClicked, this, mostraMarca);
    connect(Lista_Modelli, &QListWidget::currentItemChanged, this, mostraMarca);
    connect(Lista_Modelli, &QListWidget::itemDoubleClicked, this, [this] { Apri_Risultato(true); });
    connect(p_avanti, &QPushButton::clicked, this, [this] { Apri_Risultato(false); });
    connect(p_indietro, &QPushButton::clicked, this, [this] {
        m_contesto.registro->selMarche().show();
        hide();
    });
    connect(p_istruzioni, &QPushButton::clicked, this, [this] {
        salvaPosizione();
        m_contesto.registro->mostraAiuto(Aiuto::SelModello, this);
    });
    connect(Cmd_Sfoglia, &QPushButton::clicked, this, &F_Sel_Modelli::Cmd_Sfoglia_Click);
}

void F_Sel_Modelli::mostraModelli(const QVector<RigaModello> &righe)
{
    Et_Forse_Cercavi->hide();
    posiziona(Lista_Modelli, 360, 975, 3645, 5900);
    Lista_Modelli->setUpdatesEnabled(false);
    Lista_Modelli->clear();
    for (const RigaModello &riga : righe) {
        auto *voce = new QListWidgetItem(riga.modello);
        voce->setData(Qt::UserRole, riga.voce);
        Lista_Modelli->addItem(voce);
    }
    Lista_Modelli->setUpdatesEnabled(true);
    if (righe.isEmpty()) {
        Et_Marca->clear();
        return;
    }
    Lista_Modelli->setCurrentRow(0);
    Et_Marca->setText(m_contesto.catalogo.Marca(righe.first().voce));
    // The window keeps the focus where it was last left (INDIETRO, say):
    // after a search the arrows and Enter belong to the new lines.
    Lista_Modelli->setFocus();
}

// mostraModelli hides the heading and restores the full list, so the two changes below must come
// after it. The top moves to 975 + 345 = 1320 and the height drops to 5555, which keeps the bottom
// edge at 6875.
void F_Sel_Modelli::mostraSuggerimenti(const QVector<Suggerimento> &suggerimenti)
{
    QVector<RigaModello> righe;
    for (const Suggerimento &s : suggerimenti)
        righe.append(s.riga);
    mostraModelli(righe);
    posiziona(Lista_Modelli, 360, 975 + 345, 3645, 5900 - 345);
    Et_Forse_Cercavi->show();
}

void F_Sel_Modelli::Apri_Risultato(bool daDoppioClic)
{
    // Without a selected line there is nothing to resolve.
    const QListWidgetItem *riga = Lista_Modelli->currentItem();
    if (!riga || !riga->isSelected())
        return;

    StatoProgramma &stato = m_contesto.stato;
    PuntatoreOccupato occupato;
    stato.Prosegui = true;
    const ModelloRisolto risultato =
        Risolvi_Modello(m_contesto.catalogo, riga->text(), riga->data(Qt::UserRole).toInt(), Et_Marca->text(),
                        stato.Vintra_Supportato);
    // The file changed before the codes were first read: the program has
    // said so and is ending; no result window opens on empty codes.
    if (m_contesto.catalogo.guasto()) {
        stato.Prosegui = false;
        return;
    }
    if (risultato.reindirizzamento) {
        m_contesto.messaggio(this, tradottoTesto(messaggioReindirizzamento()));
        stato.Prosegui = false;
        return;
    }
    if (risultato.vintraSupportato)
        stato.Vintra_Supportato = *risultato.vintraSupportato;
    DestinatarioRisultato &risultati = m_contesto.registro->risultati();
    risultati.applica(risultato);
    stato.voceScelta = riga->data(Qt::UserRole).toInt();

    salvaPosizione();
    if (!stato.Famiglia_Quarn && !stato.Vintra_Supportato) {
        m_contesto.messaggio(
            this, daDoppioClic
                      ? tradotto(QT_TRANSLATE_NOOP("vardo",
                                                   "Il modello selezionato non è supportato dal BesVintra"))
                      : tradotto(QT_TRANSLATE_NOOP(
                            "vardo",
                            "Il modello selezionato non è supportato dalla famiglia di telecomandi Vintra")));
    }
    hide();
    risultati.mostraIngresso(stato.Famiglia_Quarn);
}

QString F_Sel_Modelli::marca() const
{
    return Et_Marca->text();
}

void F_Sel_Modelli::mostraSfoglia(bool visibile)
{
    Cmd_Sfoglia->setVisible(visibile);
}

void F_Sel_Modelli::Cmd_Sfoglia_Click()
{
    const std::optional<RigaMarca> marca = m_contesto.registro->selMarche().marcaSelezionata();
    const bool tutteLeMarche = !marca || marca->testo == TUTTE_LE_MARCHE;
    if (tutteLeMarche || !Marca_Con_Immagini(m_contesto.catalogo, marca->voce)) {
        m_contesto.messaggio(this, tradotto(QT_TRANSLATE_NOOP(
                                       "vardo", "Per la Marca Selezionata non sono presenti immagini")));
        return;
    }
    m_contesto.registro->apriSfoglia(marca->voce);
}

} // namespace vardo
