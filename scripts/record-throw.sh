#!/usr/bin/env bash
# Records the first throw of a match as the player hears it, through SDL's disk audio driver (what
# the mixer plays, in real time, offscreen), into docs/throw.wav and its spectrogram
# docs/throw-frequencies.png. The music is off, so that only the dice are heard.
#   bash scripts/record-throw.sh [path/to/quinbo]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

quinbo=$(realpath "${1:-build/release/quinbo}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/throw.raw" \
  "$quinbo" --scene 2 --seed 3 --window 540x960 --prefs "$work/prefs.sqlite" --set SfxOn=1 \
  --set MusicOn=0 --set VibrateOn=0 --script docs/scripts/throw.qscript 2>/dev/null
python3 scripts/throw_recording.py "$work/throw.raw" docs/throw.wav docs/throw-frequencies.png
