#!/bin/sh
# Draws the photographs of original remotes of the demo catalogue
# (demo/programma/img/): a remote lying on a desk, with grain like a photo.
# Needs ImageMagick (convert); the results are committed, so a build never
# runs this.
#
# The browser shows each picture at a third of its natural size, so the sizes
# below decide its layout. The PHILIPS pictures make three pages: twelve of
# about 190 pixels (two rows of six) on the first, narrower ones on the
# second, which then runs into the first pictures of the third page. Two
# files are spelt in another letter case than the catalogue's names
# (sa02.jpg, Gr01.jpg): the program matches names without regard to case.
set -eu
cd "$(dirname "$0")/../programma"
mkdir -p img
cd img
FONT=DejaVu-Sans-Bold

foto() {  # foto <file> <width> <height> <body colour> <keys colour> <angle> <label>
  w=$2; h=$3
  bw=$((w * 56 / 100)); bh=$((h * 86 / 100))
  x0=$(((w - bw) / 2)); y0=$(((h - bh) / 2)); x1=$((x0 + bw)); y1=$((y0 + bh))
  cx=$((w / 2)); r=$((bw / 11)); dx=$((bw / 4)); dy=$((r * 3))
  tasti=""
  for riga in 0 1 2 3; do
    for col in -1 0 1; do
      kx=$((cx + col * dx)); ky=$((y0 + bh * 30 / 100 + riga * dy))
      tasti="$tasti -draw 'circle $kx,$ky $((kx + r)),$ky'"
    done
  done
  ny=$((y0 + bh * 30 / 100 + 4 * dy + r * 2)); nr=$((bw / 4))
  cy=$((ny + nr + r * 2))
  eval convert -size "${w}x${h}" "gradient:'#C9C2B4-#8E867A'" \
    -fill "'rgba(0,0,0,0.5)'" -draw "'roundrectangle $((x0 + 7)),$((y0 + 9)) $((x1 + 7)),$((y1 + 9)) 16,16'" \
    -blur 0x5 \
    -fill "'$4'" -stroke "'#0A0A0A'" -strokewidth 1 -draw "'roundrectangle $x0,$y0 $x1,$y1 16,16'" \
    -stroke none -fill "'rgba(255,255,255,0.16)'" \
    -draw "'roundrectangle $((x0 + 3)),$((y0 + 6)) $((x0 + 12)),$((y1 - 6)) 5,5'" \
    -fill "'#D02020'" -draw "'circle $((x1 - r * 2)),$((y0 + r * 3)) $((x1 - r)),$((y0 + r * 3))'" \
    -fill "'#1A1A1A'" -draw "'rectangle $((x0 + r)),$((y0 + r * 6)) $((x1 - r)),$((y0 + r * 8))'" \
    -fill "'$5'" $tasti \
    -draw "'circle $cx,$ny $((cx + nr)),$ny'" -fill "'$4'" -draw "'circle $cx,$ny $((cx + nr / 2)),$ny'" \
    -fill "'#E03030'" -draw "'rectangle $((cx - dx - r)),$cy $((cx - dx + r)),$((cy + r))'" \
    -fill "'#30B040'" -draw "'rectangle $((cx - dx / 3 - r)),$cy $((cx - dx / 3 + r)),$((cy + r))'" \
    -fill "'#E0D030'" -draw "'rectangle $((cx + dx / 3 - r)),$cy $((cx + dx / 3 + r)),$((cy + r))'" \
    -fill "'#3050D0'" -draw "'rectangle $((cx + dx - r)),$cy $((cx + dx + r)),$((cy + r))'" \
    -fill "'$5'" -font $FONT -pointsize 9 -gravity south -annotate "+0+$((y0 + bh / 20))" "'$7'" \
    -virtual-pixel edge -distort SRT "$6" -attenuate 0.2 +noise Gaussian \
    -strip -sampling-factor 2x2 -quality 62 "'$1'"
}

# Body and key colours, taken in turn.
CORPI="#2B2B2E:#BDBDBD #1E2A3A:#C8CCD4 #5A5A5E:#E8E8E8 #C8C8CC:#3A3A3A #3A2A22:#D8C8B0 #101010:#9A9A9A"
n=0
disegna() {  # disegna <file> <width> <height> <label>
  set -- "$@" $CORPI
  file=$1 w=$2 h=$3 marca=$4
  shift 4
  k=$((n % 6)); while [ $k -gt 0 ]; do shift; k=$((k - 1)); done
  corpo=${1%%:*} tasti=${1##*:}
  angolo=$(((n * 7) % 9 - 4))
  foto "$file" "$w" "$h" "$corpo" "$tasti" "$angolo" "$marca"
  n=$((n + 1))
}

i=1
for dim in 190x475 194x474 190x448 194x474 194x432 186x471 194x450 194x459 186x426 190x439 186x425 194x471 \
           162x460 150x458 156x448 162x467 162x461 150x459 150x473 162x424 150x422 150x476 150x458 150x469 \
           180x440 180x457 170x453; do
  disegna "$(printf 'PH%02d.JPG' $i)" "${dim%x*}" "${dim#*x}" PHILIPS
  i=$((i + 1))
done
disegna SA01.JPG 176 430 SAMSUNG
disegna sa02.jpg 168 396 SAMSUNG
disegna SA03.JPG 184 452 SAMSUNG
disegna SA04.JPG 160 410 SAMSUNG
disegna LG01.JPG 170 440 LG
disegna LG02.JPG 188 470 LG
disegna LG03.JPG 164 420 LG
disegna SO01.JPG 172 468 SONY
disegna SO02.JPG 158 404 SONY
disegna SO03.JPG 180 436 SONY
disegna Gr01.jpg 176 450 GRUNDIG
disegna GR02.JPG 166 428 GRUNDIG
disegna TS01.JPG 150 380 TELESYSTEM
disegna TS02.JPG 160 400 TELESYSTEM
