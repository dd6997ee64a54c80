#!/usr/bin/env bash
# Builds the libraries of the browser build as static WebAssembly archives from Debian's source
# packages, into one prefix of headers and archives. A library whose stamp is current is skipped.
#   bash scripts/web/build-libs.sh [PREFIX]     (default $QUINBO_WEB_DEPS or build/web-deps)
# The sources are fetched and unpacked under PREFIX/work; JOBS sets the compiles run at once.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
prefix=${1:-${QUINBO_WEB_DEPS:-$root/build/web-deps}}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
# The flags travel through word splitting, so the folders must have no blanks in their names.
if [[ $prefix == *[[:space:]]* ]]; then
  echo "build-libs: the prefix '$prefix' has a blank in it; choose another folder" >&2
  exit 2
fi
work=$prefix/work
jobs=${JOBS:-$(nproc)}
# emcc looks for acorn (its JavaScript parser) there; Debian's node-acorn installs it there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

for tool in emcc em++ emar apt-get dpkg-source tclsh make cc; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "build-libs: $tool is missing: run scripts/web/setup.sh first" >&2
    exit 1
  fi
done

# Every library is compiled with these; each adds its own defines. Part of every stamp.
common_flags="-O2 -DNDEBUG"
# For the libraries that the game's start runs much of (SQLite opening the store, FreeType and
# HarfBuzz the first text): smaller code over faster, since the browser compiles each function at
# its first call, on the page's thread, before the first frame (some 60 ms less there, and 0.5 MB
# less WebAssembly). The later -Os wins over the common -O2.
small_code="-Os"
compiler="emscripten $(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || emcc --version | head -1)"
include=$prefix/include
lib=$prefix/lib
mkdir -p "$include" "$lib" "$prefix/stamps" "$work/downloads"

