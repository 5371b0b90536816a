#!/usr/bin/env bash
# The packaged exe as a user gets it: unpacked from the zip into a folder
# of its own, started, its main window shown; then Esc closes it again.
# Run by scripts/test.sh once the display and the Wine prefix are up.
#
#   package_starts.sh <zip> [screenshot.png]
set -euo pipefail
zip="$1"
shot="${2:-}"
work="$(mktemp -d "${TMPDIR:-/tmp}/varnel-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() { echo "package: $*" >&2; exit 1; }

unzip -q "$zip" -d "$work"
exe="$(find "$work" -name varnel.exe)"
[ -n "$exe" ] || fail "no varnel.exe in $zip"
(cd "$(dirname "$exe")" && exec wine ./varnel.exe) >/dev/null 2>&1 &
program=$!

main=""
for _ in $(seq 1 60); do
  main="$(xdotool search --name '^Varnel' 2>/dev/null | head -1 || true)"
  [ -n "$main" ] && break
  kill -0 "$program" 2>/dev/null || fail "the packaged exe ended before it showed its window"
  sleep 0.5
done
[ -n "$main" ] || fail "the packaged exe showed no main window within 30 s"
sleep 1
if [ -n "$shot" ]; then import -window root "$shot"; fi

timeout 30 xdotool windowfocus --sync "$main" || fail "its window did not take the focus within 30 s"
xdotool key Escape
for _ in $(seq 1 60); do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
kill -0 "$program" 2>/dev/null && fail "Esc did not close the packaged exe's window"
echo "the packaged exe started and showed its main window"
