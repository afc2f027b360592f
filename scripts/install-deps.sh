#!/usr/bin/env bash
# Installs the Debian packages the game, its content generator and its tests need (the last line: the check of
# the real window under a virtual X display, scripts/check-window.sh).
# Idempotent: only missing packages are installed; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libopenal-dev libstb-dev
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic
  libgl1-mesa-dri libegl-mesa0 libgles-dev libegl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xdotool openbox x11-apps x11-utils netpbm
)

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
