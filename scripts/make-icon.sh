#!/usr/bin/env bash
# Remakes the Windows icon from the SVG icon, at the sizes Windows asks for.
#   scripts/make-icon.sh [ICON]   (default: window/win32/linterp.ico)
# Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
icon=${1:-$here/window/win32/linterp.ico}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pngs=()
for size in 16 20 24 32 40 48 64 256; do
    rsvg-convert -w "$size" -h "$size" "$here/packaging/linterp.svg" -o "$work/$size.png"
    pngs+=("$work/$size.png")
done
convert "${pngs[@]}" "$icon"
identify "$icon"
