#pragma once

#include "common/Vocabolario.h"
#include "journal/Giornale.h"

#include <QAbstractTableModel>

namespace vardo
{

class LettoreNegozio;

// The jobs of the journal as the history window lists them, newest first,
// one page of the query at a time: the view asks for more as it scrolls
// (canFetchMore/fetchMore), so a long journal is never read whole. The filter
// is part of each page's query.
class ModelloStorico : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Colonna { Ora, Marca, Modello, Tipo, Sezioni, Esito, Verifica, Banco, NUMERO_COLONNE };
    static constexpr int PAGINA = 100;

    explicit ModelloStorico(Lingua lingua, QObject *genitore = nullptr);

    // Lists the journal (open for reading, not owned) through the filter
    // from its newest job; nullptr empties the list.
    void imposta(Giornale *giornale, const FiltroLavori &filtro = {});
    // Lists the shop's journal from its first page, already read through
    // the filter; the next pages are asked of the reader (not owned) as the
    // view scrolls, and come in when it answers.
    void impostaNegozio(LettoreNegozio *lettore, const FiltroLavori &filtro,
                        const QList<Lavoro> &primaPagina);
    // The shop's journal is listed (not this counter's own).
    bool delNegozio() const { return m_lettore != nullptr; }
    // The counter a job of this counter's own journal is listed under.
    void impostaBancoLocale(const QString &banco) { m_bancoLocale = banco; }

    // The job of a row (rows are those fetched so far).
    const Lavoro &lavoro(int riga) const { return m_lavori.at(riga); }
    // Why the last page could not be read; empty when it could.
    QString errore() const { return m_errore; }

    int rowCount(const QModelIndex &genitore = QModelIndex()) const override;
    int columnCount(const QModelIndex &genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &genitore) const override;
    void fetchMore(const QModelIndex &genitore) override;

signals:
    // A page could not be read (the file went busy or away meanwhile).
    void letturaFallita(const QString &errore);

private:
    void paginaNegozio(qint64 primaDi, const QList<Lavoro> &lavori);
    void aggiungi(const QList<Lavoro> &lavori);
    qint64 ultimoNumero() const;

    Lingua m_lingua;
    Giornale *m_giornale = nullptr;
    LettoreNegozio *m_lettore = nullptr;
    QString m_bancoLocale;
    FiltroLavori m_filtro;
    QList<Lavoro> m_lavori;
    bool m_finito = true;
    QString m_errore;
};

// "TV=1234, SAT=77": the codes a job wrote, each one line of at most 200
// characters.
QString sezioniScritte(const Lavoro &lavoro);

} // namespace vardo
