#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real SDL window under a virtual X server: keys typed with xdotool reach the program
# as the same keys of a headless script do, and the window shows the headless snapshot of
# the same keys at twice its size, pixel for pixel.
# usage: window_test.sh PROBE [XLOCK [XCLOSE [XCURSOR]]]   (exit 77: skipped, the X tools are not installed)
# XLOCK sets the X server's Num Lock; without it that part is skipped. XCLOSE closes a
# window as a window manager's button does; without it a signal stands in. XCURSOR tells
# whether the pointer shows; without it that part is skipped.
set -u
probe=$1
xlock=${2:-}
xclose=${3:-}
xcursor=${4:-}
. "$(dirname "$0")/x_session.sh" pc_host_window
export PC_CLOCK="2024-03-20 21:30:00"

# start_window MODE LOG: the probe in a window, focused and ready for keys.
start_window() {
  PC_VIDEO=window "$probe" "$1" "$2" > "$work/$1.out" 2>&1 &
  probe_pid=$!
  wait_lines "$2" 1
  win=$(find_window PROBE)
  [ -n "$win" ] || fail "no window appeared"
  focus_window "$win" || fail "cannot focus the window"
}

# end_window: Q ends the probe with status 7.
end_window() {
  xdotool key shift+q
  local status=0
  wait "$probe_pid" || status=$?
  probe_pid=
  [ "$status" = 7 ] || { cat "$work"/*.out; fail "the probe ended with $status, not 7"; }
}

# --- Keys: the trapped combinations and the plain keys they must stay apart from.
x_keys="ctrl+Left ctrl+Right Delete F1 shift+F1 KP_Begin ctrl+KP_Up ctrl+KP_Down
        shift+Up shift+Down shift+Left shift+Right Up KP_Up ctrl+Up F12"
script="{CTRL+LEFT}{CTRL+RIGHT}{DEL}{F1}{SHIFT+F1}{KP5}{CTRL+KPUP}{CTRL+KPDOWN}"
script+="{SHIFT+UP}{SHIFT+DOWN}{SHIFT+LEFT}{SHIFT+RIGHT}{UP}{KPUP}{CTRL+UP}{F12}"
expected="READY
KEY 0 115
KEY 0 116
KEY 0 83
KEY 0 59
KEY 0 84
TRAP 0 76
TRAP 4 72
TRAP 4 80
TRAP 129 72
TRAP 129 80
TRAP 129 75
TRAP 129 77
KEY 0 72
KEY 0 72
KEY 0 141
KEY 0 134"

PC_VIDEO=headless PC_SHOTS="$work/shots" PC_KEYS="$script" "$probe" keys "$work/headless-keys.log" \
  > /dev/null || fail "headless keys run failed"
[ "$(cat "$work/headless-keys.log")" = "$expected" ] ||
  fail "headless keys: $(cat "$work/headless-keys.log")"

start_window keys "$work/window-keys.log"
# shellcheck disable=SC2086
xdotool key --delay 40 $x_keys
wait_lines "$work/window-keys.log" 17
# Alt+Enter is the window's own (full screen and back); the program sees only the Enter after.
xdotool key alt+Return
sleep 0.3
xdotool key alt+Return Return
wait_lines "$work/window-keys.log" 18
sleep 0.3
end_window
[ "$(cat "$work/window-keys.log")" = "$expected
KEY 13 28
KEY 81 16" ] || fail "window keys differ from the script's:
$(diff <(echo "$expected") "$work/window-keys.log")"
echo "ok: 16 keys in the window reach the program as the script's keys do; Alt+Enter stays out"

# --- Lock keys: the PC's Num Lock follows the host's when the window gets the keyboard, so
# the keypad types what its light says; Num Lock pressed in the window turns both off.
if [ -n "$xlock" ]; then
  "$xlock" on || fail "cannot turn the X server's Num Lock on"
  start_window keys "$work/window-locks.log"
  xdotool key --delay 40 KP_Up KP_Begin a
  wait_lines "$work/window-locks.log" 4
  xdotool key --delay 40 Num_Lock KP_Up KP_Begin
  wait_lines "$work/window-locks.log" 6
  end_window
  "$xlock" off
  [ "$(cat "$work/window-locks.log")" = "READY
KEY 56 72
KEY 53 76
KEY 97 30
KEY 0 72
TRAP 0 76
KEY 81 16" ] || fail "keypad with the host's Num Lock on: $(cat "$work/window-locks.log")"
  echo "ok: the keypad follows the host's Num Lock"
fi

# --- Picture: the first window is the largest 4:3 one the 1600 x 1200 screen has room
# for, with its frame: 1512 x 1134, each window pixel the mean of the screen pixels it
# covers. Made 1280 x 960, it is the headless snapshot doubled; made wider than 4:3, the
# picture keeps its shape between black bars.
PC_VIDEO=headless PC_SHOTS="$work/shots" PC_KEYS="Sky42{SHOT reference}" \
  "$probe" draw "$work/headless-draw.log" > /dev/null || fail "headless draw run failed"
start_window draw "$work/window-draw.log"
xdotool type --delay 40 "Sky42"
wait_lines "$work/window-draw.log" 6
# window_is W H: the last screenshot is W x H.
window_is() {
  size=$(identify -format "%w %h" "$work/window.png" 2> /dev/null)
  [ "$size" = "$1 $2" ]
}
convert "$work/shots/reference.png" -scale 1512x1134! "$work/reference-scaled.png"
shows "$win" "$work/reference-scaled.png" "$work/window.png" 1% || {
  window_is 1512 1134 || fail "the first window is $size, not 1512 1134"
  fail "$differing pixels differ between the window and the snapshot scaled by area"
}
xdotool windowsize --sync "$win" 1280 960
convert "$work/shots/reference.png" -sample 200% "$work/reference2.png"
shows "$win" "$work/reference2.png" "$work/window.png" || {
  window_is 1280 960 || fail "the window shows $size, not 1280 960"
  fail "$differing pixels differ between the window and the snapshot"
}
xdotool windowsize --sync "$win" 1000 500
convert "$work/shots/reference.png" -scale 666x500! -bordercolor black -border 167x0 \
  -crop 1000x500+0+0 "$work/reference-wide.png"
shows "$win" "$work/reference-wide.png" "$work/wide.png" 1% ||
  fail "$differing pixels differ in a 1000 x 500 window"
end_window
echo "ok: the window shows the headless snapshot at 1512 x 1134, doubled at 1280 x 960 (all 1228800 pixels equal), and between bars at 1000 x 500"

# --- Mouse: motion in window pixels becomes mickeys of the emulated screen (half, at
# scale 2), buttons become press counts.
PC_VIDEO=headless PC_SHOTS="$work/shots" PC_KEYS="r{MOUSE 20 -10}{LCLICK}{RCLICK}{RCLICK}r" \
  "$probe" mouse "$work/headless-mouse.log" > /dev/null || fail "headless mouse run failed"
# cursor_is STATE: the pointer is "shown" or "hidden" where it is.
cursor_is() { [ "$("$xcursor")" = "$1" ]; }
# held: the program has the pointer (it hides it at its next look at the host's events after
# it starts reading the mouse); a motion before that is the desktop's.
held() {
  if [ -n "$xcursor" ]; then wait_until 30 cursor_is hidden; else sleep 0.3; fi
}
start_window mouse "$work/window-mouse.log"
xdotool windowsize --sync "$win" 1280 960
sleep 0.3
xdotool key r
wait_lines "$work/window-mouse.log" 2
held || fail "the program reading the mouse did not take the pointer"
xdotool mousemove_relative -- 40 -20
sleep 0.2
xdotool click 1 click 3 click 3
sleep 0.2
xdotool key r
wait_lines "$work/window-mouse.log" 3
[ "$(tail -1 "$work/window-mouse.log")" = "M 20 -10 L 1 R 2" ] ||
  fail "window mouse: $(tail -1 "$work/window-mouse.log")"
[ "$(tail -1 "$work/headless-mouse.log")" = "M 20 -10 L 1 R 2" ] ||
  fail "headless mouse: $(tail -1 "$work/headless-mouse.log")"
echo "ok: mouse motion and buttons"

# --- One pointer: while the program reads the mouse, the host pointer is hidden over the
# window and held in it (a move far outside ends at the window's edge). Ctrl+F10 hands it
# back to the desktop; a click in the window takes it again, and is not the program's.
# A program that does not read the mouse leaves the pointer alone.
# pointer_at X Y: the pointer's place after asking for X Y.
pointer_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool getmouselocation | sed 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/'
}
read -r wx wy <<< "$(xdotool getwindowgeometry "$win" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
[ "$(pointer_at 2 2)" = "$wx $wy" ] || fail "the pointer left the window while the program reads the mouse"
if [ -n "$xcursor" ]; then
  [ "$("$xcursor")" = hidden ] || fail "the host pointer shows over the window"
fi
xdotool key ctrl+F10
if [ -n "$xcursor" ]; then wait_until 30 cursor_is shown; else sleep 0.3; fi
[ "$(pointer_at 2 2)" = "2 2" ] || fail "Ctrl+F10 did not free the pointer"
if [ -n "$xcursor" ]; then
  [ "$("$xcursor")" = shown ] || fail "the freed pointer does not show"
fi
pointer_at $((wx + 200)) $((wy + 200)) > /dev/null
xdotool click 1
held || fail "the click did not take the pointer back"
xdotool key r
wait_lines "$work/window-mouse.log" 4
[ "$(tail -1 "$work/window-mouse.log")" = "M 0 0 L 0 R 0" ] ||
  fail "the pointer's motion outside or the click that took it back reached the program: $(tail -1 "$work/window-mouse.log")"
end_window
start_window keys "$work/window-nomouse.log"
[ "$(pointer_at 2 2)" = "2 2" ] || fail "the pointer is held by a program that does not read the mouse"
if [ -n "$xcursor" ]; then
  pointer_at $((wx + 200)) $((wy + 200)) > /dev/null
  [ "$("$xcursor")" = shown ] || fail "the pointer is hidden over a program that does not read the mouse"
fi
end_window
echo "ok: one pointer over the window while the program reads the mouse, the desktop's otherwise"

# --- A child: the parent's window hides while the child's opens in its place, the keys
# go to the child, and the parent comes back when it ends. Ending the process (as a
# closed window does) ends the program with status 0.
log="$work/window-parent.log"
start_window parent "$log"
parent_win=$win
geometry=$(xdotool getwindowgeometry "$parent_win" | tail -2)
xdotool type --delay 40 "aC"
wait_lines "$log" 4
child_win=$(find_window PROBECHILD)
[ -n "$child_win" ] || fail "no child window"
windows_named PROBE > /dev/null
[ $? = 1 ] || fail "the parent stayed visible"
[ "$(xdotool getwindowgeometry "$child_win" | tail -2)" = "$geometry" ] ||
  fail "the child's window is not where the parent's was"
focus_window "$child_win" || fail "cannot focus the child"
xdotool type --delay 40 "xX"
wait_lines "$log" 7
win=$(find_window PROBE)
[ "$win" = "$parent_win" ] || fail "the parent's window did not come back"
focus_window "$win" || fail "cannot focus the parent again"
xdotool type --delay 40 "b"
wait_lines "$log" 8
kill -TERM "$probe_pid"
status=0
wait "$probe_pid" || status=$?
probe_pid=
[ "$status" = 0 ] || fail "ended with $status, not 0"
got=$(sed 's/ [0-9]*$//' "$log")
want="READY
P a
P C
child starts
C x
C X
child 5
P b"
[ "$got" = "$want" ] || fail "parent and child saw: $got"
echo "ok: the child's window takes the parent's place and gives it back"

# --- A quit is heard while a tone sounds (the probe's tone lasts a minute): SIGTERM before
# the first idle point, when no window is open yet, and the window's close button.
PC_VIDEO=window "$probe" tone "$work/tone.log" > "$work/tone.out" 2>&1 &
probe_pid=$!
wait_lines "$work/tone.log" 1
sleep 0.3
kill -TERM "$probe_pid"
ends_with 0 "SIGTERM during a tone before any window"
start_window idletone "$work/idletone.log"
sleep 0.3
if [ -n "$xclose" ]; then
  "$xclose" "$win" || fail "cannot ask the window to close"
else
  kill -TERM "$probe_pid"
fi
ends_with 0 "closing the window during a tone"
grep -q "TONE ENDED" "$work/tone.log" "$work/idletone.log" && fail "a tone ran to its end"
echo "ok: a quit ends a tone, before the first idle point and in the window"
# Without a sound card (as a virtual server's machine mostly has none) the tones are
# silent, and nothing says so on the terminal.
if [ ! -e /dev/snd ]; then
  said=$(grep -v -x -e READY -e '' "$work/tone.out" "$work/idletone.out")
  [ -z "$said" ] || fail "the tones printed: $said"
  echo "ok: no sound card, and not a line about it"
fi
