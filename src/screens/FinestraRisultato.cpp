#include "screens/FinestraRisultato.h"

#include "catalogue/Codice.h"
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
#include <QPushButton>

namespace vardo
{

namespace
{

const QString NON_DISPONIBILE = QStringLiteral("Non Disponibile");
const QString QUINDICI_PUNTI = QStringLiteral("...............");
const QString SUGGERIMENTO_FAMIGLIA = QStringLiteral("Clikka per Selezionare");
const QString TROPPO_LUNGO = QStringLiteral("Puoi inserire al massimo 4 caratteri numerici");
const QString NESSUNA_CASELLA = QStringLiteral("Devi selezionare almeno una casella");

// The status line's room: a margin inside the window's right edge and above
// the navigation row.
constexpr int MARGINE_STATO = 60;
constexpr int Y_NAVIGAZIONE = 7950;

// The family buttons of the top row: text, x, and whether it is a Vintra one.
struct PulsanteFamiglia {
    Famiglia bersaglio;
    int testo;
    int x;
};
constexpr PulsanteFamiglia PULSANTI_FAMIGLIA[] = {
    {Famiglia::Modello, 102, 3960},    {Famiglia::NewQuarn, 103, 5280}, {Famiglia::BestQuarn, 104, 6600},
    {Famiglia::BestVintra, 105, 7920}, {Famiglia::Vintra, 106, 9255},
};

bool famigliaVintra(Famiglia f)
{
    return f == Famiglia::Vintra || f == Famiglia::BestVintra;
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

// A code label that holds a code: not one of the "no code" texts, not blank.
bool utilizzabile(const QLabel *etichetta)
{
    const QString testo = etichetta->text();
    return testo != NON_DISPONIBILE && testo != NON_DISP && !testo.trimmed().isEmpty();
}

const StatoProgramma &statoIniziale()
{
    static const StatoProgramma iniziale;
    return iniziale;
}

const QString &condivisaIniziale(Sezione s)
{
    const StatoProgramma &i = statoIniziale();
    switch (s) {
    case Sezione::TV:
        return i.selTV;
    case Sezione::SAT:
        return i.selSAT;
    case Sezione::TV2:
        return i.selTV2;
    case Sezione::DDT:
        break;
    }
    return i.selDDT;
}

// The code of a ticked section: the digits after the caption's first colon,
// up to the first hyphen after it.
QString codiceDaDidascalia(const QString &didascalia)
{
    const qsizetype dueP = didascalia.indexOf(u':');
    return Cifre_Fino_Al_Trattino(dueP < 0 ? didascalia : didascalia.mid(dueP));
}

} // namespace

FinestraRisultato::FinestraRisultato(Contesto &contesto, GruppoRisultati &insieme, Famiglia quale)
    : Finestra(contesto, 10905, 8565, NERO), m_insieme(insieme), m_dati(datiRisultato(quale))
{
    setObjectName(m_dati.nome);
    setFont(verdana(9.75, true));
    costruisci();

    progressBar1->hide();
    prendiPosizione();
    Command1[2]->setEnabled(false);
    mostraCondivise();
    impostaPulsantePrincipale(Command1[0]);
}

FinestraRisultato::~FinestraRisultato() = default;

void FinestraRisultato::costruisci()
{
    const QFont f825 = verdana(8.25, true);
    const QFont f975 = verdana(9.75, true);

    // The yellow panel behind every lower control.
    etichetta(QString(), 0, 3480, 10995, 5175, f825, QColor(), GIALLO)->lower();
    immagine(QStringLiteral("logo-vardo.gif"), 120, 120, 3270, 930);

    centrata(etichetta(m_contesto.testo(101), 3960, 360, 6645, 375, f825, NERO, BORDO_ATTIVO));
    centrata(etichetta(m_contesto.testo(107), 3960, 720, 3975, 375, fontPredefinito(), GIALLO, NERO));
    centrata(etichetta(m_contesto.testo(108), 7925, 720, 2675, 375, fontPredefinito(), GIALLO, NERO));
    for (const PulsanteFamiglia &p : PULSANTI_FAMIGLIA) {
        auto *pulsante = new Etichetta(m_contesto.testo(p.testo), this);
        posiziona(pulsante, p.x, 1080, 1350, 480);
        pulsante->setFont(f825);
        const bool vintra = famigliaVintra(p.bersaglio);
        colori(pulsante, vintra ? ROSA : NERO, vintra ? NERO : TESTO_MENU);
        centrata(pulsante);
        pulsante->setToolTip(SUGGERIMENTO_FAMIGLIA);
        pulsante->setCursor(Qt::PointingHandCursor);
        pulsante->rendiAttivabile(pulsante->text(), SUGGERIMENTO_FAMIGLIA);
        const Famiglia bersaglio = p.bersaglio;
        connect(pulsante, &Etichetta::clic, this, [this, bersaglio] { famiglia_Click(bersaglio); });
        famiglia[indice(p.bersaglio)] = pulsante;
    }

    QFont titolo = verdana(18, true);
    titolo.setItalic(true);
    centrata(etichetta(m_dati.testoTitolo ? m_contesto.testo(m_dati.testoTitolo) : m_dati.titoloFisso, 240,
                       1800, 10455, 495, titolo, GIALLO, NERO),
             false);

    const int xColonne[] = {960, 3960, 7560};
    const int lColonne[] = {3090, 3675, 2400};
    std::array<EtichettaAdattata *, 3> campi{};
    for (int i = 0; i < 3; ++i) {
        centrata(etichetta(m_contesto.testo(114 + i), xColonne[i], 2520, lColonne[i], 360, f975, QColor(),
                           BORDO_ATTIVO));
        auto *campo = new EtichettaAdattata(this);
        posiziona(campo, xColonne[i], 2880, lColonne[i], 375);
        campo->setFont(f975);
        colori(campo, GIALLINO);
        campo->setAlignment(Qt::AlignCenter);
        incornicia(campo);
        campi[std::size_t(i)] = campo;
    }
    Et_Marca = campi[0];
    Et_Modello = campi[1];
    Et_Tipo = campi[2];

    if (m_dati.quarn) {
        centrata(etichetta(m_contesto.testo(m_dati.testoIntestazione), 3360, 3600, 4305, 375, f825, QColor(),
                           BORDO_ATTIVO));
        centrata(etichetta(m_contesto.testo(118), 3360, 3960, 4305, 375, f825, QColor(), VERDE));
        // Fields the section boxes read; the code block shows Et_Full_Quarn_Codice only.
        Et_Quarn_Tv_Codice = etichetta(NON_DISPONIBILE, 3360, 4320, 4305, 585, f825);
        Et_Quarn_Plus_Codice = etichetta(NON_DISPONIBILE, 3360, 4320, 4305, 585, f825);
        Et_New_Quarn_Codice = etichetta(NON_DISPONIBILE, 3360, 4320, 4305, 585, f825);
        for (QLabel *nascosta : {Et_Quarn_Tv_Codice, Et_Quarn_Plus_Codice, Et_New_Quarn_Codice})
            nascosta->hide();
        Et_Full_Quarn_Codice =
            centrata(etichetta(NON_DISPONIBILE, 3360, 4320, 4305, 585, f825, QColor(), GIALLINO));
    } else {
        centrata(etichetta(m_contesto.testo(m_dati.testoIntestazione), 3660, 3600, 3630, 375, f825, QColor(),
                           BORDO_ATTIVO));
        centrata(etichetta(m_contesto.testo(129), 3660, 3960, 1800, 360, f825, QColor(), VERDE));
        centrata(etichetta(m_contesto.testo(130), 5460, 3960, 1830, 360, f825, QColor(), VERDE));
        Et_Codice_TV = centrata(etichetta(QUINDICI_PUNTI, 3660, 4305, 1800, 465, f825, QColor(), GIALLINO));
        Et_Codice_SAT = centrata(etichetta(QUINDICI_PUNTI, 5460, 4305, 1830, 465, f825, QColor(), GIALLINO));
    }
    Command2 = pulsante(m_contesto.testo(117), m_dati.xCommand2, 3960, 2175, 735, f975);

    const Riquadro &istr = m_dati.istruzioni;
    centrata(etichetta(m_contesto.testo(119), istr.x, istr.y, istr.larghezza, istr.altezza, f825, QColor(),
                       GIALLO),
             false);
    const Riquadro &testa = m_dati.testaStriscia;
    centrata(etichetta(m_contesto.testo(120), testa.x, testa.y, testa.larghezza, testa.altezza, f975,
                       QColor(), BORDO_ATTIVO));
    const Riquadro &sugg = m_dati.suggerimentoStriscia;
    centrata(etichetta(m_contesto.testo(121), sugg.x, sugg.y, sugg.larghezza, sugg.altezza, f825, QColor(),
                       m_dati.coloreSuggerimento));

    for (Sezione s : SEZIONI) {
        const DatiSlot &d = m_dati.slot[indice(s)];
        auto *didascalia = new Etichetta(d.testoCreazione, this);
        posiziona(didascalia, d.etichetta.x, d.etichetta.y, d.etichetta.larghezza, d.etichetta.altezza);
        didascalia->setFont(f975);
        colori(didascalia, d.colore);
        didascalia->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        incornicia(didascalia);
        connect(didascalia, &Etichetta::doppioClic, this, [this, s] { inserimentoManuale(s); });

        auto *casella = new QCheckBox(this);
        posiziona(casella, d.xCasella, 5985, 255, 195);
        colori(casella, d.coloreCasella);
        // clicked comes from the user only: a tick the program sets runs no
        // click logic.
        connect(casella, &QCheckBox::clicked, this, [this, s](bool spuntata) { clicCasella(s, spuntata); });
        // The box is what the keyboard reaches: it carries the slot's name and
        // takes the key for a typed code.
        casella->setAccessibleName(d.testoCreazione.section(u':', 0, 0));
        casella->setAccessibleDescription(d.suggerimento);
        casella->installEventFilter(this);

        auto *campo = new QLineEdit(this);
        posiziona(campo, d.xCampo, d.yCampo, 780, 285);
        campo->setFont(fontPredefinito());
        campo->hide();
        campo->installEventFilter(this);

        for (QWidget *controllo : std::initializer_list<QWidget *>{didascalia, casella}) {
            controllo->setVisible(d.offerto);
            if (!d.suggerimento.isEmpty())
                controllo->setToolTip(d.suggerimento);
        }
        Et_Pr[indice(s)] = didascalia;
        Check_Pr[indice(s)] = casella;
        T[indice(s)] = campo;
    }

    const int xComandi[] = {1020, 3285, 5355};
    const int lComandi[] = {1590, 1590, 2055};
    for (int i = 0; i < 3; ++i) {
        QPushButton *comando =
            pulsante(m_contesto.testo(122 + i), xComandi[i], m_dati.yComandi, lComandi[i], 375, f975);
        connect(comando, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[std::size_t(i)] = comando;
    }
    p_reset = pulsante(m_contesto.testo(125), 7800, m_dati.yComandi, 2100, 375, f975);

    Label5 = new EtichettaAdattata(this, EtichettaAdattata::Righe::Piu);
    sposta(Label5, m_dati.xStato, m_dati.yStato);
    Label5->setFont(f975);
    colori(Label5, GIALLO);
    Label5->setAlignment(Qt::AlignCenter);
    // From its corner to a margin before the window's right edge, and down to
    // the navigation row.
    Label5->impostaDimensioneMassima(
        dimensione(10905 - MARGINE_STATO - m_dati.xStato, Y_NAVIGAZIONE - MARGINE_STATO - m_dati.yStato));

    progressBar1 = new progressBar(this);
    sposta(progressBar1, 840, 7320);
    progressBar1->dimensiona(9015, 375);

    if (!m_dati.puntoRosso.empty()) {
        punto_rosso = new Etichetta(this);
        posiziona(punto_rosso, 200, 6300, 330, 300);
        punto_rosso->setScaledContents(true);
        punto_rosso->hide();
    }

    p_istruzioni = pulsante(m_contesto.testo(126), 1440, 7965, 1590, 375, f975);
    p_indietro = pulsante(m_contesto.testo(127), 4545, 7950, 1590, 375, f975);
    p_chiudi = pulsante(m_contesto.testo(128), 7620, 7965, 1590, 375, f975);

    connect(Command2, &QPushButton::clicked, this,
            [this] { m_contesto.registro->scheda(m_dati.scheda).mostra(); });
    connect(p_reset, &QPushButton::clicked, this, &FinestraRisultato::reset);
    connect(p_istruzioni, &QPushButton::clicked, this, [this] {
        salvaPosizione();
        m_contesto.registro->mostraAiuto(Aiuto::Modello);
    });
    connect(p_indietro, &QPushButton::clicked, this, &FinestraRisultato::indietro);
    connect(p_chiudi, &QPushButton::clicked, this, [this] { m_contesto.terminaProgramma(); });
}

void FinestraRisultato::mostraCondivise()
{
    for (const Creazione &c : m_dati.creazione) {
        const QString &valore = condivisa(c.da);
        if (valore != condivisaIniziale(c.da))
            Et_Pr[indice(c.slot)]->setText(valore);
    }
}

QString &FinestraRisultato::condivisa(Sezione s)
{
    StatoProgramma &stato = m_contesto.stato;
    switch (s) {
    case Sezione::TV:
        return stato.selTV;
    case Sezione::SAT:
        return stato.selSAT;
    case Sezione::TV2:
        return stato.selTV2;
    case Sezione::DDT:
        break;
    }
    return stato.selDDT;
}

void FinestraRisultato::impostaCondivisa(Sezione s, const QString &testo)
{
    condivisa(s) = testo;
}

bool FinestraRisultato::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && tastoSezione(oggetto, static_cast<QKeyEvent *>(evento)))
        return true;
    // A typed-code box hides when it loses the focus; its text stays.
    if (evento->type() == QEvent::FocusOut) {
        for (QLineEdit *campo : T)
            if (oggetto == campo)
                campo->hide();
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
            // clicks the box, which confirms the code as a click would.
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
    StatoProgramma &stato = m_contesto.stato;
    const std::size_t i = indice(x);
    const DatiSlot &d = m_dati.slot[i];

    if (stato.inserimentoManuale) {
        // This click confirms the code typed for this section.
        stato.inserimentoManuale = false;
        QLineEdit *campo = T[i];
        if (campo->text().isEmpty())
            return;
        if (campo->text().trimmed().size() > 4) {
            m_contesto.messaggio(this, TROPPO_LUNGO);
            campo->clear();
            campo->show();
            campo->setFocus();
            if (Check_Pr[i]->isChecked())
                togliSpuntaComeUtente(x);
            stato.inserimentoManuale = true;
            return;
        }
        campo->hide();
        Et_Pr[i]->setText(d.prefissoDigitato + campo->text());
        return;
    }

    impostaStato(QString());
    if (!spuntata) {
        Et_Pr[i]->setText(d.testoVuoto);
        impostaCondivisa(x, d.condivisoVuoto);
        return;
    }
    if (!m_dati.quarn) {
        // An empty Vintra code label (only dots, or blank) gives nothing to load.
        QString resto = (x == Sezione::TV ? Et_Codice_TV : Et_Codice_SAT)->text();
        resto.remove(u'.');
        if (resto.trimmed().isEmpty())
            return;
    }
    QString codice = codiceDaFinestra(x);
    if (Scomponi_Codice(codice, stato)) {
        const QString didascalia = d.prefissoCatalogo + codice;
        Et_Pr[i]->setText(didascalia);
        impostaCondivisa(x, didascalia);
        return;
    }
    Check_Pr[i]->setChecked(false);
    distribuisciParti();
}

void FinestraRisultato::togliSpuntaComeUtente(Sezione x)
{
    const DatiSlot &d = m_dati.slot[indice(x)];
    Check_Pr[indice(x)]->setChecked(false);
    impostaStato(QString());
    Et_Pr[indice(x)]->setText(d.testoVuoto);
    impostaCondivisa(x, d.condivisoVuoto);
}

void FinestraRisultato::inserimentoManuale(Sezione x)
{
    QLineEdit *campo = T[indice(x)];
    campo->show();
    campo->raise();
    campo->setFocus();
    campo->clear();
    if (Check_Pr[indice(x)]->isChecked())
        togliSpuntaComeUtente(x);
    m_contesto.stato.inserimentoManuale = true;
}

QString FinestraRisultato::codiceDaFinestra(Sezione x) const
{
    if (!m_dati.quarn)
        return (x == Sezione::TV ? Et_Codice_TV : Et_Codice_SAT)->text();
    if (utilizzabile(Et_Quarn_Tv_Codice))
        return Et_Quarn_Tv_Codice->text();
    if (utilizzabile(Et_Quarn_Plus_Codice))
        return Et_Quarn_Plus_Codice->text();
    return {};
}

void FinestraRisultato::distribuisciParti()
{
    PartiCodice &parti = m_contesto.stato.PartiCodice;
    for (std::size_t p = 0; p < 3; ++p) {
        const CoppiaCodice &coppia = parti.coppie[p];
        if (coppia.tipo.isEmpty())
            continue;
        for (const CollocazioneParte &c : m_dati.collocazioni) {
            if (c.tipo != coppia.tipo)
                continue;
            const QString didascalia = c.prefisso + coppia.codice;
            if (c.slot) {
                Et_Pr[indice(*c.slot)]->setText(didascalia);
                Check_Pr[indice(*c.slot)]->setChecked(true);
            }
            impostaCondivisa(c.condivisa, didascalia);
        }
    }
    for (std::size_t p = 0; p < 3; ++p)
        parti.coppie[p] = CoppiaCodice{};
}

void FinestraRisultato::reset()
{
    for (Sezione s : m_dati.ordineReset) {
        const DatiSlot &d = m_dati.slot[indice(s)];
        if (Check_Pr[indice(s)]->isChecked())
            togliSpuntaComeUtente(s);
        Et_Pr[indice(s)]->setText(d.testoReset);
        impostaCondivisa(s, d.testoReset);
        T[indice(s)]->clear();
        T[indice(s)]->hide();
    }
    m_contesto.stato.inserimentoManuale = false;
    if (punto_rosso)
        punto_rosso->hide();
}

void FinestraRisultato::svuotaSelezione()
{
    for (Sezione s : m_dati.ordineSvuota) {
        T[indice(s)]->clear();
        T[indice(s)]->hide();
        Et_Pr[indice(s)]->setText(m_dati.slot[indice(s)].testoSvuota);
        Check_Pr[indice(s)]->setChecked(false);
    }
    m_contesto.stato.inserimentoManuale = false;
}

void FinestraRisultato::impostaSezione(Sezione sezione, const QString &didascalia, bool spuntata)
{
    Et_Pr[indice(sezione)]->setText(didascalia);
    Check_Pr[indice(sezione)]->setChecked(spuntata);
}

void FinestraRisultato::applica(const RisultatoModello &risultato)
{
    Et_Marca->setText(risultato.marca);
    Et_Modello->setText(risultato.modello);
    if (risultato.tipo)
        Et_Tipo->setText(*risultato.tipo);
    if (m_dati.quarn) {
        Et_Quarn_Tv_Codice->setText(risultato.quarnTv);
        for (QLabel *codice : {Et_Quarn_Plus_Codice, Et_Full_Quarn_Codice, Et_New_Quarn_Codice})
            codice->setText(risultato.quarnPlus);
        return;
    }
    // A model without a Vintra code must not show the code of the model before.
    Et_Codice_TV->setText(QUINDICI_PUNTI);
    Et_Codice_SAT->setText(QUINDICI_PUNTI);
    if (risultato.codiceVintra)
        (risultato.etichettaVintra == EtichettaVintra::TV ? Et_Codice_TV : Et_Codice_SAT)
            ->setText(*risultato.codiceVintra);
}

// --- Navigation ------------------------------------------------------------

void FinestraRisultato::famiglia_Click(Famiglia bersaglio)
{
    if (bersaglio == m_dati.quale)
        return;
    StatoProgramma &stato = m_contesto.stato;
    if (famigliaVintra(bersaglio) && !stato.Vintra_Supportato) {
        m_contesto.messaggio(this, bersaglio == Famiglia::Vintra ? m_dati.messaggioVintra
                                                                 : m_dati.messaggioBestVintra);
        return;
    }
    prendiPosizione();
    m_contesto.registro->risultato(bersaglio).show();
    hide();
    stato.Famiglia_Quarn = !famigliaVintra(bersaglio);
}

void FinestraRisultato::indietro()
{
    const QString stato = Label5->text();
    if (stato == messaggiEsito(Esito::Successo) || stato == messaggiEsito(Esito::LetturaEseguita)) {
        svuotaSelezione();
        impostaStato(QString());
    }
    m_contesto.registro->selModelli().show();
    hide();
    if (m_dati.puntoRossoSpentoIndietro && punto_rosso)
        punto_rosso->hide();
}

// --- PROGRAMMA, LEGGI, ANNULLA ---------------------------------------------

void FinestraRisultato::mostraPuntoRosso()
{
    if (!punto_rosso)
        return;
    bool acceso = false;
    for (Sezione s : m_dati.puntoRosso)
        acceso = acceso || Check_Pr[indice(s)]->isChecked();
    if (!acceso)
        return;
    // A missing picture leaves the dot empty.
    punto_rosso->setPixmap(QPixmap(m_contesto.percorso(QStringLiteral("lampeggia3.jpg"))));
    punto_rosso->show();
}

void FinestraRisultato::bloccaComandi(bool bloccati)
{
    Command1[0]->setEnabled(!bloccati);
    Command1[1]->setEnabled(!bloccati);
}

void FinestraRisultato::Command1_Click(int indiceComando)
{
    StatoProgramma &stato = m_contesto.stato;
    Esito esito = Esito::Annullata;
    if (indiceComando == 2) {
        richiediAnnullamento(stato.annullaRichiesto);
    } else {
        // A click that reached a disabled button through a yield starts nothing.
        if (m_insieme.comandoInCorso())
            return;
        Selezione sezioni;
        if (indiceComando == 0) {
            bool qualcuna = false;
            for (Sezione s : SEZIONI) {
                const int record = m_dati.recordProgramma[indice(s)];
                if (record < 0 || !Check_Pr[indice(s)]->isChecked())
                    continue;
                sezioni[std::size_t(record)] = {codiceDaDidascalia(Et_Pr[indice(s)]->text()), true};
                qualcuna = true;
            }
            mostraPuntoRosso();
            if (!qualcuna) {
                m_contesto.messaggio(this, NESSUNA_CASELLA);
                return;
            }
        }
        m_insieme.impostaComandoInCorso(true);
        SorgenteProgrammatore &sorgente = m_insieme.sorgente();
        DispositivoHid &dispositivo = sorgente.prepara();
        if (indiceComando == 0)
            esito = programmaTelecomando(dispositivo, *this, stato.annullaRichiesto, sezioni,
                                         m_contesto.percorso(QStringLiteral("Files")), 0);
        else
            esito = leggiTelecomando(dispositivo, *this, stato.annullaRichiesto, sezioni, 0);
        sorgente.concludi();
        m_insieme.impostaComandoInCorso(false);

        if (esito == Esito::LetturaEseguita) {
            for (Sezione s : SEZIONI) {
                const int record = m_dati.recordLettura[indice(s)];
                if (record < 0)
                    continue;
                Et_Pr[indice(s)]->setText(prefissoLettura(s) +
                                          estraiNumero(sezioni[std::size_t(record)].codice));
                Check_Pr[indice(s)]->setChecked(false);
            }
            stato.inserimentoManuale = false;
        }
    }

    impostaStato(messaggiEsito(esito));
    if (esito == Esito::Successo || esito == Esito::FileNonTrovato || esito == Esito::TelecomandoAssente)
        svuotaSelezione();
}

// --- The programmer's view of the window -----------------------------------

QString FinestraRisultato::testoStato() const
{
    return Label5->text();
}

void FinestraRisultato::impostaStato(const QString &testo)
{
    Label5->setText(testo);
}

bool FinestraRisultato::annullaAbilitato() const
{
    return Command1[2]->isEnabled();
}

void FinestraRisultato::abilitaAnnulla(bool abilitato)
{
    Command1[2]->setEnabled(abilitato);
}

qint16 FinestraRisultato::massimo() const
{
    return progressBar1->max();
}

void FinestraRisultato::impostaMassimo(qint16 valore)
{
    progressBar1->setMax(valore);
}

qint16 FinestraRisultato::valore() const
{
    return progressBar1->value();
}

void FinestraRisultato::impostaValore(qint16 valore)
{
    progressBar1->setValue(valore);
}

bool FinestraRisultato::barraVisibile() const
{
    return !progressBar1->isHidden();
}

void FinestraRisultato::mostraBarra(bool visibile)
{
    progressBar1->setVisible(visibile);
}

void FinestraRisultato::cedi()
{
    QCoreApplication::processEvents();
}

} // namespace vardo
