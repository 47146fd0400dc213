# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of an installed tree, shared by install_test.sh and package_test.sh. Source it
# with src (the source tree) and reference_vespra (the build tree's vespra) set; it makes
# the scratch folder $work, removed at the end with whatever the checks started.

work=$(mktemp -d "/tmp/$(basename "$0" .sh).XXXXXX")
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The version the build tree's programs give, which the installed files carry too.
version=$("$reference_vespra" --version | sed -n 's/^vespra //p')
[ -n "$version" ] || fail "the build tree's vespra gives no version"

# Keys that go from the title screen to the status screen (its snapshot "status") and on to
# the chart of PC_CLOCK's evening.
chart_keys=' {WAIT 2}{SHOT status}{ENTER}{WAIT 5}'
export PC_CLOCK="2024-03-01 21:00:00"
# Nothing of the caller's set-up may point the programs at the build tree.
unset PC_DATA PC_KEYS PC_KEYS_FILE PC_SHOTS PC_DRIVE_A PC_DRIVE_B PC_PRINTER PC_ADAPTER \
      PC_EXTDRIVER PC_CLOCK_EPOCH PC_KEYS_HOLD PC_SHOT_COUNTS PC_HOST_STATE PC_WINDOW

# headless_run PROGRAM FOLDER KEYS [ARGS...]: runs PROGRAM headless with FOLDER as current
# folder and snapshot folder; prints the last snapshot's base name. Call it as
# var=$(...) || exit 1.
headless_run() {
  local program=$1 folder=$2 keys=$3
  shift 3
  mkdir -p "$folder"
  (cd "$folder" && PC_VIDEO=headless PC_SHOTS="$folder" PC_KEYS="$keys" timeout 120 "$program" "$@" \
     > "$folder/out.txt" 2>&1) || fail "$program ended with status $? in $folder: $(cat "$folder/out.txt")"
  local last
  last=$(ls "$folder"/*.png 2> /dev/null | tail -1)
  [ -n "$last" ] || fail "$program took no snapshot"
  echo "${last%.png}"
}

# check_files ROOT: the programs, the whole data folder, desktop entries, icons, manuals.
check_files() {
  local root=$1
  for p in vespra piktor; do
    [ -x "$root/bin/$p" ] || fail "$root/bin/$p is missing"
    local entry="$root/share/applications/$p.desktop"
    [ -f "$entry" ] || fail "$entry is missing"
    grep -qE "^Exec=$p( |\$)" "$entry" || fail "$entry does not start $p"
    grep -qx "Icon=$p" "$entry" || fail "$entry does not show the $p icon"
    for size in 16 22 24 32 48 64 128 256; do
      local icon="$root/share/icons/hicolor/${size}x${size}/apps/$p.png"
      file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "$icon: $(file "$icon")"
    done
    grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$p.svg" || fail "no scalable $p icon"
    gzip -t "$root/share/man/man1/$p.1.gz" || fail "the $p manual page is missing"
    local metainfo="$root/share/metainfo/org.stellaro.$p.metainfo.xml"
    grep -q "<launchable type=\"desktop-id\">$p.desktop</launchable>" "$metainfo" || fail "$metainfo is missing"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo does not name version $version"
  done
  # The software centre's view of the tree: each entry and its desktop file together.
  if command -v appstreamcli > /dev/null; then
    local out
    out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $out"
  fi
  local data="$root/share/stellaro" n=0
  while IFS= read -r f; do
    cmp -s "$src/data/$f" "$data/$f" || fail "the data file $f was not installed as it is"
    n=$((n + 1))
  done < <(cd "$src/data" && find . -type f ! -name '.*' ! -name 'README*' ! -name '*.md' \
             ! -name CMakeLists.txt | sed 's|^\./||')
  [ "$n" -ge 5 ] || fail "only $n data files"
  [ -f "$data/VESPRA.DB" ] || fail "no catalog in $data"
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$root/share/doc/stellaro/copyright" \
    && grep -qx 'License: GPL-3+' "$root/share/doc/stellaro/copyright" || fail "no machine-readable copyright file"
  [ -s "$data/pictures/CREDITS" ] || fail "the pictures' CREDITS are not installed"
  zcat "$root/share/doc/stellaro/changelog.gz" | head -1 | grep -q "^stellaro ($version) " \
    || fail "the change log does not begin with version $version"
}

# check_headless ROOT: both programs, started from a folder that has nothing to do with the
# installation or the build tree, find their data and come up.
check_headless() {
  local root=$1
  local reference shot
  reference=$(headless_run "$reference_vespra" "$work/reference" "$chart_keys") || exit 1
  file "$reference.png" | grep -q 'PNG image data, 640 x 480' || fail "the build tree's vespra shows no chart"
  grep -q 'P: Plot the sky' "$work/reference/status.txt" || fail "the build tree's vespra shows no status screen"
  shot=$(headless_run "$root/bin/vespra" "$work/elsewhere/vespra" "$chart_keys") || exit 1
  # The same screens: the installed data folder, the shipped configuration among it, was found.
  cmp -s "$work/reference/status.txt" "$work/elsewhere/vespra/status.txt" \
    || fail "the installed vespra's status screen differs: $(diff "$work/reference/status.txt" "$work/elsewhere/vespra/status.txt")"
  cmp -s "$reference.png" "$shot.png" || fail "the installed vespra's chart differs from the build tree's"

  # The picture of Jupiter: the gallery finds the shipped pictures, vespra starts the piktor
  # beside it, which shows the picture (in 320 x 200 with 256 colours) until a key comes.
  local run=$work/elsewhere/pictures
  headless_run "$root/bin/vespra" "$run" \
    '{ENTER}{ENTER}FJUPITER{ENTER}{WAIT 2}V{WAIT 1}{SHOT gallery}{ENTER}{WAIT 2}{SHOT picture}{ESC}{WAIT 1}{SHOT back}' \
    > /dev/null || exit 1
  grep -q '►JUPITER' "$run/gallery.txt" || fail "the gallery did not open on Jupiter: $(cat "$run/gallery.txt")"
  file "$run/picture.png" | grep -q '320 x 200' || fail "piktor showed no picture: $(file "$run/picture.png")"
  grep -q '►Object info' "$run/back.txt" || fail "the gallery did not come back after the picture: $(cat "$run/back.txt")"

  shot=$(headless_run "$root/bin/piktor" "$work/elsewhere/piktor" '{WAIT 1}') || exit 1
  grep -q 'M=Mode S=Scale D=Dir O=Options Q=Quit' "$shot.txt" || fail "piktor's menu did not come up: $(cat "$shot.txt")"
  # As the desktop menu starts it: the pictures that come with Stellaro.
  local args
  args=$(sed -n 's/^Exec=piktor//p' "$root/share/applications/piktor.desktop")
  shot=$(headless_run "$root/bin/piktor" "$work/elsewhere/piktor-menu" '{WAIT 1}' $args) || exit 1
  local shipped listed
  shipped=$(ls "$src/data/pictures" | grep -ci '\.gif$')
  listed=$(grep -o '[0-9] [A-Z0-9 ]\{8\} GIF' "$shot.txt" | wc -l)
  [ "$shipped" -gt 0 ] && [ "$listed" = "$shipped" ] || fail "piktor$args lists $listed of the $shipped shipped pictures: $(cat "$shot.txt")"
}

# check_windows ROOT: each program's window has its name as title, its class as the desktop
# entry expects, and its icon (skipped without the X tools).
check_windows() {
  local root=$1
  for tool in Xvfb xdotool xprop; do
    command -v "$tool" > /dev/null || { echo "window check skipped: $tool is not installed"; return 0; }
  done
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "window check skipped: Xvfb did not start"; return 0; }
  local display=":$(head -1 "$work/display")"
  for p in vespra piktor; do
    local title
    title=$(echo "$p" | tr a-z A-Z)
    mkdir -p "$work/elsewhere/window-$p"
    (cd "$work/elsewhere/window-$p" && DISPLAY=$display PC_VIDEO=window exec "$root/bin/$p") \
      > "$work/window-$p.log" 2>&1 &
    program_pid=$!
    local win
    win=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -1)
    [ -n "$win" ] || fail "no $title window appeared: $(cat "$work/window-$p.log")"
    local props
    props=$(DISPLAY=$display xprop -id "$win" WM_CLASS _NET_WM_ICON)
    echo "$props" | grep -q "WM_CLASS(STRING) = \"$p\"" || fail "$title's window class: $props"
    grep -qx "StartupWMClass=$p" "$root/share/applications/$p.desktop" || fail "$p.desktop names another class"
    echo "$props" | grep -q 'Icon (64 x 64)' || fail "$title's window shows no icon"
    kill "$program_pid"
    wait "$program_pid" 2> /dev/null
    program_pid=
  done
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2> /dev/null
  xvfb_pid=
}
