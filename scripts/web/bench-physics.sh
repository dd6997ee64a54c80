#!/usr/bin/env bash
# Physics per step, browser build against desktop build: scripts/web/physics/PhysicsSteps.cpp
# built with g++ against Debian's Bullet and with em++ against the browser's Bullet
# ($QUINBO_WEB_DEPS or build/web-deps), both run on the same throws (the WebAssembly one under
# Node.js, Chromium's engine), each RUNS times; prints each run's line.
#   bash scripts/web/bench-physics.sh [THROWS] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
deps=${QUINBO_WEB_DEPS:-$root/build/web-deps}
throws=${1:-200}
runs=${2:-3}
out=$root/build/web-physics
mkdir -p "$out"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
source=$root/scripts/web/physics/PhysicsSteps.cpp

g++ -std=c++20 -O2 "$source" $(pkg-config --cflags --libs bullet) -o "$out/physics-native"
em++ -std=c++20 -O2 -isystem "$deps/include/bullet" "$source" "$deps/lib/libBulletDynamics.a" \
  "$deps/lib/libBulletCollision.a" "$deps/lib/libLinearMath.a" -sALLOW_MEMORY_GROWTH=1 \
  -o "$out/physics-wasm.js"
for ((run = 1; run <= runs; ++run)); do
  echo "native: $("$out/physics-native" "$throws")"
  echo "wasm:   $(node --no-experimental-fetch "$out/physics-wasm.js" "$throws")"
done
