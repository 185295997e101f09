#pragma once

// The words every layer shares: the sections of a remote, the five result
// windows, the interface language and the spaces-only trim of texts that come
// from the catalogue or the device. Each is defined here and nowhere else.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace vardo
{

// The four sections of a universal remote, in their fixed order (0 to 3
// wherever a number is needed).
enum class Sezione { TV = 0, SAT = 1, TV2 = 2, DDT = 3 };
inline constexpr int NUMERO_SEZIONI = 4;
inline constexpr std::array<Sezione, NUMERO_SEZIONI> SEZIONI = {Sezione::TV, Sezione::SAT, Sezione::TV2,
                                                                Sezione::DDT};

constexpr std::size_t indice(Sezione s)
{
    return static_cast<std::size_t>(s);
}

// The name of a section as the program writes it everywhere: on the result
// windows, in the journal and on the command line.
inline QString nomeSezione(Sezione s)
{
    static constexpr const char *NOMI[NUMERO_SEZIONI] = {"TV", "SAT", "DVD/TV2", "DDT"};
    return QString::fromLatin1(NOMI[indice(s)]);
}

// The section a name stands for ("TV", "SAT", "DVD/TV2", "DDT", spaces
// around it aside), nullopt for any other text.
inline std::optional<Sezione> sezioneDaNome(const QString &nome)
{
    for (Sezione s : SEZIONI)
        if (nomeSezione(s) == nome.trimmed())
            return s;
    return std::nullopt;
}

// A code's data file is named "ZV" and the code; a name read back from a
// remote begins with that base name, some kinds keep a description after it
// ("ZV1002 BEKO").
inline const QString PREFISSO_FILE_DATI = QStringLiteral("ZV");

// The code a name read back stands for: "ZV123 TV PROVA" is "123", an empty
// name an empty section; any other name "?" (a code this program cannot
// tell), and so is one whose code no data file could be named after (a
// character other than a letter or a digit: "ZV12/x").
inline QString codiceDaNomeLetto(const QString &nome)
{
    const QString base = nome.section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (base.isEmpty())
        return nome.trimmed().isEmpty() ? QString(QStringLiteral("")) : QStringLiteral("?");
    if (!base.startsWith(PREFISSO_FILE_DATI) || base.size() == PREFISSO_FILE_DATI.size())
        return QStringLiteral("?");
    for (QChar c : QStringView(base).sliced(PREFISSO_FILE_DATI.size()))
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return QStringLiteral("?");
    return base.mid(PREFISSO_FILE_DATI.size());
}

// One value per section, indexed by the section itself.
template <typename T> struct PerSezione {
    std::array<T, NUMERO_SEZIONI> valori{};

    constexpr T &operator[](Sezione s) { return valori[indice(s)]; }
    constexpr const T &operator[](Sezione s) const { return valori[indice(s)]; }
    friend bool operator==(const PerSezione &, const PerSezione &) = default;
};

// The five result windows, one per family of remotes, in the order the
// program lists them.
enum class Famiglia { Modello, BestQuarn, NewQuarn, Vintra, BestVintra };
inline constexpr int NUMERO_FAMIGLIE = 5;
inline constexpr std::array<Famiglia, NUMERO_FAMIGLIE> FAMIGLIE = {
    Famiglia::Modello, Famiglia::BestQuarn, Famiglia::NewQuarn, Famiglia::Vintra, Famiglia::BestVintra};

constexpr std::size_t indice(Famiglia f)
{
    return static_cast<std::size_t>(f);
}

// A result window's own name, as the program has always called it.
inline QString nomeFinestra(Famiglia f)
{
    static constexpr const char *NOMI[NUMERO_FAMIGLIE] = {
        "F_Modello", "F_Modello_BestQuarn", "F_Modello_NewQuarn", "F_Modello_Vintra", "F_Modello_BestVintra"};
    return QString::fromLatin1(NOMI[indice(f)]);
}

// The two series of remotes: a result window shows the codes of its
// family's series, Quarn codes or Vintra codes.
enum class Serie { Quarn, Vintra };

constexpr Serie serie(Famiglia f)
{
    return f == Famiglia::Vintra || f == Famiglia::BestVintra ? Serie::Vintra : Serie::Quarn;
}

// The windows of each series, in the order the picture plan writes them and
// vardo-cli resolve lists them.
inline constexpr std::array<Famiglia, 3> FINESTRE_QUARN = {Famiglia::Modello, Famiglia::NewQuarn,
                                                           Famiglia::BestQuarn};
inline constexpr std::array<Famiglia, 2> FINESTRE_VINTRA = {Famiglia::Vintra, Famiglia::BestVintra};

// The result window a chosen model opens on: the best remote of the family
// the user works with.
constexpr Famiglia famigliaIngresso(bool famigliaQuarn)
{
    return famigliaQuarn ? Famiglia::BestQuarn : Famiglia::BestVintra;
}

// A language of the interface, by its code ("it", "en", ...). The program is
// written in Italian; every other language is a translation built into it
// (lingueDisponibili in common/Traduzione.h lists them). A language without
// a code is none: a caller that wants no status line passes it.
class Lingua
{
public:
    Lingua() = default;
    explicit Lingua(QString codice) : m_codice(std::move(codice)) {}

    const QString &codice() const { return m_codice; }
    bool operator==(const Lingua &altra) const { return m_codice == altra.m_codice; }

    static const Lingua Italiano;
    static const Lingua Inglese;

private:
    QString m_codice;
};

inline const Lingua Lingua::Italiano{QStringLiteral("it")};
inline const Lingua Lingua::Inglese{QStringLiteral("en")};

// Catalogue and device texts are trimmed of spaces (and only spaces) at both
// ends before every use.
inline QStringView rifilaSpazi(QStringView testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo[inizio] == u' ')
        ++inizio;
    while (fine > inizio && testo[fine - 1] == u' ')
        --fine;
    return testo.sliced(inizio, fine - inizio);
}

inline QByteArrayView rifilaSpazi(QByteArrayView byte)
{
    qsizetype inizio = 0;
    qsizetype fine = byte.size();
    while (inizio < fine && byte[inizio] == ' ')
        ++inizio;
    while (fine > inizio && byte[fine - 1] == ' ')
        --fine;
    return byte.sliced(inizio, fine - inizio);
}

} // namespace vardo
