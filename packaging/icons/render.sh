#!/usr/bin/env bash
# Renders the desktop icons from packaging/beatclash.svg (needs rsvg-convert, from librsvg2-bin).
# The PNGs are committed, so a build needs no SVG renderer; run this again after changing the SVG.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for size in 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" "$here/../beatclash.svg" -o "$here/beatclash-$size.png"
done
