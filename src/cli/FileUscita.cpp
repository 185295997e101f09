#include "cli/FileUscita.h"

#include <QFileInfo>
#include <QSaveFile>

namespace vardo::cli
{

bool destinazioneAccettabile(const QString &percorso, QString &errore)
{
    const QFileInfo info(percorso);
    if ((info.exists() || info.isSymLink()) && !info.isFile()) {
        errore = QStringLiteral("%1 exists and is not a regular file; it is not replaced").arg(percorso);
        return false;
    }
    return true;
}

bool scriviFile(const QString &percorso, const QByteArray &dati, QString &errore)
{
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) {
        errore = QStringLiteral("cannot write %1: %2").arg(percorso, file.errorString());
        return false;
    }
    if (file.write(dati) != dati.size() || !file.commit()) {
        errore = QStringLiteral("cannot write %1: %2").arg(percorso, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace vardo::cli
