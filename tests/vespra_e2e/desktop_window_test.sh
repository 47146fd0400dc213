#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vespra as a desktop starts it, in a real window on a 1366 x 768 screen with a window
# manager and a German keyboard layout, the computer set to Berlin's time zone: the first
# window fits the screen with its frame and shows the headless screens scaled to it; the
# first start shows Berlin; keys typed on the German layout type what it says (Z, Y, +);
# while the chart reads the mouse only its own cursor shows and the host's pointer moves it;
# the viewer's window opens where vespra's is and vespra's stays there; the settings go to
# the desktop's configuration folder; and the whole run stays within 40 MB, silent on a
# machine without a sound card.
# usage: desktop_window_test.sh VESPRA [XCURSOR]   (exit 77: skipped, the X tools or the
# window manager are not installed)
set -u
vespra=$(realpath "$1")
xcursor=${2:-}
[ -n "$xcursor" ] && xcursor=$(realpath "$xcursor")
command -v openbox > /dev/null || { echo "skipped: openbox is not installed"; exit 77; }
X_SCREEN=1366x768x24
. "$(dirname "$0")/../pc_host/x_session.sh" vespra_desktop_window
for v in $(env | sed -n 's/^\(PC_[A-Z_]*\)=.*/\1/p'); do unset "$v"; done
vespra_pid=
wm_pid=
trap '[ -n "$vespra_pid" ] && kill "$vespra_pid" 2> /dev/null; [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null; cleanup' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" TZ=Europe/Berlin
export PC_CLOCK="2026-12-22 21:30:00"
mkdir -p "$HOME/.config" "$HOME/Bilder" "$work/shots"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' > "$HOME/.config/user-dirs.dirs"
cd "$HOME" || fail "no home folder"

# Programs start once the window manager has started, as on a desktop. Openbox runs the
# --startup command just before it reads events: a window mapped earlier, while it loads its
# theme, can wait in its queue unmanaged (and SDL waits for it to be mapped) until some
# other event comes.
openbox --startup "touch $work/wm-started" > "$work/openbox.log" 2>&1 &
wm_pid=$!
wait_until 60 test -e "$work/wm-started" || { cat "$work/openbox.log"; fail "the window manager did not start"; }
german=no
if command -v setxkbmap > /dev/null && setxkbmap de 2> /dev/null; then german=yes; fi

# start: vespra --desktop in a window, peak memory measured; its window in $win.
start() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -v -o "$work/time.txt" "$vespra" --desktop > "$work/vespra.out" 2> "$work/vespra.err" &
  else
    "$vespra" --desktop > "$work/vespra.out" 2> "$work/vespra.err" &
  fi
  vespra_pid=$!
  win=$(find_window VESPRA)
  [ -n "$win" ] || { cat "$work/vespra.err"; fail "no window appeared"; }
  focus_window "$win" || fail "cannot focus the window"
  sleep 0.5
}
# ends: the program ends within 5 seconds with status 0.
ends() {
  for _ in $(seq 100); do kill -0 "$vespra_pid" 2> /dev/null || break; sleep 0.05; done
  kill -0 "$vespra_pid" 2> /dev/null && fail "vespra did not end"
  local status=0
  wait "$vespra_pid" || status=$?
  vespra_pid=
  [ "$status" = 0 ] || { cat "$work/vespra.err"; fail "vespra ended with $status"; }
}
# content_place WINDOW: the top left corner of the window's picture on the screen.
content_place() { xwininfo -id "$1" | sed -n 's/.*Absolute upper-left [XY]: *//p' | tr '\n' ' '; }
# same_region SHOT X Y W H: the window comes to show the headless snapshot SHOT scaled to it,
# in that part of the window (up to a minute).
same_region() {
  convert "$work/shots/$1.png" -scale 936x702! -crop "$4x$5+$2+$3" +repage "$work/reference-$1.png"
  local differing until=$((SECONDS + 60))
  for (( ; ; )); do
    import -window "$win" "$work/window-$1.png" || fail "no screenshot"
    convert "$work/window-$1.png" -crop "$4x$5+$2+$3" +repage "$work/part-$1.png"
    differing=$(compare -metric AE -fuzz 1% "$work/reference-$1.png" "$work/part-$1.png" null: 2>&1)
    [ "$differing" = 0 ] && return 0
    [ "$SECONDS" -lt "$until" ] || fail "$1: $differing pixels of the window differ from the headless screen"
    sleep 0.2
  done
}

# --- The first start: a window that fits the screen with its frame, Berlin's place.
PC_VIDEO=headless PC_SHOTS="$work/shots" PC_KEYS=" {SHOT status}" "$vespra" --desktop > /dev/null 2>&1 ||
  fail "the headless first start failed"
start
read -r top bottom <<< "$(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)/\3 \4/')"
size=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$size" = 936x702 ] || fail "the first window is $size, not 936x702"
[ $((702 + ${top:-0} + ${bottom:-0})) -le 768 ] || fail "the window and its frame do not fit the screen"
xdotool type --delay 60 " "
# The place lines (rows 9-11 of the status screen, 16 pixels each, 1.755 times taller in
# the window): the zone's city, as headless.
same_region status 0 222 936 90
[ -z "$(grep -iv '^$' "$work/vespra.err")" ] || fail "the window printed: $(cat "$work/vespra.err")"
echo "ok: the first window is 936 x 702 with room for its frame; the first start shows Berlin"

