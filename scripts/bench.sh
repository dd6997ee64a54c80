#!/usr/bin/env bash
# Builds the Release tree and runs every benchmark, then the whole-process figures: start-up to
# the first splash frame beside a bare SDL window with a GLES context (warm, with Mesa's shader
# cache cold, and the first start after an install), peak resident memory of an
# autoplayed four-player match beside the same bare window, and the wall time of a headless
# autoplayed match against its game time. The figures go to build/bench/results/ and a summary is
# printed at the end; docs/PERFORMANCE.md is the table they fill.
#   bash scripts/bench.sh [runs of each whole-process figure, default 15]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=${1:-15}
build=build/bench
results="$build/results"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quinbo bench_BareWindow bench_Scoring bench_Physics \
  bench_FrameCost bench_Rendering bench_SkinPainting bench_TextLayout bench_Strategy
mkdir -p "$results"

# No display and no sound card needed; the GL driver is Mesa's, in software where no GPU is.
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
quinbo="$PWD/$build/quinbo"
bare="$PWD/$build/bench/bench_BareWindow"

for name in Scoring Physics FrameCost Rendering SkinPainting TextLayout Strategy; do
  echo "bench: $name"
  "$build/bench/bench_$name" --benchmark_out="$results/bench_$name.json" \
    --benchmark_out_format=json --benchmark_counters_tabular=true 2>/dev/null
done

# Milliseconds of wall time that the command takes, from fork to exit.
wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

# Start-up: a windowed run (offscreen) draws and presents its first frame, then quits; the bare
# window does the same with a cleared frame. Turn by turn, so that both see the same machine.
# first_frame_ms PROGRAM ARGS...: from just before the program starts to the first frame it has
# shown (the stamp that it writes once the GL has finished that frame), then waits for its exit.
first_frame_ms() {
  local start stamp
  rm -f "$work/stamp"
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  stamp=$(cat "$work/stamp")
  echo $(((stamp - start) / 1000000))
}

echo "bench: start-up ($runs runs each, warm and cold)"
: >"$results/startup.txt"
: >"$results/startup-exit.txt"
: >"$results/startup-cold.txt"
: >"$results/startup-first.txt"
# The store and the caches beside it (painted art, program binaries) are made by a run before
# the timed ones, as a player's earlier start made them.
"$quinbo" --frames 1 --seed 1 --prefs "$work/startup.sqlite" >/dev/null 2>&1
for run in $(seq "$runs"); do
  echo "bare $(first_frame_ms "$bare" 1 "$work/stamp")" >>"$results/startup.txt"
  echo "quinbo $(first_frame_ms "$quinbo" --frames 1 --seed 1 --prefs "$work/startup.sqlite" \
    --first-frame-stamp "$work/stamp")" >>"$results/startup.txt"
  # The same runs timed to their exit, which adds the GL context's teardown.
  echo "bare $(wall_ms "$bare" 1)" >>"$results/startup-exit.txt"
  echo "quinbo $(wall_ms "$quinbo" --frames 1 --seed 1 --prefs "$work/startup.sqlite")" \
    >>"$results/startup-exit.txt"
  # Cold: Mesa's shader cache empty, as the first start after a driver update finds it; each
  # program gets one of its own.
  mkdir -p "$work/mesa-$run-bare" "$work/mesa-$run-quinbo" "$work/first-$run"
  echo "bare $(first_frame_ms env MESA_SHADER_CACHE_DIR="$work/mesa-$run-bare" "$bare" 1 \
    "$work/stamp")" >>"$results/startup-cold.txt"
  echo "quinbo $(first_frame_ms env MESA_SHADER_CACHE_DIR="$work/mesa-$run-quinbo" "$quinbo" \
    --frames 1 --seed 1 --prefs "$work/startup.sqlite" --first-frame-stamp "$work/stamp")" \
    >>"$results/startup-cold.txt"
  # The very first start after an install: no store, no painted art, no shader cache.
  rm -rf "$work/mesa-$run-quinbo" && mkdir "$work/mesa-$run-quinbo" "$work/mesa-$run-bare-first"
  echo "bare $(first_frame_ms env MESA_SHADER_CACHE_DIR="$work/mesa-$run-bare-first" "$bare" 1 \
    "$work/stamp")" >>"$results/startup-first.txt"
  echo "quinbo $(first_frame_ms env MESA_SHADER_CACHE_DIR="$work/mesa-$run-quinbo" "$quinbo" \
    --frames 1 --seed 1 --prefs "$work/first-$run/prefs.sqlite" \
    --first-frame-stamp "$work/stamp")" >>"$results/startup-first.txt"
