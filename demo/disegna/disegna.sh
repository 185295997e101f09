#!/bin/sh
# Draws the pictures of the demo program folder (demo/programma/). Needs
# ImageMagick (convert) and python3; the results are committed, so a build
# never runs this. Sizes follow the controls that show the pictures
# (15 twips make one pixel).
set -eu
cd "$(dirname "$0")/../programma"
FONT=DejaVu-Sans-Bold
JPG="-strip -quality 82"

remote() {  # remote <file> <width> <body colour> <label>
  convert -size "$2"x345 xc:'#FFFF00' \
    -fill "$3" -stroke black -draw "roundrectangle 6,6 $(($2-7)),338 14,14" \
    -fill '#202020' -stroke none -draw "rectangle 14,22 $(($2-15)),50" \
    -fill '#E02020' -draw "circle $(($2/2)),80 $(($2/2+8)),80" \
    -fill '#F0F0F0' \
    -draw "circle $(($2/2-22)),120 $(($2/2-14)),120" -draw "circle $(($2/2)),120 $(($2/2+8)),120" \
    -draw "circle $(($2/2+22)),120 $(($2/2+30)),120" \
    -draw "circle $(($2/2-22)),150 $(($2/2-14)),150" -draw "circle $(($2/2)),150 $(($2/2+8)),150" \
    -draw "circle $(($2/2+22)),150 $(($2/2+30)),150" \
    -draw "circle $(($2/2-22)),180 $(($2/2-14)),180" -draw "circle $(($2/2)),180 $(($2/2+8)),180" \
    -draw "circle $(($2/2+22)),180 $(($2/2+30)),180" \
    -fill '#FF80FF' -draw "roundrectangle $(($2/2-30)),210 $(($2/2+30)),240 6,6" \
    -fill '#FF4040' -draw "rectangle $(($2/2-30)),260 $(($2/2-16)),272" \
    -fill '#40C040' -draw "rectangle $(($2/2-14)),260 $(($2/2)),272" \
    -fill '#F0F020' -draw "rectangle $(($2/2+2)),260 $(($2/2+16)),272" \
    -fill '#4060FF' -draw "rectangle $(($2/2+18)),260 $(($2/2+30)),272" \
    -fill white -font $FONT -pointsize 10 -gravity north -annotate +0+30 "$4" \
    $JPG "$1"
}

# Start window: 10905 x 8565 twips.
convert -size 727x571 gradient:'#C8FFFF-#5AA0C8' \
  -fill '#FFFF00' -stroke black -strokewidth 2 -draw "roundrectangle 60,60 667,160 20,20" \
  -stroke none -fill black -font $FONT -pointsize 54 -gravity north -annotate +0+70 'VARDO' \
  -pointsize 20 -annotate +0+175 'Telecomandi Universali' \
  -gravity northwest -pointsize 14 -fill '#003050' -annotate +190+205 '<- clicca la bandiera per entrare' \
  -fill '#003050' -pointsize 12 -gravity south -annotate +0+20 'Rudarivu - catalogo dimostrativo' \
  $JPG main.jpg

# Flag button: 1020 x 645 twips.
convert -size 68x43 xc:white -fill '#009246' -draw 'rectangle 0,0 22,42' \
  -fill '#CE2B37' -draw 'rectangle 45,0 67,42' -fill none -stroke black -draw 'rectangle 0,0 67,42' \
  ita.gif

# Logos: 3270 x 930 twips (GIF) and 10905 x 3225 twips (JPEG).
convert -size 218x62 xc:black -fill '#FFFF00' -font $FONT -pointsize 40 -gravity west -annotate +8+0 'VARDO' \
  -fill '#FF80FF' -draw 'circle 196,31 206,31' logo-vardo.gif
convert -size 727x215 gradient:'#000000-#303030' \
  -fill '#FFFF00' -font $FONT -pointsize 96 -gravity west -annotate +40-10 'VARDO' \
  -fill white -pointsize 22 -annotate +44+62 'Telecomandi Universali' \
  -fill '#FF80FF' -draw 'circle 640,107 680,107' -fill black -draw 'circle 640,107 655,107' \
  $JPG logo-vardo.jpg

# Index window picture: 3000 x 3000 twips.
convert -size 200x200 xc:'#FFFF00' -fill white -stroke black -strokewidth 2 \
  -draw 'roundrectangle 20,20 180,180 12,12' -stroke none -fill '#0060C0' \
  -draw 'polygon 100,50 140,100 115,100 115,150 85,150 85,100 60,100' \
  -fill black -font $FONT -pointsize 14 -gravity south -annotate +0+28 'AGGIORNAMENTO' \
  $JPG Aggiornamento_Rudarivu.jpg

# Range view picture: 1575 x 5175 twips.
convert -size 105x345 xc:black \
  -fill '#606060' -stroke '#FFFF00' -draw 'roundrectangle 8,10 48,330 8,8' \
  -fill '#A03060' -draw 'roundrectangle 56,10 96,330 8,8' -stroke none \
  -fill white -font $FONT -pointsize 9 -gravity north -annotate -25+330 'Quarn' -annotate +25+330 'Vintra' \
  $JPG Tutti_Telecomandi.jpg

# Technical sheets: design widths 1335, 2055, 1575, 1335, 1575 twips; 5175 high.
remote BestQuarn.jpg 89 '#505050' 'BestQuarn'
remote NewQuarn.jpg 137 '#304080' 'NewQuarn'
remote FullQuarn.jpg 105 '#306030' 'FullQuarn'
remote BestVintra.jpg 89 '#A03060' 'BestVintra'
remote NewVintra.jpg 105 '#803080' 'NewVintra'

# Red dot of the Quarn result windows: 330 x 300 twips.
convert -size 22x20 xc:'#FFFF00' -fill '#FF0000' -stroke '#800000' -draw 'circle 11,10 11,2' \
  $JPG lampeggia3.jpg

# Pointer over the flag: a 32 x 32 arrow, hot spot at its tip. ImageMagick
# writes icons only, so the icon header is turned into a cursor's.
convert -size 32x32 xc:none -fill white -stroke black -strokewidth 1 \
  -draw 'polygon 1,1 1,24 7,18 12,28 16,26 11,17 19,17' PNG32:/tmp/harrow.png
convert /tmp/harrow.png ICO:/tmp/harrow.ico
python3 - /tmp/harrow.ico harrow.cur <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
struct.pack_into('<H', data, 2, 2)           # resource type: cursor
struct.pack_into('<HH', data, 6 + 4, 1, 1)   # first entry: hot spot x, y
open(sys.argv[2], 'wb').write(bytes(data))
PY
rm -f /tmp/harrow.png /tmp/harrow.bmp /tmp/harrow.ico
