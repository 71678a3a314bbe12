#!/bin/sh
# Builds the browser version into BUILD/site: toyshelf.js, .wasm, .data, the icons, and the page,
# manifest and offline worker stamped with the build's version.
# Usage: web/build.sh BUILD ASSETS JOBS
#   BUILD   the web build folder (SDL2 and Bullet are built once under BUILD/deps)
#   ASSETS  a native build's asset folder (the media generator runs natively)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "$1")
assets=$(realpath -m "$2")
jobs=${3:-2}

# Debian's emscripten runs its JavaScript tools with node and finds Debian's modules only here.
acorn=$(dpkg -L node-acorn | grep '/acorn$' | head -n1)
NODE_PATH=$(dirname "$acorn")${NODE_PATH:+:$NODE_PATH}
export NODE_PATH

"$root/web/fetch_sources.sh" "$build/deps"
"$root/web/build_deps.sh" "$build/deps" "$jobs"

# Configured again when the asset folder changes (a build of another preset): the package must
# hold the media and data just built, not those of the first configure.
if [ ! -f "$build/Makefile" ] || ! grep -qxF "TOYSHELF_WEB_ASSETS:PATH=$assets" "$build/CMakeCache.txt"; then
  emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOYSHELF_BENCH=OFF \
    -DTOYSHELF_WEB_PREFIX="$build/deps/prefix" -DTOYSHELF_WEB_ASSETS="$assets" >/dev/null
fi
cmake --build "$build" --target toyshelf_web -j "$jobs"
# The icons come from the native media tool beside the asset folder.
"$(dirname "$assets")/tools/toyshelf_media" --web-icons "$build/site" >/dev/null
# The second download: the pictures' denser copies, and the page's script that fetches them.
node "$root/web/pack_pictures.mjs" "$assets" "$build/site/toyshelf-2x.data"
cp "$root/web/pictures.js" "$build/site/pictures.js"
node "$root/web/stamp_site.mjs" "$build/site"

# What a phone downloads, as sent compressed (the first download leaves toyshelf-2x.data out).
total=0
for f in "$build"/site/*; do
  if [ "$(basename "$f")" = toyshelf-2x.data ]; then
    printf '  %-20s %9d bytes, %9d compressed, after the first frame\n' "$(basename "$f")" "$(wc -c < "$f")" "$(gzip -9 -c "$f" | wc -c)"
    continue
  fi
  size=$(gzip -9 -c "$f" | wc -c)
  total=$((total + size))
  printf '  %-20s %9d bytes, %9d compressed\n' "$(basename "$f")" "$(wc -c < "$f")" "$size"
done
printf 'web build: %s, %d bytes compressed\n' "$build/site" "$total"
