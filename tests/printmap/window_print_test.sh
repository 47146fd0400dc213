#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The printed map in a real SDL window under a virtual X server: "D", Enter, and Esc while a
# slow printer is still taking the strips ends the map early with the page ejected;
# the closing box shows in the window exactly as headless, and waits for its key.
# usage: window_print_test.sh PROBE READER   (exit 77: skipped, the X tools are not installed)
set -u
probe=$1
reader=$2
. "$(dirname "$0")/../pc_host/x_session.sh" printmap_window
unset PC_PRINTER
export PC_CLOCK="2026-12-22 21:30:00"
cd "$work" || exit 1

# The closing box, headless: Esc at the first strip.
PC_VIDEO=headless PC_SHOTS="$work/shots" PC_PRINTER="$work/headless.prn" \
  PC_KEYS="D{ENTER}{NOW}{ESC}{SHOT done}{ENTER}{ESC}" "$probe" 12 1 > /dev/null ||
  fail "headless run failed"
[ -f "$work/shots/done.png" ] || fail "no headless snapshot"

# The window: the printer is a named pipe that takes 512 bytes every 40 ms.
mkfifo "$work/lpt1" || fail "no named pipe"
PRINT_READER_FIFO="$work/lpt1" PRINT_READER_OUT="$work/window.prn" PRINT_READER_SLOW=40 "$reader" &
helper_pid=$!
PC_VIDEO=window PC_PRINTER="$work/lpt1" PRINTMAP_PROBE_LOG="$work/log" "$probe" 12 1 > "$work/probe.out" 2>&1 &
probe_pid=$!
wait_lines "$work/log" 1
win=$(find_window VESPRA)
[ -n "$win" ] || fail "no window appeared"
focus_window "$win" || fail "cannot focus the window"
xdotool windowsize --sync "$win" 1280 960   # the headless snapshot doubled
xdotool key d Return
# Esc once the strips are on their way (a whole map is some 39000 bytes).
printed_some() { [ "$(stat -c %s "$work/window.prn" 2> /dev/null || echo 0)" -ge 4000 ]; }
wait_until 60 printed_some || fail "the map did not start printing"
xdotool key Escape
# The closing box, as headless at the window's size (the headless snapshot doubled).
convert "$work/shots/done.png" -sample 200% "$work/done2.png"
shows "$win" "$work/done2.png" "$work/window.png"
shown=$?
grep -q PRINTED "$work/log" && fail "the closing box did not wait for its key"
xdotool key Return
wait_lines "$work/log" 2
xdotool key Escape
status=0
wait "$probe_pid" || status=$?
probe_pid=
[ "$status" = 0 ] || { cat "$work/probe.out"; fail "the probe ended with $status"; }
wait "$helper_pid"
helper_pid=

# The stream: the heading, whole strips of 480 columns, fewer than the 80 of a whole map,
# and the form feed.
strips=$(python3 - "$work/window.prn" <<'PY'
import sys
s = open(sys.argv[1], 'rb').read()
head = s.index(b'\x1b3\x18')
assert s.startswith(b'-' * 27 + b' Stellaro 3.0 SkyPlot '), 'heading'
body, n = s[head + 3:], 0
while body[:2] == b'\x1bK':
    assert body[2:4] == bytes([224, 1]) and body[484:486] == b'\r\n', 'strip %d' % n
    body, n = body[486:], n + 1
assert body == b'\x0c', 'the end: %r' % body[:20]
print(n)
PY
) || fail "the window's stream is not a map ended early"
[ "$strips" -ge 1 ] && [ "$strips" -lt 80 ] || fail "$strips strips: Esc did not stop the print"
echo "ok: Esc in the window stopped the map after $strips of 80 strips; the page was ejected"

[ "$shown" = 0 ] || fail "$differing pixels differ between the window's closing box and headless"
echo "ok: the window shows \"Star map done.\" as headless does and waits for its key"
