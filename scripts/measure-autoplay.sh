#!/usr/bin/env bash
# Measures what a windowed autoplayed match costs: the built-in player plays a whole match from
# the menu in a window (paced to the display, as a player sees it), and the script prints, per
# run, the process's CPU time (all its threads) against the wall-clock time and the frames drawn:
# the share of one core and the CPU milliseconds per frame.
#
# Usage: scripts/measure-autoplay.sh [QUINBO] [RUNS] [PLAYERS]
#   QUINBO   the binary to measure (default: build/release/quinbo)
#   RUNS     how many matches, seeds 1, 2, ... (default: 3)
#   PLAYERS  players in the match (default: 1)
# Without a DISPLAY it starts its own Xvfb. Sound goes to SDL's dummy driver unless
# SDL_AUDIODRIVER says otherwise. On a shared machine the core share moves with the load; the
# milliseconds per frame move less.
set -euo pipefail

cd "$(dirname "$0")/.."
QUINBO=${1:-build/release/quinbo}
RUNS=${2:-3}
PLAYERS=${3:-1}

if [[ ! -x "$QUINBO" ]]; then
    echo "measure-autoplay: no binary at $QUINBO (build it, or pass its path)" >&2
    exit 2
fi
if [[ ! -x /usr/bin/time ]]; then
    echo "measure-autoplay: no /usr/bin/time (apt-get install time)" >&2
    exit 2
fi

WORK=$(mktemp -d)
XVFB_PID=""
cleanup() {
    if [[ -n "$XVFB_PID" ]]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# shellcheck source=scripts/own-display.sh
source scripts/own-display.sh
own_display measure-autoplay "$WORK/xvfb.log"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

echo "quinbo: $QUINBO, display $DISPLAY, audio driver $SDL_AUDIODRIVER, $PLAYERS player(s)"
echo "load average at the start: $(cut -d ' ' -f 1-3 /proc/loadavg)"
for seed in $(seq "$RUNS"); do
    rm -f "$WORK/match.sqlite"
    /usr/bin/time -f "%e %U %S" -o "$WORK/time.txt" "$QUINBO" --autoplay --scene 1 \
        --seed "$seed" --set "nbPlayers=$PLAYERS" --prefs "$WORK/match.sqlite" \
        --dump-state "$WORK/match.json" > "$WORK/run.log" 2>&1 || {
        echo "measure-autoplay: seed $seed failed:" >&2
        cat "$WORK/run.log" >&2
        exit 1
    }
    frames=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["frame"])' \
        "$WORK/match.json")
    read -r wall user system < "$WORK/time.txt"
    awk -v seed="$seed" -v wall="$wall" -v cpu="$user" -v sys="$system" \
        -v frames="$frames" -v load="$(cut -d ' ' -f 1 /proc/loadavg)" \
        'BEGIN { cpu += sys; printf "seed %d: %5.1f s wall, %6.1f s CPU, %6d frames: %6.1f %% of one core, %5.2f ms CPU a frame (load %s)\n",
                 seed, wall, cpu, frames, 100 * cpu / wall, 1000 * cpu / frames, load }'
done
