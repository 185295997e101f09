#!/usr/bin/env bash
# Packs the tree already built into the program package and the demo folder
# into the catalogue package, checks what they hold, unpacks them into a
# scratch root and runs the programs from there as a user whose home and XDG
# folders are scratch too: the programs must find their folder through the
# /usr/bin link and write nothing into the unpacked tree. Then installs,
# upgrades, downgrades and purges them with dpkg in a scratch root, and
# publishes them in a signed apt repository read with signed-by.
#
#   prova-pacchetto.sh CPACK BUILD_DIR WORK_DIR BUILT_PROGRAM_DIR DEMO_DIR
set -euo pipefail

cpack=$1
build=$2
lavoro=$3
programma_build=$4
demo=$5
qui=$(cd "$(dirname "$0")" && pwd)

errori=0
errore() {
    echo "FAIL: $*" >&2
    errori=$((errori + 1))
}
fine() {
    echo "FAIL: $*" >&2
    exit 1
}

for strumento in dpkg-deb dpkg lintian appstreamcli desktop-file-validate apt-ftparchive apt-get gpg; do
    command -v "$strumento" >/dev/null || fine "$strumento is missing (scripts/install-deps --test installs it)"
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
dati=$(bash "$qui/pacchetto-catalogo.sh" --demo "$programma_build" "$demo" "$lavoro/pacchetto") ||
    fine "pacchetto-catalogo.sh --demo failed"
[ "$dati" = "$lavoro/pacchetto/vardo-catalogo_2024.12.15_all.deb" ] ||
    fine "the demo's catalogue package is $dati, not version 2024.12.15 (the date in versione.txt)"
echo "catalogue package: $dati ($(stat -c %s "$dati") bytes)"

# --- control fields and maintainer scripts ---------------------------------
dipendenze=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $dipendenze"
for libreria in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6sql6-sqlite qt6-translations-l10n libhidapi-hidraw0 libcups2 vardo-catalogo; do
    grep -qE "(^|, )$libreria( |,|$)" <<<"$dipendenze" || errore "Depends does not name $libreria"
done
[ "$(dpkg-deb -f "$dati" Architecture)" = all ] || errore "the catalogue package is not Architecture: all"
[ -z "$(dpkg-deb -f "$dati" Depends)" ] || errore "the catalogue package depends on something"
dpkg-deb -e "$deb" "$lavoro/controllo"
dpkg-deb -e "$dati" "$lavoro/controllo-dati"
for script in postinst postrm; do
    [ -x "$lavoro/controllo/$script" ] || errore "$script missing or not executable"
    grep -q 'udevadm control --reload-rules' "$lavoro/controllo/$script" || errore "$script does not reload the udev rules"
done
for pacchetto in "$deb" "$dati"; do
    nome=$(dpkg-deb -f "$pacchetto" Package)
    elenco=$(dpkg-deb -c "$pacchetto")
    # dpkg gives the unpacked files the owners in the archive, not the builder's.
    estranei=$(awk '$2 != "root/root"' <<<"$elenco")
    [ -z "$estranei" ] || errore "$nome: entries not owned by root/root: $estranei"
    # dpkg removes a folder its package lists when the last package that
    # lists it goes: /opt is the system's.
    if awk '{ print $6 }' <<<"$elenco" | grep -xE '\./opt/?' >/dev/null; then
        errore "$nome lists /opt itself"
    fi
done
cmp -s "$qui/preinst" "$lavoro/controllo/preinst" || errore "vardo has not the preinst that makes /opt"
cmp -s "$qui/preinst" "$lavoro/controllo-dati/preinst" || errore "vardo-catalogo has not the preinst that makes /opt"

# --- content ----------------------------------------------------------------
radice=$lavoro/radice
dpkg-deb -x "$deb" "$radice"
programmi=$(cd "$radice" && find . \( -type f -o -type l \) -printf '%P\n' | sort)
dpkg-deb -x "$dati" "$lavoro/radice-dati"
catalogo=$(cd "$lavoro/radice-dati" && find . \( -type f -o -type l \) -printf '%P\n' | sort)
dpkg-deb -x "$dati" "$radice"
P=$radice/opt/vardo

