#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test through CTest.
# Extra arguments go to ctest, e.g.  scripts/test.sh -R storage  or  scripts/test.sh -L unit
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_TYPE=${BUILD_TYPE:-Release} scripts/build.sh
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"
