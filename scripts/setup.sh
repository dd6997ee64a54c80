#!/usr/bin/env bash
# Installs, with apt-get and only when missing, every Debian package that the
# build, the game and the tests need. Safe to run again.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config clang-format
  # libraries the game links against
  libsdl2-dev libsdl2-mixer-dev libbullet-dev libsqlite3-dev libglm-dev libstb-dev
  # text: glyphs drawn by FreeType, shaped by HarfBuzz, put in reading order by FriBidi
  libfreetype-dev libharfbuzz-dev libfribidi-dev
  # offscreen rendering on Mesa (EGL + GLES, software rasteriser)
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  # the labels' font, then the fallbacks for CJK and for emoji and other symbols
  fonts-dejavu-core fonts-droid-fallback fonts-symbola
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # checks the installed desktop entry
  desktop-file-utils
  # sets one process's wall clock far ahead, for the lives' clock tests
  libfaketime
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

# As root apt-get runs as it is (a fresh Debian's root shell has no sudo); another user goes
# through sudo where there is one.
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: missing packages: ${missing[*]}; as root, run: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
