#include "screens/SfogliaImmagini.h"

#include "controls/EtichettaAdattata.h"
#include "controls/Tastiera.h"

#include "controls/Etichetta.h"
#include "controls/TestoSemplice.h"
#include "controls/Twips.h"
#include "screens/DettaglioImmagine.h"
#include "screens/Registro.h"
#include "screens/SelezioneModelli.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <array>
#include <cmath>

namespace vardo
{

namespace
{

// The hidden element 0 that every thumbnail is copied from: a picture that
// cannot be loaded keeps its size, so it still takes a place in the layout
// and shows its codes.
constexpr int MODELLO_LARGHEZZA = 1920;
constexpr int MODELLO_ALTEZZA = 1620;

// Rounds to the nearest twip, where a plain cast would cut 499.99 down to 499.
int twipsInteri(double twips)
{
    return static_cast<int>(std::lround(twips));
}

// The page buttons keep the platform's button colours.
void coloriPredefiniti(QPushButton *pulsante)
{
    pulsante->setPalette(QApplication::palette(pulsante));
    pulsante->setAutoFillBackground(false);
}

} // namespace

F_Sfoglia_Img::F_Sfoglia_Img(Contesto &contesto, const ElencoImmagini &elenco,
                             const CartellaImmagini &cartella)
    : Finestra(contesto, 9495, 6825, GIALLO), m_elenco(elenco), m_cartella(cartella)
{
    impostaChiusuraTermina(false);
    setAttribute(Qt::WA_DeleteOnClose);

    // A brand of full width does not fit the heading at its own size.
    Et_Marca = new EtichettaAdattata(this);
    posiziona(Et_Marca, 60, 165, 9375, 585);
    Et_Marca->setFont(verdana(15.75, true));
    Et_Marca->setAlignment(Qt::AlignCenter);

    p_istruzioni = pulsante(m_contesto.testo(TESTO_ISTRUZIONI), 510, 6120, 1590, 375, verdana(9.75, true));
    Cmd_Indietro = pulsante(QStringLiteral("<<"), 2827, 6120, 645, 375, verdana(9.75, true));
    coloriPredefiniti(Cmd_Indietro);
    Cmd_Indietro->setToolTip(tradotto(QT_TRANSLATE_NOOP("vardo", "Indietro")));
    Cmd_Indietro->setEnabled(false);
    Et = etichetta(m_contesto.testo(TESTO_PAGINA), 4065, 6210, 690, 300, verdana(9));
    Et_Pagina = etichetta(QString(), 4770, 6210, 210, 300, verdana(9, true));
    Et1 = etichetta(m_contesto.testo(TESTO_DI), 4995, 6210, 360, 300, verdana(9));
    Et_di = etichetta(QString(), 5190, 6210, 390, 300, verdana(9, true));
    cmd_Avanti = pulsante(QStringLiteral(">>"), 6022, 6135, 645, 375, verdana(9.75, true));
    coloriPredefiniti(cmd_Avanti);
    cmd_Avanti->setToolTip(tradotto(QT_TRANSLATE_NOOP("vardo", "Avanti")));
    cmd_Avanti->setEnabled(false);
    p_chiudi = pulsante(m_contesto.testo(TESTO_CHIUDI), 7335, 6120, 1590, 375, verdana(9.75, true));
    impostaEsc([this] { p_chiudi->click(); });

    prendiPosizione();

    connect(cmd_Avanti, &QPushButton::clicked, this, &F_Sfoglia_Img::cmd_Avanti_Click);
    connect(Cmd_Indietro, &QPushButton::clicked, this, &F_Sfoglia_Img::Cmd_Indietro_Click);
    connect(p_istruzioni, &QPushButton::clicked, this, [this] {
        salvaPosizione();
        m_contesto.registro->mostraAiuto(Aiuto::Sfoglia, this);
    });
    connect(p_chiudi, &QPushButton::clicked, this, &QWidget::close);
}

void F_Sfoglia_Img::carica()
{
    Carica_Immagini();
    m_pagine = Paginazione::inizia(m_elenco.Ultima_Immagine + 1, mostraPagina(1));
    aggiornaPagina();
    Et_Marca->setText(tradotto(QT_TRANSLATE_NOOP("vardo", "TELECOMANDI ORIGINALI   ")) +
                      m_contesto.registro->selModelli().marca());
}

void F_Sfoglia_Img::Carica_Immagini()
{
    const int quante = m_elenco.Ultima_Immagine + 1;
    Img.reserve(quante);
    for (int riga = 0; riga < quante; ++riga) {
        auto *miniatura = new Etichetta(this);
        // Hidden until mostraPagina gives it a place; otherwise every thumbnail would sit at the
        // top left corner.
        miniatura->hide();
        const QString nome = m_elenco.righe.at(riga).nome;
        const QPixmap figura(m_cartella.percorso(nome));
        // The natural size in twips is the pixel size times 15; a thumbnail
        // is drawn at a third of it.
        double larghezza = MODELLO_LARGHEZZA / 3.0;
        // The starting size, 1920 / 3 = 640 by 1620 / 3 = 540 twips, stays when the picture does
        // not load. A loaded picture 120 pixels wide gets 120 * 15 / 3 = 600.
        double altezza = MODELLO_ALTEZZA / 3.0;
        if (!figura.isNull()) {
            larghezza = twips(figura.width()) / 3.0;
            altezza = twips(figura.height()) / 3.0;
            miniatura->setPixmap(figura);
            // The label is a third of the natural size, so the picture must shrink to fit it
            // instead of being cropped.
            miniatura->setScaledContents(true);
        } else {
            miniatura->setFrameShape(QFrame::Box);
        }
        // Only the size counts here; mostraPagina sets the position.
        posiziona(miniatura, 0, 0, twipsInteri(larghezza), twipsInteri(altezza));
        impostaSuggerimento(miniatura, m_elenco.codiciRiga(riga));
        miniatura->rendiAttivabile(m_elenco.codiciRiga(riga), nome);
        connect(miniatura, &Etichetta::clic, this, [this, riga] {
            salvaPosizione();
            emit dettaglioRichiesto(riga);
        });
        Img.push_back(miniatura);
        // Img and m_miniature grow together, one element per row, because a layout result is used
        // as an index into Img.
        m_miniature.append({larghezza, altezza, nome.isEmpty()});
    }
}

// Lays out one page starting from the picture numbered indice, counted from 1, and returns how
// many the page took. The layout gets the size of the window with its frame, converted to twips.
qint16 F_Sfoglia_Img::mostraPagina(qint32 indice)
{
    for (Etichetta *miniatura : Img)
        miniatura->hide();
    const QRect esterno = frameGeometry();
    const PaginaMiniature esito =
        Pagina(m_miniature, twips(esterno.width()), twips(esterno.height()), indice);
    for (const Collocazione &c : esito.collocate) {
        // Picture 1 of the layout is Img element 0.
        Etichetta *miniatura = Img.at(c.immagine - 1);
        sposta(miniatura, twipsInteri(c.left), twipsInteri(c.top));
        miniatura->show();
    }
    ordinaTabulazione(this);
    return esito.quante;
}

void F_Sfoglia_Img::aggiornaPagina()
{
    // Paging by keyboard to the first or the last page disables the arrow
    // that has the focus; the focus goes to the other arrow, not on along
    // the row to CHIUDI, where the next Enter would close the window.
    QWidget *fuoco = nullptr;
    // When neither arrow will be enabled, the page's first thumbnail takes the focus, if there is
    // one.
    if (cmd_Avanti->hasFocus() && !m_pagine.avantiAbilitato && m_pagine.indietroAbilitato)
        fuoco = Cmd_Indietro;
    else if (Cmd_Indietro->hasFocus() && !m_pagine.indietroAbilitato && m_pagine.avantiAbilitato)
        fuoco = cmd_Avanti;
    else if ((cmd_Avanti->hasFocus() && !m_pagine.avantiAbilitato) ||
             (Cmd_Indietro->hasFocus() && !m_pagine.indietroAbilitato))
        fuoco = Img.empty() ? nullptr : Img.at(std::size_t(m_pagine.primaImmagine() - 1));
    if (fuoco) {
        // A disabled widget cannot take the focus, so the target is enabled first. This must also
        // precede the setEnabled calls below, since Qt moves the focus on by itself when its
        // holder is disabled.
        fuoco->setEnabled(true);
        fuoco->setFocus(Qt::OtherFocusReason);
    }
    cmd_Avanti->setEnabled(m_pagine.avantiAbilitato);
    Cmd_Indietro->setEnabled(m_pagine.indietroAbilitato);
    Et_Pagina->setText(QString::number(m_pagine.Pag_Corrente));
    Et_di->setText(QString::number(m_pagine.Num_Pagine));
    spaziaRigaPagina();
}

void F_Sfoglia_Img::spaziaRigaPagina()
{
    // The line's four parts stand where the layout puts them, unless a word
    // or a number would touch the next part: then that part moves right by
    // what it takes to leave a blank between them.
    const std::array<QLabel *, 4> parti = {Et, Et_Pagina, Et1, Et_di};
    // These positions and widths repeat the ones given in the constructor; change both together.
    const std::array<int, 4> xLayout = {4065, 4770, 4995, 5190};
    const std::array<int, 4> larghezzeLayout = {690, 210, 360, 390};
    int fine = 0;
    for (std::size_t i = 0; i < parti.size(); ++i) {
        QLabel *parte = parti[i];
        const QFontMetrics misure(parte->font());
        // Each pass starts from the layout position, so shifts do not add up from page to page. If
        // the first word and its blank take 60 pixels from 271, the number moves from 318 to 331.
        const int x = std::max(px(xLayout[i]), fine);
        const int larghezza = std::max(misure.horizontalAdvance(parte->text()), px(larghezzeLayout[i]));
        parte->setGeometry(x, parte->y(), larghezza, parte->height());
        const QString testo = parte->text();
        qsizetype destra = testo.size();
        // Trailing spaces are left out of the measure, or they would widen the gap.
        while (destra > 0 && testo[destra - 1].isSpace())
            --destra;
        // The end comes from the text and not from the label's width, because the layout's boxes
        // overlap: Et1 reaches 4995 + 360 = 5355, past Et_di at 5190.
        fine = x + misure.horizontalAdvance(testo.left(destra)) + misure.horizontalAdvance(u' ');
    }
}

// The paging state moves first, because the new page's first picture is read from it; the arrows
// and numbers follow from the same state.
void F_Sfoglia_Img::cmd_Avanti_Click()
{
    m_pagine.avanti();
    mostraPagina(m_pagine.primaImmagine());
    aggiornaPagina();
}

void F_Sfoglia_Img::Cmd_Indietro_Click()
{
    m_pagine.indietro();
    mostraPagina(m_pagine.primaImmagine());
    aggiornaPagina();
}

// Brings back the model window that ImmaginiMarca::apri hid; without this, closing would leave the
// user with no window to return to.
void F_Sfoglia_Img::closeEvent(QCloseEvent *evento)
{
    m_contesto.registro->selModelli().show();
    Finestra::closeEvent(evento);
}

// ---- Opening and the detail window --------------------------------------

ImmaginiMarca::ImmaginiMarca(Contesto &contesto) : m_contesto(contesto) {}

// Runs before the members are destroyed, so the window goes while the list and the folder it was
// given still exist. Deleting a null pointer does nothing.
ImmaginiMarca::~ImmaginiMarca()
{
    delete m_sfoglia.data();
}

void ImmaginiMarca::apri(qint32 primaVoce)
{
    F_Sel_Modelli &modelli = m_contesto.registro->selModelli();
    m_elenco = ElencoImmagini();
    {
        PuntatoreOccupato occupato;
        m_elenco = Elenca_Immagini(m_contesto.catalogo, primaVoce);
        if (m_elenco.Immagini_Trovate) {
            // One look at the folder per opening; every name is matched in it.
            m_cartella = CartellaImmagini(m_contesto.percorso(QStringLiteral("img")));
            modelli.salvaPosizione();
            modelli.hide();
            delete m_sfoglia.data();
            m_sfoglia = new F_Sfoglia_Img(m_contesto, m_elenco, m_cartella);
            QObject::connect(m_sfoglia, &F_Sfoglia_Img::dettaglioRichiesto, m_sfoglia,
                             [this](int riga) { apriDettaglio(riga); });
            apriSopra(m_sfoglia, &modelli);
            m_sfoglia->carica();
            return;
        }
    }
    m_contesto.messaggio(&modelli, tradotto(QT_TRANSLATE_NOOP(
                                       "vardo", "Per la Marca Selezionata non sono presenti immagini")));
}

// The detail window is made at the first request and kept. Its callback looks up m_sfoglia when
// called, since the browse window may have been closed or replaced by then.
F_Img &ImmaginiMarca::creaDettaglio()
{
    if (!m_dettaglio) {
        m_dettaglio = std::make_unique<F_Img>(m_contesto);
        m_dettaglio->chiudiSfoglia = [this] {
            if (m_sfoglia)
                m_sfoglia->close();
        };
    }
    return *m_dettaglio;
}

void ImmaginiMarca::apriDettaglio(int riga)
{
    // With 12 rows, 0 to 11 are accepted; any other row is ignored.
    if (riga < 0 || riga >= m_elenco.righe.size())
        return;
    creaDettaglio().apri(m_cartella.percorso(m_elenco.righe.at(riga).nome), m_elenco.codiciRiga(riga),
                         m_sfoglia);
}

} // namespace vardo
