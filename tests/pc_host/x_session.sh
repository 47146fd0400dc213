# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window tests: the X tools (exit 77 when one is missing), a work folder, a
# virtual X server of the test's own (X_SCREEN, default 1600x1200x24), and fail, ends_soon,
# ends_with and wait_lines. On exit it ends $probe_pid, $helper_pid and the server, and
# removes the folder.
# usage: . x_session.sh NAME
for tool in Xvfb xdotool import compare convert identify timeout; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d "/tmp/$1.XXXXXX")
xvfb_pid=
probe_pid=
helper_pid=
# ends_soon PID: the process ends within 5 seconds (its status is left for wait).
ends_soon() {
  for _ in $(seq 50); do kill -0 "$1" 2> /dev/null || return 0; sleep 0.1; done
  return 1
}
# ends_with STATUS WHAT: $probe_pid ends within 5 seconds, with STATUS.
ends_with() {
  ends_soon "$probe_pid" || fail "$2: the program is still running"
  local status=0
  wait "$probe_pid" || status=$?
  probe_pid=
  [ "$status" = "$1" ] || fail "$2: the program ended with $status, not $1"
}
cleanup() {
  # A program that does not hear the signal is ended all the same.
  if [ -n "$probe_pid" ]; then
    kill "$probe_pid" 2> /dev/null
    ends_soon "$probe_pid" || kill -KILL "$probe_pid" 2> /dev/null
  fi
  [ -n "$helper_pid" ] && kill "$helper_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  [ -n "${KEEP_WORK:-}" ] && cp -r "$work" "$KEEP_WORK"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The server picks a free display number itself and tells it on descriptor 3; it keeps
# its keyboard state when the last client goes (-noreset), so a Num Lock set stays set.
Xvfb -displayfd 3 -noreset -screen 0 "${X_SCREEN:-1600x1200x24}" -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "skipped: Xvfb did not start"; exit 77; }
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY PC_KEYS PC_KEYS_FILE PC_CLOCK_EPOCH PC_KEYS_HOLD PC_SHOT_COUNTS \
      PC_HOST_STATE PC_WINDOW

# wait_lines FILE N: until the probe has logged N lines.
wait_lines() {
  for _ in $(seq 200); do
    [ -f "$1" ] && [ "$(wc -l < "$1")" -ge "$2" ] && return 0
    sleep 0.05
  done
  fail "$1 has $(cat "$1" 2> /dev/null | wc -l) lines, not $2"
}