consentito='^(opt/vardo/(vardo|vardo-cli|vardo-cli-scheda|vardo\.desktop)|usr/bin/vardo|usr/bin/vardo-cli|usr/lib/udev/rules\.d/70-vardo-programmatore\.rules|usr/share/applications/vardo\.desktop|usr/share/icons/hicolor/scalable/apps/vardo\.svg|usr/share/metainfo/it\.vardo\.vardo\.metainfo\.xml|usr/share/doc/vardo/(copyright|changelog\.gz)|usr/share/man/man1/vardo(-cli)?\.1\.gz|usr/share/lintian/overrides/vardo)$'
while IFS= read -r voce; do
    [[ $voce =~ $consentito ]] || errore "unexpected file in the program package: /$voce"
done <<<"$programmi"
consentito='^(opt/vardo/.+|usr/share/doc/vardo-catalogo/(copyright|changelog\.gz)|usr/share/lintian/overrides/vardo-catalogo)$'
while IFS= read -r voce; do
    [[ $voce =~ $consentito ]] || errore "unexpected file in the catalogue package: /$voce"
done <<<"$catalogo"
comuni=$(comm -12 <(echo "$programmi") <(echo "$catalogo"))
[ -z "$comuni" ] || errore "files in both packages: $comuni"

for programma in vardo vardo-cli; do
    [ -x "$P/$programma" ] && [ ! -L "$P/$programma" ] || errore "/opt/vardo/$programma is not an executable file"
    bersaglio=$(readlink "$radice/usr/bin/$programma" || true)
    [ "$bersaglio" = "/opt/vardo/$programma" ] || errore "/usr/bin/$programma links to '$bersaglio'"
done
for file in rudarivu.dat vardo.desktop; do
    [ -f "$P/$file" ] || errore "/opt/vardo/$file missing"
done

# The two packages' program folder is what the build assembled beside the
# programs: nothing forgotten, nothing more.
riferimento=$(cd "$programma_build" && find . -type f -printf '%P\n' | sort)
contenuto=$(cd "$P" && find . \( -type f -o -type l \) -printf '%P\n' | sort)
if [ "$riferimento" != "$contenuto" ]; then
    errore "the packaged program folder differs from $programma_build (< built, > packaged):"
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
if ! lintian --fail-on error --display-level '>=warning' "$deb" "$dati" >"$lavoro/lintian.log" 2>&1; then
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
# The demo's data files, from the package, into the simulated remote.
stato=$casa/telecomando.sim
esito=0
"${utente[@]}" "$lavoro/bin/vardo-cli" program --folder "$P" --tv 123 --simulate 2 --state "$stato" || esito=$?
[ $esito -eq 0 ] || errore "vardo-cli program from the packaged data files gave $esito"
esito=0
letto=$("${utente[@]}" "$lavoro/bin/vardo-cli" read --simulate 2 --state "$stato") || esito=$?
[ $esito -eq 6 ] || errore "vardo-cli read gave $esito"
grep -q $'^TV\t.*123' <<<"$letto" || errore "the remote does not read back code 123: $letto"
# The sheet of that job, through the link: vardo-cli hands it to
# vardo-cli-scheda in its own folder.
esito=0
"${utente[@]}" "$lavoro/bin/vardo-cli" sheet 1 "$casa/scheda.pdf" || esito=$?
[ $esito -eq 0 ] && [ "$(head -c 5 "$casa/scheda.pdf" 2>/dev/null)" = "%PDF-" ] ||
    errore "vardo-cli sheet through the link gave $esito and no PDF"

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

# --- a newer catalogue from a maker's folder ----------------------------------
# Made without the build: the demo folder as unpacked, a catalogue of its own
# and the next day's date.
produttore=$lavoro/produttore
cp -r "$lavoro/radice-dati/opt/vardo" "$produttore"
"$lavoro/bin/vardo-cli" catalogue generate --entries 40 --seed 7 "$produttore/rudarivu.dat" >/dev/null ||
    fine "vardo-cli catalogue generate failed"
