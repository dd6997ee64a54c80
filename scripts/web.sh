#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (page, .js, .wasm, data, manifest, service
# worker, icons) with em++, from the same sources as the desktop; objects are kept in
# build/web-obj/ and only what changed is compiled again (ninja, with em++'s dependency files).
#   bash scripts/web.sh                          build
#   bash scripts/web.sh --serve [--host ADDR] [--port N]   build, then serve build/web/ and print
#                                                the address (127.0.0.1 unless --host says)
# The WebAssembly libraries come from $QUINBO_WEB_DEPS (else build/web-deps/, built there by
# scripts/web/build-libs.sh when an archive is missing). JOBS sets the compiles run at once.
# Best play's table is made by the native game (quinbo --write-best-play-table), $QUINBO_NATIVE
# or else build/release/quinbo, which is built (only that target) when it is missing or stale.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
serve=false
host=127.0.0.1
port=8080
while (($#)); do
  case $1 in
    --serve) serve=true ;;
    --host) host=${2:?--host needs an address}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "web.sh: unknown option $1 (--serve, --host ADDR, --port N)" >&2; exit 2 ;;
  esac
  shift
done

deps=${QUINBO_WEB_DEPS:-$root/build/web-deps}
out=$root/build/web
obj=$root/build/web-obj
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
packager=/usr/share/emscripten/tools/file_packager.py

for tool in em++ ninja python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "web.sh: $tool is missing: run scripts/setup.sh and scripts/web/setup.sh first" >&2
    exit 1
  fi
done

archives=()
for name in SDL2_mixer SDL2 BulletDynamics BulletCollision LinearMath sqlite3 harfbuzz \
  freetype fribidi; do
  archives+=("$deps/lib/lib$name.a")
done
for archive in "${archives[@]}"; do
  if [[ ! -f $archive ]]; then
    bash "$root/scripts/web/build-libs.sh" "$deps"
    break
  fi
done

# The fonts the menu needs come with the first download; those that only some names need
# (Han, symbols) are fetched after the game has started (web/quinbo-page.js).
first_font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
later_fonts=(/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
  /usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf)

# The native game, which writes best play's table as its own cache of it is written.
if [[ -n ${QUINBO_NATIVE:-} ]]; then
  native=$QUINBO_NATIVE
else
  native=$root/build/release/quinbo
  if ! command -v cmake >/dev/null 2>&1; then
    echo "web.sh: cmake is missing: run scripts/setup.sh first (the native game writes best play's table)" >&2
    exit 1
  fi
  mkdir -p "$obj"
  if [[ ! -f $root/build/release/build.ninja ]]; then
    echo "web.sh: configuring the native release build, whose quinbo writes best play's table"
    (cd "$root" && cmake --preset release) > "$obj/native.log" 2>&1 ||
      { cat "$obj/native.log" >&2; echo "web.sh: the native release build cannot be configured" >&2; exit 1; }
  fi
  cmake --build "$root/build/release" --target quinbo -j "$jobs" > "$obj/native.log" 2>&1 ||
    { cat "$obj/native.log" >&2; echo "web.sh: the native quinbo does not build" >&2; exit 1; }
fi
if [[ ! -x $native ]]; then
  echo "web.sh: no native quinbo at $native to write best play's table (build it, or set QUINBO_NATIVE)" >&2
  exit 1
fi

