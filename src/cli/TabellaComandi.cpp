#include "cli/Comandi.h"
#include "cli/Uscita.h"

#include "common/Traduzione.h"

#include <cstring>

namespace vardo::cli
{

namespace
{

// The commands in the order --help lists them.
const Comando COMANDI[] = {
    {.nome = "catalogue",
     .uso = nullptr,
     .aiuto = QT_TRANSLATE_NOOP("vardo",
                                R"(  vardo-cli catalogue build FILE.csv OUT.dat     catalogo da un CSV UTF-8
  vardo-cli catalogue dump FILE.dat              il catalogo come CSV
  vardo-cli catalogue check FILE.dat             verifica e conta
  vardo-cli catalogue generate --entries N --seed S OUT.dat
                                                 catalogo sintetico
)"),
     .esegui = comandoCatalogue},
    {.nome = "brands",
     .uso = "brands FILE.dat",
     .aiuto = QT_TRANSLATE_NOOP(
         "vardo", R"(  vardo-cli brands FILE.dat                      elenco delle marche: RIGA<TAB>VOCE
)"),
     .esegui = comandoBrands},
    {.nome = "search",
     .uso = "search FILE.dat (--all | --brand LINE | --brand-name NAME) [MODEL TEXT]",
     .aiuto = QT_TRANSLATE_NOOP(
         "vardo", R"(  vardo-cli search FILE.dat (--all | --brand LINE | --brand-name NAME) [MODEL TEXT]
                                                 ricerca dei modelli: VOCE<TAB>MODELLO
)"),
     .esegui = comandoSearch},
    {.nome = "suggest",
     .uso = "suggest FILE.dat (--all | --brand LINE | --brand-name NAME) TEXT",
     .aiuto = QT_TRANSLATE_NOOP(
         "vardo", R"(  vardo-cli suggest FILE.dat (--all | --brand LINE | --brand-name NAME) TEXT
                                                 quando la ricerca non elenca niente, i
                                                 modelli a poche modifiche di distanza:
                                                 VOCE<TAB>MODELLO<TAB>DISTANZA
)"),
     .esegui = comandoSuggest},
    {.nome = "resolve",
     .uso = "resolve FILE.dat ENTRY",
     .aiuto = QT_TRANSLATE_NOOP(
         "vardo",
         R"(  vardo-cli resolve FILE.dat ENTRY               ciò che ricevono le finestre dei risultati
)"),
     .esegui = comandoResolve},
    {.nome = "code",
     .uso = "code TEXT",
     .aiuto =
         QT_TRANSLATE_NOOP("vardo", R"(  vardo-cli code TEXT                            scompone un codice
)"),
     .esegui = comandoCode},
    {.nome = "program",
     .uso = "program --folder DIR [--tv CODE] [--sat CODE] [--tv2 CODE] [--ddt CODE]\n"
            "                 [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE] [--pace "
            "immediate|real]\n"
            "                 [--journal FILE] [--drop-section SECTION] [--no-verify]",
     .aiuto = QT_TRANSLATE_NOOP(
         "vardo", R"(  vardo-cli program --folder DIR [--tv CODE] [--sat CODE] [--tv2 CODE] [--ddt CODE]
                    [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]
                    [--pace immediate|real] [--journal FILE] [--drop-section SECTION]
                    [--no-verify]
)"),
     .esegui = comandoProgram},
    {.nome = "read",
     .uso = "read [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE] [--pace immediate|real]\n"
            "                 [--journal FILE] [--drop-section SECTION]",
     .aiuto = QT_TRANSLATE_NOOP(
         "vardo", R"(  vardo-cli read [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]
                 [--pace immediate|real] [--journal FILE] [--drop-section SECTION]
)"),
     .esegui = comandoRead},
    {.nome = "restore",
     .uso = "restore JOB --folder DIR [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]\n"
            "                 [--pace immediate|real] [--journal FILE] [--no-verify]",
     .aiuto = QT_TRANSLATE_NOOP(
         "vardo", R"(  vardo-cli restore JOB --folder DIR [--simulate 1|2|3|none|unplugged] [--state FILE]
                    [--trace FILE] [--pace immediate|real] [--journal FILE] [--no-verify]
                                                 riscrive ciò che il telecomando conteneva
                                                 prima del lavoro JOB (il suo numero o UID)
)"),
     .esegui = comandoRestore},
    {.nome = "history",
     .uso = "history [--limit N] [--json] [--counter NAME] [--search TEXT] [--from DAY] [--to DAY]\n"
            "       [--before JOB] [--journal FILE] [--journal-server CONNINFO] [--server-only]\n"
            "       vardo-cli history show JOB [--json] [--journal FILE] [--journal-server CONNINFO]",
     .aiuto = QT_TRANSLATE_NOOP("vardo",
                                R"(  vardo-cli history [--limit N] [--json] [--counter NAME] [--search TEXT]
                    [--from DAY] [--to DAY] [--before JOB] [--journal FILE]
                    [--journal-server CONNINFO] [--server-only]
                                                 il giornale dei lavori, dal più recente
  vardo-cli history show JOB [--json] [--journal FILE] [--journal-server CONNINFO]
                                                 un lavoro per intero
)"),
     .esegui = comandoHistory},
    {.nome = "sheet",
     .uso = "sheet JOB (OUT.pdf | --print [QUEUE]) [--lang it|en] [--journal FILE] [--folder DIR]",
     .aiuto = QT_TRANSLATE_NOOP(
         "vardo", R"(  vardo-cli sheet JOB OUT.pdf [--lang it|en] [--journal FILE] [--folder DIR]
                                                 la scheda di lavoro del cliente (PDF A4)
  vardo-cli sheet JOB --print [QUEUE] [--lang it|en] [--journal FILE]
                   [--folder DIR]                la stessa pagina a una stampante
)"),
     .esegui = comandoSheet},
    {.nome = "doctor",
     .uso = "doctor [--simulate 1|2|3|none|unplugged] [--state FILE] [--folder DIR] [--journal FILE]\n"
            "       [--journal-server CONNINFO]",
     .aiuto = QT_TRANSLATE_NOOP(
         "vardo", R"(  vardo-cli doctor [--simulate 1|2|3|none|unplugged] [--state FILE] [--folder DIR]
                   [--journal FILE] [--journal-server CONNINFO]
                                                 controlla programmatore, telecomando, giornale,
                                                 giornale del negozio e catalogo, con il rimedio
)"),
     .esegui = comandoDoctor},
    {.nome = "journal",
     .uso = "journal server-sql\n"
            "       vardo-cli journal status [--journal FILE] [--journal-server CONNINFO] [--counter NAME]\n"
            "       vardo-cli journal sync [--check] [--journal FILE] [--journal-server CONNINFO] [--counter "
            "NAME]",
     .aiuto = QT_TRANSLATE_NOOP(
         "vardo",
         R"(  vardo-cli journal server-sql                   lo schema del giornale del negozio, per psql
  vardo-cli journal status [--journal FILE] [--journal-server CONNINFO]
                                                 i record non ancora inviati, lo stato del server
  vardo-cli journal sync [--check] [--journal FILE] [--journal-server CONNINFO]
                                                 li invia ora (--check: invia di nuovo
                                                 ciò che manca al server)
)"),
     .esegui = comandoJournal},
};

const char *const TESTA_AIUTO = QT_TRANSLATE_NOOP(
    "vardo", R"(vardo-cli: strumenti a riga di comando del catalogo e del programmatore Vardo

uso:
)");

const char *const CODA_AIUTO = QT_TRANSLATE_NOOP("vardo", R"(
program, read e restore registrano un lavoro ciascuno nel giornale (--journal
FILE, altrimenti giornale.sqlite nella cartella dei dati dell'utente); un
lavoro il cui record non si può scrivere viene eseguito lo stesso, e lo dice
sullo standard error. Prima di scrivere, program legge ciò che il telecomando
contiene (l'istantanea, tenuta nel record); dopo un'esecuzione finita bene
rilegge il telecomando e confronta (--no-verify: no). restore JOB riscrive le
sezioni che l'istantanea del lavoro JOB conteneva, dai file dati di --folder,
solo sullo stesso telecomando (tipo e identificazione); nomina le sezioni che
non può riscrivere (vuote prima, senza file dati) e non ne scrive nessuna.
--drop-section TV, SAT, DVD/TV2 o DDT fa perdere quella sezione al telecomando
simulato quando si chiude la sessione che l'ha programmato.

history stampa ID, TIME, COMMAND, KIND, IDENTIFICATION, RESULT (l'esito finale
del lavoro), VERIFICATION, WRITTEN, AFTER, UID, BEFORE, NAMES_BEFORE,
NAMES_AFTER e DIFFERING: i codici in WRITTEN, AFTER e BEFORE, i nomi letti dal
telecomando in NAMES_BEFORE e NAMES_AFTER (SEZIONE=VALORE;..., un ";" o "=" in
un valore scritto \x3B o \x3D, "?" un codice che non si è potuto distinguere),
le sezioni che non si sono verificate o non sono state ripristinate in
DIFFERING (a,b). Un record che non si può leggere è elencato con il comando
"unreadable" e nient'altro, il motivo sullo standard error, e il resto è
elencato. Con --json un oggetto per riga con id, uid, time (ISO 8601), command
(program, read, restore), kind, identification, result, result_text (con le
sezioni interessate), verified (true, false o null), verification, differing,
before, chosen, written, after (nome di sezione e codice, le sezioni assenti
tralasciate), names_before, names_after (nome di sezione e nome letto),
catalogue_version, brand, model, entry, family (la famiglia di telecomandi
della finestra dei risultati da cui il lavoro è stato programmato, null se
non si sa), duration_ms e trace; un record
illeggibile è {"id":N,"unreadable":MOTIVO}. Un testo più lungo di 1000
caratteri è tagliato e finisce con U+2026. history, history show e sheet
leggono soltanto il giornale (non creano, migrano, mettono da parte né cambiano
mai un file) e lo leggono anche in una cartella di sola lettura o su un disco
pieno; doctor fa i controlli che un lavoro fa prima di registrare, senza
cambiare niente.
Con un giornale del negozio impostato (giornale_server, o --journal-server)
history elenca i lavori di tutti i banchi dal server, numerati dal server, con
COUNTER in fondo (counter in JSON); --counter NOME tiene quelli di un banco.
Quando il server non si può leggere lo dice sullo standard error ed elenca il
giornale di questo banco; con --server-only non elenca niente ed esce con 75
(non si raggiunge) o 77 (ha risposto e rifiutato). --search TEXT tiene i
lavori la cui marca, modello, identificazione o codice di una sezione
contiene TEXT (maiuscole a parte), --from e --to DAY (AAAA-MM-GG, giorni
locali, entrambi compresi) quelli iniziati da o fino a quel giorno, --before
JOB quelli numerati sotto JOB (la pagina successiva dopo un --limit).

journal sync copia i record del giornale di questo banco che il giornale del
negozio (giornale_server nelle impostazioni, o --journal-server: una stringa di
connessione libpq senza password, che va nel file delle password o dei
servizi di libpq) non contiene ancora; banco nelle impostazioni, o --counter,
dà il nome a questo banco (predefinito: il nome dell'host). Esce con 0 quando
ogni record è sul server, 75 quando il server non si raggiunge (niente va
perso: riprovare più tardi), 77 quando ha risposto e rifiutato (diritti,
schema), 78 per un'impostazione che non si può usare e 74 quando il giornale
locale non si può leggere. journal status stampa unsent<TAB>N,
counter<TAB>NOME e server<TAB>ok|unreachable|refused|none<TAB>perché.

L'uscita è separata da tabulazioni, un record per riga: in ogni campo, e in
ogni valore che un messaggio cita, una barra rovesciata, tabulazione, a capo o
ritorno carrello è scritta \\, \t, \n o \r, ogni altro carattere di controllo
\xHH (U+0000..U+001F, U+007F..U+009F), un separatore di riga o di paragrafo, un
carattere di formato (controlli bidi come U+202E, giuntori di ampiezza zero,
U+FEFF) o un surrogato isolato \uXXXX, un carattere di formato oltre U+FFFF
\UXXXXXXXX.

Stati d'uscita dei comandi del catalogo (brands, search, suggest, resolve,
code e catalogue build, dump, check, generate), con il messaggio sullo
standard error:
  0   riuscito
  1   un rifiuto (niente trovato, nessun suggerimento, una voce di rinvio)
  2   input errato: un catalogo o un CSV mancante o malformato, uno che non è
      un file normale, un testo con un carattere di controllo diverso da
      tabulazione e a capo (build, dump), una voce o riga di marca che il
      catalogo non ha
  64  una riga di comando errata (ogni comando)
  74  lo standard output o OUT non si è potuto scrivere (disco pieno,
      /dev/full, un OUT che esiste e non è un file normale)
program, read e restore escono con l'esito del lavoro, lo stesso che la
finestra mostra e il giornale registra (0 programmato, 6 letto, 1..17 un
fallimento dell'esecuzione; 18 la verifica ha trovato il telecomando diverso
da come scritto, 19 la verifica non ha potuto leggere il telecomando, 20
restore ha trovato un telecomando diverso da quello del lavoro, 21 restore non
aveva niente da riscrivere (il telecomando non è toccato), 22 restore è stato
eseguito ma il telecomando non contiene di nuovo l'istantanea, 23 fermato da
un secondo segnale dopo l'inizio della scrittura, 24 lo stato del telecomando
simulato non si è potuto tenere); 128 + il segnale (130 SIGINT, 143 SIGTERM,
129 SIGHUP) quando un segnale ha fermato il lavoro prima che scrivesse
qualcosa; 64 per una riga di comando errata o un codice da cui non si può
nominare un file dati; 66 quando il JOB di restore non è nel giornale; 74
quando il file di stato o di traccia non si può usare o lo standard output non
si può scrivere. Un primo SIGINT, SIGTERM o SIGHUP ferma un lavoro che non ha
ancora scritto niente, e altrimenti lo lascia finire e verificare; un secondo
lo ferma allo scambio successivo. Ogni lavoro è registrato.
sheet scrive un lavoro del giornale come una pagina PDF A4 in una delle lingue
del programma (--lang, altrimenti la lingua del sistema), con il nome
dell'azienda e il numero di assistenza delle impostazioni (azienda,
assistenza in vardo.ini di --folder, altrimenti della cartella di vardo-cli,
sostituiti dal vardo.ini dell'utente) e, quando il catalogo di quella cartella
ha ancora la voce del lavoro, il tipo del telecomando originale. OUT è scritto
come i comandi del catalogo scrivono i loro. Il giornale è soltanto letto (mai
creato o cambiato). Esce con 0, 1 quando JOB non è nel giornale o non c'è un
giornale, 64 per una riga di comando errata (--lang diversa dalle lingue del
programma) e 74 quando il giornale non si può leggere (bloccato, danneggiato,
più recente) o OUT non si può scrivere. Con --print la stessa pagina PDF va
alla coda di stampa QUEUE, altrimenti alla coda predefinita del sistema, e si
stampano la coda e il lavoro; esce con 69 quando non c'è quella coda (o una
predefinita) e 74 quando il lavoro non si può inviare.
history esce con 0, 1 quando JOB non è nel giornale o non c'è un giornale, 64
per una riga di comando errata e 74 quando il giornale non si può leggere o è
danneggiato (ciò che si può leggere viene elencato prima) o ha accanto un -wal
che non è il suo; history show esce con 74 per un lavoro che non si può
leggere. doctor stampa NOME<TAB>ok|FAIL|skip<TAB>ciò che ha trovato o cosa
fare, un controllo per riga, ed esce con 0 quando nessuno è fallito, 1
altrimenti.
)");

} // namespace

// Gives out a view of the table, not a copy. The table has static storage, so the view and the
// pointers in its rows can be kept for the whole run.
std::span<const Comando> comandi()
{
    // The span takes its length from the array type, so there is no separate count to keep in step
    // when a row is added.
    return COMANDI;
}

// The result points into the table and is not owned by the caller. An unknown name gives null,
// which the caller must test before using the row.
const Comando *comando(const QString &nome)
{
    // The whole name has to match, case included: "Search" or "sea" finds nothing. Only the first
    // word of a command is a name here, so "catalogue build" is looked up as "catalogue" and its
    // second word is left to comandoCatalogue. If two rows had the same name, the first would win.
    for (const Comando &c : COMANDI)
        if (nome == QLatin1String(c.nome))
            return &c;
    return nullptr;
}

int uso(const char *nome)
{
    for (const Comando &c : COMANDI)
        if (std::strcmp(c.nome, nome) == 0 && c.uso)
            err() << tradotto(QT_TRANSLATE_NOOP("vardo", "uso: vardo-cli %1")).arg(QString::fromUtf8(c.uso))
                  << '\n';
    return USCITA_USO;
}

QString testoAiuto()
{
    QString testo = tradotto(TESTA_AIUTO);
    for (const Comando &c : COMANDI)
        testo += tradotto(c.aiuto);
    return testo + tradotto(CODA_AIUTO);
}

} // namespace vardo::cli
