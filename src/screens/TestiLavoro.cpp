#include "screens/TestiLavoro.h"

#include "screens/Contesto.h"
#include "screens/Testi.h"

namespace vardo
{

QStringList righeResoconto(const Resoconto &r, bool lettura)
{
    QStringList righe = righeEsito(r, [](const QString &testo) { return tradottoTesto(testo); });
    if (r.esitoFinale() == Esito::Annullata && !righe.isEmpty())
        righe.first() = testoAnnullato(lettura);
    return righe;
}

void avvisiResoconto(Contesto &contesto, QWidget *padre, const Resoconto &r)
{
    // A remote that does not hold what was written is not to leave the
    // counter unnoticed.
    const Esito esito = r.esitoFinale();
    if (esito == Esito::VerificaNonRiuscita || esito == Esito::RipristinoIncompleto ||
        esito == Esito::Interrotta)
        contesto.messaggio(padre,
                           righeEsito(r, [](const QString &testo) { return tradottoTesto(testo); })
                               .join(QStringLiteral("\n\n")),
                           TITOLO_APPLICAZIONE, Contesto::TipoMessaggio::Avviso);
    // The details come from the journal in the terminal's words: shown as
    // they are, after the interface's own sentence.
    if (!r.avvisoGiornale.isEmpty())
        contesto.messaggio(
            padre, tradotto(QT_TRANSLATE_NOOP(
                       "vardo", "Il giornale dei lavori non si poteva usare: è stato messo da parte e ne è "
                                "stato iniziato uno nuovo.")) +
                       QStringLiteral("\n\n") + r.avvisoGiornale);
    if (!r.idRegistrato && !r.erroreGiornale.isEmpty())
        contesto.messaggio(padre,
                           tradotto(QT_TRANSLATE_NOOP(
                               "vardo", "Il lavoro non è stato registrato nel giornale dei lavori.")) +
                               QStringLiteral("\n\n") + r.erroreGiornale,
                           TITOLO_APPLICAZIONE, Contesto::TipoMessaggio::Avviso);
}

QString testoEsito(Esito esito)
{
    return tradottoTesto(messaggiEsito(esito));
}

QString testoAnnullato(bool lettura)
{
    return lettura ? tradotto(QT_TRANSLATE_NOOP("vardo", "Lettura annullata")) : testoEsito(Esito::Annullata);
}

} // namespace vardo
