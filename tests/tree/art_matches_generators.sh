#!/usr/bin/env bash
# The committed pictures are the ones the art scripts draw: a picture edited by hand would be
# put back the next time its script runs. Draws every script's art into a scratch folder and
# compares it with the tree, file by file.
#
#   tests/tree/art_matches_generators.sh SOURCE_DIR
set -euo pipefail
source_dir="${1:?usage: art_matches_generators.sh SOURCE_DIR}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

python3 "$source_dir/content/art/make_art.py" "$scratch" >/dev/null
python3 "$source_dir/content/art/panel_art.py" "$scratch" >/dev/null
python3 "$source_dir/assets/ui/home/make_home_art.py" "$scratch/ui/home" >/dev/null

failed=0
for drawn in $(cd "$scratch" && find . -name '*.svg' | sort); do
  committed="$source_dir/assets/${drawn#./}"
  if [ ! -f "$committed" ]; then
    echo "drawn but not in the tree: assets/${drawn#./}"
    failed=1
  elif ! cmp -s "$scratch/$drawn" "$committed"; then
    echo "differs from what its script draws: assets/${drawn#./}"
    failed=1
  fi
done
count=$(cd "$scratch" && find . -name '*.svg' | wc -l)
if [ "$failed" -ne 0 ]; then
  echo "run the art script named above, or change the script rather than its picture"
  exit 1
fi
echo "$count pictures match their scripts"
