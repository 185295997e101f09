#pragma once

// A program folder in a temporary directory, a catalogue built from a few
// rows, and an application whose message boxes, opened addresses and end are
// recorded instead of shown, opened or obeyed.

#include "app/Applicazione.h"
#include "app/Avvio.h"
#include "catalogue/ScritturaRudarivu.h"
#include "screens/Indice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace prova
{

inline vardo::VoceCatalogo voce(const QString &marca, const QString &modello, qint16 tipo,
                                const QString &telecomando = QStringLiteral("-"),
                                const QString &quarnTv = QStringLiteral("-"),
                                const QString &quarnPlus = QStringLiteral("-"),
                                const QString &pirmPlus = QStringLiteral("-"),
                                const QString &pirm = QStringLiteral("-"))
{
    vardo::VoceCatalogo v;
    v.Marca = marca;
    v.Modello = modello;
    v.Tipo = tipo;
    v.Telecomando = telecomando;
    v.Quarn_Tv_Codice = quarnTv;
    v.Quarn_Plus_Codice = quarnPlus;
    v.Pirm_Plus_Codice = pirmPlus;
    v.Pirm_Codice = pirm;
    v.Pirm_Tv = QStringLiteral("TV");
    return v;
}

inline vardo::VoceCatalogo immagine(const QString &marca, const QString &file)
{
    vardo::VoceCatalogo v = voce(marca, QStringLiteral("FOTO"), 0, QStringLiteral("ZV-123"));
    v.Nome_Immagine = file;
    return v;
}

// Three brands: AKAI (two models and a picture), PHILIPS (a television, a
// video recorder, a redirect), SONY (one model).
inline QVector<vardo::VoceCatalogo> vociBase()
{
    return {
        voce("AKAI", "AK-100", 1, "-", "123", "-"),
        immagine("AKAI", "akai.jpg"),
        voce("AKAI", "AK 200 TV", 2, "R200"),
        voce("PHILIPS", "PH-12CD", 1, "R12", "456", "789"),
        voce("PHILIPS", "VR 300", 3, "R300", "111", "222", "333", "444"),
        voce("PHILIPS", "->SONY", 1),
        voce("SONY", "KV-12", 8, "RS1", "-", "-", "PP9"),
    };
}

class ProgrammaDiProva
{
public:
    QTemporaryDir cartella;
    QString desktop; // empty: no desktop folder known
    std::unique_ptr<vardo::Applicazione> applicazione;
    QStringList messaggi;
    QStringList titoli;
    QList<QUrl> aperture;
    QList<int> fini;

    QString percorso(const QString &nome) const { return QDir(cartella.path()).filePath(nome); }

    bool scriviFile(const QString &nome, const QByteArray &contenuto)
    {
        QDir().mkpath(QFileInfo(percorso(nome)).path());
        QFile file(percorso(nome));
        return file.open(QIODevice::WriteOnly) && file.write(contenuto) == contenuto.size();
    }

    bool scriviCatalogo(QVector<vardo::VoceCatalogo> voci = vociBase())
    {
        vardo::Calcola_Num_Voci(voci);
        QByteArray dati;
        if (!vardo::Componi_Rudarivu(voci, dati).ok)
            return false;
        return scriviFile(QStringLiteral("rudarivu.dat"), dati);
    }

    // Builds the application on this program folder without showing anything.
    vardo::Applicazione &crea(vardo::Lingua lingua = vardo::Lingua::Italiano)
    {
        vardo::OpzioniAvvio opzioni;
        opzioni.cartellaProgramma = cartella.path();
        opzioni.fileUtente = percorso(QStringLiteral("utente/vardo.ini"));
        opzioni.cartellaDesktop = desktop;
        opzioni.lingua = lingua;
        applicazione = std::make_unique<vardo::Applicazione>(opzioni);
        vardo::Contesto &contesto = applicazione->contesto();
        contesto.osservaMessaggi = [this](const QString &testo, const QString &titolo) {
            messaggi << testo;
            titoli << titolo;
        };
        contesto.osservaApertura = [this](const QUrl &indirizzo) { aperture << indirizzo; };
        contesto.osservaFine = [this](int codice) { fini << codice; };
        return *applicazione;
    }

    // Creates, shows and activates the start window: the catalogue is loaded
    // (or refused) when this returns.
    vardo::Applicazione &avvia(vardo::Lingua lingua = vardo::Lingua::Italiano)
    {
        crea(lingua);
        applicazione->avvia();
        QCoreApplication::processEvents();
        return *applicazione;
    }

    vardo::F_Main &principale() { return applicazione->principale(); }
    vardo::RegistroFinestre &registro() { return applicazione->registro(); }
    vardo::Contesto &contesto() { return applicazione->contesto(); }
};

} // namespace prova
