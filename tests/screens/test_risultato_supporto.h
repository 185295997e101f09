#pragma once

// The five result windows of an application built on a temporary program
// folder, and the user's gestures on their section slots.

#include "../app/support/ProgrammaDiProva.h"
#include "didascalie_prova.h"

#include "screens/FinestraRisultato.h"
#include "screens/GruppoRisultati.h"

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

} // namespace risultato
