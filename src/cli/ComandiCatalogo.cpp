// catalogue build | dump | check | generate: the maker's tools for the
// catalogue file. A catalogue is edited as CSV and built into rudarivu.dat;
// nothing is written unless the whole file is sound and loads back.

#include "cli/Comandi.h"
#include "cli/Csv.h"
#include "cli/FileUscita.h"
#include "cli/Uscita.h"

#include "catalogue/Cp1252.h"
#include "catalogue/Generatore.h"
#include "catalogue/Rudarivu.h"
#include "catalogue/ScritturaRudarivu.h"
#include "common/Vocabolario.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace vardo::cli
{
namespace
{

constexpr std::array<Campo, NUMERO_CAMPI> CAMPI = {
    Campo::Marca,           Campo::Modello,           Campo::Telecomando,      Campo::Tipo,
    Campo::Num_Voci,        Campo::Nome_Immagine,     Campo::Pirm_Plus_Codice, Campo::Pirm_Codice,
    Campo::Quarn_Tv_Codice, Campo::Quarn_Plus_Codice, Campo::Pirm_Tv,
};

bool intero(Campo campo)
{
    return campo == Campo::Tipo || campo == Campo::Num_Voci;
}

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

int erroreUso(const QString &messaggio)
{
    err() << "vardo-cli catalogue: " << messaggio << " (see vardo-cli --help)\n";
    return USCITA_USO;
}

int erroreFile(const QString &messaggio)
{
    err() << "vardo-cli: " << messaggio << '\n';
    return ESITO_INPUT;
}

// A file that was to be written and could not be.
int erroreScrittura(const QString &messaggio)
{
    err() << "vardo-cli: " << messaggio << '\n';
    return USCITA_IO;
}

void avviso(const QString &messaggio)
{
    err() << "vardo-cli: warning: " << messaggio << '\n';
}

// "catalogo.csv, line 12, column 2 (Modello)": where a person has to look.
QString posizione(const QString &file, qint32 riga, qint32 colonna)
{
    QString testo = QStringLiteral("%1, line %2").arg(file).arg(riga);
    if (colonna > 0) {
        testo += QStringLiteral(", column %1").arg(colonna);
        if (colonna <= NUMERO_CAMPI)
            testo += QStringLiteral(" (%1)").arg(nomeCampo(CAMPI[colonna - 1]));
    }
    return testo;
}

// A signed 16-bit integer written in decimal: an optional minus and digits,
// nothing else. Surrounding spaces are tolerated, as a spreadsheet may add them.
std::optional<qint16> intero16(const QString &valore)
{
    const QString t = valore.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qint32 segno = 1;
    qsizetype i = 0;
    if (t[0] == u'-') {
        segno = -1;
        i = 1;
    }
    if (i >= t.size())
        return std::nullopt;
    qint32 v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
        v = v * 10 + (t[i].unicode() - u'0');
        if (v > 32768)
            return std::nullopt;
    }
    v *= segno;
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(v);
}

struct Sorgente {
    QString nome;
    QString testo;
    QVector<VoceCatalogo> voci;
    QVector<qint32> righe;      // line of each entry's record
    QVector<bool> numVociVuoto; // Num_Voci cell left empty
};

// The line on which a cell starts, found by reading the records again: kept out
// of the main pass so that a large CSV costs one line number per entry.
qint32 rigaCella(const Sorgente &s, qint32 voce, qint32 colonna)
{
    LettoreCsv lettore(s.testo);
    RecordCsv record;
    lettore.prossimo(record); // header
    for (qint32 i = 0; i <= voce && lettore.prossimo(record); ++i) {
        if (i == voce && colonna >= 1 && colonna <= record.righe.size())
            return record.righe[colonna - 1];
    }
    return s.righe.value(voce);
}

int leggiSorgente(const QString &percorso, Sorgente &s)
{
    s.nome = QFileInfo(percorso).fileName();
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return erroreFile(QStringLiteral("cannot read %1: %2").arg(percorso, file.errorString()));
    const QByteArray byte = file.readAll();
    file.close();

    qint32 rigaErrata = 0;
    if (!decodificaUtf8(byte, s.testo, rigaErrata))
        return erroreFile(posizione(s.nome, rigaErrata, 0) + QStringLiteral(": not valid UTF-8"));

    LettoreCsv lettore(s.testo);
    RecordCsv record;
    if (!lettore.prossimo(record)) {
        if (lettore.fallito())
            return erroreFile(posizione(s.nome, lettore.errore().riga, lettore.errore().colonna) +
                              QStringLiteral(": ") + lettore.errore().messaggio);
        return erroreFile(QStringLiteral("%1: empty file, a header row is needed").arg(s.nome));
    }
    for (int c = 0; c < NUMERO_CAMPI; ++c) {
        const QString atteso = nomeCampo(CAMPI[c]);
        if (c >= record.campi.size())
            return erroreFile(posizione(s.nome, record.riga, c + 1) +
                              QStringLiteral(": header lacks the column %1").arg(atteso));
        if (record.campi[c].trimmed() != atteso)
            return erroreFile(posizione(s.nome, record.righe[c], c + 1) +
                              QStringLiteral(": header names '%1' where '%2' is expected")
                                  .arg(citazioneBreve(record.campi[c]), atteso));
    }
    if (record.campi.size() > NUMERO_CAMPI)
        return erroreFile(posizione(s.nome, record.righe[NUMERO_CAMPI], NUMERO_CAMPI + 1) +
                          QStringLiteral(": header has more than %1 columns").arg(NUMERO_CAMPI));

    // One record a line, nearly always: growing the vector by copying entries
    // would cost more than reading them.
    const qsizetype righe = s.testo.count(u'\n') + 1;
    s.voci.reserve(righe);
    s.righe.reserve(righe);
    s.numVociVuoto.reserve(righe);
    while (lettore.prossimo(record)) {
        if (record.campi.size() != NUMERO_CAMPI) {
            const qint32 colonna = qint32(qMin(record.campi.size(), qsizetype(NUMERO_CAMPI))) + 1;
            const qint32 riga =
                record.campi.size() > NUMERO_CAMPI ? record.righe[NUMERO_CAMPI] : record.righe.last();
            return erroreFile(posizione(s.nome, riga, colonna) +
                              QStringLiteral(": %1 columns where %2 are expected")
                                  .arg(record.campi.size())
                                  .arg(NUMERO_CAMPI));
        }
        VoceCatalogo voce;
        bool vuoto = false;
        for (int c = 0; c < NUMERO_CAMPI; ++c) {
            const Campo campo = CAMPI[c];
            const QString &valore = record.campi[c];
            if (!intero(campo)) {
                *testoDi(voce, campo) = valore;
                continue;
            }
            if (campo == Campo::Num_Voci && valore.trimmed().isEmpty()) {
                vuoto = true;
                continue;
            }
            const std::optional<qint16> numero = intero16(valore);
            if (!numero)
                return erroreFile(posizione(s.nome, record.righe[c], c + 1) +
                                  QStringLiteral(": '%1' is not a whole number from -32768 to 32767")
                                      .arg(citazioneBreve(valore)));
            (campo == Campo::Tipo ? voce.Tipo : voce.Num_Voci) = *numero;
        }
        s.voci.append(std::move(voce));
        s.righe.append(record.riga);
        s.numVociVuoto.append(vuoto);
    }
    if (lettore.fallito())
        return erroreFile(posizione(s.nome, lettore.errore().riga, lettore.errore().colonna) +
                          QStringLiteral(": ") + lettore.errore().messaggio);
    if (s.voci.isEmpty())
        return erroreFile(
            QStringLiteral("%1: no entries after the header; a catalogue needs at least one").arg(s.nome));
    return ESITO_OK;
}

// The lines on which the cells of one column of the given entries start, in
// one more pass over the text.
QVector<qint32> righeCelle(const Sorgente &s, const QVector<qint32> &voci, qint32 colonna)
{
    QVector<qint32> righe;
    LettoreCsv lettore(s.testo);
    RecordCsv record;
    lettore.prossimo(record); // header
    qint32 i = 0;
    for (const qint32 voce : voci) {
        while (i <= voce && lettore.prossimo(record))
            ++i;
        righe.append(colonna >= 1 && colonna <= record.righe.size() ? record.righe[colonna - 1]
                                                                    : s.righe.value(voce));
    }
    return righe;
}

// Num_Voci at the first entry of a block is the length of the block, whatever
// the CSV says: a row added to or removed from a block after a dump must not
// move entries between brands. A given value that differs is replaced and
// reported with its line. Elsewhere the value is never read: given values are
// kept as written (so a dump of a sound file builds back to the same bytes),
// empty cells become 0.
void completaNumVoci(Sorgente &s)
{
    QVector<qint16> dati(s.voci.size());
    for (qsizetype i = 0; i < s.voci.size(); ++i)
        dati[i] = s.voci[i].Num_Voci;
    Calcola_Num_Voci(s.voci);
    QVector<qint32> cambiati;
    for (qsizetype i = 0; i < s.voci.size(); ++i) {
        const bool inizio = i == 0 || rifilaSpazi(s.voci[i].Marca) != rifilaSpazi(s.voci[i - 1].Marca);
        if (!inizio && !s.numVociVuoto[i])
            s.voci[i].Num_Voci = dati[i];
        else if (inizio && !s.numVociVuoto[i] && dati[i] != s.voci[i].Num_Voci)
            cambiati.append(qint32(i));
    }
    if (cambiati.isEmpty())
        return;
    const qint32 colonna = qint32(Campo::Num_Voci) + 1;
    const QVector<qint32> righe = righeCelle(s, cambiati, colonna);
    for (qsizetype k = 0; k < cambiati.size(); ++k) {
        const qint32 i = cambiati[k];
        avviso(posizione(s.nome, righe[k], colonna) +
               QStringLiteral(": the block of '%1' starts here and holds %2 entries; Num_Voci %3 is "
                              "replaced by %2")
                   .arg(citazioneBreve(rifilaSpazi(s.voci[i].Marca)))
                   .arg(s.voci[i].Num_Voci)
                   .arg(dati[i]));
    }
}

// Composes the file and loads it back: what is written is what the program accepts.
int componiEVerifica(const QVector<VoceCatalogo> &voci, const Sorgente *sorgente, QByteArray &dati)
{
    const EsitoScrittura esito = Componi_Rudarivu(voci, dati);
    if (!esito.ok) {
        if (sorgente && esito.voce >= 0 && esito.voce < sorgente->voci.size()) {
            const qint32 colonna = qint32(esito.campo) + 1;
            return erroreFile(posizione(sorgente->nome, rigaCella(*sorgente, esito.voce, colonna), colonna) +
                              QStringLiteral(": ") + esito.errore);
        }
        return erroreFile(esito.errore);
    }
    Rudarivu prova;
    const EsitoLettura letto = Leggi_Rudarivu_Dati(dati, prova);
    if (!letto.ok)
        return erroreFile(QStringLiteral("the catalogue would not load: ") + letto.errore);
    return ESITO_OK;
}

int build(const QStringList &args)
{
    if (args.size() != 2)
        return erroreUso(QStringLiteral("build takes FILE.csv OUT.dat"));
    QString errore;
    if (!destinazioneAccettabile(args[1], errore))
        return erroreScrittura(errore);
    Sorgente s;
    if (const int e = leggiSorgente(args[0], s); e != ESITO_OK)
        return e;
    completaNumVoci(s);
    QByteArray dati;
    if (const int e = componiEVerifica(s.voci, &s, dati); e != ESITO_OK)
        return e;
    if (!scriviFile(args[1], dati, errore))
        return erroreScrittura(errore);
    return ESITO_OK;
}

int carica(const QString &percorso, Rudarivu &catalogo, InsiemeCampi campi = TUTTI_I_CAMPI)
{
    const EsitoLettura esito = Leggi_Rudarivu(percorso, catalogo, campi);
    if (!esito.ok)
        return erroreFile(esito.errore);
    return ESITO_OK;
}

int dump(const QStringList &args)
{
    if (args.size() != 1)
        return erroreUso(QStringLiteral("dump takes FILE.dat"));
    Rudarivu catalogo;
    if (const int e = carica(args[0], catalogo); e != ESITO_OK)
        return e;
    QString riga;
    for (int c = 0; c < NUMERO_CAMPI; ++c) {
        if (c)
            riga += u',';
        riga += nomeCampo(CAMPI[c]);
    }
    out() << riga << '\n';
    for (qint32 i = 0; i < catalogo.N(); ++i) {
        riga.clear();
        for (int c = 0; c < NUMERO_CAMPI; ++c) {
            const Campo campo = CAMPI[c];
            if (c)
                riga += u',';
            if (campo == Campo::Tipo) {
                riga += QString::number(catalogo.Tipo(i));
            } else if (campo == Campo::Num_Voci) {
                riga += QString::number(catalogo.Num_Voci(i));
            } else {
                // As stored: only the padding goes, leading spaces stay, so that
                // building the dump gives back the same bytes.
                QByteArrayView byte = catalogo.grezzo(campo, i);
                while (!byte.isEmpty() && byte.back() == ' ')
                    byte.chop(1);
                riga += campoCsv(decodificaCp1252(byte));
            }
        }
        out() << riga << '\n';
        // A dump redirected to a full disk stops at once rather than run on.
        if (out().status() != QTextStream::Ok)
            break;
    }
    return ESITO_OK;
}

int check(const QStringList &args)
{
    if (args.size() != 1)
        return erroreUso(QStringLiteral("check takes FILE.dat"));
    Rudarivu catalogo;
    if (const int e = carica(args[0], catalogo, bitCampo(Campo::Modello) | bitCampo(Campo::Tipo));
        e != ESITO_OK)
        return e;
    // On the stored bytes: nothing is decoded but the brand of a block to warn about.
    const qint32 n = catalogo.N();
    qint64 blocchi = 0, immagini = 0, rinvii = 0;
    qint32 inizio = 0;
    const auto chiudiBlocco = [&](qint32 fine) {
        const qint32 lunghezza = fine - inizio;
        if (catalogo.Num_Voci(inizio) != lunghezza)
            avviso(QStringLiteral("brand block '%1' at entry %2: Num_Voci is %3, but the run of entries "
                                  "with this brand is %4 long")
                       .arg(campoTsv(catalogo.Marca(inizio)))
                       .arg(inizio)
                       .arg(catalogo.Num_Voci(inizio))
                       .arg(lunghezza));
    };
    for (qint32 i = 0; i < n; ++i) {
        if (catalogo.iniziaBlocco(i)) {
            if (i > 0)
                chiudiBlocco(i);
            inizio = i;
            ++blocchi;
        }
        if (catalogo.Tipo(i) == 0)
            ++immagini;
    }
    chiudiBlocco(n);
    // Redirects, as the search and the resolution treat them whatever their
    // Tipo: memchr finds each '>' over the whole column; one preceded by '-' in
    // the same field marks its entry, counted once.
    const qsizetype w = larghezzaCampo(Campo::Modello);
    const QByteArrayView modelli = catalogo.colonna(Campo::Modello);
    const char *base = modelli.data();
    const char *da = base;
    const char *fine = base + modelli.size();
    while (da < fine) {
        const char *p = static_cast<const char *>(std::memchr(da, '>', size_t(fine - da)));
        if (!p)
            break;
        const qsizetype pos = p - base;
        const qint32 i = qint32(pos / w);
        if (pos % w != 0 && p[-1] == '-' && catalogo.Tipo(i) != 0) {
            ++rinvii;
            da = base + (qsizetype(i) + 1) * w;
        } else {
            da = p + 1;
        }
    }
    out() << "entries\t" << n << '\n'
          << "brand blocks\t" << blocchi << '\n'
          << "picture entries\t" << immagini << '\n'
          << "redirect entries\t" << rinvii << '\n';
    return ESITO_OK;
}

int generate(const QStringList &args)
{
    std::optional<qint32> voci;
    std::optional<quint32> seme;
    QString uscita;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if ((a == QLatin1String("--entries") || a == QLatin1String("--seed")) && i + 1 < args.size()) {
            bool ok = false;
            const QString valore = args[++i];
            if (a == QLatin1String("--entries")) {
                const qint32 n = valore.toInt(&ok);
                if (!ok || n < 1)
                    return erroreUso(QStringLiteral("--entries takes a whole number of at least 1"));
                voci = n;
            } else {
                const quint32 s = valore.toUInt(&ok);
                if (!ok)
                    return erroreUso(QStringLiteral("--seed takes a whole number from 0 to 4294967295"));
                seme = s;
            }
        } else if (a.startsWith(QLatin1String("--")) || !uscita.isEmpty()) {
            return erroreUso(QStringLiteral("generate takes --entries N --seed S OUT.dat"));
        } else {
            uscita = a;
        }
    }
    if (!voci || !seme || uscita.isEmpty())
        return erroreUso(QStringLiteral("generate takes --entries N --seed S OUT.dat"));
    QString errore;
    if (!destinazioneAccettabile(uscita, errore))
        return erroreScrittura(errore);
    QByteArray dati;
    if (const int e = componiEVerifica(Genera_Catalogo(*voci, *seme), nullptr, dati); e != ESITO_OK)
        return e;
    if (!scriviFile(uscita, dati, errore))
        return erroreScrittura(errore);
    return ESITO_OK;
}

} // namespace

int comandoCatalogue(const QStringList &args)
{
    if (args.isEmpty())
        return erroreUso(QStringLiteral("build, dump, check or generate?"));
    const QString sotto = args.first();
    const QStringList resto = args.mid(1);
    if (sotto == QLatin1String("build"))
        return build(resto);
    if (sotto == QLatin1String("dump"))
        return dump(resto);
    if (sotto == QLatin1String("check"))
        return check(resto);
    if (sotto == QLatin1String("generate"))
        return generate(resto);
    return erroreUso(QStringLiteral("unknown catalogue command '%1'").arg(sotto));
}

} // namespace vardo::cli
