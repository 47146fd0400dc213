#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/spdx/spdx.sh on a small tree of its own: --check finds each source file without the
# SPDX line and passes over the rest; the script then adds the line in each file's comment
# form, after a "#!" line, never twice, and leaves the font tables and other files alone.
# usage: spdx_script_test.sh SOURCE
set -u
src=${1:?usage: spdx_script_test.sh SOURCE}
work=$(mktemp -d /tmp/spdx_script.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$work/tools/spdx" "$work/lib" "$work/man" "$work/pc/display" "$work/data"
cp "$src/tools/spdx/spdx.sh" "$work/tools/spdx/"
printf '#pragma once\n' > "$work/lib/a.h"
printf '// SPDX-License-Identifier: GPL-3.0-or-later\nint b;\n' > "$work/lib/b.cpp"
printf '#!/usr/bin/env bash\necho hi\n' > "$work/run.sh"
chmod +x "$work/run.sh"
printf 'add_library(x a.cpp)\n' > "$work/lib/CMakeLists.txt"
printf '.TH X 1\n' > "$work/man/x.1"
printf 'const char kGlyphs[] = {0};\n' > "$work/pc/display/font_8x8.cpp"
printf 'binary\n' > "$work/data/X.DB"

out=$("$work/tools/spdx/spdx.sh" --check 2>&1) && fail "--check passed with files lacking the line: $out"
for f in lib/a.h run.sh lib/CMakeLists.txt man/x.1; do
  grep -qx "no SPDX line: $f" <<< "$out" || fail "--check did not name $f: $out"
done
for f in lib/b.cpp pc/display/font_8x8.cpp data/X.DB tools/spdx/spdx.sh; do
  grep -q "no SPDX line: $f" <<< "$out" && fail "--check named $f: $out"
done

"$work/tools/spdx/spdx.sh" > /dev/null || fail "adding the lines failed"
"$work/tools/spdx/spdx.sh" > /dev/null || fail "a second run failed"
[ "$(head -1 "$work/lib/a.h")" = "// SPDX-License-Identifier: GPL-3.0-or-later" ] || fail "a.h: $(head -1 "$work/lib/a.h")"
[ "$(sed -n 2p "$work/lib/a.h")" = "#pragma once" ] || fail "a.h lost its text"
[ "$(head -1 "$work/run.sh")" = "#!/usr/bin/env bash" ] || fail "run.sh lost its #! line"
[ "$(sed -n 2p "$work/run.sh")" = "# SPDX-License-Identifier: GPL-3.0-or-later" ] || fail "run.sh: $(sed -n 2p "$work/run.sh")"
[ -x "$work/run.sh" ] || fail "run.sh is no longer executable"
[ "$(head -1 "$work/man/x.1")" = '.\" SPDX-License-Identifier: GPL-3.0-or-later' ] || fail "x.1: $(head -1 "$work/man/x.1")"
[ "$(head -1 "$work/lib/CMakeLists.txt")" = "# SPDX-License-Identifier: GPL-3.0-or-later" ] || fail "CMakeLists.txt"
[ "$(grep -c SPDX "$work/lib/b.cpp")" = 1 ] || fail "b.cpp got a second line"
[ "$(grep -c SPDX "$work/lib/a.h")" = 1 ] || fail "a.h got the line twice"
grep -q SPDX "$work/pc/display/font_8x8.cpp" "$work/data/X.DB" && fail "a font table or a data file got the line"
"$work/tools/spdx/spdx.sh" --check > /dev/null || fail "--check fails after the lines were added"
echo "the SPDX script finds and adds the lines"