mkdir -p "$obj/include" "$out"
# GLM and stb through links of their own: the whole of /usr/include would bring the native C
# library's headers in front of Emscripten's.
ln -sfn /usr/include/glm "$obj/include/glm"
version=$(sed -n 's/^project(Quinbo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")

bash "$root/scripts/web/build-settings.sh" "$obj/generated/BuildSettings.h"

# Every folder of game code, platform and host: a new folder is one more word here.
folders=(rules match dice sheet menu lives scenes platform authoring art host app)
cd "$root"
mapfile -t sources < <(for folder in "${folders[@]}"; do
  [[ -d $folder ]] && find "$folder" -name '*.cpp'
done | sort)
# The menu's sounds come with the first download; every other sound only the match plays, and
# the page fetches their own package (quinbo-match.data, its loader quinbo-match.js) after the
# first frame.
menu_sounds=(menuMusic.ogg clicRoll.wav)
first_sounds=""
match_sounds=()
for sound in $(find "$root/assets/sounds" -type f -printf '%f\n' | sort); do
  if [[ " ${menu_sounds[*]} " == *" $sound "* ]]; then
    first_sounds+=" --preload-file $root/assets/sounds/$sound@/assets/sounds/$sound"
  else
    match_sounds+=("$root/assets/sounds/$sound")
  fi
done
assets=$(find "$root/assets/sounds" "$root/assets/pages" -type f | sort | tr '\n' ' ')

cxxflags="-std=c++20 -O2 -DNDEBUG -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror \
-Wno-deprecated-experimental-coroutine -I$root/scripts/web/compat -I$root -I$obj/generated \
-I$deps/include/SDL2 -isystem $deps/include -isystem $deps/include/bullet \
-isystem $deps/include/freetype2 -isystem $deps/include/harfbuzz -isystem $deps/include/fribidi \
-isystem $obj/include -isystem /usr/include/stb \
-DQUINBO_VERSION=\\\"$version\\\" -DQUINBO_ASSET_DIR=\\\"/assets\\\" \
-DQUINBO_INSTALLED_ASSET_DIR=\\\"assets\\\""
# No WebGL extension is turned on unasked: the game uses none, and turning on each one the
# browser offers costs a round trip to its GPU process (some 60 ms before the first frame).
# The memory is made by quinbo.js rather than by the compiled code, so that the page can read the
# store back from IndexedDB into files while the code still compiles.
ldflags="-O2 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 \
-sIMPORTED_MEMORY=1 -sALLOW_MEMORY_GROWTH=1 \
-sINITIAL_MEMORY=67108864 -lidbfs.js -sEXIT_RUNTIME=0 \
'-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=\$\$autoResumeAudioContext,\$\$dynCall' \
'-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"UTF8ToString\",\"ccall\"]' \
$first_sounds \
--preload-file $root/assets/pages@/assets/pages --preload-file $first_font@$first_font"

{
  echo "# Written by scripts/web.sh on each run; do not edit."
  echo "cxxflags = $cxxflags"
  echo "ldflags = $ldflags"
  echo "rule cxx"
  echo "  command = em++ \$cxxflags -MMD -MF \$out.d -c \$in -o \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = em++ \$in"
  echo "rule link"
  echo "  command = em++ \$in ${archives[*]} \$ldflags -o \$out"
  echo "  description = linking \$out"
  objects=()
  for source in "${sources[@]}"; do
    object=$obj/objects/${source%.cpp}.o
    objects+=("$object")
    echo "build $object: cxx $root/$source"
  done
  echo "build $out/quinbo.js | $out/quinbo.wasm $out/quinbo.data: link ${objects[*]} | ${archives[*]} $assets $first_font"
  # Best play's table, fetched by the page after its first frame (not in quinbo.data, which
  # must come before the menu), gzipped here so that any server sends it compressed.
  echo "rule table"
  echo "  command = \$in --write-best-play-table \$out"
  echo "  description = best play's table"
  echo "rule gzip"
  echo "  command = gzip -9 -n -c \$in > \$out"
  echo "  description = gzip \$in"
  echo "build $obj/best-play.table: table $native"
  echo "rule package"
  echo "  command = rm -rf $obj/match-sounds && mkdir -p $obj/match-sounds && cp \$in $obj/match-sounds/ && cd $out && python3 $packager quinbo-match.data --preload $obj/match-sounds@/assets/sounds --js-output=quinbo-match.js > $obj/match-sounds.log 2>&1"
  echo "  description = the match's sounds"
  echo "build $out/quinbo-match.data $out/quinbo-match.js: package ${match_sounds[*]}"
  echo "build $out/best-play.table.gz: gzip $obj/best-play.table"
} > "$obj/build.ninja.new"
if cmp -s "$obj/build.ninja.new" "$obj/build.ninja"; then
  rm "$obj/build.ninja.new"
else
  mv "$obj/build.ninja.new" "$obj/build.ninja"
fi
ninja -C "$obj" -j "$jobs" ${NINJA_FLAGS:-}

# The page and what the browser keeps of it.
bash "$root/scripts/web/page.sh" "$out" "${later_fonts[@]}"

if $serve; then
  echo "web.sh: serving $out at http://$host:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind "$host" --directory "$out"
fi