done

# Peak memory: a whole match of four players, played headless by the built-in player, with one
# frame drawn at the end so that every GL resource of the game scene is made.
echo "bench: memory and headless match"
/usr/bin/time -f "%M" -o "$results/bare.rss" "$bare" 1 >/dev/null 2>&1
(cd "$work" && /usr/bin/time -f "%M" -o "$OLDPWD/$results/match.rss" "$quinbo" --headless \
  --autoplay --seed 1 --set nbPlayers=4 --prefs "$work/rss.sqlite" --screenshot end.png \
  >/dev/null 2>&1)

# Wall time of a headless match against its game time (frames of 1/60 s), three seeds.
: >"$results/match.txt"
for seed in 1 2 3; do
  rm -f "$work/match.sqlite"
  ms=$(wall_ms "$quinbo" --headless --autoplay --seed "$seed" --set nbPlayers=4 \
    --prefs "$work/match.sqlite" --dump-state "$work/match-$seed.json")
  echo "$seed $ms $(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["time"])' \
    "$work/match-$seed.json")" >>"$results/match.txt"
done

python3 - "$results" <<'EOF'
import json, statistics, sys
from pathlib import Path

results = Path(sys.argv[1])

def bench(name):
    return {b["name"]: b for b in json.loads((results / f"bench_{name}.json").read_text())["benchmarks"]}

def line(figure, budget, measured):
    print(f"  {figure:<58} {budget:<22} {measured}")

print("\nsummary (figure, budget, measured):")
scoring = bench("Scoring")
for name, b in scoring.items():
    line(name, "-", f'{b["real_time"]:.2f} {b["time_unit"]}')
physics = next(iter(bench("Physics").values()))
line("throw settles, mean", "<= 2.5 s", f'{physics["settle_mean_s"]:.2f} s')
line("throw settles, 95th percentile", "<= 3.0 s", f'{physics["settle_p95_s"]:.2f} s')
line("dice asleep tilted > 5 degrees", "-", f'{physics["tilted_sleeps"]:.0f} of {physics["sleeps"]:.0f}')
line("dice read tilted > 5 degrees", "-", f'{physics["tilted_reads"]:.0f} of {physics["reads"]:.0f}')
line("physics step (ours / bare Bullet)", "ratio <= 1.5",
     f'{physics["step_us"]:.1f} us / {physics["bare_step_us"]:.1f} us = {physics["layer_ratio"]:.2f}')
line("physics per throw", "-", f'{physics["throw_us"] / 1000:.2f} ms')
frame = next(iter(bench("FrameCost").values()))
for phase in ("roll", "travel", "rest"):
    budget = "median <= 0.2 ms" if phase == "roll" else "-"
    line(f"game frame without drawing, {phase}", budget,
         f'median {frame[phase + "_median_us"]:.0f} us, p99 {frame[phase + "_p99_us"]:.0f} us')
for name, b in bench("Rendering").items():
    if "draw_calls" in b:
        line(name.replace("/min_time:1.000", ""), "-",
             f'renderer {b["renderer_cpu_ms"]:.2f} ms, main thread cpu {b["cpu_time"]:.2f} ms, '
             f'{b["draw_calls"]:.0f} draw calls')
    else:
        line(name, "<= 100 ms", f'{b["real_time"]:.1f} ms over {b["frames"]:.0f} frames')

