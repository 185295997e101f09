#!/usr/bin/env bash
# The Windows installer as a dealer's machine gets it, under wine: made from
# the built tree, installed silently into a fresh wine prefix, the programs
# run from the installed folder (catalogue check, program and read on the
# simulated remote, the start window headless), uninstalled silently, and
# what is left listed. Only the user's own data (journal, simulated remote,
# the desktop copy of the shortcut that start-up makes) may stay.
# Usage: prova-installatore.sh CPACK BUILD_DIR WORK_DIR
set -uo pipefail

cpack=$1 costruzione=$2 lavoro=$3
script=$(cd "$(dirname "$0")/.." && pwd)/scripts/con-wine
errori=0
errore() { echo "FAIL: $*" >&2; errori=$((errori + 1)); }
fine() { echo "$*" >&2; exit 1; }

rm -rf "$lavoro"
mkdir -p "$lavoro"
(cd "$costruzione" && "$cpack" -G NSIS -B "$lavoro/pacchetto" >"$lavoro/cpack.log" 2>&1) ||
    { tail -n 30 "$lavoro/cpack.log" >&2; fine "cpack -G NSIS failed"; }
installatore=$(ls "$lavoro"/pacchetto/*-win64.exe 2>/dev/null | head -n 1)
[ -n "$installatore" ] || fine "no installer made"
echo "installer: $(basename "$installatore"), $(( $(stat -c %s "$installatore") / 1024 / 1024 )) MiB"

# A prefix of this test's own, so that its listing is this run's alone.
export VARDO_WINE_PREFIX=$lavoro/wine
unset XDG_DATA_HOME XDG_CONFIG_HOME
wine() { "$script" "$@"; }
export WINEPREFIX=$VARDO_WINE_PREFIX
aspetta() { wineserver -w; }
wine cmd /c exit 0 >/dev/null 2>&1
aspetta
c=$WINEPREFIX/drive_c
istantanea() { (cd "$c" && find . -path ./windows -prune -o -printf '%p\n' | sort); }
registro() { cat "$WINEPREFIX"/system.reg "$WINEPREFIX"/user.reg | grep -ai 'rudarivu\|vardo' | sort -u; }
prima=$(istantanea)
registro_prima=$(registro)

# --- install silently -----------------------------------------------------------
wine "$(realpath "$installatore")" /S || errore "the silent install failed"
aspetta
P=$c/rudarivu-vardo
for f in vardo.exe vardo-cli.exe Qt6Core.dll Qt6Widgets.dll Qt6Sql.dll platforms/qwindows.dll \
         sqldrivers/qsqlite.dll imageformats/qjpeg.dll imageformats/qgif.dll libstdc++-6.dll \
         rudarivu.dat "Rudarivu VARDO.lnk" Uninstall.exe; do
    [ -f "$P/$f" ] || errore "not installed: C:\\rudarivu-vardo\\$f"
done
menu=$(find "$c/ProgramData/Microsoft/Windows/Start Menu" "$c/users" -name 'Rudarivu VARDO.lnk' \
       -path '*Start Menu*' 2>/dev/null)
[ -n "$menu" ] || errore "no Start-menu entry"
registro | grep -qi 'Uninstall\\\\Rudarivu VARDO' || errore "no uninstall entry in the registry"
installati=$(cd "$P" && find . -type f | wc -l)

# --- run from the installed folder --------------------------------------------
cd "$P" || fine "no installed folder"
wine vardo-cli.exe catalogue check rudarivu.dat || errore "vardo-cli.exe catalogue check failed"
stato='C:\users\Public\telecomando.sim'
esito=0
wine vardo-cli.exe program --folder . --tv 123 --simulate 2 --state "$stato" || esito=$?
[ $esito -eq 0 ] || errore "vardo-cli.exe program from the installed data files gave $esito"
esito=0
letto=$(wine vardo-cli.exe read --simulate 2 --state "$stato") || esito=$?
[ $esito -eq 6 ] || errore "vardo-cli.exe read gave $esito"
grep -q $'^TV\t.*123' <<<"$letto" || errore "the remote does not read back code 123: $letto"
# Explorer keeps the desktop's path under Shell Folders, where start-up reads
# it; a fresh wine prefix has not written it yet.
scrivania='C:\users\'"${USER:-$(id -un)}"'\Desktop'
"$script" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
    /v Desktop /t REG_SZ /d "$scrivania" /f >/dev/null 2>&1
esito=0
QT_QPA_PLATFORM=offscreen timeout 120 "$script" vardo.exe --esci-dopo-avvio || esito=$?
[ $esito -eq 0 ] || errore "vardo.exe --esci-dopo-avvio gave $esito"
cmp -s "$P/Rudarivu VARDO.lnk" "$c/users/${USER:-$(id -un)}/Desktop/Rudarivu VARDO.lnk" ||
    errore "start-up did not copy C:\\rudarivu-vardo\\Rudarivu VARDO.lnk to the desktop"
cd "$lavoro" || exit 1
aspetta
rm -f "$c/users/Public/telecomando.sim"

# --- uninstall silently -----------------------------------------------------------
# The uninstaller copies itself away and runs from there: the prefix's end
# is the uninstall's.
wine 'C:\rudarivu-vardo\Uninstall.exe' /S || errore "the silent uninstall failed"
aspetta
dopo=$(istantanea)
rimasti=$(comm -13 <(echo "$prima") <(echo "$dopo"))
echo "left after uninstalling (beyond the fresh prefix):"
echo "${rimasti:-  nothing}" | sed 's/^/  /'
# The user's side may stay; nothing of the installer's may.
estranei=$(grep -v -E '^\./users/[^/]+/(AppData/Roaming/vardo(/.*)?|Desktop/Rudarivu VARDO\.lnk|Temp(/.*)?|AppData/Local/Temp(/.*)?)$' <<<"$rimasti" | grep -v '^$')
[ -z "$estranei" ] || errore "the uninstaller left files of the installation: $estranei"
[ ! -e "$P" ] || errore "C:\\rudarivu-vardo is still there"
registro_dopo=$(registro)
nuove=$(comm -13 <(echo "$registro_prima") <(echo "$registro_dopo"))
if grep -qi 'Uninstall\\\\Rudarivu VARDO\|^\[Software\\\\Vardo' <<<"$nuove"; then
    errore "the uninstaller left registry keys: $nuove"
fi
echo "registry lines naming the program after uninstalling:"
echo "${nuove:-  none}" | sed 's/^/  /'
grep -q 'AppData/Roaming/vardo/' <<<"$rimasti" || errore "the user's journal did not stay"

[ $errori -eq 0 ] || fine "$errori check(s) failed"
rm -rf "$VARDO_WINE_PREFIX" "$lavoro/pacchetto/_CPack_Packages"
echo "installer checked: $installati files installed and removed"
