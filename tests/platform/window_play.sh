#!/usr/bin/env bash
# Plays the real program in its window under a private Xvfb: the first key, one step east, the File
# menu opened and closed, a save and quit; keeps screenshots of the window before and after the step and
# with the menu open. The harness ends only what it started.
# Usage: window_play.sh PROGRAM LIB INI SAVEFILE SHOT_BEFORE SHOT_AFTER SHOT_MENU
set -euo pipefail
program=$1 lib=$2 ini=$3 savefile=$4 before=$5 after=$6 menu=$7
work=$(mktemp -d)
xvfb_pid= game_pid=
cleanup() {
    local status=$?
    # A failed or timed-out run says what the game printed, for the harness to show.
    [ "$status" -ne 0 ] && [ -f "$work/game.log" ] && { echo "$(date +%T) ended with $status"; tail -20 "$work/game.log"; }
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "$(date +%T) stopped from outside"; exit 1' INT TERM

# Xvfb picks a free display and writes its number to fd 9.
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset 9>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 500); do [ -s "$work/display" ] && break; sleep 0.02; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_AUDIODRIVER

SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$program" --frontend=window --lib "$lib" --ini "$ini" \
    "$savefile" >"$work/game.log" 2>&1 &
game_pid=$!
window=
echo "$(date +%T) display $DISPLAY"
for _ in $(seq 400); do
    window=$(timeout 10 xdotool search --name '^VyreNal$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
done
[ -n "$window" ] || { echo "no window appeared"; cat "$work/game.log"; exit 1; }

# shot FILE: waits until the window shows something new (at most about 10 s), then keeps it as FILE.
last="$work/none.rgb"
shot() {
    for _ in $(seq 50); do
        sleep 0.2
        timeout 20 import -window "$window" -depth 8 "rgb:$work/now.rgb" 2>/dev/null || continue
        [ -f "$last" ] && cmp -s "$work/now.rgb" "$last" && continue
        break
    done
    cp "$work/now.rgb" "$work/$(basename "$1").rgb"
    last="$work/$(basename "$1").rgb"
    timeout 20 import -window "$window" "$1"
    echo "$(date +%T) kept $(basename "$1")"
}
# Every X client call has a bound: on a loaded machine none may hang the run.
keys() {
    timeout 10 xdotool windowfocus "$window" 2>/dev/null || true
    timeout 20 xdotool key --delay 80 "$@"
}

shot "$work/news.png"
keys space            # past "[Press any key to proceed]"
shot "$before"
keys 6                # a step east
shot "$after"
keys alt+f            # the File menu drawn over the map
shot "$menu"
keys Escape
keys ctrl+x Escape Escape
for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$game_pid" 2>/dev/null; then
    echo "the game did not end after Ctrl-X"
    cat "$work/game.log"
    exit 1
fi
status=0
wait "$game_pid" || status=$?
game_pid=
echo "exit status: $status"
cat "$work/game.log"
exit "$status"
