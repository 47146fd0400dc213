#!/usr/bin/env bash
# Makes the pictures of the gallery and their descriptions, from images in Debian packages:
#   the Sun, the Moon and the planets rendered as discs by xplanet, with the surface maps of
#   stellarium-data (xplanet-images carries only the Earth's and a flat Sun);
#   the deep-sky objects from the nebula images of stellarium-data.
# Each picture is 320 x 240 (the 4:3 screen of every display mode, which the viewer fills
# when it scales), at most 256 colours, written as GIF87a by netpbm. The descriptions come
# from text/ beside this script, with DOS line ends. The same packages give the same bytes.
#
# usage: tools/mkpictures/mkpictures.sh OUTPUT_FOLDER
set -euo pipefail
export LC_ALL=C TZ=UTC

out=${1:?usage: mkpictures.sh OUTPUT_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
textures=/usr/share/stellarium/textures
nebulae=/usr/share/stellarium/nebulae/default
for need in xplanet pngtopam pamfile pamcut pamscale pnmnorm pamfunc pnmcolormap ppmmake pamcat pnmremap pamtogif; do
  command -v "$need" > /dev/null || { echo "mkpictures: $need is missing (scripts/deps.sh test)" >&2; exit 2; }
done
for need in "$textures/jupiter.png" "$nebulae/m42.png"; do
  [ -f "$need" ] || { echo "mkpictures: $need is missing (stellarium-data)" >&2; exit 2; }
done

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

width=320 height=240

# The last step of every picture: the brightest tenth of a percent of the pixels (or the
# given percentage) at full brightness, times a factor; 256 colours; GIF87a.
finish() {   # name factor < PPM
  pnmnorm -quiet -keephues -bvalue 0 -wpercent "${NORM_PERCENT:-0.1}" > "$work/norm.ppm"
  pamfunc -quiet -multiplier "$2" "$work/norm.ppm" > "$work/lit.ppm"
  # Black is always one of the colours and, sorted, the first: colour 0 is the GIF's
  # background, which the viewer shows wherever the scaled picture leaves a row or a
  # column of the screen uncovered.
  pnmcolormap -quiet 255 "$work/lit.ppm" > "$work/some.ppm"
  ppmmake -quiet black 1 1 | pamcat -quiet -leftright -jtop - "$work/some.ppm" > "$work/map.ppm"
  pnmremap -quiet -nofloyd -mapfile="$work/map.ppm" "$work/lit.ppm" > "$work/few.ppm"
  pamtogif -quiet -sort -mapfile="$work/map.ppm" "$work/few.ppm" > "$out/$1.GIF"
}

# ---- the solar system: name, xplanet body, date (UT), disc radius in percent of the
# height, brightness factor. Jupiter and Neptune are kept dim: the gallery brightens them.
cat > "$work/xplanet.conf" <<CONF
[default]
max_radius_for_label=0
min_radius_for_label=1e9
shade=15
CONF
for body in sun moon mercury venus mars jupiter saturn uranus neptune pluto; do
  printf '[%s]\nmap=%s/%s.png\n' "$body" "$textures" "$body" >> "$work/xplanet.conf"
done
printf '[sun]\nshade=100\n' >> "$work/xplanet.conf"

while read -r name body date radius factor; do
  xplanet -config "$work/xplanet.conf" -searchdir "$work" -num_times 1 -output "$work/$body.png" \
    -geometry ${width}x${height} -target "$body" -origin earth -date "$date" -starfreq 0 \
    -glare 0 -radius "$radius" -quality 100
  pngtopam "$work/$body.png" | finish "$name" "$factor"
done <<'BODIES'
SUN      sun      20240101.000000 45 1
MOON     moon     20240125.175400 45 0.94
MERCURY  mercury  20240315.000000 45 0.82
VENUS    venus    20240101.000000 45 0.82
MARS     mars     20250116.000000 45 0.82
JUPITER  jupiter  20241207.000000 45 0.51
SATURN   saturn   20170615.000000 48 0.82
URANUS   uranus   20241117.000000 45 0.82
NEPTUNE  neptune  20240921.000000 45 0.51
PLUTO    pluto    20240723.000000 45 0.82
BODIES

# ---- deep-sky objects: name, nebula image, zoom (the part of the square image's width
# kept), horizontal and vertical centre of the kept part (fractions of the image), and the
# percentage of pixels brought to full brightness (more for a field of faint stars).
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
M1       m1dumont.png       0.80 0.50 0.50 0.1
M8       m8.png             1.00 0.50 0.50 0.1
M13      m13.png            0.70 0.50 0.50 0.1
M16      m16.png            0.90 0.50 0.50 0.1
M17      m17.png            0.80 0.50 0.50 0.1
M20      m20.png            0.90 0.50 0.50 0.1
M27      m27dumont.png      0.80 0.50 0.50 0.1
M31      m31.png            1.00 0.50 0.50 0.1
M42      m42.png            0.70 0.60 0.42 0.1
M45      pleiades.png       1.00 0.50 0.50 0.1
M51      m51-vasey.png      0.80 0.50 0.50 0.1
M57      m57dumont.png      0.60 0.50 0.50 0.1
M101     m101-vasey.png     0.80 0.50 0.50 0.1
M104     m104.png           0.75 0.50 0.50 0.1
NGC7000  n7000.png          1.00 0.50 0.50 0.1
NGC869   n869-884spano.png  1.00 0.50 0.50 1.0
NEBULAE

# ---- descriptions, with the line ends of DOS text files, and the credits.
for text in "$here"/text/*.txt; do
  name=$(basename "$text" .txt)
  sed 's/$/\r/' "$text" > "$out/$name.TXT"
done
cp "$here/CREDITS" "$out/CREDITS"
