// The yardstick for the program's start-up: a Qt Widgets program that shows
// one window and quits as soon as that window is exposed.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWindow>

namespace
{
class UscitaAllEsposizione : public QObject
{
protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Expose && static_cast<QWindow *>(oggetto)->isExposed())
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(oggetto, evento);
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication applicazione(argc, argv);
    QLabel etichetta(QStringLiteral("VARDO"));
    etichetta.resize(727, 571);
    UscitaAllEsposizione uscita;
    etichetta.show();
    etichetta.windowHandle()->installEventFilter(&uscita);
    return QApplication::exec();
}
