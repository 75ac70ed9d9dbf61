#!/usr/bin/env bash
# Installs from Debian's packages everything OrbitPlayer needs to build, run and test.
# Idempotent: quiet when everything is present; refreshes the package lists only when
# something is missing. With --bench, also the peer programs the benchmarks compare with.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # Qt 6: widgets-free Quick stack, network, websockets, tests
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  qt6-declarative-dev qt6-declarative-dev-tools qt6-websockets-dev qt6-5compat-dev
  # QML modules the views import (not pulled in by the -dev packages)
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qt5compat-graphicaleffects qml6-module-qttest
  # coroutines, video, JSON
  qcoro-qt6-dev libmpv-dev libsimdjson-dev nlohmann-json3-dev
  # test media, headless display with OpenGL through Mesa, screenshots (x11grab)
  ffmpeg xvfb xauth libgl1-mesa-dri libegl-mesa0
  # bundled icon font
  fonts-material-design-icons-iconfont
  # test stand-ins: the provider (Python) and the backend (Python over a throwaway PostgreSQL)
  python3 postgresql-15 python3-psycopg2 python3-websockets
  # the Windows host: cross-compiled, then run under Wine
  g++-mingw-w64-x86-64-posix wine64
)

if [ "${1:-}" = "--bench" ]; then
  # the mpv command line, next to which the channel switch is measured
  packages+=(mpv)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "[setup] installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
