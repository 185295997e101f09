/*
 * Hands out the program's windows to code that knows only the context, where the registry
 * announces itself while it lives. Each getter builds its window at the first call and then
 * returns the same object, so references stay valid as long as the registry does. Help windows
 * differ, as a closed one is replaced at its next opening. Results and the picture browser pass
 * through a replaceable receiver, which callers reach without knowing which one is set.
 */
#include "app/RegistroFinestre.h"

#include "app/Aiuto.h"
#include "app/Avvio.h"
#include "screens/FinestraRisultato.h"
#include "screens/Indice.h"
#include "screens/SchedeTecniche.h"
#include "screens/SelezioneMarche.h"
#include "screens/SelezioneModelli.h"
#include "screens/SfogliaImmagini.h"
#include "screens/Storico.h"
#include "screens/VistaTelecomandi.h"

namespace vardo
{

RegistroFinestre::RegistroFinestre(Contesto &contesto) : m_contesto(contesto)
{
    m_contesto.registro = this;
}

// The remaining windows are members, destroyed after this body in reverse order of declaration, so
// the main window goes last. By then the context no longer points to this registry.
RegistroFinestre::~RegistroFinestre()
{
    // Secondary windows first: the window manager knows them as belonging
    // to the main windows.
    m_immagini.reset();
    for (auto &aiuto : m_aiuti)
        aiuto.reset();
    for (auto &scheda : m_schede)
        scheda.reset();
    // Another registry may have taken the place in the context since; its pointer must survive.
    if (m_contesto.registro == this)
        m_contesto.registro = nullptr;
}

// The folder counts only at the first call; later calls return the existing window and ignore it.
F_Main &RegistroFinestre::principale(const QString &cartellaDesktop)
{
    if (!m_principale)
        m_principale = std::make_unique<F_Main>(m_contesto, cartellaDesktop);
    return *m_principale;
}

F_Index &RegistroFinestre::indice()
{
    if (!m_indice) {
        // The history access is added here, together with the window, so that repeated calls do
        // not add it twice.
        m_indice = std::make_unique<F_Index>(m_contesto);
        // Left of AVANTI, below the update line.
        aggiungiAccessoStorico(*m_indice, m_contesto, 60, 7935, 1410, 375);
    }
    return *m_indice;
}

F_Vista_Telecomandi &RegistroFinestre::vistaTelecomandi()
{
    if (!m_vista)
        m_vista = std::make_unique<F_Vista_Telecomandi>(m_contesto);
    return *m_vista;
}

F_Sel_Marche &RegistroFinestre::selMarche()
{
    if (!m_selMarche)
        m_selMarche = std::make_unique<F_Sel_Marche>(m_contesto);
    return *m_selMarche;
}

F_Sel_Modelli &RegistroFinestre::selModelli()
{
    if (!m_selModelli)
        m_selModelli = std::make_unique<F_Sel_Modelli>(m_contesto);
    return *m_selModelli;
}

F_Car &RegistroFinestre::scheda(Gamma modello)
{
    // The enum value is the array index, unchecked: a new Gamma value needs a larger m_schede.
    auto &scheda = m_schede[static_cast<std::size_t>(modello)];
    if (!scheda)
        scheda = std::make_unique<F_Car>(m_contesto, modello);
    return *scheda;
}

void RegistroFinestre::mostraAiuto(Aiuto quale, QWidget *proprietario)
{
    auto &aiuto = m_aiuti[static_cast<std::size_t>(quale)];
    // An open help window is only brought forward, and the new proprietario is not applied to it.
    if (aiuto && aiuto->isVisible()) {
        aiuto->raise();
        aiuto->activateWindow();
        return;
    }
    // A closed help window is only hidden; the next opening builds it anew.
    aiuto = std::make_unique<F_Help>(m_contesto, quale);
    apriSopra(aiuto.get(), proprietario);
}

// Null before the first opening. Do not keep the pointer: mostraAiuto destroys a hidden window
// when it builds the next one.
F_Help *RegistroFinestre::aiuto(Aiuto quale) const
{
    return m_aiuti[static_cast<std::size_t>(quale)].get();
}

// The receiver is not owned and must not be null; a replacement has to outlive its use here.
DestinatarioRisultato &RegistroFinestre::risultati()
{
    return *m_risultati;
}

FinestraRisultato &RegistroFinestre::risultato(Famiglia quale)
{
    return m_gruppoRisultati.finestra(quale);
}

void RegistroFinestre::apriSfoglia(qint32 primaVoce)
{
    // With a replacement set, the real browser is not even created by this call.
    if (m_sfoglia)
        m_sfoglia(primaVoce);
    else
        immagini().apri(primaVoce);
}

ImmaginiMarca &RegistroFinestre::immagini()
{
    if (!m_immagini)
        m_immagini = std::make_unique<ImmaginiMarca>(m_contesto);
    return *m_immagini;
}

} // namespace vardo
