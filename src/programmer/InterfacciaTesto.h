#pragma once

#include "programmer/Interfaccia.h"

#include <QStringList>
#include <functional>

namespace vardo
{

// An Interfaccia without a window: it keeps every state and records each
// change of the status line, so the terminal can print them and tests can
// check the exact sequence.
class InterfacciaTesto : public Interfaccia
{
public:
    QString testoStato() const override { return m_stato; }
    void impostaStato(const QString &testo) override;

    bool annullaAbilitato() const override { return m_annulla; }
    void abilitaAnnulla(bool abilitato) override { m_annulla = abilitato; }

    qint16 massimo() const override { return m_massimo; }
    void impostaMassimo(qint16 massimo) override { m_massimo = massimo; }
    qint16 valore() const override { return m_valore; }
    void impostaValore(qint16 valore) override;
    bool barraVisibile() const override { return m_barra; }
    void mostraBarra(bool visibile) override;

    void cedi() override;
    bool chiusuraRichiesta() const override { return chiusura; }
    bool arrestoImmediato() const override { return arresto; }

    // Every status text set, in order (a text equal to the current one is
    // recorded too: the window repaints it all the same).
    const QStringList &storiaStato() const { return m_storia; }
    int cessioni() const { return m_cessioni; }
    qint16 valoreMassimoRaggiunto() const { return m_valorePiuAlto; }
    bool barraMaiMostrata() const { return m_barraMostrata; }

    // Called on every status change (the CLI prints the text).
    std::function<void(const QString &)> allCambioStato;
    // Called on every yield, standing for the events a window would process
    // there (a test presses ANNULLA from here).
    std::function<void()> allaCessione;
    // Stands for a window being closed (a test sets it from allaCessione),
    // and for a second request to stop at once.
    bool chiusura = false;
    bool arresto = false;

private:
    QString m_stato;
    QStringList m_storia;
    bool m_annulla = false;
    qint16 m_massimo = 0;
    qint16 m_valore = 0;
    qint16 m_valorePiuAlto = 0;
    bool m_barra = false;
    bool m_barraMostrata = false;
    int m_cessioni = 0;
};

} // namespace vardo
