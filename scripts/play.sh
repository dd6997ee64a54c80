#!/usr/bin/env bash
# Sets up the machine, builds the release preset and starts the game; arguments go to quinbo.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)"
exec build/release/quinbo "$@"
