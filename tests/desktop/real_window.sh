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

SDL_AUDIODRIVER=dummy "$app" --data-dir "$work/data" --size 1920x1080 >"$log" 2>&1 &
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

# Waits until two window screenshots 0.5 s apart are the same; prints the settled file.
settle() {
  local previous="" current
  for n in $(seq 60); do
    current="$work/$1-$n.xwd"
    xwd -silent -id "$window" -out "$current"
    if [ -n "$previous" ] && cmp -s "$previous" "$current"; then
      echo "$current"
      return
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

start_screen="$(settle start)"
# The start screen's start button, centred 200 below the middle.
click 960 740
for _ in $(seq 600); do [ "$(pref Cookie)" = 300 ] && break; sleep 0.1; done
[ "$(pref Cookie)" = 300 ] || fail "the start button did not lead to the main scene's first save"
main_scene="$(settle main)"
cmp -s "$start_screen" "$main_scene" && fail "the window still shows the start screen"

# The main menu's Characters button slides the sub menu in.
click 174 264
sub_menu="$(settle characters)"
cmp -s "$main_scene" "$sub_menu" && fail "the Characters button changed nothing on screen"

size() { eval "$(xdotool getwindowgeometry --shell "$window")"; echo "${WIDTH}x$HEIGHT"; }
# Waits up to 5 s for the window to reach a size matching the pattern.
await_size() {
  for _ in $(seq 50); do [[ "$(size)" == $1 ]] && return; sleep 0.1; done
  fail "$2 (the window is $(size))"
}

# The window shrinks no further than 960x540.
xdotool windowsize "$window" 400 300
sleep 1
[[ "$(size)" =~ ^([0-9]+)x([0-9]+)$ ]] || fail "no window size"
((BASH_REMATCH[1] >= 960 && BASH_REMATCH[2] >= 540)) || fail "the window shrank to $(size)"
xdotool windowsize "$window" 1280 720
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
