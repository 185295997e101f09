#!/usr/bin/env bash
# The job sheet printed on a real print queue and laid beside its PDF: a CUPS
# scheduler of this test's own (scratch configuration, a socket in the work
# folder) with a cups-pdf queue, whose output must have the PDF's page size,
# page count and printed area (so its margins) to within a point.
#
# cups-pdf reads its settings from one fixed file of the system's; the
# scheduler runs in a mount namespace of its own where a scratch file stands
# in for it, so the queue writes only into the test's own folders.
#
#   prova-stampa.sh VARDO_CLI STAMPA_FINESTRA WORK_DIR PROGRAM_DIR
set -euo pipefail

cli=$1
finestra=$2
lavoro=$3
programma=$4

fine() {
    echo "FAIL: $*" >&2
    exit 1
}
if [ "$(id -u)" -ne 0 ]; then
    # The backend runs as root only under a scheduler started as root, and
    # the namespace needs root too.
    echo "SKIP: the print test starts its own CUPS scheduler and needs root"
    exit 77
fi
for strumento in cupsd lpadmin lpstat cupsreject cupsaccept unshare gs pdfinfo pdftotext; do
    command -v "$strumento" >/dev/null || fine "$strumento is missing (scripts/install-deps --test installs it)"
done
if ! unshare --mount --propagation private true 2>/dev/null; then
    echo "SKIP: no mount namespace can be made here (a container without the right), so cups-pdf's settings cannot be scratch ones"
    exit 77
fi
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -x $backend ] && [ -f $ppd ] && [ -f /etc/cups/cups-pdf.conf ] ||
    fine "cups-pdf is missing (scripts/install-deps --test installs printer-driver-cups-pdf)"

rm -rf "$lavoro"
mkdir -p "$lavoro/casa"
# The filters run as the scheduler's unprivileged user, who must reach the
# spool: the scheduler's folders go under /tmp, not under a build tree that
# may lie in a home only its owner can enter.
S=$(mktemp -d /tmp/vardo-cups.XXXXXX)
pianificatore=
chiudi() {
    if [ -n "$pianificatore" ]; then
        kill "$pianificatore" 2>/dev/null || true
        wait "$pianificatore" 2>/dev/null || true
    fi
    # What the queues printed and logged stays with the build for a look.
    cp -r "$S/pdf" "$S/log" "$lavoro/" 2>/dev/null || true
    rm -rf "$S"
}
trap chiudi EXIT
mkdir -p "$S"/{spool,cache,state,log,pdf,pdfspool}
chmod 755 "$S"
mkdir -m 1777 "$S/temp"
cat >"$S/cupsd.conf" <<CONF
Listen $S/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$S/cups-files.conf" <<CONF
ServerRoot $S
RequestRoot $S/spool
CacheDir $S/cache
StateDir $S/state
TempDir $S/temp
ErrorLog $S/log/error_log
AccessLog $S/log/access_log
PageLog $S/log/page_log
CONF
cat >"$S/cups-pdf.conf" <<CONF
Out $S/pdf
AnonDirName $S/pdf
Spool $S/pdfspool
Log $S/log
LogType 3
CONF

unshare --mount --propagation private \
    sh -c 'mount --bind "$1" /etc/cups/cups-pdf.conf && exec cupsd -f -c "$2" -s "$3"' \
    sh "$S/cups-pdf.conf" "$S/cupsd.conf" "$S/cups-files.conf" >"$S/log/cupsd.out" 2>&1 &
pianificatore=$!
export CUPS_SERVER=$S/cups.sock HOME=$lavoro/casa LANG=C.UTF-8 LANGUAGE=
for _ in $(seq 100); do
    lpstat -r >/dev/null 2>&1 && break
    kill -0 $pianificatore 2>/dev/null || { cat "$S/log/cupsd.out" "$S/log/error_log" >&2 2>/dev/null; fine "cupsd did not start"; }
    sleep 0.1
done
lpstat -r >/dev/null 2>&1 || fine "cupsd does not answer on $S/cups.sock"

# One job in a journal of the test's own.
giornale=$lavoro/giornale.sqlite
"$cli" program --folder "$programma" --tv 123 --simulate 2 --state "$lavoro/telecomando.sim" \
    --journal "$giornale" >/dev/null || fine "vardo-cli program did not record a job"
scheda=(sheet 1 --journal "$giornale" --folder "$programma" --lang en)

