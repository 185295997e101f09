#include "catalogue/Ricerca.h"

#include "catalogue/Cp1252.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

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

// The search as it is defined: every entry of the range, in order, filtered
// again each time.
RisultatoRicerca scansione(const Rudarivu &catalogo, const Intervallo &intervallo, const QByteArray &query)
{
    RisultatoRicerca r;
    const std::string_view q(query.constData(), size_t(query.size()));
    char chiave[64];
    for (qint32 i = intervallo.primo; i <= intervallo.ultimo; ++i) {
        if (catalogo.Tipo(i) == 0)
            continue;
        const qsizetype n = chiaveDi(catalogo.grezzo(Campo::Modello, i), chiave);
        const std::string_view k(chiave, size_t(n));
        const bool trovato = q.empty() ? !k.empty() : k.find(q) != std::string_view::npos;
        if (!trovato)
            continue;
        if (intervallo.tutte && r.righe.size() >= LIMITE_ELENCO) {
            r.limiteRaggiunto = true;
            break;
        }
        aggiungi(r, catalogo, i);
    }
    return r;
}

} // namespace

// The filtered keys of every entry that the search can list (model entries with
// a non-empty key), one after another in entry order, each followed by '\n',
// which no key can hold, so a match never spans two keys.
class IndiceModelli
{
public:
    explicit IndiceModelli(const Rudarivu &catalogo)
        : m_origine(catalogo.grezzo(Campo::Modello, 0).data()), m_n(catalogo.N())
    {
        m_chiavi.reserve(qsizetype(catalogo.N()) * 12);
        m_voce.reserve(size_t(catalogo.N()));
        m_inizio.reserve(size_t(catalogo.N()) + 1);
        char chiave[64];
        for (qint32 i = 0; i < catalogo.N(); ++i) {
            if (catalogo.Tipo(i) == 0)
                continue;
            const qsizetype n = chiaveDi(catalogo.grezzo(Campo::Modello, i), chiave);
            if (n == 0)
                continue;
            m_voce.push_back(i);
            m_inizio.push_back(m_chiavi.size());
            m_chiavi.append(chiave, n);
            m_chiavi.append('\n');
        }
        m_inizio.push_back(m_chiavi.size());
        m_chiavi.squeeze();
    }

    // An index answers only for the catalogue it was built from.
    bool appartiene(const Rudarivu &catalogo) const
    {
        return catalogo.N() == m_n && catalogo.grezzo(Campo::Modello, 0).data() == m_origine;
    }

    RisultatoRicerca cerca(const Rudarivu &catalogo, const Intervallo &intervallo,
                           const QByteArray &query) const
    {
        RisultatoRicerca r;
        if (intervallo.ultimo < intervallo.primo)
            return r;
        const size_t a =
            size_t(std::lower_bound(m_voce.begin(), m_voce.end(), intervallo.primo) - m_voce.begin());
        const size_t b =
            size_t(std::upper_bound(m_voce.begin(), m_voce.end(), intervallo.ultimo) - m_voce.begin());
        auto accetta = [&](size_t k) {
            if (intervallo.tutte && r.righe.size() >= LIMITE_ELENCO) {
                r.limiteRaggiunto = true;
                return false;
            }
            aggiungi(r, catalogo, m_voce[k]);
            return true;
        };
        if (query.isEmpty()) {
            for (size_t k = a; k < b; ++k)
                if (!accetta(k))
                    break;
            return r;
        }
        const char *base = m_chiavi.constData();
        const char *fine = base + m_inizio[b];
        const std::boyer_moore_horspool_searcher cercatore(query.cbegin(), query.cend());
        const char *da = base + m_inizio[a];
        while (da < fine) {
            const char *trovato = std::search(da, fine, cercatore);
            if (trovato == fine)
                break;
            const qsizetype pos = trovato - base;
            const size_t k = size_t(std::upper_bound(m_inizio.begin() + qsizetype(a),
                                                     m_inizio.begin() + qsizetype(b), pos) -
                                    m_inizio.begin()) -
                             1;
            if (!accetta(k))
                break;
            da = base + m_inizio[k + 1];
        }
        return r;
    }

private:
    const char *m_origine;
    qint32 m_n;
    QByteArray m_chiavi;
    std::vector<qint32> m_voce;
    std::vector<qsizetype> m_inizio; // one more than m_voce: the end of the last key
};

std::shared_ptr<const IndiceModelli> Costruisci_Indice(const Rudarivu &catalogo)
{
    return std::make_shared<const IndiceModelli>(catalogo);
}

QVector<RigaMarca> Costruisci_Lista_Marche(const Rudarivu &catalogo)
{
    QVector<RigaMarca> lista;
    lista.append(RigaMarca{TUTTE_LE_MARCHE, 0});
    QByteArrayView precedente;
    for (qint32 i = 0; i < catalogo.N(); ++i) {
        const QByteArrayView marca = rifilaSpazi(catalogo.grezzo(Campo::Marca, i));
        if (i > 0 && marca == precedente)
            continue;
        precedente = marca;
        lista.append(RigaMarca{decodificaCp1252(marca), i});
    }
    return lista;
}

RisultatoRicerca Cerca_Modelli(const Rudarivu &catalogo, const RigaMarca &marca, const QString &testoModello,
                               const IndiceModelli *indice)
{
    const Intervallo intervallo = intervalloDi(catalogo, marca);
    const QByteArray query = chiaveRicerca(testoModello);
    RisultatoRicerca r = (indice && indice->appartiene(catalogo)) ? indice->cerca(catalogo, intervallo, query)
                                                                  : scansione(catalogo, intervallo, query);
    r.nonTrovato = r.righe.isEmpty();
    return r;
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
