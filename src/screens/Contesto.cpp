#include "screens/Contesto.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace vardo
{

QString Contesto::percorso(const QString &nome) const
{
    // An absolute name comes back unchanged, and the file need not exist.
    return QDir(cartellaProgramma).filePath(nome);
}

void Contesto::messaggio(QWidget *padre, const QString &testo, const QString &titolo, TipoMessaggio tipo)
{
    // The observer gets the text as passed and never learns the kind of message.
    if (osservaMessaggi) {
        osservaMessaggi(testo, titolo);
        return;
    }
    // Only the default kind is raised, so an Errore titled ATTENZIONE keeps its critical icon.
    if (tipo == TipoMessaggio::Informazione && titolo == QLatin1String("ATTENZIONE"))
        tipo = TipoMessaggio::Avviso;
    const QMessageBox::Icon icona = tipo == TipoMessaggio::Errore   ? QMessageBox::Critical
                                    : tipo == TipoMessaggio::Avviso ? QMessageBox::Warning
                                                                    : QMessageBox::Information;
    if (!padre)
        padre = QApplication::activeWindow();
    // A parent makes it a dialog of that window: over it, centred, and
    // closed by Esc as by its OK.
    QMessageBox scatola(icona, titolo, testo, QMessageBox::Ok, padre ? padre->window() : nullptr);
    // Messages carry file names, settings and catalogue texts: never markup.
    scatola.setTextFormat(Qt::PlainText);
    scatola.exec();
}

bool Contesto::conferma(QWidget *padre, const QString &testo, const QString &titolo)
{
    // The title is not passed on; the answer is returned as the user's.
    if (rispondiDomanda)
        return rispondiDomanda(testo);
    if (!padre)
        padre = QApplication::activeWindow();
    QMessageBox scatola(QMessageBox::Question, titolo, testo, QMessageBox::Yes | QMessageBox::No,
                        padre ? padre->window() : nullptr);
    scatola.setTextFormat(Qt::PlainText);
    scatola.setDefaultButton(QMessageBox::No);
    scatola.setEscapeButton(QMessageBox::No);
    return scatola.exec() == QMessageBox::Yes;
}

QUrl Contesto::indirizzoCompleto(const QString &indirizzo)
{
    // Blanks alone count as empty and give an empty QUrl, which apriIndirizzo takes as nothing to
    // open.
    const QString pulito = indirizzo.trimmed();
    if (pulito.isEmpty())
        return {};
    // "host:8080/path" would parse as a scheme "host": only "scheme://" counts.
    static const QRegularExpression conSchema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (conSchema.match(pulito).hasMatch())
        return QUrl(pulito);
    // With the prefix, "host:8080/path" parses as host "host", port 8080 and path "/path".
    return QUrl(QStringLiteral("http://") + pulito);
}

void Contesto::apriIndirizzo(const QString &indirizzo)
{
    const QUrl url = indirizzoCompleto(indirizzo);
    // This must precede the check below, which would answer an empty setting with a refusal
    // message.
    if (url.isEmpty())
        return;
    // A settings file is not trusted with the desktop's other handlers (file:,
    // smb:, a custom scheme that starts a program): web pages only.
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty()) {
        messaggio(nullptr, messaggioIndirizzoRifiutato(indirizzo.trimmed()), TITOLO_APPLICAZIONE,
                  TipoMessaggio::Avviso);
        return;
    }
    apri(url);
}

QString Contesto::messaggioIndirizzoRifiutato(const QString &indirizzo)
{
    return tradotto(
               QT_TRANSLATE_NOOP(
                   "vardo",
                   "L'indirizzo \"%1\" non è stato aperto: si aprono solo indirizzi web (http o https)."))
        .arg(indirizzo);
}

void Contesto::apriDocumento(const QString &percorsoFile, QWidget *padre)
{
    // Skips apriIndirizzo, whose check would refuse a file: address.
    apri(QUrl::fromLocalFile(percorsoFile), padre);
}

QString Contesto::messaggioNonAperto(const QString &cosa, Lingua lingua)
{
    return tradottoIn(QT_TRANSLATE_NOOP(
                          "vardo", "Impossibile aprire \"%1\": nel sistema non c'è un programma che lo apra "
                                   "(per esempio un browser web)."),
                      lingua)
        .arg(cosa);
}

void Contesto::apri(const QUrl &indirizzo, QWidget *padre)
{
    if (osservaApertura) {
        osservaApertura(indirizzo);
        return;
    }
    const QString cosa =
        indirizzo.isLocalFile() ? QDir::toNativeSeparators(indirizzo.toLocalFile()) : indirizzo.toString();
    // The opener may fail after the window has been destroyed; the pointer is then null and
    // messaggio turns to the active window.
    QPointer<QWidget> finestra = padre;
    const auto nonAperto = [this, finestra, cosa] {
        messaggio(finestra, messaggioNonAperto(cosa, lingua), TITOLO_APPLICAZIONE, TipoMessaggio::Avviso);
    };
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt hands the address to xdg-open and forgets it: a desktop without a
    // browser would only print to the terminal. The opener runs here instead,
    // without waiting for it, and a failure is told to the user.
    const QString apritore = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (apritore.isEmpty()) {
        nonAperto();
        return;
    }
    // The application owns the process until one of the two handlers below deletes it. Both are
    // connected before start(), so that an immediate failure is not missed.
    auto *processo = new QProcess(qApp);
    processo->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(processo, &QProcess::finished, processo,
                     [processo, nonAperto](int codice, QProcess::ExitStatus stato) {
                         processo->deleteLater();
                         if (stato != QProcess::NormalExit || codice != 0)
                             nonAperto();
                     });
    // A process that never started emits no finished signal, so it is cleaned up and reported
    // here. A crash does emit it, and is left to the handler above so that the user sees one
    // message.
    QObject::connect(processo, &QProcess::errorOccurred, processo,
                     [processo, nonAperto](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart) {
                             processo->deleteLater();
                             nonAperto();
                         }
                     });
    // The address travels as a single percent-encoded argument, with no shell to split it.
    processo->start(apritore, {QString::fromUtf8(indirizzo.toEncoded())});
#else
    if (!QDesktopServices::openUrl(indirizzo))
        nonAperto();
#endif
}

void Contesto::terminaProgramma(int codice)
{
    if (comandoInCorso) {
        // The first request wins: after terminaProgramma(0), a terminaProgramma(1) during the same
        // command leaves 0 stored.
        if (!fineRimandata)
            fineRimandata = codice;
        return;
    }
    if (osservaFine) {
        osservaFine(codice);
        return;
    }
    QCoreApplication::exit(codice);
}

} // namespace vardo
