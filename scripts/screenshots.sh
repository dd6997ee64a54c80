#!/usr/bin/env bash
# Makes the README's screenshots from the real game, headless, with a fixed seed: the splash, the
# menu room (its stations and the rules panel), a match, the hint, the win scene (alone, and
# ranked after a whole match), a match of four long names in other scripts, the names screen with
# computer seats and a computer's turn, each at 540x960 and 1080x1920, and the menu, the match and
# the hint in a 1280x720 landscape window too, into docs/<shot>-<size>.png. Rerun it whenever the
# looks change.
#   bash scripts/screenshots.sh [path/to/quinbo]
set -euo pipefail
shopt -s nullglob
cd "$(dirname "${BASH_SOURCE[0]}")/.."

quinbo=$(realpath "${1:-build/release/quinbo}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same two players in every scene, so that the pictures tell one story.
common=(--headless --seed 3 --set VibrateOn=0 --set nbPlayers=2 --set PlayerOneName=Alice
        --set PlayerTwoName=Ben --set HighScore=287)
made=()

portrait=(540x960 1080x1920)
wide=(1280x720)

# shoot SCRIPT SCENE [OPTION...]: plays docs/scripts/SCRIPT.qscript from that scene on a fresh
# store at each size of $sizes; every "screenshot NAME.png" of the script becomes
# docs/NAME-<size>.png.
shoot() {
  local script=$1 scene=$2
  shift 2
  for size in "${sizes[@]}"; do
    rm -f "$work"/*.png "$work/prefs.sqlite"
    (cd "$work" && "$quinbo" "${common[@]}" "$@" --window "$size" --scene "$scene" \
        --prefs "$work/prefs.sqlite" --script "$OLDPWD/docs/scripts/$script.qscript")
    local shots=("$work"/*.png)
    if ((${#shots[@]} == 0)); then
      echo "screenshots: docs/scripts/$script.qscript took no screenshot" >&2
      exit 1
    fi
    for shot in "${shots[@]}"; do
      local target="docs/$(basename "$shot" .png)-$size.png"
      mv "$shot" "$target"
      made+=("$target")
    done
  done
}

sizes=("${portrait[@]}")
shoot splash 0
shoot win 3 --set WinnerName=Alice --set WinnerScore=287
shoot names 2 --set nbPlayers=4 --set "PlayerOneName=Дмитрий Константинович" \
  --set "PlayerTwoName=欧阳娜娜李雷韩梅梅" --set "PlayerThreeName=عبد الرحمن الحسيني" \
  --set "PlayerFourName=Łukasz Wójcik 👍🎲"
# Computer seats: the names screen with a Good and an Expert computer beside Alice, and the
# Expert's turn in progress.
shoot seats 1 --set nbPlayers=3 --set PlayerTwoKind=1 --set PlayerTwoLevel=1 \
  --set PlayerThreeName=Hal --set PlayerThreeKind=1 --set PlayerThreeLevel=2
shoot computer-turn 2 --set PlayerOneName=Hal --set PlayerOneKind=1 --set PlayerOneLevel=2 \
  --set PlayerTwoName=Alice
# The built-in player plays a whole match from the menu, with best play's moves, for the ranked win
# scene; its total beats the high score set here.
shoot win-ranked 1 --autoplay --set HighScore=150
# The menu and the match lay themselves out for a wide window too.
sizes=("${portrait[@]}" "${wide[@]}")
shoot menu 1
shoot match 2
shoot hint 2 --set HintOn=1
printf 'screenshots: %s\n' "${made[@]}"
