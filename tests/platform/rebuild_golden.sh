#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds the golden screens of the platform tests (tests/platform/golden/*.png) from
# the current drawing code. Look at every picture before committing it.
#   tests/platform/rebuild_golden.sh [build-dir]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
cmake --build "$build" --target platform_tests -j8
PLATFORM_GOLDEN_UPDATE=1 "$build/bin/platform_tests" \
  --gtest_filter='Graphics.CirclesAndArcsAtEachAspect:Graphics.PaintOfADiscCutByALine:Graphics.LineStyles:Graphics.LinesToFarPoints'
ls -l "$here/golden"
