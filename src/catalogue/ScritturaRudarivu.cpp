#include "catalogue/ScritturaRudarivu.h"

#include "catalogue/Cp1252.h"
#include "catalogue/Testo.h"
#include "common/Vocabolario.h"

#include <cstring>
#include <limits>

namespace vardo
{

namespace
{

const QString &testoDi(const VoceCatalogo &v, Campo campo)
{
    switch (campo) {
    case Campo::Marca:
        return v.Marca;
    case Campo::Modello:
        return v.Modello;
    case Campo::Telecomando:
        return v.Telecomando;
    case Campo::Nome_Immagine:
        return v.Nome_Immagine;
    case Campo::Pirm_Plus_Codice:
        return v.Pirm_Plus_Codice;
    case Campo::Pirm_Codice:
        return v.Pirm_Codice;
    case Campo::Quarn_Tv_Codice:
        return v.Quarn_Tv_Codice;
    case Campo::Quarn_Plus_Codice:
        return v.Quarn_Plus_Codice;
    case Campo::Pirm_Tv:
        return v.Pirm_Tv;
    case Campo::Tipo:
    case Campo::Num_Voci:
        break;
    }
    static const QString vuoto;
    return vuoto;
}

void scriviU16(char *p, quint16 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}

void scriviU32(char *p, quint32 v)
{
    for (int k = 0; k < 4; ++k)
        p[k] = char((v >> (8 * k)) & 0xFF);
}

} // namespace

QString citazioneBreve(QStringView testo)
{
    QString uscita = testoStampabile(testo.first(qMin(testo.size(), LUNGHEZZA_CITAZIONE)));
    if (testo.size() > LUNGHEZZA_CITAZIONE)
        uscita += QStringLiteral("... (%1 characters)").arg(testo.size());
    return uscita;
}

void Calcola_Num_Voci(QVector<VoceCatalogo> &voci)
{
    qsizetype primo = 0;
    for (qsizetype i = 1; i <= voci.size(); ++i) {
        if (i == voci.size() || rifilaSpazi(voci[i].Marca) != rifilaSpazi(voci[i - 1].Marca)) {
            // A block longer than a 16-bit count cannot be described; the writer
            // refuses such a catalogue rather than store a wrong length.
            const qsizetype lunghezza = i - primo;
            voci[primo].Num_Voci = qint16(qMin<qsizetype>(lunghezza, std::numeric_limits<qint16>::max()));
            primo = i;
        }
    }
}

EsitoScrittura Componi_Rudarivu(const QVector<VoceCatalogo> &voci, QByteArray &file)
{
    EsitoScrittura esito;
    const qsizetype n = voci.size();
    if (n == 0) {
        esito.errore = QStringLiteral("a catalogue needs at least one entry");
        return esito;
    }
    if (n > std::numeric_limits<qint32>::max()) {
        esito.errore = QStringLiteral("too many entries for a 32-bit entry index");
        return esito;
    }
    // Blocks as the loader will see them: each must be exactly described by its
    // Num_Voci and end within the catalogue, or the file would not load.
    qsizetype primo = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        if (i < n && rifilaSpazi(voci[i].Marca) == rifilaSpazi(voci[i - 1].Marca))
            continue;
        const qsizetype lunghezza = i - primo;
        const qint16 dichiarato = voci[primo].Num_Voci;
        if (lunghezza > std::numeric_limits<qint16>::max()) {
            esito.errore =
                QStringLiteral("brand block '%1' has %2 entries, more than Num_Voci can hold (32767)")
                    .arg(citazioneBreve(rifilaSpazi(voci[primo].Marca)))
                    .arg(lunghezza);
            esito.voce = qint32(primo);
            esito.campo = Campo::Num_Voci;
            return esito;
        }
        if (primo + dichiarato > n) {
            esito.errore = QStringLiteral("brand block '%1': Num_Voci %2 reaches past the last entry %3")
                               .arg(citazioneBreve(rifilaSpazi(voci[primo].Marca)))
                               .arg(dichiarato)
                               .arg(n - 1);
            esito.voce = qint32(primo);
            esito.campo = Campo::Num_Voci;
            return esito;
        }
        primo = i;
    }

    qint64 totale = 0;
    qint64 inizio[NUMERO_CAMPI];
    for (int k = 0; k < NUMERO_CAMPI; ++k) {
        inizio[k] = totale + 10;
        totale += 10 + qint64(n) * larghezzaCampo(Campo(k));
    }
    QByteArray uscita(totale, ' ');
    char *d = uscita.data();
    QByteArray codificato;
    for (int k = 0; k < NUMERO_CAMPI; ++k) {
        const Campo campo = Campo(k);
        const int w = larghezzaCampo(campo);
        char *intestazione = d + inizio[k] - 10;
        scriviU16(intestazione, 1);
        scriviU32(intestazione + 2, quint32(n));
        scriviU32(intestazione + 6, 0);
        for (qsizetype i = 0; i < n; ++i) {
            char *elemento = d + inizio[k] + i * w;
            if (campo == Campo::Tipo || campo == Campo::Num_Voci) {
                scriviU16(elemento, quint16(campo == Campo::Tipo ? voci[i].Tipo : voci[i].Num_Voci));
                continue;
            }
            const QString &testo = testoDi(voci[i], campo);
            codificato.clear();
            if (!codificaCp1252(testo, codificato)) {
                esito.errore = QStringLiteral("%1 of entry %2 ('%3') holds a character that Windows-1252 "
                                              "cannot store")
                                   .arg(nomeCampo(campo))
                                   .arg(i)
                                   .arg(citazioneBreve(testo));
                esito.voce = qint32(i);
                esito.campo = campo;
                return esito;
            }
            if (codificato.size() > w) {
                esito.errore =
                    QStringLiteral("%1 of entry %2 ('%3') is %4 characters long, the field holds %5")
                        .arg(nomeCampo(campo))
                        .arg(i)
                        .arg(citazioneBreve(testo))
                        .arg(codificato.size())
                        .arg(w);
                esito.voce = qint32(i);
                esito.campo = campo;
                return esito;
            }
            memcpy(elemento, codificato.constData(), size_t(codificato.size()));
        }
    }
    file = std::move(uscita);
    esito.ok = true;
    return esito;
}

} // namespace vardo
