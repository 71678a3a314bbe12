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
# The settings panel over the chooser, vibration switched off: taps on the gear at the header's
# right, then on the third switch (405x720 pixels).
printf '30 tap 375 59\n60 tap 307 439\n' >"$data/settings.txt"
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --scene MainScene --size 405x720 --frames 120 \
  --script "$data/settings.txt" --video succeed --screenshot "$out/Settings.png" --data-dir "$data" >/dev/null 2>&1
echo "$out/Settings.png"
