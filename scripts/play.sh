#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from the build directory, which holds data/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(bash "$root/scripts/build.sh" | tail -n 1)
cd "$build_dir"
exec ./vordane
