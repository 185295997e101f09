#include "app/Applicazione.h"
#include "app/Avvio.h"
#include "app/Scala.h"
#include "app/Schermate.h"
#include "catalogue/Testo.h"
#include "common/FlussiStandard.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QProcess>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

namespace
{

// Ends the event loop once the start window has been exposed and the
// catalogue loaded: the start-up measurement times exactly that.
class UscitaDopoAvvio : public QObject
{
public:
    explicit UscitaDopoAvvio(vardo::F_Main &principale) : m_principale(principale)
    {
        // A catalogue that did not load has already ended the run, with its status.
        connect(&principale, &vardo::F_Main::attivata, this, [this](bool caricato) {
            if (!caricato)
                return;
            m_caricato = true;
            controlla();
        });
    }
    void osserva() { m_principale.windowHandle()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Expose && m_principale.windowHandle()->isExposed()) {
            m_esposta = true;
            controlla();
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    void controlla()
    {
        if (m_caricato && m_esposta)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    vardo::F_Main &m_principale;
    bool m_caricato = false;
    bool m_esposta = false;
};

} // namespace

int main(int argc, char *argv[])
{
    vardo::flussiStandardBinari();
    QApplication applicazione(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vardo"));
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parametri;
    const QCommandLineOption esci(
        QStringLiteral("esci-dopo-avvio"),
        QStringLiteral("Quit once the start window is drawn and the catalogue loaded."));
    const QCommandLineOption schermate(
        QStringLiteral("schermate"),
        QStringLiteral("Save a picture of every window into <folder>, then quit."), QStringLiteral("folder"));
    parametri.addOptions({esci, schermate});
    parametri.addHelpOption();
    parametri.process(applicazione);

    // A screen too small for the windows at the chosen scale: the program
    // runs again, drawn smaller, so that every window shows whole.
    if (!qEnvironmentVariableIsSet("VARDO_SCALA_ADATTATA")) {
        if (const QScreen *schermo = QGuiApplication::primaryScreen()) {
            const double attuale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                       ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                       : 1.0;
            const QSize fisico =
                (QSizeF(schermo->availableGeometry().size()) * schermo->devicePixelRatio()).toSize();
            if (const auto scala = vardo::scalaAdattata(fisico, schermo->devicePixelRatio(), attuale)) {
                QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
                ambiente.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(*scala, 'f', 3));
                ambiente.insert(QStringLiteral("VARDO_SCALA_ADATTATA"), QStringLiteral("1"));
                QProcess programma;
                programma.setProcessEnvironment(ambiente);
                programma.setProcessChannelMode(QProcess::ForwardedChannels);
                programma.setInputChannelMode(QProcess::ForwardedInputChannel);
                programma.start(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
                if (programma.waitForStarted()) {
                    programma.waitForFinished(-1);
                    return programma.exitStatus() == QProcess::NormalExit ? programma.exitCode() : 1;
                }
            }
        }
    }

    vardo::Applicazione programma;
    vardo::F_Main &principale = programma.principale();

    // An unattended run (screenshots, the start-up measurement) has nobody to
    // answer a message box, and may have no screen to show it on: a message
    // goes to standard error instead, and a start that fails (a catalogue that
    // cannot be read) ends the run with a non-zero status.
    if (parametri.isSet(schermate) || parametri.isSet(esci)) {
        programma.contesto().osservaMessaggi = [](const QString &testo, const QString &) {
            QTextStream errore(stderr);
            for (const QString &riga : testo.split(u'\n'))
                errore << "vardo: " << vardo::testoStampabile(riga) << '\n';
        };
    }

    UscitaDopoAvvio uscita(principale);
    if (parametri.isSet(schermate)) {
        const QString cartella = parametri.value(schermate);
        QObject::connect(&principale, &vardo::F_Main::attivata, &principale, [&programma, cartella](bool ok) {
            if (ok)
                QCoreApplication::exit(vardo::Salva_Schermate(programma, cartella) ? 0 : 1);
        });
    }

    programma.avvia();
    if (parametri.isSet(esci))
        uscita.osserva();
    return QApplication::exec();
}
