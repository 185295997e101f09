// Any byte string through the catalogue loader; when it loads, every entry is
// read, the brand list built, and the search run beside the search as worded
// (decoded text, the text helper), which must agree.
#include "catalogue/Codice.h"
#include "catalogue/Ricerca.h"
#include "catalogue/Rudarivu.h"
#include "catalogue/Testo.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace vardo;
    Rudarivu catalogo;
    const QByteArray dati(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!Leggi_Rudarivu_Dati(dati, catalogo).ok) {
        if (!catalogo.vuoto())
            std::abort(); // a refused file must leave the catalogue as it was
        return 0;
    }
    for (qint32 i = 0; i < catalogo.N(); ++i) {
        for (int k = 0; k < NUMERO_CAMPI; ++k)
            if (Campo(k) != Campo::Tipo && Campo(k) != Campo::Num_Voci)
                (void)catalogo.testo(Campo(k), i);
        (void)catalogo.Tipo(i);
        (void)catalogo.Num_Voci(i);
        (void)Scomponi_Codice(catalogo.Telecomando(i));
    }
    const QVector<RigaMarca> marche = Costruisci_Lista_Marche(catalogo);
    // The query comes from the input itself, so the fuzzer steers it.
    const QString query = catalogo.Modello(catalogo.Ultima_Voce()).left(3);
    // Typed text is upper-cased key by key, so one character never becomes two
    // (a sharp s stays itself, where QString::toUpper would give "SS").
    QString maiuscola;
    for (const QChar c : query)
        maiuscola += c.toUpper();
    const QString chiaveQuery = Filtra_Caratteri(maiuscola, ALFABETO_RICERCA);
    for (const RigaMarca &marca : {marche.first(), marche.last()}) {
        const RisultatoRicerca a = Cerca_Modelli(catalogo, marca, query);
        const bool tutte = marca.testo == TUTTE_LE_MARCHE;
        const qint32 primo = tutte ? 0 : marca.voce;
        const qint32 ultimo = tutte ? catalogo.Ultima_Voce() : marca.voce + catalogo.Num_Voci(marca.voce) - 1;
        qsizetype k = 0;
        bool limite = false;
        for (qint32 i = primo; i <= ultimo && !limite; ++i) {
            if (catalogo.Tipo(i) == 0)
                continue;
            const QString chiave = Filtra_Caratteri(catalogo.Modello(i), ALFABETO_RICERCA);
            if (chiaveQuery.isEmpty() ? chiave.isEmpty() : !chiave.contains(chiaveQuery))
                continue;
            if (tutte && k >= LIMITE_ELENCO) {
                limite = true;
                break;
            }
            if (k >= a.righe.size() || a.righe[k].voce != i)
                std::abort();
            ++k;
        }
        if (k != a.righe.size() || limite != a.limiteRaggiunto)
            std::abort();
    }
    return 0;
}
