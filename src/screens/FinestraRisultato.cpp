#include "screens/FinestraRisultato.h"

#include "catalogue/Testo.h"
#include "controls/Etichetta.h"
#include "controls/Twips.h"
#include "controls/progressBar.h"
#include "programmer/Programmatore.h"
#include "screens/GruppoRisultati.h"
#include "screens/SchedeTecniche.h"
#include "screens/SelezioneModelli.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace vardo
{

namespace
{

const QString SUGGERIMENTO_FAMIGLIA = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Clikka per Selezionare"));
const QString TROPPO_LUNGO =
    QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Puoi inserire al massimo 4 caratteri numerici"));

// The status line's room: a margin inside the window's right edge and above
// the navigation row.
constexpr int MARGINE_STATO = 60;

bool famigliaVintra(Famiglia f)
{
    return serie(f) == Serie::Vintra;
}

void incornicia(QLabel *etichetta)
{
    etichetta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    etichetta->setLineWidth(1);
}

QLabel *centrata(QLabel *etichetta, bool cornice = true)
{
    etichetta->setAlignment(Qt::AlignCenter);
    etichetta->setWordWrap(true);
    if (cornice)
        incornicia(etichetta);
    return etichetta;
}

// The default font of the controls that do not use Verdana.
QFont fontPredefinito()
{
    QFont font;
    font.setPointSizeF(8.25);
    return font;
}

QFont carattereDi(Carattere carattere)
{
    switch (carattere) {
    case Carattere::Piccolo:
        return verdana(8.25, true);
    case Carattere::Medio:
        return verdana(9.75, true);
    case Carattere::Predefinito:
        return fontPredefinito();
    case Carattere::Titolo:
        break;
    }
    QFont titolo = verdana(18, true);
    titolo.setItalic(true);
    return titolo;
}

} // namespace

FinestraRisultato::FinestraRisultato(Contesto &contesto, GruppoRisultati &insieme, Famiglia quale)
    : Finestra(contesto, 10905, 8565, NERO), m_insieme(insieme), m_dati(datiRisultato(quale)),
      m_selezione(m_dati, contesto.stato)
{
    setObjectName(m_dati.nome);
    setFont(verdana(9.75, true));
    costruisci();

    progressBar1->hide();
    prendiPosizione();
    Command1[2]->setEnabled(false);
    aggiornaSlot();
    impostaPulsantePrincipale(Command1[0]);
}

FinestraRisultato::~FinestraRisultato() = default;

QLabel *FinestraRisultato::etichetta(const QString &testo, const Riquadro &r, Carattere carattere,
                                     const QColor &colore, const QColor &sfondo)
{
    return Finestra::etichetta(testo, r.x, r.y, r.larghezza, r.altezza, carattereDi(carattere), colore,
                               sfondo);
}

QLabel *FinestraRisultato::didascalia(const Didascalia &d)
{
    const QString testo = d.testo ? m_contesto.testo(d.testo) : d.fisso;
    return centrata(etichetta(testo, d.riquadro, d.carattere, d.colore, d.sfondo), d.cornice);
}

QPushButton *FinestraRisultato::comando(int testo, const Riquadro &r)
{
    return pulsante(m_contesto.testo(testo), r.x, r.y, r.larghezza, r.altezza, carattereDi(Carattere::Medio));
}

// The window is built top to bottom, in the order the controls stack and the
// keyboard walks them.
void FinestraRisultato::costruisci()
{
    costruisciTestata();
    costruisciCodici();
    costruisciSezioni();
    costruisciComandi();
}

// The panel, the logo, the family buttons, the title and the brand, model
// and type fields.
void FinestraRisultato::costruisciTestata()
{
    const PiantaRisultato &p = m_dati.pianta;

    etichetta(QString(), p.pannello, Carattere::Piccolo, QColor(), GIALLO)->lower();
    immagine(QStringLiteral("logo-vardo.gif"), p.logo.x, p.logo.y, p.logo.larghezza, p.logo.altezza);

    for (const Didascalia &d : p.testata)
        didascalia(d);
    for (const PulsanteFamiglia &f : p.famiglie) {
        auto *pulsante = new Etichetta(m_contesto.testo(f.testo), this);
        posiziona(pulsante, f.x, p.pulsanteFamiglia.y, p.pulsanteFamiglia.larghezza,
                  p.pulsanteFamiglia.altezza);
        pulsante->setFont(carattereDi(Carattere::Piccolo));
        const bool vintra = famigliaVintra(f.bersaglio);
        colori(pulsante, vintra ? ROSA : NERO, vintra ? NERO : TESTO_MENU);
        centrata(pulsante);
        pulsante->setToolTip(tradottoTesto(SUGGERIMENTO_FAMIGLIA));
        pulsante->setCursor(Qt::PointingHandCursor);
        pulsante->rendiAttivabile(pulsante->text(), pulsante->toolTip());
        const Famiglia bersaglio = f.bersaglio;
        connect(pulsante, &Etichetta::clic, this, [this, bersaglio] { famiglia_Click(bersaglio); });
        famiglia[indice(f.bersaglio)] = pulsante;
    }
    didascalia(p.titolo);

    std::array<EtichettaAdattata *, 3> campi{};
    for (std::size_t i = 0; i < campi.size(); ++i) {
        didascalia(p.colonne[i]);
        const Riquadro &r = p.campi[i];
        auto *campo = new EtichettaAdattata(this);
        posiziona(campo, r.x, r.y, r.larghezza, r.altezza);
        campo->setFont(carattereDi(Carattere::Medio));
        colori(campo, GIALLINO);
        campo->setAlignment(Qt::AlignCenter);
        incornicia(campo);
        // The next column's field covers this one's right edge: the name
        // fits in what stays visible.
        if (i + 1 < campi.size())
            campo->setContentsMargins(0, 0, std::max(0, px(r.x + r.larghezza) - px(p.campi[i + 1].x)), 0);
        campi[i] = campo;
    }
    Et_Marca = campi[0];
    Et_Modello = campi[1];
    Et_Tipo = campi[2];
}

// The code block of the window's series and the technical sheet's button.
void FinestraRisultato::costruisciCodici()
{
    const PiantaRisultato &p = m_dati.pianta;
    for (const Didascalia &d : p.bloccoCodice)
        didascalia(d);
    if (m_dati.quarn()) {
        const Riquadro &r = p.codici.at(0);
        // Fields the section boxes read; the code block shows Et_Full_Quarn_Codice only.
        Et_Quarn_Tv_Codice = etichetta(codiceMostrato(NON_DISPONIBILE), r, Carattere::Piccolo);
        Et_Quarn_Plus_Codice = etichetta(codiceMostrato(NON_DISPONIBILE), r, Carattere::Piccolo);
        Et_New_Quarn_Codice = etichetta(codiceMostrato(NON_DISPONIBILE), r, Carattere::Piccolo);
        for (QLabel *nascosta : {Et_Quarn_Tv_Codice, Et_Quarn_Plus_Codice, Et_New_Quarn_Codice})
            nascosta->hide();
        Et_Full_Quarn_Codice =
            centrata(etichetta(codiceMostrato(NON_DISPONIBILE), r, Carattere::Piccolo, QColor(), GIALLINO));
    } else {
        Et_Codice_TV =
            centrata(etichetta(QUINDICI_PUNTI, p.codici.at(0), Carattere::Piccolo, QColor(), GIALLINO));
        Et_Codice_SAT =
            centrata(etichetta(QUINDICI_PUNTI, p.codici.at(1), Carattere::Piccolo, QColor(), GIALLINO));
    }
    Command2 = comando(TESTO_CARATTERISTICHE_TECNICHE, p.command2);
}

// The strip and, per section, its caption, its box and its typed-code box.
void FinestraRisultato::costruisciSezioni()
{
    const PiantaRisultato &p = m_dati.pianta;
    for (const Didascalia &d : p.striscia)
        didascalia(d);

    for (Sezione s : SEZIONI) {
        const DatiSlot &d = m_dati.slot[indice(s)];
        auto *didascalia = new Etichetta(d.testoCreazione, this);
        posiziona(didascalia, d.etichetta.x, d.etichetta.y, d.etichetta.larghezza, d.etichetta.altezza);
        didascalia->setFont(carattereDi(Carattere::Medio));
        colori(didascalia, d.colore);
        didascalia->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        incornicia(didascalia);
        connect(didascalia, &Etichetta::doppioClic, this, [this, s] { inserimentoManuale(s); });

        auto *casella = new QCheckBox(this);
        posiziona(casella, d.xCasella, p.casella.y, p.casella.larghezza, p.casella.altezza);
        colori(casella, d.coloreCasella);
        // clicked comes from the user only: a tick the program sets runs no
        // click logic.
        connect(casella, &QCheckBox::clicked, this, [this, s](bool spuntata) { clicCasella(s, spuntata); });
        // The box is what the keyboard reaches: it carries the slot's name and
        // takes the key for a typed code.
        casella->setAccessibleName(d.testoCreazione.section(u':', 0, 0));
        casella->setAccessibleDescription(tradottoTesto(d.suggerimento));
        casella->installEventFilter(this);

        auto *campo = new QLineEdit(this);
        posiziona(campo, d.xCampo, d.yCampo, p.campoCodice.larghezza, p.campoCodice.altezza);
        campo->setFont(fontPredefinito());
        campo->hide();
        campo->installEventFilter(this);
        connect(campo, &QLineEdit::textChanged, this,
                [this, s](const QString &testo) { m_selezione.digita(s, testo); });

        for (QWidget *controllo : std::initializer_list<QWidget *>{didascalia, casella}) {
            controllo->setVisible(d.offerto);
            if (!d.suggerimento.isEmpty())
                controllo->setToolTip(tradottoTesto(d.suggerimento));
        }
        Et_Pr[indice(s)] = didascalia;
        Check_Pr[indice(s)] = casella;
        T[indice(s)] = campo;
    }
}

// PROGRAMMA, LEGGI, ANNULLA, RESET, the status line, the bar, the red dot and
// the navigation row.
void FinestraRisultato::costruisciComandi()
{
    const PiantaRisultato &p = m_dati.pianta;
    for (std::size_t i = 0; i < Command1.size(); ++i)
        Command1[i] = comando(TESTO_PROGRAMMA + int(i), p.command1[i]);
    connect(Command1[0], &QPushButton::clicked, this, &FinestraRisultato::programma);
    connect(Command1[1], &QPushButton::clicked, this, &FinestraRisultato::leggi);
    connect(Command1[2], &QPushButton::clicked, this, &FinestraRisultato::annulla);
    for (QPushButton *comando : Command1)
        comando->installEventFilter(this);
    p_reset = comando(TESTO_RESET_SELEZIONE, p.reset);

    Label5 = new EtichettaAdattata(this, EtichettaAdattata::Righe::Piu);
    sposta(Label5, p.stato.x, p.stato.y);
    Label5->setFont(carattereDi(Carattere::Medio));
    colori(Label5, GIALLO);
    Label5->setAlignment(Qt::AlignCenter);
    // From its corner to a margin before the window's right edge, and down to
    // the navigation row.
    const int navigazione = std::min({p.istruzioni.y, p.indietro.y, p.chiudi.y});
    Label5->impostaDimensioneMassima(
        dimensione(10905 - MARGINE_STATO - p.stato.x, navigazione - MARGINE_STATO - p.stato.y));

    progressBar1 = new progressBar(this);
    sposta(progressBar1, p.barra.x, p.barra.y);
    progressBar1->dimensiona(p.barra.larghezza, p.barra.altezza);
    impostaControlli(m_contesto, progressBar1);

    if (!m_dati.puntoRosso.empty()) {
        punto_rosso = new Etichetta(this);
        posiziona(punto_rosso, p.puntoRosso.x, p.puntoRosso.y, p.puntoRosso.larghezza, p.puntoRosso.altezza);
        punto_rosso->setScaledContents(true);
        punto_rosso->hide();
    }

    p_istruzioni = comando(TESTO_ISTRUZIONI, p.istruzioni);
    p_indietro = comando(TESTO_INDIETRO, p.indietro);
    p_chiudi = comando(TESTO_CHIUDI, p.chiudi);

    connect(Command2, &QPushButton::clicked, this,
            [this] { m_contesto.registro->scheda(m_dati.scheda).mostra(this); });
    connect(p_reset, &QPushButton::clicked, this, &FinestraRisultato::reset);
    connect(p_istruzioni, &QPushButton::clicked, this, [this] {
        salvaPosizione();
        m_contesto.registro->mostraAiuto(Aiuto::Modello, this);
    });
    connect(p_indietro, &QPushButton::clicked, this, &FinestraRisultato::indietro);
    connect(p_chiudi, &QPushButton::clicked, this, [this] { m_contesto.terminaProgramma(); });
}

bool FinestraRisultato::eventFilter(QObject *oggetto, QEvent *evento)
{
    // The second press of a double-click on PROGRAMMA or LEGGI would start a
    // second command right after the first; one command per press.
    if (evento->type() == QEvent::MouseButtonDblClick && (oggetto == Command1[0] || oggetto == Command1[1]))
        return true;
    if (evento->type() == QEvent::KeyPress && tastoSezione(oggetto, static_cast<QKeyEvent *>(evento)))
        return true;
    // A typed-code box hides when it loses the focus; its text stays.
    if (evento->type() == QEvent::FocusOut) {
        for (Sezione s : SEZIONI) {
            if (oggetto != T[indice(s)])
                continue;
            T[indice(s)]->hide();
            if (!m_avvisoAperto)
                m_selezione.chiudiCampo(s);
        }
    }
    return Finestra::eventFilter(oggetto, evento);
}

bool FinestraRisultato::tastoSezione(QObject *oggetto, const QKeyEvent *tasto)
{
    const Qt::KeyboardModifiers modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
    if (modificatori != Qt::NoModifier)
        return false;
    for (Sezione s : SEZIONI) {
        QCheckBox *casella = Check_Pr[indice(s)];
        if (oggetto == casella && (tasto->key() == Qt::Key_F2 || tastoInvio(tasto))) {
            // The keyboard's double-click on the slot.
            inserimentoManuale(s);
            return true;
        }
        if (oggetto == T[indice(s)] && (tastoInvio(tasto) || tasto->key() == Qt::Key_Escape)) {
            // Back to the box, which hides the typed-code box; Enter also
            // clicks the box, which confirms the code as a click would. Esc
            // gives the entry up: the next click on a box is a click again.
            if (tasto->key() == Qt::Key_Escape)
                m_selezione.abbandonaDigitazione();
            casella->setFocus(Qt::OtherFocusReason);
            if (tastoInvio(tasto))
                casella->click();
            return true;
        }
    }
    return false;
}

// --- Section selection -----------------------------------------------------

void FinestraRisultato::clicCasella(Sezione x, bool spuntata)
{
    rispondi(m_selezione.clic(x, spuntata, codiciMostrati()));
}

void FinestraRisultato::inserimentoManuale(Sezione x)
{
    const RispostaSelezione risposta = m_selezione.apriDigitazione(x);
    T[indice(x)]->raise();
    rispondi(risposta);
}

void FinestraRisultato::reset()
{
    if (m_insieme.comandoInCorso())
        return;
    rispondi(m_selezione.reset());
    if (punto_rosso)
        punto_rosso->hide();
}

void FinestraRisultato::svuotaSelezione()
{
    m_selezione.svuota();
    aggiornaSlot();
}

void FinestraRisultato::impostaSezione(Sezione sezione, const QString &didascalia, bool spuntata)
{
    m_selezione.imposta(sezione, didascalia, spuntata);
    aggiornaSlot();
}

void FinestraRisultato::rispondi(const RispostaSelezione &risposta)
{
    if (risposta.avviso == RispostaSelezione::Avviso::TroppoLungo) {
        // The message comes first, over the slots as the user left them.
        m_avvisoAperto = true;
        m_contesto.messaggio(this, tradottoTesto(TROPPO_LUNGO), TITOLO_APPLICAZIONE,
                             Contesto::TipoMessaggio::Avviso);
        m_avvisoAperto = false;
    }
    if (risposta.svuotaStato)
        impostaStato(QString());
    aggiornaSlot();
    if (risposta.fuoco)
        T[indice(*risposta.fuoco)]->setFocus();
}

void FinestraRisultato::aggiornaSlot()
{
    for (Sezione s : SEZIONI) {
        const StatoSlot &slot = m_selezione.slot(s);
        const std::size_t i = indice(s);
        if (Et_Pr[i]->text() != slot.didascalia)
            Et_Pr[i]->setText(slot.didascalia);
        Check_Pr[i]->setChecked(slot.spuntata);
        if (T[i]->text() != slot.digitato)
            T[i]->setText(slot.digitato);
        if (T[i]->isHidden() == slot.campoVisibile)
            T[i]->setVisible(slot.campoVisibile);
    }
}

CodiciFinestra FinestraRisultato::codiciMostrati() const
{
    const auto testo = [](const QLabel *etichetta) { return etichetta ? etichetta->text() : QString(); };
    return {testo(Et_Codice_TV), testo(Et_Codice_SAT), testo(Et_Quarn_Tv_Codice),
            testo(Et_Quarn_Plus_Codice)};
}

void FinestraRisultato::applica(const ModelloRisolto &risultato)
{
    // A new model starts clean: nothing of the last job's outcome stays, and
    // the dealer's next key goes to PROGRAMMA.
    impostaStato(QString());
    m_ultimoEsito.reset();
    if (punto_rosso)
        punto_rosso->hide();
    Command1[0]->setFocus(Qt::OtherFocusReason);
    for (const TestoRisoluzione &t : testiRisoluzione(risultato)) {
        if (t.finestra != m_dati.quale)
            continue;
        switch (t.etichetta) {
        case EtichettaPiano::Et_Marca:
            Et_Marca->setText(t.testo);
            break;
        case EtichettaPiano::Et_Modello:
            Et_Modello->setText(t.testo);
            break;
        case EtichettaPiano::Et_Tipo:
            Et_Tipo->setText(tradottoTesto(t.testo));
            break;
        // The Vintra codes stand as the catalogue writes them.
        case EtichettaPiano::Et_Codice_TV:
            Et_Codice_TV->setText(t.testo);
            break;
        case EtichettaPiano::Et_Codice_SAT:
            Et_Codice_SAT->setText(t.testo);
            break;
        case EtichettaPiano::Et_Quarn_Tv_Codice:
        case EtichettaPiano::Et_Quarn_Plus_Codice:
        case EtichettaPiano::Et_Full_Quarn_Codice:
        case EtichettaPiano::Et_New_Quarn_Codice:
            impostaCodice(t.etichetta, t.testo);
            break;
        }
    }
}

void FinestraRisultato::impostaCodice(EtichettaPiano etichetta, const QString &testo)
{
    switch (etichetta) {
    case EtichettaPiano::Et_Marca:
    case EtichettaPiano::Et_Modello:
    case EtichettaPiano::Et_Tipo:
        return; // not code labels: a resolution writes them (applica)
    default:
        break;
    }
    // A plan names Quarn labels in Quarn windows and Vintra labels in Vintra
    // windows; the others do not exist here.
    if (QLabel *bersaglio = etichettaRisultato(etichetta))
        bersaglio->setText(codiceMostrato(testo));
}

QString FinestraRisultato::marca() const
{
    return Et_Marca->text();
}

QString FinestraRisultato::modello() const
{
    return Et_Modello->text();
}

void FinestraRisultato::mostraNomi(const QString &marca, const QString &modello)
{
    Et_Marca->setText(marca);
    Et_Modello->setText(modello);
}

void FinestraRisultato::mostraSoloMarca(const QString &marca)
{
    Et_Marca->setText(marca);
    Et_Modello->clear();
    Et_Tipo->clear();
}

// --- The controls, for the screenshot switch and the tests ------------------

QLabel *FinestraRisultato::etichettaRisultato(EtichettaPiano etichetta) const
{
    switch (etichetta) {
    case EtichettaPiano::Et_Quarn_Tv_Codice:
        return Et_Quarn_Tv_Codice;
    case EtichettaPiano::Et_Quarn_Plus_Codice:
        return Et_Quarn_Plus_Codice;
    case EtichettaPiano::Et_Full_Quarn_Codice:
        return Et_Full_Quarn_Codice;
    case EtichettaPiano::Et_New_Quarn_Codice:
        return Et_New_Quarn_Codice;
    case EtichettaPiano::Et_Codice_TV:
        return Et_Codice_TV;
    case EtichettaPiano::Et_Codice_SAT:
        return Et_Codice_SAT;
    case EtichettaPiano::Et_Marca:
        return Et_Marca;
    case EtichettaPiano::Et_Modello:
        return Et_Modello;
    case EtichettaPiano::Et_Tipo:
        return Et_Tipo;
    }
    return nullptr;
}

Etichetta *FinestraRisultato::didascaliaSezione(Sezione sezione) const
{
    return Et_Pr[indice(sezione)];
}

QCheckBox *FinestraRisultato::casella(Sezione sezione) const
{
    return Check_Pr[indice(sezione)];
}

QLineEdit *FinestraRisultato::campoCodice(Sezione sezione) const
{
    return T[indice(sezione)];
}

QPushButton *FinestraRisultato::pulsanteComando(Comando comando) const
{
    switch (comando) {
    case Comando::Programma:
    case Comando::Leggi:
    case Comando::Annulla:
        return Command1[std::size_t(comando)];
    case Comando::SchedaTecnica:
        return Command2;
    case Comando::ResetSelezione:
        return p_reset;
    case Comando::Istruzioni:
        return p_istruzioni;
    case Comando::Indietro:
        return p_indietro;
    case Comando::Chiudi:
        return p_chiudi;
    }
    return nullptr;
}

Etichetta *FinestraRisultato::pulsanteFamiglia(Famiglia bersaglio) const
{
    return famiglia[indice(bersaglio)];
}

// --- Navigation ------------------------------------------------------------

void FinestraRisultato::famiglia_Click(Famiglia bersaglio)
{
    if (bersaglio == m_dati.quale || m_insieme.comandoInCorso())
        return;
    StatoProgramma &stato = m_contesto.stato;
    if (famigliaVintra(bersaglio) && !stato.Vintra_Supportato) {
        m_contesto.messaggio(this, bersaglio == Famiglia::Vintra ? tradottoTesto(m_dati.messaggioVintra)
                                                                 : tradottoTesto(m_dati.messaggioBestVintra));
        return;
    }
    prendiPosizione();
    m_contesto.registro->risultato(bersaglio).show();
    hide();
    stato.Famiglia_Quarn = !famigliaVintra(bersaglio);
}

void FinestraRisultato::indietro()
{
    if (m_insieme.comandoInCorso())
        return;
    // After a job that did what was asked, the next model starts clean.
    if (m_ultimoEsito == Esito::Successo || m_ultimoEsito == Esito::LetturaEseguita) {
        svuotaSelezione();
        impostaStato(QString());
    }
    m_ultimoEsito.reset();
    m_contesto.registro->selModelli().show();
    hide();
    if (m_dati.puntoRossoSpentoIndietro && punto_rosso)
        punto_rosso->hide();
}

} // namespace vardo
