#!/usr/bin/env bash
# The browser build's groundwork end to end: installs what is missing, checks that the game's
# shared code compiles with the browser's toolchain, builds the WebAssembly libraries (only those
# whose stamps are stale), builds the link check page and tests it in headless Chromium. Arguments
# go to browser-test.mjs.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
web=$root/scripts/web

bash "$web/setup.sh"
bash "$web/check-game-sources.sh"
bash "$web/build-libs.sh"
bash "$web/build-linkcheck.sh"

# npm ci empties node_modules and installs the lock file's versions: only when the lock changed.
modules=$web/node_modules
if ! cmp -s "$web/package-lock.json" "$modules/.installed-lock.json"; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$modules/.installed-lock.json"
fi
node "$web/browser-test.mjs" "$@"
