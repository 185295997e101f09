#include "screens/SelezioneMarche.h"

#include "controls/ComboSemplice.h"
#include "controls/Etichetta.h"
#include "controls/Twips.h"
#include "screens/Registro.h"
#include "screens/SelezioneModelli.h"
#include "screens/VistaTelecomandi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace vardo
{

namespace
{

bool invio(const QKeyEvent *tasto)
{
    return tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
}
} // namespace

F_Sel_Marche::F_Sel_Marche(Contesto &contesto) : Finestra(contesto, 10905, 8565, NERO)
{
    setFont(verdana(9.75));
    auto *banda = etichetta(QString(), 0, 2520, 10905, 8565 - 2520, verdana(9.75), QColor(), GIALLO);
    banda->lower();

    immagine(QStringLiteral("logo-vardo.gif"), 7080, 240, 3270, 930);

    Et_Marca_Sel = etichetta(m_contesto.testo(TESTO_SELEZIONARE_MARCA), 360, 615, 3645, 345,
                             verdana(9.75, true), GIALLO);
    Lista_Marche = new ComboSemplice(this);
    posiziona(Lista_Marche, 360, 975, 3645, 5900);
    Lista_Marche->setFont(verdana(9.75));

    etichetta(m_contesto.testo(TESTO_INSERIRE_MODELLO), 4815, 2280, 5280, 300, verdana(9.75, true), GIALLO);
    Sel_Modello = new QLineEdit(this);
    posiziona(Sel_Modello, 4815, 2640, 5280, 345);

    auto *assistenza = etichetta(
        tradotto(QT_TRANSLATE_NOOP(
            "vardo", "Se il modello che cerchi non è presente nel Nostro elenco invia una richiesta al "
                     "numero di whatsapp con Marca - Modello e Foto del telecomando originale in tuo "
                     "possesso")),
        4815, 3060, 5280, 960, verdana(9.75), NERO);
    assistenza->setWordWrap(true);
    assistenza->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Numero_Assistenza =
        etichetta(m_contesto.impostazioni.numeroAssistenza, 4815, 4080, 5280, 345, verdana(9.75, true), NERO);

    p_indietro = pulsante(m_contesto.testo(TESTO_INDIETRO), 5160, 4650, 1590, 375, verdana(9.75, true));
    p_avanti = pulsante(m_contesto.testo(TESTO_AVANTI), 8160, 4650, 1590, 375, verdana(9.75, true));
    p_istruzioni = pulsante(m_contesto.testo(TESTO_ISTRUZIONI), 6720, 6525, 1590, 375, verdana(9.75, true));

    prendiPosizione();

    // The brand list, built once: one line per brand block, in file order.
    const QVector<RigaMarca> marche = Costruisci_Lista_Marche(m_contesto.catalogo);
    Lista_Marche->elenco()->setUpdatesEnabled(false);
    // The all-brands line is shown in the interface language; the search
    // still gets the catalogue's own text (marcaSelezionata, Cerca_Modelli).
    for (const RigaMarca &riga : marche)
        Lista_Marche->aggiungi(riga.testo == TUTTE_LE_MARCHE
                                   ? tradotto(QT_TRANSLATE_NOOP("vardo", "(TUTTE LE MARCHE)"))
                                   : riga.testo,
                               riga.voce);
    Lista_Marche->elenco()->setUpdatesEnabled(true);

    // The window sees every key before its controls.
    for (QWidget *figlio : findChildren<QWidget *>())
        figlio->installEventFilter(this);

    connect(Lista_Marche, &ComboSemplice::clicRiga, this, [this] {
        Sel_Modello->setFocus();
        Sel_Modello->clear();
    });
    connect(Lista_Marche, &ComboSemplice::doppioClicRiga, this, &F_Sel_Marche::Avvia_Ricerca);
    connect(p_avanti, &QPushButton::clicked, this, &F_Sel_Marche::Avvia_Ricerca);
    connect(p_indietro, &QPushButton::clicked, this, [this] {
        hide();
        F_Vista_Telecomandi &vista = m_contesto.registro->vistaTelecomandi();
        vista.prendiPosizione();
        vista.show();
    });
    connect(p_istruzioni, &QPushButton::clicked, this, [this] {
        salvaPosizione();
        m_contesto.registro->mostraAiuto(Aiuto::SelMarche, this);
    });
}

bool F_Sel_Marche::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return Finestra::eventFilter(oggetto, evento);
    auto *tasto = static_cast<QKeyEvent *>(evento);
    if (invio(tasto)) {
        // A focused button takes Enter as a press (the window's own Enter
        // handling does that); Enter on the brand list chooses the brand as a
        // double-click does; in the model text it searches once there is
        // something to search for.
        if (qobject_cast<QPushButton *>(oggetto))
            return Finestra::eventFilter(oggetto, evento);
        if (oggetto == Lista_Marche->elenco() || oggetto == Lista_Marche->campo()) {
            // A held Enter key sends repeats, which are ignored so that they do not start further
            // searches. With no line chosen nothing starts, but the key is still consumed.
            if (!tasto->isAutoRepeat() && Lista_Marche->listIndex() >= 0)
                Avvia_Ricerca();
            return true;
        }
        // With a blank model text Enter does nothing here, even if a brand is chosen; the p_avanti
        // button has no such condition.
        if (!Sel_Modello->text().trimmed().isEmpty())
            Avvia_Ricerca();
        return true;
    }
    // Typed letters are turned into capitals for whichever control has the focus. Keys whose text
    // has no other capital form, such as digits or arrows, take the normal path below.
    const QString maiuscolo = tasto->text().toUpper();
    if (maiuscolo != tasto->text()) {
        QKeyEvent sostituto(QEvent::KeyPress, tasto->key(), tasto->modifiers(), maiuscolo,
                            tasto->isAutoRepeat(), ushort(tasto->count()));
        // The substitute passes through this same filter, but its text is already in capitals, so
        // it goes on to the control instead of being replaced again: "a" comes back as "A" and is
        // delivered. sendEvent returns after delivery, so the event can live on the stack, and the
        // original is then swallowed.
        QApplication::sendEvent(oggetto, &sostituto);
        return true;
    }
    return Finestra::eventFilter(oggetto, evento);
}