printf 'Rudarivu: 16/12/2024,nuovo\r\n' >"$produttore/versione.txt"
nuovo=$(bash "$qui/pacchetto-catalogo.sh" "$produttore" "$lavoro/nuovo") || fine "pacchetto-catalogo.sh on a maker's folder failed"
[ "$(dpkg-deb -f "$nuovo" Version)" = 2024.12.16 ] || errore "the newer catalogue package is not version 2024.12.16"
# The same folder gives the same bytes.
di_nuovo=$(bash "$qui/pacchetto-catalogo.sh" "$produttore" "$lavoro/ancora")
cmp -s "$nuovo" "$di_nuovo" || errore "two catalogue packages of one folder differ"
# What a maker's folder must not hold: the programs, a link, no date.
rifiutato() { # WHAT SETUP...
    local cosa=$1
    shift
    rm -rf "$lavoro/rifiuto"
    cp -r "$produttore" "$lavoro/rifiuto"
    (cd "$lavoro/rifiuto" && eval "$*")
    if bash "$qui/pacchetto-catalogo.sh" "$lavoro/rifiuto" "$lavoro/rifiuto-uscita" >/dev/null 2>&1; then
        errore "pacchetto-catalogo.sh packed a maker's folder with $cosa"
    fi
}
rifiutato "the program in it" 'touch vardo'
rifiutato "a link in it" 'ln -s /etc/passwd img/x.jpg'
rifiutato "no versione.txt" 'rm versione.txt'
rifiutato "no date in versione.txt" 'echo "Rudarivu: --,x" >versione.txt'
rifiutato "no catalogue" 'rm rudarivu.dat'
[ ! -e "$lavoro/rifiuto-uscita" ] || [ -z "$(ls -A "$lavoro/rifiuto-uscita")" ] || errore "a refused folder left a package"

# --- install, upgrade, downgrade and purge with dpkg, in a scratch root ----------
# The system's folders are there before; purging must leave every one of them.
sistema=$lavoro/sistema
mkdir -p "$sistema"/var/lib/dpkg/{info,updates,triggers} "$sistema"/opt "$sistema"/usr/bin \
    "$sistema"/usr/lib/udev/rules.d "$sistema"/usr/share/{applications,metainfo,doc,man/man1,lintian/overrides} \
    "$sistema"/usr/share/icons/hicolor/scalable/apps
touch "$sistema/var/lib/dpkg/status" "$sistema/var/lib/dpkg/available"
# The libraries are the running system's: only what the two packages hold is
# under test here.
dp() { dpkg --instdir="$sistema" --admindir="$sistema/var/lib/dpkg" --force-script-chrootless --force-depends \
    --log=/dev/null "$@" >>"$lavoro/dpkg.log" 2>&1; }
dq() { dpkg-query --admindir="$sistema/var/lib/dpkg" "$@"; }
albero() { (cd "$sistema" && find . -path ./var/lib/dpkg -prune -o -printf '%p %y %m\n' | sort); }
versioni() { dq -W -f='${Package} ${Version} ${db:Status-Abbrev}\n' vardo vardo-catalogo 2>/dev/null | sort | tr -s ' '; }
data_installata() {
    "$sistema/opt/vardo/vardo-cli" catalogue check "$sistema/opt/vardo/rudarivu.dat" | sed -n 's/^catalogue date\t//p'
}
# On a Debian system the system's own packages list /usr and the folders below
# it that the packages install into, and none lists /opt: a stand-in for them
# lists the same here.
base=$lavoro/base
mkdir -p "$base/DEBIAN"
(cd "$sistema" && find usr -type d -print0 | xargs -0 -I{} mkdir -p "$base/{}")
# A file of its own, or dpkg forgets a package whose every entry another lists.
mkdir -p "$base/usr/share/doc/sistema-di-prova"
echo prova >"$base/usr/share/doc/sistema-di-prova/copyright"
printf 'Package: sistema-di-prova\nVersion: 1\nArchitecture: all\nMaintainer: prova <prova@vardo.invalid>\nDescription: the system folders\n stand-in\n' \
    >"$base/DEBIAN/control"
dpkg-deb --root-owner-group -b "$base" "$lavoro/sistema-di-prova.deb" >/dev/null
dp -i "$lavoro/sistema-di-prova.deb" || fine "the stand-in for the system's packages did not install"
vuoto=$(albero)

