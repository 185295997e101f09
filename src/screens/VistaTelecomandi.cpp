#include "screens/VistaTelecomandi.h"

#include "controls/Etichetta.h"
#include "controls/EtichettaAdattata.h"
#include "controls/Twips.h"
#include "screens/Indice.h"
#include "screens/SchedeTecniche.h"
#include "screens/SelezioneMarche.h"

#include <QLabel>
#include <QPushButton>

namespace vardo
{

F_Vista_Telecomandi::F_Vista_Telecomandi(Contesto &contesto)
    : Finestra(contesto, 10905, 8415, QColor(0, 0, 0))
{
    immagine(QStringLiteral("logo-vardo.gif"), 120, 120, 3270, 930);
    immagine(QStringLiteral("Tutti_Telecomandi.jpg"), 360, 1200);

    // The heading shrinks to its box where a platform's face is wider than Verdana.
    Label2 = new EtichettaAdattata(m_contesto.testo(TESTO_CARATTERISTICHE_TECNICHE), this);
    posiziona(Label2, 6840, 1440, 3735, 495);
    Label2->setFont(verdana(12, true));
    colori(Label2, QColor(0, 0, 0), QColor(0xFF, 0xFF, 0x80));
    Label2->setAlignment(Qt::AlignCenter);

    const QFont grande = verdana(12, true);
    const auto modello = [&](Gamma gamma, const QString &nome, int x, int y) {
        QPushButton *pulsanteModello = pulsante(nome, x, y, 1815, 735, grande);
        connect(pulsanteModello, &QPushButton::clicked, this,
                [this, gamma] { m_contesto.registro->scheda(gamma).mostra(this); });
        return pulsanteModello;
    };
    p_BestQuarn = modello(Gamma::BestQuarn, QStringLiteral("BestQuarn"), 8760, 2280);
    p_BestVintra = modello(Gamma::BestVintra, QStringLiteral("BestVintra"), 6840, 3240);
    p_NewQuarn = modello(Gamma::NewQuarn, QStringLiteral("NewQuarn"), 8760, 4200);
    p_NewVintra = modello(Gamma::NewVintra, QStringLiteral("NewVintra"), 6840, 5160);
    p_FullQuarn = modello(Gamma::FullQuarn, QStringLiteral("FullQuarn"), 8760, 6120);

    const QString suggerimento = tradotto(QT_TRANSLATE_NOOP(
        "vardo", "Visualizza le posizioni delle funzioni dei telecomandi originali per i telecomandi Vardo"));
    c_Funzioni =
        pulsante(m_contesto.testo(TESTO_SCHEMA_BESTQUARN), 2880, 7560, 2175, 615, verdana(9.75, true));
    c_Funzioni2 =
        pulsante(m_contesto.testo(TESTO_SCHEMA_BESTVINTRA), 5880, 7560, 2175, 615, verdana(9.75, true));
    c_Funzioni->setToolTip(suggerimento);
    c_Funzioni2->setToolTip(suggerimento);
    p_indietro = pulsante(m_contesto.testo(TESTO_INDIETRO), 360, 7800, 1590, 375, verdana(9.75, true));
    p_avanti = pulsante(m_contesto.testo(TESTO_AVANTI), 8960, 7800, 1590, 375, verdana(9.75, true));

    impostaPulsantePrincipale(p_avanti);
    centra();

    connect(c_Funzioni, &QPushButton::clicked, this,
            [this] { m_contesto.apriIndirizzo(m_contesto.impostazioni.indirizzoSchemaBestQuarn); });
    connect(c_Funzioni2, &QPushButton::clicked, this,
            [this] { m_contesto.apriIndirizzo(m_contesto.impostazioni.indirizzoSchemaBestVintra); });
    connect(p_avanti, &QPushButton::clicked, this, &F_Vista_Telecomandi::p_avanti_Click);
    connect(p_indietro, &QPushButton::clicked, this, &F_Vista_Telecomandi::p_indietro_Click);
}

void F_Vista_Telecomandi::p_avanti_Click()
{
    salvaPosizione();
    {
        // The inner block ends occupato's life before this window is hidden: it covers only
        // fetching, showing and clearing the search window.
        PuntatoreOccupato occupato;
        F_Sel_Marche &marche = m_contesto.registro->selMarche();
        marche.show();
        marche.svuotaTesti();
    }
    hide();
}

void F_Vista_Telecomandi::p_indietro_Click()
{
    // Shown before this window hides, so that one of the two is on screen throughout.
    m_contesto.registro->indice().show();
    hide();
}

} // namespace vardo