std::optional<RigaMarca> F_Sel_Marche::marcaSelezionata() const
{
    const int riga = Lista_Marche->listIndex();
    if (riga < 0)
        return std::nullopt;
    // numero(riga) is the catalogue entry stored with the line when the list was filled.
    return RigaMarca{riga == 0 ? TUTTE_LE_MARCHE : Lista_Marche->testoRiga(riga), Lista_Marche->numero(riga)};
}

QString F_Sel_Marche::testoMarca() const
{
    // With no line chosen this gives whatever the brand field holds, unlike marcaSelezionata,
    // which then has no value.
    return Lista_Marche->listIndex() == 0 ? TUTTE_LE_MARCHE : Lista_Marche->text();
}

void F_Sel_Marche::svuotaTesti()
{
    Sel_Modello->clear();
    Lista_Marche->setText(QString());
}

void F_Sel_Marche::Avvia_Ricerca()
{
    // Must be set before each search: Cerca_Modelli only ever clears it, so a failed search would
    // otherwise block the next one.
    m_contesto.stato.Prosegui = true;
    Scelta_Modello();
    // The argument is false for the all-brands line and true otherwise.
    if (m_contesto.stato.Immagini_Presenti)
        m_contesto.registro->selModelli().mostraSfoglia(testoMarca() != TUTTE_LE_MARCHE);
}

void F_Sel_Marche::Scelta_Modello()
{
    const int ricordata = Lista_Marche->listIndex();
    if (ricordata < 0) {
        m_contesto.messaggio(this, tradotto(QT_TRANSLATE_NOOP("vardo", "Devi selezionare una Marca")),
                             tradotto(QT_TRANSLATE_NOOP("vardo", "ATTENZIONE")),
                             Contesto::TipoMessaggio::Avviso);
        return;
    }
    if (ricordata == 0 && Sel_Modello->text().isEmpty()) {
        m_contesto.messaggio(this,
                             tradotto(QT_TRANSLATE_NOOP(
                                 "vardo", "Non è possibile effettuare la ricerca su tutte le Marche, senza "
                                          "inserire un modello (o parte di esso).")),
                             tradotto(QT_TRANSLATE_NOOP("vardo", "ATTENZIONE")),
                             Contesto::TipoMessaggio::Avviso);
        return;
    }
    {
        PuntatoreOccupato occupato;
        Cerca_Modelli();
        if (m_contesto.stato.Prosegui) {
            salvaPosizione();
            m_contesto.registro->selModelli().show();
            hide();
        }
    }
    Lista_Marche->setListIndex(ricordata);
}

void F_Sel_Marche::Cerca_Modelli()
{
    F_Sel_Modelli &modelli = m_contesto.registro->selModelli();
    const int riga = Lista_Marche->listIndex();
    const RigaMarca marca{testoMarca(), riga >= 0 ? Lista_Marche->numero(riga) : 0};
    const RisultatoRicerca risultato = vardo::Cerca_Modelli(m_contesto.catalogo, marca, Sel_Modello->text());
    // The file changed before its models were first read: the program has
    // said so and is ending; nothing is listed and nothing refused.
    if (m_contesto.catalogo.guasto()) {
        m_contesto.stato.Prosegui = false;
        return;
    }

    if (risultato.limiteRaggiunto)
        m_contesto.messaggio(this, tradottoTesto(messaggioLimite()));
    modelli.mostraModelli(risultato.righe);

    if (risultato.righe.isEmpty()) {
        // Models a small edit away are offered instead of the refusal, and
        // the model window opens on them as on a search that found them.
        const QVector<Suggerimento> suggerimenti =
            Suggerisci_Modelli(m_contesto.catalogo, marca, Sel_Modello->text());
        if (!suggerimenti.isEmpty()) {
            modelli.mostraSuggerimenti(suggerimenti);
            return;
        }
        m_contesto.messaggio(this, tradottoTesto(messaggioNonTrovato(QStringLiteral("%1")))
                                       .arg(m_contesto.impostazioni.numeroAssistenza));
        Sel_Modello->clear();
        Lista_Marche->setText(QString());
        m_contesto.stato.Prosegui = false;
    }
}

} // namespace vardo