for ordine in "vardo-catalogo vardo" "vardo vardo-catalogo"; do
    dp -i "$dati" "$deb" || { cat "$lavoro/dpkg.log" >&2; fine "dpkg -i of the two packages failed"; }
    [ "$(versioni)" = $'vardo 1.0.0 ii \nvardo-catalogo 2024.12.15 ii ' ] || errore "installed: $(versioni)"
    dq -S /opt >/dev/null 2>&1 && errore "a package owns /opt: $(dq -S /opt)"
    [ "$(dq -S /opt/vardo 2>/dev/null | sed 's/: .*//' | tr -d ' ' | tr ',' '\n' | sort | paste -sd,)" = "vardo,vardo-catalogo" ] ||
        errore "/opt/vardo is not listed by both packages: $(dq -S /opt/vardo 2>&1)"
    [ "$(data_installata)" = 15/12/2024 ] || errore "installed catalogue date: $(data_installata)"
    programma=$(stat -c '%i %Y' "$sistema/opt/vardo/vardo")

    # A newer catalogue replaces the catalogue only.
    dp -i "$nuovo" || { cat "$lavoro/dpkg.log" >&2; fine "dpkg -i of the newer catalogue failed"; }
    [ "$(versioni)" = $'vardo 1.0.0 ii \nvardo-catalogo 2024.12.16 ii ' ] || errore "after the upgrade: $(versioni)"
    [ "$(stat -c '%i %Y' "$sistema/opt/vardo/vardo")" = "$programma" ] || errore "the catalogue's upgrade replaced the program"
    cmp -s "$produttore/rudarivu.dat" "$sistema/opt/vardo/rudarivu.dat" || errore "the newer catalogue is not installed"
    [ "$(data_installata)" = 16/12/2024 ] || errore "catalogue date after the upgrade: $(data_installata)"
    # And the older one goes back.
    dp -i "$dati" || { cat "$lavoro/dpkg.log" >&2; fine "dpkg -i of the older catalogue failed"; }
    [ "$(versioni)" = $'vardo 1.0.0 ii \nvardo-catalogo 2024.12.15 ii ' ] || errore "after the downgrade: $(versioni)"
    [ "$(data_installata)" = 15/12/2024 ] || errore "catalogue date after the downgrade: $(data_installata)"
    dp --verify vardo vardo-catalogo || errore "dpkg --verify after the downgrade: $(tail -5 "$lavoro/dpkg.log")"

    # Purged one after the other: each takes its own files, the last /opt/vardo.
    read -r primo secondo <<<"$ordine"
    dp -P "$primo" || fine "dpkg -P $primo failed"
    [ -d "$sistema/opt/vardo" ] || errore "purging $primo took /opt/vardo from $secondo"
    rimasti=$(cd "$sistema" && find . -path ./var -prune -o \( -type f -o -type l \) -printf '%P\n' |
        grep -v '^usr/share/doc/sistema-di-prova/' | sort)
    atteso=$(if [ "$primo" = vardo ]; then echo "$catalogo"; else echo "$programmi"; fi)
    [ "$rimasti" = "$atteso" ] || errore "after purging $primo, what is left is not $secondo's files"
    dp -P "$secondo" || fine "dpkg -P $secondo failed"
    if [ "$(albero)" != "$vuoto" ]; then
        errore "purging $ordine left the scratch root otherwise than before (< before, > after):"
        diff <(echo "$vuoto") <(albero) >&2 || true
    fi
done
# A system without /opt: the preinst makes it for dpkg to unpack into.
rmdir "$sistema/opt"
dp -i "$dati" "$deb" || errore "dpkg -i on a system without /opt failed: $(tail -5 "$lavoro/dpkg.log")"
dp -P vardo vardo-catalogo || errore "purge after installing on a system without /opt failed"
[ -z "$(ls -A "$sistema/opt" 2>/dev/null)" ] || errore "the purge left files in /opt"

