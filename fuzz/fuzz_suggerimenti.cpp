// Suggestions for any typed text over any small catalogue. The input, read as
// Windows-1252 text, is lines: the first is the typed text; then "#NAME"
// starts a brand block, "!" adds a picture entry, any other line a model.
// Every suggestion must be a model of the range within the stated distance,
// that distance recomputed here by the plain dynamic programme; and the list
// must be exactly the nearest models, then in catalogue order, at most 20.
#include "catalogue/Cp1252.h"
#include "catalogue/Ricerca.h"
#include "catalogue/Rudarivu.h"
#include "catalogue/ScritturaRudarivu.h"
#include "catalogue/Suggerimenti.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace
{

bool confusi(char x, char y)
{
    static const char *const GRUPPI[] = {"O0", "I1L", "S5", "B8", "Z2", "G6"};
    for (const char *g : GRUPPI)
        if (x != y && x && y && std::strchr(g, x) && std::strchr(g, y))
            return true;
    return false;
}

// Optimal string alignment over the whole matrix, in half edits.
int distanza(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i)
        d[size_t(i)][0] = int(2 * i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][size_t(j)] = int(2 * j);
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j) {
            const char x = a[i - 1], y = b[j - 1];
            int v = d[size_t(i - 1)][size_t(j - 1)] + (x == y ? 0 : (confusi(x, y) ? 1 : 2));
            v = std::min(v, d[size_t(i - 1)][size_t(j)] + 2);
            v = std::min(v, d[size_t(i)][size_t(j - 1)] + 2);
            if (i > 1 && j > 1 && x == b[j - 2] && a[i - 2] == y)
                v = std::min(v, d[size_t(i - 2)][size_t(j - 2)] + 2);
            d[size_t(i)][size_t(j)] = v;
        }
    return d[size_t(n)][size_t(m)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace vardo;
    if (size > 8192)
        return 0;
    const QString testo =
        decodificaCp1252(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QStringList righe = testo.split(u'\n');
    const QString digitato = righe.first();

    QVector<VoceCatalogo> voci;
    QString marca = QStringLiteral("M");
    for (qsizetype k = 1; k < righe.size() && voci.size() < 300; ++k) {
        const QString &r = righe[k];
        if (r.startsWith(u'#')) {
            marca = r.mid(1).left(25);
            continue;
        }
        VoceCatalogo v;
        v.Marca = marca;
        v.Modello = r.startsWith(u'!') ? r.mid(1).left(40) : r.left(40);
        v.Tipo = r.startsWith(u'!') ? 0 : 1;
        voci.append(v);
    }
    if (voci.isEmpty())
        return 0;
    Calcola_Num_Voci(voci);
    QByteArray file;
    Rudarivu catalogo;
    if (!Componi_Rudarivu(voci, file).ok || !Leggi_Rudarivu_Dati(file, catalogo).ok)
        return 0;

    const QByteArray query = chiaveSuggerimentoTesto(digitato);
    const int massimo = distanzaMassima(query.size());
    for (const RigaMarca &riga : Costruisci_Lista_Marche(catalogo)) {
        const QVector<Suggerimento> s = Suggerisci_Modelli(catalogo, riga, digitato);
        const IntervalloRicerca r = Intervallo_Ricerca(catalogo, riga);
        // What a plain pass over the range finds.
        std::vector<std::pair<int, qint32>> attesi;
        if (!query.isEmpty())
            for (qint32 i = r.primo; i <= r.ultimo; ++i) {
                const QByteArray chiave = chiaveSuggerimento(catalogo.grezzo(Campo::Modello, i));
                if (catalogo.Tipo(i) == 0 || chiave.isEmpty())
                    continue;
                const int d = distanza(query, chiave);
                if (d <= massimo)
                    attesi.emplace_back(d, i);
            }
        std::stable_sort(attesi.begin(), attesi.end(),
                         [](const auto &x, const auto &y) { return x.first < y.first; });
        if (attesi.size() > size_t(MASSIMO_SUGGERIMENTI))
            attesi.resize(size_t(MASSIMO_SUGGERIMENTI));
        if (size_t(s.size()) != attesi.size())
            std::abort();
        for (qsizetype k = 0; k < s.size(); ++k) {
            const Suggerimento &x = s[k];
            if (x.riga.voce < r.primo || x.riga.voce > r.ultimo || catalogo.Tipo(x.riga.voce) == 0)
                std::abort();
            if (x.riga.modello != catalogo.Modello(x.riga.voce))
                std::abort();
            // Never farther than stated, and the distance as recomputed here.
            const int d = distanza(query, chiaveSuggerimento(catalogo.grezzo(Campo::Modello, x.riga.voce)));
            if (x.mezzi != d || d > massimo)
                std::abort();
            if (attesi[size_t(k)] != std::make_pair(x.mezzi, x.riga.voce))
                std::abort();
        }
    }

    // The banded computation against the matrix, for the typed key and each
    // stored key, at every limit.
    for (qint32 i = 0; i < catalogo.N() && i < 20; ++i) {
        const QByteArray chiave = chiaveSuggerimento(catalogo.grezzo(Campo::Modello, i));
        const int vera = distanza(query, chiave);
        for (int limite = 0; limite <= 5; ++limite) {
            const int d = distanzaChiavi(std::string_view(query.constData(), size_t(query.size())),
                                         std::string_view(chiave.constData(), size_t(chiave.size())), limite);
            if (d != (vera <= limite ? vera : limite + 1))
                std::abort();
        }
    }
    return 0;
}
