#include "app/Aiuto.h"

#include "controls/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace vardo
{

namespace
{

const std::array<DatiAiuto, 4> AIUTI = {{
    {Aiuto::SelMarche,
     QStringLiteral("F_HELP_SEL_MARCHE"),
     4680,
     4875,
     {{QStringLiteral(QT_TRANSLATE_NOOP("vardo", "SELEZIONE MARCA")), 195, 120},
      {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "INSERIRE MODELLO")), 195, 2175}},
     {{195,
       420,
       4425,
       1710,
       {QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "Selezionare la marca dall'elenco, è possibile semplificare la ricerca della marca "
                     "scrivendo parte del nome.")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "Se non si conosce la marca selezionare 'Tutte le Marche', in questo caso è "
                     "obbligatorio inserire un modello o parte di esso."))}},
      {195,
       2535,
       4425,
       1455,
       {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Inserire il modello cercato o parte di esso.")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "Se non viene inserito nessun modello verranno visualizzati tutti i modelli relativi "
                     "alla marca selezionata.  ")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "Se i modelli trovati sono molti, verranno visualizzati i primi 1000"))}}},
     1545,
     4425,
     true},
    {Aiuto::SelModello,
     QStringLiteral("F_HELP_SEL_MODELLO"),
     4680,
     4875,
     {{QStringLiteral(QT_TRANSLATE_NOOP("vardo", "ISTRUZIONI")), 195, 120}},
     {{195,
       420,
       4425,
       3750,
       {QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "Selezionare il modello interessato e cliccare sul pulsante \"AVANTI\"")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "Se al posto dei modelli appare una scritta tipo \"->PHILIPS\" significa che la ricerca "
                     "del modello deve essere fatta selezionando la marca PHILIPS")),
        QString(),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "Se sono disponibili fotografie dei telecomandi originali della marca selezionata, sarà "
                     "presente il pulsante \"Immagini\". ")),
        QStringLiteral(
            QT_TRANSLATE_NOOP("vardo", "Questa funzione è attiva soltanto per la versione con immagini."))}}},
     1545,
     4425,
     false},
    {Aiuto::Modello,
     QStringLiteral("F_HELP_MODELLO"),
     8280,
     6015,
     {{QStringLiteral(QT_TRANSLATE_NOOP("vardo", "ISTRUZIONI")), 195, 120}},
     {{195,
       420,
       7725,
       4980,
       {QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "Nella sezione superiore della finestra vengono riportati i parametri di ricerca")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "Nella sezione media vengono riportati i risultati della ricerca, la scritta \"NON "
                     "DISPONIBILE\" significa che non esistono ricambi VARDO per il modello richiesto. ")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo",
            "Nella sezione inferiore viene selezionato il telecomando da programmare, questa sezione "
            "viene usata solo se si dispone del \"programmatore telecomandi\". ")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "E' possibile caricare separatamente le quattro sezioni del telecomando.")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo",
            "Cliccando su una casella verrà selezionato il codice visualizzato nella casella \"QUARN "
            "TV\".")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "Cliccando sul pulsante \"INDIETRO\" sarà possibile selezionare un'altro telecomando e "
                     "caricarlo su un'altra sezione.")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "Al termine delle selezioni (si possono caricare da 1 a 4 sezioni) cliccare su "
                     "\"PROGRAMMA\" per programmare il telecomando.")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo",
            "Se hai ricavato il codice dalle immagini oppure se vuoi scrivere un codice a tua scelta:")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo", "fai doppio clik sui puntini \u2026.. di tv sat dvd ddt inserisci il codice e spunta la "
                     "casella a fianco e infine premi su programma."))}}},
     3465,
     5535,
     true},
    {Aiuto::Sfoglia,
     QStringLiteral("F_HELP_SFOGLIA"),
     4680,
     4875,
     {{QStringLiteral(QT_TRANSLATE_NOOP("vardo", "ISTRUZIONI")), 195, 120}},
     {{195,
       420,
       4425,
       3750,
       {QStringLiteral(
            QT_TRANSLATE_NOOP("vardo", "Per vedere i ricambi VARDO posizionare il Mouse sull'immagine")),
        QStringLiteral(QT_TRANSLATE_NOOP(
            "vardo",
            "E' possibile avere un ingrandimento cliccando sull'immagine, si aprirà una finestra con "
            "l'immagine ingrandita, posizionando il mouse sull'immagine sarà possibile saranno "
            "visualizzati i ricambi VARDO corrispondenti"))}}},
     1545,
     4425,
     true},
}};

} // namespace

// Searches by the quale field, not by position, so rows may be reordered, except that the first
// one also serves as the fallback. The reference points into the constant table and stays valid
// while the program runs.
const DatiAiuto &datiAiuto(Aiuto quale)
{
    for (const DatiAiuto &dati : AIUTI)
        if (dati.quale == quale)
            return dati;
    // A value with no row gets the SelMarche help, so callers need no check for a missing result.
    return AIUTI.front();
}

F_Help::F_Help(Contesto &contesto, Aiuto quale)
    : Finestra(contesto, datiAiuto(quale).larghezza, datiAiuto(quale).altezza, QColor(0xFF, 0xFF, 0x00),
               tradotto(QT_TRANSLATE_NOOP("vardo", "VARDO - Telecomandi Universali - HELP")))
{
    const DatiAiuto &dati = datiAiuto(quale);
    setObjectName(dati.nome);
    impostaChiusuraTermina(false);
    for (const DatiAiuto::Titolo &titolo : dati.titoli)
        etichetta(tradottoTesto(titolo.testo), titolo.x, titolo.y, 3015, 285, verdana(9.75, true),
                  QColor(0xFF, 0, 0));
    for (const DatiAiuto::Testo &testo : dati.testi) {
        QStringList righe;
        for (const QString &riga : testo.righe)
            righe << (riga.isEmpty() ? riga : tradottoTesto(riga));
        QLabel *controllo = etichetta(righe.join(QLatin1Char('\n')), testo.x, testo.y, testo.larghezza,
                                      testo.altezza, verdana(9.75));
        controllo->setWordWrap(true);
        controllo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Help.push_back(controllo);
    }
    p_chiudi =
        pulsante(m_contesto.testo(TESTO_CHIUDI), dati.xChiudi, dati.yChiudi, 1590, 375, verdana(9.75, true));
    if (dati.chiudiPredefinito)
        impostaPulsantePrincipale(p_chiudi);
    else
        p_chiudi->setFocus();
    impostaEsc([this] { p_chiudi->click(); });
    connect(p_chiudi, &QPushButton::clicked, this, &QWidget::close);
    allargaPerTitolo();
    prendiPosizione();
}

} // namespace vardo
