#!/bin/sh
# vardo --esci-dopo-avvio with the demo catalogue and with a generated
# catalogue of 1,000,000 entries in an otherwise identical program folder,
# under Xvfb (bench/processi.py: CPU, peak RSS, bytes read). With a second
# vardo its two runs join the same turns.
#
#   bench/avvio_catalogo.sh build/programma [other/vardo] [runs]
set -eu
PROG=$(realpath "$1")
PRIMA=${2:+$(realpath "$2")}
RUNS=${3:-11}
DIR=${TMPDIR:-/tmp}/vardo-bench
F="$DIR/rudarivu-1000000-42.dat"
mkdir -p "$DIR"
[ -f "$F" ] || "$PROG/vardo-cli" catalogue generate --entries 1000000 --seed 42 "$F"
for C in demo 1M; do
  rm -rf "$DIR/prog-$C"
  cp -r "$PROG" "$DIR/prog-$C"
  [ -z "$PRIMA" ] || cp "$PRIMA" "$DIR/prog-$C/vardo-0"
done
rm "$DIR/prog-1M/rudarivu.dat"
ln "$F" "$DIR/prog-1M/rudarivu.dat" 2>/dev/null || cp "$F" "$DIR/prog-1M/rudarivu.dat"
set -- "demo=$DIR/prog-demo/vardo --esci-dopo-avvio" "1M=$DIR/prog-1M/vardo --esci-dopo-avvio"
[ -z "$PRIMA" ] || set -- "$@" "demo0=$DIR/prog-demo/vardo-0 --esci-dopo-avvio" "1M0=$DIR/prog-1M/vardo-0 --esci-dopo-avvio"
xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$(dirname "$(realpath "$0")")/processi.py" --runs "$RUNS" "$@"
