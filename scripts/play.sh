#!/usr/bin/env bash
# Sets up, builds the game and runs it. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYRE_TESTS=OFF >/dev/null
cmake --build "$root/build"
exec "$root/build/vyre" --lib "$root/lib" "$@"
