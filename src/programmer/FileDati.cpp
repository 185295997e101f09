#include "programmer/FileDati.h"

#include "programmer/Protocollo.h"
#include "programmer/Rilevamento.h"

#include <QFile>
#include <QFileInfo>

namespace vardo
{

namespace
{
bool separatore(QChar c)
{
    return c == u'\\' || c == u'/';
}
} // namespace

QString conBarra(const QString &cartella)
{
    const QString p = cartella.trimmed();
    if (!p.isEmpty() && separatore(p.back()))
        return p;
    // An empty folder ends up here too and becomes "/".
    return p + u'/';
}

QString togliVirgolette(const QString &percorso)
{
    if (percorso.size() >= 2 && percorso.front() == u'"' && percorso.back() == u'"')
        return percorso.mid(1, percorso.size() - 2);
    return percorso;
}

bool esisteFile(const QString &percorso)
{
    QString p = togliVirgolette(percorso);
    if (p.endsWith(u'\\'))
        p.chop(1);
    // The two separators need not be equal: a backslash followed by "/" is refused as well.
    for (qsizetype i = 1; i < p.size(); ++i)
        if (separatore(p[i - 1]) && separatore(p[i]))
            return false;
    if (p.isEmpty() || QFileInfo(p).isDir())
        return false;
    QFile f(p);
    return f.open(QIODevice::ReadOnly);
}

std::optional<QByteArray> leggiFileDati(const QString &base, const QString &estensione)
{
    const QString percorso = base + estensione;
    if (!esisteFile(percorso))
        return std::nullopt;
    QFile f(togliVirgolette(percorso));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray dati = f.readAll();
    if (dati.isEmpty() || f.error() != QFileDevice::NoError)
        return std::nullopt;
    return dati;
}

QByteArray sezioneTipo2(const QByteArray &file)
{
    QByteArray immagine = file.left(1024);
    immagine.append(QByteArray(1024 - immagine.size(), '\0'));
    quint32 somma = 0;
    // The sum can reach 1021 * 255 = 260355 (0x3F903), hence three bytes. Without the cast a
    // signed char of 0xFF would count as -1.
    for (int i = 0; i < 1021; ++i)
        somma += quint8(immagine[i]);
    immagine[1021] = char(somma & 0xFF);
    immagine[1022] = char((somma >> 8) & 0xFF);
    immagine[1023] = char((somma >> 16) & 0xFF);
    return immagine;
}

bool nomeFileSicuro(const QString &nome)
{
    if (nome.isEmpty())
        return false;
    for (QChar c : nome)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    return true;
}

std::optional<QByteArray> leggiFileCodice(const QString &cartellaFile, const QString &nome,
                                          const QString &estensione)
{
    if (!nomeFileSicuro(nome))
        return std::nullopt;
    return leggiFileDati(conBarra(cartellaFile) + nome, estensione);
}

ImmagineTipo3 immagineTipo3(const QString &cartellaFile, const QString &estensione, const Selezione &nomi,
                            const Selezione &selezione, quint16 origine)
{
    ImmagineTipo3 r;
    r.immagine = QByteArray(8, '\0');
    bool mancante = false;
    for (int i = 0; i < NUMERO_SEZIONI; ++i) {
        const auto s = std::size_t(i);
        QString nome = nomi[s].codice;
        if (selezione[s].scelta)
            nome = PREFISSO_FILE_DATI + selezione[s].codice;
        nome = nome.trimmed();
        if (nome.isEmpty()) {
            r.configurazione0 = quint8(r.configurazione0 + mascheraSezione(i));
            continue;
        }
        const std::optional<QByteArray> file = leggiFileCodice(cartellaFile, nome, estensione);
        if (!file) {
            mancante = true;
            break;
        }
        r.immagine.append(*file);
        r.immagine[2 * i] = char(file->size() & 0xFF);
        r.immagine[2 * i + 1] = char((file->size() >> 8) & 0xFF);
    }
    if (r.immagine.size() + origine % PAGINA_TIPO3 > PAGINA_TIPO3)
        r.esito = Esito::TroppiDati;
    else if (mancante)
        r.esito = Esito::FileNonTrovato;
    return r;
}

} // namespace vardo
