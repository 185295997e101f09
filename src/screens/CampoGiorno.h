#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace vardo
{

// A day typed or picked, or none ("any": the field is empty and shows the
// window's word for it). A text field, so that Tab always moves on and what
// is typed is what shows:
// - digits and separators are typed: 2/5/2026, 02.05.26, 2-5 (this year),
//   2026-05-02; a text that is no day is shown in red and bounds nothing;
// - F4 or Alt+Down opens a calendar: arrows, Page Up/Down, Enter picks,
//   Esc leaves it as it was, Delete empties the field;
// - Delete empties the field (back to "any"); Backspace edits the text;
// - Up/Down move by a day, Page Up/Down by a month (from today when empty).
class CampoGiorno : public QLineEdit
{
    Q_OBJECT
public:
    explicit CampoGiorno(QWidget *genitore = nullptr);

    // The day shown; null when the field is empty or holds no day.
    QDate giorno() const { return m_giorno; }
    // Shows that day (null: empty).
    void impostaGiorno(const QDate &giorno);
    // Empty, or a day.
    bool valido() const { return text().trimmed().isEmpty() || m_giorno.isValid(); }

    void apriCalendario();
    // The calendar while it is open; nullptr otherwise.
    QCalendarWidget *calendario() const;

    // The day a typed text stands for; null when it is none. A year of two
    // digits is of this century; a missing year is this one.
    static QDate leggiGiorno(const QString &testo, const QDate &oggi = QDate::currentDate());

    static inline const QString FORMATO = QStringLiteral("dd/MM/yyyy");

signals:
    // The day changed (null: no day), typed, picked or stepped.
    void giornoCambiato(const QDate &giorno);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void testoCambiato();
    void sposta(int giorni, int mesi);
    void chiudiCalendario();

    QDate m_giorno;
    QCalendarWidget *m_calendario = nullptr;
};

} // namespace vardo
