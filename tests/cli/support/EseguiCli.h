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

} // namespace prova
