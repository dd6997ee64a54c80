#!/usr/bin/env bash
# Writes the BuildSettings.h that the desktop's CMake generates, for the browser's builds, with the
# defaults of CMakeLists.txt; rewrites the file only when its text changes (so nothing recompiles).
#   bash scripts/web/build-settings.sh OUT_FILE
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${1:?build-settings.sh needs the file to write}
default() {
  sed -n "s/^set($1 \"\\([^\"]*\\)\" CACHE.*/\\1/p" "$root/CMakeLists.txt"
}
mkdir -p "$(dirname "$out")"
cat > "$out.new" <<SETTINGS
// BuildSettings: the settings of the browser build (written by scripts/web/build-settings.sh).
#pragma once

#include <string_view>

namespace BuildSettings {
inline constexpr std::string_view AdvertsGameId{"$(default QUINBO_ADVERTS_GAME_ID)"};
inline constexpr std::string_view MoreGamesUrl{"$(default QUINBO_MORE_GAMES_URL)"};
inline constexpr std::string_view StoreAgreementUrl{"$(default QUINBO_STORE_AGREEMENT_URL)"};
inline constexpr std::string_view AdsPrivacyUrl{"$(default QUINBO_ADS_PRIVACY_URL)"};
}  // namespace BuildSettings
SETTINGS
if cmp -s "$out.new" "$out"; then rm "$out.new"; else mv "$out.new" "$out"; fi
