#include "screens/TestiLavoro.h"

#include "screens/Contesto.h"
#include "screens/Testi.h"

namespace vardo
{

QStringList righeResoconto(const Resoconto &r, bool lettura)
{
    QStringList righe{r.esito == Esito::Annullata ? testoAnnullato(lettura) : testoEsito(r.esito)};
    if (!r.causa.isEmpty())
        righe << r.causa;
    // The run's own text stays; the verification adds its line.
    const QString verifica = rigaVerifica(r, [](const QString &testo) { return tradottoTesto(testo); });
    if (!verifica.isEmpty())
        righe << verifica;
    return righe;
}

void avvisiResoconto(Contesto &contesto, QWidget *padre, const Resoconto &r)
{
    // A remote that does not hold what was written is not to leave the
    // counter unnoticed.
    if (r.verifica == Verifica::NonVerificata)
        contesto.messaggio(padre, rigaVerifica(r, [](const QString &testo) { return tradottoTesto(testo); }),
                           TITOLO_APPLICAZIONE, Contesto::TipoMessaggio::Avviso);
    // The details come from the journal in the terminal's words: shown as
    // they are, after the interface's own sentence.
    if (!r.avvisoGiornale.isEmpty())
        contesto.messaggio(
            padre, tradotto("Il giornale dei lavori non si poteva usare: è stato messo da parte e ne è "
                            "stato iniziato uno nuovo.") +
                       QStringLiteral("\n\n") + r.avvisoGiornale);
    if (!r.idRegistrato)
        contesto.messaggio(padre,
                           tradotto("Il lavoro non è stato registrato nel giornale dei lavori.") +
                               QStringLiteral("\n\n") + r.erroreGiornale,
                           TITOLO_APPLICAZIONE, Contesto::TipoMessaggio::Avviso);
}

QString testoEsito(Esito esito)
{
    return tradottoTesto(messaggiEsito(esito));
}

QString testoAnnullato(bool lettura)
{
    return lettura ? tradotto("Lettura annullata") : testoEsito(Esito::Annullata);
}

} // namespace vardo
