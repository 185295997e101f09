/*
 * Turns the Italian source texts into the interface language, with the Italian text itself as the
 * lookup key. One translator, loaded on first use, backs two paths: impostaTraduzione installs it
 * in the application, where tradotto and tradottoTesto reach it, while tradottoIn asks it directly
 * and so ignores what is installed. Where no English is found, the Italian comes back.
 */
#include "common/Traduzione.h"

#include <QCoreApplication>
#include <QTranslator>

namespace vardo
{

namespace
{

// The English translation, loaded once from this library's resources. One
// translator serves both the installed lookup and the lookup by language.
struct Inglese {
    QTranslator traduttore;
    bool caricata = false;

    Inglese() { caricata = traduttore.load(QStringLiteral(":/traduzioni/vardo_en.qm")); }
};

Inglese &inglese()
{
    static Inglese i;
    return i;
}

} // namespace

bool impostaTraduzione(Lingua lingua)
{
    Inglese &i = inglese();
    // Removed first in either case, so that asking for English twice does not install the
    // translator twice.
    QCoreApplication::removeTranslator(&i.traduttore);
    if (lingua == Lingua::Inglese && i.caricata)
        return QCoreApplication::installTranslator(&i.traduttore);
    return lingua == Lingua::Italiano;
}

QString tradotto(const char *italiano)
{
    return QCoreApplication::translate(CONTESTO_TRADUZIONE, italiano);
}

QString tradottoTesto(const QString &italiano)
{
    return QCoreApplication::translate(CONTESTO_TRADUZIONE, italiano.toUtf8().constData());
}

QString tradottoIn(const QString &italiano, Lingua lingua)
{
    const Inglese &i = inglese();
    if (lingua != Lingua::Inglese || !i.caricata || italiano.isEmpty())
        return italiano;
    const QString inglese = i.traduttore.translate(CONTESTO_TRADUZIONE, italiano.toUtf8().constData());
    return inglese.isEmpty() ? italiano : inglese;
}

Lingua linguaDaSistema(const QStringList &lingueInterfaccia)
{
    if (lingueInterfaccia.isEmpty())
        return Lingua::Inglese;
    // Only the first entry counts: "it-CH" first gives Italian, while "en-US" followed by "it-IT"
    // gives English.
    const QString prima = lingueInterfaccia.first().toLower();
    return (prima == QLatin1String("it") || prima.startsWith(QLatin1String("it-")) ||
            prima.startsWith(QLatin1String("it_")))
               ? Lingua::Italiano
               : Lingua::Inglese;
}

} // namespace vardo
