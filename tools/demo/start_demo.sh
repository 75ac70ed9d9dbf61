#!/usr/bin/env bash
# Starts the player against the local demo provider: a small catalogue with short test media,
# and a preloaded playlist, so everything can be tried without a provider account. The demo keeps
# its own preferences in build/demo-config (ORBIT_DEMO_CONFIG chooses another folder); arguments
# go to the player.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build
media=$build/demo-media
config=${ORBIT_DEMO_CONFIG:-$build/demo-config}
tools/provider_emulator/make_media.sh "$media"

fifo=$(mktemp -u)
mkfifo "$fifo"
exec 4<>"$fifo"   # kept open: the provider stops when the demo ends and this closes
rm -f "$fifo"
/usr/bin/python3 tools/provider_emulator/provider_emulator.py --live 120 --vod 80 --series 24 \
  --media-dir "$media" --lifetime 86400 <&4 >"$build/demo-provider.out" &
provider=$!
trap 'kill "$provider" 2>/dev/null || true' EXIT
for _ in $(seq 100); do grep -q '^PORT ' "$build/demo-provider.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^PORT //p' "$build/demo-provider.out")
[ -n "$port" ] || { echo "[demo] the demo provider did not start" >&2; exit 1; }

/usr/bin/python3 tools/demo/demo_preferences.py "$config" "http://127.0.0.1:$port"
echo "[demo] provider at http://127.0.0.1:$port (user demo, password demo123)"
ORBIT_CONFIG_DIR=$config build/bundle/orbit_iptv "$@"
