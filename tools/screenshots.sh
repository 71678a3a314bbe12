#!/usr/bin/env bash
# Writes window screenshots into docs/screenshots (needs xvfb-run): every registered scene started
# directly, the squeeze ball on a tall phone and with a side squeezed, a toy entered through the
# chooser with the launcher's banner up, the settings panel, and contact-sheet.png: every scene at
# four phone sizes, a row each; web-MainScene.png comes from the browser test's output.
#   tools/screenshots.sh [GAME [CONTACT_SHEET_TOOL]]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$top/build/dev/app/toyshelf}
sheet_tool=${2:-$(dirname "$bin")/../tools/toyshelf_contact_sheet}
out=$top/docs/screenshots
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"

shoot() {  # NAME SIZE FRAMES [runner options...]
  local name=$1 size=$2 frames=$3
  shift 3
  shoot_to "$out/$name.png" "$size" "$frames" "$@"
  echo "$out/$name.png"
}
shoot_to() {  # FILE SIZE FRAMES [runner options...]
  local file=$1 size=$2 frames=$3
  shift 3
  xvfb-run -a -s "-screen 0 2000x2600x24" "$bin" --size "$size" --frames "$frames" --video succeed \
    --screenshot "$file" --data-dir "$data" "$@" >/dev/null 2>&1
}

# The contact sheet: a row per scene, from the widest phone to the tallest. Each shot has a
# fresh data folder, so no toy starts where another run left it; four run at a time.
sheet_sizes="480x800 720x1280 720x1560 1080x2400"
cells=$data/cells
mkdir -p "$cells"
sheet_cell() {  # SCENE SIZE
  local store
  store=$(mktemp -d -p "$data")
  xvfb-run -a -s "-screen 0 2000x2600x24" "$bin" --size "$2" --frames 200 --video succeed \
    --screenshot "$cells/$1-$2.png" --data-dir "$store" --scene "$1" >/dev/null 2>&1
}
export -f sheet_cell
export bin data cells
for scene in $("$bin" --list-scenes); do
  for size in $sheet_sizes; do echo "$scene $size"; done
done | xargs -P 4 -n 2 bash -c 'sheet_cell "$0" "$1"'
rows=()
for scene in $("$bin" --list-scenes); do
  rows+=(--row)
  for size in $sheet_sizes; do rows+=("$cells/$scene-$size.png"); done
done
"$sheet_tool" "$out/contact-sheet.png" 360 "${rows[@]}"
echo "$out/contact-sheet.png"

for scene in $("$bin" --list-scenes); do
  shoot "$scene" 405x720 600 --scene "$scene"
done
shoot SqueezeBall-tall 360x780 600 --scene SqueezeBall

# A finger sliding across the ball in lines closer than a bubble is wide, top to bottom, over
# the rows of a 405x720 screen: every bubble is pressed, and the button to turn over shows.
awk 'BEGIN {
  f = 30
  for (y = 140; y <= 380; y += 17) {
    printf "%d down 50 %d\n", f++, y
    for (x = 65; x <= 355; x += 15) printf "%d move %d %d\n", f++, x, y
    printf "%d up 355 %d\n", f++, y
  }
}' >"$data/squeeze.txt"
shoot SqueezeBall-side-done 405x720 600 --scene SqueezeBall --script "$data/squeeze.txt"

# The chooser's card of entry INDEX (0: the first toy) and the interstitial's close button, as the
# chooser and the desktop host lay them out on a W x H screen with the banner showing.
enter_script() {  # W H INDEX
  awk -v w="$1" -v h="$2" -v k="$3" 'BEGIN {
    u = w / 360; banner = 50 * u
    s = w / 720; if ((h - banner) / 1280 < s) s = (h - banner) / 1280
    x = w / 2 + (k % 2 ? 162 : -162) * s; y = (392 + 344 * int(k / 2)) * s
    cw = 320 * u; if (cw > w) cw = w; ch = 440 * u; if (ch > h) ch = h
    printf "30 tap %d %d\n90 tap %d %d\n", x, y, (w + cw) / 2 - 28 * u, (h - ch) / 2 + 28 * u
  }'
}
script=$data/enter.txt
enter_script 405 720 2 >"$script"
shoot KnockNails-from-chooser 405x720 600 --script "$script"

# The settings panel over the chooser, vibration switched off: taps on the gear at the header's
# right, then on the third switch (405x720 pixels, the banner up).
printf '30 tap 361 52\n60 tap 298 404\n' >"$data/settings.txt"
shoot Settings 405x720 120 --scene MainScene --script "$data/settings.txt"

# The chooser in headless Chromium: the browser test's own picture, when make test-web has run.
web_shot=$top/build/web/test-output/chooser.png
if [ -f "$web_shot" ]; then
  cp "$web_shot" "$out/web-MainScene.png"
  echo "$out/web-MainScene.png"
else
  echo "$out/web-MainScene.png kept: run make test-web first to make it again" >&2
fi
