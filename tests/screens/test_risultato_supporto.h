#pragma once

// The five result windows of an application built on a temporary program
// folder, and the user's gestures on their section slots.

#include "../app/support/ProgrammaDiProva.h"
#include "didascalie_prova.h"

#include "programmer/Simulatore.h"
#include "screens/FinestraRisultato.h"
#include "screens/GruppoRisultati.h"
#include "screens/SorgenteProgrammatore.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace risultato
{

using vardo::Famiglia;
using vardo::FinestraRisultato;
using vardo::Sezione;

using didascalie::famiglia;
using didascalie::sezione;

class Finestre
{
public:
    // The commands' own behaviour is checked with the read-back after
    // PROGRAMMA off (verifica=0); the tests of the read-back turn it on. Jobs
    // are recorded in a journal of the test's own (the program folder is
    // never written).
    Finestre()
    {
        b.crea();
        b.contesto().impostazioni.verifica = false;
        b.contesto().giornale =
            vardo::FonteGiornale(QDir(datiUtente.path()).filePath(QStringLiteral("giornale.sqlite")));
    }

    FinestraRisultato &finestra(Famiglia quale) { return b.registro().risultato(quale); }
    FinestraRisultato &mostra(Famiglia quale)
    {
        FinestraRisultato &f = finestra(quale);
        f.show();
        return f;
    }
    vardo::StatoProgramma &stato() { return b.contesto().stato; }

    static void spunta(FinestraRisultato &f, Sezione s) { QTest::mouseClick(f.casella(s), Qt::LeftButton); }
    // A double-click on the slot's caption: the press, release and the
    // double-click press the platform delivers.
    static void doppioClic(FinestraRisultato &f, Sezione s)
    {
        QTest::mouseDClick(f.didascaliaSezione(s), Qt::LeftButton);
    }
    static void scrivi(FinestraRisultato &f, Sezione s, const QString &testo)
    {
        QTest::keyClicks(f.campoCodice(s), testo);
    }

    static QString didascalie(const FinestraRisultato &f)
    {
        QStringList testi;
        for (Sezione s : vardo::SEZIONI)
            testi << f.didascaliaSezione(s)->text();
        return testi.join(QLatin1Char('|'));
    }
    static QString spunte(const FinestraRisultato &f)
    {
        QString bit;
        for (Sezione s : vardo::SEZIONI)
            bit += f.casella(s)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return bit;
    }
    QString condivise()
    {
        const vardo::StatoProgramma &s = stato();
        return QStringList{s.sel[Sezione::TV], s.sel[Sezione::SAT], s.sel[Sezione::TV2], s.sel[Sezione::DDT]}
            .join(QLatin1Char('|'));
    }

    QTemporaryDir datiUtente;
    prova::ProgrammaDiProva b;
};

// A data file as the maker ships it: the name the remote keeps ("ZV" and the
// code; kind 2 pads it to 25 characters), then the code's data.
inline QByteArray contenuto(int tipo, const QByteArray &codice)
{
    QByteArray b = "ZV" + codice;
    b = tipo == 2 ? (b + " TV").leftJustified(25, ' ') : b.leftJustified(8, ' ');
    for (int i = int(b.size()); i < 120; ++i)
        b.append(char(i * 7 + codice.toInt()));
    return b;
}

// The result windows over a simulated programmer with a remote of kind
// `tipo`, and the data files of codes 123 and 456 in the program folder.
class FinestreConSimulatore : public Finestre
{
public:
    explicit FinestreConSimulatore(int tipo = 2) : sim(tipo)
    {
        for (const QByteArray codice : {"123", "456"})
            for (int k = 1; k <= 3; ++k)
                QVERIFY(b.scriviFile("Files/ZV" + codice +
                                         (k == 1   ? ".new"
                                          : k == 2 ? ".dat"
                                                   : ".mic"),
                                     contenuto(k, codice)));
        b.registro().gruppoRisultati().impostaSorgente(std::make_unique<vardo::SorgenteFissa>(sim));
    }

    // The window shown with its code labels holding `codice`.
    FinestraRisultato &apri(Famiglia quale, const QString &codice = QStringLiteral("123"))
    {
        FinestraRisultato &f = mostra(quale);
        for (QLabel *etichetta : {f.etichettaRisultato(vardo::EtichettaPiano::Et_Quarn_Tv_Codice),
                                  f.etichettaRisultato(vardo::EtichettaPiano::Et_Codice_TV),
                                  f.etichettaRisultato(vardo::EtichettaPiano::Et_Codice_SAT)})
            if (etichetta)
                etichetta->setText(codice);
        return f;
    }

    vardo::Simulatore sim;
};

// PROGRAMMA (0), LEGGI (1) or another command button of the window.
inline void premi(FinestraRisultato &f, int comando)
{
    QTest::mouseClick(f.pulsanteComando(FinestraRisultato::Comando(comando)), Qt::LeftButton);
}

} // namespace risultato
