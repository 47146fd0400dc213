#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vespra and piktor in the real SDL window under a virtual X server, started from a terminal:
# in every state a user can leave them in (a chart being drawn, tones sounding, a prompt
# waiting, a slow printer, an animation running, the viewer started from the gallery, a
# picture shown, a dialogue), SIGTERM and the window's close button end the program at once,
# with status 0, leave no process behind and the terminal's settings as they were.
# usage: quit_window_test.sh VESPRA PIKTOR XCLOSE   (exit 77: skipped, the X tools are not installed)
set -u
vespra=$(realpath "$1")
piktor=$(realpath "$2")
xclose=${3:-}
[ -n "$xclose" ] || { echo "skipped: no tool to close a window (libX11 missing)"; exit 77; }
command -v script > /dev/null || { echo "skipped: script is not installed"; exit 77; }
. "$(dirname "$0")/../pc_host/x_session.sh" quit_window
for v in $(env | sed -n 's/^\(PC_[A-Z_]*\)=.*/\1/p'); do unset "$v"; done
export PC_CLOCK="2026-12-22 21:30:00"
viewer_pid=
trap '[ -n "$viewer_pid" ] && kill "$viewer_pid" 2> /dev/null; cleanup' EXIT
mkdir -p "$work/home"
cp "$(dirname "$vespra")"/data/pictures/JUPITER.GIF "$work/home/"
head -c 13 "$work/home/JUPITER.GIF" > "$work/home/CUT.GIF"
cd "$work/home" || fail "no home folder"

# The terminal the programs start from: a pseudo-terminal of `script`, with settings a program
# that resets the terminal would not restore (no echo, no line editing, a wide screen).
cat > "$work/terminal.sh" <<'EOF'
work=$1; shift
stty -echo -icanon min 1 time 0 cols 132 rows 50
stty -g > "$work/tty.before"
PC_VIDEO=window "$@" < /dev/tty > "$work/program.out" 2>&1 &
echo $! > "$work/pid"
wait $!
echo $? > "$work/status"
stty -g > "$work/tty.after"
EOF

# start NAME PROGRAM ARGS...: the program in the terminal, its window found and focused.
start() {
  local name=$1
  shift
  rm -f "$work/pid" "$work/status" "$work/tty.before" "$work/tty.after"
  script -qec "bash $(printf '%q ' "$work/terminal.sh" "$work" "$@")" "$work/$name.typescript" < /dev/null > /dev/null 2>&1 &
  helper_pid=$!
  wait_until 60 test -s "$work/pid"
  probe_pid=$(cat "$work/pid" 2> /dev/null)
  [ -n "$probe_pid" ] || fail "$name: the program did not start"
  win=$(find_window "$(basename "$1" | tr a-z A-Z)")
  [ -n "$win" ] || { cat "$work/program.out"; fail "$name: no window appeared"; }
  focus_window "$win" || fail "$name: cannot focus the window"
}

# quit NAME HOW: SIGTERM ("term") or the close button ("close"); the program ends within
# 5 seconds with status 0, the terminal as it was, the viewer it started gone too.
quit() {
  local name="$1 ($2)"
  if [ "$2" = term ]; then
    kill -TERM "$probe_pid"
  else
    "$xclose" "$win" || fail "$name: cannot ask the window to close"
  fi
  ends_soon "$probe_pid" || fail "$name: the program is still running"
  wait_until 30 test -s "$work/tty.after" || fail "$name: the terminal session did not end"
  local status
  status=$(cat "$work/status")
  probe_pid=
  wait "$helper_pid"
  helper_pid=
  [ "$status" = 0 ] || { cat "$work/program.out"; fail "$name: the program ended with $status, not 0"; }
  cmp -s "$work/tty.before" "$work/tty.after" ||
    fail "$name: the terminal's settings changed: $(cat "$work/tty.before") -> $(cat "$work/tty.after")"
  if [ -n "$viewer_pid" ]; then
    ends_soon "$viewer_pid" || fail "$name: the viewer is still running"
    viewer_pid=
  fi
  echo "ok: $name"
}

keys() { xdotool type --delay 40 "$1"; }

for how in term close; do
  # The chart while it is being drawn.
  start "drawing" "$vespra"
  keys " p"
  sleep 0.1
  quit "a chart being drawn" $how

  # Error beeps for keys the chart does not know, queued up; the program is in its tones.
  start "tones" "$vespra"
  keys " p"
  sleep 2
  xdotool type --delay 5 "xxxxxxxxxxxxxxx"
  sleep 0.3
  quit "tones sounding" $how

  # A prompt: the status screen's exit question, and the printed map's.
  start "prompt" "$vespra"
  keys " "
  xdotool key Escape
  sleep 0.5
  quit "the exit question" $how
  start "prompt" "$vespra"
  keys " p"
  sleep 2
  keys "d"
  sleep 0.5
  quit "the printed map's question" $how

  # The printed map sent to a print command that takes its time to end (a slow queue
  # behind lp): the port waits for it, up to its patience.
  export PC_PRINTER="|sleep 15"
  start "printing" "$vespra"
  unset PC_PRINTER
  keys " p"
  sleep 2
  keys "d"
  xdotool key Return
  sleep 2
  quit "a slow printer" $how

  # An animation stepping once a second, without the Moon.
  start "animation" "$vespra"
  keys " p"
  sleep 2
  keys "a"
  xdotool key Return
  keys "nn"
  sleep 1.5
  quit "an animation" $how
done

# The viewer from the gallery: the end of the session (SIGTERM to vespra) ends both; its
# window's close button ends the viewer, and vespra's window comes back to be closed.
# Jupiter found on the chart, its picture asked for: the viewer's window and process.
open_viewer() {
  start "viewer" "$vespra"
  keys " p"
  sleep 2
  keys "fjupiter"
  xdotool key Return
  sleep 2
  keys "v"
  sleep 1
  xdotool key Return
  viewer_win=$(find_window PIKTOR)
  [ -n "$viewer_win" ] || fail "the viewer's window did not appear"
  viewer_pid=$(pgrep -P "$probe_pid" | head -1)
}
open_viewer
[ -n "$viewer_pid" ] || fail "no viewer process"
quit "the viewer started from the gallery" term

open_viewer
"$xclose" "$viewer_win" || fail "cannot ask the viewer's window to close"
ends_soon "$viewer_pid" || fail "closing the viewer's window did not end the viewer"
viewer_pid=
win=$(find_window VESPRA)
[ -n "$win" ] || fail "vespra's window did not come back after the viewer"
quit "vespra after its viewer's window was closed" close

# piktor alone: its directory screen waiting for a file number, a picture shown, the options
# dialogue, and the reports of a cut picture (bells) once its window is open.
for how in term close; do
  start "piktor" "$piktor"
  sleep 0.5
  quit "piktor's directory screen" $how
  start "piktor" "$piktor" -C -t3000 JUPITER.GIF
  sleep 1
  quit "piktor showing a picture" $how
  start "piktor" "$piktor"
  sleep 0.5
  keys "o"
  sleep 0.5
  quit "piktor's options dialogue" $how
  start "piktor" "$piktor"
  sleep 0.5
  keys "1"
  xdotool key Return
  quit "piktor reporting a cut picture" $how
done
