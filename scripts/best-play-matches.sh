#!/usr/bin/env bash
# Plays one-player matches headless on real physics, each autoplayed with best play's moves (seeds
# 1 to N, default 200), in parallel processes, and prints the mean final total with its standard
# error beside the engine's expected total for a solitaire game. docs/PERFORMANCE.md records the
# figures of the last run.
#   bash scripts/best-play-matches.sh [matches] [path/to/quinbo] [parallel processes]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

matches="${1:-200}"
quinbo=$(realpath "${2:-build/release/quinbo}")
parallel="${3:-4}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy

# The table is made (or read) once before the matches share it.
"$quinbo" --expected-score > "$work/expected.txt"

# Each match on a store of its own; its dump holds the final total.
play() {
  local seed=$1
  "$quinbo" --headless --scene 2 --seed "$seed" --autoplay --set nbPlayers=1 \
    --prefs "$work/prefs-$seed.sqlite" --dump-state "$work/match-$seed.json" 2>/dev/null
}
export -f play
export quinbo work
seq 1 "$matches" | xargs -P "$parallel" -I{} bash -c 'play {}'

python3 - "$work" "$matches" <<'PYTHON'
import json, math, pathlib, sys
work, matches = pathlib.Path(sys.argv[1]), int(sys.argv[2])
totals = []
for seed in range(1, matches + 1):
    dump = json.loads((work / f"match-{seed}.json").read_text())
    if dump["match"] is None or dump["match"]["turnCount"] != 14:
        sys.exit(f"match {seed} did not end")
    if dump["givenAway"][0] != 0:
        sys.exit(f"match {seed}: the engine's own banks gave away {dump['givenAway'][0]}")
    totals.append(dump["match"]["totals"][0])
mean = sum(totals) / len(totals)
sd = math.sqrt(sum((t - mean) ** 2 for t in totals) / (len(totals) - 1))
expected = float((work / "expected.txt").read_text().split()[0])
print(f"matches: {len(totals)} (seeds 1 to {matches})")
print(f"mean final total: {mean:.2f}, standard deviation {sd:.2f}, standard error {sd / math.sqrt(len(totals)):.2f}")
print(f"lowest {min(totals)}, highest {max(totals)}")
print(f"engine's expected total: {expected:.10f}; difference {mean - expected:+.2f} "
      f"({(mean - expected) / (sd / math.sqrt(len(totals))):+.2f} standard errors)")
PYTHON
