#include "screens/SchedeTecniche.h"

#include "controls/Twips.h"
#include "screens/Contesto.h"
#include "screens/Finestra.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <array>

namespace vardo
{

namespace
{

const std::array<QString, 7> INTESTAZIONI = {
    QStringLiteral(QT_TRANSLATE_NOOP("vardo", "MODALITA' DI PROGRAMMAZIONE:")),
    QStringLiteral(QT_TRANSLATE_NOOP("vardo", "BANCHI DI MEMORIA PROGRAMMABILI")),
    QStringLiteral(QT_TRANSLATE_NOOP("vardo", "LED PER BANCO DI MEMORIA UTILIZZATO")),
    QStringLiteral(QT_TRANSLATE_NOOP("vardo", "FUNZIONE DI AUTO-AGGIORNAMENTO")),
    QStringLiteral(QT_TRANSLATE_NOOP("vardo", "FUNZIONE PVR (Personal Video Recording)")),
    QStringLiteral(QT_TRANSLATE_NOOP("vardo", "CODICI PRE-IMPOSTATI")),
    QStringLiteral(QT_TRANSLATE_NOOP("vardo", "NOTE PARTICOLARI")),
};

const QString SOLO_USB = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Solo con programmatore USB."));
const QString COMMUTA = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Per commutare premi SH + un Colore"));
const QString BATTERIE1 = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Al cambio batterie torna"));
const QString BATTERIE2 = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "sul colore Rosso di Default."));
const QString PRESET = QStringLiteral("1(727) - 2(816) - 3(747) - 4(715).");
const QString SI = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Si."));
const QString NO = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "No."));
const QString NESSUNO = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Nessuno."));
const QString QUATTRO_LED = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "4 Led luminosi"));
const QString QUATTRO_COLORI =
    QStringLiteral(QT_TRANSLATE_NOOP("vardo", "(Rosso 1 - Verde 2 - Giallo 3 - Blu 4)."));

const std::array<DatiScheda, 5> SCHEDE = {{
    {Gamma::BestQuarn,
     QStringLiteral("BestQuarn"),
     600,
     1335,
     {QStringList{SOLO_USB},
      {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "3 con Commutazione manuale.")), COMMUTA},
      {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "3 Led luminosi")),
       QStringLiteral(QT_TRANSLATE_NOOP("vardo", "(Rosso banco 1 - Verde banco 2 - Giallo banco 3)."))},
      {SI},
      {SI},
      {NESSUNO},
      {BATTERIE1, BATTERIE2}}},
    {Gamma::NewQuarn,
     QStringLiteral("NewQuarn"),
     120,
     2055,
     {QStringList{SOLO_USB},
      {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "4 con Commutazione manuale.")), COMMUTA},
      {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "2 Led luminosi")),
       QStringLiteral(QT_TRANSLATE_NOOP("vardo", "(Rosso banco 1 e 3 - Verde banco 2 e 4)."))},
      {SI},
      {SI},
      {NESSUNO},
      {BATTERIE1, BATTERIE2}}},
    {Gamma::FullQuarn,
     QStringLiteral("FullQuarn"),
     480,
     1575,
     {QStringList{QStringLiteral(QT_TRANSLATE_NOOP("vardo", "1) Programmazione USB")),
                  QStringLiteral(QT_TRANSLATE_NOOP("vardo", "2) Programmazione Manuale con Tasti Rosa."))},
      {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "4 con Commutazione manuale.")), COMMUTA},
      {QUATTRO_LED, QUATTRO_COLORI},
      {NO},
      {SI},
      {PRESET},
      {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Nessuna"))}}},
    {Gamma::BestVintra,
     QStringLiteral("BestVintra"),
     600,
     1335,
     {QStringList{SOLO_USB},
      {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "2 fissi senza Commutazione.")), COMMUTA},
      {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "2 Led luminosi")),
       QStringLiteral(QT_TRANSLATE_NOOP("vardo", "(Rosso banco TV - Verde banco DTT/SAT)."))},
      {SI},
      {NO},
      {NESSUNO},
      {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Il codice Tv ha solo 5 Tasti."))}}},
    {Gamma::NewVintra,
     QStringLiteral("NewVintra"),
     480,
     1575,
     {QStringList{QStringLiteral(QT_TRANSLATE_NOOP("vardo", "1) Programmazione USB")),
                  QStringLiteral(QT_TRANSLATE_NOOP("vardo", "2) Programmazione Manuale con: Tasti Rosa.")),
                  QStringLiteral(QT_TRANSLATE_NOOP("vardo", "     Tasti Rosa (DTT/SAT) - AV0 e AV1 (TV)."))},
      {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "2 senza Commutazione.")), COMMUTA},
      {QUATTRO_LED, QUATTRO_COLORI},
      {NO},
      {SI},
      {PRESET},
      {QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Il codice Tv ha solo 6 Tasti"))}}},
}};

} // namespace

