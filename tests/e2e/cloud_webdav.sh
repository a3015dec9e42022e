#!/usr/bin/env bash
# The cloud save through the user's own WebDAV server: cloud_webdav.sh APP OUTDIR starts lighttpd
# with mod_webdav on a free loopback port, then device A saves and device B restores through it
# (the scripts of tests/e2e/cloud/), and a wrong password is refused; the password never shows
# in the app's output.
set -euo pipefail
app="$(realpath "$1")"; out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
lighttpd=/usr/sbin/lighttpd
fail() { echo "cloud_webdav: $*" >&2; exit 1; }
[[ -x "$lighttpd" ]] || fail "$lighttpd is missing (scripts/install-deps installs lighttpd)"
rm -rf "$out"; mkdir -p "$out/www"
listens() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=""
for try in $(seq 1 20); do
  candidate=$(( 20000 + (RANDOM % 20000) ))
  listens "$candidate" || { port=$candidate; break; }
done
[[ -n "$port" ]] || fail "no free port"
printf 'ana:Pa55-word-x\n' > "$out/users"
cat > "$out/lighttpd.conf" <<CONF
server.document-root = "$out/www"
server.port = $port
server.bind = "127.0.0.1"
server.errorlog = "$out/error.log"
server.modules = ("mod_webdav", "mod_auth", "mod_authn_file")
webdav.activate = "enable"
webdav.is-readonly = "disable"
auth.backend = "plain"
auth.backend.plain.userfile = "$out/users"
auth.require = ("/" => ("method" => "basic", "realm" => "cloud", "require" => "valid-user"))
CONF
"$lighttpd" -D -f "$out/lighttpd.conf" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do listens "$port" && break; sleep 0.05; done
listens "$port" || fail "lighttpd did not start"
printf 'ana\nPa55-word-x\n' > "$out/credentials"; chmod 600 "$out/credentials"
printf 'ana\nwrong\n' > "$out/wrong"; chmod 600 "$out/wrong"
run() {
  local device="$1" script="$2" credentials="$3"
  mkdir -p "$out/$device"
  (cd "$out/$device" && XDG_DATA_HOME="$out/$device/xdg-data" XDG_CACHE_HOME="$out/$device/xdg-cache" \
    SDL_AUDIODRIVER=dummy "$app" --headless --data-dir "$out/$device/data" --cache-dir "$out/$device/cache" \
    --pictures-dir "$out/$device/pictures" --now "2026-12-23 09:00:00" --seed 1 \
    --cloud-url "http://127.0.0.1:$port/mimbrel-cloud.json" --cloud-credentials "$credentials" \
    --script "$here/cloud/$script") > "$out/$device.log" 2>&1 || { cat "$out/$device.log" >&2; fail "$script failed"; }
  if grep -q "Pa55-word-x" "$out/$device.log"; then fail "the password shows in the output of $script"; fi
}
run a device_a_save.mbs "$out/credentials"
[[ -s "$out/www/mimbrel-cloud.json" ]] || fail "no copy on the server"
run b device_b_load.mbs "$out/credentials"
cp "$out/www/mimbrel-cloud.json" "$out/copy.saved"
run c wrong_password.mbs "$out/wrong"
cmp -s "$out/www/mimbrel-cloud.json" "$out/copy.saved" || fail "a refused device changed the copy"
