#!/usr/bin/env bash
# The layering check itself: a tree in which the engine reaches up into the station and a
# board reaches across into the view must fail and name both files; the same tree
# without them must pass.
set -euo pipefail
check=${1:?usage: upward_include_test.sh CHECK_LAYERS}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/engine" "$tree/station" "$tree/boards" "$tree/view" "$tree/platform"
printf '#include "platform/clock.h"\n#include "engine/trains.h"\n' >"$tree/engine/fine.cpp"
printf '#include "engine/trains.h"\n#include <vector>\n' >"$tree/station/fine.cpp"
printf '#pragma once\n' >"$tree/platform/clock.h"
"$check" "$tree" || { echo "a tree with downward includes only was refused"; exit 1; }

printf '#include "engine/trains.h"\n  #include "station/tovarek2.h"\n' >"$tree/engine/up.cpp"
printf '#include "view/track_view.h"\n' >"$tree/boards/across.h"
if out=$("$check" "$tree"); then
  echo "an upward include passed the check"
  exit 1
fi
echo "$out"
grep -q "engine/up.cpp:2: engine/ includes station/tovarek2.h" <<<"$out"
grep -q "boards/across.h:1: boards/ includes view/track_view.h" <<<"$out"
[ "$(wc -l <<<"$out")" -eq 2 ]
