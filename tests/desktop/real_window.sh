#!/usr/bin/env bash
# Runs the app in a real window on a private X server with a window manager, drives it with
# pointer clicks sent through the server, and checks from outside: window screenshots, the exit
# code after the window manager's close request, and the preference store left on disk.
# Usage: real_window.sh <mimbrel> <work folder>
set -euo pipefail
app="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/data"
log="$work/app.log"

fail() {
  echo "real window: $*" >&2
  [ -f "$log" ] && tail -20 "$log" >&2
  exit 1
}

for tool in Xvfb openbox xdotool wmctrl xwd sqlite3; do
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
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

openbox >"$work/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "the window manager did not start"

# The test presets choose the offscreen driver for every other test; this one needs X11.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$app" --data-dir "$work/data" --size 1920x1080 >"$log" 2>&1 &
app_pid=$!
pids+=($app_pid)

window=""
for _ in $(seq 300); do
  window="$(xdotool search --pid "$app_pid" --onlyvisible --name . 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
title="$(xdotool getwindowname "$window")"
[ "$title" = "Mimbrel" ] || fail "the window is titled '$title', not 'Mimbrel'"

# Compares the top 100 rows of two screenshots (the sub menu's title; below it the main scene
# animates a pointer for newcomers).
same_top() { cmp -s -n $((1280 * 4 * 100)) "$1" "$2"; }

# Waits until the top of the window's screenshots stays the same for $2 seconds (0.5 s apart);
# prints the settled file. The loading screen's bar can stand still for a moment, hence the
# longer waits.
settle() {
  local previous="" current same=0
  for n in $(seq 120); do
    current="$work/$1-$n.xwd"
    xwd -silent -id "$window" -out "$current"
    if [ -n "$previous" ] && same_top "$previous" "$current"; then
      same=$((same + 1))
      if ((same >= $2 * 2)); then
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

# Clicks the point given in the 1920x1080 layout, scaled to the window's current size.
click() {
  local w h
  eval "$(xdotool getwindowgeometry --shell "$window")"
  w=$WIDTH h=$HEIGHT
  xdotool mousemove --window "$window" $(($1 * w / 1920)) $(($2 * h / 1080)) click 1
}

pref() { sqlite3 "$work/data/prefs.sqlite3" "select value from prefs where key = '$1'" 2>/dev/null || true; }

start_screen="$(settle start 1)"
# The start screen's start button, centred 200 below the middle.
click 960 740
for _ in $(seq 600); do [ "$(pref Cookie)" = 300 ] && break; sleep 0.1; done
[ "$(pref Cookie)" = 300 ] || fail "the start button did not lead to the main scene's first save"
main_scene="$(settle main 3)"
same_top "$start_screen" "$main_scene" && fail "the window still shows the start screen"

# The main scene opens with Characters chosen; the Scenes button and then the Characters
# button on the left menu each switch the sub menu beside it.
click 174 504
scenes="$(settle scenes 1)"
same_top "$main_scene" "$scenes" && fail "the Scenes button changed nothing on screen"
click 174 264
characters="$(settle characters 1)"
same_top "$scenes" "$characters" && fail "the Characters button changed nothing on screen"

size() { eval "$(xdotool getwindowgeometry --shell "$window")"; echo "${WIDTH}x$HEIGHT"; }
# Waits up to 5 s for the window to reach a size matching the pattern.
await_size() {
  for _ in $(seq 50); do [[ "$(size)" == $1 ]] && return; sleep 0.1; done
  fail "$2 (the window is $(size))"
}

# The window follows a resize by the window manager, but never below 960x540.
wmctrl -i -r "$window" -e 0,-1,-1,1100,620
await_size 1100x620 "the window did not resize"
wmctrl -i -r "$window" -e 0,-1,-1,400,300
await_size 960x540 "the window did not keep its 960x540 minimum"
wmctrl -i -r "$window" -e 0,-1,-1,1280,720
await_size 1280x720 "the window did not resize back"

# F11 fills the screen and F11 again brings the window back.
xdotool windowactivate --sync "$window" key F11
await_size 1600x900 "F11 did not fill the screen"
xdotool key F11
await_size 1280x720 "F11 again did not bring the window back"

wmctrl -i -c "$window"
for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the app did not quit on the close request"
status=0
wait "$app_pid" || status=$?
[ "$status" -eq 0 ] || fail "the app exited with $status after the close request"
for key in Cookie:300 Clover:0 AttendanceSetId:1 AttendanceIndex:1; do
  [ "$(pref "${key%%:*}")" = "${key#*:}" ] || fail "the store lost ${key%%:*} (${key#*:})"
done
echo "real window: ok"
