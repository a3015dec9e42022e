#!/usr/bin/env bash
# Runs the app in a real window on a private X server with a window manager, drives it with
# pointer clicks and keys sent through the server, and checks from outside: the window's title,
# icon and screenshots, the exit code after the window manager's close request, and the
# preference store left on disk. The path: start screen (a hover first, which must not press
# Start) → main scene → character editor → wear a part → Ctrl+Z and Ctrl+Shift+Z → the wheel over
# the catalogue → the window manager's close asks to save, Escape cancels it → Escape asks to
# save, Escape again → Ctrl+S saves → leave → resize, 4:3 and full screen → the minimum size hint
# → move → close; then the window's place, size and full-screen state come back in later runs.
# Usage: real_window.sh <mimbrel> <work folder>
set -euo pipefail
app="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/data" "$work/shots"
log="$work/app.log"

fail() {
  echo "real window: $*" >&2
  [ -f "$log" ] && tail -20 "$log" >&2
  exit 1
}

for tool in Xvfb openbox xdotool wmctrl xprop import compare sqlite3; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/install-deps installs it"
done

pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# The server picks a free display number itself and writes it to the given descriptor.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

openbox >"$work/wm.log" 2>&1 &
pids+=($!)
# A loaded machine can take a while to bring both up.
for _ in $(seq 300); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "the window manager did not start: $(tail -5 "$work/wm.log")"

app_pid=""
window=""
# Starts the app on the data folder and waits for its window.
start_app() {
  # The test presets choose the offscreen driver for every other test; this one needs X11.
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$app" --data-dir "$work/data" >>"$log" 2>&1 &
  app_pid=$!
  pids+=($app_pid)
  window=""
  for _ in $(seq 300); do
    window="$(xdotool search --pid "$app_pid" --onlyvisible --name . 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window appeared"
}

# Asks the window manager to close the window and expects a clean exit.
close_app() {
  wmctrl -i -c "$window"
  for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "the app did not quit on the close request"
  local status=0
  wait "$app_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the app exited with $status after the close request"
}

size() { eval "$(xdotool getwindowgeometry --shell "$window")"; echo "${WIDTH}x$HEIGHT"; }
# Waits up to 5 s for the window to reach a size matching the pattern.
await_size() {
  for _ in $(seq 50); do [[ "$(size)" == $1 ]] && return; sleep 0.1; done
  fail "$2 (the window is $(size))"
}

# The window's picture as raw RGB bytes; its top 100 rows are compared (below them the main
# scene animates a pointer for newcomers). Rows are as wide as the window.
shoot() { import -silent -window "$window" -depth 8 "rgb:$1"; }
same_top() {
  local w
  w="$(size)"
  cmp -s -n $((${w%x*} * 3 * 100)) "$1" "$2"
}

# Waits until the top of the window's screenshots stays the same for $2 seconds (0.5 s apart),
# keeps a PNG of it under shots/ and prints the settled raw file. The loading screen's bar can
# stand still for a moment, hence the longer waits.
settle() {
  local previous="" current same=0
  for n in $(seq 120); do
    current="$work/$1-$n.rgb"
    shoot "$current"
    if [ -n "$previous" ] && same_top "$previous" "$current"; then
      same=$((same + 1))
      if ((same >= $2 * 2)); then
        import -silent -window "$window" "$work/shots/$1.png"
        echo "$current"
        return
      fi
    else
      same=0
    fi
    previous="$current"
    sleep 0.5
  done
  fail "the window never stopped changing"
}

# Window coordinates of a point given in the 1920x1080 layout, at the window's current size.
at() {
  local w h
  eval "$(xdotool getwindowgeometry --shell "$window")"
  w=$WIDTH h=$HEIGHT
  echo "$(($1 * w / 1920)) $(($2 * h / 1080))"
}
click() { xdotool mousemove --window "$window" $(at "$1" "$2") click 1; }
# Clicks a point and expects the top of the window to change from the picture $3; prints the
# settled picture.
click_changes() {
  local before="$3" after
  click "$1" "$2"
  after="$(settle "$4" 1)"
  same_top "$before" "$after" && fail "$5"
  echo "$after"
}

pref() { sqlite3 "$work/data/prefs.sqlite3" "select value from prefs where key = '$1'" 2>/dev/null || true; }

start_app
title="$(xdotool getwindowname "$window")"
[ "$title" = "Mimbrel" ] || fail "the window is titled '$title', not 'Mimbrel'"
await_size 1280x720 "the first window is not 1280x720"

