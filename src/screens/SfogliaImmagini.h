#pragma once

#include "catalogue/Immagini.h"
#include "controls/EtichettaAdattata.h"
#include "screens/Finestra.h"

#include <QPointer>
#include <memory>
#include <vector>

class QPushButton;

namespace vardo
{

class Etichetta;
class F_Img;

// F_Sfoglia_Img: the photographs of a brand's original remotes as
// thumbnails, page by page. Built anew at each opening and destroyed when it
// closes.
class F_Sfoglia_Img : public Finestra
{
    Q_OBJECT
public:
    F_Sfoglia_Img(Contesto &contesto, const ElencoImmagini &elenco, const CartellaImmagini &cartella);

    EtichettaAdattata *Et_Marca = nullptr;
    QLabel *Et = nullptr;
    QLabel *Et_Pagina = nullptr;
    QLabel *Et1 = nullptr;
    QLabel *Et_di = nullptr;
    QPushButton *p_istruzioni = nullptr;
    QPushButton *Cmd_Indietro = nullptr;
    QPushButton *cmd_Avanti = nullptr;
    QPushButton *p_chiudi = nullptr;
    // Img[p - 1] is the thumbnail of picture p (row p - 1 of the list).
    std::vector<Etichetta *> Img;

    // The rest of the window's load, once it is on screen (the layout needs
    // the outer size the window has there): every thumbnail loaded, the first
    // page laid out, the page line and the brand written.
    void carica();

    const Paginazione &pagine() const { return m_pagine; }
    // The thumbnails' sizes in twips, as the layout sees them.
    const QList<Miniatura> &miniature() const { return m_miniature; }

    void cmd_Avanti_Click();
    void Cmd_Indietro_Click();

signals:
    // A thumbnail was clicked: the detail of that row of the list.
    void dettaglioRichiesto(int riga);

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    void Carica_Immagini();
    qint16 mostraPagina(qint32 indice);
    void aggiornaPagina();
    void spaziaRigaPagina();

    const ElencoImmagini &m_elenco;
    const CartellaImmagini &m_cartella;
    QList<Miniatura> m_miniature;
    Paginazione m_pagine;
};

// The picture browser and its detail window over the picture list of the
// brand being browsed. The model window's pictures button opens it through
// the registry.
class ImmaginiMarca
{
public:
    explicit ImmaginiMarca(Contesto &contesto);
    ~ImmaginiMarca();
    ImmaginiMarca(const ImmaginiMarca &) = delete;
    ImmaginiMarca &operator=(const ImmaginiMarca &) = delete;

    // The pictures button of the model window, for the brand block that
    // starts at primaVoce.
    void apri(qint32 primaVoce);

    // The browser while it is open, else nullptr.
    F_Sfoglia_Img *sfoglia() const { return m_sfoglia.data(); }
    // The detail window once it has been opened.
    F_Img *dettaglio() const { return m_dettaglio.get(); }
    const ElencoImmagini &elenco() const { return m_elenco; }

private:
    void apriDettaglio(int riga);
    F_Img &creaDettaglio();

    Contesto &m_contesto;
    ElencoImmagini m_elenco;
    CartellaImmagini m_cartella;
    QPointer<F_Sfoglia_Img> m_sfoglia;
    std::unique_ptr<F_Img> m_dettaglio;
};

} // namespace vardo
