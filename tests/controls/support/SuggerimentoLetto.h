#pragma once

#include <QString>
#include <QTextDocument>
#include <Qt>

namespace prova
{

// What a tooltip reads on screen: Qt takes a text for markup when it looks
// like markup, and shows it as written otherwise.
inline QString suggerimentoLetto(const QString &suggerimento)
{
    if (!Qt::mightBeRichText(suggerimento))
        return suggerimento;
    QTextDocument documento;
    documento.setHtml(suggerimento);
    return documento.toPlainText().replace(QChar::Nbsp, u' ');
}

} // namespace prova
