#!/usr/bin/env bash
# android/fetch-source.sh against a local "release": an unpinned download is refused until it is
# pinned on purpose, a pinned one unpacks, and one whose checksum differs is refused and removed.
set -euo pipefail
script="${1:?usage: fetch_source_test.sh FETCH_SCRIPT WORK}"
work="${2:?usage: fetch_source_test.sh FETCH_SCRIPT WORK}"
rm -rf "$work" && mkdir -p "$work/release/demo-1.0" "$work/android"
echo "int demo;" > "$work/release/demo-1.0/demo.c"
tar -czf "$work/release/demo-1.0.tar.gz" -C "$work/release" demo-1.0
cp "$script" "$work/android/fetch-source.sh"
lock="$work/android/sources.lock"
printf '# name version sha256 url\ndemo 1.0 - file://%s\n' "$work/release/demo-1.0.tar.gz" > "$lock"
fetch() { bash "$work/android/fetch-source.sh" demo 2>"$work/err"; }
fail() { echo "FAIL: $*"; cat "$work/err"; exit 1; }

if fetch >/dev/null; then fail "an unpinned download was used"; fi
grep -q "no checksum" "$work/err" || fail "no word on the missing checksum"

dest=$(TOYSHELF_PIN_SOURCES=1 fetch) || fail "pinning on purpose failed"
want=$(sha256sum "$work/release/demo-1.0.tar.gz" | cut -d' ' -f1)
grep -q "^demo 1.0 $want " "$lock" || fail "the checksum was not written: $(cat "$lock")"
[ -f "$dest/demo.c" ] || fail "not unpacked into $dest"
[ "$(fetch)" = "$dest" ] || fail "a second run did not reuse $dest"

# The same version with other bytes (a tampered mirror) against the pinned checksum.
rm -rf "$work/android/build"
echo "int tampered;" > "$work/release/demo-1.0/demo.c"
tar -czf "$work/release/demo-1.0.tar.gz" -C "$work/release" demo-1.0
if fetch >/dev/null; then fail "a download with another checksum was used"; fi
grep -q "not used" "$work/err" || fail "no word on the checksum mismatch"
[ ! -e "$work/android/build/src/demo-1.0.tar.gz" ] || fail "the bad download was kept"
[ ! -e "$work/android/build/src/demo-1.0" ] || fail "the bad download was unpacked"
# "all" fetches every pinned name; a name the lock does not know is refused.
mkdir -p "$work/release/more-2.0" && echo "int more;" > "$work/release/more-2.0/more.c"
tar -czf "$work/release/more-2.0.tar.gz" -C "$work/release" more-2.0
printf '# name version sha256 url\ndemo 1.0 %s file://%s\nmore 2.0 %s file://%s\n' \
  "$(sha256sum "$work/release/demo-1.0.tar.gz" | cut -d' ' -f1)" "$work/release/demo-1.0.tar.gz" \
  "$(sha256sum "$work/release/more-2.0.tar.gz" | cut -d' ' -f1)" "$work/release/more-2.0.tar.gz" > "$lock"
bash "$work/android/fetch-source.sh" all >"$work/all" 2>"$work/err" || fail "all did not fetch"
[ -f "$work/android/build/src/demo-1.0/demo.c" ] && [ -f "$work/android/build/src/more-2.0/more.c" ] \
  || fail "all left a source out: $(cat "$work/all")"
if bash "$work/android/fetch-source.sh" nothing 2>"$work/err"; then fail "an unknown name was fetched"; fi
grep -q "not in sources.lock" "$work/err" || fail "no word on the unknown name"
echo "fetch-source.sh: refuses unpinned and mismatched downloads, unpacks pinned ones"
