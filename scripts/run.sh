#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts the player. Arguments go to the program.
#   scripts/run.sh            the player with your own preferences
#   scripts/run.sh --demo     the player against the local demo provider
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_TYPE=Release scripts/build.sh >/dev/null

args=()
for a in "$@"; do
  if [ "$a" = "--demo" ]; then
    if [ -x tools/demo/start_demo.sh ]; then
      exec tools/demo/start_demo.sh "${args[@]}"
    fi
    echo "[run] the demo provider is not part of this build yet; starting the player alone" >&2
    continue
  fi
  args+=("$a")
done
exec build/bundle/orbit_iptv "${args[@]}"
