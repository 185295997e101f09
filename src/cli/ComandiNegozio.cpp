#include "cli/Comandi.h"
#include "cli/Lavori.h"
#include "cli/Negozio.h"
#include "cli/Uscita.h"
#include "common/Traduzione.h"

#include "catalogue/Testo.h"
#include "common/FileImpostazioni.h"
#include "journal/GiornaleServer.h"
#include "journal/InvioGiornale.h"

#include <QCoreApplication>
#include <functional>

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
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo", "avviso: %1")).arg(testoStampabile(v.avviso)) << '\n';
    return s;
}

std::unique_ptr<Giornale> giornaleDelNegozio(const QMap<QString, QString> &opzioni, int &uscita,
                                             QString &banco, bool soloServer)
{
    uscita = USCITA_OK;
    if (!soloServer && opzioni.contains(QStringLiteral("--journal")) &&
        !opzioni.contains(QStringLiteral("--journal-server")))
        return nullptr;
    const std::optional<ServerGiornale> server = serverGiornale(opzioni, uscita);
    if (!server) {
        if (soloServer && uscita == USCITA_OK) {
            err() << "vardo-cli: "
                  << tradotto(QT_TRANSLATE_NOOP("vardo",
                                                "nessun giornale del negozio impostato: "
                                                "giornale_server nelle impostazioni, o --journal-server"))
                  << '\n';
            uscita = USCITA_CONFIGURAZIONE;
        }
        return nullptr;
    }
    banco = server->banco;
    auto g = std::make_unique<GiornaleServer>(*server);
    g->impostaAttese(0, 10000);
    if (g->apriInLettura() == Giornale::Lettura::Pronto) {
        // The numbers listed are the server's; restore, sheet and show take
        // this counter's own, or the uid every journal shares.
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo",
                                            "si legge il giornale del negozio %1: i suoi numeri di "
                                            "lavoro sono del negozio; restore, sheet e history show "
                                            "prendono i numeri di questo banco o l'UID di un lavoro"))
                     .arg(testoStampabile(server->descrizione()))
              << '\n';
        return g;
    }
    if (soloServer) {
        err() << "vardo-cli: " << testoStampabile(g->errore()) << '\n';
        uscita = g->irraggiungibile() ? USCITA_IRRAGGIUNGIBILE : USCITA_RIFIUTATO_SERVER;
        return nullptr;
    }
    err() << "vardo-cli: "
          << tradotto(QT_TRANSLATE_NOOP("vardo", "%1; si elenca invece il giornale di questo banco"))
                 .arg(testoStampabile(g->errore()))
          << '\n';
    return nullptr;
}

