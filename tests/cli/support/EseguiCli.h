#pragma once

// vardo-cli run as a script runs it: its arguments, the environment each test
// adjusts, its exit status and both outputs (UTF-8).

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

} // namespace prova
