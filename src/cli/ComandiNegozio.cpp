#include "cli/Comandi.h"
#include "cli/Lavori.h"
#include "cli/Negozio.h"
#include "cli/Uscita.h"

#include "catalogue/Testo.h"
#include "common/FileImpostazioni.h"
#include "journal/GiornaleServer.h"
#include "journal/InvioGiornale.h"

#include <QCoreApplication>

namespace vardo::cli
{

std::optional<ServerGiornale> serverGiornale(const QMap<QString, QString> &opzioni, int &uscita)
{
    uscita = USCITA_OK;
    ServerGiornale s;
    const LettoreImpostazioni lettore(QCoreApplication::applicationDirPath(), fileImpostazioniUtente());
    s.conninfo = opzioni.contains(QStringLiteral("--journal-server"))
                     ? opzioni.value(QStringLiteral("--journal-server"))
                     : lettore.valore(CHIAVE_GIORNALE_SERVER);
    s.banco = lettore.valore(CHIAVE_BANCO).trimmed();
    if (s.banco.isEmpty())
        s.banco = bancoPredefinito();
    if (s.vuoto())
        return std::nullopt;
    const ServerGiornale::Verifica v = s.verifica();
    if (!v.errore.isEmpty()) {
        err() << "vardo-cli: " << testoStampabile(v.errore) << '\n';
        uscita = USCITA_CONFIGURAZIONE;
        return std::nullopt;
    }
    if (!v.avviso.isEmpty())
        err() << "vardo-cli: warning: " << testoStampabile(v.avviso) << '\n';
    return s;
}

namespace
{

bool leggi(const QStringList &args, const QStringList &flag, QMap<QString, QString> &o,
           QStringList &posizionali)
{
    const QStringList conValore{QStringLiteral("--journal"), QStringLiteral("--journal-server")};
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (flag.contains(a)) {
            if (o.contains(a))
                return false;
            o.insert(a, QString());
        } else if (conValore.contains(a)) {
            if (i + 1 >= args.size() || o.contains(a))
                return false;
            o.insert(a, args[++i]);
        } else if (a.startsWith(QLatin1String("--"))) {
            return false;
        } else {
            posizionali << a;
        }
    }
    return true;
}

int stato(const QMap<QString, QString> &o)
{
    int uscita = USCITA_OK;
    const std::optional<ServerGiornale> server = serverGiornale(o, uscita);
    if (uscita != USCITA_OK)
        return uscita;
    const FonteGiornale locale = fonteGiornale(o);
    QString errore;
    const std::optional<int> quanti =
        InvioGiornale(locale, server.value_or(ServerGiornale{})).nonInviati(errore);
    if (!quanti) {
        err() << "vardo-cli: " << testoStampabile(errore) << '\n';
        return USCITA_IO;
    }
    out() << "unsent\t" << *quanti << '\n';
    if (!server) {
        out() << "server\tnone\tno shop's journal is set (giornale_server, --journal-server)\n";
        return USCITA_OK;
    }
    out() << "counter\t" << testoStampabile(server->banco) << '\n';
    GiornaleServer g(*server);
    g.impostaAttese(0, 5000);
    if (!g.apri())
        out() << "server\t" << (g.irraggiungibile() ? "unreachable" : "refused") << '\t'
              << testoStampabile(g.errore()) << '\n';
    else if (!g.provaScrittura())
        out() << "server\trefused\t" << testoStampabile(g.errore()) << '\n';
    else
        out() << "server\tok\t" << testoStampabile(g.descrizione()) << '\n';
    return USCITA_OK;
}

int sincronizza(const QMap<QString, QString> &o)
{
    int uscita = USCITA_OK;
    const std::optional<ServerGiornale> server = serverGiornale(o, uscita);
    if (uscita != USCITA_OK)
        return uscita;
    if (!server) {
        err()
            << "vardo-cli: no shop's journal is set: giornale_server in the settings, or --journal-server\n";
        return USCITA_CONFIGURAZIONE;
    }
    InvioGiornale invio(fonteGiornale(o), *server);
    const InvioGiornale::Esito e = invio.invia(o.contains(QStringLiteral("--check")));
    out() << "sent\t" << e.inviati << '\n' << "unsent\t" << e.restanti << '\n';
    if (e.riuscito)
        return USCITA_OK;
    err() << "vardo-cli: " << testoStampabile(e.errore) << '\n';
    return e.irraggiungibile ? USCITA_IRRAGGIUNGIBILE : e.restanti > 0 ? USCITA_RIFIUTATO_SERVER : USCITA_IO;
}

} // namespace

int comandoJournal(const QStringList &args)
{
    QMap<QString, QString> o;
    QStringList posizionali;
    if (!leggi(args, {QStringLiteral("--check")}, o, posizionali) || posizionali.size() != 1)
        return uso("journal");
    const QString &azione = posizionali.first();
    if (azione == QLatin1String("server-sql")) {
        if (!o.isEmpty())
            return uso("journal");
        out() << GiornaleServer::schemaSql();
        return USCITA_OK;
    }
    if (azione == QLatin1String("status") && !o.contains(QStringLiteral("--check")))
        return stato(o);
    if (azione == QLatin1String("sync"))
        return sincronizza(o);
    return uso("journal");
}

} // namespace vardo::cli
