// catalogue build | dump | check | generate: the maker's tools for the
// catalogue file. A catalogue is edited as CSV and built into rudarivu.dat;
// nothing is written unless the whole file is sound and loads back.

#include "cli/Comandi.h"
#include "cli/Csv.h"
#include "cli/FileUscita.h"
#include "cli/Uscita.h"
#include "common/Traduzione.h"

#include "catalogue/Cp1252.h"
#include "catalogue/Generatore.h"
#include "catalogue/Rudarivu.h"
#include "catalogue/ScritturaRudarivu.h"
#include "catalogue/Testo.h"
#include "common/CartellaProgramma.h"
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

int erroreUso(const QString &messaggio)
{
    err() << "vardo-cli catalogue: "
          << tradotto(QT_TRANSLATE_NOOP("vardo", "%1 (vedi vardo-cli --help)")).arg(messaggio) << '\n';
    return USCITA_USO;
}

int erroreFile(const QString &messaggio)
{
    err() << "vardo-cli: " << messaggio << '\n';
    return USCITA_INPUT;
}

// A file that was to be written and could not be.
int erroreScrittura(const QString &messaggio)
{
    err() << "vardo-cli: " << messaggio << '\n';
    return USCITA_IO;
}

void avviso(const QString &messaggio)
{
    err() << "vardo-cli: " << tradotto(QT_TRANSLATE_NOOP("vardo", "avviso: %1")).arg(messaggio) << '\n';
}

