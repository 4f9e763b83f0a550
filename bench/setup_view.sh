#!/usr/bin/env bash
# Installs Debian's libtcod-dev for the view benchmark's peer anchor; does nothing when it is there.
# The benchmark builds and runs without it (then it compares against its own shadowcast only).
set -euo pipefail
if ! dpkg-query -W -f='${Status}' libtcod-dev 2>/dev/null | grep -q "install ok installed"; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends libtcod-dev
fi
