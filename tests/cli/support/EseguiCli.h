#pragma once

// vardo-cli run as a script runs it: its arguments, the environment each test
// adjusts, its exit status and both outputs (UTF-8).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace prova
{

struct Uscita {
    int codice = -1; // -1: it did not end, or crashed
    QString testo;
    QString errore;
};

// `ambiente` changes the inherited environment before the start.
inline Uscita eseguiCli(const QStringList &argomenti,
                        const std::function<void(QProcessEnvironment &)> &ambiente = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (ambiente)
        ambiente(env);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VARDO_CLI), argomenti);
    Uscita u;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return u;
    u.codice = p.exitCode();
    u.testo = QString::fromUtf8(p.readAllStandardOutput());
    u.errore = QString::fromUtf8(p.readAllStandardError());
    return u;
}

// The catalogue commands with the support number from `assistenza` through
// VARDO_SUPPORT_NUMBER, or with it unset.
inline Uscita eseguiConAssistenza(const QStringList &argomenti, const QString &assistenza = QString())
{
    return eseguiCli(argomenti, [&](QProcessEnvironment &env) {
        env.remove(QStringLiteral("VARDO_SUPPORT_NUMBER"));
        if (!assistenza.isEmpty())
            env.insert(QStringLiteral("VARDO_SUPPORT_NUMBER"), assistenza);
    });
}

// Kind 2 data files of these codes in `cartella`/Files, named as a remote
// reads them back ("ZV1234 TV PROVA"); false when one cannot be written.
inline bool scriviFileDatiTipo2(const QString &cartella, const QList<QByteArray> &codici)
{
    if (!QDir().mkpath(QDir(cartella).filePath(QStringLiteral("Files"))))
        return false;
    for (const QByteArray &codice : codici) {
        QFile f(QDir(cartella).filePath(QStringLiteral("Files/ZV") + QString::fromLatin1(codice) +
                                        QStringLiteral(".dat")));
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(("ZV" + codice + " TV PROVA").leftJustified(25, ' ') + QByteArray(300, '\x22')) < 0)
            return false;
    }
    return true;
}

} // namespace prova
