#!/usr/bin/env bash
# Builds the link check page (scripts/web/linkcheck/) against the prefix of WebAssembly libraries.
#   bash scripts/web/build-linkcheck.sh [OUT]   (default build/web-linkcheck; prefix from
#   $QUINBO_WEB_DEPS or build/web-deps, built by build-libs.sh)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${1:-$root/build/web-linkcheck}
deps=${QUINBO_WEB_DEPS:-$root/build/web-deps}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$out"

# Nothing to do when the page is newer than everything it is made of.
inputs=("$root/scripts/web/linkcheck" "$root/scripts/web/build-linkcheck.sh" "$deps/stamps"
  "$root/assets/sounds" "$font")
# (.built is written last, so that a failed build leaves the page stale.)
if [[ -f $out/.built ]] && [[ -z $(find "${inputs[@]}" -newer "$out/.built" -print -quit) ]]; then
  exit 0
fi

# Archives by full path: emcc turns -lSDL2_mixer and the like into its ports, which download.
archives=()
for name in SDL2_mixer SDL2 BulletDynamics BulletCollision LinearMath sqlite3 harfbuzz \
  freetype fribidi; do
  archives+=("$deps/lib/lib$name.a")
done

em++ -std=c++20 -O2 -Wall -Wextra \
  -I"$deps/include" -I"$deps/include/SDL2" -I"$deps/include/bullet" \
  -I"$deps/include/freetype2" -I"$deps/include/harfbuzz" -I"$deps/include/fribidi" \
  "$root/scripts/web/linkcheck/LinkCheck.cpp" "${archives[@]}" \
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -lidbfs.js \
  '-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall' \
  --preload-file "$root/assets/sounds@/sounds" --preload-file "$font@/fonts/DejaVuSans.ttf" \
  -o "$out/linkcheck.js"
cp "$root/scripts/web/linkcheck/index.html" "$out/index.html"
touch "$out/.built"
