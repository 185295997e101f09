#!/usr/bin/env bash
# Packs the tree already built into the .deb, checks what the package holds,
# unpacks it into a scratch root and runs the programs from there as a user
# whose home and XDG folders are scratch too: the programs must find their
# folder through the /usr/bin link and write nothing into the unpacked tree.
#
#   prova-pacchetto.sh CPACK BUILD_DIR WORK_DIR BUILT_PROGRAM_DIR [MAKER_DIR]
set -euo pipefail

cpack=$1
build=$2
lavoro=$3
programma_build=$4
produttore=${5:-}

errori=0
errore() {
    echo "FAIL: $*" >&2
    errori=$((errori + 1))
}
fine() {
    echo "FAIL: $*" >&2
    exit 1
}

for strumento in dpkg-deb lintian appstreamcli desktop-file-validate; do
    command -v "$strumento" >/dev/null || fine "$strumento is missing (scripts/install-deps installs it)"
done

rm -rf "$lavoro"
mkdir -p "$lavoro"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$lavoro/pacchetto" >"$lavoro/cpack.log" 2>&1; then
    cat "$lavoro/cpack.log" >&2
    fine "cpack failed"
fi
shopt -s nullglob
pacchetti=("$lavoro"/pacchetto/vardo_*.deb)
shopt -u nullglob
[ ${#pacchetti[@]} -eq 1 ] || fine "expected one vardo_*.deb, found ${#pacchetti[@]}"
deb=${pacchetti[0]}
echo "package: $deb ($(stat -c %s "$deb") bytes)"

# --- control fields and maintainer scripts ---------------------------------
dipendenze=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $dipendenze"
for libreria in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libhidapi-hidraw0; do
    grep -q "$libreria" <<<"$dipendenze" || errore "Depends does not name $libreria"
done
dpkg-deb -e "$deb" "$lavoro/controllo"
for script in postinst postrm; do
    [ -x "$lavoro/controllo/$script" ] || errore "$script missing or not executable"
    grep -q 'udevadm control --reload-rules' "$lavoro/controllo/$script" || errore "$script does not reload the udev rules"
done
# dpkg gives the unpacked files the owners in the archive, not the builder's.
if dpkg-deb -c "$deb" | awk '$2 != "root/root"' | grep -q .; then
    errore "entries not owned by root/root:"
    dpkg-deb -c "$deb" | awk '$2 != "root/root"' >&2
fi

# --- content ----------------------------------------------------------------
radice=$lavoro/radice
dpkg-deb -x "$deb" "$radice"
P=$radice/opt/vardo

consentito='^(opt/vardo/.+|usr/bin/vardo|usr/bin/vardo-cli|usr/lib/udev/rules\.d/70-vardo-programmatore\.rules|usr/share/applications/vardo\.desktop|usr/share/icons/hicolor/scalable/apps/vardo\.svg|usr/share/metainfo/it\.vardo\.vardo\.metainfo\.xml|usr/share/doc/vardo/(copyright|changelog\.gz)|usr/share/man/man1/vardo(-cli)?\.1\.gz|usr/share/lintian/overrides/vardo)$'
while IFS= read -r voce; do
    [[ $voce =~ $consentito ]] || errore "unexpected file in the package: /$voce"
done < <(cd "$radice" && find . \( -type f -o -type l \) -printf '%P\n' | sort)

for programma in vardo vardo-cli; do
    [ -x "$P/$programma" ] && [ ! -L "$P/$programma" ] || errore "/opt/vardo/$programma is not an executable file"
    bersaglio=$(readlink "$radice/usr/bin/$programma" || true)
    [ "$bersaglio" = "/opt/vardo/$programma" ] || errore "/usr/bin/$programma links to '$bersaglio'"
done
for file in rudarivu.dat vardo.desktop; do
    [ -f "$P/$file" ] || errore "/opt/vardo/$file missing"
done

# The program folder holds what the build assembled beside the programs (or
# the maker's folder in a dealer's package): nothing forgotten, nothing more.
if [ -n "$produttore" ]; then
    riferimento=$( (
        cd "$produttore" && find . -type f -printf '%P\n'
        printf '%s\n' vardo vardo-cli vardo.desktop
    ) | sort -u)
else
    riferimento=$(cd "$programma_build" && find . -type f -printf '%P\n' | sort)
fi
contenuto=$(cd "$P" && find . \( -type f -o -type l \) -printf '%P\n' | sort)
if [ "$riferimento" != "$contenuto" ]; then
    errore "the packaged program folder differs from ${produttore:-$programma_build} (< built, > packaged):"
    diff <(echo "$riferimento") <(echo "$contenuto") >&2 || true
fi

regola=$radice/usr/lib/udev/rules.d/70-vardo-programmatore.rules
grep -Eq 'ATTRS\{idVendor\}=="0c70".*ATTRS\{idProduct\}=="0065".*TAG\+="uaccess"' "$regola" ||
    errore "the udev rule does not give seat access to 0c70:0065"
desktop-file-validate "$radice/usr/share/applications/vardo.desktop" || errore "desktop entry invalid"
grep -qx 'Icon=vardo' "$radice/usr/share/applications/vardo.desktop" || errore "desktop entry names no icon"
appstreamcli validate --no-net "$radice/usr/share/metainfo/it.vardo.vardo.metainfo.xml" ||
    errore "AppStream metadata invalid"

# --- lintian: errors fail, warnings are shown -------------------------------
if ! lintian --fail-on error --display-level '>=warning' "$deb" >"$lavoro/lintian.log" 2>&1; then
    errore "lintian reports errors"
fi
cat "$lavoro/lintian.log"

# --- run from the unpacked root ---------------------------------------------
casa=$lavoro/casa
mkdir -p "$casa/Desktop" "$casa/.config" "$casa/.local/share" "$casa/.cache" "$lavoro/run"
chmod 700 "$lavoro/run"
# Only the unpacked root stands where /opt/vardo would be, so the link that
# /usr/bin holds is made again pointing at it.
mkdir -p "$lavoro/bin"
ln -s "$P/vardo" "$lavoro/bin/vardo"
ln -s "$P/vardo-cli" "$lavoro/bin/vardo-cli"
utente=(env HOME="$casa" XDG_CONFIG_HOME="$casa/.config" XDG_DATA_HOME="$casa/.local/share"
    XDG_CACHE_HOME="$casa/.cache" XDG_STATE_HOME="$casa/.local/state" XDG_RUNTIME_DIR="$lavoro/run"
    QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LANGUAGE=)
istantanea() { (cd "$radice" && find . -printf '%p %y %s %m %T@\n' | sort); }
prima=$(istantanea)

"${utente[@]}" "$lavoro/bin/vardo-cli" catalogue check "$P/rudarivu.dat" || errore "vardo-cli catalogue check failed"
if [ -z "$produttore" ]; then
    # The demo's data files, from the package, into the simulated remote.
    stato=$casa/telecomando.sim
    esito=0
    "${utente[@]}" "$lavoro/bin/vardo-cli" program --folder "$P" --tv 123 --simulate 2 --state "$stato" || esito=$?
    [ $esito -eq 0 ] || errore "vardo-cli program from the packaged data files gave $esito"
    esito=0
    letto=$("${utente[@]}" "$lavoro/bin/vardo-cli" read --simulate 2 --state "$stato") || esito=$?
    [ $esito -eq 6 ] || errore "vardo-cli read gave $esito"
    grep -q $'^TV\t.*123' <<<"$letto" || errore "the remote does not read back code 123: $letto"
fi

esito=0
"${utente[@]}" timeout 120 "$lavoro/bin/vardo" --esci-dopo-avvio || esito=$?
[ $esito -eq 0 ] || errore "vardo --esci-dopo-avvio through the link gave $esito"
# Start-up copies the launcher from its program folder to the desktop: the
# folder was found through the link, and the copy went to the user's side.
cmp -s "$P/vardo.desktop" "$casa/Desktop/vardo.desktop" ||
    errore "start-up did not copy the launcher from /opt/vardo to the user's desktop"
# Every window once, reading its pictures from the unpacked folder.
esito=0
"${utente[@]}" timeout 120 "$lavoro/bin/vardo" --schermate "$lavoro/schermate" || esito=$?
[ $esito -eq 0 ] || errore "vardo --schermate through the link gave $esito"
compgen -G "$lavoro/schermate/*.png" >/dev/null || errore "vardo --schermate saved no window"

dopo=$(istantanea)
if [ "$prima" != "$dopo" ]; then
    errore "running the programs changed the unpacked tree (< before, > after):"
    diff <(echo "$prima") <(echo "$dopo") >&2 || true
fi

[ $errori -eq 0 ] || fine "$errori check(s) failed"
echo "package checked: $(cd "$radice" && find . -type f | wc -l) files"
