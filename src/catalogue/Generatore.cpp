/*
 * Builds a made-up catalogue from a seed, one brand block after another, until the requested
 * number of entries is reached. One Casuale goes by reference through the helpers, so each draw
 * moves the state that the next one reads: adding, removing or reordering a draw changes what
 * follows for the same seed. Calcola_Num_Voci runs last, over the finished list.
 */
#include "catalogue/Generatore.h"

namespace vardo
{

namespace
{

// Our own generator and arithmetic: the standard distributions differ between
// library implementations, and the catalogue must not.
class Casuale
{
public:
    // The seed touches just the low 32 bits, so the state starts nonzero for every seed, 0
    // included.
    explicit Casuale(quint32 seme) : m_stato(0x9E3779B97F4A7C15ULL ^ seme) {}

    // A SplitMix64 step: the state moves on by an odd constant and a scrambled copy is returned.
    // The sums and products rely on unsigned 64-bit wrap-around.
    quint64 prossimo()
    {
        quint64 z = (m_stato += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    qint32 sotto(qint32 n) { return n <= 0 ? 0 : qint32(prossimo() % quint64(n)); }
    // Both ends count: tra(2, 4) adds sotto(3), giving 2, 3 or 4. If b is below a, the result is a
    // and no draw is spent.
    qint32 tra(qint32 a, qint32 b) { return a + sotto(b - a + 1); }
    bool probabile(int percento) { return sotto(100) < percento; }
    char lettera() { return char('A' + sotto(26)); }
    QString lettere(int n)
    {
        QString s;
        for (int k = 0; k < n; ++k)
            s.append(QChar(lettera()));
        return s;
    }
    // Leading zeros can occur, so this is text of n characters rather than a number.
    QString cifre(int n)
    {
        QString s;
        for (int k = 0; k < n; ++k)
            s.append(QChar(char('0' + sotto(10))));
        return s;
    }

private:
    quint64 m_stato;
};

const char *const SILLABE[] = {"SA",  "NO", "PHI", "LI", "TO", "SHI", "BA",  "GRU", "MAR", "KO",
                               "TEL", "VI", "DE",  "RA", "ZE", "NI",  "THO", "SON", "AI",  "WA"};

QString nomeMarca(Casuale &c, qint32 numero)
{
    QString s;
    const int sillabe = c.tra(2, 4);
    for (int k = 0; k < sillabe; ++k)
        s += QString::fromLatin1(SILLABE[c.sotto(int(std::size(SILLABE)))]);
    // The number keeps every brand distinct from its neighbours; some brands
    // carry a letter that is not ASCII, as real makers' names do.
    if (c.probabile(3))
        s += QStringLiteral("È");
    // The cut does not reach the number: four syllables of three letters, the accented letter, a
    // space and ten digits make 24 characters.
    return (s + QLatin1Char(' ') + QString::number(numero)).left(25);
}

QString nomeModello(Casuale &c)
{
    QString s = c.lettere(c.tra(1, 3));
    // Half the draws (3, 4 and 5) put no separator between letters and digits.
    switch (c.sotto(6)) {
    case 0:
        s += QLatin1Char('-');
        break;
    case 1:
        s += QLatin1Char(' ');
        break;
    case 2:
        s += QLatin1Char('.');
        break;
    default:
        break;
    }
    s += c.cifre(c.tra(2, 5));
    if (c.probabile(50))
        s += c.lettere(c.tra(1, 3));
    if (c.probabile(20))
        s += QLatin1Char('/') + c.cifre(c.tra(1, 3));
    if (c.probabile(10))
        s += QStringLiteral(" (") + c.lettere(2) + QLatin1Char(')');
    if (c.probabile(3))
        s += QStringLiteral(" serie x");
    return s.left(40);
}

// A code as the catalogue writes it, in one of the forms the code test tells
// apart, or "-" for none.
QString codice(Casuale &c, int larghezza, int percentoNessuno)
{
    if (c.probabile(percentoNessuno))
        return QStringLiteral("-");
    static const char *const SEZIONI[] = {"SAT", "TV", "DVD", "DDT", "VCR", "AUX", "DT", "ST", "PC", "DV"};
    const QString sezione = QString::fromLatin1(SEZIONI[c.sotto(int(std::size(SEZIONI)))]);
    QString s;
    // Forms 0 to 8 have one chance in twelve each; 9, 10 and 11 share the plain digits. The
    // section word above is drawn even for forms that do not use it.
    switch (c.sotto(12)) {
    case 0:
        s = QStringLiteral("ZV-") + c.cifre(4);
        break;
    case 1:
        s = QStringLiteral("PIRM-") + c.cifre(3) + sezione;
        break;
    case 2:
        s = QStringLiteral("QUARN-") + c.cifre(4);
        break;
    case 3:
        s = sezione + c.cifre(c.tra(3, 5));
        break;
    case 4:
        s = QStringLiteral("TV") + c.cifre(3) + QStringLiteral("-SAT") + c.cifre(3);
        break;
    case 5:
        s = c.cifre(3) + QLatin1Char('+') + c.cifre(3);
        break;
    case 6:
        s = QStringLiteral("MEDIA") + c.cifre(2) + QLatin1Char('-') + c.cifre(1);
        break;
    case 7:
        s = c.cifre(2) + QLatin1Char('-') + c.cifre(6);
        break;
    case 8:
        s = c.cifre(4) + QLatin1Char(';');
        break;
    default:
        s = c.cifre(c.tra(3, 5));
        break;
    }
    // A form too wide for its field is replaced, not cut: TV123-SAT456 has 12 characters, so in a
    // field of 11 it becomes four digits.
    if (s.size() > larghezza)
        s = c.cifre(qMin(4, larghezza));
    // Fixed-width fields come padded; now and then a code is not left-aligned.
    if (s.size() < larghezza && c.probabile(5))
        s.prepend(QLatin1Char(' '));
    return s;
}

} // namespace

QVector<VoceCatalogo> Genera_Catalogo(qint32 voci, quint32 seme)
{
    QVector<VoceCatalogo> catalogo;
    if (voci <= 0)
        return catalogo;
    catalogo.reserve(voci);
    Casuale c(seme);
    constexpr qint32 GRANDE = 30000;
    const bool conGrande = voci >= 2 * GRANDE;
    QString marcaPrecedente;
    qint32 numeroMarca = 0;
    while (catalogo.size() < voci) {
        qint32 lunghezza;
        // This is the fourth brand, as the counter rises further down. The three before it take at
        // most 24,000 entries, so of 60,000 or more the full 30,000 are still free.
        if (conGrande && numeroMarca == 3)
            lunghezza = GRANDE;
        else if (c.probabile(60))
            lunghezza = c.tra(1, 50);
        else if (c.probabile(75))
            lunghezza = c.tra(51, 800);
        else
            lunghezza = c.tra(801, 8000);
        // Trims the last block so that the total is exactly voci.
        lunghezza = qMin(lunghezza, voci - qint32(catalogo.size()));
        const QString marca = nomeMarca(c, ++numeroMarca);
        for (qint32 k = 0; k < lunghezza; ++k) {
            VoceCatalogo v;
            v.Marca = marca;
            if (c.probabile(4)) {
                v.Tipo = 0;
                v.Modello = QStringLiteral("FOTO ") + c.cifre(3);
                v.Nome_Immagine = c.cifre(4) + QStringLiteral(".jpg");
                v.Telecomando = codice(c, 15, 0) + QLatin1Char(' ') + codice(c, 15, 0);
                v.Pirm_Plus_Codice = v.Pirm_Codice = v.Quarn_Tv_Codice = v.Quarn_Plus_Codice =
                    QStringLiteral("-");
            } else {
                v.Tipo = qint16(c.tra(1, 14));
                // The arrow and 38 characters keep to the same 40 as a model name. The first brand
                // has no predecessor to point to and gets a normal name.
                v.Modello = (c.probabile(1) && !marcaPrecedente.isEmpty())
                                ? QStringLiteral("->") + marcaPrecedente.left(38)
                                : nomeModello(c);
                v.Telecomando = codice(c, 32, 50);
                v.Pirm_Plus_Codice = codice(c, 20, 50);
                v.Pirm_Codice = codice(c, 11, 40);
                v.Quarn_Tv_Codice = codice(c, 20, 30);
                v.Quarn_Plus_Codice = codice(c, 20, 30);
                if (v.Tipo <= 2)
                    v.Pirm_Tv = c.probabile(50) ? QStringLiteral("TV") : QStringLiteral("OLD");
            }
            catalogo.append(std::move(v));
        }
        // Keeps the name without its number, which is what a redirect in the next block shows.
        marcaPrecedente = marca.section(QLatin1Char(' '), 0, 0);
    }
    Calcola_Num_Voci(catalogo);
    return catalogo;
}

} // namespace vardo
