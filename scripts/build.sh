#!/usr/bin/env bash
# Configures and builds the game, its tools and its tests into BUILD_DIR (default: build). Installs missing
# Debian packages first. VORDANE_WERROR=ON (as CI sets it) makes warnings errors.
#   --game      only the game and what it needs (its data included), with only the packages that needs; a new
#               build directory is configured without the tests and benchmarks, one made before keeps its own
#   --sanitize  AddressSanitizer and UndefinedBehaviorSanitizer, everything (default BUILD_DIR build-sanitize)
#   --tsan      ThreadSanitizer, only what the tests labelled "loading" run (default BUILD_DIR build-tsan)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=OFF
tsan=OFF
targets=()
deps=()
build_dir=${BUILD_DIR:-$root/build}
parts=(-DVORDANE_TESTS=ON -DVORDANE_BENCHMARKS=ON)
case "${1:-}" in
  --game)
    deps=(--game)
    targets=(--target vordane)
    parts=()
    [ -f "$build_dir/CMakeCache.txt" ] || parts=(-DVORDANE_TESTS=OFF -DVORDANE_BENCHMARKS=OFF)
    ;;
  --sanitize)
    sanitize=ON
    build_dir=${BUILD_DIR:-$root/build-sanitize}
    ;;
  --tsan)
    tsan=ON
    build_dir=${BUILD_DIR:-$root/build-tsan}
    targets=(--target loading_checks)
    ;;
  "") ;;
  *)
    echo "usage: build.sh [--game | --sanitize | --tsan]" >&2
    exit 2
    ;;
esac
bash "$root/scripts/install-deps.sh" "${deps[@]}" >&2
cmake -S "$root" -B "$build_dir" -G Ninja -DVORDANE_SANITIZE=$sanitize -DVORDANE_TSAN=$tsan \
  -DVORDANE_WERROR="${VORDANE_WERROR:-OFF}" "${parts[@]}" >&2
cmake --build "$build_dir" --parallel "${VORDANE_JOBS:-$(nproc)}" "${targets[@]}" >&2
echo "$build_dir"
