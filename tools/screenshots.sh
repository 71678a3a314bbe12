#!/usr/bin/env bash
# Writes a window screenshot of every registered scene into docs/screenshots (needs xvfb-run).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$top/build/dev/app/toyshelf}
out=$top/docs/screenshots
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
for scene in $("$bin" --list-scenes); do
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --scene "$scene" --size 405x720 --frames 600 \
    --video succeed --screenshot "$out/$scene.png" --data-dir "$data" >/dev/null 2>&1
  echo "$out/$scene.png"
done
