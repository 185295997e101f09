/*
 * Keeps an edit field and the list below it in step, in both directions. Typed text goes through
 * seguiTesto, which selects a matching line and leaves the field alone; a click or a chosen index
 * goes through setListIndex, which selects a line and copies its text up into the field. Both
 * block the list's signals while they change the selection, so that the currentRowChanged handler
 * does not answer their own changes.
 */
#include "controls/ComboSemplice.h"

#include "controls/TestoIntero.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace vardo
{

ComboSemplice::ComboSemplice(QWidget *padre) : QWidget(padre)
{
    m_campo = new QLineEdit(this);
    m_elenco = new QListWidget(this);
    m_elenco->setSelectionMode(QAbstractItemView::SingleSelection);
    m_elenco->setUniformItemSizes(true);
    mostraTestoIntero(m_elenco);

    // textEdited comes from typing but not from QLineEdit::setText, so filling the field from a
    // line does not start a new search.
    connect(m_campo, &QLineEdit::textEdited, this, &ComboSemplice::seguiTesto);
    connect(m_elenco, &QListWidget::itemClicked, this, [this](QListWidgetItem *voce) {
        const int riga = m_elenco->row(voce);
        setListIndex(riga);
        emit clicRiga(riga);
    });
    connect(m_elenco, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *voce) {
        const int riga = m_elenco->row(voce);
        setListIndex(riga);
        emit doppioClicRiga(riga);
    });
    // Moving through the list with the keyboard keeps the field in step.
    connect(m_elenco, &QListWidget::currentRowChanged, this, [this](int riga) {
        // A row can be current without being selected, for example when the list gains the focus;
        // the typed text then stays.
        if (riga >= 0 && m_elenco->item(riga)->isSelected())
            m_campo->setText(m_elenco->item(riga)->text());
    });
}

void ComboSemplice::aggiungi(const QString &testo, qint32 numero)
{
    auto *voce = new QListWidgetItem(testo);
    voce->setData(Qt::UserRole, numero);
    m_elenco->addItem(voce);
}

void ComboSemplice::svuotaElenco()
{
    m_elenco->clear();
}
int ComboSemplice::conteggio() const
{
    return m_elenco->count();
}

QString ComboSemplice::testoRiga(int riga) const
{
    const QListWidgetItem *voce = m_elenco->item(riga);
    return voce ? voce->text() : QString();
}

qint32 ComboSemplice::numero(int riga) const
{
    // A row outside the list, such as -1, gives 0, which a line may also carry as its own number.
    const QListWidgetItem *voce = m_elenco->item(riga);
    return voce ? voce->data(Qt::UserRole).toInt() : 0;
}

QString ComboSemplice::text() const
{
    return m_campo->text();
}

void ComboSemplice::setText(const QString &testo)
{
    m_campo->setText(testo);
    seguiTesto(testo);
}

int ComboSemplice::listIndex() const
{
    const QList<QListWidgetItem *> scelte = m_elenco->selectedItems();
    return scelte.isEmpty() ? -1 : m_elenco->row(scelte.first());
}

void ComboSemplice::setListIndex(int riga)
{
    const QSignalBlocker blocco(m_elenco);
    m_elenco->clearSelection();
    if (riga < 0 || riga >= m_elenco->count()) {
        m_elenco->setCurrentRow(-1, QItemSelectionModel::Clear);
        return;
    }
    m_elenco->setCurrentRow(riga, QItemSelectionModel::ClearAndSelect);
    m_elenco->scrollToItem(m_elenco->item(riga));
    m_campo->setText(m_elenco->item(riga)->text());
}

void ComboSemplice::seguiTesto(const QString &testo)
{
    // Without the blocker, typing "b" would select "Beta" and the handler would write the whole
    // word over what is being typed.
    const QSignalBlocker blocco(m_elenco);
    m_elenco->clearSelection();
    m_elenco->setCurrentRow(-1, QItemSelectionModel::Clear);
    if (testo.isEmpty())
        return;
    for (int riga = 0; riga < m_elenco->count(); ++riga) {
        if (m_elenco->item(riga)->text().startsWith(testo, Qt::CaseInsensitive)) {
            m_elenco->setCurrentRow(riga, QItemSelectionModel::ClearAndSelect);
            m_elenco->scrollToItem(m_elenco->item(riga));
            return;
        }
    }
}

void ComboSemplice::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    const int altezzaCampo = m_campo->sizeHint().height();
    m_campo->setGeometry(0, 0, width(), altezzaCampo);
    // A widget shorter than its field, say 20 against 24, leaves the list 0 high instead of -4.
    m_elenco->setGeometry(0, altezzaCampo, width(), std::max(0, height() - altezzaCampo));
}

} // namespace vardo
