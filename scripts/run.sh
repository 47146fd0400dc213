#!/usr/bin/env bash
# Starts the planetarium in a window, or, with no display, shows tonight's sky headless.
build=${1:-build}
bin=$build/bin/vespra
if [ ! -x "$bin" ]; then
  echo "vespra is not built yet ($bin)."
  exit 1
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${PC_VIDEO:-window}" = window ]; then
  exec "$bin" "$@"
fi
out=${PC_SHOTS:-$(mktemp -d /tmp/vespra-XXXXXX)}
PC_VIDEO=headless PC_SHOTS="$out" PC_KEYS="${PC_KEYS:-{WAIT 1}}" "$bin" "$@"
status=$?
shot=$(ls "$out"/vespra-*.png 2>/dev/null | tail -1)
[ -n "$shot" ] && echo "No display: tonight's sky is in $shot"
exit $status
