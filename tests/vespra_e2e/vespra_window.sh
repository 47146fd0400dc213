# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window tests of vespra, after x_session.sh: start_vespra and wait_end, with
# the program's process in $vespra_pid and its window in $win.

# start_vespra: in a window of 1280 x 960 (the headless screens doubled), focused, past the
# title screen.
start_vespra() {
  PC_VIDEO=window "$vespra" > "$work/vespra.out" 2>&1 &
  vespra_pid=$!
  win=$(find_window VESPRA)
  [ -n "$win" ] || { cat "$work/vespra.out"; fail "no window appeared"; }
  xdotool windowsize --sync "$win" 1280 960
  focus_window "$win" || fail "cannot focus the window"
  xdotool type --delay 40 " "
}
# wait_end SECONDS: the program ends by itself within that time, with status 0.
wait_end() {
  for _ in $(seq $(( $1 * 20 ))); do kill -0 "$vespra_pid" 2> /dev/null || break; sleep 0.05; done
  kill -0 "$vespra_pid" 2> /dev/null && fail "vespra did not end"
  local status=0
  wait "$vespra_pid" || status=$?
  vespra_pid=
  [ "$status" = 0 ] || { cat "$work/vespra.out"; fail "vespra ended with $status"; }
}
