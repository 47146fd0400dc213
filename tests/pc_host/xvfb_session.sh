# Sourced by the window tests: a work folder and a virtual X server of their own, both gone
# when the test ends, and the variables of a fresh session. Sets work, DISPLAY and the
# helpers fail and ends_soon; the test keeps the process it runs in probe_pid.
# (exit 77: skipped, the X tools are not installed)
# usage: xvfb_session NAME TOOL...   (the tools the test needs besides Xvfb)
xvfb_session() {
  local name=$1
  shift
  for tool in Xvfb "$@"; do
    command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  work=$(mktemp -d "/tmp/$name.XXXXXX")
  xvfb_pid=
  probe_pid=
  trap xvfb_cleanup EXIT
  # The server picks a free display number itself and tells it on descriptor 3; it keeps
  # its keyboard state when the last client goes (-noreset), so a Num Lock set stays set.
  Xvfb -displayfd 3 -noreset -screen 0 1600x1200x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "skipped: Xvfb did not start"; exit 77; }
  export DISPLAY=":$(head -1 "$work/display")"
  unset WAYLAND_DISPLAY PC_KEYS PC_KEYS_FILE PC_CLOCK_EPOCH PC_KEYS_HOLD PC_SHOT_COUNTS \
        PC_HOST_STATE PC_WINDOW
  export PC_CLOCK="2024-03-20 21:30:00"
}

xvfb_cleanup() {
  # A program that does not hear the signal is ended all the same.
  if [ -n "$probe_pid" ]; then
    kill "$probe_pid" 2> /dev/null
    ends_soon "$probe_pid" || kill -KILL "$probe_pid" 2> /dev/null
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}

fail() { echo "FAIL: $*"; exit 1; }

# ends_soon PID: the process ends within 5 seconds (its status is left for wait).
ends_soon() {
  for _ in $(seq 50); do kill -0 "$1" 2> /dev/null || return 0; sleep 0.1; done
  return 1
}
