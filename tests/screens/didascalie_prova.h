#pragma once

// The captions of empty section slots as the result windows show them, and
// the names the tables of the selection tests use for windows and sections.

#include "common/Vocabolario.h"

#include <QString>
#include <QStringList>
#include <QTest>
#include <algorithm>

namespace didascalie
{

inline const QString TV = QStringLiteral("TV: ..........");
inline const QString SAT = QStringLiteral("SAT: ..........");
inline const QString TV2_5 = QStringLiteral("DVD/TV2: .....");
inline const QString TV2_9 = QStringLiteral("DVD/TV2: .........");
inline const QString TV2_10 = QStringLiteral("DVD/TV2: ..........");
inline const QString DDT = QStringLiteral("DDT: ..........");
inline const QString DTT_SAT = QStringLiteral("DTT/SAT: .....");

// The four captions of a window in one line, to compare at once.
inline QString riga(const QStringList &testi)
{
    return testi.join(QLatin1Char('|'));
}

inline vardo::Famiglia famiglia(const QString &nome)
{
    const QStringList nomi{"Modello", "BestQuarn", "NewQuarn", "Vintra", "BestVintra"};
    const qsizetype i = nomi.indexOf(nome);
    if (i < 0)
        QTest::qFail("unknown window", __FILE__, __LINE__);
    return vardo::FAMIGLIE[std::size_t(std::max<qsizetype>(i, 0))];
}

inline vardo::Sezione sezione(const QString &nome)
{
    const QStringList nomi{"TV", "SAT", "TV2", "DDT"};
    const qsizetype i = nomi.indexOf(nome);
    if (i < 0)
        QTest::qFail("unknown section", __FILE__, __LINE__);
    return vardo::SEZIONI[std::size_t(std::max<qsizetype>(i, 0))];
}

} // namespace didascalie
