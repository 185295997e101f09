#!/bin/sh
# The catalogue commands as whole processes against cat of the same file, at
# 1,000,000 and 4,000,000 entries, in one run per size (bench/processi.py:
# medians of user + system CPU, peak RSS, bytes read). With a second
# vardo-cli (say, one built from the commit before) its commands run in the
# same turns, named with a trailing 0.
#
#   bench/catalogo_processi.sh build/programma/vardo-cli [other/vardo-cli] [runs]
set -eu
CLI=$(realpath "$1")
PRIMA=${2:+$(realpath "$2")}
RUNS=${3:-15}
DIR=${TMPDIR:-/tmp}/vardo-bench
QUI=$(dirname "$(realpath "$0")")
mkdir -p "$DIR"
for N in 1000000 4000000; do
  F="$DIR/rudarivu-$N-42.dat"
  [ -f "$F" ] || "$CLI" catalogue generate --entries "$N" --seed 42 "$F"
  # A brand of a few thousand entries, for the one-brand search.
  MARCA=$("$CLI" brands "$F" | awk -F '\t' 'NR > 2 && $2 - p > 3000 && $2 - p < 9000 { print q; exit } { p = $2; q = $1 }')
  set -- "cat=cat $F" "code=$CLI code 1" \
    "check=$CLI catalogue check $F" "brands=$CLI brands $F" \
    "search-all=$CLI search $F --all QZQZQZ" "search-brand=$CLI search $F --brand-name '$MARCA' 12" \
    "suggest=$CLI suggest $F --all MX12345TQ"
  if [ -n "$PRIMA" ]; then
    set -- "$@" "code0=$PRIMA code 1" "check0=$PRIMA catalogue check $F" "brands0=$PRIMA brands $F" \
      "search-all0=$PRIMA search $F --all QZQZQZ" "search-brand0=$PRIMA search $F --brand-name '$MARCA' 12" \
      "suggest0=$PRIMA suggest $F --all MX12345TQ"
  fi
  echo "== $N entries, $(stat -c %s "$F") bytes; one brand: $MARCA"
  python3 "$QUI/processi.py" --runs "$RUNS" "$@"
done
