#!/usr/bin/env bash
# Runs the reliability programs at full size, outside the test suite (which runs a slice of
# each): the hostile stores, command lines and clocks five times over, a million frames of the
# random player, a thousand matches in one process, a hundred thousand throws. Takes a Release build folder (default build/release), built beforehand.
# The figures go to standard output; docs/RELIABILITY.md records those of the last run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build="${1:-build/release}"

export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy

cmake --build "${build}" --target tests_fuzz tests_longplay tests_reliability tests_store

# The attacks on the store, the command line and the clock, and six games on one store, five
# times over.
ctest --test-dir "${build}" -R 'HostileStore|HostilePaths|HostileCommandLine|SharedStore|LivesClock|SqliteStore' \
  --repeat until-fail:5 -j8 --output-on-failure | grep -E 'tests passed|Failed|Failure' || true
# Eight seeds of 125,000 frames, side by side.
QUINBO_FUZZ_FRAMES=125000 ctest --test-dir "${build}" -R 'Fuzz/RandomPlay' -j8 -V |
  grep -E '^[0-9]+: (seed|.*Failure|.*frame [0-9]+,)|tests passed|Failed' || true
# Ten shards of 10,000 throws, side by side.
QUINBO_THROWS_PER_SHARD=10000 ctest --test-dir "${build}" -R 'Physics/PhysicsThrows' -j10 -V |
  grep -E '^[0-9]+: (shard|.*Failure|.*throw )|tests passed|Failed' || true
# A thousand matches in one process.
QUINBO_LONG_PLAY_MATCHES=1000 "${build}/tests/tests_longplay" --gtest_filter='LongPlay.*' |
  grep -vE 'haptic'
