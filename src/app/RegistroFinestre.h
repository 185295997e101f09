#pragma once

#include "screens/GruppoRisultati.h"
#include "screens/Registro.h"

#include <array>
#include <functional>
#include <memory>

namespace vardo
{

class Contesto;
class F_Help;
class F_Main;
class ImmaginiMarca;

// Creates each window on first use and keeps it until the program ends.
class RegistroFinestre : public Registro
{
public:
    explicit RegistroFinestre(Contesto &contesto);
    ~RegistroFinestre() override;

    F_Main &principale(const QString &cartellaDesktop);

    F_Index &indice() override;
    F_Vista_Telecomandi &vistaTelecomandi() override;
    F_Sel_Marche &selMarche() override;
    F_Sel_Modelli &selModelli() override;
    F_Car &scheda(Gamma modello) override;
    void mostraAiuto(Aiuto quale, QWidget *proprietario = nullptr) override;
    DestinatarioRisultato &risultati() override;
    FinestraRisultato &risultato(Famiglia quale) override;
    void apriSfoglia(qint32 primaVoce) override;

    // The help window of that kind while it exists (open or just closed).
    F_Help *aiuto(Aiuto quale) const;
    bool esisteIndice() const { return m_indice != nullptr; }

    // The five result windows; a test may hand the model window another
    // receiver of its resolutions.
    GruppoRisultati &gruppoRisultati() override { return m_gruppoRisultati; }
    void impostaDestinatarioRisultato(DestinatarioRisultato *finestre) { m_risultati = finestre; }
    // The picture browser and its detail window, made at the first opening;
    // a test may open something else in its place.
    ImmaginiMarca &immagini();
    void impostaSfoglia(std::function<void(qint32)> apri) { m_sfoglia = std::move(apri); }

private:
    Contesto &m_contesto;
    std::unique_ptr<F_Main> m_principale;
    std::unique_ptr<F_Index> m_indice;
    std::unique_ptr<F_Vista_Telecomandi> m_vista;
    std::unique_ptr<F_Sel_Marche> m_selMarche;
    std::unique_ptr<F_Sel_Modelli> m_selModelli;
    std::array<std::unique_ptr<F_Car>, 5> m_schede;
    std::array<std::unique_ptr<F_Help>, 4> m_aiuti;
    GruppoRisultati m_gruppoRisultati{m_contesto};
    DestinatarioRisultato *m_risultati = &m_gruppoRisultati;
    std::function<void(qint32)> m_sfoglia;
    std::unique_ptr<ImmaginiMarca> m_immagini;
};

} // namespace vardo
