#!/usr/bin/env bash
# The include check passes on the tree as it is and fails on a scratch tree with one upward include, one
# sideways include inside engine/, one SDL header outside platform/ and one combat/ source outside combat/'s rooms.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/scripts/check-includes.sh
bash "$check" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/engine/util" "$scratch/engine/camera" "$scratch/combat/hud"
cp "$root/CMakeLists.txt" "$scratch/"
cp "$root/engine/CMakeLists.txt" "$scratch/engine/"
cp "$root/combat/CMakeLists.txt" "$scratch/combat/"
printf '#include "engine/util/SplitString.h"\n#include "platform/math/Matrix.h"\n' >"$scratch/engine/camera/Fine.cpp"
printf '#include "combat/vehicles/Object.h"\n' >"$scratch/engine/util/Up.cpp"
printf '#include "engine/camera/Camera.h"\n' >"$scratch/engine/util/Sideways.cpp"
printf '#include <SDL.h>\n' >"$scratch/combat/hud/Sdl.cpp"
printf '#include "combat/vehicles/Object.h"\n' >"$scratch/combat/Roomless.cpp"

expect_failure() {
    if output=$(VORDANE_SOURCE_ROOT=$scratch bash "$check" "$1" 2>&1); then
        echo "check-includes accepted $1: $output"
        exit 1
    fi
}
VORDANE_SOURCE_ROOT=$scratch bash "$check" engine/camera/Fine.cpp >/dev/null
printf '#include "combat/bullets/Bullet.h"\n' >"$scratch/combat/hud/Sideways.cpp"
VORDANE_SOURCE_ROOT=$scratch bash "$check" combat/hud/Sideways.cpp >/dev/null
expect_failure engine/util/Up.cpp
expect_failure engine/util/Sideways.cpp
expect_failure combat/hud/Sdl.cpp
expect_failure combat/Roomless.cpp
echo "check-includes: the tree passes, combat's rooms include each other and the four faults are caught"