// "catalogo.csv, line 12, column 2 (Modello)": where a person has to look.
QString posizione(const QString &file, qint32 riga, qint32 colonna)
{
    QString testo = tradotto(QT_TRANSLATE_NOOP("vardo", "%1, riga %2")).arg(testoStampabile(file)).arg(riga);
    if (colonna > 0) {
        testo += tradotto(QT_TRANSLATE_NOOP("vardo", ", colonna %1")).arg(colonna);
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

// A catalogue text may hold tab and line breaks (a CSV carries them, quoted);
// any other control character would reach the terminal of whoever reads a dump,
// and has no place in a name or a code.
bool controllo(char16_t u)
{
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7F && u <= 0x9F);
}

QString messaggioControllo(Campo campo, QChar c)
{
    return tradotto(QT_TRANSLATE_NOOP("vardo",
                                      "%1 contiene il carattere di controllo %2; un testo del catalogo "
                                      "può contenere solo tabulazione, a capo e ritorno carrello"))
        .arg(nomeCampo(campo), testoStampabile(QString(c)));
}

// A field keeps at most this many characters while the CSV is read: more than
// any field of the file holds and than a message quotes, so that a value is
// refused with its whole length said, yet a runaway cell costs nothing.
constexpr qsizetype LIMITE_CAMPO = qMax<qsizetype>(LUNGHEZZA_CITAZIONE, 40) + 1;

// The CSV being built: the catalogue's arrays as they will be written, and per
// entry only what a Num_Voci warning needs.
struct Sorgente {
    QString nome;
    CostruttoreRudarivu catalogo;
    QVector<qint32> righeNumVoci; // line of each entry's Num_Voci cell
    QVector<bool> numVociVuoto;   // Num_Voci cell left empty
};

QString erroreCsv(const Sorgente &s, const LettoreCsv &lettore)
{
    return posizione(s.nome, lettore.errore().riga, lettore.errore().colonna) + QStringLiteral(": ") +
           lettore.errore().messaggio;
}

int leggiSorgente(const QString &percorso, Sorgente &s)
{
    s.nome = QFileInfo(percorso).fileName();
    // Only a regular file: a device or a pipe (or a link to one, /dev/zero)
    // may never end.
    const QFileInfo info(percorso);
    if (info.exists() && !info.isFile())
        return erroreFile(
            tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile leggere %1: %2"))
                .arg(testoStampabile(percorso),
                     info.isDir()
                         ? tradotto(QT_TRANSLATE_NOOP("vardo", "una cartella, non un file"))
                         : tradotto(QT_TRANSLATE_NOOP(
                               "vardo", "non un file normale (un dispositivo, una pipe o un socket)"))));
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return erroreFile(tradotto(QT_TRANSLATE_NOOP("vardo", "impossibile leggere %1: %2"))
                              .arg(testoStampabile(percorso), file.errorString()));

    LettoreCsv lettore(file, LIMITE_CAMPO, NUMERO_CAMPI);
    RecordCsv record;
    if (!lettore.prossimo(record)) {
        if (lettore.fallito())
            return erroreFile(erroreCsv(s, lettore));
        return erroreFile(
            tradotto(QT_TRANSLATE_NOOP("vardo", "%1: file vuoto, serve una riga d'intestazione"))
                .arg(testoStampabile(s.nome)));
    }
    for (int c = 0; c < NUMERO_CAMPI; ++c) {
        const QString atteso = nomeCampo(CAMPI[c]);
        if (c >= record.campi.size())
            return erroreFile(
                posizione(s.nome, record.riga, c + 1) +
                tradotto(QT_TRANSLATE_NOOP("vardo", ": all'intestazione manca la colonna %1")).arg(atteso));
        if (record.lunghezze[c] > record.campi[c].size() || record.campi[c].trimmed() != atteso)
            return erroreFile(
                posizione(s.nome, record.righe[c], c + 1) +
                tradotto(QT_TRANSLATE_NOOP("vardo", ": l'intestazione nomina '%1' dove si attende '%2'"))
                    .arg(citazioneBreve(record.campi[c], record.lunghezze[c]), atteso));
    }

    while (lettore.prossimo(record)) {
        if (record.campi.size() != NUMERO_CAMPI)
            return erroreFile(posizione(s.nome, record.righe.last(), qint32(record.campi.size()) + 1) +
                              tradotto(QT_TRANSLATE_NOOP("vardo", ": %1 colonne dove se ne attendono %2"))
                                  .arg(record.campi.size())
                                  .arg(NUMERO_CAMPI));
        const qint32 indice = s.catalogo.voci();
        VoceCatalogo voce;
        bool vuoto = false;
        for (int c = 0; c < NUMERO_CAMPI; ++c) {
            const Campo campo = CAMPI[c];
            const QString &valore = record.campi[c];
            const qint64 lunghezza = record.lunghezze[c];
            if (!intero(campo)) {
                // Cut while read: longer than any field, refused as the writer
                // would refuse it, with its whole length.
                if (lunghezza > valore.size())
                    return erroreFile(
                        posizione(s.nome, record.righe[c], c + 1) +
                        tradotto(
                            QT_TRANSLATE_NOOP(
                                "vardo",
                                ": %1 della voce %2 ('%3') è lungo %4 caratteri, il campo ne contiene %5"))
                            .arg(nomeCampo(campo))
                            .arg(indice)
                            .arg(citazioneBreve(valore, lunghezza))
                            .arg(lunghezza)
                            .arg(larghezzaCampo(campo)));
                for (const QChar ch : valore)
                    if (controllo(ch.unicode()))
                        return erroreFile(posizione(s.nome, record.righe[c], c + 1) + QStringLiteral(": ") +
                                          messaggioControllo(campo, ch));
                *testoDi(voce, campo) = valore;
                continue;
            }
            if (campo == Campo::Num_Voci && lunghezza == valore.size() && valore.trimmed().isEmpty()) {
                vuoto = true;
                continue;
            }
            const std::optional<qint16> numero = lunghezza > valore.size() ? std::nullopt : intero16(valore);
            if (!numero)
                return erroreFile(
                    posizione(s.nome, record.righe[c], c + 1) +
                    tradotto(QT_TRANSLATE_NOOP("vardo", ": '%1' non è un numero intero da -32768 a 32767"))
                        .arg(citazioneBreve(valore, lunghezza)));
            (campo == Campo::Tipo ? voce.Tipo : voce.Num_Voci) = *numero;
        }
        const ScritturaCatalogo esito = s.catalogo.aggiungi(voce);
        if (!esito.ok) {
            const qint32 colonna = qint32(esito.campo) + 1;
            return erroreFile(posizione(s.nome, record.righe.value(colonna - 1, record.riga), colonna) +
                              QStringLiteral(": ") + esito.errore);
        }
        s.righeNumVoci.append(record.righe[qsizetype(Campo::Num_Voci)]);
        s.numVociVuoto.append(vuoto);
    }
    if (lettore.fallito())
        return erroreFile(erroreCsv(s, lettore));
    if (s.catalogo.voci() == 0)
        return erroreFile(
            tradotto(QT_TRANSLATE_NOOP(
                         "vardo", "%1: nessuna voce dopo l'intestazione; un catalogo ne richiede almeno una"))
                .arg(testoStampabile(s.nome)));
    return USCITA_OK;
}

// Num_Voci at the first entry of a block is the length of the block, whatever
// the CSV says: a row added to or removed from a block after a dump must not
// move entries between brands. A given value that differs is replaced and
// reported with its line. Elsewhere the value is never read: given values are
// kept as written (so a dump of a sound file builds back to the same bytes),
// empty cells become 0.
void completaNumVoci(Sorgente &s)
{
    const qint32 n = s.catalogo.voci();
    const qint32 colonna = qint32(Campo::Num_Voci) + 1;
    qint32 inizio = 0;
    for (qint32 i = 1; i <= n; ++i) {
        if (i < n && !s.catalogo.iniziaBlocco(i))
            continue;
        // A block longer than a 16-bit count cannot be described; the writer
        // refuses such a catalogue rather than store a wrong length.
        const qint16 lunghezza = qint16(qMin<qint32>(i - inizio, std::numeric_limits<qint16>::max()));
        const qint16 dato = s.catalogo.numVoci(inizio);
        if (!s.numVociVuoto[inizio] && dato != lunghezza)
            avviso(
                posizione(s.nome, s.righeNumVoci[inizio], colonna) +
                tradotto(
                    QT_TRANSLATE_NOOP(
                        "vardo",
                        ": il blocco di '%1' inizia qui e contiene %2 voci; Num_Voci %3 è sostituito da %2"))
                    .arg(citazioneBreve(decodificaCp1252(rifilaSpazi(s.catalogo.marca(inizio)))))
                    .arg(lunghezza)
                    .arg(dato));
        s.catalogo.impostaNumVoci(inizio, lunghezza);
        inizio = i;
    }
}

// Loads the composed file back: what is written is what the program accepts.
int verifica(const QByteArray &dati)
{
    Rudarivu prova;
    const LetturaCatalogo letto = Leggi_Rudarivu_Dati(dati, prova);
    if (!letto.ok)
        return erroreFile(tradotto(QT_TRANSLATE_NOOP("vardo", "il catalogo non si caricherebbe: ")) +
                          letto.errore);
    return USCITA_OK;
}

int build(const QStringList &args)
{
    if (args.size() != 2)
        return erroreUso(tradotto(QT_TRANSLATE_NOOP("vardo", "build vuole FILE.csv OUT.dat")));
    QString errore;
    if (!destinazioneAccettabile(args[1], errore))
        return erroreScrittura(errore);
    Sorgente s;
    if (const int e = leggiSorgente(args[0], s); e != USCITA_OK)
        return e;
    completaNumVoci(s);
    QByteArray dati;
    const ScritturaCatalogo esito = s.catalogo.componi(dati);
    if (!esito.ok) {
        const qint32 colonna = qint32(esito.campo) + 1;
        return erroreFile(posizione(s.nome, s.righeNumVoci.value(esito.voce), colonna) +
                          QStringLiteral(": ") + esito.errore);
    }
    s.righeNumVoci = {};
    s.numVociVuoto = {};
    if (const int e = verifica(dati); e != USCITA_OK)
        return e;
    if (!scriviFile(args[1], dati, errore))
        return erroreScrittura(errore);
    return USCITA_OK;
}

int carica(const QString &percorso, Rudarivu &catalogo, InsiemeCampi campi = TUTTI_I_CAMPI)
{
    const LetturaCatalogo esito = Leggi_Rudarivu(percorso, catalogo, campi);
    if (!esito.ok)
        return erroreFile(esito.errore);
    return USCITA_OK;
}

int dump(const QStringList &args)
{
    if (args.size() != 1)
        return erroreUso(tradotto(QT_TRANSLATE_NOOP("vardo", "dump vuole FILE.dat")));
    Rudarivu catalogo;
    if (const int e = carica(args[0], catalogo); e != USCITA_OK)
        return e;
    // Before anything is written: a text with a control character cannot be
    // dumped, on the stored bytes (the bytes whose Windows-1252 character is one).
    std::array<bool, 256> byteDiControllo{};
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        byteDiControllo[size_t(b)] = controllo(decodificaCp1252(QByteArrayView(&byte, 1)).at(0).unicode());
    }
    for (const Campo campo : CAMPI) {
        if (intero(campo))
            continue;
        const QByteArrayView colonna = catalogo.colonna(campo);
        for (qsizetype k = 0; k < colonna.size(); ++k) {
            if (!byteDiControllo[quint8(colonna[k])])
                continue;
            const qint32 i = qint32(k / larghezzaCampo(campo));
            return erroreFile(tradotto(QT_TRANSLATE_NOOP("vardo", "voce %1: ")).arg(i) +
                              messaggioControllo(campo, decodificaCp1252(colonna.sliced(k, 1)).at(0)) +
                              tradotto(QT_TRANSLATE_NOOP("vardo", "; non viene scritto niente")));
        }
    }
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
    return USCITA_OK;
}

