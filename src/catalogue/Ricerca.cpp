#include "catalogue/Ricerca.h"

#include "catalogue/Cp1252.h"
#include "common/Vocabolario.h"

#include <array>
#include <cstring>
#include <string_view>

namespace vardo
{

namespace
{

// Only ASCII digits and A-Z survive the search filter, and Windows-1252 maps
// exactly those bytes to those characters, so filtering the raw bytes gives the
// same key as filtering the decoded text.
struct TabellaFiltro {
    std::array<bool, 256> ammesso{};
    constexpr TabellaFiltro()
    {
        for (int c = '0'; c <= '9'; ++c)
            ammesso[c] = true;
        for (int c = 'A'; c <= 'Z'; ++c)
            ammesso[c] = true;
    }
};
constexpr TabellaFiltro FILTRO;

// Writes the filtered key of a model field into chiave (room for 40 bytes) and
// returns its length.
qsizetype chiaveDi(QByteArrayView modello, char *chiave)
{
    qsizetype n = 0;
    for (char c : modello)
        if (FILTRO.ammesso[static_cast<unsigned char>(c)])
            chiave[n++] = c;
    return n;
}

// The query is upper-cased one character at a time (no expansion such as
// German sharp s to "SS"), then filtered like the stored keys.
QByteArray chiaveRicerca(const QString &testo)
{
    QByteArray chiave;
    for (QChar c : testo) {
        const char16_t u = c.toUpper().unicode();
        if (u < 128 && FILTRO.ammesso[u])
            chiave.append(char(u));
    }
    return chiave;
}

struct Intervallo {
    qint32 primo = 0;
    qint32 ultimo = -1; // inclusive
    bool tutte = false;
};

Intervallo intervalloDi(const Rudarivu &catalogo, const RigaMarca &marca)
{
    Intervallo r;
    if (marca.testo == TUTTE_LE_MARCHE) {
        r.tutte = true;
        r.ultimo = catalogo.Ultima_Voce();
        return r;
    }
    if (marca.voce < 0 || marca.voce > catalogo.Ultima_Voce())
        return r;
    r.primo = marca.voce;
    // The loader has checked that every block ends within the catalogue; the
    // clamp only guards a brand line that is not a block start.
    r.ultimo =
        qint32(qMin<qint64>(qint64(marca.voce) + catalogo.Num_Voci(marca.voce) - 1, catalogo.Ultima_Voce()));
    return r;
}

void aggiungi(RisultatoRicerca &r, const Rudarivu &catalogo, qint32 voce)
{
    r.righe.append(RigaModello{catalogo.Modello(voce), voce});
}

// The search as it is defined: every entry of the range, in order, its model
// filtered again each time. A key holds the letters and digits of the stored
// field in order, so only an entry whose field holds the query's first
// character can match; memchr finds those entries over the whole column far
// faster than filtering every field, and the rest are skipped unread.
RisultatoRicerca scansione(const Rudarivu &catalogo, const Intervallo &intervallo, const QByteArray &query)
{
    RisultatoRicerca r;
    if (intervallo.ultimo < intervallo.primo)
        return r;
    const std::string_view q(query.constData(), size_t(query.size()));
    char chiave[64];
    // False once the listing limit ends the scan.
    const auto prova = [&](qint32 i) {
        if (catalogo.Tipo(i) == 0)
            return true;
        const qsizetype n = chiaveDi(catalogo.grezzo(Campo::Modello, i), chiave);
        const std::string_view k(chiave, size_t(n));
        const bool trovato = q.empty() ? !k.empty() : k.find(q) != std::string_view::npos;
        if (!trovato)
            return true;
        if (intervallo.tutte && r.righe.size() >= LIMITE_ELENCO) {
            r.limiteRaggiunto = true;
            return false;
        }
        aggiungi(r, catalogo, i);
        return true;
    };
    if (q.empty()) {
        for (qint32 i = intervallo.primo; i <= intervallo.ultimo; ++i)
            if (!prova(i))
                break;
        return r;
    }
    const qsizetype w = larghezzaCampo(Campo::Modello);
    const QByteArrayView modelli = catalogo.colonna(Campo::Modello);
    if (modelli.isEmpty()) // a catalogue loaded without its models lists none
        return r;
    const char *colonna = modelli.data();
    const char *da = colonna + qsizetype(intervallo.primo) * w;
    const char *fine = colonna + (qsizetype(intervallo.ultimo) + 1) * w;
    while (da < fine) {
        const void *trovato = std::memchr(da, q.front(), size_t(fine - da));
        if (!trovato)
            break;
        const qint32 i = qint32((static_cast<const char *>(trovato) - colonna) / w);
        if (!prova(i))
            break;
        da = colonna + (qsizetype(i) + 1) * w;
    }
    return r;
}

} // namespace

QVector<RigaMarca> Costruisci_Lista_Marche(const Rudarivu &catalogo)
{
    QVector<RigaMarca> lista;
    lista.append(RigaMarca{TUTTE_LE_MARCHE, 0});
    for (qint32 i = 0; i < catalogo.N(); ++i)
        if (catalogo.iniziaBlocco(i))
            lista.append(RigaMarca{decodificaCp1252(rifilaSpazi(catalogo.grezzo(Campo::Marca, i))), i});
    return lista;
}

RisultatoRicerca Cerca_Modelli(const Rudarivu &catalogo, const RigaMarca &marca, const QString &testoModello)
{
    RisultatoRicerca r = scansione(catalogo, intervalloDi(catalogo, marca), chiaveRicerca(testoModello));
    r.nonTrovato = r.righe.isEmpty();
    return r;
}

IntervalloRicerca Intervallo_Ricerca(const Rudarivu &catalogo, const RigaMarca &marca)
{
    const Intervallo r = intervalloDi(catalogo, marca);
    return IntervalloRicerca{r.primo, r.ultimo, r.tutte};
}

QString messaggioLimite()
{
    return QStringLiteral("La selezione effettuata contiene un numero troppo elevato di modelli\n"
                          "   Ne verranno elencati i primi 1000");
}

QString messaggioNonTrovato(const QString &numeroAssistenza)
{
    return QStringLiteral("Il tuo modello non è presente, puoi inviarci un sms al nostro numero Whatsapp ") +
           numeroAssistenza +
           QStringLiteral(
               " contentente informazioni quali marca, modello e l'immagine del telecomando originale");
}

QString messaggioNessunaMarca()
{
    return QStringLiteral("Devi selezionare una Marca");
}

QString messaggioTutteSenzaModello()
{
    return QStringLiteral(
        "Non è possibile effettuare la ricerca su tutte le Marche, senza inserire un modello "
        "(o parte di esso).");
}

} // namespace vardo