start_screen="$(settle start 1)"
# The icon: the app's own picture (content/art/app-icon.svg, 512x512) given as _NET_WM_ICON
# (width, height, then ARGB pixels), and not blank; without one, openbox shows its own 48x48
# icon. xprop shows at most the first 250000 bytes.
read -r -a icon <<<"$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*=//; s/,/ /g')"
((${#icon[@]} > 2 && icon[0] == 512 && icon[1] == 512)) ||
  fail "the window's icon is not the app's 512x512 picture (${icon[*]:0:2})"
opaque=0
for value in "${icon[@]:2}"; do ((value >> 24 == 255)) && opaque=$((opaque + 1)); done
((opaque > (${#icon[@]} - 2) / 4)) ||
  fail "the window icon is mostly transparent (${icon[0]}x${icon[1]}, $opaque opaque)"
# A hover over the start button (centred 200 below the middle) is no press.
xdotool mousemove --window "$window" $(at 900 740)
sleep 0.3
xdotool mousemove --window "$window" $(at 1020 745)
hover="$(settle hover 1)"
same_top "$start_screen" "$hover" || fail "hovering over the start button changed the screen"
[ -z "$(pref Cookie)" ] || fail "hovering over the start button started the app"

click 960 740
for _ in $(seq 600); do [ "$(pref Cookie)" = 300 ] && break; sleep 0.1; done
[ "$(pref Cookie)" = 300 ] || fail "the start button did not lead to the main scene's first save"
main_scene="$(settle main 3)"
same_top "$start_screen" "$main_scene" && fail "the window still shows the start screen"
# A new day opens with the daily gifts; Escape (the back key) closes them untaken.
xdotool windowactivate --sync "$window" key Escape
studio="$(settle studio 2)"
same_top "$main_scene" "$studio" && fail "Escape did not close the daily gifts"
main_scene="$studio"

# The main scene opens with Characters chosen; the Scenes button and then the Characters
# button on the left menu each switch the sub menu beside it.
scenes="$(click_changes 174 504 "$main_scene" scenes "the Scenes button changed nothing on screen")"
characters="$(click_changes 174 264 "$scenes" characters "the Characters button changed nothing")"
# The plus button of the character list opens the editor on a new character (slot 2: the first
# press of a main button stored the sample character in slot 1).
editor="$(click_changes 1600 187 "$characters" editor "the plus button opened no editor")"
eyes="$(click_changes 1432 62 "$editor" eyes "the Eye category was not chosen")"
# Wearing the first eyes shows the save button.
worn="$(click_changes 1420 306 "$eyes" worn "wearing a part showed no save button")"
# Parts of the window are told apart by their root-mean-square difference in 1/10000 of the full
# range: marks animate a little and a scroll back may end a fraction of a pixel off, which stays
# far below what a real change makes.
# area NAME X Y W H: keeps the part of the window at (X, Y), W x H in the 1920x1080 layout, as
# raw RGB in $work/NAME.rgb; area_size is its size in window pixels.
area_size=""
area() {
  local x y w h
  read -r x y <<<"$(at "$2" "$3")"
  read -r w h <<<"$(at "$4" "$5")"
  area_size="${w}x$h"
  import -silent -window "$window" -crop "$area_size+$x+$y" -depth 8 "rgb:$work/$1.rgb"
}
area_change() {
  { compare -metric RMSE -size "$area_size" -depth 8 "rgb:$work/$1.rgb" "rgb:$work/$2.rgb" \
    null: 2>&1 || true; } | awk -F'[()]' '{ printf "%d\n", $2 * 10000 }'
}
# await_area NAME X Y W H OP LIMIT: waits up to 10 s for the area's change from $work/NAME.rgb to
# pass (OP >) or fall under (OP <) LIMIT; prints the last change.
await_area() {
  local change
  for n in $(seq 40); do
    area "$1-$n" "$2" "$3" "$4" "$5"
    change="$(area_change "$1" "$1-$n")"
    if { [ "$6" = ">" ] && ((change > $7)); } || { [ "$6" = "<" ] && ((change < $7)); }; then
      break
    fi
    sleep 0.25
  done
  echo "$change"
}
# Ctrl+Z takes the eyes off again and Ctrl+Shift+Z puts them back on: the face changes and comes
# back.
area face-worn 540 280 180 140
xdotool windowactivate --sync "$window" key ctrl+z
undone="$(await_area face-worn 540 280 180 140 ">" 30)"
((undone > 30)) || fail "Ctrl+Z did not take the eyes off (change $undone)"
import -silent -window "$window" "$work/shots/undone.png"
xdotool key ctrl+shift+z
redone="$(await_area face-worn 540 280 180 140 "<" 30)"
((redone < 30)) || fail "Ctrl+Shift+Z did not put the eyes back on (change $redone)"
# The wheel over the catalogue scrolls it down a notch (less than a row, so that the rows do not
# line up again), and back up to where it was.
xdotool mousemove --window "$window" $(at 1420 700)
sleep 0.5
area grid-top 1336 500 510 400
xdotool click 5
down="$(await_area grid-top 1336 500 510 400 ">" 15)"
((down > 15)) || fail "the wheel did not scroll the catalogue (change $down)"
xdotool click 4
back="$(await_area grid-top 1336 500 510 400 "<" 15)"
((back < 15)) || fail "the wheel did not scroll back to the top (change $back)"
# The window manager's close with the part unsaved asks the same question as leaving the editor;
# Escape (cancel) closes the question and keeps the window open.
wmctrl -i -c "$window"
closing="$(settle closing 1)"
same_top "$worn" "$closing" && fail "closing with unsaved changes did not ask"
kill -0 "$app_pid" 2>/dev/null || fail "the app quit with unsaved changes"
import -silent -window "$window" "$work/shots/closing.png"
xdotool windowactivate --sync "$window" key Escape
kept="$(settle kept 1)"
same_top "$worn" "$kept" || fail "cancelling the close did not go back to the editor"
kill -0 "$app_pid" 2>/dev/null || fail "cancelling the close did not keep the window open"
# Escape is the back key: with the part unsaved it asks to save; Escape again closes the question.
xdotool windowactivate --sync "$window" key Escape
asking="$(settle asking 1)"
same_top "$worn" "$asking" && fail "Escape in the editor did not ask to save"
import -silent -window "$window" "$work/shots/asking.png"
xdotool key Escape
closed="$(settle closed 1)"
same_top "$worn" "$closed" || fail "Escape did not close the question back to the editor"
# Ctrl+S saves in the editor: the save button goes away.
xdotool windowactivate --sync "$window" key ctrl+s
saved="$(settle saved 1)"
same_top "$worn" "$saved" && fail "Ctrl+S did not save (the save button is still there)"
# The first save of a changed character completes a mission; Escape closes its reward.
xdotool windowactivate --sync "$window" key Escape
saved="$(settle rewarded 2)"
[ -n "$(pref Character_2)" ] || fail "saving stored no character"
click_changes 89 89 "$saved" left "the Done button did not leave the editor" >/dev/null

# The window follows a resize by the window manager, but never below 960x540.
wmctrl -i -r "$window" -e 0,-1,-1,1100,620
await_size 1100x620 "the window did not resize"
wmctrl -i -r "$window" -e 0,-1,-1,400,300
await_size 960x540 "the window did not keep its 960x540 minimum"
wmctrl -i -r "$window" -e 0,-1,-1,1440,810
await_size 1440x810 "the window did not resize back"
# At 4:3 the layout fills the window: the top left shows the cookie counter, as at 16:9.
wmctrl -i -r "$window" -e 0,-1,-1,1024,768
await_size 1024x768 "the window did not take the 4:3 size"
settle four-three 1 >/dev/null
wmctrl -i -r "$window" -e 0,-1,-1,1440,810
await_size 1440x810 "the window did not resize back"

# F11 fills the screen and F11 again brings the window back.
xdotool windowactivate --sync "$window" key F11
await_size 1600x900 "F11 did not fill the screen"
xdotool key F11
await_size 1440x810 "F11 again did not bring the window back"

# The window tells the window manager its smallest size.
hints="$(xprop -id "$window" WM_NORMAL_HINTS)"
[[ "$hints" == *"minimum size: 960 by 540"* ]] || fail "no 960x540 minimum size hint: $hints"
# A moved window comes back at its place in the next run.
eval "$(xdotool getwindowgeometry --shell "$window")"
first_place="$X,$Y"
wmctrl -i -r "$window" -e 0,120,90,-1,-1
for _ in $(seq 50); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$X,$Y" != "$first_place" ] && break
  sleep 0.1
done
eval "$(xdotool getwindowgeometry --shell "$window")"
moved_place="$X,$Y"
# 300 at the start, 30 more for the character-saving mission.
close_app
for key in Cookie:330 Clover:0 AttendanceSetId:1 AttendanceIndex:1 WindowWidth:1440 \
  WindowHeight:810 WindowFullscreen:0; do
  [ "$(pref "${key%%:*}")" = "${key#*:}" ] || fail "the store lost ${key%%:*} (${key#*:})"
done
[[ "$(pref Character_2)" == *'"partIds":[100010]'* ]] ||
  fail "the saved character does not wear the eyes: $(pref Character_2)"

# The second run opens at the remembered size; F11 there is remembered too.
start_app
await_size 1440x810 "the window did not open at its remembered size"
# (The window manager's frame may round the place by a pixel.)
near_moved() {
  local dx=$((X - ${moved_place%,*})) dy=$((Y - ${moved_place#*,}))
  ((dx * dx <= 4 && dy * dy <= 4))
}
for _ in $(seq 50); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  near_moved && break
  sleep 0.1
done
near_moved || fail "the window opened at $X,$Y, not where it was left ($moved_place)"
settle second 1 >/dev/null
xdotool windowactivate --sync "$window" key F11
await_size 1600x900 "F11 did not fill the screen"
close_app
[ "$(pref WindowFullscreen)" = 1 ] || fail "the store did not keep the full-screen state"
[ "$(pref WindowWidth)x$(pref WindowHeight)" = 1440x810 ] ||
  fail "full screen replaced the remembered window size"

# The third run opens in full screen.
start_app
await_size 1600x900 "the window did not open in full screen"
close_app

# A stored size larger than the display is held to the display.
sqlite3 "$work/data/prefs.sqlite3" "update prefs set value = 5000 where key = 'WindowWidth';
  update prefs set value = 3000 where key = 'WindowHeight';
  update prefs set value = 0 where key = 'WindowFullscreen'"
start_app
sleep 1
read -r w h <<<"$(size | tr x ' ')"
((w >= 960 && w <= 1600 && h >= 540 && h <= 900)) || fail "a 5000x3000 size opened at ${w}x$h"
close_app
echo "real window: ok"
