#!/usr/bin/env bash
# Configures and builds the game, its tools and its tests into BUILD_DIR (default: build, or build-sanitize with
# --sanitize). Installs missing Debian packages first. VORDANE_WERROR=ON (as CI sets it) makes warnings errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=OFF
build_dir=${BUILD_DIR:-$root/build}
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=ON
  build_dir=${BUILD_DIR:-$root/build-sanitize}
fi
bash "$root/scripts/install-deps.sh" >&2
cmake -S "$root" -B "$build_dir" -G Ninja -DVORDANE_SANITIZE=$sanitize -DVORDANE_WERROR="${VORDANE_WERROR:-OFF}" >&2
cmake --build "$build_dir" --parallel "$(nproc)" >&2
echo "$build_dir"
