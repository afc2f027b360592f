#!/usr/bin/env bash
# The game installed the way a Linux game is: `cmake --install` into a fresh prefix puts the program in bin/
# and its data in share/vordane/data. Started from a folder without data/, the installed game finds that data
# and goes on to its first question, which a headless run cannot answer; so it does when the whole prefix has
# been moved elsewhere.
#   InstallTest.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build_dir=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/RunChecks.sh"
mkdir -p "$scratch/empty"

"$cmake" --install "$build_dir" --prefix "$scratch/prefix" >"$scratch/install.out"
for installed in bin/vordane share/vordane/data/txt share/vordane/data/Shader/ShockBlur.fx; do
    if [ ! -e "$scratch/prefix/$installed" ]; then
        echo "the install holds no $installed"
        exit 1
    fi
done
if [ -n "$(find "$scratch/prefix" -name '.*')" ]; then
    echo "the install holds the build's own marks: $(find "$scratch/prefix" -name '.*')"
    exit 1
fi

cd "$scratch/empty"
run installed 1 env SDL_VIDEODRIVER=offscreen "$scratch/prefix/bin/vordane"
expect_not_in_errors installed "data folder"
expect_in_errors installed "フルスクリーンにしますか？"

mv "$scratch/prefix" "$scratch/moved"
run installed_then_moved 1 env SDL_VIDEODRIVER=offscreen "$scratch/moved/bin/vordane"
expect_not_in_errors installed_then_moved "data folder"
expect_in_errors installed_then_moved "フルスクリーンにしますか？"
echo "install: the installed game found its data in its prefix, and again once the prefix had moved"
