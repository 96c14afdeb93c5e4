#!/usr/bin/env bash
# Another program in front, the game minimised during a question and then
# restored from its task-bar entry (the window manager activates the
# application's window):
# the keyboard goes to the game, and what the player types reaches it, not
# the other program. Needs an X display with openbox (scripts/with-desktop)
# and the build's Wine prefix in WINEPREFIX.
#   restore_takes_the_keys.sh QUIZ.EXE FOLDER WINE-RUN WINDOW-PROBE.EXE
set -euo pipefail
exe=$1 folder=$2 wine_run=$3 probe=$4
log=$(mktemp)
game= other=
trap 'kill $game $other 2>/dev/null || true; rm -f "$log"' EXIT

# Polls a condition for up to 20 seconds: wait_for WHAT CONDITION.
wait_for() {
  for _ in $(seq 200); do
    if eval "$2"; then return 0; fi
    sleep 0.1
  done
  echo "timed out waiting for $1" >&2
  return 1
}
# The game window and the application's window (the task-bar entry, of no
# size) are both titled "Quiz".
window_of_size() {  # wider than 100 pixels (the game) or not (the entry)
  local wide=$1 w width
  for w in $(xdotool search --name '^Quiz$' 2>/dev/null); do
    width=$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
    if { [ "$wide" = yes ] && ((width > 100)); } || { [ "$wide" = no ] && ((width <= 100)); }; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

cd "$folder"
"$wine_run" "$exe" &
game=$!
wait_for "the game's windows" 'form=$(window_of_size yes) && app=$(window_of_size no)'
# As a player who clicks the game window first: what happens at start is
# not this test's business.
xdotool windowactivate "$form" 2>/dev/null || true
wait_for "the game to have the keyboard at start" '[ "$(xdotool getwindowfocus)" = "$form" ]'
# Biologie, then a click into the entry box, as a player begins.
xdotool mousemove --window "$form" 648 128 click 1
wait_for "the first question" \
  '[ -n "$("$wine_run" "$probe" text Label1 | tr -d "\r")" ]'
xdotool mousemove --window "$form" 424 336 click 1
wait_for "the entry box to have the focus" '"$wine_run" "$probe" focused Edit1'
xdotool windowminimize "$form"
wait_for "the game to be minimised" 'xprop -id "$app" WM_STATE | grep -q Iconic'

xev -name other -geometry 300x100+50+50 >"$log" &
other=$!
wait_for "the other program" 'o=$(xdotool search --name "^other$") && xdotool windowactivate "$o" 2>/dev/null'
wait_for "the other program to have the keyboard" '[ "$(xdotool getwindowfocus)" = "$o" ]'

xdotool windowactivate "$app" 2>/dev/null || true
# The keyboard goes to one of the game's windows: the game window, or the
# task-bar entry's, which passes the keys on to the game window.
wait_for "the restored game to have the keyboard" \
  'focus=$(xdotool getwindowfocus) && { [ "$focus" = "$form" ] || [ "$focus" = "$app" ]; }'
xdotool type b
wait_for "the key in the game's entry box" '[ "$("$wine_run" "$probe" text Edit1 | tr -d "\r")" = b ]'
if grep -q KeyPress "$log"; then
  echo "a key went to the other program"
  exit 1
fi
echo "restored from the task-bar entry, the game has the keyboard"
