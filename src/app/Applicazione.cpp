#include "app/Applicazione.h"

#include "app/Avvio.h"
#include "app/Icona.h"
#include "app/Impostazioni.h"
#include "app/InvioSottofondo.h"
#include "app/Scrivania.h"
#include "common/Traduzione.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace vardo
{

Applicazione::Applicazione(const OpzioniAvvio &opzioni)
{
    // Every window and message box carries the program's icon.
    QApplication::setWindowIcon(iconaProgramma());
    m_contesto.cartellaProgramma = opzioni.cartellaProgramma.value_or(QCoreApplication::applicationDirPath());
    m_contesto.lingua = opzioni.lingua.value_or(linguaDaSistema(QLocale::system().uiLanguages()));
    impostaTraduzione(m_contesto.lingua);
    m_contesto.fileUtente = opzioni.fileUtente.value_or(fileImpostazioniUtente());
    m_contesto.impostazioni = Leggi_Impostazioni(m_contesto.cartellaProgramma, m_contesto.fileUtente);
    m_cartellaDesktop = opzioni.cartellaDesktop.value_or(Cartella_Desktop());
}

Applicazione::~Applicazione() = default;

F_Main &Applicazione::principale()
{
    return m_registro.principale(m_cartellaDesktop);
}

void Applicazione::avvia()
{
    principale().show();
    const Impostazioni &i = m_contesto.impostazioni;
    // The setting is checked by the sender itself, which says what is wrong
    // in the status it leaves.
    m_contesto.cli = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vardo-cli"));
    if (!i.giornaleServer.isEmpty() && !m_contesto.giornale.percorso().isEmpty())
        m_invio = std::make_unique<InvioSottofondo>(m_contesto.cli, m_contesto.giornale.percorso(),
                                                    i.giornaleServer, i.banco);
    if (m_invio) {
        m_contesto.statoNegozio = [this] { return m_invio ? m_invio->statoNegozio() : StatoNegozio{}; };
        // A job recorded goes to the shop at once, not at the next round.
        m_contesto.lavoroRegistrato = [this] {
            if (m_invio)
                m_invio->inviaOra();
        };
    }
}

} // namespace vardo
