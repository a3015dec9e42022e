#!/usr/bin/env bash
# A preference store that cannot open (a folder in the place of its log) never costs the placed
# characters: store_cannot_open.sh APP OUTDIR runs the scripts of tests/e2e/store/ in turn on
# one data folder and checks the files between the runs.
set -euo pipefail
app="$(realpath "$1")"; out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out"; mkdir -p "$out"
data="$out/data"
run() {
  local script="$1"
  (cd "$out" && XDG_DATA_HOME="$out/xdg-data" XDG_CACHE_HOME="$out/xdg-cache" SDL_AUDIODRIVER=dummy \
    "$app" --headless --data-dir "$data" --cache-dir "$out/cache" --pictures-dir "$out/pictures" \
    --now "2026-12-23 09:00:00" --seed 1 --script "$here/store/$script")
}
fail() { echo "store_cannot_open: $*" >&2; exit 1; }

run place.mbs
[[ -f "$data/Entities.gd" ]] || fail "no Entities.gd after placing a character"
cp "$data/Entities.gd" "$out/Entities.gd.saved"
rm -f "$data/prefs.sqlite3-wal" "$data/prefs.sqlite3-shm"
cp "$data/prefs.sqlite3" "$out/prefs.sqlite3.saved"

mkdir "$data/prefs.sqlite3-wal"
run blocked.mbs
cmp -s "$data/Entities.gd" "$out/Entities.gd.saved" || fail "Entities.gd changed while blocked"
cmp -s "$data/prefs.sqlite3" "$out/prefs.sqlite3.saved" || fail "prefs.sqlite3 changed while blocked"

# The folder goes while the app runs, as soon as the blocked studio has been seen.
rm -f "$out/blocked.png"
run reopen.mbs &
pid=$!
for _ in $(seq 1 6000); do
  [[ -f "$out/blocked.png" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.02
done
rmdir "$data/prefs.sqlite3-wal"
wait "$pid" || fail "reopen.mbs failed"
echo "store_cannot_open: placed characters kept through a store that could not open"