# Waits until the scheduler holds no unfinished job and the queue's folder
# holds N files; echoes the newest.
attendi() {
    local n=$1
    for _ in $(seq 600); do
        if [ -z "$(lpstat -o 2>/dev/null)" ] && [ "$(find "$S/pdf" -name '*.pdf' | wc -l)" -ge "$n" ]; then
            ls -t "$S"/pdf/*.pdf | head -1
            return 0
        fi
        sleep 0.1
    done
    tail -20 "$S/log/error_log" >&2 || true
    fine "the queue wrote no file $n"
}
numeri() { # page size W H, pages, printed area x0 y0 x1 y1
    local dim pagine area
    dim=$(pdfinfo "$1" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')
    pagine=$(pdfinfo "$1" | sed -n 's/^Pages: *//p')
    area=$(gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=bbox "$1" 2>&1 | sed -n 's/^%%HiResBoundingBox: //p')
    echo "$dim $pagine $area"
}
confronta() { # REFERENCE.pdf PRINTED.pdf WHAT
    local a b
    a=$(numeri "$1")
    b=$(numeri "$2")
    echo "$3: PDF $a, printed $b"
    awk -v a="$a" -v b="$b" 'BEGIN {
        n = split(a, x, " "); m = split(b, y, " ");
        if (n != 7 || m != 7 || x[3] != y[3]) exit 1;
        for (i = 1; i <= 7; i++) { d = x[i] - y[i]; if (d > 1 || d < -1) exit 1 }
    }' || fine "$3: the printed page is not the PDF's page (size, pages, printed area x0 y0 x1 y1)"
    # The same words, a word a box (the text itself may come back re-encoded).
    [ "$(pdftotext -bbox "$1" - | grep -c '<word')" = "$(pdftotext -bbox "$2" - | grep -c '<word')" ] ||
        fine "$3: the printed page holds another number of words than the PDF"
}

riferimento=$lavoro/scheda.pdf
"$cli" "${scheda[@]:0:2}" "$riferimento" "${scheda[@]:2}" || fine "vardo-cli sheet to a PDF failed"
# The reference's margins are the sheet's 18 mm: a printed page that took the
# printer's own would lie elsewhere.
read -r _ _ _ x0 _ _ _ <<<"$(numeri "$riferimento")"
awk -v x="$x0" 'BEGIN { exit !(x > 50 && x < 53) }' || fine "the PDF's text does not start at 18 mm ($x0 pt)"

# --- no printer, then a queue -------------------------------------------------
esito=0
"$cli" "${scheda[@]}" --print 2>"$lavoro/errore" || esito=$?
[ $esito -eq 69 ] || fine "--print with no default queue gave $esito, not 69"
grep -q 'no printer' "$lavoro/errore" || fine "--print with no queue says: $(cat "$lavoro/errore")"

lpadmin -p vardo-pdf -v cups-pdf:/ -P $ppd -E 2>/dev/null
lpadmin -p altra-coda -v cups-pdf:/ -P $ppd -E 2>/dev/null
lpadmin -d vardo-pdf

# --- vardo-cli, default queue and a named one -----------------------------------
uscita=$("$cli" "${scheda[@]}" --print) || fine "vardo-cli sheet --print failed"
[[ $uscita =~ ^vardo-pdf$'\t'[0-9]+$ ]] || fine "--print printed '$uscita', not the default queue and its job"
stampato=$(attendi 1) || exit 1
confronta "$riferimento" "$stampato" "vardo-cli, default queue"
uscita=$("$cli" "${scheda[@]}" --print altra-coda) || fine "vardo-cli sheet --print altra-coda failed"
[[ $uscita =~ ^altra-coda$'\t'[0-9]+$ ]] || fine "--print altra-coda printed '$uscita'"
stampato=$(attendi 2) || exit 1
confronta "$riferimento" "$stampato" "vardo-cli, named queue"

esito=0
"$cli" "${scheda[@]}" --print nessuna-coda 2>"$lavoro/errore" || esito=$?
[ $esito -eq 69 ] || fine "--print to a queue that does not exist gave $esito, not 69"
grep -q "no print queue 'nessuna-coda'" "$lavoro/errore" || fine "unknown queue: $(cat "$lavoro/errore")"
# A queue that refuses jobs: nothing was sent.
cupsreject altra-coda
esito=0
"$cli" "${scheda[@]}" --print altra-coda 2>"$lavoro/errore" || esito=$?
[ $esito -eq 74 ] || fine "--print to a queue that refuses jobs gave $esito, not 74"
grep -q "could not be sent to print queue 'altra-coda'" "$lavoro/errore" || fine "refused job: $(cat "$lavoro/errore")"
cupsaccept altra-coda
# Two destinations and no page besides: a wrong command line.
esito=0
"$cli" "${scheda[@]}" "$lavoro/x.pdf" --print 2>/dev/null || esito=$?
[ $esito -eq 64 ] || fine "OUT.pdf with --print gave $esito, not 64"
[ ! -e "$lavoro/x.pdf" ] || fine "OUT.pdf written beside --print"

# --- the history window's STAMPA through the print dialog -----------------------
pdf_finestra=$lavoro/finestra.pdf
VARDO_PROVA_GIORNALE=$giornale VARDO_PROVA_PDF=$pdf_finestra QT_QPA_PLATFORM=offscreen \
    XDG_DATA_HOME=$lavoro/casa/.local/share XDG_CONFIG_HOME=$lavoro/casa/.config \
    "$finestra" || fine "printing from the history window failed"
stampato=$(attendi 3) || exit 1
confronta "$pdf_finestra" "$stampato" "history window"
[ "$(find "$S/pdf" -name '*.pdf' | wc -l)" -eq 3 ] || fine "the queues printed more than the three jobs sent"
echo "printing checked"
