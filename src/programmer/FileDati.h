#pragma once

#include "programmer/Esito.h"
#include "programmer/SezioneProgramma.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace vardo
{

// The folder path ending with a separator: "/" is appended unless it already
// ends with "\" or "/" (after trimming spaces).
[[nodiscard]] QString conBarra(const QString &cartella);

// The path without its double quotes when it both begins and ends with one.
[[nodiscard]] QString togliVirgolette(const QString &percorso);

// True when the file can be opened for reading. A path holding two
// separators in a row counts as missing, like on the original platform where
// a program folder at a drive's root made every data file missing.
[[nodiscard]] bool esisteFile(const QString &percorso);

// The bytes of base + estensione; nullopt when the file is missing, cannot be
// read, or is empty.
[[nodiscard]] std::optional<QByteArray> leggiFileDati(const QString &base, const QString &estensione);

// The 1024-byte kind 2 section image: the file's first 1021 bytes (zero
// padded) and their 24-bit sum, low byte first.
[[nodiscard]] QByteArray sezioneTipo2(const QByteArray &file);

// True for a base name that may become part of a data file path: letters and
// digits only.
[[nodiscard]] bool nomeFileSicuro(const QString &nome);

// The data file of a base name ("ZV" and a code, or a name read back from a
// remote) in the data folder. Every kind and every entry point looks its files
// up here: a name that is not plain letters and digits (a path piece, a
// separator) is never joined to the folder and counts as missing.
[[nodiscard]] std::optional<QByteArray> leggiFileCodice(const QString &cartellaFile, const QString &nome,
                                                        const QString &estensione);

inline constexpr int PAGINA_TIPO3 = 4096;

struct ImmagineTipo3 {
    Esito esito = Esito::Successo; // 0, 1 (a file missing) or 16 (too big)
    QByteArray immagine;           // 8 header bytes of sizes, then the files
    quint8 configurazione0 = 0;    // masks of the sections left empty
};

// Builds the kind 3 code image from the files (with this extension) of the
// chosen codes and, for the other sections, of the names read back from the
// remote.
[[nodiscard]] ImmagineTipo3 immagineTipo3(const QString &cartellaFile, const QString &estensione,
                                          const Selezione &nomi, const Selezione &selezione, quint16 origine);

} // namespace vardo
