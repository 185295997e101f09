#pragma once

#include "catalogue/Ricerca.h"
#include "catalogue/Rudarivu.h"
#include "journal/Giornale.h"
#include "screens/StatoNegozio.h"
#include "screens/StatoProgramma.h"
#include "screens/Testi.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vardo
{

class Registro;

inline const QString TITOLO_APPLICAZIONE = QStringLiteral("Rudarivu-Vardo");
inline const QString TITOLO_FINESTRA = QStringLiteral("VARDO - Telecomandi Universali");
// The caption of the main windows in the interface language.
inline QString titoloFinestra()
{
    return tradotto(QT_TRANSLATE_NOOP("vardo", "VARDO - Telecomandi Universali"));
}

// The settings of the program; none has a value of its own in the code.
struct Impostazioni {
    QString nomeAzienda;              // head of the index window's description
    QString numeroAssistenza;         // support number of the brand window and messages
    QString indirizzoAggiornamenti;   // update page, usually without a scheme
    QString indirizzoSchemaBestQuarn; // function-scheme pictures of the range view
    QString indirizzoSchemaBestVintra;
    QString programmatore;  // hidapi, simulato1..3, simulato-vuoto
    QString traccia;        // file that records the programmer's reports; VARDO_TRACE overrides it
    bool verifica = true;   // PROGRAMMA reads the remote back and compares (verifica=0: not)
    QString sezionePersa;   // a simulated remote loses this section when programmed (demo of a failed check)
    QString giornaleServer; // the shop's journal: a libpq connection string, no password; empty: none
    QString banco;          // this counter's name in the shop's journal (default: the host name)
};

// What every window shares: the program folder, the settings, the language,
// the program-wide state, the catalogue and the window registry. The
// application creates one and hands it to each window; tests make their own.
//
// Message boxes, opening an address or document, and ending the program go
// through here, so that a test can watch them without a dialog that blocks,
// a browser, or the end of its own process.
class Contesto
{
public:
    QString cartellaProgramma;
    Lingua lingua = Lingua::Italiano;
    Impostazioni impostazioni;
    StatoProgramma stato;
    Rudarivu catalogo;
    Registro *registro = nullptr;
    // Where the jobs are recorded and the history window reads them: the
    // user's own journal unless the program was told otherwise.
    FonteGiornale giornale;
    // The shop's journal's state; unset without a shop's journal.
    std::function<StatoNegozio()> statoNegozio;
    // Told when a job has been recorded (the sender sends it at once).
    std::function<void()> lavoroRegistrato;
    // vardo-cli, which reads the shop's journal for the history window in a
    // process of its own; empty: the history lists this counter's jobs only.
    QString cli;

    // Test observers: when set, they take the place of the message box (which
    // then does not appear), of the system's browser and of the program's end.
    std::function<void(const QString &testo, const QString &titolo)> osservaMessaggi;
    std::function<void(const QUrl &indirizzo)> osservaApertura;
    std::function<void(int codice)> osservaFine;
    // Answers a question in place of the user (the question's text in).
    std::function<bool(const QString &testo)> rispondiDomanda;
    // Chooses the file to save in place of the save dialog (the path the
    // dialog would propose in; empty: cancelled).
    std::function<QString(const QString &proposto)> scegliFile;
    // The user's settings file (empty: the usual one); what the program
    // remembers for the user is kept beside it.
    QString fileUtente;

    // Numbered interface text in this program's language.
    QString testo(int numero) const { return testoNumerato(numero, lingua); }
    // A file of the program folder.
    QString percorso(const QString &nome) const;

    // The one way to show a message box: OK button only, the platform's icon
    // of its kind (a title "ATTENZIONE" makes it a warning), over the window
    // it is about (the active window when none is given).
    enum class TipoMessaggio { Informazione, Avviso, Errore };
    void messaggio(QWidget *padre, const QString &testo, const QString &titolo = TITOLO_APPLICAZIONE,
                   TipoMessaggio tipo = TipoMessaggio::Informazione);
    // A question with Yes and No over `padre`, No the default (Esc is No):
    // true for Yes.
    bool conferma(QWidget *padre, const QString &testo, const QString &titolo = TITOLO_APPLICAZIONE);
    // Opens a web address in the system's browser; an address given without a
    // scheme is taken as http. An empty address opens nothing; one that is not
    // http or https is refused with a message.
    void apriIndirizzo(const QString &indirizzo);
    static QString messaggioIndirizzoRifiutato(const QString &indirizzo);
    // Opens a document of the program folder with the system's viewer. When
    // the system has nothing to open it with, a message box says so over
    // `padre` (the user pressed a button and saw nothing happen).
    void apriDocumento(const QString &percorsoFile, QWidget *padre = nullptr);
    static QString messaggioNonAperto(const QString &cosa, Lingua lingua);
    // Ends the program at once: the event loop stops and the windows go.
    // While a programmer command runs (it yields to window events, which is
    // how CHIUDI or a frame's close get here) the end waits for the command:
    // it stops at its next yield, sends nothing more, and its window then
    // ends the program.
    void terminaProgramma(int codice = 0);
    bool comandoInCorso = false;
    std::optional<int> fineRimandata;

    // The address an update or scheme setting stands for.
    static QUrl indirizzoCompleto(const QString &indirizzo);

private:
    void apri(const QUrl &indirizzo, QWidget *padre = nullptr);
};

} // namespace vardo
