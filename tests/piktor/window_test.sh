#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The viewer in the real window: a picture cut inside its header gives one report (two
# bells) and is dropped, so the program ends at once; and a SIGTERM sent while it sounds
# them, before any window is open, ends it.
# usage: window_test.sh PIKTOR   (exit 77: skipped, the X tools are not installed)
set -u
piktor=$1
. "$(dirname "$0")/../pc_host/x_session.sh" piktor_window
cd "$work" || exit 1

# 256 colours: the table alone is 768 reads past the end once the file stops after its
# screen descriptor; each read used to report with two bells, five minutes of them.
convert -size 32x32 plasma: -colors 256 GIF87:whole.gif || fail "convert"
head -c 13 whole.gif > CUT.GIF

PC_VIDEO=window "$piktor" -C -t0 -bn CUT.GIF > plain.out 2>&1 &
probe_pid=$!
ends_with 0 "a picture cut in its header"
echo "ok: a picture cut in its header is reported once and dropped"

PC_VIDEO=window "$piktor" -C -t3000 -bn CUT.GIF > term.out 2>&1 &
probe_pid=$!
sleep 0.2
kill -TERM "$probe_pid"
ends_with 0 "SIGTERM while the viewer reports"
echo "ok: SIGTERM ends the viewer while it reports"
