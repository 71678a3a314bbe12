#!/usr/bin/env bash
# Fetches a source tree of the Android build into android/build/src/ and prints its path; a
# second run reuses it. Each is an upstream release pinned in sources.lock, checked by SHA-256.
# Needs bash, curl (or wget), tar and sha256sum (or shasum): Linux, macOS, or Git's bash on
# Windows. Gradle never runs this while configuring; its fetchSources task does, or run it by hand.
# Usage: android/fetch-source.sh NAME | all
set -euo pipefail
name="${1:?usage: fetch-source.sh NAME | all}"
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/build/src"
lock="$here/sources.lock"

if [ "$name" = all ]; then
  for n in $(awk '!/^#/ && NF >= 4 { print $1 }' "$lock"); do bash "$0" "$n"; done
  exit 0
fi

sha256() {
  if command -v sha256sum >/dev/null; then sha256sum "$1" | cut -d' ' -f1; else shasum -a 256 "$1" | cut -d' ' -f1; fi
}

unpack() {  # tarball dest
  rm -rf "$2.part" && mkdir -p "$2.part"
  tar -xf "$1" -C "$2.part" --strip-components=1
  rm -rf "$2" && mv "$2.part" "$2"
}

pinned=$(awk -v n="$name" '$1 == n { print $2, $3, $4 }' "$lock")
[ -n "$pinned" ] || { echo "fetch-source.sh: $name is not in sources.lock" >&2; exit 1; }
read -r version sum url <<<"$pinned"
mkdir -p "$out"
dest="$out/$name-$version"
if [ -f "$dest/.checked" ]; then echo "$dest"; exit 0; fi
tarball="$out/$name-$version.tar.${url##*.tar.}"
if [ ! -f "$tarball" ]; then
  if command -v curl >/dev/null; then
    curl -fL --retry 3 -o "$tarball.part" "$url" >&2
  else
    wget -O "$tarball.part" "$url" >&2
  fi
  mv "$tarball.part" "$tarball"
fi
got=$(sha256 "$tarball")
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