# --- Keys of the German layout: "L" Sydney (its y), the zone entry "Z" GMT+2 (z and +).
if [ "$german" = yes ]; then
  xdotool type --delay 60 "lsydney"
  xdotool key Return Return
  xdotool type --delay 60 "zGMT+2"
  xdotool key Return
  sleep 0.5
  expected_city="SYDNEY, AUSTRALIA" expected_zone="GMT+2"
else
  echo "the German layout could not be loaded: keys typed on the default layout"
  xdotool type --delay 60 "lsydney"
  xdotool key Return Return
  expected_city="SYDNEY, AUSTRALIA" expected_zone="GMT+10"
fi

# --- One pointer on the chart: the host's pointer hidden and held in the window, its motion
# the chart cursor's (117 window pixels are 80 screen pixels at 936 x 702).
xdotool type --delay 60 "t21:00"
xdotool key Return
xdotool type --delay 60 "p"
sleep 3
if [ -n "$xcursor" ]; then
  hidden() { [ "$("$xcursor")" = hidden ]; }
  wait_until 30 hidden || fail "the host's pointer shows over the chart"
fi
xdotool mousemove_relative -- 117 117
sleep 1
xdotool mousemove 0 0
sleep 0.3
read -r wx wy <<< "$(content_place "$win")"
px=$(xdotool getmouselocation | sed 's/^x:\([0-9]*\) .*/\1/')
[ "$px" -ge "$wx" ] || fail "the pointer left the window while the chart reads the mouse"
# The chart once its cursor has moved: the picture the same for a second.
settled "$win" "$work/window-chart.png" || fail "the chart did not settle"

# --- The viewer: its window opens where vespra's picture is, and vespra's stays there.
place=$(content_place "$win")
xdotool type --delay 60 "v"
sleep 1
xdotool key Return
sleep 0.5
xdotool key Return
viewer=$(find_window PIKTOR)
[ -n "$viewer" ] || fail "the viewer's window did not open"
[ "$(content_place "$viewer")" = "$place" ] || fail "the viewer opened at $(content_place "$viewer"), not at $place"
focus_window "$viewer" || fail "cannot focus the viewer's window"
xdotool type --delay 60 "x"
win=$(find_window VESPRA)
[ -n "$win" ] || fail "vespra's window did not come back after the viewer"
in_place() { [ "$(content_place "$win")" = "$place" ]; }
wait_until 30 in_place || fail "vespra's window moved to $(content_place "$win") from $place"
echo "ok: the viewer's window opened where vespra's is, and vespra's stayed there"
focus_window "$win" || fail "cannot focus vespra's window again"
xdotool key Escape
sleep 0.5
xdotool type --delay 60 "s"
sleep 1
xdotool type --delay 60 "qs"
ends

# --- The saved settings, in the desktop's configuration folder only.
config="$XDG_CONFIG_HOME/stellaro/VESPRA.CFG"
[ -f "$config" ] || fail "no $config"
[ ! -e "$HOME/VESPRA.CFG" ] || fail "the settings went to the home folder"
[ "$(sed -n 1p "$config" | tr -d '\r' | sed 's/ *$//')" = "$expected_city" ] || fail "city: $(sed -n 1p "$config")"
[ "$(sed -n 4p "$config" | tr -d '\r')" = "$expected_zone" ] || fail "zone: $(sed -n 4p "$config")"
echo "ok: keys of the $([ "$german" = yes ] && echo German || echo default) layout typed $expected_city and $expected_zone, saved in $config"

# --- The chart in the window against the headless chart of the same settings and keys,
# with the mouse's 80 pixels: the whole picture, scaled.
PC_VIDEO=headless PC_SHOTS="$work/shots" PC_KEYS=" t21:00{ENTER}p{WAIT 2}{MOUSE 80 80}{WAIT 1}{SHOT chart}" \
  "$vespra" --desktop > /dev/null 2>&1 || fail "the headless chart failed"
mv "$work/window-chart.png" "$work/window-chart-kept.png"
cp "$work/window-chart-kept.png" "$work/window-chart.png"
convert "$work/shots/chart.png" -scale 936x702! "$work/reference-chart.png"
differing=$(compare -metric AE -fuzz 1% "$work/reference-chart.png" "$work/window-chart.png" null: 2>&1)
[ "$differing" = 0 ] || fail "the window's chart differs from the headless one in $differing pixels"
echo "ok: the window shows the headless chart scaled to 936 x 702, its cursor moved by the pointer"

if [ -f "$work/time.txt" ]; then
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  [ "$peak" -le 40960 ] || fail "the window run peaked at $peak kB, above 40 MB"
  echo "ok: the window run peaked at $peak kB"
fi
grep -qi 'alsa' "$work/vespra.err" && fail "sound messages on the terminal: $(cat "$work/vespra.err")"
echo "ok: nothing on the terminal"
[ -n "${KEEP_SHOTS:-}" ] && cp "$work"/window-*.png "$work"/reference-*.png "$KEEP_SHOTS"/
exit 0
