#!/usr/bin/env bash
# The game started through a symbolic link "kennis.quiz" captions its boxes
# "kennis": the name it was started under, not the file the link points to.
# Needs an X display with a window manager (scripts/with-desktop).
set -euo pipefail
game=$1
scratch=$(mktemp -d)
pid=
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$scratch"' EXIT
ln -s "$game" "$scratch/kennis.quiz"
cd "$scratch"  # no bestanden here: every category fails with a box
QT_QPA_PLATFORM=xcb ./kennis.quiz &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quiz$' | head -n 1)
# "Biologie", the rightmost panel, clicked until the box shows (the first
# click may come before the window takes input), for 20 seconds at most.
box=
for _ in $(seq 80); do
  xdotool mousemove --window "$window" 648 128 click 1
  box=$(xdotool search --onlyvisible --name '^kennis$' | head -n 1) && [ -n "$box" ] && break
  sleep 0.25
done
[ -n "$box" ]
echo "box captioned kennis: $box"
kill "$pid"
