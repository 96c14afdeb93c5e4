#!/usr/bin/env bash
# The game started through a symbolic link "kennis.quiz" captions its boxes
# "kennis": the name it was started under, not the file the link points to.
# Needs an X display with a window manager (scripts/with-desktop).
set -euo pipefail
game=$1
scratch=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
ln -s "$game" "$scratch/kennis.quiz"
cd "$scratch"  # no bestanden here: every category fails with a box
QT_QPA_PLATFORM=xcb ./kennis.quiz &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quiz$' | head -n 1)
sleep 0.5
# "Biologie", the rightmost panel.
xdotool mousemove --window "$window" 648 128 click 1
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^kennis$' | head -n 1)
echo "box captioned kennis: $box"
kill "$pid"
