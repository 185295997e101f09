#include "journal/ElencoDiretto.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#ifdef VARDO_SQLITE_DIRETTO
#include <sqlite3.h>
#endif

#include <memory>

namespace vardo::elencodiretto
{

#ifdef VARDO_SQLITE_DIRETTO

namespace
{

// What a column of the page's statement is to a plain record.
enum class Ruolo { Nessuno, Id, Operazione, Voce, Tipo, Esito, Verifica, Durata, Testo };
struct Colonna {
    Ruolo ruolo = Ruolo::Nessuno;
    int testo = -1; // PaginaElenco::Testo for Ruolo::Testo
};

// The journal's column names (version 2 and after) to their place in a
// plain record.
const QHash<QByteArray, Colonna> &ruoli()
{
    static const QHash<QByteArray, Colonna> r = [] {
        QHash<QByteArray, Colonna> h{
            {"id", {Ruolo::Id}},
            {"operazione", {Ruolo::Operazione}},
            {"voce", {Ruolo::Voce}},
            {"tipo", {Ruolo::Tipo}},
            {"esito", {Ruolo::Esito}},
            {"verifica", {Ruolo::Verifica}},
            {"durata_ms", {Ruolo::Durata}},
            {"ora", {Ruolo::Testo, PaginaElenco::Ora}},
            {"versione_catalogo", {Ruolo::Testo, PaginaElenco::VersioneCatalogo}},
            {"marca", {Ruolo::Testo, PaginaElenco::Marca}},
            {"modello", {Ruolo::Testo, PaginaElenco::Modello}},
            {"identificativo", {Ruolo::Testo, PaginaElenco::Identificativo}},
            {"traccia", {Ruolo::Testo, PaginaElenco::Traccia}},
            {"uid", {Ruolo::Testo, PaginaElenco::Uid}},
            {"diverse", {Ruolo::Testo, PaginaElenco::Diverse}},
            {"famiglia", {Ruolo::Testo, PaginaElenco::Famiglia}},
        };
        const std::pair<const char *, int> fasi[] = {
            {"prima", PaginaElenco::Prima},          {"scelte", PaginaElenco::Scelte},
            {"scritte", PaginaElenco::Scritte},      {"dopo", PaginaElenco::Dopo},
            {"nomi_prima", PaginaElenco::NomiPrima}, {"nomi_dopo", PaginaElenco::NomiDopo}};
        const char *const sezioni[NUMERO_SEZIONI] = {"tv", "sat", "tv2", "ddt"};
        for (const auto &[fase, primo] : fasi)
            for (int s = 0; s < NUMERO_SEZIONI; ++s)
                h.insert(QByteArray(fase) + '_' + sezioni[s], {Ruolo::Testo, primo + s});
        return h;
    }();
    return r;
}

int cifre(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// "2027-01-02T05:35:03.525Z": the form the journal writes a time in, which
// reads back as that time and prints as itself. Anything else (another
// offset, no milliseconds, a day that is not in its month) is no plain
// time and is read the way every other record is.
bool oraCanonica(QByteArrayView t)
{
    if (t.size() != 24)
        return false;
    const char *p = t.data();
    if (p[4] != '-' || p[7] != '-' || p[10] != 'T' || p[13] != ':' || p[16] != ':' || p[19] != '.' ||
        p[23] != 'Z')
        return false;
    const int anno = cifre(p, 4), mese = cifre(p + 5, 2), giorno = cifre(p + 8, 2);
    const int ore = cifre(p + 11, 2), minuti = cifre(p + 14, 2), secondi = cifre(p + 17, 2);
    if (anno < 1000 || mese < 1 || mese > 12 || giorno < 1 || ore < 0 || ore > 23 || minuti < 0 ||
        minuti > 59 || secondi < 0 || secondi > 59 || cifre(p + 20, 3) < 0)
        return false;
    static constexpr int GIORNI[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisestile = (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
    return giorno <= GIORNI[mese - 1] + (mese == 2 && bisestile);
}

struct Istruzione {
    sqlite3_stmt *s = nullptr;
    ~Istruzione() { sqlite3_finalize(s); }
};

} // namespace

void *maniglia(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    sqlite3 *h = *static_cast<sqlite3 *const *>(v.constData());
    if (!h)
        return nullptr;
    // The driver's SQLite must be this one: the same build, asked through
    // the driver itself. (Qt's own builds for other systems may carry a copy
    // of SQLite inside the driver; this program's build reads through Qt SQL
    // alone there, see VARDO_SQLITE_DIRETTO.)
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT sqlite_source_id()")) || !q.next() ||
        q.value(0).toString().toLatin1() != QByteArrayView(sqlite3_sourceid()))
        return nullptr;
    return h;
}

Esito leggi(void *m, const QString &sql, const QVariantList &legati, PaginaElenco &pagina)
{
    auto *h = static_cast<sqlite3 *>(m);
    Istruzione st;
    const QByteArray testo = sql.toUtf8();
    if (sqlite3_prepare_v2(h, testo.constData(), int(testo.size()), &st.s, nullptr) != SQLITE_OK || !st.s)
        return Esito::Fallita;
    // Bound as Qt SQL binds them.
    for (int i = 0; i < legati.size(); ++i) {
        const QVariant &v = legati.at(i);
        int rc = SQLITE_MISUSE;
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            rc = sqlite3_bind_int64(st.s, i + 1, v.toLongLong());
            break;
        case QMetaType::QString: {
            const QString s = v.toString();
            rc = sqlite3_bind_text16(st.s, i + 1, s.utf16(), int(s.size() * sizeof(char16_t)),
                                     SQLITE_TRANSIENT);
            break;
        }
        default:
            break;
        }
        if (rc != SQLITE_OK)
            return Esito::Fallita;
    }
    const int n = sqlite3_column_count(st.s);
    // Every column of a plain record, each once; a journal of version 2 read
    // as it is has no family column, and its records none.
    const bool senzaFamiglia = n == int(ruoli().size()) - 1;
    if (n != int(ruoli().size()) && !senzaFamiglia)
        return Esito::NonSemplice;
    std::vector<Colonna> colonne(static_cast<size_t>(n));
    QSet<QByteArray> viste;
    for (int c = 0; c < n; ++c) {
        const char *nome = sqlite3_column_name(st.s, c);
        if (!nome || viste.contains(nome) || !ruoli().contains(nome))
            return Esito::NonSemplice;
        viste.insert(nome);
        colonne[size_t(c)] = ruoli().value(nome);
    }
    if (senzaFamiglia && viste.contains("famiglia"))
        return Esito::NonSemplice;

    static const std::vector<std::pair<QByteArray, Operazione>> operazioni = [] {
        std::vector<std::pair<QByteArray, Operazione>> v;
        for (Operazione o : {Operazione::Programma, Operazione::Leggi, Operazione::Ripristina})
            v.emplace_back(nomeOperazione(o).toLatin1(), o);
        return v;
    }();
    static const std::vector<std::pair<QByteArray, Verifica>> verifiche = [] {
        std::vector<std::pair<QByteArray, Verifica>> v;
        for (Verifica x :
             {Verifica::Nessuna, Verifica::Verificata, Verifica::NonVerificata, Verifica::NonVerificabile})
            v.emplace_back(nomeVerifica(x).toLatin1(), x);
        return v;
    }();
    const auto trova = [](const auto &elenco, QByteArrayView t, auto &dove) {
        for (const auto &[nome, valore] : elenco)
            if (t == QByteArrayView(nome)) {
                dove = valore;
                return true;
            }
        return false;
    };

    std::array<QByteArrayView, PaginaElenco::NUMERO_TESTI> valori;
    for (;;) {
        const int rc = sqlite3_step(st.s);
        if (rc == SQLITE_DONE)
            return Esito::Letta;
        if (rc != SQLITE_ROW)
            return Esito::Fallita;
        PaginaElenco::Voce v;
        for (int c = 0; c < n; ++c) {
            const Colonna &col = colonne[size_t(c)];
            const int tipo = sqlite3_column_type(st.s, c);
            if (col.ruolo == Ruolo::Testo || col.ruolo == Ruolo::Operazione || col.ruolo == Ruolo::Verifica) {
                QByteArrayView t;
                if (tipo == SQLITE_TEXT) {
                    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st.s, c));
                    t = QByteArrayView(p ? p : "", sqlite3_column_bytes(st.s, c));
                    if (!PaginaElenco::semplice(t))
                        return Esito::NonSemplice;
                } else if (tipo != SQLITE_NULL || col.ruolo != Ruolo::Testo) {
                    return Esito::NonSemplice;
                }
                if (col.ruolo == Ruolo::Operazione ? !trova(operazioni, t, v.operazione)
                    : col.ruolo == Ruolo::Verifica ? !trova(verifiche, t, v.verifica)
                                                   : false)
                    return Esito::NonSemplice;
                if (col.ruolo == Ruolo::Testo)
                    valori[size_t(col.testo)] = t;
                continue;
            }
            if (tipo == SQLITE_NULL && col.ruolo == Ruolo::Voce)
                continue;
            if (tipo != SQLITE_INTEGER)
                return Esito::NonSemplice;
            const qint64 x = sqlite3_column_int64(st.s, c);
            bool buono = true;
            switch (col.ruolo) {
            case Ruolo::Id:
                v.id = x;
                buono = x > 0;
                break;
            case Ruolo::Voce:
                v.voce = x;
                break;
            case Ruolo::Tipo:
                v.tipo = int(x);
                buono = x >= 0 && x <= 3;
                break;
            case Ruolo::Esito:
                v.esito = int(x);
                buono = x >= -1 && x <= 255;
                break;
            case Ruolo::Durata:
                v.durataMs = x;
                buono = x >= 0;
                break;
            default:
                break;
            }
            if (!buono)
                return Esito::NonSemplice;
        }
        if (valori[PaginaElenco::Ora].isNull() || !oraCanonica(valori[PaginaElenco::Ora]))
            return Esito::NonSemplice;
        pagina.aggiungi(v, valori);
    }
}

#else

void *maniglia(const QSqlDatabase &)
{
    return nullptr;
}

Esito leggi(void *, const QString &, const QVariantList &, PaginaElenco &)
{
    return Esito::Fallita;
}

#endif

} // namespace vardo::elencodiretto
