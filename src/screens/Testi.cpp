#include "screens/Testi.h"

#include <QCoreApplication>

#include <array>

namespace vardo
{

namespace
{

struct Voce {
    const char *italiano;
    const char *numero;
};

// Numbers 101 to 144 in order, each in Italian and with its number as the
// disambiguation of its translation. Runs of spaces and misspellings are the
// program's own texts and stay as they are.
constexpr std::array<Voce, ULTIMO_TESTO - PRIMO_TESTO + 1> TABELLA = {{
    QT_TRANSLATE_NOOP3("vardo", "Seleziona il tuo Telecomando Universale", "101"),
    QT_TRANSLATE_NOOP3("vardo", "Quarn FullQuarn", "102"),
    QT_TRANSLATE_NOOP3("vardo", "      New      Quarn", "103"),
    QT_TRANSLATE_NOOP3("vardo", "      Best       Quarn", "104"),
    QT_TRANSLATE_NOOP3("vardo", "     Vintra      BestVintra", "105"),
    QT_TRANSLATE_NOOP3("vardo", "    New     Vintra", "106"),
    QT_TRANSLATE_NOOP3("vardo", "SERIE QUARN", "107"),
    QT_TRANSLATE_NOOP3("vardo", "SERIE VINTRA", "108"),
    QT_TRANSLATE_NOOP3("vardo", "Quarn Tv - Quarn Plus - FullQuarn", "109"),
    QT_TRANSLATE_NOOP3("vardo", "NewQuarn", "110"),
    QT_TRANSLATE_NOOP3("vardo", "BestQuarn", "111"),
    QT_TRANSLATE_NOOP3("vardo", "Vintra - BestVintra", "112"),
    QT_TRANSLATE_NOOP3("vardo", "NewVintra", "113"),
    QT_TRANSLATE_NOOP3("vardo", "Marca Selezionata", "114"),
    QT_TRANSLATE_NOOP3("vardo", "Modello Selezionato", "115"),
    QT_TRANSLATE_NOOP3("vardo", "Apparato", "116"),
    QT_TRANSLATE_NOOP3("vardo", "CARATTERISTICHE TECNICHE", "117"),
    QT_TRANSLATE_NOOP3("vardo", "Codice", "118"),
    QT_TRANSLATE_NOOP3("vardo", "Posizionare il telecomando da programmare di fronte al programmatore",
                       "119"),
    QT_TRANSLATE_NOOP3("vardo", "Telecomando da programmare", "120"),
    QT_TRANSLATE_NOOP3("vardo", "Clicca sulla casella per caricare il codice visualizzato nella sezione",
                       "121"),
    QT_TRANSLATE_NOOP3("vardo", "PROGRAMMA", "122"),
    QT_TRANSLATE_NOOP3("vardo", "LEGGI", "123"),
    QT_TRANSLATE_NOOP3("vardo", "ANNULLA", "124"),
    QT_TRANSLATE_NOOP3("vardo", "RESET SELEZIONE", "125"),
    QT_TRANSLATE_NOOP3("vardo", "ISTRUZIONI", "126"),
    QT_TRANSLATE_NOOP3("vardo", "INDIETRO", "127"),
    QT_TRANSLATE_NOOP3("vardo", "CHIUDI", "128"),
    QT_TRANSLATE_NOOP3("vardo", "Codice TV", "129"),
    QT_TRANSLATE_NOOP3("vardo", "Codice DDT/SAT", "130"),
    QT_TRANSLATE_NOOP3(
        "vardo", "Posizioni delle funzioni dei Telecomandi Originali rispetto ai Telecomandi Vardo", "131"),
    QT_TRANSLATE_NOOP3("vardo", "PROGRAMMAZIONE", "132"),
    QT_TRANSLATE_NOOP3("vardo", "Pagina", "133"),
    QT_TRANSLATE_NOOP3("vardo", "di", "134"),
    QT_TRANSLATE_NOOP3("vardo", "Rudarivu Vardo aggiornato al:", "135"),
    QT_TRANSLATE_NOOP3("vardo", "Controlla se sono dispoonibili aggiornamenti:", "136"),
    QT_TRANSLATE_NOOP3("vardo", "AVANTI", "137"),
    QT_TRANSLATE_NOOP3("vardo", "clicca quì", "138"),
    QT_TRANSLATE_NOOP3("vardo", "Schema Funzioni BestQuarn", "139"),
    QT_TRANSLATE_NOOP3("vardo", "SELEZIONARE UNA MARCA", "140"),
    QT_TRANSLATE_NOOP3("vardo", "INSERIRE MODELLO", "141"),
    QT_TRANSLATE_NOOP3("vardo", "Marca", "142"),
    QT_TRANSLATE_NOOP3("vardo", "Immagini", "143"),
    QT_TRANSLATE_NOOP3("vardo", "Schema Funzioni BestVintra", "144"),
}};

} // namespace

QString testoNumerato(int numero, Lingua lingua)
{
    if (numero < PRIMO_TESTO || numero > ULTIMO_TESTO)
        return {};
    const Voce &voce = TABELLA[std::size_t(numero - PRIMO_TESTO)];
    return tradottoIn(voce.italiano, lingua, voce.numero);
}

QString messaggioCatalogoNonCaricato(const QString &percorso, const QString &motivo, Lingua lingua)
{
    return tradottoIn(QT_TRANSLATE_NOOP("vardo", "Impossibile caricare il catalogo %1:\n%2"), lingua)
        .arg(percorso, motivo);
}

} // namespace vardo
