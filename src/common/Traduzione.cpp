#include "common/Traduzione.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <map>
#include <memory>

namespace vardo
{

namespace
{

// Where the build puts the compiled translations, one vardo_<code>.qm each.
const QString CARTELLA_TRADUZIONI = QStringLiteral(":/traduzioni");

// Every translation built in, loaded once, at the first question, and only
// read afterwards: the job's thread asks for its status lines here too.
struct Traduzioni {
    std::map<QString, std::unique_ptr<QTranslator>> perCodice;
    QStringList codici;

    Traduzioni()
    {
        codici << Lingua::Italiano.codice();
        // Picked by name here: a name filter would build a regular
        // expression on every start of every program.
        const QStringList file = QDir(CARTELLA_TRADUZIONI).entryList(QDir::Files, QDir::Name);
        for (const QString &nome : file) {
            if (!nome.startsWith(QLatin1String("vardo_")) || !nome.endsWith(QLatin1String(".qm")))
                continue;
            const QString codice = nome.mid(6, nome.size() - 6 - 3);
            auto traduttore = std::make_unique<QTranslator>();
            if (codice.isEmpty() || codice == Lingua::Italiano.codice() ||
                !traduttore->load(CARTELLA_TRADUZIONI + u'/' + nome))
                continue;
            codici << codice;
            perCodice.emplace(codice, std::move(traduttore));
        }
    }

    QTranslator *di(const Lingua &lingua) const
    {
        const auto t = perCodice.find(lingua.codice());
        return t == perCodice.end() ? nullptr : t->second.get();
    }
};

const Traduzioni &traduzioni()
{
    static const Traduzioni t;
    return t;
}

// What is installed now: the program's translation (one of traduzioni()) and
// Qt's own for its dialogs.
struct Installate {
    Lingua lingua = Lingua::Italiano;
    QTranslator *programma = nullptr;
    QTranslator qt;
    bool qtInstallata = false;
};

Installate &installate()
{
    static Installate i;
    return i;
}

// The language part of a system code: "it" of "it-IT", "it_IT" or "IT".
QString parteLingua(const QString &codice)
{
    qsizetype fine = 0;
    while (fine < codice.size() && !QStringView(u"-_.@").contains(codice[fine]))
        ++fine;
    return codice.left(fine).toLower();
}

} // namespace

QStringList lingueDisponibili()
{
    return traduzioni().codici;
}

bool impostaTraduzione(const Lingua &lingua)
{
    const Traduzioni &t = traduzioni();
    if (!t.codici.contains(lingua.codice()))
        return false;
    Installate &i = installate();
    if (i.programma)
        QCoreApplication::removeTranslator(i.programma);
    i.lingua = lingua;
    i.programma = t.di(lingua);
    if (i.programma)
        QCoreApplication::installTranslator(i.programma);
    // Qt's dialogs (Yes/No, the file and print dialogs) in the same language,
    // from the system's Qt translations; without them they stay in English.
    if (i.qtInstallata)
        QCoreApplication::removeTranslator(&i.qt);
    // Qt's own place first, then the translations folder beside the
    // programs, where the Windows installation keeps them.
    const QString nome = QStringLiteral("qtbase_") + lingua.codice();
    i.qtInstallata =
        (i.qt.load(nome, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
         i.qt.load(nome, QCoreApplication::applicationDirPath() + QStringLiteral("/translations"))) &&
        QCoreApplication::installTranslator(&i.qt);
    return true;
}

Lingua linguaInUso()
{
    return installate().lingua;
}

QString tradotto(const char *italiano, const char *disambiguazione)
{
    return QCoreApplication::translate(CONTESTO_TRADUZIONE, italiano, disambiguazione);
}

QString tradottoTesto(const QString &italiano)
{
    return QCoreApplication::translate(CONTESTO_TRADUZIONE, italiano.toUtf8().constData());
}

QString tradottoIn(const char *italiano, const Lingua &lingua, const char *disambiguazione)
{
    const QTranslator *t = traduzioni().di(lingua);
    const QString testo = t ? t->translate(CONTESTO_TRADUZIONE, italiano, disambiguazione) : QString();
    return testo.isEmpty() ? QString::fromUtf8(italiano) : testo;
}

QString tradottoIn(const QString &italiano, const Lingua &lingua)
{
    if (italiano.isEmpty())
        return italiano;
    return tradottoIn(italiano.toUtf8().constData(), lingua);
}

std::optional<Lingua> linguaDaCodice(const QString &codice)
{
    const QString parte = parteLingua(codice);
    if (!parte.isEmpty() && traduzioni().codici.contains(parte))
        return Lingua(parte);
    return std::nullopt;
}

Lingua linguaDaSistema(const QStringList &lingueInterfaccia)
{
    if (lingueInterfaccia.isEmpty())
        return Lingua::Inglese;
    return linguaDaCodice(lingueInterfaccia.first()).value_or(Lingua::Inglese);
}

} // namespace vardo
