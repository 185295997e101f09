#pragma once

// A PostgreSQL cluster of the test's own: initdb in a scratch folder, pg_ctl
// on a Unix socket and a loopback port with TLS (a CA made with openssl), the
// shop's schema from the program's own SQL, and login roles with their
// passwords in a libpq password file, as the shop's guide sets them up.
//
// initdb and the server refuse to run as root: run as root (CI), the cluster
// belongs to the postgres user the Debian package creates (else nobody), and
// the commands that touch its files run through runuser.

#include "journal/GiornaleServer.h"

#include <QSqlDatabase>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace prova
{

inline QString binari()
{
    return QStringLiteral("/usr/lib/postgresql/15/bin/");
}

// A socket on the loopback that takes connections and never answers: the
// kernel completes each handshake into the backlog, nothing ever reads.
struct BucoNero {
    int fd = -1;
    quint16 porta = 0;
    BucoNero()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(fd, 16);
        socklen_t n = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &n);
        porta = ntohs(a.sin_port);
    }
    ~BucoNero() { ::close(fd); }
    BucoNero(const BucoNero &) = delete;
    BucoNero &operator=(const BucoNero &) = delete;
};

class ServerPostgres
{
public:
    // Why the cluster cannot be made here; empty when it can.
    static QString mancante()
    {
        for (const char *p : {"initdb", "pg_ctl", "psql", "pg_dump"})
            if (!QFileInfo(binari() + QLatin1String(p)).isExecutable())
                return QStringLiteral(
                    "PostgreSQL 15 is not installed (scripts/install-deps installs postgresql)");
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            return QStringLiteral("openssl is not installed");
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            return QStringLiteral("Qt's PostgreSQL driver is not installed (libqt6sql6-psql)");
        return {};
    }

