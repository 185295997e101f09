#include "cli/FileUscita.h"

#include "common/Traduzione.h"

#include "catalogue/Testo.h"
#include "common/NomeDispositivo.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace vardo::cli
{

namespace
{

// Why a write failed: the device's own words when it has some, else the
// system's for errno (a full disk reported only when the file is closed leaves
// QSaveFile with nothing but "Unknown error").
QString causaScrittura(const QFileDevice &file, int numeroErrore)
{
    const QString testo = file.errorString();
    if (!testo.isEmpty() && testo != QFile().errorString())
        return testo;
    if (numeroErrore != 0)
        return QString::fromLocal8Bit(std::strerror(numeroErrore));
    return testo;
}

} // namespace

bool destinazioneAccettabile(const QString &percorso, QString &errore)
{
    const QFileInfo info(percorso);
    if (((info.exists() || info.isSymLink()) && !info.isFile()) || nomeDiDispositivo(percorso)) {
        errore =
            tradotto(QT_TRANSLATE_NOOP("vardo", "%1 esiste e non è un file normale: non viene sostituito"))
                .arg(testoStampabile(percorso));
        return false;
    }
    return true;
}

bool scriviFile(const QString &percorso, const QByteArray &dati, QString &errore)
{
    QSaveFile file(percorso);
    const auto fallito = [&](int numeroErrore) {
        errore = tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile scrivere %1: %2"))
                     .arg(testoStampabile(percorso), causaScrittura(file, numeroErrore));
        file.cancelWriting();
        return false;
    };
    // Unbuffered, so that a failed write is seen, with its cause, where it
    // happens.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fallito(errno);
    errno = 0;
    if (file.write(dati) != dati.size())
        return fallito(errno);
    errno = 0;
    if (!file.commit())
        return fallito(errno);
    return true;
}

} // namespace vardo::cli
