#!/usr/bin/env bash
# Puts the page around the compiled game into the browser build's folder: the page and its script
# (app/web/page/), the icons, the shipped pages that links open, the fonts fetched after the start,
# (beside best play's table, which scripts/web.sh puts there) the web app manifest and a service worker whose cache is named after a hash of everything it
# keeps, so that a new build replaces the old one whole. Run by scripts/web.sh after the link.
#   bash scripts/web/page.sh OUT LATER_FONT...
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${1:?page.sh needs the build folder}
shift
page=$root/app/web/page

mkdir -p "$out/icons" "$out/pages" "$out/fonts"
cp "$page/index.html" "$page/quinbo-page.js" "$out/"
cp "$root"/assets/icons/quinbo-{32,128,256,512}.png "$out/icons/"
cp "$root"/assets/pages/*.html "$out/pages/"
for font in "$@"; do
  cp -p "$font" "$out/fonts/"
done

cat > "$out/manifest.webmanifest" <<'MANIFEST'
{
  "name": "Quinbo",
  "short_name": "Quinbo",
  "description": "A 3D dice game for one to four players",
  "start_url": "./",
  "scope": "./",
  "display": "fullscreen",
  "orientation": "portrait",
  "background_color": "#000000",
  "theme_color": "#000000",
  "icons": [
    { "src": "icons/quinbo-128.png", "sizes": "128x128", "type": "image/png" },
    { "src": "icons/quinbo-256.png", "sizes": "256x256", "type": "image/png" },
    { "src": "icons/quinbo-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any" }
  ]
}
MANIFEST

# Everything the game needs offline, as paths from the folder; the cache's name changes with any
# byte of them.
cd "$out"
mapfile -t kept < <(find . -type f \( -name '*.html' -o -name '*.js' -o -name '*.wasm' \
  -o -name '*.data' -o -name '*.png' -o -name '*.ttf' -o -name '*.webmanifest' -o -name '*.gz' \) \
  ! -name 'service-worker.js' ! -path './docs/*' | sed 's|^\./||' | sort)
version=$(cat "${kept[@]}" | sha256sum | cut -c1-16)
{
  echo "// Quinbo's service worker (written by scripts/web/page.sh): keeps every file of this build"
  echo "// in a cache named after the build, answers from it first, and drops older builds' caches."
  echo "'use strict';"
  echo "const Cache = 'quinbo-$version';"
  echo "const Files = ['./',"
  for file in "${kept[@]}"; do
    echo "  '$file',"
  done
  echo "];"
  cat <<'WORKER'
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Cache).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('quinbo-') && name !== Cache)
      .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  // The URL's query carries the game's options, not another file.
  event.respondWith(caches.open(Cache).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((kept) => kept || fetch(event.request))));
});
WORKER
} > service-worker.js
