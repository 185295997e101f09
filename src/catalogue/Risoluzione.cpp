#include "catalogue/Risoluzione.h"

#include <array>

namespace vardo
{

namespace
{

struct TipoDispositivo {
    const char *testo;
    bool vintra;
    EtichettaVintra etichetta;
};

constexpr std::array<TipoDispositivo, 14> TIPI = {{
    {QT_TRANSLATE_NOOP("vardo", "TELEVISORE"), true, EtichettaVintra::TV},
    {QT_TRANSLATE_NOOP("vardo", "TELECOMANDO TV"), true, EtichettaVintra::TV},
    {QT_TRANSLATE_NOOP("vardo", "VIDEORECORDER"), false, EtichettaVintra::SAT},
    {QT_TRANSLATE_NOOP("vardo", "TELECOMANDO VCR"), false, EtichettaVintra::SAT},
    {QT_TRANSLATE_NOOP("vardo", "COMBI"), true, EtichettaVintra::SAT},
    {QT_TRANSLATE_NOOP("vardo", "TELECOM. COMBI"), true, EtichettaVintra::SAT},
    {QT_TRANSLATE_NOOP("vardo", "SAT"), true, EtichettaVintra::SAT},
    {QT_TRANSLATE_NOOP("vardo", "TELECOMANDO SAT"), true, EtichettaVintra::SAT},
    {QT_TRANSLATE_NOOP("vardo", "DVD"), false, EtichettaVintra::SAT},
    {QT_TRANSLATE_NOOP("vardo", "TELECOMANDO DVD"), false, EtichettaVintra::SAT},
    {QT_TRANSLATE_NOOP("vardo", "DIGIT. TERRESTRE"), true, EtichettaVintra::SAT},
    {QT_TRANSLATE_NOOP("vardo", "AUX"), true, EtichettaVintra::SAT},
    {QT_TRANSLATE_NOOP("vardo", "DIGIT. TERRESTRE"), true, EtichettaVintra::SAT},
    {QT_TRANSLATE_NOOP("vardo", "SAT"), true, EtichettaVintra::SAT},
}};

const TipoDispositivo *tipoDi(qint16 tipo)
{
    return (tipo >= 1 && tipo <= 14) ? &TIPI[tipo - 1] : nullptr;
}

QString codiceQuarn(const QString &codice)
{
    // Only a lone "-" counts as no code; an empty field passes through unchanged.
    return codice == QLatin1String("-") ? NON_DISP : codice;
}

} // namespace

QString testoTipo(qint16 tipo)
{
    const TipoDispositivo *t = tipoDi(tipo);
    return t ? QString::fromLatin1(t->testo) : QString();
}

QString messaggioReindirizzamento()
{
    return QStringLiteral(
        QT_TRANSLATE_NOOP("vardo", "Il Parametro richiesto corrisponde ad una marca\nDevi tornare indietro"));
}

ModelloRisolto Risolvi_Modello(const Rudarivu &catalogo, const QString &testoRiga, qint32 voce,
                               const QString &marcaSelModelli, bool vintraSupportatoAttuale)
{
    ModelloRisolto r;
    if (testoRiga.contains(QLatin1String("->"))) {
        r.reindirizzamento = true;
        return r;
    }
    r.marca = marcaSelModelli;
    r.modello = testoRiga;

    bool vintra = vintraSupportatoAttuale;
    const TipoDispositivo *tipo = tipoDi(catalogo.Tipo(voce));
    if (tipo) {
        r.tipo = QString::fromLatin1(tipo->testo);
        r.vintraSupportato = tipo->vintra;
        vintra = tipo->vintra;
    }

    // Set before the test on the type, so an entry whose type is outside the table still shows its
    // Quarn codes.
    r.quarnTv = codiceQuarn(catalogo.Quarn_Tv_Codice(voce));
    r.quarnPlus = codiceQuarn(catalogo.Quarn_Plus_Codice(voce));

    // Only a type of the table names a Vintra code label; an entry of any other
    // type leaves both labels as they are.
    if (!tipo)
        return r;
    r.etichettaVintra = tipo->etichetta;
    const QString telecomando = catalogo.Telecomando(voce);
    if (vintra) {
        const QString candidati[] = {
            catalogo.Quarn_Plus_Codice(voce),
            catalogo.Quarn_Tv_Codice(voce),
            catalogo.Pirm_Codice(voce),
            catalogo.Pirm_Plus_Codice(voce),
            telecomando,
        };
        // The first candidate other than "-" wins, so the order of the array is the priority: with
        // "-", "-", "123" the Pirm_Codice "123" is taken. If all five are "-", codiceVintra stays
        // unset.
        for (const QString &c : candidati) {
            if (c != QLatin1String("-")) {
                r.codiceVintra = c;
                break;
            }
        }
    } else if (telecomando != QLatin1String("-")) {
        r.codiceVintra = telecomando;
    }
    return r;
}

QList<TestoRisoluzione> testiRisoluzione(const ModelloRisolto &r)
{
    using E = EtichettaPiano;
    QList<TestoRisoluzione> testi;
    if (r.reindirizzamento)
        return testi;
    auto comuni = [&](Famiglia f) {
        testi.append({f, E::Et_Marca, r.marca});
        testi.append({f, E::Et_Modello, r.modello});
        if (r.tipo)
            testi.append({f, E::Et_Tipo, *r.tipo});
    };
    for (Famiglia f : FINESTRE_QUARN) {
        comuni(f);
        testi.append({f, E::Et_Quarn_Tv_Codice, r.quarnTv});
        // The three labels belong to the same window and share one code, quarnPlus.
        for (E e : {E::Et_Quarn_Plus_Codice, E::Et_Full_Quarn_Codice, E::Et_New_Quarn_Codice})
            testi.append({f, e, r.quarnPlus});
    }
    for (Famiglia f : FINESTRE_VINTRA) {
        comuni(f);
        // A model without a Vintra code must not show the code of the model before.
        testi.append({f, E::Et_Codice_TV, QUINDICI_PUNTI, true});
        // Both labels are cleared before the code is appended, so a window that applies the list
        // in order ends with the code in one label and dots in the other.
        testi.append({f, E::Et_Codice_SAT, QUINDICI_PUNTI, true});
        if (r.codiceVintra)
            testi.append({f, r.etichettaVintra == EtichettaVintra::TV ? E::Et_Codice_TV : E::Et_Codice_SAT,
                          *r.codiceVintra});
    }
    return testi;
}

} // namespace vardo