void controllaNegozio(const QMap<QString, QString> &opzioni,
                      const std::function<void(const char *, int, const QString &)> &riga)
{
    int uscita = USCITA_OK;
    const std::optional<ServerGiornale> server = serverGiornale(opzioni, uscita);
    if (uscita != USCITA_OK) {
        riga("shop-server", 1,
             server
                 ? QString()
                 : tradotto(QT_TRANSLATE_NOOP("vardo", "l'impostazione giornale_server non si può usare")));
        return;
    }
    if (!server) {
        riga("shop-server", 2,
             tradotto(QT_TRANSLATE_NOOP("vardo", "nessun giornale del negozio impostato (giornale_server)")));
        return;
    }
    GiornaleServer g(*server);
    g.impostaAttese(0, 5000);
    const std::optional<GiornaleServer::Diagnosi> d = g.diagnosi();
    if (!d) {
        riga("shop-server", 1,
             tradotto(QT_TRANSLATE_NOOP("vardo",
                                        "%1: controllare giornale_server, la rete e il file delle password"))
                 .arg(g.errore()));
        for (const char *nome : {"shop-tls", "shop-rights", "shop-schema"})
            riga(nome, 2, tradotto(QT_TRANSLATE_NOOP("vardo", "il server non si raggiunge")));
        return;
    }
    riga("shop-server", 0,
         tradotto(QT_TRANSLATE_NOOP("vardo", "%1 come %2")).arg(server->descrizione(), d->ruolo));
    const ServerGiornale::Verifica v = server->verifica();
    if (d->tls)
        riga("shop-tls", v.avviso.isEmpty() ? 0 : 1, v.avviso.isEmpty() ? d->versioneTls : v.avviso);
    else
        riga("shop-tls", v.avviso.isEmpty() ? 2 : 1,
             v.avviso.isEmpty()
                 ? tradotto(QT_TRANSLATE_NOOP("vardo", "non cifrato, su questa macchina"))
                 : tradotto(QT_TRANSLATE_NOOP(
                       "vardo",
                       "non cifrato: impostare sslmode=verify-full e la CA del server (sslrootcert)")));
    if (d->versioneSchema < 0)
        riga(
            "shop-schema", 1,
            tradotto(QT_TRANSLATE_NOOP("vardo", "il database non contiene un giornale: il suo amministratore "
                                                "esegue ciò che stampa vardo-cli journal server-sql")));
    else if (d->versioneSchema != GiornaleServer::VERSIONE_SCHEMA)
        riga("shop-schema", 1,
             tradotto(
                 QT_TRANSLATE_NOOP("vardo", "versione dello schema %1, quella di questo programma è %2: %3"))
                 .arg(d->versioneSchema)
                 .arg(GiornaleServer::VERSIONE_SCHEMA)
                 .arg(d->versioneSchema > GiornaleServer::VERSIONE_SCHEMA
                          ? tradotto(QT_TRANSLATE_NOOP("vardo", "aggiornare vardo a questo banco"))
                          : tradotto(QT_TRANSLATE_NOOP(
                                "vardo",
                                "l'amministratore esegue ciò che stampa vardo-cli journal server-sql"))));
    else
        riga("shop-schema", 0, tradotto(QT_TRANSLATE_NOOP("vardo", "versione %1")).arg(d->versioneSchema));
    if (!d->legge || !d->aggiunge)
        riga("shop-rights", 1,
             tradotto(QT_TRANSLATE_NOOP("vardo", "il ruolo %1 non può aggiungere o leggere i lavori del "
                                                 "negozio: GRANT vardo_banco a esso"))
                 .arg(d->ruolo));
    else if (d->modifica)
        riga("shop-rights", 1,
             tradotto(QT_TRANSLATE_NOOP("vardo", "il ruolo %1 può cambiare o togliere record: al ruolo di un "
                                                 "banco va concesso solo vardo_banco"))
                 .arg(d->ruolo));
    else if (!d->righe)
        riga("shop-rights", 1,
             tradotto(QT_TRANSLATE_NOOP(
                 "vardo",
                 "la sicurezza per riga è spenta su vardo.lavori: eseguire di nuovo journal server-sql")));
    else if (d->ruolo != server->banco)
        riga(
            "shop-rights", 1,
            tradotto(QT_TRANSLATE_NOOP("vardo", "il ruolo di accesso %1 non è il nome di questo banco %2: il "
                                                "server prende i record di un banco solo sotto il suo ruolo"))
                .arg(d->ruolo, server->banco));
    else
        riga("shop-rights", 0, tradotto(QT_TRANSLATE_NOOP("vardo", "aggiunge e legge, nessuna modifica")));
}

namespace
{

bool leggi(const QStringList &args, const QStringList &flag, QMap<QString, QString> &o,
           QStringList &posizionali)
{
    const QStringList conValore{QStringLiteral("--journal"), QStringLiteral("--journal-server"),
                                QStringLiteral("--counter")};
    return leggiArgomenti(args, flag, conValore, o, posizionali);
}

// --counter NAME: this counter's name instead of the settings' (the window
// passes the one it read).
std::optional<ServerGiornale> serverDelBanco(const QMap<QString, QString> &o, int &uscita)
{
    std::optional<ServerGiornale> server = serverGiornale(o, uscita);
    if (server && o.contains(QStringLiteral("--counter")))
        server->banco = o.value(QStringLiteral("--counter"));
    return server;
}

int stato(const QMap<QString, QString> &o)
{
    int uscita = USCITA_OK;
    const std::optional<ServerGiornale> server = serverDelBanco(o, uscita);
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
    const std::optional<ServerGiornale> server = serverDelBanco(o, uscita);
    if (uscita != USCITA_OK)
        return uscita;
    if (!server) {
        err() << "vardo-cli: "
              << tradotto(QT_TRANSLATE_NOOP("vardo", "nessun giornale del negozio impostato: giornale_server "
                                                     "nelle impostazioni, o --journal-server"))
              << '\n';
        return USCITA_CONFIGURAZIONE;
    }
    InvioGiornale invio(fonteGiornale(o), *server);
    const InvioGiornale::Esito e = invio.invia(o.contains(QStringLiteral("--check")));
    out() << "sent\t" << e.inviati << '\n' << "unsent\t" << e.restanti << '\n';
    if (e.riuscito)
        return USCITA_OK;
    err() << "vardo-cli: " << testoStampabile(e.errore) << '\n';
    if (e.irraggiungibile)
        return USCITA_IRRAGGIUNGIBILE;
    return e.illeggibili > 0 && e.restanti == e.illeggibili ? USCITA_IO
           : e.restanti > 0                                 ? USCITA_RIFIUTATO_SERVER
                                                            : USCITA_IO;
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
