#include "screens/ModelloStorico.h"

#include "screens/LettoreNegozio.h"

#include "controls/TestoSemplice.h"
#include "programmer/Esito.h"
#include "screens/Testi.h"
#include "sheet/SchedaLavoro.h"

namespace vardo
{

namespace
{

struct Testi {
    const char *colonne[ModelloStorico::NUMERO_COLONNE];
    const char *verifiche[4]; // none, verified, not verified, could not verify
    const char *illeggibile;
};

constexpr Testi ITALIANO = {
    {QT_TRANSLATE_NOOP("vardo", "Data e ora"), QT_TRANSLATE_NOOP("vardo", "Marca"),
     QT_TRANSLATE_NOOP("vardo", "Modello"), QT_TRANSLATE_NOOP("vardo", "Tipo"),
     QT_TRANSLATE_NOOP("vardo", "Sezioni scritte"), QT_TRANSLATE_NOOP("vardo", "Esito"),
     QT_TRANSLATE_NOOP("vardo", "Verifica"), QT_TRANSLATE_NOOP("vardo", "Banco")},
    {QT_TRANSLATE_NOOP("vardo", "\xE2\x80\x94"), QT_TRANSLATE_NOOP("vardo", "verificato"),
     QT_TRANSLATE_NOOP("vardo", "NON verificato"), QT_TRANSLATE_NOOP("vardo", "non verificabile")},
    QT_TRANSLATE_NOOP("vardo", "lavoro non leggibile (giornale danneggiato)"),
};
// The longest a text of the list may be; the tooltip shows the same.
constexpr qsizetype MASSIMO_CELLA = 200;

// The list's words, written in Italian; tradottoIn gives each in the window's
// language.
const Testi &testi()
{
    return ITALIANO;
}

} // namespace

QString sezioniScritte(const Lavoro &lavoro)
{
    QStringList parti;
    for (const QString &nome : nomiSezioniLavoro())
        if (lavoro.scritte.contains(nome))
            parti << nome + u'=' + rigaScheda(lavoro.scritte.value(nome), MASSIMO_CELLA);
    return parti.join(QStringLiteral(", "));
}

ModelloStorico::ModelloStorico(Lingua lingua, QObject *genitore)
    : QAbstractTableModel(genitore), m_lingua(lingua)
{
}

void ModelloStorico::imposta(Giornale *giornale, const FiltroLavori &filtro)
{
    if (m_lettore)
        disconnect(m_lettore, nullptr, this, nullptr);
    m_lettore = nullptr;
    beginResetModel();
    m_giornale = giornale;
    m_filtro = filtro;
    m_lavori.clear();
    m_errore.clear();
    m_finito = giornale == nullptr;
    endResetModel();
    // The first page at once, so that an empty result is known before the
    // view asks.
    if (!m_finito)
        fetchMore(QModelIndex());
}

void ModelloStorico::impostaNegozio(LettoreNegozio *lettore, const FiltroLavori &filtro,
                                    const QList<Lavoro> &primaPagina)
{
    imposta(nullptr, filtro);
    m_lettore = lettore;
    connect(lettore, &LettoreNegozio::pagina, this, &ModelloStorico::paginaNegozio);
    connect(lettore, &LettoreNegozio::fallita, this, [this](qint64 primaDi, const QString &perche) {
        if (primaDi <= 0)
            return;
        m_finito = true;
        m_errore = perche;
        emit letturaFallita(m_errore);
    });
    m_finito = primaPagina.size() < PAGINA;
    aggiungi(primaPagina);
}

void ModelloStorico::paginaNegozio(qint64 primaDi, const QList<Lavoro> &lavori)
{
    // The first page of a listing is the window's; a later one is the one
    // asked below the last row.
    if (primaDi <= 0 || primaDi != ultimoNumero())
        return;
    m_finito = lavori.size() < PAGINA;
    aggiungi(lavori);
}

qint64 ModelloStorico::ultimoNumero() const
{
    // Below the lowest number fetched (a damaged record may have none).
    for (qsizetype i = m_lavori.size() - 1; i >= 0; --i)
        if (m_lavori[i].id > 0)
            return m_lavori[i].id;
    return 0;
}

void ModelloStorico::aggiungi(const QList<Lavoro> &lavori)
{
    if (lavori.isEmpty())
        return;
    beginInsertRows(QModelIndex(), int(m_lavori.size()), int(m_lavori.size() + lavori.size()) - 1);
    m_lavori.append(lavori);
    endInsertRows();
}

int ModelloStorico::rowCount(const QModelIndex &genitore) const
{
    return genitore.isValid() ? 0 : int(m_lavori.size());
}

int ModelloStorico::columnCount(const QModelIndex &genitore) const
{
    return genitore.isValid() ? 0 : NUMERO_COLONNE;
}

QVariant ModelloStorico::data(const QModelIndex &indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= m_lavori.size())
        return {};
    const Lavoro &l = m_lavori[indice.row()];
    if (!l.illeggibile.isEmpty()) {
        // Listed as what it is, never as a job that never happened.
        if (ruolo == Qt::DisplayRole)
            return indice.column() == Marca ? tradottoIn(testi().illeggibile, m_lingua)
                                            : QStringLiteral("\u2014");
        if (ruolo == Qt::ToolTipRole && indice.column() == Marca)
            return suggerimentoSemplice(rigaScheda(l.illeggibile, MASSIMO_CELLA));
        return {};
    }
    if (ruolo == Qt::DisplayRole) {
        switch (indice.column()) {
        case Ora:
            return dataOraScheda(l.ora, m_lingua);
        case Marca:
            return rigaScheda(l.marca, MASSIMO_CELLA);
        case Modello:
            return rigaScheda(l.modello, MASSIMO_CELLA);
        case Tipo:
            return l.tipo > 0 ? QString::number(l.tipo) : QStringLiteral("\u2014");
        case Sezioni:
            return sezioniScritte(l);
        case Esito:
            if (l.esito < 0)
                return QStringLiteral("\u2014");
            // The final outcome's words, with the sections it concerns.
            return tradottoTesto(messaggiEsito(l.esito, l.operazione == Operazione::Ripristina)) +
                   (l.diverse.isEmpty()
                        ? QString()
                        : QStringLiteral(" (") +
                              rigaScheda(l.diverse.join(QStringLiteral(", ")), MASSIMO_CELLA) + u')');
        case Verifica:
            return tradottoIn(testi().verifiche[indiceVerifica(l.verifica)], m_lingua);
        case Banco:
            // A job of this counter's own journal is this counter's.
            return rigaScheda(l.banco.isEmpty() ? m_bancoLocale : l.banco, MASSIMO_CELLA);
        }
    }
    if (ruolo == Qt::ToolTipRole &&
        (indice.column() == Marca || indice.column() == Modello || indice.column() == Sezioni ||
         indice.column() == Esito || indice.column() == Banco))
        // The journal's texts are data: a tooltip shows them as written.
        return suggerimentoSemplice(data(indice, Qt::DisplayRole).toString());
    return {};
}

QVariant ModelloStorico::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione < 0 ||
        sezione >= NUMERO_COLONNE)
        return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
    return tradottoIn(testi().colonne[sezione], m_lingua);
}

bool ModelloStorico::canFetchMore(const QModelIndex &genitore) const
{
    // The shop's journal answers later: one page asked at a time.
    return !genitore.isValid() && !m_finito && !(m_lettore && m_lettore->inCorso());
}

void ModelloStorico::fetchMore(const QModelIndex &genitore)
{
    if (!canFetchMore(genitore))
        return;
    const qint64 primaDi = ultimoNumero();
    if (m_lettore) {
        if (primaDi <= 1) {
            m_finito = true;
            return;
        }
        m_lettore->chiedi(m_filtro, primaDi, PAGINA);
        return;
    }
    if (!m_giornale)
        return;
    const std::optional<QList<Lavoro>> pagina = m_giornale->elenco(PAGINA, primaDi, m_filtro);
    if (!pagina) {
        m_finito = true;
        m_errore = m_giornale->errore();
        emit letturaFallita(m_errore);
        return;
    }
    if (pagina->size() < PAGINA)
        m_finito = true;
    aggiungi(*pagina);
}

} // namespace vardo
