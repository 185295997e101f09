#include "screens/Storico.h"

#include "controls/Pulsante.h"
#include "controls/TestoSemplice.h"
#include "controls/Twips.h"
#include "controls/progressBar.h"
#include "journal/GiornaleServer.h"
#include "programmer/Programmatore.h"
#include "screens/CampoGiorno.h"
#include "screens/FinestraRisultato.h"
#include "screens/GruppoRisultati.h"
#include "screens/LettoreNegozio.h"
#include "screens/ModelloStorico.h"
#include "screens/SalvaPdf.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

#ifdef VARDO_STAMPA
#include <QPrintDialog>
#include <QPrinter>
#endif

namespace vardo
{

namespace
{

struct Parole {
    const char *titolo;
    const char *cerca;
    const char *dal;
    const char *al;
    const char *nessunLimite;
    const char *stampa;
    const char *salva;
    const char *chiudi;
    const char *accesso;
    const char *mancante;
    const char *vuoto;
    const char *occupato;
    const char *piuNuovo;
    const char *danneggiato;
    const char *illeggibile;
    const char *nessunRisultato;
    const char *istruzioni;
    const char *salvaTitolo;
    const char *nomeFile;
    const char *nonSalvato;
    const char *ripristina;
    const char *annulla;
    const char *confermaTesta;
    const char *confermaTelecomando;
    const char *confermaSezione;
    const char *confermaEscluse;
    const char *confermaCoda;
    const char *nienteDaRipristinare;
    const char *sconosciuto;
    const char *danneggiatoInParte;
    const char *suggerimentoGiorno;
    const char *salvato;
    const char *negozioInLettura;
    const char *negozioNonLeggibile;
    const char *negozioInterrotto;
};

constexpr Parole ITALIANO = {
    QT_TRANSLATE_NOOP("vardo", "STORICO DEI LAVORI"),
    QT_TRANSLATE_NOOP("vardo", "Cerca:"),
    QT_TRANSLATE_NOOP("vardo", "Dal:"),
    QT_TRANSLATE_NOOP("vardo", "Al:"),
    QT_TRANSLATE_NOOP("vardo", "qualsiasi"),
    QT_TRANSLATE_NOOP("vardo", "STAMPA"),
    QT_TRANSLATE_NOOP("vardo", "SALVA PDF"),
    QT_TRANSLATE_NOOP("vardo", "CHIUDI"),
    QT_TRANSLATE_NOOP("vardo", "STORICO"),
    QT_TRANSLATE_NOOP("vardo", "Nessun lavoro registrato: il giornale dei lavori non esiste ancora."),
    QT_TRANSLATE_NOOP("vardo", "Il giornale dei lavori non contiene ancora nessun lavoro."),
    QT_TRANSLATE_NOOP(
        "vardo", "Il giornale dei lavori \xC3\xA8 in uso da un altro programma: riprovare tra poco (F5)."),
    QT_TRANSLATE_NOOP("vardo", "Il giornale dei lavori \xC3\xA8 stato scritto da una versione pi\xC3\xB9 "
                               "recente di Vardo: non viene "
                               "letto "
                               "n\xC3\xA9 modificato."),
    QT_TRANSLATE_NOOP("vardo", "Il giornale dei lavori \xC3\xA8 danneggiato e non si pu\xC3\xB2 leggere; non "
                               "\xC3\xA8 stato modificato."),
    QT_TRANSLATE_NOOP("vardo",
                      "Il giornale dei lavori non si pu\xC3\xB2 leggere; non \xC3\xA8 stato modificato."),
    QT_TRANSLATE_NOOP("vardo", "Nessun lavoro corrisponde alla ricerca."),
    QT_TRANSLATE_NOOP("vardo", "Invio sulla riga mostra il lavoro; F5 rilegge il giornale."),
    QT_TRANSLATE_NOOP("vardo", "Salva la scheda del lavoro"),
    QT_TRANSLATE_NOOP("vardo", "scheda-lavoro-%1.pdf"),
    QT_TRANSLATE_NOOP("vardo", "Impossibile salvare la scheda in %1."),
    QT_TRANSLATE_NOOP("vardo", "RIPRISTINA"),
    QT_TRANSLATE_NOOP("vardo", "ANNULLA"),
    QT_TRANSLATE_NOOP("vardo", "Riscrivere nel telecomando quello che conteneva prima del lavoro %1?"),
    QT_TRANSLATE_NOOP("vardo", "Telecomando: tipo %1, %2"),
    QT_TRANSLATE_NOOP("vardo", "%1: %2 al posto di %3"),
    QT_TRANSLATE_NOOP("vardo", "Non ripristinabili, restano come sono: %1"),
    QT_TRANSLATE_NOOP("vardo", "Il telecomando davanti al programmatore deve essere lo stesso. Continuare?"),
    QT_TRANSLATE_NOOP("vardo", "Il lavoro %1 non ha nulla da ripristinare: %2"),
    QT_TRANSLATE_NOOP("vardo", "quello che contiene ora"),
    QT_TRANSLATE_NOOP(
        "vardo",
        "Il giornale dei lavori \xC3\xA8 danneggiato: i lavori che non si possono leggere sono segnati come "
        "tali; non "
        "\xC3\xA8 stato modificato."),
    QT_TRANSLATE_NOOP("vardo",
                      "Giorno (gg/mm/aaaa). F4 o Alt+Gi\xC3\xB9: calendario; Canc: qualsiasi giorno."),
    QT_TRANSLATE_NOOP("vardo", "Scheda salvata in %1"),
    QT_TRANSLATE_NOOP("vardo",
                      "Lettura del giornale del negozio in corso: sono elencati i lavori di questo banco."),
    QT_TRANSLATE_NOOP(
        "vardo",
        "Il giornale del negozio non si pu\xC3\xB2 leggere: sono elencati i lavori di questo banco."),
    QT_TRANSLATE_NOOP(
        "vardo", "Il giornale del negozio non risponde: l'elenco pu\xC3\xB2 essere incompleto (F5 riprova)."),
};

// The window's words, written in Italian: tradotto gives each in the
// interface's language.
const Parole &parole()
{
    return ITALIANO;
}

// Twips, like all the coordinates passed in the constructor: at 15 twips to the pixel the window
// is 800 by 600 pixels.
constexpr int LARGHEZZA = 12000;
constexpr int ALTEZZA = 9000;

} // namespace

F_Storico::F_Storico(Contesto &contesto, QWidget *apritore)
    : Finestra(contesto, LARGHEZZA, ALTEZZA, GIALLO,
               titoloFinestra() + QStringLiteral(" - ") + tradotto(parole().titolo))
{
    const Parole &p = parole();
    setObjectName(QStringLiteral("F_Storico"));
    // A window of its opener: it goes with it and never ends the program.
    if (apritore)
        setParent(apritore, windowFlags());
    setAttribute(Qt::WA_DeleteOnClose);
    impostaChiusuraTermina(false);
    impostaEsc([this] {
        if (!m_inCorso)
            close();
    });
    setFont(verdana(8.25));

    auto *titolo =
        etichetta(tradotto(p.titolo), 240, 120, 11520, 375, verdana(12, true), QColor(0xFF, 0x00, 0x00));
    titolo->setAlignment(Qt::AlignCenter);

    auto *cerca = etichetta(tradotto(p.cerca), 240, 630, 1000, 345, verdana(9.75, true));
    T_Cerca = new QLineEdit(this);
    posiziona(T_Cerca, 1260, 600, 4560, 375);
    T_Cerca->setClearButtonEnabled(true);
    cerca->setBuddy(T_Cerca);

    const auto giorno = [&](const char *testo, int x, CampoGiorno *&campo) {
        auto *et = etichetta(tradotto(testo), x, 630, 700, 345, verdana(9.75, true));
        campo = new CampoGiorno(this);
        posiziona(campo, x + 720, 600, 2160, 375);
        // Empty is "no bound", shown as a word.
        campo->setPlaceholderText(tradotto(p.nessunLimite));
        campo->setToolTip(tradotto(p.suggerimentoGiorno));
        campo->setLocale(QLocale(m_contesto.lingua.codice()));
        et->setBuddy(campo);
    };
    giorno(p.dal, 6000, T_Dal);
    giorno(p.al, 8940, T_Al);

    Et_Stato = etichetta(QString(), 240, 1080, 11520, 300, verdana(8.25, true));

    m_modello = new ModelloStorico(m_contesto.lingua, this);
    Lista = new QTableView(this);
    posiziona(Lista, 240, 1440, 11520, 3900);
    Lista->setModel(m_modello);
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list; the arrows move in it.
    Lista->setTabKeyNavigation(false);
    Lista->setWordWrap(false);
    Lista->verticalHeader()->hide();
    Lista->horizontalHeader()->setStretchLastSection(true);
    const int larghezze[] = {1650, 1500, 1800, 600, 1800, 2400};
    for (int c = 0; c < int(std::size(larghezze)); ++c)
        Lista->setColumnWidth(c, px(larghezze[c]));

    Dettaglio = new QPlainTextEdit(this);
    posiziona(Dettaglio, 240, 5460, 11520, 2760);
    Dettaglio->setReadOnly(true);
    Dettaglio->setTabChangesFocus(true);
    Dettaglio->setPlaceholderText(tradotto(p.istruzioni));

#ifdef VARDO_STAMPA
    p_stampa = pulsante(tradotto(p.stampa), 1200, 8400, 2100, 375, verdana(9.75, true));
    connect(p_stampa, &QPushButton::clicked, this, &F_Storico::stampa);
#endif
    p_salva = pulsante(tradotto(p.salva), 4200, 8400, 2100, 375, verdana(9.75, true));
    // Writes the job's snapshot back; while it runs, the same button cancels
    // the wait for the remote.
    p_ripristina = pulsante(tradotto(p.ripristina), 6450, 8400, 2100, 375, verdana(9.75, true));
    connect(p_ripristina, &QPushButton::clicked, this, [this] {
        if (m_inCorso)
            richiediAnnullamento(m_contesto.stato.annullaRichiesto);
        else
            ripristina();
    });
    progressBar1 = new progressBar(this);
    sposta(progressBar1, 240, 8250);
    progressBar1->dimensiona(11520, 120);
    impostaControlli(m_contesto, progressBar1);
    progressBar1->hide();
    p_chiudi = pulsante(tradotto(p.chiudi), 8700, 8400, 2100, 375, verdana(9.75, true));
    connect(p_salva, &QPushButton::clicked, this, &F_Storico::salva);
    connect(p_chiudi, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton *b : {p_stampa, p_salva, p_ripristina})
        if (b)
            b->setEnabled(false);

    m_attesaFiltro = new QTimer(this);
    m_attesaFiltro->setSingleShot(true);
    m_attesaFiltro->setInterval(250);
    connect(m_attesaFiltro, &QTimer::timeout, this, &F_Storico::applicaFiltro);
    connect(T_Cerca, &QLineEdit::textChanged, m_attesaFiltro, qOverload<>(&QTimer::start));
    connect(T_Cerca, &QLineEdit::returnPressed, this, &F_Storico::applicaFiltro);
    // A day being typed waits like the search text; Enter lists at once.
    for (CampoGiorno *campo : {T_Dal, T_Al}) {
        connect(campo, &CampoGiorno::giornoCambiato, m_attesaFiltro, qOverload<>(&QTimer::start));
        connect(campo, &QLineEdit::returnPressed, this, &F_Storico::applicaFiltro);
    }
    // The highlighted row is the job shown, printed, saved and restored:
    // arrows, a click, Enter and a new listing all move it.
    connect(Lista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { mostra(i.row()); });
    connect(Lista, &QAbstractItemView::activated, this,
            [this](const QModelIndex &i) { mostraLavoro(i.row()); });
    connect(m_modello, &ModelloStorico::letturaFallita, this, [this] { dicaStato(); });

    // With a shop's journal the list is the shop's, read by a process of its
    // own; without one the counter column says nothing and is left out.
    const Impostazioni &i = m_contesto.impostazioni;
    const ServerGiornale server{i.giornaleServer, i.banco.isEmpty() ? bancoPredefinito() : i.banco};
    if (!server.vuoto() && server.verifica().errore.isEmpty() && !m_contesto.cli.isEmpty()) {
        m_lettore = new LettoreNegozio(m_contesto.cli, server, this);
        connect(m_lettore, &LettoreNegozio::pagina, this, &F_Storico::paginaNegozio);
        connect(m_lettore, &LettoreNegozio::fallita, this,
                [this](qint64 primaDi, const QString &perche) { negozioFallito(primaDi, perche); });
        m_modello->impostaBancoLocale(server.banco);
        for (int c : {ModelloStorico::Marca, ModelloStorico::Modello, ModelloStorico::Sezioni})
            Lista->setColumnWidth(c, Lista->columnWidth(c) - px(300));
        Lista->setColumnWidth(ModelloStorico::Verifica, px(1500));
    } else {
        Lista->setColumnHidden(ModelloStorico::Banco, true);
    }

    ricarica();

    T_Cerca->setFocus();
}

// The explicit release matters because m_giornale, a member, is destroyed before the base class
// deletes m_modello, a child object; until then the model would hold a pointer to a journal that
// is gone.
F_Storico::~F_Storico()
{
    // The model lets go of the journal before it closes.
    m_modello->imposta(nullptr);
}

void F_Storico::ricarica()
{
    // The model lets go of the journal it reads before that one closes.
    if (!m_modello->delNegozio())
        m_modello->imposta(nullptr);
    m_giornale = m_contesto.giornale.apri();
    // The window waits little for a busy file: it says so and the user retries.
    m_giornale->impostaAttese(200, 600);
    m_stato = m_giornale->apriInLettura();
    applicaFiltro();
}

void F_Storico::applicaFiltro()
{
    m_attesaFiltro->stop();
    m_filtro = FiltroLavori{};
    m_filtro.testo = T_Cerca->text();
    m_filtro.dal = T_Dal->giorno();
    m_filtro.al = T_Al->giorno();
    if (m_lettore) {
        // The shop's list comes when the server answers; until then the
        // list in view stays (this counter's own at first), never a wait.
        m_negozio = Negozio::InLettura;
        m_lettore->chiedi(m_filtro, 0, ModelloStorico::PAGINA);
        if (!m_modello->delNegozio())
            elencaLocale();
        dicaStato();
        return;
    }
    elencaLocale();
    dicaStato();
}

void F_Storico::elencaLocale()
{
    m_modello->imposta(m_stato == Giornale::Lettura::Pronto ? m_giornale.get() : nullptr, m_filtro);
    // The row that looks chosen is the one the buttons act on.
    mostraLavoro(0);
}

void F_Storico::paginaNegozio(qint64 primaDi, const QList<Lavoro> &lavori)
{
    if (primaDi > 0)
        return; // a later page, the model's
    // The job in view stays the current one where the new list has it.
    const QString uid = m_mostrato ? m_mostrato->uid : QString();
    m_negozio = Negozio::Letto;
    m_perche.clear();
    m_modello->impostaNegozio(m_lettore, m_filtro, lavori);
    mostraLavoro(rigaDi(uid));
    dicaStato();
}

void F_Storico::negozioFallito(qint64 primaDi, const QString &perche)
{
    if (primaDi > 0)
        return; // a later page: the model says so
    m_negozio = Negozio::NonLeggibile;
    m_perche = perche;
    if (m_modello->delNegozio())
        elencaLocale();
    dicaStato();
}

void F_Storico::dicaStato()
{
    const Parole &p = parole();
    const bool senzaFiltro =
        T_Cerca->text().trimmed().isEmpty() && T_Dal->giorno().isNull() && T_Al->giorno().isNull();
    if (m_modello->delNegozio()) {
        // The shop's list: what it says, else the sender's state.
        QString testo;
        if (!m_modello->errore().isEmpty())
            testo = tradotto(p.negozioInterrotto);
        else if (m_modello->rowCount() == 0)
            testo = senzaFiltro ? tradotto(p.vuoto) : tradotto(p.nessunRisultato);
        Et_Stato->setText(testo);
        impostaSuggerimento(Et_Stato, m_modello->errore());
        if (testo.isEmpty() && m_contesto.statoNegozio)
            diciNegozio(m_contesto.statoNegozio());
        return;
    }
    QString testo;
    switch (m_stato) {
    case Giornale::Lettura::Pronto:
        if (!m_modello->errore().isEmpty())
            testo = tradotto(p.occupato);
        else if (!m_giornale->avviso().isEmpty())
            testo = tradotto(p.danneggiatoInParte);
        else if (m_modello->rowCount() == 0)
            testo = senzaFiltro ? tradotto(p.vuoto) : tradotto(p.nessunRisultato);
        break;
    case Giornale::Lettura::Mancante:
        testo = tradotto(p.mancante);
        break;
    case Giornale::Lettura::Vuoto:
        testo = tradotto(p.vuoto);
        break;
    case Giornale::Lettura::Occupato:
        testo = tradotto(p.occupato);
        break;
    case Giornale::Lettura::PiuNuovo:
        testo = tradotto(p.piuNuovo);
        break;
    case Giornale::Lettura::Danneggiato:
        testo = tradotto(p.danneggiato);
        break;
    case Giornale::Lettura::Illeggibile:
        testo = tradotto(p.illeggibile);
        break;
    }
    // The details name the file, which is data.
    QString dettaglio = m_stato != Giornale::Lettura::Pronto ? m_giornale->errore()
                        : m_modello->errore().isEmpty()      ? m_giornale->avviso()
                                                             : m_modello->errore();
    // This counter's own list where the shop's was asked for: said first.
    if (m_lettore && m_negozio != Negozio::Letto) {
        const QString nota =
            tradotto(m_negozio == Negozio::InLettura ? p.negozioInLettura : p.negozioNonLeggibile);
        testo = testo.isEmpty() ? nota : nota + u' ' + testo;
        if (m_negozio == Negozio::NonLeggibile)
            dettaglio = dettaglio.isEmpty() ? m_perche : m_perche + u'\n' + dettaglio;
    }
    Et_Stato->setText(testo);
    impostaSuggerimento(Et_Stato, dettaglio);
    if (testo.isEmpty() && m_contesto.statoNegozio)
        diciNegozio(m_contesto.statoNegozio());
}

void F_Storico::diciNegozio(const StatoNegozio &stato)
{
    // The shop's journal's state, then the records not yet sent.
    static const char *const SERVER[] = {
        QT_TRANSLATE_NOOP("vardo", "Giornale del negozio: in attesa del primo invio"),
        QT_TRANSLATE_NOOP("vardo", "Giornale del negozio: aggiornato"),
        QT_TRANSLATE_NOOP("vardo", "Giornale del negozio: non raggiungibile"),
        QT_TRANSLATE_NOOP("vardo", "Giornale del negozio: rifiutato")};
    QString testo = tradotto(SERVER[int(stato.server)]);
    if (stato.nonInviati > 0)
        testo += tradotto(QT_TRANSLATE_NOOP("vardo", " - lavori da inviare: %1")).arg(stato.nonInviati);
    Et_Stato->setText(testo);
    impostaSuggerimento(Et_Stato, stato.dettaglio);
}

// The detail pane, the print and the PDF all take their heading from here, so they name the
// company and the device alike.
IntestazioneScheda F_Storico::intestazione(const Lavoro &lavoro) const
{
    IntestazioneScheda t;
    t.azienda = m_contesto.impostazioni.nomeAzienda;
    t.assistenza = m_contesto.impostazioni.numeroAssistenza;
    t.apparato = apparatoDaCatalogo(m_contesto.catalogo, lavoro);
    t.lingua = m_contesto.lingua;
    return t;
}

void F_Storico::mostraLavoro(int riga)
{
    if (riga >= 0 && riga < m_modello->rowCount() && Lista->currentIndex().row() != riga) {
        Lista->selectRow(riga);
        Lista->scrollTo(m_modello->index(riga, 0));
    }
    mostra(riga);
}

void F_Storico::mostra(int riga)
{
    const bool esiste = riga >= 0 && riga < m_modello->rowCount();
    if (esiste)
        m_mostrato = m_modello->lavoro(riga);
    else
        m_mostrato.reset();
    // A record that cannot be read has no sheet and nothing to restore.
    const bool leggibile = esiste && m_mostrato->illeggibile.isEmpty();
    // The same words as the sheet, as plain text.
    if (!esiste)
        Dettaglio->clear();
    else
        Dettaglio->setPlainText(leggibile ? testoScheda(*m_mostrato, intestazione(*m_mostrato))
                                          : rigaScheda(m_mostrato->illeggibile, 400));
    for (QPushButton *b : {p_stampa, p_salva})
        if (b)
            b->setEnabled(leggibile);
    // While a restore runs the button is its cancel.
    if (m_inCorso)
        return;
    // Offered only where the job's own rule says a restore can write something back.
    p_ripristina->setEnabled(
        leggibile &&
        Incarico::pianoRipristino(*m_mostrato, m_contesto.cartellaProgramma, m_contesto.lingua).possibile());
}

QString F_Storico::domandaRipristino(const Lavoro &lavoro, const PianoRipristino &piano) const
{
    const Parole &p = parole();
    QStringList righe{tradotto(p.confermaTesta).arg(lavoro.id), QString(),
                      tradotto(p.confermaTelecomando).arg(lavoro.tipo).arg(lavoro.identificativo)};
    for (const QString &sezione : nomiSezioniLavoro()) {
        if (!piano.dascrivere.contains(sezione))
            continue;
        // What the job left there, as far as the journal knows.
        QString ora = lavoro.dopo.value(sezione);
        if (ora.isEmpty() && lavoro.scritte.contains(sezione))
            ora = lavoro.scritte.value(sezione);
        if (ora.isEmpty())
            ora = tradotto(p.sconosciuto);
        righe << tradotto(p.confermaSezione).arg(sezione, piano.dascrivere.value(sezione), ora);
    }
    if (!piano.nonRipristinabili.isEmpty())
        righe << QString()
              << tradotto(p.confermaEscluse).arg(piano.nonRipristinabili.join(QStringLiteral(", ")));
    righe << QString() << tradotto(p.confermaCoda);
    return righe.join(u'\n');
}

void F_Storico::ripristina()
{
    if (!m_mostrato || m_inCorso || !m_contesto.registro)
        return;
    GruppoRisultati &gruppo = m_contesto.registro->gruppoRisultati();
    if (gruppo.comandoInCorso())
        return;
    const Parole &p = parole();
    const Lavoro lavoro = *m_mostrato;
    const PianoRipristino piano =
        Incarico::pianoRipristino(lavoro, m_contesto.cartellaProgramma, m_contesto.lingua);
    if (!piano.possibile()) {
        m_contesto.messaggio(this, tradotto(p.nienteDaRipristinare)
                                       .arg(lavoro.id)
                                       .arg(piano.nonRipristinabili.join(QStringLiteral(", "))));
        return;
    }
    if (!m_contesto.conferma(this, domandaRipristino(lavoro, piano)))
        return;

    m_inCorso = true;
    p_ripristina->setText(tradotto(p.annulla));
    // Until the job can be cancelled, Enter has nothing to press.
    setFocus(Qt::OtherFocusReason);
    p_ripristina->setEnabled(false);
    const std::optional<Resoconto> r =
        gruppo.esegui(*this, this, gruppo.impostazioniIncarico(),
                      [&](Incarico &incarico) { return incarico.ripristina(piano); });
    m_inCorso = false;
    p_ripristina->setText(tradotto(p.ripristina));
    if (!r) {
        mostra(Lista->currentIndex().row());
        return;
    }
    // The new record is listed, highlighted and shown: printing and saving
    // act on it; the outcome stays in the status line. It is in this
    // counter's journal now and on the shop's after the next send: the list
    // is this counter's until the next one (F5, the filter).
    ricarica();
    if (m_lettore) {
        m_lettore->ferma();
        m_negozio = Negozio::Nessuno;
        elencaLocale();
    }
    mostraLavoro(rigaDi(r->uid));
    Lista->setFocus(Qt::OtherFocusReason);
    Et_Stato->setText(righeResoconto(*r, false).join(QStringLiteral(" - ")));
    avvisiResoconto(m_contesto, this, *r);
}

void F_Storico::closeEvent(QCloseEvent *evento)
{
    // The job runs on this window's status line: it ends first.
    if (m_inCorso) {
        // Refusing the event also prevents the deletion tied to closing, which would destroy this
        // window while esegui still holds a reference to it.
        evento->ignore();
        return;
    }
    Finestra::closeEvent(evento);
}

QString F_Storico::testoStato() const
{
    return Et_Stato->text();
}

// Line breaks are replaced only as a CR LF pair: "a\r\nb" becomes "a b", while a lone line feed
// stays.
void F_Storico::impostaStato(const QString &testo)
{
    // The synchronisation's lines on one line of the window.
    Et_Stato->setText(QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
}

// The enabled button alone is not enough: outside a job it offers the restore, not a cancel.
bool F_Storico::annullaAbilitato() const
{
    return m_inCorso && p_ripristina->isEnabled();
}

void F_Storico::abilitaAnnulla(bool abilitato)
{
    if (!m_inCorso)
        return;
    // The focus is on ANNULLA while it can cancel, on the window otherwise:
    // never on a control that Enter would press for nothing.
    if (!abilitato && p_ripristina->hasFocus())
        setFocus(Qt::OtherFocusReason);
    p_ripristina->setEnabled(abilitato);
    if (abilitato)
        p_ripristina->setFocus(Qt::OtherFocusReason);
}

int F_Storico::rigaDi(const QString &uid) const
{
    for (int r = 0; !uid.isEmpty() && r < m_modello->rowCount(); ++r)
        if (m_modello->lavoro(r).uid == uid)
            return r;
    return 0;
}

void F_Storico::stampa()
{
#ifdef VARDO_STAMPA
    if (!m_mostrato)
        return;
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setPageLayout(paginaScheda());
    stampante.setDocName(QStringLiteral("vardo %1").arg(m_mostrato->id));
    QPrintDialog dialogo(&stampante, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // The dialog hands over the printer's own paper and margins: the sheet
    // goes on the PDF's page whatever was chosen there, so paper and PDF match.
    stampante.setFullPage(false);
    stampante.setPageLayout(paginaScheda());
    stampante.setResolution(RISOLUZIONE_SCHEDA);
    disegnaScheda(stampante, *m_mostrato, intestazione(*m_mostrato));
#endif
}

void F_Storico::salva()
{
    if (!m_mostrato)
        return;
    const Parole &p = parole();
    const QString scelto =
        scegliFilePdf(m_contesto, this, tradotto(p.salvaTitolo), tradotto(p.nomeFile).arg(m_mostrato->id));
    if (!scelto.isEmpty() && salvaPdf(scelto))
        ricordaCartellaPdf(m_contesto, scelto);
}

bool F_Storico::salvaPdf(const QString &percorso)
{
    if (!m_mostrato)
        return false;
    const Parole &p = parole();
    const QString nome = QDir::toNativeSeparators(percorso);
    if (!scriviPdf(percorso, pdfScheda(*m_mostrato, intestazione(*m_mostrato)))) {
        m_contesto.messaggio(this, tradotto(p.nonSalvato).arg(nome));
        return false;
    }
    // Said where the eyes are; the name is data, shown as written.
    Et_Stato->setText(tradotto(p.salvato).arg(nome));
    impostaSuggerimento(Et_Stato, nome);
    return true;
}

// Only F5 without modifiers reloads; every other key, Ctrl+F5 included, goes to the base class.
void F_Storico::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F5 && evento->modifiers() == Qt::NoModifier) {
        ricarica();
        return;
    }
    Finestra::keyPressEvent(evento);
}

// Keeps one history window for each opener. It is looked up among the opener's direct children,
// where the constructor puts it, and brought to the front if found. Without an opener each call
// makes a new window.
F_Storico &apriStorico(Contesto &contesto, QWidget *apritore)
{
    if (apritore)
        if (auto *aperta = apritore->findChild<F_Storico *>(QString(), Qt::FindDirectChildrenOnly)) {
            aperta->raise();
            aperta->activateWindow();
            return *aperta;
        }
    auto *finestra = new F_Storico(contesto, apritore);
    // Over the window that opened it, whole on the screen, like every
    // secondary window.
    apriSopra(finestra, apritore);
    return *finestra;
}

void aggiungiAccessoStorico(Finestra &finestra, Contesto &contesto, int x, int y, int larghezza, int altezza)
{
    auto *pulsante = new Pulsante(tradotto(parole().accesso), &finestra);
    pulsante->setObjectName(QStringLiteral("p_storico"));
    posiziona(pulsante, x, y, larghezza, altezza);
    pulsante->setFont(verdana(9.75, true));
    colori(pulsante, QColor(0x80, 0x80, 0x80));
    pulsante->setAutoDefault(false);
    pulsante->setToolTip(QStringLiteral("F9"));
    auto *tasto = new QShortcut(QKeySequence(TASTO_STORICO), &finestra);
    tasto->setContext(Qt::WindowShortcut);
    const auto apri = [&contesto, f = &finestra] { apriStorico(contesto, f); };
    QObject::connect(pulsante, &QPushButton::clicked, &finestra, apri);
    QObject::connect(tasto, &QShortcut::activated, &finestra, apri);
}

} // namespace vardo
