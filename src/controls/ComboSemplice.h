#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace vardo
{

// An edit field over an always-open list, each line carrying a number. Typing
// selects the first line that starts with the text (ignoring case), or none;
// clicking a line puts it into the field.
class ComboSemplice : public QWidget
{
    Q_OBJECT
public:
    explicit ComboSemplice(QWidget *padre = nullptr);

    void aggiungi(const QString &testo, qint32 numero);
    void svuotaElenco();
    int conteggio() const;
    QString testoRiga(int riga) const;
    qint32 numero(int riga) const;

    // The text of the field.
    QString text() const;
    // Sets the field; like typing it, this selects the matching line or none.
    void setText(const QString &testo);

    // Selected line, -1 when none.
    int listIndex() const;
    // Selects a line and puts it into the field; -1 clears the selection.
    void setListIndex(int riga);

    QLineEdit *campo() const { return m_campo; }
    QListWidget *elenco() const { return m_elenco; }

signals:
    void clicRiga(int riga);
    void doppioClicRiga(int riga);

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void seguiTesto(const QString &testo);

    QLineEdit *m_campo = nullptr;
    QListWidget *m_elenco = nullptr;
};

} // namespace vardo
