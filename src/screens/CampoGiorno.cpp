#include "screens/CampoGiorno.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace vardo
{

CampoGiorno::CampoGiorno(QWidget *genitore) : QLineEdit(genitore)
{
    // Only what a day is written with: a letter typed lands nowhere.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./\\- ]{0,10}")), this));
    setMaxLength(10);
    // The mouse's way to the calendar; the keyboard's is F4 or Alt+Down.
    QAction *apri = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(apri, &QAction::triggered, this, &CampoGiorno::apriCalendario);
    connect(this, &QLineEdit::textChanged, this, &CampoGiorno::testoCambiato);
}

QDate CampoGiorno::leggiGiorno(const QString &testo, const QDate &oggi)
{
    const QStringList parti =
        testo.trimmed().split(QRegularExpression(QStringLiteral("[./\\- ]+")), Qt::SkipEmptyParts);
    if (parti.size() < 2 || parti.size() > 3)
        return {};
    QList<int> numeri;
    for (const QString &p : parti) {
        bool ok = false;
        numeri << p.toInt(&ok);
        if (!ok)
            return {};
    }
    // 2026-05-02, as ISO writes it.
    if (parti.size() == 3 && parti[0].size() == 4)
        return QDate(numeri[0], numeri[1], numeri[2]);
    if (parti[0].size() > 2 || parti[1].size() > 2)
        return {};
    int anno = oggi.year();
    if (parti.size() == 3) {
        if (parti[2].size() == 2)
            anno = 2000 + numeri[2];
        else if (parti[2].size() == 4)
            anno = numeri[2];
        else
            return {}; // a year being typed
    }
    return QDate(anno, numeri[1], numeri[0]);
}

void CampoGiorno::impostaGiorno(const QDate &giorno)
{
    setText(giorno.isValid() ? giorno.toString(FORMATO) : QString());
}

void CampoGiorno::testoCambiato()
{
    const QString testo = text().trimmed();
    const QDate giorno = testo.isEmpty() ? QDate() : leggiGiorno(testo);
    // A text that is no day says so, and bounds nothing.
    QPalette colori;
    if (!testo.isEmpty() && !giorno.isValid())
        colori.setColor(QPalette::Text, QColor(0xC0, 0x00, 0x00));
    setPalette(colori);
    if (giorno == m_giorno)
        return;
    m_giorno = giorno;
    emit giornoCambiato(m_giorno);
}

void CampoGiorno::sposta(int giorni, int mesi)
{
    const QDate da = m_giorno.isValid() ? m_giorno : QDate::currentDate();
    impostaGiorno(m_giorno.isValid() ? da.addMonths(mesi).addDays(giorni) : da);
}

void CampoGiorno::keyPressEvent(QKeyEvent *evento)
{
    const Qt::KeyboardModifiers mod = evento->modifiers() & ~Qt::KeypadModifier;
    const int tasto = evento->key();
    if ((tasto == Qt::Key_F4 && mod == Qt::NoModifier) ||
        ((tasto == Qt::Key_Down || tasto == Qt::Key_Up) && mod == Qt::AltModifier)) {
        apriCalendario();
        return;
    }
    if (mod == Qt::NoModifier) {
        switch (tasto) {
        case Qt::Key_Delete:
            // One key back to "any".
            clear();
            return;
        case Qt::Key_Up:
            sposta(1, 0);
            return;
        case Qt::Key_Down:
            sposta(-1, 0);
            return;
        case Qt::Key_PageUp:
            sposta(0, 1);
            return;
        case Qt::Key_PageDown:
            sposta(0, -1);
            return;
        default:
            break;
        }
    }
    QLineEdit::keyPressEvent(evento);
}

void CampoGiorno::focusOutEvent(QFocusEvent *evento)
{
    // A day typed loosely is shown as every day is.
    if (m_giorno.isValid() && text() != m_giorno.toString(FORMATO))
        impostaGiorno(m_giorno);
    QLineEdit::focusOutEvent(evento);
}

QCalendarWidget *CampoGiorno::calendario() const
{
    return m_calendario && m_calendario->isVisible() ? m_calendario : nullptr;
}

void CampoGiorno::apriCalendario()
{
    if (!m_calendario) {
        m_calendario = new QCalendarWidget(this);
        m_calendario->setWindowFlags(Qt::Popup);
        m_calendario->setGridVisible(true);
        connect(m_calendario, &QCalendarWidget::activated, this, [this](QDate giorno) {
            chiudiCalendario();
            impostaGiorno(giorno);
        });
        connect(m_calendario, &QCalendarWidget::clicked, this, [this](QDate giorno) {
            chiudiCalendario();
            impostaGiorno(giorno);
        });
        m_calendario->installEventFilter(this);
        for (QWidget *figlio : m_calendario->findChildren<QWidget *>())
            figlio->installEventFilter(this);
    }
    // Its month and day names in the window's language.
    m_calendario->setLocale(locale());
    m_calendario->setSelectedDate(m_giorno.isValid() ? m_giorno : QDate::currentDate());
    m_calendario->adjustSize();
    m_calendario->move(mapToGlobal(QPoint(0, height())));
    m_calendario->show();
    m_calendario->setFocus(Qt::PopupFocusReason);
}

void CampoGiorno::chiudiCalendario()
{
    if (m_calendario)
        m_calendario->hide();
    setFocus(Qt::PopupFocusReason);
}

bool CampoGiorno::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && m_calendario && m_calendario->isVisible()) {
        auto *tasto = static_cast<QKeyEvent *>(evento);
        if (tasto->modifiers() == Qt::NoModifier) {
            if (tasto->key() == Qt::Key_Escape) {
                chiudiCalendario();
                return true;
            }
            if (tasto->key() == Qt::Key_Delete) {
                chiudiCalendario();
                clear();
                return true;
            }
        }
        // Tab leaves the calendar as it found the field, and moves on.
        if (tasto->key() == Qt::Key_Tab || tasto->key() == Qt::Key_Backtab) {
            chiudiCalendario();
            focusNextPrevChild(tasto->key() == Qt::Key_Tab && !(tasto->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QLineEdit::eventFilter(oggetto, evento);
}

} // namespace vardo
