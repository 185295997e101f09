#include "screens/Indice.h"

#include "controls/Etichetta.h"
#include "controls/Twips.h"
#include "screens/Registro.h"
#include "screens/VistaTelecomandi.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace vardo
{

QString descrizioneIndice(const QString &nomeAzienda)
{
    return nomeAzienda.toUpper() + tradotto(QT_TRANSLATE_NOOP("vardo", " COMMERCIALIZZA I TELECOMANDI")) +
           QLatin1Char('\n') +
           tradotto(
               QT_TRANSLATE_NOOP("vardo", "UNIVERSALI VARDO OCCUPANDOSI ANCHE DELLA RICERCA DEI MODELLI.")) +
           QStringLiteral("\n\n") +
           tradotto(QT_TRANSLATE_NOOP(
               "vardo", "CON QUESTO PROGRAMMA SARETE IN GRADO DI TROVARE IL TELECOMANDO  VARDO PER IL "
                        "VOSTRO APPARATO. ")) +
           QStringLiteral("\n\n") +
           tradotto(QT_TRANSLATE_NOOP(
               "vardo", "VARDO NON SI ASSUME ALCUNA RESPONSABILITA' PER L'INESATTEZZE CONTENUTE "
                        "ALL'INTERNO DEL RUDARIVU.")) +
           QStringLiteral("\n\n") +
           tradotto(QT_TRANSLATE_NOOP(
               "vardo", "INOLTRE  SI RISERVA DI MODIFICARE ED AGGIORNARE I DATI SENZA DARNE PREAVVISO.")) +
           QStringLiteral("\n\n");
}

QString suggerimentoAggiornamento(Lingua lingua)
{
    return tradottoIn(QT_TRANSLATE_NOOP("vardo", "Apre la pagina degli aggiornamenti e chiude il programma"),
                      lingua);
}

F_Index::F_Index(Contesto &contesto) : Finestra(contesto, 10905, 8565, QColor(0xFF, 0xFF, 0x00))
{
    setFont(verdana(8.25));
    immagine(QStringLiteral("logo-vardo.jpg"), 0, 0, 10905, 3225);

    auto *label2 = etichetta(m_contesto.testo(TESTO_AGGIORNATO_AL), 480, 3480, 2970, 270, verdana(8.25));
    label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Ultimo_Aggiornamento = etichetta(QString(), 1320, 3720, 1395, 270, verdana(8.25, true));

    // The update arrow reads as a button: it is one, the link's twin.
    Freccia_Aggiornamento = immagine(QStringLiteral("Aggiornamento_Rudarivu.jpg"), 480, 4080, 3000, 3000);
    Freccia_Aggiornamento->setCursor(Qt::PointingHandCursor);
    Freccia_Aggiornamento->setToolTip(suggerimentoAggiornamento(m_contesto.lingua));
    Freccia_Aggiornamento->rendiAttivabile(tradotto(QT_TRANSLATE_NOOP("vardo", "AGGIORNAMENTO")),
                                           Freccia_Aggiornamento->toolTip());
    Descrizione = etichetta(descrizioneIndice(m_contesto.impostazioni.nomeAzienda), 3840, 4080, 6810, 3075,
                            verdana(8.25, true));
    Descrizione->setWordWrap(true);
    Descrizione->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    etichetta(m_contesto.testo(TESTO_CONTROLLA_AGGIORNAMENTI), 480, 7440, 7545, 345, verdana(12, true),
              QColor(0x80, 0x80, 0x00));

    Label_Link = new Etichetta(m_contesto.testo(TESTO_CLICCA_QUI), this);
    posiziona(Label_Link, 7935, 7440, 1275, 345);
    QFont collegamento = verdana(12, true);
    collegamento.setUnderline(true);
    Label_Link->setFont(collegamento);
    colori(Label_Link, QColor(), QColor(0x00, 0x00, 0xFF));
    Label_Link->setCursor(Qt::PointingHandCursor);
    Label_Link->rendiAttivabile(Label_Link->text());

    p_avanti = pulsante(m_contesto.testo(TESTO_AVANTI), 1530, 7935, 1590, 375, verdana(9.75, true));
    p_avanti->setDefault(true);
    impostaPulsantePrincipale(p_avanti);
    p_istruzioni = pulsante(m_contesto.testo(TESTO_ISTRUZIONI), 4620, 7935, 1590, 375, verdana(9.75, true));
    p_chiudi = pulsante(m_contesto.testo(TESTO_CHIUDI), 7605, 7935, 1590, 375, verdana(9.75, true));

    prendiPosizione();

    // Read once, at creation: a version text changed while the program runs is not read again.
    Ultimo_Aggiornamento->setText(versioneCatalogo(m_contesto.cartellaProgramma));

    connect(p_avanti, &QPushButton::clicked, this, &F_Index::p_avanti_Click);
    connect(p_istruzioni, &QPushButton::clicked, this, &F_Index::p_istruzioni_Click);
    connect(p_chiudi, &QPushButton::clicked, this, [this] { m_contesto.terminaProgramma(); });
    connect(Label_Link, &Etichetta::clic, this, &F_Index::Label_Link_Click);
    connect(Freccia_Aggiornamento, &Etichetta::clic, this, &F_Index::Label_Link_Click);
}

void F_Index::p_avanti_Click()
{
    salvaPosizione();
    {
        // The inner block ends the life of this object as soon as the view has been shown, before
        // this window hides.
        PuntatoreOccupato occupato;
        m_contesto.registro->vistaTelecomandi().show();
    }
    // Hidden only after the next window is shown, so the user isn't left without a window while
    // that one is being prepared.
    hide();
}

void F_Index::p_istruzioni_Click()
{
    salvaPosizione();
    m_contesto.apriDocumento(m_contesto.percorso(QStringLiteral("help/help.html")), this);
}

void F_Index::Label_Link_Click()
{
    // The address has to be opened first, since the next call ends the program.
    m_contesto.apriIndirizzo(m_contesto.impostazioni.indirizzoAggiornamenti);
    m_contesto.terminaProgramma();
}

} // namespace vardo
