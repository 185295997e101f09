#!/usr/bin/env bash
# Takes the ./opt/ entry out of a Debian package's data archive, in place.
# dpkg owns every folder a package's archive lists, and removing the last
# package that lists one removes the folder when it is empty: /opt is the
# system's, so the packages list /opt/vardo and what is below it, never /opt.
# (Their preinst makes /opt when a system has none, for dpkg to unpack into.)
#
#   senza-opt.sh PACKAGE.deb
set -euo pipefail

deb=$(realpath "$1")
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
cd "$lavoro"
membri=$(ar t "$deb")
ar x "$deb"
dati=$(grep '^data\.tar' <<<"$membri")
case $dati in
    data.tar.gz) apri=(gzip -dc) chiudi=(gzip -9n) ;;
    data.tar.xz) apri=(xz -dc) chiudi=(xz -6) ;;
    data.tar.zst) apri=(zstd -dcq) chiudi=(zstd -19q) ;;
    data.tar) apri=(cat) chiudi=(cat) ;;
    *) echo "senza-opt.sh: $deb has no data archive I know ($dati)" >&2; exit 1 ;;
esac
# The archive is made again from its own entries, in their order, less that
# one: deleting a member in place breaks the archives CPack writes.
mkdir albero
"${apri[@]}" "$dati" | tar -x --same-permissions --numeric-owner -C albero -f -
"${apri[@]}" "$dati" | tar -t -f - | sed 's|/$||' | grep -vxF -e . -e ./opt >voci
(cd albero && tar -c --no-recursion --owner=root:0 --group=root:0 --format=gnu -f ../data.tar.sola \
    ./ -T ../voci)
if tar -tf data.tar.sola | grep -qxE '\./opt/?'; then
    echo "senza-opt.sh: ./opt/ still in $deb" >&2
    exit 1
fi
rm "$dati"
"${chiudi[@]}" <data.tar.sola >"$dati"
# The members in their order: debian-binary first, then control, then data.
rm -f "$deb.nuovo"
# shellcheck disable=SC2086
ar rc "$deb.nuovo" $membri
mv "$deb.nuovo" "$deb"
