#!/usr/bin/env bash
# Fetches a source tree for the Android build into android/build/src/ and prints its path; a
# second run reuses it.
#   SDL2, openal-soft, oboe   the release tarball pinned in sources.lock, checked by SHA-256
#   bullet                    the upstream tree of Debian's source package, through a private apt
#                             sources list (the system's apt state is left alone)
# Usage: android/fetch-source.sh NAME
set -euo pipefail
name="${1:?usage: fetch-source.sh NAME}"
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/build/src"
lock="$here/sources.lock"
mkdir -p "$out"

unpack() {  # tarball dest
  rm -rf "$2.part" && mkdir -p "$2.part"
  tar -xf "$1" -C "$2.part" --strip-components=1
  rm -rf "$2" && mv "$2.part" "$2"
}

pinned=$(awk -v n="$name" '$1 == n { print $2, $3, $4 }' "$lock")
if [ -n "$pinned" ]; then
  read -r version sum url <<<"$pinned"
  dest="$out/$name-$version"
  if [ -f "$dest/.checked" ]; then echo "$dest"; exit 0; fi
  tarball="$out/$(basename "$url")"
  if [ ! -f "$tarball" ]; then
    if command -v curl >/dev/null; then
      curl -fL --retry 3 -o "$tarball.part" "$url" >&2
    else
      wget -O "$tarball.part" "$url" >&2
    fi
    mv "$tarball.part" "$tarball"
  fi
  got=$(sha256sum "$tarball" | cut -d' ' -f1)
  if [ "$sum" = "-" ]; then
    if [ "${TOYSHELF_PIN_SOURCES:-}" != 1 ]; then
      echo "fetch-source.sh: $name $version has no checksum in sources.lock; the download's is $got." >&2
      echo "Check it against the release's signature, then run again with TOYSHELF_PIN_SOURCES=1." >&2
      exit 1
    fi
    awk -v n="$name" -v s="$got" '$1 == n { $3 = s } { print }' "$lock" > "$lock.new" && mv "$lock.new" "$lock"
    echo "fetch-source.sh: pinned $name $version at $got in sources.lock" >&2
  elif [ "$got" != "$sum" ]; then
    echo "fetch-source.sh: $tarball has SHA-256 $got, sources.lock pins $sum; not used" >&2
    rm -f "$tarball"
    exit 1
  fi
  unpack "$tarball" "$dest"
  touch "$dest/.checked"
  echo "$dest"
  exit 0
fi

[ "$name" = bullet ] || { echo "fetch-source.sh: $name is neither in sources.lock nor bullet" >&2; exit 1; }
existing=$(find "$out" -maxdepth 1 -type d -name "bullet-*" 2>/dev/null | head -n1 || true)
if [ -n "$existing" ] && [ -f "$existing/CMakeLists.txt" ]; then
  echo "$existing"
  exit 0
fi
apt_dir="$here/build/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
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
(cd "$apt_dir" && apt-get "${apt_opts[@]}" source --download-only bullet >&2)
# Only the upstream tarball is unpacked (by tar: dpkg-source may be missing); Debian's own
# changes are for Debian's build. apt checks the tarball against the signed source index.
tarball=$(find "$apt_dir" -maxdepth 1 -name "bullet_*.orig.tar.*" ! -name '*.asc' | sort | tail -n1)
[ -n "$tarball" ] || { echo "fetch-source.sh: apt-get source fetched no tarball for bullet" >&2; exit 1; }
version=$(basename "$tarball" | sed "s/^bullet_//; s/\.orig\.tar\..*$//")
unpack "$tarball" "$out/bullet-$version"
echo "$out/bullet-$version"
