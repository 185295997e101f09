#include "screens/SalvaPdf.h"

#include "common/FileImpostazioni.h"
#include "screens/Contesto.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace vardo
{

namespace
{

const QString CHIAVE_CARTELLA = QStringLiteral("cartella_pdf");

} // namespace

QString fileRicordi(const Contesto &contesto)
{
    const QString utente = contesto.fileUtente.isEmpty() ? fileImpostazioniUtente() : contesto.fileUtente;
    return QFileInfo(utente).dir().filePath(QStringLiteral("ricordi.ini"));
}

QString cartellaPdf(const Contesto &contesto)
{
    // Read only from a regular file: anything else there reads as nothing.
    if (const std::unique_ptr<QSettings> ricordi = fileIni(fileRicordi(contesto))) {
        const QString ultima = ricordi->value(CHIAVE_CARTELLA).toString();
        if (!ultima.isEmpty() && QFileInfo(ultima).isDir())
            return ultima;
    }
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documenti.isEmpty() && QFileInfo(documenti).isDir())
        return documenti;
    return QDir::homePath();
}

void ricordaCartellaPdf(const Contesto &contesto, const QString &file)
{
    const QString percorso = fileRicordi(contesto);
    const QFileInfo info(percorso);
    // Only into a file of its own making: nothing else is written over.
    if ((info.exists() || info.isSymLink()) && !(info.isFile() && !info.isSymLink()))
        return;
    if (!QDir().mkpath(info.path()))
        return;
    QSettings ricordi(percorso, QSettings::IniFormat);
    ricordi.setValue(CHIAVE_CARTELLA, QFileInfo(file).absolutePath());
    ricordi.sync();
}

QString scegliFilePdf(Contesto &contesto, QWidget *padre, const QString &titolo, const QString &nomeProposto)
{
    const QString proposto = QDir(cartellaPdf(contesto)).filePath(nomeProposto);
    if (contesto.scegliFile)
        return contesto.scegliFile(proposto);
    return QFileDialog::getSaveFileName(padre, titolo, proposto, QStringLiteral("PDF (*.pdf)"));
}

bool scriviPdf(const QString &percorso, const QByteArray &pdf)
{
    const QFileInfo info(percorso);
    if ((info.exists() || info.isSymLink()) && !info.isFile())
        return false;
    QSaveFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit();
}

} // namespace vardo
