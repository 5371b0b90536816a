#!/usr/bin/env bash
# Builds everything and runs every test: the native suite (memory body, with
# AddressSanitizer and UndefinedBehaviorSanitizer), then the Windows test
# binaries under Wine on a virtual X display, their layout and form tests
# once more on a screen at 150 % (a second Wine prefix at 144 DPI), and
# the release package, whose exe must start. Exits non-zero when any fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$VARNEL_ROOT"

varnel_ensure_packages

# The replay test's records: the native run writes the memory body's, the
# run under Wine compares the real controls' with them.
export VARNEL_REPLAY_DIR="$VARNEL_BUILD/replay"
rm -rf "$VARNEL_REPLAY_DIR"

varnel_log "native build and tests"
cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

varnel_log "fuzz targets, briefly"
scripts/fuzz.sh

varnel_log "Windows build"
cmake --preset windows >/dev/null
cmake --build --preset windows

varnel_start_display
varnel_start_wine
varnel_log "Windows tests under Wine"
ctest --preset windows
varnel_log "the real exe, driven with xdotool"
mkdir -p "$VARNEL_BUILD/screenshots"
tests/e2e/exe_scenario.sh "$VARNEL_BUILD/windows/src/varnel.exe" "$VARNEL_BUILD/screenshots"

# Pictures of the real controls with Chinese text, to look at by eye: the
# test holds its window open while the screen is taken. Each picture is
# also checked for magenta-like pixels in the test's own windows (their
# rectangles as xdotool gives them), the fringe the images once had.
mkdir -p "$VARNEL_BUILD/screenshots"
magenta=0
shoot() {
  local shot="$VARNEL_BUILD/screenshots/$2.png" rects=() id WINDOW X Y WIDTH HEIGHT SCREEN
  VARNEL_HOLD_MS=6000 timeout 300 wine "$VARNEL_BUILD/windows/tests/varnel_tests.exe" --gtest_filter="$1" >/dev/null 2>&1 &
  local held=$!
  sleep 4
  import -window root "$shot"
  for id in $(xdotool search --onlyvisible --classname varnel_tests.exe 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    rects+=("${WIDTH}x${HEIGHT}+${X}+${Y}")
  done
  wait "$held"
  varnel_log "screenshot: $shot"
  tests/e2e/no_magenta.sh "$shot" "${rects[@]}" || magenta=1
}
shoot Contract.ChineseTextInEveryView controls
shoot MainWindowTest.ShowsALoadedExample main-window
shoot MainWindowTest.TheRulesFiguresHoldAfterMinimisingAndAfterANarrowWindow main-window-restored
shoot Windows.ShowsTheFindWindow find-window
shoot Windows.ShowsTheAboutWindow about-window

# The same windows on a screen at 150 %: a Wine prefix at 144 DPI, where
# every figure of the forms is 1.5 times as large. The layout and form
# tests run there once more (each case at 96 DPI skips itself), and the
# windows are photographed: beside the others, with -144 in the name.
varnel_start_wine 144
varnel_log "the layout and form tests at 144 DPI"
timeout 900 wine "$VARNEL_BUILD/windows/tests/varnel_tests.exe" --gtest_brief=1 \
  --gtest_filter='Scales/*:ScaleRule.*:LooksOfIcons.*:MainWindowTest.*:Windows.*:Toolbar.*'
shoot MainWindowTest.ShowsALoadedExample main-window-144
shoot Windows.ShowsTheFindWindow find-window-144
shoot Windows.ShowsTheAboutWindow about-window-144
[ "$magenta" = 0 ] || { varnel_log "magenta-like pixels in the screenshots"; exit 1; }

varnel_log "the release package"
scripts/package.sh
varnel_start_wine
zip="$(ls "$VARNEL_BUILD"/dist/varnel-*-win64.zip)"
tests/e2e/package_starts.sh "$zip" "$VARNEL_BUILD/screenshots/package.png"

varnel_log "all tests passed"
