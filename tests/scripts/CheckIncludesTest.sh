#!/usr/bin/env bash
# The include check passes on the tree as it is and fails on a scratch tree with one upward include, one
# sideways include inside engine/ and one SDL header outside platform/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/scripts/check-includes.sh
bash "$check" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/engine/util" "$scratch/engine/camera" "$scratch/combat"
cp "$root/CMakeLists.txt" "$scratch/"
cp "$root/engine/CMakeLists.txt" "$scratch/engine/"
printf '#include "engine/util/SplitString.h"\n#include "platform/math/Matrix.h"\n' >"$scratch/engine/camera/Fine.cpp"
printf '#include "combat/Object.h"\n' >"$scratch/engine/util/Up.cpp"
printf '#include "engine/camera/Camera.h"\n' >"$scratch/engine/util/Sideways.cpp"
printf '#include <SDL.h>\n' >"$scratch/combat/Sdl.cpp"

expect_failure() {
    if output=$(VORDANE_SOURCE_ROOT=$scratch bash "$check" "$1" 2>&1); then
        echo "check-includes accepted $1: $output"
        exit 1
    fi
}
VORDANE_SOURCE_ROOT=$scratch bash "$check" engine/camera/Fine.cpp >/dev/null
expect_failure engine/util/Up.cpp
expect_failure engine/util/Sideways.cpp
expect_failure combat/Sdl.cpp
echo "check-includes: the tree passes and the three faults are caught"