// How many of voci stored Tipo values (16-bit little-endian) are 0: four at a
// time in a 64-bit word, without a branch on each (a few entries in a hundred
// are pictures, at random).
qint64 tipiZero(const char *tipi, qint32 voci)
{
    constexpr quint64 BASSI = 0x00FF00FF00FF00FFull;
    constexpr quint64 UNO = 0x0001000100010001ull;
    qint64 zeri = 0;
    qint32 k = 0;
    for (; k + 4 <= voci; k += 4) {
        quint64 x;
        std::memcpy(&x, tipi + 2 * k, sizeof x);
        // Each 16-bit lane 0 or, if its value is not 0, 1 to 255; then its top
        // bit set by the carry of 0x7FFF exactly when it is not 0.
        x = (x | (x >> 8)) & BASSI;
        const quint64 pieni = ((x + 0x7FFF * UNO) >> 15) & UNO;
        zeri += 4 - qint64((pieni * UNO) >> 48);
    }
    for (; k < voci; ++k)
        zeri += (tipi[2 * k] | tipi[2 * k + 1]) == 0;
    return zeri;
}

int check(const QStringList &args)
{
    if (args.size() != 1)
        return erroreUso(tradotto(QT_TRANSLATE_NOOP("vardo", "check vuole FILE.dat")));
    // Read a slice at a time, on the stored bytes: nothing is decoded but the
    // brand of a block to warn about.
    FileRudarivu file;
    QVector<BloccoMarca> blocchi;
    LetturaCatalogo esito = file.apri(args[0]);
    if (esito.ok)
        esito = file.blocchi(blocchi);
    if (!esito.ok)
        return erroreFile(esito.errore);
    const qint32 n = file.N();
    // Said once the whole file has been read: a file that fails half way warns of nothing.
    QStringList avvisi;
    for (qsizetype b = 0; b < blocchi.size(); ++b) {
        const BloccoMarca &blocco = blocchi[b];
        const qint32 lunghezza = (b + 1 < blocchi.size() ? blocchi[b + 1].primo : n) - blocco.primo;
        if (blocco.numVoci != lunghezza)
            avvisi << tradotto(QT_TRANSLATE_NOOP("vardo", "blocco di marca '%1' alla voce %2: Num_Voci è %3, "
                                                          "ma la serie di voci con questa marca è lunga %4"))
                          .arg(testoStampabile(decodificaCp1252(rifilaSpazi(blocco.marca))))
                          .arg(blocco.primo)
                          .arg(blocco.numVoci)
                          .arg(lunghezza);
    }
    // Redirects, as the search and the resolution treat them whatever their
    // Tipo: memchr finds each '>' over the slice's column; one preceded by '-'
    // in the same field marks its entry, counted once.
    qint64 immagini = 0, rinvii = 0;
    const qsizetype w = larghezzaCampo(Campo::Modello);
    esito =
        file.scorri(bitCampo(Campo::Modello) | bitCampo(Campo::Tipo), 0, n - 1, [&](const FettaCatalogo &f) {
            const char *tipi = f.colonna(Campo::Tipo);
            const auto immagine = [tipi, &f](qint32 i) {
                const qsizetype k = i - f.primo;
                return tipi[2 * k] == 0 && tipi[2 * k + 1] == 0;
            };
            immagini += tipiZero(tipi, f.voci);
            const char *base = f.colonna(Campo::Modello);
            const char *da = base;
            const char *fine = base + qsizetype(f.voci) * w;
            while (da < fine) {
                const char *p = static_cast<const char *>(std::memchr(da, '>', size_t(fine - da)));
                if (!p)
                    break;
                const qsizetype pos = p - base;
                const qint32 i = f.primo + qint32(pos / w);
                if (pos % w != 0 && p[-1] == '-' && !immagine(i)) {
                    ++rinvii;
                    da = base + (qsizetype(i - f.primo) + 1) * w;
                } else {
                    da = p + 1;
                }
            }
            return true;
        });
    if (!esito.ok)
        return erroreFile(esito.errore);
    for (const QString &a : avvisi)
        avviso(a);
    out() << "entries\t" << n << '\n'
          << "brand blocks\t" << blocchi.size() << '\n'
          << "picture entries\t" << immagini << '\n'
          << "redirect entries\t" << rinvii << '\n';
    // The date of the catalogue beside it, when the folder has one: what the
    // index window shows, so an installed catalogue's age can be read here.
    if (const QString data = versioneCatalogo(QFileInfo(args[0]).path()); !data.isEmpty())
        out() << "catalogue date\t" << testoStampabile(data) << '\n';
    return USCITA_OK;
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
            return erroreUso(
                tradotto(QT_TRANSLATE_NOOP("vardo", "generate vuole --entries N --seed S OUT.dat")));
        } else {
            uscita = a;
        }
    }
    if (!voci || !seme || uscita.isEmpty())
        return erroreUso(tradotto(QT_TRANSLATE_NOOP("vardo", "generate vuole --entries N --seed S OUT.dat")));
    QString errore;
    if (!destinazioneAccettabile(uscita, errore))
        return erroreScrittura(errore);
    QByteArray dati;
    if (const ScritturaCatalogo esito = Componi_Rudarivu(Genera_Catalogo(*voci, *seme), dati); !esito.ok)
        return erroreFile(esito.errore);
    if (const int e = verifica(dati); e != USCITA_OK)
        return e;
    if (!scriviFile(uscita, dati, errore))
        return erroreScrittura(errore);
    return USCITA_OK;
}

} // namespace

int comandoCatalogue(const QStringList &args)
{
    if (args.isEmpty())
        return erroreUso(tradotto(QT_TRANSLATE_NOOP("vardo", "build, dump, check o generate?")));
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
    return erroreUso(tradotto(QT_TRANSLATE_NOOP("vardo", "comando di catalogo sconosciuto '%1'"))
                         .arg(testoStampabile(sotto)));
}

} // namespace vardo::cli