const DatiScheda &datiScheda(Gamma modello)
{
    for (const DatiScheda &dati : SCHEDE)
        if (dati.modello == modello)
            return dati;
    // Reached only by a value outside the enum, since the five models all have a row; it gives the
    // function a valid reference to return.
    return SCHEDE.front();
}

QString testoScheda(const DatiScheda &dati)
{
    QStringList gruppi;
    for (std::size_t i = 0; i < INTESTAZIONI.size(); ++i) {
        QStringList righe;
        // The heading is put in front of its value lines and each line is translated by itself, so
        // a translation has to match a single line, not the whole group. The first BestQuarn group
        // becomes the programming heading, a line break and the USB line.
        for (const QString &riga : QStringList{INTESTAZIONI[i]} + dati.valori[i])
            righe << tradottoTesto(riga);
        gruppi << righe.join(QLatin1Char('\n'));
    }
    return gruppi.join(QStringLiteral("\n\n"));
}

F_Car::F_Car(Contesto &contesto, Gamma modello)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    const DatiScheda &dati = datiScheda(modello);
    setObjectName(QStringLiteral("F_car_") + dati.nome);
    setWindowTitle(titoloFinestra() + QStringLiteral(" - ") + dati.nome);
    setFixedSize(dimensione(7005, 6570));
    colori(this, QColor(0xFF, 0xFF, 0x00));

    auto *banda = new QLabel(this);
    posiziona(banda, 0, 0, 7005, 1095);
    colori(banda, QColor(0, 0, 0));

    auto *label2 = new QLabel(tradotto(QT_TRANSLATE_NOOP("vardo", "Caratteristiche Tecniche:")), this);
    posiziona(label2, 120, 120, 6735, 375);
    label2->setFont(verdana(12, true));
    colori(label2, QColor(0, 0, 0), QColor(0xFF, 0xFF, 0x00));

    Label1 = new QLabel(dati.nome, this);
    posiziona(Label1, 120, 600, 6735, 375);
    Label1->setFont(verdana(9.75, true));
    colori(Label1, QColor(0, 0, 0), QColor(0xFF, 0xFF, 0x00));

    p_Tel = new QLabel(this);
    p_Tel->setObjectName(QStringLiteral("p_Tel_") + dati.nome);
    const QPixmap figura(contesto.percorso(dati.nome + QStringLiteral(".jpg")));
    p_Tel->setPixmap(figura);
    p_Tel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A picture box sized to its picture; the design size when there is none.
    if (figura.isNull())
        posiziona(p_Tel, dati.xImmagine, 1200, dati.larghezzaImmagine, 5175);
    else {
        sposta(p_Tel, dati.xImmagine, 1200);
        p_Tel->resize(figura.size());
    }

    Descrizione = new QLabel(testoScheda(dati), this);
    Descrizione->setObjectName(QStringLiteral("Descrizione_") + dati.nome);
    posiziona(Descrizione, 2280, 1320, 4530, 4995);
    Descrizione->setFont(verdana(8.25, true));
    Descrizione->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Descrizione->setWordWrap(true);

    p_chiudi = new QPushButton(contesto.testo(TESTO_CHIUDI), this);
    posiziona(p_chiudi, 5280, 6000, 1590, 375);
    p_chiudi->setFont(verdana(9.75, true));
    colori(p_chiudi, QColor(0x80, 0x80, 0x80));
    p_chiudi->setFocus();
    connect(p_chiudi, &QPushButton::clicked, this, &QWidget::hide);
}

void F_Car::keyPressEvent(QKeyEvent *evento)
{
    const int tasto = evento->key();
    // Enter on the numeric keypad arrives with KeypadModifier, which is masked out so that it
    // closes the sheet too. With Ctrl, Shift or Alt held the key goes on to QWidget.
    if ((evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (tasto == Qt::Key_Escape || tasto == Qt::Key_Return || tasto == Qt::Key_Enter)) {
        // Clicking the button, rather than hiding directly, keeps keyboard and mouse on the same
        // path.
        p_chiudi->click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void F_Car::mostra(QWidget *proprietario)
{
    // A sheet already on screen skips apriSopra, so the new proprietario is not applied to it.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    apriSopra(this, proprietario);
    p_chiudi->setFocus(Qt::OtherFocusReason);
}

} // namespace vardo
