#!/usr/bin/env bash
# Measures what a windowed quinbo left alone costs: the CPU share of one core that the process
# (all its threads) uses over a stretch of wall-clock time, read from /proc/<pid>/stat, on the
# menu (with full lives, then with the lives countdown ticking; the music plays in both) and on
# the game scene with the dice at rest after a throw.
#
# Usage: scripts/measure-idle.sh [QUINBO] [SECONDS]
#   QUINBO   the binary to measure (default: build/release/quinbo)
#   SECONDS  how long each case is measured (default: 60)
# Without a DISPLAY it starts its own Xvfb. The throw needs xdotool to click Roll; without it the
# game scene is measured as it opens (the dice at rest on their start spots). Sound goes to SDL's
# dummy driver unless SDL_AUDIODRIVER says otherwise, so the music is still decoded and mixed.
set -euo pipefail

cd "$(dirname "$0")/.."
QUINBO=${1:-build/release/quinbo}
SECONDS_MEASURED=${2:-60}
# Time for the scene to come in and come to rest before the count starts.
SETTLE_SECONDS=5
# The Roll button in the default 540x960 window.
ROLL_X=397
ROLL_Y=873

if [[ ! -x "$QUINBO" ]]; then
    echo "measure-idle: no binary at $QUINBO (build it, or pass its path)" >&2
    exit 2
fi

WORK=$(mktemp -d)
XVFB_PID=""
GAME_PID=""
cleanup() {
    if [[ -n "$GAME_PID" ]]; then kill "$GAME_PID" 2>/dev/null || true; fi
    if [[ -n "$XVFB_PID" ]]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# shellcheck source=scripts/own-display.sh
source scripts/own-display.sh
own_display measure-idle "$WORK/xvfb.log"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# utime + stime of the process, in clock ticks (the name in parentheses may hold spaces).
cpu_ticks() {
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# measure NAME ARGS...: starts the game with those arguments, lets it settle (running
# $BEFORE_COUNT once it is up, if set), then prints the share of one core used meanwhile.
measure() {
    local name=$1
    shift
    "$QUINBO" --prefs "$WORK/$name.sqlite" --seed 5 "$@" > "$WORK/$name.log" 2>&1 &
    GAME_PID=$!
    sleep 2
    if [[ -n "${BEFORE_COUNT:-}" ]]; then
        $BEFORE_COUNT
    fi
    sleep "$SETTLE_SECONDS"
    local ticks_per_second start end
    ticks_per_second=$(getconf CLK_TCK)
    start=$(cpu_ticks "$GAME_PID")
    sleep "$SECONDS_MEASURED"
    end=$(cpu_ticks "$GAME_PID")
    kill "$GAME_PID"
    wait "$GAME_PID" 2> /dev/null || true
    GAME_PID=""
    awk -v name="$name" -v ticks=$((end - start)) -v hz="$ticks_per_second" \
        -v seconds="$SECONDS_MEASURED" \
        'BEGIN { printf "%-28s %6.2f %% of one core over %d s\n", name, 100 * ticks / hz / seconds, seconds }'
}

click_roll() {
    local window
    window=$(xdotool search --sync --name '^Quinbo$' | head -n 1)
    xdotool mousemove --window "$window" "$ROLL_X" "$ROLL_Y" click 1
}

echo "quinbo: $QUINBO, display $DISPLAY, audio driver $SDL_AUDIODRIVER"
# A first run: two lives, so no countdown; only the music plays.
BEFORE_COUNT="" measure menu-lives-full --scene 1
# One life left, the next due in half an hour: the countdown ticks, and is drawn, every second.
DUE=$(date -d '+30 min' '+%m/%d/%Y %H:%M:%S')
BEFORE_COUNT="" measure menu-countdown --scene 1 --set nbLives=1 --set "SavedDate=$DUE"
if command -v xdotool > /dev/null; then
    BEFORE_COUNT=click_roll measure game-dice-thrown-at-rest --scene 2
else
    echo "(no xdotool: the game scene is measured before the first throw)"
    BEFORE_COUNT="" measure game-dice-at-start --scene 2
fi
