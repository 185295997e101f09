#!/bin/sh
# vardo-cli suggest against vardo-cli search --all of the same text, as whole
# processes, for mistyped keys of 4 to 14 characters (those of
# bench_suggerimenti's BM_Lunghezza_*) on the 1,000,000-entry catalogue. With
# a second vardo-cli its runs join the same turns, named with a trailing 0.
#
#   bench/suggerimenti_processi.sh build/programma/vardo-cli [other/vardo-cli] [runs]
set -eu
CLI=$(realpath "$1")
PRIMA=${2:+$(realpath "$2")}
RUNS=${3:-11}
DIR=${TMPDIR:-/tmp}/vardo-bench
F="$DIR/rudarivu-1000000-42.dat"
mkdir -p "$DIR"
[ -f "$F" ] || "$CLI" catalogue generate --entries 1000000 --seed 42 "$F"
set --
for K in X4B7 N7W45 X14005 U5Q2843 W3K260ZB MX12345TQ ZQM9158499 DYW25301CQW HAZ70492DRV2 LHZ34935KGLXR MXF63453ZTQ511; do
  set -- "$@" "search-$K=$CLI search $F --all $K" "suggest-$K=$CLI suggest $F --all $K"
  [ -z "$PRIMA" ] || set -- "$@" "search0-$K=$PRIMA search $F --all $K" "suggest0-$K=$PRIMA suggest $F --all $K"
done
python3 "$(dirname "$(realpath "$0")")/processi.py" --runs "$RUNS" "$@"
