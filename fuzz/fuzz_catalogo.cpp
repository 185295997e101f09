// Any byte string through the catalogue loader; when it loads, every entry is
// read, the brand list built, and searches run both ways, which must agree.
#include "catalogue/Codice.h"
#include "catalogue/Ricerca.h"
#include "catalogue/Rudarivu.h"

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
    const auto indice = Costruisci_Indice(catalogo);
    // The query comes from the input itself, so the fuzzer steers it.
    const QString query = catalogo.Modello(catalogo.Ultima_Voce()).left(3);
    for (const RigaMarca &marca : {marche.first(), marche.last()}) {
        const RisultatoRicerca a = Cerca_Modelli(catalogo, marca, query);
        const RisultatoRicerca b = Cerca_Modelli(catalogo, marca, query, indice.get());
        if (a.righe.size() != b.righe.size() || a.limiteRaggiunto != b.limiteRaggiunto)
            std::abort();
        for (qsizetype k = 0; k < a.righe.size(); ++k)
            if (a.righe[k].voce != b.righe[k].voce || a.righe[k].voce < 0 || a.righe[k].voce >= catalogo.N())
                std::abort();
    }
    return 0;
}
