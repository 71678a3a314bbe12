#!/usr/bin/env bash
# Fetches the upstream source of a Debian source package (libsdl2, bullet, openal-soft) into
# android/build/src/, without touching the system's apt state: a private sources list made from
# the system's own binary sources, with apt's lists kept in the build folder. Prints the path of
# the unpacked tree; a second run reuses it.
# Usage: android/fetch-source.sh PACKAGE
set -euo pipefail
pkg="${1:?usage: fetch-source.sh PACKAGE}"
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/build/src"
apt_dir="$here/build/apt"

existing=$(find "$out" -maxdepth 1 -type d -name "$pkg-*" 2>/dev/null | head -n1 || true)
if [ -n "$existing" ] && [ -f "$existing/CMakeLists.txt" ]; then
  echo "$existing"
  exit 0
fi
mkdir -p "$out" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"

# The system's "Types: deb" stanzas and "deb" lines, as source ones.
found=0
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types: deb$/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
  found=1
done
if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list.d/system.list"
  found=1
fi
[ "$found" = 1 ] || { echo "fetch-source.sh: no apt sources to make a source list from" >&2; exit 1; }

apt_opts=(-o Dir::Etc::SourceParts="$apt_dir/sources.list.d" -o Dir::Etc::SourceList=/dev/null
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1)
if [ ! -f "$apt_dir/updated" ]; then
  apt-get "${apt_opts[@]}" update >&2
  touch "$apt_dir/updated"
fi
(cd "$apt_dir" && apt-get "${apt_opts[@]}" source --download-only "$pkg" >&2)

# Only the upstream tarball is unpacked (by tar: dpkg-source may be missing); Debian's own
# changes are for Debian's build.
tarball=$(find "$apt_dir" -maxdepth 1 -name "${pkg}_*.orig.tar.*" ! -name '*.asc' | sort | tail -n1)
[ -n "$tarball" ] || { echo "fetch-source.sh: apt-get source fetched no tarball for $pkg" >&2; exit 1; }
version=$(basename "$tarball" | sed "s/^${pkg}_//; s/\.orig\.tar\..*$//")
dest="$out/$pkg-$version"
rm -rf "$dest" && mkdir -p "$dest"
tar -xf "$tarball" -C "$dest" --strip-components=1
echo "$dest"
