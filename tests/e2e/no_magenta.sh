#!/usr/bin/env bash
# Fails when a screenshot shows a magenta-like pixel inside any of the given
# window rectangles: the colour that once stood in for transparency in the
# program's images, and showed as a pink fringe around every icon when it
# was not masked exactly. "Magenta-like" is within about 110 of
# (255, 0, 255) in RGB distance, the fringe's half-blended edge pixels
# included.
#
#   no_magenta.sh <screenshot.png> <WxH+X+Y>...
#
# The rectangles are the windows' own (xdotool getwindowgeometry), so that
# nothing else on the screen counts.
set -euo pipefail
shot="$1"
shift
[ $# -gt 0 ] || { echo "no_magenta: no window to look at in $shot" >&2; exit 1; }

status=0
for rect in "$@"; do
  # Near-magenta pixels become exactly magenta, all others black.
  found="$(convert "$shot" -crop "$rect" +repage -alpha off \
    -fuzz 25% -fill '#ff00ff' -opaque '#ff00ff' -fuzz 0 -fill black +opaque '#ff00ff' txt:- |
    awk -F'[:, ]+' '/#FF00FF/ { n++; if (n <= 5) where = where " " $1 "," $2 } END { print n + 0 where }')"
  count="${found%% *}"
  if [ "$count" -gt 0 ]; then
    echo "no_magenta: $shot, window $rect: $count magenta-like pixels, first at${found#"$count"}" >&2
    status=1
  fi
done
exit "$status"
