#!/usr/bin/env bash
# The game and the frame benchmark started the way a user starts them, not from the build directory and not
# always with a display: each run must end at once with a non-zero exit code and say why on stderr, or find
# its data/ beside the program.
#   StartupTest.sh VORDANE [FRAMEBENCH]
set -euo pipefail
game=$(realpath "$1")
framebench=${2:+$(realpath "$2")}
build_dir=$(dirname "$game")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/empty" "$scratch/copy" "$scratch/runtime"
# A copy of the game in a folder without data/.
cp "$game" "$scratch/copy/vordane"

source "$(dirname "$0")/RunChecks.sh"

# No display at all: nothing to reach over X11 or Wayland, no driver named. (On a machine with a graphics card
# SDL would also try the console's own display, which a desktop session holds: it must not take that either.)
cd "$build_dir"
run no_display 1 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$scratch/runtime" \
    SDL_KMSDRM_REQUIRE_DRM_MASTER=1 "$game"
expect_in_errors no_display "no display could be reached"
expect_in_errors no_display "Direct3D初期化ミス"

# expect_only_own_lines NAME: every line on stderr is one of the game's own log lines.
expect_only_own_lines() {
    if grep -qv '^vordane \[' <<<"$errors"; then
        echo "$1: stderr holds lines that are not the game's own:"
        echo "$errors"
        exit 1
    fi
}
expect_only_own_lines no_display
# Nor a session's runtime folder (none, or one not given from the root, as over a plain remote shell or in a
# container): the Wayland library would complain of it, and only the game may speak.
run no_display_nor_runtime_folder 1 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
    SDL_KMSDRM_REQUIRE_DRM_MASTER=1 "$game"
expect_in_errors no_display_nor_runtime_folder "no display could be reached"
expect_only_own_lines no_display_nor_runtime_folder
run no_display_relative_runtime_folder 1 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    XDG_RUNTIME_DIR=runtime SDL_KMSDRM_REQUIRE_DRM_MASTER=1 "$game"
expect_in_errors no_display_relative_runtime_folder "no display could be reached"
expect_only_own_lines no_display_relative_runtime_folder

# The X11 driver asked for without a display, and a driver that does not exist.
run x11_without_display 1 env -u DISPLAY SDL_VIDEODRIVER=x11 "$game"
expect_in_errors x11_without_display "the video system could not start"
expect_in_errors x11_without_display "Direct3D初期化ミス"
run unknown_driver 1 env SDL_VIDEODRIVER=no-such-driver "$game"
expect_in_errors unknown_driver "no-such-driver"
expect_in_errors unknown_driver "Direct3D初期化ミス"

# From a folder without data/, the game finds the data/ beside it and goes on to its first question, which a
# headless run cannot answer.
cd "$scratch/empty"
run data_beside_the_game 1 env SDL_VIDEODRIVER=offscreen "$game"
expect_not_in_errors data_beside_the_game "data folder"
expect_in_errors data_beside_the_game "フルスクリーンにしますか？"

# data/ neither in the working directory nor beside the program.
run data_nowhere 1 env SDL_VIDEODRIVER=offscreen "$scratch/copy/vordane"
expect_in_errors data_nowhere "The game's data folder (data/) was not found in the working directory $scratch/empty"
expect_in_errors data_nowhere "$scratch/copy"

# The frame benchmark, headless and without data/, stops at the effect-error box instead of waiting on it.
if [ -n "$framebench" ]; then
    run framebench_without_data 1 env SDL_VIDEODRIVER=offscreen "$framebench"
    expect_in_errors framebench_without_data "data/Shader/ShockBlur.fx"
fi
echo "start-up: every run ended at once with the reason, and data/ was found beside the game"
