#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the planetarium in a window, or, with no display, shows tonight's sky headless.
build=${1:-build}
shift || true
bin=$build/bin/vespra
if [ ! -x "$bin" ]; then
  echo "vespra is not built yet ($bin)."
  exit 1
fi
if [ "${PC_VIDEO:-}" != headless ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
# No display: tonight at nine, straight to the chart (the space bar leaves the title
# screen, "P" on the status screen plots), and the last screen is kept as a picture.
out=${PC_SHOTS:-$(mktemp -d /tmp/vespra-XXXXXX)}
PC_VIDEO=headless PC_SHOTS="$out" PC_CLOCK="${PC_CLOCK:-$(date '+%Y-%m-%d') 21:00:00}" \
  PC_KEYS="${PC_KEYS:- P}" "$bin" "$@"
status=$?
shot=$(ls "$out"/vespra-*.png 2>/dev/null | tail -1)
if [ -n "$shot" ]; then
  echo "No display here, so tonight's sky was drawn headless: $shot"
fi
exit $status