    bool avvia()
    {
        if (!m_dir.isValid())
            return false;
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther);
        porta = BucoNero().porta; // a port free now, closed again
        const QString d = m_dir.path();
        QDir().mkpath(d + QStringLiteral("/run"));
        // The test CA and the server's certificate for localhost.
        if (!esegui(QStringLiteral("openssl"),
                    {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-keyout", d + "/ca.key", "-out", d + "/ca.crt", "-days", "2", "-subj",
                     "/CN=vardo test CA"}) ||
            !esegui(QStringLiteral("openssl"),
                    {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                     d + "/server.key", "-out", d + "/server.csr", "-subj", "/CN=localhost"}))
            return false;
        QFile ext(d + QStringLiteral("/ext.cnf"));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n");
        ext.close();
        if (!esegui(QStringLiteral("openssl"),
                    {"x509", "-req", "-in", d + "/server.csr", "-CA", d + "/ca.crt", "-CAkey", d + "/ca.key",
                     "-CAcreateserial", "-out", d + "/server.crt", "-days", "2", "-extfile", d + "/ext.cnf"}))
            return false;
        QFile::setPermissions(d + QStringLiteral("/server.key"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (geteuid() == 0) {
            m_utente = utenteServer();
            if (!esegui(QStringLiteral("chown"), {"-R", m_utente, d}))
                return false;
            esegui(QStringLiteral("chown"), {"root", d + "/ca.key"});
        }
        if (!comeServer(QStringLiteral("initdb"),
                        {"-D", d + "/data", "-U", "amministratore", "--auth-local=trust",
                         "--auth-host=scram-sha-256", "--no-sync", "-E", "UTF8"}))
            return false;
        QFile hba(d + QStringLiteral("/data/pg_hba.conf"));
        hba.open(QIODevice::WriteOnly | QIODevice::Truncate);
        hba.write("local all all trust\n"
                  "hostssl all all 127.0.0.1/32 scram-sha-256\n"
                  "host all all 127.0.0.1/32 reject\n");
        hba.close();
        if (!m_utente.isEmpty())
            esegui(QStringLiteral("chown"), {m_utente, d + "/data/pg_hba.conf"});
        if (!inizia())
            return false;
        if (!psql({"-d", "postgres", "-c", "CREATE DATABASE negozio"}))
            return false;
        // The schema as the administrator runs it.
        if (!psqlTesto(vardo::GiornaleServer::schemaSql()))
            return false;
        m_passfile = d + QStringLiteral("/pgpass");
        return true;
    }

    bool inizia()
    {
        const QString d = m_dir.path();
        const QString opzioni =
            QStringLiteral(
                "-p %1 -k %2/run -c listen_addresses=127.0.0.1 -c ssl=on -c ssl_cert_file=%2/server.crt "
                "-c ssl_key_file=%2/server.key -c fsync=off -c max_connections=60")
                .arg(porta)
                .arg(d);
        if (comeServer(QStringLiteral("pg_ctl"),
                       {"-D", d + "/data", "-l", d + "/log", "-w", "-t", "60", "-o", opzioni, "start"}))
            return true;
        QFile log(d + QStringLiteral("/log"));
        log.open(QIODevice::ReadOnly);
        ultimoErrore += QString::fromUtf8(log.readAll().right(2000));
        return false;
    }
    bool ferma(const char *modo = "immediate")
    {
        return comeServer(QStringLiteral("pg_ctl"), {"-D", m_dir.path() + "/data", "-m", modo, "-w", "stop"});
    }

    ~ServerPostgres() { ferma(); }

    // A counter's login role, granted the counters' group unless not.
    bool banco(const QString &nome, bool gruppo = true)
    {
        const QString password = QStringLiteral("pw-") + nome;
        if (!psql(
                {"-c", QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD '%2' %3")
                           .arg(nome, password, gruppo ? QStringLiteral("IN ROLE vardo_banco") : QString())}))
            return false;
        QFile f(m_passfile);
        f.open(QIODevice::Append);
        f.write(QStringLiteral("localhost:%1:negozio:%2:%3\n").arg(porta).arg(nome, password).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return true;
    }

    // What a counter's settings hold: TLS checked against the test CA, the
    // password in the password file.
    vardo::ServerGiornale server(const QString &banco) const
    {
        return {
            QStringLiteral("host=localhost port=%1 dbname=negozio sslmode=verify-full sslrootcert=%2/ca.crt "
                           "passfile=%3 connect_timeout=5")
                .arg(porta)
                .arg(m_dir.path(), m_passfile),
            banco};
    }

    bool psql(QStringList args, QString *uscita = nullptr)
    {
        args = QStringList{"-X", "-q",
                           "-A", "-t",
                           "-v", "ON_ERROR_STOP=1",
                           "-h", m_dir.path() + "/run",
                           "-p", QString::number(porta),
                           "-U", "amministratore"} +
               (args.contains(QStringLiteral("-d")) ? QStringList() : QStringList{"-d", "negozio"}) + args;
        return esegui(binari() + QStringLiteral("psql"), args, uscita);
    }
    bool psqlTesto(const QString &sql)
    {
        QFile f(m_dir.path() + QStringLiteral("/comando.sql"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(sql.toUtf8());
        f.close();
        return psql({"-f", f.fileName()});
    }
    QString valore(const QString &sql)
    {
        QString uscita;
        psql({"-c", sql}, &uscita);
        return uscita.trimmed();
    }

    bool dump(const QString &file)
    {
        return esegui(binari() + QStringLiteral("pg_dump"),
                      {"-h", m_dir.path() + "/run", "-p", QString::number(porta), "-U", "amministratore",
                       "-Fc", "-f", file, "negozio"});
    }
    bool ripristina(const QString &file)
    {
        return psql({"-d", "postgres", "-c", "DROP DATABASE negozio WITH (FORCE)"}) &&
               psql({"-d", "postgres", "-c", "CREATE DATABASE negozio"}) &&
               esegui(binari() + QStringLiteral("pg_restore"),
                      {"-h", m_dir.path() + "/run", "-p", QString::number(porta), "-U", "amministratore",
                       "-d", "negozio", file});
    }

    QString cartella() const { return m_dir.path(); }
    QString passfile() const { return m_passfile; }
    quint16 porta = 0;
    QString ultimoErrore;

private:
    static QString utenteServer()
    {
        QProcess p;
        p.start(QStringLiteral("id"), {QStringLiteral("-u"), QStringLiteral("postgres")});
        p.waitForFinished();
        return p.exitCode() == 0 ? QStringLiteral("postgres") : QStringLiteral("nobody");
    }
    bool comeServer(const QString &programma, const QStringList &args)
    {
        if (m_utente.isEmpty())
            return esegui(binari() + programma, args);
        return esegui(QStringLiteral("runuser"),
                      QStringList{"-u", m_utente, "--", binari() + programma} + args);
    }
    bool esegui(const QString &programma, const QStringList &args, QString *uscita = nullptr)
    {
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        // The cluster's locale and messages are the same whatever the test
        // runs under (a locale the machine may not have).
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.remove(QStringLiteral("LANGUAGE"));
        p.setProcessEnvironment(env);
        p.start(programma, args);
        if (!p.waitForFinished(120000)) {
            ultimoErrore = programma + QStringLiteral(" did not finish");
            p.kill();
            p.waitForFinished();
            return false;
        }
        if (uscita)
            *uscita = QString::fromUtf8(p.readAllStandardOutput());
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ultimoErrore = programma + u' ' + args.join(u' ') + QStringLiteral(": ") +
                           QString::fromUtf8(p.readAllStandardError());
            return false;
        }
        return true;
    }

    QTemporaryDir m_dir;
    QString m_utente;
    QString m_passfile;
};

} // namespace prova
