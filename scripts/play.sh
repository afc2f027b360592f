#!/usr/bin/env bash
# Installs what the game needs and is missing, builds the game alone (with its data) and starts it from the build
# directory, which holds data/. The tests and their tools are left to scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(bash "$root/scripts/build.sh" --game | tail -n 1)
cd "$build_dir"
exec ./vordane
