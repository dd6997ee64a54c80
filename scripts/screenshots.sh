#!/usr/bin/env bash
# Makes the README's screenshots from the real game, headless, with a fixed seed:
#   bash scripts/screenshots.sh [path/to/quinbo]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

quinbo=${1:-build/release/quinbo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for size in 540x960 1080x1920; do
  (cd "$work" && "$OLDPWD/$quinbo" --headless --window "$size" --scene 2 --seed 3 \
      --prefs "$work/prefs.sqlite" --set VibrateOn=0 --set nbPlayers=2 \
      --script "$OLDPWD/docs/scripts/match.qscript")
  mv "$work/match.png" "docs/match-$size.png"
done
echo "screenshots: docs/match-540x960.png docs/match-1080x1920.png"
