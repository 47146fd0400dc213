# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window tests: the X tools (exit 77 when one is missing), a work folder, a
# virtual X server of the test's own (X_SCREEN, default 1600x1200x24), and fail, ends_soon,
# ends_with, wait_lines, wait_until, windows_named, find_window, focus_window, shows and
# settled. On exit it ends $probe_pid, $helper_pid and the server, and removes the folder.
# The machine may be loaded (other builds, other tests): a state a test needs (a window, a
# line, a screen) it polls for with a generous limit; its sleeps only pace the typing or pick
# a moment within a state.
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
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "skipped: Xvfb did not start"; exit 77; }
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY PC_KEYS PC_KEYS_FILE PC_CLOCK_EPOCH PC_KEYS_HOLD PC_SHOT_COUNTS \
      PC_HOST_STATE PC_WINDOW

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds (status 0), for SECONDS at most.
wait_until() {
  local until=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.05
  done
}

# wait_lines FILE N: until the probe has logged N lines.
has_lines() { [ -f "$1" ] && [ "$(wc -l < "$1")" -ge "$2" ]; }
wait_lines() {
  wait_until 60 has_lines "$1" "$2" || fail "$1 has $(cat "$1" 2> /dev/null | wc -l) lines, not $2"
}

# windows_named NAME: the visible windows titled NAME, one a line; status 1 when there is
# none, 2 when the search fails. A search reads the server's windows one after another, and
# one destroyed meanwhile (a program's as it ends, a window manager's frame) ends xdotool
# with BadWindow: that search is made again.
windows_named() {
  local found
  for _ in $(seq 50); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2> "$work/search.err")
    [ -n "$found" ] && { echo "$found"; return 0; }
    [ -s "$work/search.err" ] || return 1
    grep -q 'BadWindow' "$work/search.err" || break
  done
  cat "$work/search.err" >&2
  return 2
}

# find_window NAME: the first visible window titled NAME, once there is one (up to a minute).
find_window() {
  local until=$((SECONDS + 60))
  until windows_named "$1" | head -1 | grep .; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.1
  done
}

# focus_window WINDOW: the window has the keyboard, asked for until the server says so (up to
# half a minute).
has_focus() { [ "$(xdotool getwindowfocus -f 2> /dev/null)" = "$1" ]; }
focus_window() {
  local until=$((SECONDS + 30))
  until xdotool windowfocus "$1" 2> /dev/null; has_focus "$1"; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.1
  done
}

# shows WINDOW REFERENCE SHOT [FUZZ]: the window comes to show the picture REFERENCE (up to a
# minute: a loaded machine draws late), pixel for pixel or within FUZZ; its last screenshot is
# SHOT, and $differing tells how many pixels of it differ (or why they could not be compared).
shows() {
  local until=$((SECONDS + 60))
  for (( ; ; )); do
    if import -window "$1" "$3" 2> "$work/import.err"; then
      differing=$(compare -metric AE ${4:+-fuzz "$4"} "$2" "$3" null: 2>&1)
    else
      differing="no screenshot: $(cat "$work/import.err")"
    fi
    [ "$differing" = 0 ] && return 0
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.2
  done
}

# settled WINDOW SHOT: a screenshot of the window once its picture has stayed the same for a
# second (up to a minute), in SHOT.
settled() {
  import -window "$1" "$2" || return 1
  for _ in $(seq 60); do
    sleep 1
    mv "$2" "$work/earlier.png"
    import -window "$1" "$2" || return 1
    compare -metric AE "$work/earlier.png" "$2" null: > /dev/null 2>&1 && return 0
  done
  return 1
}
