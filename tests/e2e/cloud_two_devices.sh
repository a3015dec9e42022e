#!/usr/bin/env bash
# Two devices on one cloud folder: cloud_two_devices.sh APP OUTDIR runs device A's save and
# device B's restore (tests/e2e/cloud/) on two data folders that share the cloud folder.
set -euo pipefail
app="$(realpath "$1")"; out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out"; mkdir -p "$out"
run() {
  local device="$1" script="$2"
  mkdir -p "$out/$device"
  (cd "$out/$device" && XDG_DATA_HOME="$out/$device/xdg-data" XDG_CACHE_HOME="$out/$device/xdg-cache" \
    SDL_AUDIODRIVER=dummy "$app" --headless --data-dir "$out/$device/data" --cache-dir "$out/$device/cache" \
    --pictures-dir "$out/$device/pictures" --now "2026-12-23 09:00:00" --seed 1 \
    --cloud-dir "$out/cloud" --script "$here/cloud/$script")
}
run a device_a_save.mbs
[[ -f "$out/cloud/mimbrel-cloud.json" ]] || { echo "cloud_two_devices: no copy in the cloud folder" >&2; exit 1; }
run b device_b_load.mbs
