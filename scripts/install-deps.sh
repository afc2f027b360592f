#!/usr/bin/env bash
# Installs the Debian packages the game and its content generators need to build and run, and, unless --game is
# given, those its tests need as well (the test toolchain, and the last line: the check of the real window under
# a virtual X display, scripts/check-window.sh).
#   install-deps.sh [--game]
# Idempotent: only missing packages are installed; uses sudo when not run as root.
set -euo pipefail

game_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libopenal-dev libstb-dev
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic
  libgl1-mesa-dri libegl-mesa0 libegl-dev
)
test_packages=(
  git libgles-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xdotool openbox x11-apps x11-utils netpbm
)

case "${1:-}" in
  --game) packages=("${game_packages[@]}") ;;
  "") packages=("${game_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: install-deps.sh [--game]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