for name, b in bench("TextLayout").items():
    line(name, "-", f'{b["real_time"]:.2f} {b["time_unit"]}')

for name, b in bench("SkinPainting").items():
    label = f' ({b["label"]})' if b.get("label") else ""
    line(name.replace("/process_time/real_time", "") + label, "-",
         f'{b["real_time"]:.1f} {b["time_unit"]} wall, {b["cpu_time"]:.1f} {b["time_unit"]} cpu')

strategy = bench("Strategy")
for name, b in strategy.items():
    if "states" in b:
        line(f'best-play table, {b["compute_threads"]:.0f} thread(s)', "<= 2 s on one core",
             f'{b["real_time"] / 1000:.2f} s, {b["states"]:.0f} states, expected {b["expected_total"]:.4f}')
        if b["compute_threads"] == 1:
            line("best-play table memory (values; resident growth) and bytes", "<= 16 MB each",
                 f'{b["values_mib"]:.1f} MiB; {b["resident_growth_mib"]:.1f} MiB; '
                 f'{b["bytes_mib"]:.1f} MiB')
    elif name.startswith("BM_StrategyTableFromBytes"):
        line("best-play table read back from its bytes", "-", f'{b["real_time"]:.1f} ms')
    elif name.startswith("BM_StrategyAnswer"):
        line("best-play answer to one position (mean; p99; slowest)", "<= 1 ms",
             f'{b["real_time"]:.1f} us; {b["p99_us"]:.0f} us; {b["slowest_us"]:.0f} us')
    elif name.startswith("BM_StrategySimulatedGames"):
        line("100,000 simulated games: mean vs expected", "within its standard error or so",
             f'{b["mean_total"]:.3f} vs {b["expected_total"]:.4f}, SE {b["standard_error"]:.3f}, '
             f'{b["errors_off"]:.2f} SE off')
    elif name.startswith("BM_ComputerLevelGames"):
        line(f'100,000 simulated games of a computer seat, {b["label"]}', "Easy + 20 <= Good <= Expert - 15",
             f'{b["mean_total"]:.3f}, SE {b["standard_error"]:.3f}, '
             f'{b["errors_off"]:.2f} SE off the expected {b["expected_total"]:.4f}')

def medians(file):
    startup = {"bare": [], "quinbo": []}
    for row in (results / file).read_text().split("\n"):
        if row:
            who, ms = row.split()
            startup[who].append(int(ms))
    return statistics.median(startup["bare"]), statistics.median(startup["quinbo"])

for file, figure, budget in (
        ("startup.txt", "start-up to first splash frame, warm (median)", "<= 2x bare warm"),
        ("startup-cold.txt", "... Mesa's shader cache cold (median)", "<= 3x bare cold"),
        ("startup-first.txt", "... first start after install (median)", "-"),
        ("startup-exit.txt", "start-up to exit after that frame (median)", "-")):
    bare_ms, quinbo_ms = medians(file)
    line(figure, budget,
         f"{quinbo_ms:.0f} ms; bare window {bare_ms:.0f} ms; ratio {quinbo_ms / bare_ms:.1f}")
bare_kb = int((results / "bare.rss").read_text().split()[-1])
match_kb = int((results / "match.rss").read_text().split()[-1])
line("peak RSS, four-player match", "<= bare + 30 MB",
     f"{match_kb / 1024:.0f} MB; bare window {bare_kb / 1024:.0f} MB; above {(match_kb - bare_kb) / 1024:.0f} MB")
for row in (results / "match.txt").read_text().split("\n"):
    if row:
        seed, ms, game = row.split()
        line(f"headless four-player match, seed {seed}", ">= 200x real time",
             f"{int(ms) / 1000:.2f} s wall, {float(game):.0f} s game, {float(game) * 1000 / int(ms):.0f}x")
EOF
