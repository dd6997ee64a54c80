#!/usr/bin/env bash
# Head to head on real physics: autoplayed headless two-seat matches of computer levels against
# each other (Easy against Good, Easy against Expert, Good against Expert), each pairing with the
# seats swapped every other match so that playing first favours neither, seeded 1 to N. Prints
# each pairing's wins, draws and win rates (with the standard error of the rate).
#   bash scripts/computer-matches.sh [path/to/quinbo] [matches per pairing, default 200] [jobs, default 4]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

quinbo=$(realpath "${1:-build/release/quinbo}")
matches=${2:-200}
jobs=${3:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# One match: pairing A B (levels 0 Easy, 1 Good, 2 Expert) and seed; the lower level sits first
# on odd seeds. Writes "A B seed first-level second-level first-total second-total".
play() {
  local a=$1 b=$2 seed=$3 first second
  if ((seed % 2)); then first=$a second=$b; else first=$b second=$a; fi
  local dir="$work/$a-$b-$seed"
  mkdir -p "$dir"
  (cd "$dir" && "$quinbo" --headless --scene 2 --seed "$seed" --autoplay --prefs prefs.sqlite \
      --dump-state state.json --set nbPlayers=2 --set PlayerOneKind=1 --set PlayerTwoKind=1 \
      --set "PlayerOneLevel=$first" --set "PlayerTwoLevel=$second" >/dev/null 2>&1) || true
  python3 - "$dir/state.json" "$a" "$b" "$seed" "$first" "$second" <<'PY'
import json, sys
path, a, b, seed, first, second = sys.argv[1:]
try:
    match = json.load(open(path))["match"]
    done = match["turnCount"] == 14
    totals = match["totals"]
except (OSError, ValueError, KeyError):
    done, totals = False, [0, 0]
print(a, b, seed, first, second, totals[0], totals[1], int(done))
PY
  rm -rf "$dir"
}
export -f play
export quinbo work

for pairing in "0 1" "0 2" "1 2"; do
  for seed in $(seq 1 "$matches"); do
    echo "$pairing $seed"
  done
done | xargs -P "$jobs" -L 1 bash -c 'play "$@"' _ >"$work/results.txt"

python3 - "$work/results.txt" <<'PY'
import math, sys
names = {"0": "Easy", "1": "Good", "2": "Expert"}
rows = [line.split() for line in open(sys.argv[1]) if line.strip()]
print("| pairing | matches finished | wins (lower level) | wins (higher) | draws | higher level's win rate | mean totals (lower, higher) |")
print("| --- | --- | --- | --- | --- | --- | --- |")
for a, b in (("0", "1"), ("0", "2"), ("1", "2")):
    mine = [r for r in rows if r[0] == a and r[1] == b]
    done = [r for r in mine if r[7] == "1"]
    low = high = draw = 0
    low_sum = high_sum = 0
    for _, _, _, first, second, t1, t2, _ in done:
        by_level = {first: int(t1), second: int(t2)}
        low_sum += by_level[a]
        high_sum += by_level[b]
        if by_level[a] > by_level[b]:
            low += 1
        elif by_level[b] > by_level[a]:
            high += 1
        else:
            draw += 1
    n = len(done)
    rate = (high + draw / 2) / n if n else 0.0
    error = math.sqrt(rate * (1 - rate) / n) if n else 0.0
    print(f"| {names[a]} v {names[b]} | {n} of {len(mine)} | {low} | {high} | {draw} | "
          f"{100 * rate:.1f} % ± {100 * error:.1f} | {low_sum / max(n, 1):.1f}, {high_sum / max(n, 1):.1f} |")
PY
