/*
 * Turns the start options into the program's context, then creates the start window on request
 * through the window registry. Options left unset take platform defaults.
 */
#include "app/Applicazione.h"

#include "app/Avvio.h"
#include "app/Icona.h"
#include "app/Impostazioni.h"
#include "app/Scrivania.h"
#include "common/Traduzione.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>

namespace vardo
{

// The order matters: the settings are read using the program folder, and the translation must be
// set before windows are built, since they translate their texts in their constructors.
Applicazione::Applicazione(const OpzioniAvvio &opzioni)
{
    // Every window and message box carries the program's icon.
    QApplication::setWindowIcon(iconaProgramma());
    m_contesto.cartellaProgramma = opzioni.cartellaProgramma.value_or(QCoreApplication::applicationDirPath());
    m_contesto.lingua = opzioni.lingua.value_or(linguaDaSistema(QLocale::system().uiLanguages()));
    impostaTraduzione(m_contesto.lingua);
    m_contesto.impostazioni = Leggi_Impostazioni(m_contesto.cartellaProgramma,
                                                 opzioni.fileUtente.value_or(fileImpostazioniUtente()));
    // An option set to an empty string is kept, which makes the start window skip the shortcut
    // copy.
    m_cartellaDesktop = opzioni.cartellaDesktop.value_or(Cartella_Desktop());
}

F_Main &Applicazione::principale()
{
    return m_registro.principale(m_cartellaDesktop);
}

void Applicazione::avvia()
{
    principale().show();
}

} // namespace vardo
