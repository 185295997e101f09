// Writes the demo program folder's data files: for every code that the demo
// catalogue can put into a section, ZV<code>.new (kind 1), .dat (kind 2) and
// .mic (kind 3), plus the kind 1 update block aggiornamento.bin. Contents are
// deterministic filler behind the head that each kind's remote keeps as the
// section's name.
//
// usage: vardo_genera_dati CATALOGUE.dat FILES_FOLDER

#include "catalogue/Codice.h"
#include "catalogue/Rudarivu.h"
#include "catalogue/Testo.h"
#include "programmer/FileDati.h"
#include "programmer/Programmatore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <cstdio>

namespace
{

using vardo::Campo;

// FNV-1a: the same code gives the same bytes on every build and platform.
quint32 impronta(const QByteArray &testo)
{
    quint32 h = 2166136261u;
    for (char c : testo) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

QByteArray riempitivo(quint32 seme, int n)
{
    QByteArray b;
    b.reserve(n);
    quint32 x = seme | 1u;
    for (int i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b.append(char(x & 0xFF));
    }
    return b;
}

bool scrivi(const QString &percorso, const QByteArray &dati)
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size() || !f.commit()) {
        std::fprintf(stderr, "vardo_genera_dati: cannot write %s\n", qPrintable(percorso));
        return false;
    }
    return true;
}

// The code digits a catalogue code can give a section: the cleaned code when
// plain, else the code of every recognised pair.
QStringList cifre(const QString &testo)
{
    const QString codice = testo.trimmed();
    if (codice.isEmpty() || codice == QLatin1String("-"))
        return {};
    const vardo::CodiceScomposto esito = vardo::Scomponi_Codice(codice);
    if (esito.semplice)
        return {esito.codice};
    QStringList r;
    for (const vardo::CoppiaCodice &c : esito.parti.coppie)
        r.append(c.codice);
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vardo_genera_dati CATALOGUE.dat FILES_FOLDER\n");
        return 2;
    }
    vardo::Rudarivu catalogo;
    const vardo::LetturaCatalogo letto = vardo::Leggi_Rudarivu(args[1], catalogo);
    if (!letto.ok) {
        std::fprintf(stderr, "vardo_genera_dati: %s\n", qPrintable(letto.errore));
        return 2;
    }
    const QString cartella = args[2];
    if (!QDir().mkpath(cartella)) {
        std::fprintf(stderr, "vardo_genera_dati: cannot create %s\n", qPrintable(cartella));
        return 2;
    }

    // code -> the brand of the first entry that carries it (for the kind 2 name)
    QMap<QString, QString> codici;
    const Campo campi[] = {Campo::Telecomando,     Campo::Pirm_Plus_Codice,  Campo::Pirm_Codice,
                           Campo::Quarn_Tv_Codice, Campo::Quarn_Plus_Codice, Campo::Pirm_Tv};
    for (qint32 i = 0; i < catalogo.N(); ++i) {
        if (catalogo.Tipo(i) == 0)
            continue; // a picture entry
        for (Campo campo : campi) {
            for (const QString &c : cifre(catalogo.testo(campo, i))) {
                // Only digits reach a section caption; the "ZV" name must fit
                // the 8-byte head the remotes keep.
                const QString nome = QStringLiteral("ZV") + c;
                const bool cifreSole =
                    !c.isEmpty() &&
                    c.size() == vardo::Filtra_Caratteri(c, QStringLiteral("0123456789")).size();
                if (cifreSole && vardo::nomeFileSicuro(nome) && nome.size() <= 8 && !codici.contains(c))
                    codici.insert(c, catalogo.Marca(i));
            }
        }
    }

    const QString base = vardo::conBarra(cartella);
    for (auto it = codici.cbegin(); it != codici.cend(); ++it) {
        const QByteArray nome = "ZV" + it.key().toLatin1();
        const quint32 h = impronta(nome);
        const QByteArray testa8 = nome.leftJustified(8, ' ');
        const QByteArray testa25 = (nome + ' ' + it.value().toLatin1()).left(25).leftJustified(25, ' ');
        const bool ok =
            scrivi(base + nome + ".new", testa8 + riempitivo(h, 56 + int(h % 337))) &&
            scrivi(base + nome + ".dat", testa25 + riempitivo(h ^ 0x5A5A5A5A, 175 + int(h % 800))) &&
            scrivi(base + nome + ".mic", testa8 + riempitivo(h ^ 0xA5A5A5A5, 92 + int((h >> 8) % 501)));
        if (!ok)
            return 1;
    }
    // Written last: the build takes it as the mark that the folder is complete.
    if (!scrivi(base + QLatin1String(vardo::FILE_AGGIORNAMENTO), riempitivo(impronta("aggiornamento"), 64)))
        return 1;
    std::printf("vardo_genera_dati: %lld codes, %lld files in %s\n", qlonglong(codici.size()),
                qlonglong(codici.size() * 3 + 1), qPrintable(cartella));
    return 0;
}