# Fetches the Debian source package PACKAGE whose upstream version is VERSION and unpacks it
# (with Debian's patches) once; sets src to its folder and debian_version to its full version.
fetch_source() {
  local package=$1 version=$2 dsc
  dsc=$(find "$work/downloads" -maxdepth 1 -name "${package}_${version}[-+]*.dsc" | sort | tail -1)
  if [[ -z $dsc ]]; then
    (cd "$work/downloads" && apt-get source --download-only -qq "$package" >/dev/null 2>&1) || {
      echo "build-libs: apt-get source $package failed: is the deb-src entry there" \
        "(scripts/web/setup.sh adds it) and apt-get update run?" >&2
      exit 1
    }
    dsc=$(find "$work/downloads" -maxdepth 1 -name "${package}_${version}[-+]*.dsc" | sort | tail -1)
    if [[ -z $dsc ]]; then
      echo "build-libs: Debian's $package is no longer version $version:" \
        "$(cd "$work/downloads" && ls ./*.dsc)" >&2
      exit 1
    fi
  fi
  debian_version=${dsc##*/"${package}"_}
  debian_version=${debian_version%.dsc}
  src=$work/src/$package-$debian_version
  if [[ ! -f $src/.unpacked ]]; then
    rm -rf "$src"
    mkdir -p "$work/src"
    dpkg-source --no-check -x "$dsc" "$src" >/dev/null
    touch "$src/.unpacked"
  fi
}

# Compiles SOURCES (relative to SRCDIR) to objects under OBJDIR, JOBS at a time.
#   compile_sources OBJDIR SRCDIR "COMPILER FLAGS" SOURCES...
compile_sources() {
  local objdir=$1 srcdir=$2 command=$3
  shift 3
  printf '%s\n' "$@" | OBJDIR=$objdir SRCDIR=$srcdir COMMAND=$command \
    xargs -P "$jobs" -I{} bash -c \
    'o="$OBJDIR/${1%.*}.o"; mkdir -p "${o%/*}"; $COMMAND -c "$SRCDIR/$1" -o "$o"' _ {}
}

# Archives every object under OBJDIR into ARCHIVE (a fresh one).
archive() {
  local objdir=$1 archive=$2
  rm -f "$archive"
  find "$objdir" -name '*.o' | sort | xargs emar rcs "$archive"
}

# Sources under SRCDIR that match the patterns, relative to it, sorted.
sources_in() {
  local srcdir=$1
  shift
  (cd "$srcdir" && for pattern in "$@"; do compgen -G "$pattern" || true; done) | sort -u
}

# --- SDL2: the sources for Emscripten's backends, compiled directly against the configuration
# header SDL ships for Emscripten (its CMake configure alone takes minutes).
build_sdl2() {
  fetch_source libsdl2 2.26.5
  # (The folder is shared with SDL_mixer.h, so it is not emptied.)
  mkdir -p "$include/SDL2"
  cp "$src"/include/*.h "$include/SDL2/"
  local dirs=(. atomic audio cpuinfo dynapi events file haptic joystick libm locale misc power
    render sensor stdlib thread timer video audio/emscripten audio/disk audio/dummy
    video/emscripten video/dummy video/yuv2rgb render/opengles2 render/software
    joystick/emscripten joystick/virtual haptic/dummy sensor/dummy loadso/dlopen power/emscripten
    filesystem/emscripten timer/unix thread/generic locale/emscripten misc/emscripten)
  local patterns=()
  for dir in "${dirs[@]}"; do patterns+=("$dir/*.c"); done
  local sources
  mapfile -t sources < <(sources_in "$src/src" "${patterns[@]}")
  compile_sources "$build/obj" "$src/src" "emcc $flags -w -I$include/SDL2" "${sources[@]}"
  archive "$build/obj" "$lib/libSDL2.a"
}
sdl2_flags=""

# --- SDL2_mixer: WAV, MP3 through dr_mp3 and Ogg Vorbis through stb_vorbis, which it carries.
build_sdl2_mixer() {
  fetch_source libsdl2-mixer 2.6.2
  cp "$src/include/SDL_mixer.h" "$include/SDL2/"
  local sources
  mapfile -t sources < <(sources_in "$src/src" "*.c" codecs/load_aiff.c codecs/load_voc.c \
    codecs/mp3utils.c codecs/music_wav.c codecs/music_drmp3.c codecs/music_ogg.c \
    codecs/music_ogg_stb.c)
  compile_sources "$build/obj" "$src/src" \
    "emcc $flags -w -I$include/SDL2 -I$src/include -I$src/src -I$src/src/codecs" "${sources[@]}"
  archive "$build/obj" "$lib/libSDL2_mixer.a"
}
sdl2_mixer_flags="-DMUSIC_WAV -DMUSIC_MP3_DRMP3 -DMUSIC_OGG -DOGG_USE_STB"
sdl2_mixer_needs=sdl2

# --- Bullet: the collision, dynamics and linear-math libraries, in single precision.
build_bullet() {
  fetch_source bullet 3.24
  rm -rf "$include/bullet"
  mkdir -p "$include/bullet"
  (cd "$src/src" && find LinearMath BulletCollision BulletDynamics -name '*.h' -print0 |
    xargs -0 cp --parents -t "$include/bullet" && cp btBulletCollisionCommon.h \
    btBulletDynamicsCommon.h "$include/bullet/")
  local part sources
  for part in LinearMath BulletCollision BulletDynamics; do
    mapfile -t sources < <(cd "$src/src" && find "$part" -name '*.cpp' | sort)
    compile_sources "$build/obj/$part" "$src/src" "em++ $flags -w -I$src/src" "${sources[@]}"
    archive "$build/obj/$part" "$lib/lib$part.a"
  done
}
bullet_flags=""

# --- SQLite: the amalgamation, generated natively by its own Tcl scripts through the makefile it
# ships for Linux (no configure step), compiled as one file.
build_sqlite() {
  fetch_source sqlite3 3.40.1
  mkdir -p "$build/native"
  (cd "$build/native" && make -f "$src/Makefile.linux-gcc" TOP="$src" -j"$jobs" sqlite3.c \
    >make.log 2>&1) || {
    echo "build-libs: SQLite's amalgamation failed: see $build/native/make.log" >&2
    exit 1
  }
  cp "$build/native/sqlite3.h" "$include/"
  compile_sources "$build/obj" "$build/native" "emcc $flags" sqlite3.c
  archive "$build/obj" "$lib/libsqlite3.a"
}
sqlite_flags="$small_code -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION"

# --- FreeType: the TrueType and CFF (OpenType) drivers with their helpers and the smooth
# renderer; the module list the prefix's ftmodule.h names, nothing else is linked in.
build_freetype() {
  fetch_source freetype 2.12.1
  rm -rf "$include/freetype2"
  mkdir -p "$include/freetype2"
  cp -r "$src/include/." "$include/freetype2/"
  cat >"$include/freetype2/freetype/config/ftmodule.h" <<'MODULES'
/* The FreeType modules of the browser build: outline fonts (TrueType, CFF) only. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  local sources=(base/ftsystem.c base/ftinit.c base/ftdebug.c base/ftbase.c base/ftbbox.c
    base/ftbitmap.c base/ftfstype.c base/ftgasp.c base/ftglyph.c base/ftmm.c base/ftstroke.c
    base/ftsynth.c autofit/autofit.c truetype/truetype.c cff/cff.c psaux/psaux.c
    psnames/psnames.c pshinter/pshinter.c sfnt/sfnt.c smooth/smooth.c gzip/ftgzip.c)
  compile_sources "$build/obj" "$src/src" "emcc $flags -w -I$include/freetype2" "${sources[@]}"
  archive "$build/obj" "$lib/libfreetype.a"
}
freetype_flags="$small_code -DFT2_BUILD_LIBRARY"

# --- HarfBuzz: its single-file build, with FreeType's font functions (hb-ft.h).
build_harfbuzz() {
  fetch_source harfbuzz 6.0.0
  rm -rf "$include/harfbuzz"
  mkdir -p "$include/harfbuzz"
  cp "$src"/src/hb*.h "$include/harfbuzz/"
  compile_sources "$build/obj" "$src/src" "em++ $flags -w -I$include/freetype2" harfbuzz.cc
  archive "$build/obj" "$lib/libharfbuzz.a"
}
harfbuzz_flags="$small_code -DHAVE_FREETYPE=1 -DHAVE_FT_GET_VAR_BLEND_COORDINATES=1
  -DHAVE_FT_SET_VAR_BLEND_COORDINATES=1 -DHAVE_FT_DONE_MM_VAR=1 -DHAVE_FT_GET_TRANSFORM=1
  -DHB_NO_MT -fno-exceptions -fno-rtti"
harfbuzz_flags=$(echo $harfbuzz_flags)
harfbuzz_needs=freetype

# --- FriBidi: its Unicode tables are generated from the package's Unicode data by its own
# generators, built natively first (as its Meson build does), then the library is compiled.
build_fribidi() {
  fetch_source fribidi 1.0.8
  local gen=$build/gen native="cc -O1 -w -UHAVE_CONFIG_H -DHAVE_STRINGIZE -DDONT_HAVE_FRIBIDI_CONFIG_H
    -DHAVE_STDLIB_H -DHAVE_STRING_H -DHAVE_STRINGS_H -DSTDC_HEADERS=1 -I$src/lib -I$build/gen"
  local data=$src/gen.tab/unidata
  mkdir -p "$gen"
  $native -o "$gen/gen-unicode-version" "$src/gen.tab/gen-unicode-version.c"
  "$gen/gen-unicode-version" "$data/ReadMe.txt" "$data/BidiMirroring.txt" gen-unicode-version \
    >"$gen/fribidi-unicode-version.h"
  local table inputs
  for table in bidi-type:UnicodeData.txt joining-type:UnicodeData.txt,ArabicShaping.txt \
    arabic-shaping:UnicodeData.txt mirroring:BidiMirroring.txt \
    brackets:BidiBrackets.txt,UnicodeData.txt brackets-type:BidiBrackets.txt; do
    local name=${table%%:*}
    IFS=, read -r -a inputs <<<"${table#*:}"
    $native -o "$gen/gen-$name-tab" "$src/gen.tab/gen-$name-tab.c" "$src/gen.tab/packtab.c"
    "$gen/gen-$name-tab" 2 "${inputs[@]/#/$data/}" "gen-$name-tab" >"$gen/$name.tab.i" \
      2>>"$gen/generators.log"
  done
  sed -e 's/@configure_input@/generated by build-libs.sh/' -e 's/@PACKAGE@/fribidi/' \
    -e 's/@PACKAGE_NAME@/GNU FriBidi/' -e 's/@PACKAGE_BUGREPORT@//' \
    -e 's/@FRIBIDI_VERSION@/1.0.8/' -e 's/@FRIBIDI_MAJOR_VERSION@/1/' \
    -e 's/@FRIBIDI_MINOR_VERSION@/0/' -e 's/@FRIBIDI_MICRO_VERSION@/8/' \
    -e 's/@FRIBIDI_INTERFACE_VERSION@/4/g' -e 's/@SIZEOF_INT@/4/' \
    -e 's/@FRIBIDI_MSVC_BUILD_PLACEHOLDER@/#undef FRIBIDI_BUILT_WITH_MSVC/' \
    "$src/lib/fribidi-config.h.in" >"$gen/fribidi-config.h"
  rm -rf "$include/fribidi"
  mkdir -p "$include/fribidi"
  (cd "$src/lib" && cp fribidi.h fribidi-arabic.h fribidi-begindecls.h fribidi-bidi.h \
    fribidi-bidi-types.h fribidi-bidi-types-list.h fribidi-char-sets.h fribidi-char-sets-list.h \
    fribidi-common.h fribidi-deprecated.h fribidi-enddecls.h fribidi-flags.h fribidi-joining.h \
    fribidi-joining-types.h fribidi-joining-types-list.h fribidi-mirroring.h fribidi-brackets.h \
    fribidi-shape.h fribidi-types.h fribidi-unicode.h "$include/fribidi/")
  cp "$gen/fribidi-config.h" "$gen/fribidi-unicode-version.h" "$include/fribidi/"
  local sources
  mapfile -t sources < <(sources_in "$src/lib" "*.c")
  # The generated headers and tables come first on the search path, before the shipped copies.
  compile_sources "$build/obj" "$src/lib" "emcc $flags -w -I$gen -I$src/lib" "${sources[@]}"
  archive "$build/obj" "$lib/libfribidi.a"
}
fribidi_flags="-DHAVE_STRINGIZE -DHAVE_STDLIB_H -DHAVE_STRING_H -DHAVE_STRINGS_H -DSTDC_HEADERS=1
  -DHAVE_MEMSET -DHAVE_MEMMOVE -DHAVE_STRDUP -DFRIBIDI_NO_DEPRECATED=0"
fribidi_flags=$(echo $fribidi_flags)

# Builds library NAME unless its stamp says the same package version was already built with the
# same flags, compiler and recipe, against the same build of the library whose headers it
# includes; prints the time it took.
build_library() {
  local name=$1 own_flags_var=${1}_flags needs_var=${1}_needs
  flags="$common_flags ${!own_flags_var}"
  local stamp=$prefix/stamps/$name.stamp recipe needs=none
  recipe=$(declare -f "build_$name" fetch_source compile_sources archive sources_in |
    sha256sum | cut -c1-16)
  if [[ -n ${!needs_var:-} ]]; then
    needs="${!needs_var} $(sha256sum <"$prefix/stamps/${!needs_var}.stamp" | cut -c1-16)"
  fi
  local key="flags=$flags
compiler=$compiler
recipe=$recipe
needs=$needs"
  if [[ -f $stamp ]] && [[ $(tail -n +2 "$stamp") == "$key" ]]; then
    printf 'build-libs: %-11s %s, up to date\n' "$name" "$(head -1 "$stamp" | cut -d= -f2)"
    return
  fi
  local start=$SECONDS
  build=$work/build/$name
  rm -rf "$build" "$stamp"
  mkdir -p "$build"
  "build_$name"
  printf 'version=%s\n%s\n' "$debian_version" "$key" >"$stamp"
  printf 'build-libs: %-11s %s, built in %d s\n' "$name" "$debian_version" $((SECONDS - start))
}

run_lane() {
  local name
  for name in "$@"; do build_library "$name"; done
}

# Three lanes at once keep every core busy while SQLite's and HarfBuzz's single big files compile.
# A lane's libraries are in the order their headers are needed: SDL2_mixer includes SDL2's,
# HarfBuzz FreeType's.
total_start=$SECONDS
lanes=()
run_lane sdl2 sdl2_mixer bullet &
lanes+=($!)
run_lane freetype harfbuzz fribidi &
lanes+=($!)
run_lane sqlite &
lanes+=($!)
status=0
for lane in "${lanes[@]}"; do
  wait "$lane" || status=1
done
if ((status != 0)); then
  echo "build-libs: a library failed to build (see above)" >&2
  exit 1
fi
echo "build-libs: all in $((SECONDS - total_start)) s, into $prefix"
