#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its benchmarks need. Idempotent and quiet
# when everything is already there; uses sudo when not run as root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git clang-format
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libcli11-dev libsqlite3-dev sqlite3
    libstb-dev fonts-dejavu-core
    libsdl2-dev libgl-dev libgles-dev libegl-dev
    # Mesa's software rasteriser: the GL context of the offscreen runs and the golden-image tests (no X needed);
    # Xvfb only for playing in a real window without a display.
    libgl1-mesa-dri xvfb xauth
    libbullet-dev libimgui-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "install-deps: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
