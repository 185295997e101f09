#include "catalogue/ScritturaRudarivu.h"
#include "common/Traduzione.h"

#include "catalogue/Cp1252.h"
#include "catalogue/Testo.h"
#include "common/Vocabolario.h"

#include <cstring>
#include <limits>

namespace vardo
{

// The switch has no default: a text field added to Campo without a case here would yield nullptr,
// which aggiungi dereferences.
QString *testoDi(VoceCatalogo &voce, Campo campo)
{
    switch (campo) {
    case Campo::Marca:
        return &voce.Marca;
    case Campo::Modello:
        return &voce.Modello;
    case Campo::Telecomando:
        return &voce.Telecomando;
    case Campo::Nome_Immagine:
        return &voce.Nome_Immagine;
    case Campo::Pirm_Plus_Codice:
        return &voce.Pirm_Plus_Codice;
    case Campo::Pirm_Codice:
        return &voce.Pirm_Codice;
    case Campo::Quarn_Tv_Codice:
        return &voce.Quarn_Tv_Codice;
    case Campo::Quarn_Plus_Codice:
        return &voce.Quarn_Plus_Codice;
    case Campo::Pirm_Tv:
        return &voce.Pirm_Tv;
    case Campo::Tipo:
    case Campo::Num_Voci:
        break;
    }
    return nullptr;
}

const QString *testoDi(const VoceCatalogo &voce, Campo campo)
{
    // Casting const away is sound because the other overload only takes an address, and the
    // pointer becomes const again on return.
    return testoDi(const_cast<VoceCatalogo &>(voce), campo);
}

namespace
{

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12. Signed values come in
// cast to quint16, so -1 becomes FF FF.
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
    return citazioneBreve(testo, testo.size());
}

QString citazioneBreve(QStringView testo, qint64 lunghezza)
{
    // Cutting comes before escaping, so the limit counts source characters and no escape sequence
    // is split.
    QString uscita = testoStampabile(testo.first(qMin(testo.size(), LUNGHEZZA_CITAZIONE)));
    // The second test covers a caller holding only the start: 10 characters at hand out of 40 are
    // all shown, followed by "... (40 characters)".
    if (lunghezza > LUNGHEZZA_CITAZIONE || lunghezza > testo.size())
        uscita += QStringLiteral("... (%1 characters)").arg(lunghezza);
    return uscita;
}

void Calcola_Num_Voci(QVector<VoceCatalogo> &voci)
{
    qsizetype primo = 0;
    // The extra step at i == size closes the last block. Brands A, A, B give 2 at entry 0 and 1 at
    // entry 2; entry 1 keeps its old Num_Voci. An empty list never enters the loop.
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

ScritturaCatalogo CostruttoreRudarivu::aggiungi(const VoceCatalogo &voce)
{
    ScritturaCatalogo esito;
    esito.voce = m_n;
    if (m_n == std::numeric_limits<qint32>::max()) {
        esito.errore = tradotto(QT_TRANSLATE_NOOP("vardo", "troppe voci per un indice di voce a 32 bit"));
        return esito;
    }
    // A refused entry leaves no trace: the arrays are cut back to m_n entries.
    const auto annulla = [this] {
        for (int k = 0; k < NUMERO_CAMPI; ++k)
            m_colonne[size_t(k)].truncate(qsizetype(m_n) * larghezzaCampo(Campo(k)));
    };
    for (int k = 0; k < NUMERO_CAMPI; ++k) {
        const Campo campo = Campo(k);
        const int w = larghezzaCampo(campo);
        QByteArray &colonna = m_colonne[size_t(k)];
        if (campo == Campo::Tipo || campo == Campo::Num_Voci) {
            char due[2];
            scriviU16(due, quint16(campo == Campo::Tipo ? voce.Tipo : voce.Num_Voci));
            colonna.append(due, 2);
            continue;
        }
        const QString &testo = *testoDi(voce, campo);
        esito.campo = campo;
        m_codificato.clear();
        if (!codificaCp1252(testo, m_codificato)) {
            annulla();
            esito.errore = QStringLiteral("%1 of entry %2 ('%3') holds a character that Windows-1252 "
                                          "cannot store")
                               .arg(nomeCampo(campo))
                               .arg(m_n)
                               .arg(citazioneBreve(testo));
            return esito;
        }
        if (m_codificato.size() > w) {
            annulla();
            esito.errore = QStringLiteral("%1 of entry %2 ('%3') is %4 characters long, the field holds %5")
                               .arg(nomeCampo(campo))
                               .arg(m_n)
                               .arg(citazioneBreve(testo))
                               .arg(m_codificato.size())
                               .arg(w);
            return esito;
        }
        colonna += m_codificato;
        colonna.append(w - m_codificato.size(), ' ');
    }
    ++m_n;
    esito.voce = -1;
    esito.campo = Campo::Marca;
    esito.ok = true;
    return esito;
}

// Needs 0 <= i < voci(). The view points into the column buffer, so it must not be kept across a
// later aggiungi or a successful componi.
QByteArrayView CostruttoreRudarivu::marca(qint32 i) const
{
    const int w = larghezzaCampo(Campo::Marca);
    return QByteArrayView(m_colonne[size_t(Campo::Marca)]).sliced(qsizetype(i) * w, w);
}

bool CostruttoreRudarivu::iniziaBlocco(qint32 i) const
{
    return iniziaBloccoMarca(i, m_n, [this](qint32 k) { return marca(k); });
}

qint16 CostruttoreRudarivu::numVoci(qint32 i) const
{
    const char *p = m_colonne[size_t(Campo::Num_Voci)].constData() + qsizetype(i) * 2;
    // Going through quint8 prevents sign extension: bytes 80 00 read as 128, whereas a signed char
    // would smear its sign over the high byte.
    return qint16(quint16(quint8(p[0])) | quint16(quint16(quint8(p[1])) << 8));
}

void CostruttoreRudarivu::impostaNumVoci(qint32 i, qint16 valore)
{
    scriviU16(m_colonne[size_t(Campo::Num_Voci)].data() + qsizetype(i) * 2, quint16(valore));
}

ScritturaCatalogo CostruttoreRudarivu::componi(QByteArray &file)
{
    ScritturaCatalogo esito;
    const qint32 n = m_n;
    if (n == 0) {
        esito.errore = QStringLiteral("a catalogue needs at least one entry");
        return esito;
    }
    // Blocks as the loader will see them: each must be exactly described by its
    // Num_Voci and end within the catalogue, or the file would not load.
    qint32 primo = 0;
    for (qint32 i = 1; i <= n; ++i) {
        if (i < n && !iniziaBlocco(i))
            continue;
        const qint32 lunghezza = i - primo;
        const qint16 dichiarato = numVoci(primo);
        const QString nome = decodificaCp1252(rifilaSpazi(marca(primo)));
        if (lunghezza > std::numeric_limits<qint16>::max()) {
            esito.errore = tradotto(QT_TRANSLATE_NOOP("vardo", "il blocco di marca '%1' ha %2 voci, più di "
                                                               "quante Num_Voci ne possa contenere (32767)"))
                               .arg(citazioneBreve(nome))
                               .arg(lunghezza);
            esito.voce = primo;
            esito.campo = Campo::Num_Voci;
            return esito;
        }
        if (qint64(primo) + dichiarato > n) {
            esito.errore =
                tradotto(
                    QT_TRANSLATE_NOOP("vardo", "blocco di marca '%1': Num_Voci %2 va oltre l'ultima voce %3"))
                    .arg(citazioneBreve(nome))
                    .arg(dichiarato)
                    .arg(n - 1);
            esito.voce = primo;
            esito.campo = Campo::Num_Voci;
            return esito;
        }
        primo = i;
    }

    qint64 totale = 0;
    for (int k = 0; k < NUMERO_CAMPI; ++k)
        totale += 10 + m_colonne[size_t(k)].size();
    QByteArray uscita;
    uscita.reserve(totale);
    for (int k = 0; k < NUMERO_CAMPI; ++k) {
        char intestazione[10];
        scriviU16(intestazione, 1);
        scriviU32(intestazione + 2, quint32(n));
        scriviU32(intestazione + 6, 0);
        uscita.append(intestazione, 10);
        uscita += m_colonne[size_t(k)];
        m_colonne[size_t(k)] = QByteArray();
    }
    m_n = 0;
    file = std::move(uscita);
    esito.ok = true;
    return esito;
}

ScritturaCatalogo Componi_Rudarivu(const QVector<VoceCatalogo> &voci, QByteArray &file)
{
    if (voci.size() > std::numeric_limits<qint32>::max()) {
        ScritturaCatalogo esito;
        esito.errore = tradotto(QT_TRANSLATE_NOOP("vardo", "troppe voci per un indice di voce a 32 bit"));
        return esito;
    }
    CostruttoreRudarivu costruttore;
    for (const VoceCatalogo &voce : voci) {
        if (ScritturaCatalogo esito = costruttore.aggiungi(voce); !esito.ok)
            return esito;
    }
    return costruttore.componi(file);
}

} // namespace vardo
