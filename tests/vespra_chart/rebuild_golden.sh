#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds the golden charts and Moon phases (tests/vespra_chart/golden/) from the current
# drawing code. Look at every picture before committing it.
#   tests/vespra_chart/rebuild_golden.sh [build-dir]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
cmake --build "$build" --target vespra_chart_tests -j8
VESPRA_UPDATE_GOLDEN=1 "$build/bin/vespra_chart_tests" --gtest_filter='Sky.MoonPhasesWaxingAndWaning:Sky.ChartsInEveryMode'
ls -l "$here/golden"
