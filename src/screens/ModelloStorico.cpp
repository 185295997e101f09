#include "screens/ModelloStorico.h"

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
    {"Data e ora", "Marca", "Modello", "Tipo", "Sezioni scritte", "Esito", "Verifica"},
    {"\xE2\x80\x94", "verificato", "NON verificato", "non verificabile"},
    "lavoro non leggibile (giornale danneggiato)",
};
constexpr Testi INGLESE = {
    {"Date and time", "Brand", "Model", "Kind", "Sections written", "Result", "Verification"},
    {"\xE2\x80\x94", "verified", "NOT verified", "could not verify"},
    "job that cannot be read (damaged journal)",
};

// The longest a text of the list may be; the tooltip shows the same.
constexpr qsizetype MASSIMO_CELLA = 200;

const Testi &testi(Lingua lingua)
{
    return lingua == Lingua::Italiano ? ITALIANO : INGLESE;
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
            return indice.column() == Marca ? QString::fromUtf8(testi(m_lingua).illeggibile)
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
            return tradottoTesto(messaggiEsito(l.esito)) +
                   (l.diverse.isEmpty()
                        ? QString()
                        : QStringLiteral(" (") +
                              rigaScheda(l.diverse.join(QStringLiteral(", ")), MASSIMO_CELLA) + u')');
        case Verifica:
            return QString::fromUtf8(testi(m_lingua).verifiche[indiceVerifica(l.verifica)]);
        }
    }
    if (ruolo == Qt::ToolTipRole && (indice.column() == Marca || indice.column() == Modello ||
                                     indice.column() == Sezioni || indice.column() == Esito))
        // The journal's texts are data: a tooltip shows them as written.
        return suggerimentoSemplice(data(indice, Qt::DisplayRole).toString());
    return {};
}

QVariant ModelloStorico::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione < 0 ||
        sezione >= NUMERO_COLONNE)
        return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
    return QString::fromUtf8(testi(m_lingua).colonne[sezione]);
}

bool ModelloStorico::canFetchMore(const QModelIndex &genitore) const
{
    return !genitore.isValid() && !m_finito;
}

void ModelloStorico::fetchMore(const QModelIndex &genitore)
{
    if (genitore.isValid() || m_finito || !m_giornale)
        return;
    // Below the lowest number fetched (a damaged record may have none).
    qint64 primaDi = 0;
    for (qsizetype i = m_lavori.size() - 1; i >= 0 && primaDi == 0; --i)
        if (m_lavori[i].id > 0)
            primaDi = m_lavori[i].id;
    const std::optional<QList<Lavoro>> pagina = m_giornale->elenco(PAGINA, primaDi, m_filtro);
    if (!pagina) {
        m_finito = true;
        m_errore = m_giornale->errore();
        emit letturaFallita(m_errore);
        return;
    }
    if (pagina->size() < PAGINA)
        m_finito = true;
    if (pagina->isEmpty())
        return;
    beginInsertRows(QModelIndex(), int(m_lavori.size()), int(m_lavori.size() + pagina->size()) - 1);
    m_lavori.append(*pagina);
    endInsertRows();
}

} // namespace vardo
