#include "screens/DatiRisultato.h"

#include "catalogue/Testo.h"
#include "controls/Twips.h"
#include "screens/StatoProgramma.h"

namespace vardo
{

namespace
{

const QString NON_VINTRA =
    QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Il modello selezionato non è supportato dal Vintra"));
const QString NON_BESTVINTRA =
    QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Il modello selezionato non è supportato dal BestVintra"));
const QString NON_VINTRA_NE_BEST = QStringLiteral(
    QT_TRANSLATE_NOOP("vardo", "Il modello selezionato non è supportato dal Vintra e BestVintra"));

// A slot whose empty caption is the same after every clearing action.
DatiSlot slot(Riquadro etichetta, const QColor &colore, int xCasella, int xCampo, int yCampo,
              const QString &nome, const QString &creazione, const QString &vuoto)
{
    // The label colour also becomes the box colour, and one empty text fills all the clearing
    // captions; a window that needs them to differ overwrites the fields afterwards, as vintra()
    // does. The two prefixes differ by a blank: for "TV" they are "TV : " from the catalogue and
    // "TV: " when typed.
    DatiSlot s;
    s.etichetta = etichetta;
    s.colore = colore;
    s.xCasella = xCasella;
    s.coloreCasella = colore;
    s.xCampo = xCampo;
    s.yCampo = yCampo;
    s.testoCreazione = creazione;
    s.testoVuoto = vuoto;
    s.condivisoVuoto = vuoto;
    s.testoReset = vuoto;
    s.testoSvuota = vuoto;
    s.prefissoCatalogo = nome + QStringLiteral(" : ");
    s.prefissoDigitato = nome + QStringLiteral(": ");
    return s;
}

// These strings must stay above TABELLA: objects in one source file are initialised from top to
// bottom, and the builders read them while the table is being made.
const QString TV_VUOTO = testoInizialeSezione(Sezione::TV);
const QString SAT_VUOTO = testoInizialeSezione(Sezione::SAT);
// This slot starts with five dots and shows ten once cleared, so it needs two texts.
const QString TV2_CREAZIONE = QStringLiteral("DVD/TV2: .....");
const QString TV2_VUOTO = QStringLiteral("DVD/TV2: ..........");
const QString DDT_VUOTO = testoInizialeSezione(Sezione::DDT);

// Top and height of the slot labels, the same in every window.
constexpr int Y_SLOT = 5925;
constexpr int A_SLOT = 345;

// The background comes before the text colour in the arguments. Left out, the text colour is an
// invalid QColor, and the frame setting keeps its default.
Didascalia didascalia(int testo, Riquadro riquadro, Carattere carattere, const QColor &sfondo,
                      const QColor &colore = QColor())
{
    Didascalia d;
    d.testo = testo;
    d.riquadro = riquadro;
    d.carattere = carattere;
    d.colore = colore;
    d.sfondo = sfondo;
    return d;
}

// The instruction strip (no frame) and the head and hint of the section strip.
std::vector<Didascalia> striscia(Riquadro istruzioni, Riquadro testa, Riquadro suggerimento,
                                 const QColor &coloreSuggerimento)
{
    Didascalia prima = didascalia(119, istruzioni, Carattere::Piccolo, GIALLO);
    prima.cornice = false;
    // The order counts: newQuarn() reaches the instruction strip as element 0.
    return {prima, didascalia(120, testa, Carattere::Medio, BORDO_ATTIVO),
            didascalia(121, suggerimento, Carattere::Piccolo, coloreSuggerimento)};
}

// PROGRAMMA, LEGGI, ANNULLA and RESET SELEZIONE share one row.
void rigaComandi(PiantaRisultato &p, int y)
{
    // The three command1 buttons and the reset button are stored apart but must keep the same y,
    // which is why they are set together.
    p.command1 = {Riquadro{1020, y, 1590, 375}, Riquadro{3285, y, 1590, 375}, Riquadro{5355, y, 2055, 375}};
    p.reset = {7800, y, 2100, 375};
}

// The layout of F_Modello; the other windows move a few of its controls.
PiantaRisultato piantaQuarn(int testoFamiglia)
{
    // testoFamiglia ends up in two places, the title and the first line of the code block; a
    // window that copies this layout has to change both.
    PiantaRisultato p;
    p.testata = {didascalia(101, {3960, 360, 6645, 375}, Carattere::Piccolo, BORDO_ATTIVO, NERO),
                 didascalia(107, {3960, 720, 3975, 375}, Carattere::Predefinito, NERO, GIALLO),
                 didascalia(108, {7925, 720, 2675, 375}, Carattere::Predefinito, NERO, GIALLO)};
    // Each entry is a family, its caption number and its x. The order is that of the row on
    // screen, not that of TABELLA.
    p.famiglie = {{Famiglia::Modello, 102, 3960},
                  {Famiglia::NewQuarn, 103, 5280},
                  {Famiglia::BestQuarn, 104, 6600},
                  {Famiglia::BestVintra, 105, 7920},
                  {Famiglia::Vintra, 106, 9255}};
    p.titolo = didascalia(testoFamiglia, {240, 1800, 10455, 495}, Carattere::Titolo, NERO, GIALLO);
    p.titolo.cornice = false;
    p.colonne = {didascalia(114, {960, 2520, 3090, 360}, Carattere::Medio, BORDO_ATTIVO),
                 didascalia(115, {3960, 2520, 3675, 360}, Carattere::Medio, BORDO_ATTIVO),
                 didascalia(116, {7560, 2520, 2400, 360}, Carattere::Medio, BORDO_ATTIVO)};
    // The fields repeat the x and width of the column heads and start where those end: 2520 + 360
    // = 2880.
    p.campi = {Riquadro{960, 2880, 3090, 375}, Riquadro{3960, 2880, 3675, 375},
               Riquadro{7560, 2880, 2400, 375}};
    p.bloccoCodice = {didascalia(testoFamiglia, {3360, 3600, 4305, 375}, Carattere::Piccolo, BORDO_ATTIVO),
                      didascalia(118, {3360, 3960, 4305, 375}, Carattere::Piccolo, VERDE)};
    p.codici = {{3360, 4320, 4305, 585}};
    p.command2 = {8190, 3960, 2175, 735};
    // The head and hint span the row of slots: 840 + 9240 = 10080, which is also the right edge of
    // the last label, 7755 + 2325.
    p.striscia = striscia({0, 5000, 10860, 270}, {840, 5280, 9240, 360}, {840, 5625, 9240, 315}, VERDE);
    rigaComandi(p, 6600);
    // Only the position is given; width and height are zero.
    p.stato = {5400, 7080, 0, 0};
    return p;
}

// The four slots of F_Modello, shifted for BestQuarn.
std::array<DatiSlot, NUMERO_SEZIONI> slotQuarn()
{
    // The positions are fixed, 0 TV, 1 SAT, 2 TV2 and 3 DDT, and the other builders change slots
    // by these indices.
    return {
        slot({840, Y_SLOT, 2310, A_SLOT}, ROSSO, 2835, 1245, 5940, nomeSezione(Sezione::TV), TV_VUOTO,
             TV_VUOTO),
        slot({3135, Y_SLOT, 2325, A_SLOT}, VERDE, 5115, 3675, 5940, nomeSezione(Sezione::SAT), SAT_VUOTO,
             SAT_VUOTO),
        slot({5430, Y_SLOT, 2340, A_SLOT}, GIALLINO, 7440, 6525, 5955, nomeSezione(Sezione::TV2),
             TV2_CREAZIONE, TV2_VUOTO),
        slot({7755, Y_SLOT, 2325, A_SLOT}, AZZURRO, 9750, 8310, 5955, nomeSezione(Sezione::DDT), DDT_VUOTO,
             DDT_VUOTO),
    };
}

std::vector<CollocazioneParte> collocazioniQuarn(Sezione slotDdt)
{
    // VCR and DDT parts share one slot and one prefix. When bestQuarn() passes SAT, both parts
    // move to the SAT slot but their text still begins with "DDT : ".
    return {
        {QStringLiteral("TV"), Sezione::TV, QStringLiteral("TV : "), Sezione::TV},
        {QStringLiteral("DVD"), Sezione::TV2, QStringLiteral("DVD/TV2 : "), Sezione::TV2},
        {QStringLiteral("VCR"), slotDdt, QStringLiteral("DDT : "), slotDdt},
        {QStringLiteral("DDT"), slotDdt, QStringLiteral("DDT : "), slotDdt},
    };
}

DatiFinestraRisultato modello()
{
    DatiFinestraRisultato d;
    d.quale = Famiglia::Modello;
    d.nome = nomeFinestra(d.quale);
    d.scheda = Gamma::FullQuarn;
    d.pianta = piantaQuarn(109);
    d.slot = slotQuarn();
    d.collocazioni = collocazioniQuarn(Sezione::DDT);
    d.creazione = {{Sezione::TV, Sezione::TV},
                   {Sezione::SAT, Sezione::SAT},
                   {Sezione::TV2, Sezione::TV2},
                   {Sezione::DDT, Sezione::DDT}};
    // Resetting and emptying visit the slots in different orders, so the two lists are kept
    // separately.
    d.ordineReset = {Sezione::TV2, Sezione::TV, Sezione::SAT, Sezione::DDT};
    d.ordineSvuota = {Sezione::TV, Sezione::DDT, Sezione::SAT, Sezione::TV2};
    // The index is the slot and the value its section in the record; here they coincide. Windows
    // with fewer slots put -1 where a slot has no section.
    d.recordProgramma = {0, 1, 2, 3};
    d.recordLettura = {0, 1, 2, 3};
    d.messaggioVintra = NON_VINTRA;
    d.messaggioBestVintra = NON_BESTVINTRA;
    return d;
}

DatiFinestraRisultato newQuarn()
{
    DatiFinestraRisultato d = modello();
    d.quale = Famiglia::NewQuarn;
    d.nome = nomeFinestra(d.quale);
    d.scheda = Gamma::NewQuarn;
    d.pianta.titolo.testo = 110;
    d.pianta.bloccoCodice[0].testo = 110;
    // The light the NewQuarn remote shows for each of its sections.
    d.slot[0].suggerimento = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Luce Rossa Fissa"));
    d.slot[1].suggerimento = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Luce Verde Fissa"));
    d.slot[2].suggerimento = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Luce Rossa Lampeggiante"));
    d.slot[3].suggerimento = QStringLiteral(QT_TRANSLATE_NOOP("vardo", "Luce Verde Lampeggiante"));
    d.puntoRosso = {Sezione::SAT, Sezione::TV2, Sezione::DDT};
    d.pianta.striscia[0].riquadro = {0, 4995, 10800, 270};
    d.pianta.stato.x = 5280;
    return d;
}

DatiFinestraRisultato bestQuarn()
{
    DatiFinestraRisultato d = modello();
    d.quale = Famiglia::BestQuarn;
    d.nome = nomeFinestra(d.quale);
    d.scheda = Gamma::BestQuarn;
    d.pianta.titolo.testo = 111;
    d.pianta.bloccoCodice[0].testo = 111;
    // Labels and boxes all move right by 1080, for example 840 to 1920 and 2835 to 3915. The
    // fields move by 1395, 1365 and 1080, so a single offset would not do.
    const int xEtichette[] = {1920, 4215, 6510};
    const int xCaselle[] = {3915, 6195, 8520};
    const int xCampi[] = {2640, 5040, 7605};
    // Stops before slot 3, which is not offered and keeps the position from modello().
    for (std::size_t i = 0; i < 3; ++i) {
        d.slot[i].etichetta.x = xEtichette[i];
        d.slot[i].xCasella = xCaselle[i];
        d.slot[i].xCampo = xCampi[i];
    }
    // The remote has three banks: its SAT bank also takes DDT codes, and its
    // DDT slot is never shown.
    d.slot[3].offerto = false;
    d.collocazioni = collocazioniQuarn(Sezione::SAT);
    // SAT and DDT both lead to the SAT slot, in line with the placements above.
    d.creazione = {{Sezione::TV, Sezione::TV},
                   {Sezione::SAT, Sezione::SAT},
                   {Sezione::TV2, Sezione::TV2},
                   {Sezione::DDT, Sezione::SAT}};
    // DDT is left out of both orders because its slot is not offered.
    d.ordineReset = {Sezione::TV2, Sezione::TV, Sezione::SAT};
    d.ordineSvuota = {Sezione::TV, Sezione::SAT, Sezione::TV2};
    d.recordProgramma = {0, 1, 2, -1};
    d.recordLettura = {0, 1, 2, -1};
    d.puntoRosso = {Sezione::SAT, Sezione::TV2};
    d.puntoRossoSpentoIndietro = true;
    // The strip is narrowed to the three remaining slots: 1920 + 6930 = 8850, the right edge of
    // the TV2 label at 6510 + 2340.
    d.pianta.striscia =
        striscia({0, 4995, 10800, 270}, {1920, 5280, 6930, 360}, {1920, 5625, 6930, 315}, VERDE);
    return d;
}

// The two Vintra windows: TV and DTT/SAT only.
DatiFinestraRisultato vintra(bool best)
{
    // Not a copy of modello(): a field that is not set below keeps the default of its type, so a
    // new setting made in modello() has to be repeated here if these windows need it.
    DatiFinestraRisultato d;
    d.quale = best ? Famiglia::BestVintra : Famiglia::Vintra;
    d.nome = nomeFinestra(d.quale);
    d.scheda = best ? Gamma::BestVintra : Gamma::NewVintra;
    PiantaRisultato &p = d.pianta;
    p = piantaQuarn(113);
    if (best) {
        // BestVintra has a fixed title in place of a numbered caption, so the number is set to 0.
        p.titolo.testo = 0;
        p.titolo.fisso = QStringLiteral("Vintra - BestVintra");
    }
    // Two captions share the width of the head above them: 1800 + 1830 = 3630, the second starting
    // at 3660 + 1800 = 5460. The two code boxes below use the same x and widths.
    p.bloccoCodice = {didascalia(best ? 112 : 113, {3660, 3600, 3630, 375}, Carattere::Piccolo, BORDO_ATTIVO),
                      didascalia(129, {3660, 3960, 1800, 360}, Carattere::Piccolo, VERDE),
                      didascalia(130, {5460, 3960, 1830, 360}, Carattere::Piccolo, VERDE)};
    p.codici = {{3660, 4305, 1800, 465}, {5460, 4305, 1830, 465}};
    p.command2.x = 8040;
    p.striscia = striscia({120, 4920, best ? 10740 : 10860, 270}, {960, 5280, 9240, 360},
                          {960, 5625, 9240, 315}, GIALLINO);
    // The command row and the status position both sit 120 higher than in the Quarn layout: 6480
    // for 6600 and 6960 for 7080.
    rigaComandi(p, 6480);
    p.stato.y = 6960;

    // Fills all four slots, so that the two hidden ones still hold complete data; the first two
    // are replaced below.
    d.slot = slotQuarn();
    d.slot[0] = slot({3255, Y_SLOT, 2325, A_SLOT}, ROSSO, 5235, best ? 3795 : 3960, 5940,
                     QStringLiteral("TV"), TV_VUOTO, TV_VUOTO);
    DatiSlot &sat = d.slot[1];
    sat = slot({5550, Y_SLOT, 2340, A_SLOT}, best ? VERDE : AZZURRO, 7560, 6645, best ? 5955 : 5940,
               QStringLiteral("DDT/SAT"), QStringLiteral("DTT/SAT: ....."),
               QStringLiteral("DDT/SAT: .........."));
    // slot() has copied the label colour to the box. This puts green back for NewVintra, whose
    // label is light blue, and changes nothing for BestVintra.
    sat.coloreCasella = VERDE;
    // These three captions go back to the plain SAT text, while testoVuoto keeps the DDT/SAT one
    // passed to slot(). They must be set after the slot() call, which writes them all.
    sat.condivisoVuoto = SAT_VUOTO;
    sat.testoReset = SAT_VUOTO;
    sat.testoSvuota = SAT_VUOTO;
    d.slot[2].offerto = false;
    d.slot[3].offerto = false;

    // Only TV parts name a slot to go to. The others have none, but still carry a prefix and a
    // section.
    d.collocazioni = {
        {QStringLiteral("TV"), Sezione::TV, QStringLiteral("TV : "), Sezione::TV},
        {QStringLiteral("DVD"), std::nullopt, QStringLiteral("DVD/TV2 : "), Sezione::TV2},
        {QStringLiteral("VCR"), std::nullopt, QStringLiteral("DDT/SAT : "), Sezione::DDT},
        {QStringLiteral("DDT"), std::nullopt, QStringLiteral("DDT/SAT : "), Sezione::DDT},
    };
    d.creazione = {{Sezione::SAT, Sezione::SAT}};
    d.ordineReset = {Sezione::TV, Sezione::SAT};
    d.ordineSvuota = {Sezione::TV, Sezione::SAT};
    // NewVintra programs its DTT/SAT box into section 3; reading shows the
    // same section there, so that LEGGI shows what PROGRAMMA wrote.
    d.recordProgramma = best ? std::array<int, 4>{0, 1, -1, -1} : std::array<int, 4>{0, 3, -1, -1};
    d.recordLettura = d.recordProgramma;
    // Each window leaves empty the message about its own family. The BestVintra text names both
    // families, so one message covers them.
    d.messaggioVintra = best ? NON_VINTRA_NE_BEST : QString();
    d.messaggioBestVintra = best ? QString() : NON_BESTVINTRA;
    return d;
}

// The order must match indice(), because datiRisultato() uses its result directly as the position.
// Here BestQuarn comes before NewQuarn, unlike in the row of family buttons.
const std::array<DatiFinestraRisultato, NUMERO_FAMIGLIE> TABELLA = {modello(), bestQuarn(), newQuarn(),
                                                                    vintra(false), vintra(true)};

} // namespace

const DatiFinestraRisultato &datiRisultato(Famiglia quale)
{
    // The table is constant and lasts as long as the program, so callers may keep the reference.
    return TABELLA[indice(quale)];
}

QString estraiNumero(const QString &testo)
{
    QString nonUsata; // "numero" never writes the letters' position
    return Estrai_Parte(testo, QStringLiteral("numero"), nonUsata);
}

QString prefissoLettura(Sezione s)
{
    // DDT leaves the switch and takes the final return, which gives the function a result on every
    // path. The TV2 prefix reads "DVD/TV: " here, not "DVD/TV2: " as in the slots.
    switch (s) {
    case Sezione::TV:
        return QStringLiteral("TV: ");
    case Sezione::SAT:
        return QStringLiteral("SAT: ");
    case Sezione::TV2:
        return QStringLiteral("DVD/TV: ");
    case Sezione::DDT:
        break;
    }
    return QStringLiteral("DDT: ");
}

} // namespace vardo
