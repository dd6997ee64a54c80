#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test twice: in the release preset, and in the
# debug preset with AddressSanitizer and UndefinedBehaviorSanitizer; then the browser build's own
# test in headless Chromium. Any failure fails the script. The ThreadSanitizer preset is run apart
# (see the README): on a two-core machine it would take the whole past half an hour.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh

# The tests need no display and no sound device.
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy

# The tests run two jobs more than cores: many wait on the processes they start, on files and on
# the GL, and the cores would stand idle meanwhile (on two cores the release tests took 158 s so,
# 186 s with a job a core).
for preset in release debug; do
  echo "test: ${preset}"
  cmake --preset "${preset}"
  cmake --build --preset "${preset}" -j"$(nproc)"
  ctest --preset "${preset}" -j"$(($(nproc) + 2))"
done

echo "test: browser"
bash scripts/web/test.sh
