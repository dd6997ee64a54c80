#!/usr/bin/env bash
# Checks that the game's own code compiles for the browser: every .cpp of the game's folders,
# platform/ and authoring/ through em++ -fsyntax-only against Debian's emscripten (libc++ 13, with
# the compat folder's <coroutine>). Prints one line a failing file and a closing line
# "N passed, M failed"; exits non-zero on any failure. The host, app and page of the browser build
# come later; this keeps the shared code from drifting from what the browser's toolchain takes.
#   bash scripts/web/check-game-sources.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$root/scripts/web/build-settings.sh" "$work/BuildSettings.h"

passed=0
failed=0
cd "$root"
mapfile -t sources < <(find rules match dice sheet menu lives scenes platform authoring -name '*.cpp' | sort)
for source in "${sources[@]}"; do
  if em++ -std=c++20 -fsyntax-only -Wno-deprecated-experimental-coroutine \
      -I"$root/scripts/web/compat" -I"$root" -I"$work" "$source" 2> "$work/error.txt"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "not ok - $source: $(grep -m1 'error:' "$work/error.txt" || head -n1 "$work/error.txt")"
  fi
done
echo "game sources for the browser: $passed passed, $failed failed"
((failed == 0))
