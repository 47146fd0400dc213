#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vespra in a real SDL window under a virtual X server, typed at with xdotool as a user
# would: a place and the options are set and saved with "Save configuration and exit",
# which ends the program at once; a restart finds them again, and its chart of a typed
# B.C. date and time is the headless chart of the same keys at twice its size.
# usage: window_test.sh VESPRA   (exit 77: skipped, the X tools are not installed)
set -u
vespra=$(realpath "$1")
. "$(dirname "$0")/../pc_host/x_session.sh" vespra_window
. "$(dirname "$0")/vespra_window.sh"
for v in $(env | sed -n 's/^\(PC_[A-Z_]*\)=.*/\1/p'); do unset "$v"; done
vespra_pid=
trap '[ -n "$vespra_pid" ] && kill "$vespra_pid" 2> /dev/null; cleanup' EXIT
mkdir -p "$work/home" "$work/shots"
cd "$work/home" || fail "no home folder"

# --- First start: the status screen, a city, options, and "Save configuration and exit".
start_vespra
xdotool type --delay 40 "lrome"
xdotool key Return Return
xdotool type --delay 40 "ot"
xdotool key Escape
xdotool type --delay 40 "qs"
wait_end 5
head -1 VESPRA.CFG | grep -q '^ROME, ITALY' || fail "the configuration was not saved: $(head -1 VESPRA.CFG)"
echo "ok: saved and ended"

# --- Restart: the place is back; a B.C. date and a time, then that sky (as headless, the
# same keys, at twice its size).
keys="d03-15-44b{ENTER}t21:00{ENTER}p"
PC_VIDEO=headless PC_SHOTS="$work/shots" PC_KEYS=" $keys" "$vespra" > /dev/null 2>&1 ||
  fail "the headless run failed"
reference=$(ls "$work"/shots/vespra-*.png | tail -1)
convert "$reference" -scale 200% "$work/reference2.png"
start_vespra
xdotool type --delay 40 "d03-15-44b"
xdotool key Return
xdotool type --delay 40 "t21:00"
xdotool key Return
xdotool type --delay 40 "p"
shows "$win" "$work/reference2.png" "$work/chart.png" ||
  fail "the window's chart differs from the headless one in $differing pixels"
kill -TERM "$vespra_pid"
wait_end 5
echo "ok: the restart found the place, and the window shows the headless chart"
