#include "screens/Contesto.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QRegularExpression>

namespace vardo
{

QString Contesto::percorso(const QString &nome) const
{
    return QDir(cartellaProgramma).filePath(nome);
}

void Contesto::messaggio(QWidget *padre, const QString &testo, const QString &titolo)
{
    if (osservaMessaggi) {
        osservaMessaggi(testo, titolo);
        return;
    }
    QMessageBox scatola(QMessageBox::NoIcon, titolo, testo, QMessageBox::Ok, padre);
    // Messages quote catalogue and settings texts.
    scatola.setTextFormat(Qt::PlainText);
    scatola.exec();
}

QUrl Contesto::indirizzoCompleto(const QString &indirizzo)
{
    const QString pulito = indirizzo.trimmed();
    if (pulito.isEmpty())
        return {};
    // "host:8080/path" would parse as a scheme "host": only "scheme://" counts.
    static const QRegularExpression conSchema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (conSchema.match(pulito).hasMatch())
        return QUrl(pulito);
    return QUrl(QStringLiteral("http://") + pulito);
}

void Contesto::apriIndirizzo(const QString &indirizzo)
{
    const QUrl url = indirizzoCompleto(indirizzo);
    if (url.isValid() && !url.isEmpty())
        apri(url);
}

void Contesto::apriDocumento(const QString &percorsoFile)
{
    apri(QUrl::fromLocalFile(percorsoFile));
}

void Contesto::apri(const QUrl &indirizzo)
{
    if (osservaApertura) {
        osservaApertura(indirizzo);
        return;
    }
    // The outcome is not reported: a missing browser only leaves the page unseen.
    QDesktopServices::openUrl(indirizzo);
}

void Contesto::terminaProgramma(int codice)
{
    if (osservaFine) {
        osservaFine(codice);
        return;
    }
    QCoreApplication::exit(codice);
}

} // namespace vardo
