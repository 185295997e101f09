/*
 * Turns a code text into pairs of device section and number. Scomponi_Codice strips the family
 * prefixes, splits the rest at the dashes and looks up each part's letters in a table. Short
 * codes, and undivided ones with at most one letter, end early as simple. The MEDIA and plus forms
 * come last and overwrite the pairs found before them.
 */
#include "catalogue/Codice.h"

#include "catalogue/Testo.h"

#include <QStringList>

namespace vardo
{

namespace
{

struct Lettere {
    const char16_t *lettere;
    const char16_t *sezione;
    bool vintra;
};

// Longer letter groups come first only for reading; matching is on the whole
// group, so order does not decide anything.
constexpr Lettere TABELLA[] = {
    {u"DVD", u"DVD", false}, {u"VCR", u"VCR", false}, {u"SAT", u"SAT", true},  {u"TUN", u"TV", true},
    {u"RAD", u"TV", true},   {u"USB", u"SAT", true},  {u"DIS", u"DVD", false}, {u"MON", u"DVD", false},
    {u"AUX", u"DDT", true},  {u"DDT", u"DDT", true},  {u"DTT", u"DDT", true},  {u"DV", u"DVD", false},
    {u"VR", u"VCR", false},  {u"TV", u"TV", true},    {u"DT", u"DDT", true},   {u"ST", u"SAT", true},
    {u"PC", u"DVD", false},
};

// One part of a compound code names a second device: there a PC is the DDT.
constexpr Lettere PC_COMPOSTO = {u"PC", u"DDT", true};

// Matches the whole letter group and returns null for an unknown one. The compound case is tried
// first, since the table also has a PC row, which leads to DVD.
const Lettere *cerca(const QString &lettere, bool composto)
{
    if (composto && lettere == QStringView(PC_COMPOSTO.lettere))
        return &PC_COMPOSTO;
    for (const Lettere &riga : TABELLA)
        if (lettere == QStringView(riga.lettere))
            return &riga;
    return nullptr;
}

} // namespace

// A slot found empty keeps its old pair; otherwise type and number are replaced together.
void PartiCodice::aggiorna(const PartiCodice &trovate)
{
    for (std::size_t k = 0; k < coppie.size(); ++k)
        if (!trovate.coppie[k].tipo.isEmpty())
            coppie[k] = trovate.coppie[k];
}

CodiceScomposto Scomponi_Codice(const QString &codice)
{
    CodiceScomposto esito;
    // Estrai_Parte writes the position only when letters stand at an end.
    QString posizione;
    const auto concludi = [&](bool semplice) {
        esito.semplice = semplice;
        // Null means no position was ever written, and the result then keeps its own initial
        // value.
        if (!posizione.isNull())
            esito.Posizione_Lettere = posizione;
        return esito;
    };
    const QString carattere = QStringLiteral("carattere");
    const QString numero = QStringLiteral("numero");
    const QString trattino = QStringLiteral("-");

    // Tested on the untouched code, because the next step removes these marks.
    const bool marchioFamiglia =
        codice.contains(QLatin1String("PIRM-")) || codice.contains(QLatin1String("QUARN"));

    QString testo = codice;
    for (const char *prefisso : {"ZV-", "PIRM-", "QUARN-", ";"})
        testo = Sostituisci(testo, QString::fromLatin1(prefisso), QString());

    // An empty text has no part at all, so n starts at -1 there.
    QStringList parti;
    if (!testo.isEmpty())
        parti = testo.split(trattino);
    qsizetype n = parti.size() - 1;
    for (const QString &parte : std::as_const(parti)) {
        // One part of three characters or fewer means the dashes are mere punctuation: ABC-1234
        // becomes ABC1234 and is treated as a single part.
        if (parte.size() <= 3) {
            testo = Sostituisci(testo, trattino, QString());
            n = 0;
            break;
        }
    }
    esito.codice = testo;

    // TV123 ends here as simple, while TV1234 goes on and yields a TV pair. A family mark keeps
    // even a short text going.
    if (testo.size() <= 5 && !marchioFamiglia)
        return concludi(true);

    PartiCodice &pc = esito.parti;
    if (!testo.contains(u'+') && n == 0) {
        const QString lettere = Estrai_Parte(testo, carattere, posizione);
        if (lettere.size() <= 1)
            return concludi(true);
        if (const Lettere *riga = cerca(lettere, false)) {
            pc.coppie[0].tipo = QString::fromUtf16(riga->sezione);
            pc.coppie[0].codice = Estrai_Parte(testo, numero, posizione);
            esito.Vintra_Supportato = riga->vintra;
        }
    }

    // For TV123-DVD456 n is 1, giving TV in slot 0 and DVD in slot 1. An empty text has n = -1 and
    // skips the loop.
    if (n != 0) {
        for (qsizetype i = 0; i <= n && i < parti.size(); ++i) {
            const QString lettere = Estrai_Parte(parti[i], carattere, posizione);
            const Lettere *riga = cerca(lettere, true);
            // Slots follow the position of the part, so an unknown part leaves a gap, and parts
            // after the fourth are ignored. The last recognised part decides Vintra_Supportato.
            if (riga && i <= 3) {
                pc.coppie[i].tipo = QString::fromUtf16(riga->sezione);
                pc.coppie[i].codice = Estrai_Parte(parti[i], numero, posizione);
                esito.Vintra_Supportato = riga->vintra;
            }
        }
    }

    if (testo.left(5) == QLatin1String("MEDIA")) {
        pc.coppie[0].tipo = QStringLiteral("DVD");
        pc.coppie[0].codice = Cifre_Fino_Al_Trattino(testo.mid(5));
        esito.Vintra_Supportato = false;
    }

    // 123+456 becomes TV 123 and DVD 456; the size check guards the access to the fourth
    // character.
    if (testo.size() >= 4 && testo[3] == u'+') {
        pc.coppie[0].tipo = QStringLiteral("TV");
        pc.coppie[0].codice = testo.left(3);
        pc.coppie[1].tipo = QStringLiteral("DVD");
        pc.coppie[1].codice = testo.mid(4, 3);
    }

    return concludi(false);
}

} // namespace vardo
