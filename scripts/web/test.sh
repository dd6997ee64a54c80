#!/usr/bin/env bash
# The browser build end to end: installs what is missing, builds the WebAssembly libraries (only
# those whose stamps are stale), the link check page and the game (scripts/web.sh, which compiles
# every source of the game, its host and app with the browser's toolchain), then tests both in
# headless Chromium. Arguments go to browser-test.mjs.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
web=$root/scripts/web

bash "$web/setup.sh"
bash "$web/build-libs.sh"
bash "$web/build-linkcheck.sh"
bash "$root/scripts/web.sh"

# npm ci empties node_modules and installs the lock file's versions: only when the lock changed.
modules=$web/node_modules
if ! cmp -s "$web/package-lock.json" "$modules/.installed-lock.json"; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$modules/.installed-lock.json"
fi
node "$web/browser-test.mjs" "$@"
node "$web/game-test.mjs"
