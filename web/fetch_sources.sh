#!/bin/sh
# Fetches Debian's source packages of SDL2 and Bullet into a build folder and unpacks them, for
# the web build (Debian ships no emscripten builds of either). apt-get reads a private sources
# list and keeps its package lists under the build folder: the system's apt state is not touched.
# Usage: fetch_sources.sh DIR   (leaves DIR/src/SDL2 and DIR/src/bullet; does nothing when done)
set -eu
dir=$(realpath -m "$1")
[ -f "$dir/src/.fetched" ] && exit 0

apt_dir="$dir/apt"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$dir/download" "$dir/src"

# The system's own Debian archives, as deb-src.
out="$apt_dir/sources/debian-src.sources"
: > "$out"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  grep -q 'debian' "$f" || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >> "$out"
  echo >> "$out"
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | grep debian | sed 's/^deb /deb-src /' > "$apt_dir/sources/debian-src.list" || true
fi

apt_opts="-o Dir::Etc::SourceParts=$apt_dir/sources -o Dir::Etc::SourceList=/dev/null
  -o Dir::State::Lists=$apt_dir/lists -o Dir::Cache=$apt_dir/cache -o Debug::NoLocking=1 -o APT::Sandbox::User=$(id -un)"
# shellcheck disable=SC2086
apt-get $apt_opts -qq update
cd "$dir/download"
# shellcheck disable=SC2086
apt-get $apt_opts -qq source --download-only libsdl2 bullet

unpack() {  # unpack NAME TARBALL-GLOB
  tarball=$(ls $2 | head -n1)
  rm -rf "$dir/src/$1" "$dir/src/$1.tmp"
  mkdir -p "$dir/src/$1.tmp"
  tar -xf "$tarball" -C "$dir/src/$1.tmp"
  mv "$dir/src/$1.tmp"/* "$dir/src/$1"
  rm -rf "$dir/src/$1.tmp"
}
unpack SDL2 'libsdl2_*.orig.tar.*'
unpack bullet 'bullet_*.orig.tar.*'
touch "$dir/src/.fetched"
