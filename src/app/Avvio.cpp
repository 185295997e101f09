#include "app/Avvio.h"

#include "app/Cursore.h"
#include "app/Scrivania.h"
#include "common/CartellaProgramma.h"
#include "controls/Etichetta.h"
#include "controls/Twips.h"
#include "screens/Indice.h"
#include "screens/Registro.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace vardo
{

F_Main::F_Main(Contesto &contesto, const QString &cartellaDesktop)
    : Finestra(contesto, 10905, 8565, QColor(0xC8, 0xFF, 0xFF))
{
    StatoProgramma &stato = m_contesto.stato;

    p_italiano = new Etichetta(this);
    posiziona(p_italiano, 1680, 2880, 1020, 645);
    p_italiano->setToolTip(tradotto(QT_TRANSLATE_NOOP("vardo", "Versione Italiana")));
    // Without the flag by keyboard a keyboard user could not get past this window.
    p_italiano->rendiAttivabile(p_italiano->toolTip());
    p_italiano->setFocus();
    if (const auto cursore = Carica_Cursore(m_contesto.percorso(QStringLiteral("harrow.cur"))))
        p_italiano->setCursor(*cursore);

    Copia_Collegamento(sorgenteCollegamento(m_contesto.cartellaProgramma), cartellaDesktop);

    // A file named img is not the picture folder.
    stato.Immagini_Presenti = QFileInfo(m_contesto.percorso(QStringLiteral("img"))).isDir();

    setCursor(Qt::WaitCursor);
    Var_Carica = false;

    sfondo = new QLabel(this);
    sfondo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sfondo->setPixmap(QPixmap(m_contesto.percorso(QStringLiteral("main.jpg"))));
    sfondo->setGeometry(rect());
    sfondo->lower();
    p_italiano->setPixmap(QPixmap(m_contesto.percorso(QStringLiteral("ita.gif"))));

    stato.sel = selezioniIniziali();
    stato.Famiglia_Quarn = true;

    centra();
    connect(p_italiano, &Etichetta::clic, this, &F_Main::p_italiano_Click);
}

void F_Main::showEvent(QShowEvent *evento)
{
    Finestra::showEvent(evento);
    if (m_attivata)
        return;
    m_attivata = true;
    // Once the window is on screen, and before the user can do anything.
    QMetaObject::invokeMethod(this, &F_Main::attivazione, Qt::QueuedConnection);
}

void F_Main::attivazione()
{
    repaint();
    const bool caricato = Carica();
    unsetCursor();
    emit attivata(caricato);
}

bool F_Main::Carica()
{
    const QString percorso = fileCatalogo(m_contesto.cartellaProgramma);
    // Nothing can be looked up without the catalogue: say why, then stop.
    // The path once, and the reason in the interface language.
    Contesto &contesto = m_contesto;
    const auto nonCaricato = [&contesto, percorso](QWidget *finestra, const LetturaCatalogo &esito) {
        contesto.messaggio(finestra,
                           messaggioCatalogoNonCaricato(QDir::toNativeSeparators(percorso),
                                                        descriviErrore(esito, contesto.lingua),
                                                        contesto.lingua),
                           TITOLO_APPLICAZIONE, Contesto::TipoMessaggio::Errore);
        contesto.terminaProgramma(1);
    };
    // The file is checked whole now; each array is read when a window first
    // needs it, so that a large catalogue does not hold the start. Should the
    // file have changed by then, the program stops as it would have here.
    const LetturaCatalogo esito = Leggi_Rudarivu_Su_Richiesta(
        percorso, m_contesto.catalogo, [nonCaricato](const LetturaCatalogo &e) { nonCaricato(nullptr, e); });
    if (!esito.ok) {
        nonCaricato(this, esito);
        return false;
    }
    Var_Carica = true;
    return true;
}

void F_Main::p_italiano_Click()
{
    if (!Var_Carica)
        return;
    salvaPosizione();
    hide();
    m_contesto.registro->indice().show();
}

} // namespace vardo
