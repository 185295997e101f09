#include "controls/TestoSemplice.h"

#include <QLabel>
#include <QTextDocument>

namespace vardo
{

void testoSemplice(QLabel *etichetta)
{
    etichetta->setTextFormat(Qt::PlainText);
}

QString suggerimentoSemplice(const QString &testo)
{
    // A text Qt takes as plain is left alone, so that an ordinary tooltip
    // wraps and spaces exactly as before; the rest is turned into markup that
    // reads as the text, spaces and line breaks kept.
    if (!Qt::mightBeRichText(testo))
        return testo;
    return Qt::convertFromPlainText(testo, Qt::WhiteSpacePre);
}

void impostaSuggerimento(QWidget *controllo, const QString &testo)
{
    controllo->setToolTip(suggerimentoSemplice(testo));
}

} // namespace vardo