# --- a signed apt repository, read with signed-by -------------------------------
# Debian's tools: apt-ftparchive indexes a folder, gpg signs its Release; apt
# trusts only the key the sources line names.
GNUPGHOME=$lavoro/gnupg
export GNUPGHOME
mkdir -m 700 "$GNUPGHOME"
# gpg starts an agent for the scratch keyring: it ends with the test.
trap 'gpgconf --kill gpg-agent 2>/dev/null || true' EXIT
chiave() { # NAME: a new signing key, its public part in NAME.gpg
    gpg --batch --quiet --passphrase '' --quick-gen-key "$1 <prova@vardo.invalid>" ed25519 sign never 2>/dev/null
    gpg --batch --export "$1 <prova@vardo.invalid>" >"$lavoro/$1.gpg"
}
chiave vardo-archivio
chiave altra-chiave
archivio=$lavoro/archivio
pubblica() { # KEY DEB...: the repository holding DEB..., signed by KEY
    local firma=$1
    shift
    rm -rf "$archivio"
    mkdir -p "$archivio/pool"
    cp "$@" "$archivio/pool/"
    (
        cd "$archivio"
        apt-ftparchive packages pool >Packages
        gzip -9nk Packages
        apt-ftparchive -o APT::FTPArchive::Release::Origin=Vardo -o APT::FTPArchive::Release::Label=Vardo \
            -o APT::FTPArchive::Release::Suite=stable release . >Release
        gpg --batch --yes --local-user "$firma <prova@vardo.invalid>" --clearsign -o InRelease Release
        gpg --batch --yes --local-user "$firma <prova@vardo.invalid>" -abs -o Release.gpg Release
    )
}
A=$lavoro/apt
mkdir -p "$A"/etc/{apt.conf.d,preferences.d,sources.list.d,trusted.gpg.d} "$A"/lists/partial "$A"/cache/archives/partial "$A"/state
echo "deb [signed-by=$lavoro/vardo-archivio.gpg] file:$archivio ./" >"$A/etc/sources.list"
# The running system's keys and sources are not read: only the scratch ones.
apt_() { "$@" -o Dir::Etc="$A/etc" -o Dir::State="$A/state" -o Dir::State::Lists="$A/lists" \
    -o Dir::Cache="$A/cache" -o Dir::State::status="$sistema/var/lib/dpkg/status" -o APT::Sandbox::User=root; }

pubblica vardo-archivio "$dati" "$deb"
apt_ apt-get update >"$lavoro/apt.log" 2>&1 || errore "apt-get update of the signed repository failed: $(cat "$lavoro/apt.log")"
grep -E '^(W|E):' "$lavoro/apt.log" && errore "apt-get update warned about the signed repository"
[ "$(apt_ apt-cache policy vardo-catalogo | sed -n 's/^ *Candidate: //p')" = 2024.12.15 ] ||
    errore "the repository offers no vardo-catalogo 2024.12.15"
# The maker publishes the newer catalogue: apt offers it, and fetches the very package.
pubblica vardo-archivio "$dati" "$nuovo" "$deb"
apt_ apt-get update >"$lavoro/apt.log" 2>&1 || errore "apt-get update after publishing failed: $(cat "$lavoro/apt.log")"
[ "$(apt_ apt-cache policy vardo-catalogo | sed -n 's/^ *Candidate: //p')" = 2024.12.16 ] ||
    errore "the repository does not offer the newer catalogue: $(apt_ apt-cache policy vardo-catalogo)"
apt_ apt-cache madison vardo-catalogo | grep 2024.12.15 >/dev/null || errore "the older catalogue is gone from the repository"
(cd "$lavoro" && apt_ apt-get download -q vardo-catalogo >>"$lavoro/apt.log" 2>&1) || errore "apt-get download failed"
cmp -s "$nuovo" "$lavoro/vardo-catalogo_2024.12.16_all.deb" || errore "apt fetched another package than the one published"
# Signed by a key the sources line does not name: refused, nothing new offered.
pubblica altra-chiave "$dati" "$deb"
if apt_ apt-get update >"$lavoro/apt.log" 2>&1 && ! grep -q '^[WE]:.*\(NO_PUBKEY\|not signed\|signature\)' "$lavoro/apt.log"; then
    errore "apt-get update accepted a repository signed by another key"
fi
[ "$(apt_ apt-cache policy vardo-catalogo | sed -n 's/^ *Candidate: //p')" = 2024.12.16 ] ||
    errore "a repository signed by another key changed what apt offers"

[ $errori -eq 0 ] || fine "$errori check(s) failed"
echo "package checked: $(cd "$radice" && find . -type f | wc -l) files"
