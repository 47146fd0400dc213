#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The help in a real SDL window under a virtual X server, typed at with xdotool: keys typed
# while the help loads are not lost, a page and the menu reopened from the chart look as in
# the headless presenter (at the window's size), and the program still ends normally.
# usage: help_window_test.sh VESPRA   (exit 77: skipped, the X tools are not installed)
set -u
vespra=$(realpath "$1")
here=$(dirname "$0")
. "$here/../pc_host/x_session.sh" help_window
. "$here/../vespra_e2e/vespra_window.sh"
for v in $(env | sed -n 's/^\(PC_[A-Z_]*\)=.*/\1/p'); do unset "$v"; done
vespra_pid=
trap '[ -n "$vespra_pid" ] && kill "$vespra_pid" 2> /dev/null; cleanup' EXIT
mkdir -p "$work/home" "$work/shots"
cd "$work/home" || fail "no home folder"

# The same screens headless, scaled to the window as it scales them: each window pixel the
# mean of the screen pixels it covers (the text screen's 400 rows go 2.4 times into 960).
PC_VIDEO=headless PC_SHOTS="$work/shots" \
  PC_KEYS=' ht{ENTER}{SHOT page}{ESC}{ESC}p{WAIT 3}{F1}{WAIT 1}{SHOT menu}{ESC}{WAIT 3}sqe' \
  "$vespra" > /dev/null 2>&1 || fail "the headless run failed"
same_as_headless() {   # same_as_headless SHOT: the window comes to show that snapshot
  import -window "$win" "$work/$1-window.png" || fail "no screenshot"
  local size
  size=$(identify -format '%wx%h' "$work/$1-window.png")
  convert "$work/shots/$1.png" -scale "$size!" "$work/$1-reference.png"
  shows "$win" "$work/$1-reference.png" "$work/$1-window.png" 1% ||
    fail "the window's $1 differs from the headless one in $differing pixels"
}

start_vespra
# "h" opens the help; "t" and Enter are typed at once, while it loads.
xdotool type --delay 40 "ht"
xdotool key Return
same_as_headless page
echo "ok: the keys typed during the load chose the topic"
xdotool key Escape Escape
xdotool type --delay 40 "p"
sleep 3
xdotool key F1
same_as_headless menu
echo "ok: F1 on the chart opens the help where it was left"
xdotool key Escape
sleep 2
xdotool type --delay 40 "sqe"
wait_end 5
echo "ok: back to the chart, and out through the status screen"
