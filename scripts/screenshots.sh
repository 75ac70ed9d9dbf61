#!/usr/bin/env bash
# Starts the program under Xvfb (OpenGL through Mesa), against the demo provider, and writes a PNG per screen it can reach,
# wide (1280x720) and narrow (420x860), into build/screenshots/; and the Windows host's window under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_TYPE=${BUILD_TYPE:-Release} scripts/build.sh >/dev/null

out=build/screenshots
rm -rf "$out" && mkdir -p "$out"
work=$(mktemp -d)
cleanup() { [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# Xvfb picks a free display and tells us which.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"

mkdir -m 700 "$work/runtime"
# Against the demo provider, so the player has streams to show.
DISPLAY=$display XDG_RUNTIME_DIR="$work/runtime" ORBIT_DEMO_CONFIG="$work/config" \
  timeout 300 tools/demo/start_demo.sh --screenshots "$out"

# The Windows host under Wine with the stand-in engine (built when MinGW and Wine are present).
if [ -x build/windows-host/bundle/orbit_iptv.exe ]; then
  python3 tests/windows_host/test_host.py --bundle build/windows-host/bundle \
    --wine /usr/lib/wine/wine64 --windres x86_64-w64-mingw32-windres \
    --prefix build/windows-host/wineprefix --screenshot "$out/windows_host.png"
fi
ls -1 "$out"
