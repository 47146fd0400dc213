#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the pictures of the gallery and their descriptions. Each picture comes from an image
# of a Debian package whose copyright file gives it a licence we may ship it under, or is
# drawn by mkpicture (tools/mkpictures/render) from our own data; CREDITS says which, with
# the package, the file, its author and its licence:
#   the Moon and Venus rendered as discs by xplanet with the surface maps of stellarium-data;
#   Mercury, Mars, Jupiter, Uranus and Neptune from NASA's images in endless-sky-data;
#   two galaxies from the nebula images of stellarium-data;
#   the Sun, Saturn, Pluto and the other deep-sky objects drawn by mkpicture.
# Each picture is 320 x 240 (the 4:3 screen of every display mode, which the viewer fills
# when it scales), at most 256 colours, written as GIF87a by netpbm. The descriptions come
# from text/ beside this script, with DOS line ends. The same packages give the same bytes.
#
# usage: tools/mkpictures/mkpictures.sh OUTPUT_FOLDER MKPICTURE
#   MKPICTURE: the built drawing program (BUILD/bin/mkpicture; make pictures passes it)
set -euo pipefail
export LC_ALL=C TZ=UTC

out=${1:?usage: mkpictures.sh OUTPUT_FOLDER MKPICTURE}
render=${2:?usage: mkpictures.sh OUTPUT_FOLDER MKPICTURE}
here=$(cd "$(dirname "$0")" && pwd)
textures=/usr/share/stellarium/textures
nebulae=/usr/share/stellarium/nebulae/default
sprites=/usr/share/games/endless-sky/images/planet
for need in xplanet pngtopam pamfile pamcut pamscale pamflip pnmpad pnmnorm pamfunc pnmcolormap ppmmake pamcat pnmremap pamtogif; do
  command -v "$need" > /dev/null || { echo "mkpictures: $need is missing (scripts/deps.sh pictures)" >&2; exit 2; }
done
for need in "$textures/moon.png" "$nebulae/n2903oleg.png" "$sprites/jupiter.png" "$render"; do
  [ -e "$need" ] || { echo "mkpictures: $need is missing (scripts/deps.sh pictures; make)" >&2; exit 2; }
done

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

width=320 height=240

# The last step of every picture: the brightest tenth of a percent of the pixels (or the
# given percentage) at full brightness, times a factor; 256 colours; GIF87a.
# A factor "-" takes the picture's levels as they are (the drawn pictures set their own).
finish() {   # name factor < PPM
  if [ "$2" = - ]; then
    cat > "$work/lit.ppm"
  else
    pnmnorm -quiet -keephues -bvalue 0 -wpercent "${NORM_PERCENT:-0.1}" > "$work/norm.ppm"
    pamfunc -quiet -multiplier "$2" "$work/norm.ppm" > "$work/lit.ppm"
  fi
  # Black is always one of the colours and, sorted, the first: colour 0 is the GIF's
  # background, which the viewer shows wherever the scaled picture leaves a row or a
  # column of the screen uncovered.
  pnmcolormap -quiet 255 "$work/lit.ppm" > "$work/some.ppm"
  ppmmake -quiet black 1 1 | pamcat -quiet -leftright -jtop - "$work/some.ppm" > "$work/map.ppm"
  pnmremap -quiet -nofloyd -mapfile="$work/map.ppm" "$work/lit.ppm" > "$work/few.ppm"
  pamtogif -quiet -sort -mapfile="$work/map.ppm" "$work/few.ppm" > "$out/$1.GIF"
}

# ---- the Moon and Venus: name, xplanet body, date (UT), disc radius in percent of the
# height, brightness factor.
cat > "$work/xplanet.conf" <<CONF
[default]
max_radius_for_label=0
min_radius_for_label=1e9
shade=15
CONF
for body in moon venus; do
  printf '[%s]\nmap=%s/%s.png\n' "$body" "$textures" "$body" >> "$work/xplanet.conf"
done

while read -r name body date radius factor; do
  xplanet -config "$work/xplanet.conf" -searchdir "$work" -num_times 1 -output "$work/$body.png" \
    -geometry ${width}x${height} -target "$body" -origin earth -date "$date" -starfreq 0 \
    -glare 0 -radius "$radius" -quality 100
  pngtopam "$work/$body.png" | finish "$name" "$factor"
done <<'BODIES'
MOON     moon     20240125.175400 45 0.94
VENUS    venus    20240101.000000 45 0.82
BODIES

# ---- planets from NASA's pictures in endless-sky-data, which show each disc lit from one
# side: name, image, diameter on the canvas (pixels), brightness factor. A quarter turn puts
# the light on the right and Jupiter's belts level. Jupiter and Neptune are kept dim: the
# gallery brightens them.
while read -r name file size factor; do
  pngtopam -mix -background=black "$sprites/$file" | pamflip -r90 |
    pamscale -xysize "$size" "$size" |
    pnmpad -black -width $width -height $height -halign 0.5 -valign 0.5 | finish "$name" "$factor"
done <<'SPRITES'
MERCURY  mercury.png  200 0.82
MARS     mars.png     216 0.82
JUPITER  jupiter.png  232 0.51
URANUS   uranus.png   224 0.82
NEPTUNE  neptune.png  224 0.51
SPRITES

# ---- galaxies from the nebula images of stellarium-data: name, image, zoom (the part of the
# square image's width kept), horizontal and vertical centre of the kept part (fractions of
# the image), and the percentage of pixels brought to full brightness.
while read -r name file zoom cx cy percent; do
  pngtopam -mix -background=black "$nebulae/$file" > "$work/square.ppm"
  size=$(pamfile -size "$work/square.ppm" | cut -d' ' -f1)
  w=$(awk -v s="$size" -v z="$zoom" 'BEGIN { printf "%d", s * z + 0.5 }')
  h=$(awk -v w="$w" 'BEGIN { printf "%d", w * 3 / 4 + 0.5 }')
  left=$(awk -v s="$size" -v w="$w" -v c="$cx" 'BEGIN { l = int(s * c - w / 2 + 0.5); if (l < 0) l = 0; if (l + w > s) l = s - w; print l }')
  top=$(awk -v s="$size" -v h="$h" -v c="$cy" 'BEGIN { t = int(s * c - h / 2 + 0.5); if (t < 0) t = 0; if (t + h > s) t = s - h; print t }')
  pamcut -left "$left" -top "$top" -width "$w" -height "$h" "$work/square.ppm" |
    pamscale -width $width -height $height | NORM_PERCENT=$percent finish "$name" 0.82
done <<'NEBULAE'
NGC2903  n2903oleg.png      0.80 0.50 0.50 0.1
NGC3718  n3718oleg.png      1.00 0.50 0.50 0.1
NEBULAE

# ---- the pictures mkpicture draws, from fields.txt (the catalog's stars of each field).
for name in SUN SATURN PLUTO M7 M13 M27 M31 M45 M51 M57 M81 M82 M97 M104 NGC891 NGC5139; do
  "$render" "$name" "$here/fields.txt" > "$work/drawn.ppm"
  finish "$name" - < "$work/drawn.ppm"
done

# ---- descriptions, with the line ends of DOS text files, and the credits.
for text in "$here"/text/*.txt; do
  name=$(basename "$text" .txt)
  sed 's/$/\r/' "$text" > "$out/$name.TXT"
done
cp "$here/CREDITS" "$out/CREDITS"
