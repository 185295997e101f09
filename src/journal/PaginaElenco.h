#pragma once

#include "journal/Lavoro.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <array>
#include <vector>

namespace vardo
{

// One page of a listing as a reader that only prints it needs it: a million
// records turned into Lavoro each (a QDateTime, six maps, thirty strings)
// cost several times what the store takes to read them. A record whose
// stored values are all plain (below) stays as its bytes; any other one
// (damaged, unreadable, an older schema, a text that a listing shows
// otherwise than stored) is a Lavoro as elenco() gives it.
//
// A plain record: its time is the canonical UTC form the journal writes
// ("2027-01-02T05:35:03.525Z"), its command and verification names this
// program knows, its numbers within their ranges, and each of its texts is
// absent (null) or printable ASCII (0x20 to 0x7E) without '\\' or '"', of at
// most LUNGHEZZA_ELENCO characters: the text as it is printed, quoted or
// escaped, is the stored one.
class PaginaElenco
{
public:
    // The texts of a plain record, in the order the journal's columns have.
    enum Testo {
        Ora,
        VersioneCatalogo,
        Marca,
        Modello,
        Identificativo,
        Prima, // four sections each, in the order of nomiSezioniLavoro()
        Scelte = Prima + NUMERO_SEZIONI,
        Scritte = Scelte + NUMERO_SEZIONI,
        Dopo = Scritte + NUMERO_SEZIONI,
        Traccia = Dopo + NUMERO_SEZIONI,
        Uid,
        NomiPrima,
        NomiDopo = NomiPrima + NUMERO_SEZIONI,
        Diverse = NomiDopo + NUMERO_SEZIONI, // the sections concerned, ';' between them
        Famiglia,                            // absent in a journal older than the column
        NUMERO_TESTI
    };

    struct Voce {
        qint64 id = 0;
        // The record whole, in lavoro(); -1 for a plain one.
        qsizetype intero = -1;
        Operazione operazione = Operazione::Programma;
        Verifica verifica = Verifica::Nessuna;
        int tipo = 0;
        int esito = -1;
        qint64 durataMs = 0;
        std::optional<qint64> voce;
        // Where this record's texts start in the page's bytes, and each
        // text's place from there; a null text has no length (-1).
        qsizetype base = 0;
        std::array<qint32, NUMERO_TESTI> inizio{};
        std::array<qint32, NUMERO_TESTI> lunghezza{};
    };

    qsizetype size() const { return qsizetype(m_voci.size()); }
    bool isEmpty() const { return m_voci.empty(); }
    const Voce &at(qsizetype i) const { return m_voci[size_t(i)]; }
    const Lavoro &lavoro(const Voce &v) const { return m_interi[v.intero]; }
    // A text of a plain record; null() for an absent one.
    QByteArrayView testo(const Voce &v, int campo) const
    {
        return v.lunghezza[size_t(campo)] < 0
                   ? QByteArrayView()
                   : QByteArrayView(m_testi.constData() + v.base + v.inizio[size_t(campo)],
                                    v.lunghezza[size_t(campo)]);
    }
    static bool assente(const Voce &v, int campo) { return v.lunghezza[size_t(campo)] < 0; }

    void aggiungi(Lavoro l);
    // A plain record: its texts are taken from `testi` (nullptr: absent).
    void aggiungi(Voce v, const std::array<QByteArrayView, NUMERO_TESTI> &testi);
    // Keeps the first n records.
    void tronca(qsizetype n);
    // Every record as a Lavoro; only for a page that has no plain one.
    QList<Lavoro> comeLavori() &&;

    // Whether a stored text is plain in the sense above.
    static bool semplice(QByteArrayView testo);

private:
    std::vector<Voce> m_voci;
    QList<Lavoro> m_interi;
    QByteArray m_testi;
};

} // namespace vardo
