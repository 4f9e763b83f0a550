#!/usr/bin/env bash
# Installs the Debian packages that building and testing need; does nothing when they are all there.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libgtest-dev liblua5.4-dev lua5.4 libncurses-dev tmux
          libsdl2-dev libfreetype-dev xfonts-base xvfb imagemagick x11-utils xdotool libxml2-utils)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
