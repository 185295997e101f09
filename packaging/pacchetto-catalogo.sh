#!/usr/bin/env bash
# The catalogue package, vardo-catalogo_<date>_all.deb: the maker's program
# folder content (catalogue, data files, pictures, help page, settings) that
# goes beside the programs in /opt/vardo. Nothing is compiled: a new
# catalogue is a new package of its own, whose version is the catalogue's
# date in versione.txt (15/12/2024 gives 2024.12.15), and the programs'
# package stays as it is.
#
#   pacchetto-catalogo.sh MAKER_DIR OUT_DIR
#   pacchetto-catalogo.sh --demo BUILT_PROGRAM_DIR DEMO_DIR OUT_DIR
#
# --demo packs the demo folder of the source tree with the catalogue and data
# files the build made in BUILT_PROGRAM_DIR. The maintainer is
# $VARDO_DEB_MANUTENTORE (default "Vardo <assistenza@vardo.it>").
set -euo pipefail

qui=$(cd "$(dirname "$0")" && pwd)
fine() {
    echo "pacchetto-catalogo.sh: $*" >&2
    exit 1
}
uso() {
    echo "usage: pacchetto-catalogo.sh MAKER_DIR OUT_DIR" >&2
    echo "       pacchetto-catalogo.sh --demo BUILT_PROGRAM_DIR DEMO_DIR OUT_DIR" >&2
    exit 64
}
for strumento in dpkg-deb gzip md5sum ar tar xz; do
    command -v "$strumento" >/dev/null || fine "$strumento is missing (apt-get install dpkg binutils xz-utils, or scripts/install-deps --package)"
done

lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
radice=$lavoro/radice
P=$radice/opt/vardo
mkdir -p "$P"

# Only folders and regular files, copied as files with the package's own
# modes: a link or a device in a maker's folder is refused, not followed.
copia() { # FROM: the content of FROM into the program folder
    local da=$1 strano
    [ -d "$da" ] || fine "no folder $da"
    strano=$(cd "$da" && find . ! -type d ! -type f -printf '%P\n' | head -5)
    [ -z "$strano" ] || fine "$da holds what is neither a file nor a folder: $strano"
    (cd "$da" && find . -mindepth 1 -type d -printf '%P\0' | xargs -0r -I{} mkdir -p "$P/{}")
    (cd "$da" && find . -type f -printf '%P\0' | xargs -0r -I{} cp --no-preserve=all "{}" "$P/{}")
}
case ${1:-} in
    --demo)
        [ $# -eq 4 ] || uso
        copia "$3"
        cp --no-preserve=all "$2/rudarivu.dat" "$P/rudarivu.dat"
        mkdir -p "$P/Files"
        copia_files=$2/Files
        [ -d "$copia_files" ] || fine "no Files in $2: build the demo first"
        (cd "$copia_files" && find . -type f -printf '%P\0' | xargs -0r -I{} cp --no-preserve=all "{}" "$P/Files/{}")
        uscita=$4
        descrizione=" The demo catalogue, data files, pictures and help page of the Vardo
 catalogue and programming tool, with settings for a simulated programmer:
 made-up codes, for trying the program without a real remote."
        ;;
    -*) uso ;;
    *)
        [ $# -eq 2 ] || uso
        copia "$1"
        uscita=$2
        descrizione=" The maker's catalogue (rudarivu.dat), the data files of the codes
 (Files/), the photographs of original remotes (img/), the pictures, help
 page and settings that the Vardo catalogue and programming tool reads from
 its program folder /opt/vardo. The version is the catalogue's date."
        ;;
esac

[ -f "$P/rudarivu.dat" ] || fine "no rudarivu.dat in the maker's folder"
# The programs' package owns these: the two packages never hold one file.
for programma in vardo vardo-cli vardo-cli-scheda vardo.desktop; do
    [ ! -e "$P/$programma" ] || fine "the maker's folder holds $programma, which belongs to the program package"
done

# versione.txt's first field, read as the index window reads it: leading
# spaces skipped, then up to the closing quote of a quoted field, else up to
# the first comma or the end of the first line; the date is its characters
# 11 to 20, written day/month/year.
[ -f "$P/versione.txt" ] || fine "no versione.txt in the maker's folder: the package's version is its date"
prima=$(head -n 1 "$P/versione.txt" | tr -d '\r')
prima=${prima#"${prima%%[! ]*}"}
if [[ $prima == \"* ]]; then
    campo=${prima#\"}
    campo=${campo%%\"*}
else
    campo=${prima%%,*}
fi
data=${campo:10:10}
[[ $data =~ ^([0-9]{2})/([0-9]{2})/([0-9]{4})$ ]] ||
    fine "versione.txt gives no catalogue date (day/month/year at characters 11 to 20 of its first field): '$campo'"
giorno=${BASH_REMATCH[1]} mese=${BASH_REMATCH[2]} anno=${BASH_REMATCH[3]}
versione=$anno.$mese.$giorno
ora=$(date -u -d "$anno-$mese-$giorno 12:00:00" +%s 2>/dev/null) || fine "versione.txt's date $data is no day of the calendar"
manutentore=${VARDO_DEB_MANUTENTORE:-Vardo <assistenza@vardo.it>}

doc=$radice/usr/share/doc/vardo-catalogo
mkdir -p "$doc" "$radice/usr/share/lintian/overrides" "$radice/DEBIAN"
cp --no-preserve=all "$qui/copyright" "$doc/copyright"
printf 'vardo-catalogo (%s) stable; urgency=medium\n\n  * The catalogue of %s.\n\n -- %s  %s\n' \
    "$versione" "$data" "$manutentore" "$(date -u -R -d "@$ora")" | gzip -9n >"$doc/changelog.gz"
cat >"$radice/usr/share/lintian/overrides/vardo-catalogo" <<'OVERRIDES'
# The maker's program folder, beside the programs of the vardo package: the
# layout the Filesystem Hierarchy Standard gives /opt/<package> for.
vardo-catalogo: dir-or-file-in-opt [opt/vardo/*]
# /opt itself is the system's: the package lists only /opt/vardo and below.
vardo-catalogo: missing-intermediate-directory [opt/]
OVERRIDES

cat >"$radice/DEBIAN/control" <<CONTROL
Package: vardo-catalogo
Version: $versione
Architecture: all
Multi-Arch: foreign
Maintainer: $manutentore
Installed-Size: $(du -sk --exclude=DEBIAN "$radice" | cut -f1)
Section: electronics
Priority: optional
Enhances: vardo
Description: catalogue and data files for the Vardo programming tool
$descrizione
CONTROL
cp "$qui/preinst" "$radice/DEBIAN/preinst"
(cd "$radice" && find opt usr -type f -print0 | sort -z | xargs -0 md5sum) >"$radice/DEBIAN/md5sums"
chmod 0755 "$radice/DEBIAN/preinst"
chmod 0644 "$radice/DEBIAN/control" "$radice/DEBIAN/md5sums"
find "$radice" -type d -exec chmod 0755 {} +
find "$radice" -path "$radice/DEBIAN" -prune -o -type f -exec chmod 0644 {} +
# The same folder gives the same bytes: every time is the catalogue's date.
find "$radice" -exec touch -h -d "@$ora" {} +

mkdir -p "$uscita"
deb=$uscita/vardo-catalogo_${versione}_all.deb
SOURCE_DATE_EPOCH=$ora dpkg-deb --root-owner-group -Zxz -b "$radice" "$deb" >/dev/null
bash "$qui/senza-opt.sh" "$deb"
echo "$deb"
