#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The chart's commands in a real SDL window under a virtual X server, typed and clicked at
# with xdotool: the command menu from the right button, Find and the panel from the left
# button, Ctrl+keypad Up with the keyboard's Num Lock on, each the headless screen of the
# same keys at twice its size; then an animation in real time, its quit question, and the
# chart as it was; and the end of the session (SIGTERM) in the middle of a fast animation
# ends the program cleanly.
# usage: window_test.sh VESPRA   (exit 77: skipped, the X tools are not installed)
set -u
vespra=$(realpath "$1")
. "$(dirname "$0")/../pc_host/x_session.sh" vespra_commands_window
. "$(dirname "$0")/../vespra_e2e/vespra_window.sh"
for v in $(env | sed -n 's/^\(PC_[A-Z_]*\)=.*/\1/p'); do unset "$v"; done
export PC_CLOCK="2026-12-22 21:30:00"
vespra_pid=
trap '[ -n "$vespra_pid" ] && kill "$vespra_pid" 2> /dev/null; cleanup' EXIT
mkdir -p "$work/home" "$work/shots"
cd "$work/home" || fail "no home folder"

# The chart of a fixed instant: the status screen's time typed, then the plot.
start_keys="t21:00{ENTER}p"
start_at_nine() {
  start_vespra
  xdotool type --delay 40 "t21:00"
  xdotool key Return
  xdotool type --delay 40 "p"
  sleep 2
}
shoot() { import -window "$win" "$work/$1.png" || fail "no screenshot $1"; }
# headless NAME KEYS: the headless screen after KEYS, at the window's size, in NAME-headless.png.
headless() {
  rm -f "$work"/shots/*
  PC_VIDEO=headless PC_SHOTS="$work/shots" PC_KEYS=" $start_keys$2" "$vespra" > /dev/null 2>&1 ||
    fail "the headless run of $1 failed"
  convert "$(ls "$work"/shots/vespra-*.png | tail -1)" -scale 200% "$work/$1-headless.png"
}
# same_as_headless NAME: the window comes to show the headless screen NAME; its screenshot
# is NAME.png.
same_as_headless() {
  shows "$win" "$work/$1-headless.png" "$work/$1.png" ||
    fail "$1: the window differs from the headless screen in $differing pixels"
}
headless menu "{RCLICK}"
headless panel "{RCLICK}{RCLICK}fjupiter{ENTER}{WAIT 2}{LCLICK}"
headless north "{RCLICK}{RCLICK}fjupiter{ENTER}{WAIT 2}{LCLICK}{ESC}{NUMLOCK}{CTRL+KPUP}{NUMLOCK}"

start_at_nine
# The right button opens the menu.
xdotool click 3
same_as_headless menu
xdotool click 3
# Find Jupiter, then the left button shows it.
xdotool type --delay 40 "fjupiter"
xdotool key Return
sleep 2.5
xdotool click 1
same_as_headless panel
xdotool key Escape
echo "ok: the menu and the panel from the mouse"

# Num Lock on: Ctrl+keypad Up still pans north.
xdotool key Num_Lock ctrl+KP_Up
sleep 1.5
xdotool key Num_Lock
same_as_headless north
compare -metric AE "$work/panel.png" "$work/north.png" null: > /dev/null 2>&1 && fail "no pan north"
echo "ok: Ctrl+keypad Up pans north with Num Lock on"

# Two redraws from the cache, so that the chart is drawn as the one after the animation;
# shot once the picture stays the same for a second.
xdotool type --delay 40 "cc"
sleep 1.5
settled "$win" "$work/before.png" || fail "the redrawn chart did not settle"
# departs NAME REFERENCE: the window comes to show something else than REFERENCE (up to a
# minute); its screenshot is NAME.png.
departs() {
  for _ in $(seq 300); do
    shoot "$1"
    compare -metric AE "$work/$2.png" "$work/$1.png" null: > /dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}
# A day a second, without the Moon; a key asks whether to stop.
xdotool type --delay 40 "a"
xdotool key Return
xdotool type --delay 40 "nn"
sleep 2.6
departs steps before || fail "the animation drew nothing"
xdotool type --delay 40 "x"
sleep 1.5
departs quit steps || fail "no quit question"
xdotool type --delay 40 "y"
shows "$win" "$work/before.png" "$work/after.png" ||
  fail "after the animation the chart differs in $differing pixels"
echo "ok: the animation ran in real time and the chart came back"

# The session ending while a fast animation steps ends the program.
xdotool type --delay 40 "a"
xdotool key Return
xdotool type --delay 40 "yy"
sleep 1
kill -TERM "$vespra_pid"
wait_end 5
echo "ok: the end of the session ends a fast animation and the program"
