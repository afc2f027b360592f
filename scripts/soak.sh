#!/usr/bin/env bash
# The long soak: builds the AddressSanitizer build (scripts/build.sh --sanitize) and plays FRAMES frames
# (default 100000) of the whole game in it with seeded random input, sampling memory, GL objects and OpenAL
# objects every 1000 frames; fails on a sanitizer report or on growth after the first loop (scripts/soak-run.sh
# says what is checked and its bounds). The runner's output stays in the build directory as soak.out.
#   soak.sh [FRAMES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
frames=${1:-100000}
build_dir=$(bash "$root/scripts/build.sh" --sanitize)
cd "$build_dir"
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null} \
    bash "$root/scripts/soak-run.sh" "$build_dir/vordane-scenario" "$frames" "$build_dir/soak.out"
