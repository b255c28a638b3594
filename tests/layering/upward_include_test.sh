#!/usr/bin/env bash
# The layering check itself, with the layers the CMake lists give: a tree in which the
# engine reaches up into the station and a board reaches across into the view must fail
# and name both files; the same tree without them must pass. The order it reads is the
# one the lists write, and README lists every layer in that order.
set -euo pipefail
check=${1:?usage: upward_include_test.sh CHECK_LAYERS CMAKE_LISTS [README]}
lists=${2:?usage: upward_include_test.sh CHECK_LAYERS CMAKE_LISTS [README]}
readme=${3:-}
expected="0 platform
1 record
2 engine
3 boards
3 clock
3 view
4 windows
5 station
6 packs
7 gui
7 sim"
[ "$("$check" --print "$(dirname "$lists")" "$lists")" = "$expected" ] ||
  { echo "the layers read from $lists are not the core's order"; exit 1; }
if [ -n "$readme" ]; then
  listed=$(sed -nE 's/^- `src\/([a-z]+)\/`.*/\1/p' "$readme")
  previous=-1
  for layer in $listed; do
    r=$(awk -v l="$layer" '$2 == l { print $1 }' <<<"$expected")
    [ -n "$r" ] || { echo "README names src/$layer/, which is no layer"; exit 1; }
    [ "$r" -ge "$previous" ] || { echo "README lists src/$layer/ out of the layers' order"; exit 1; }
    previous=$r
  done
  [ "$(wc -w <<<"$listed")" -eq "$(wc -l <<<"$expected")" ] ||
    { echo "README does not list every layer"; exit 1; }
fi
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/engine" "$tree/station" "$tree/boards" "$tree/view" "$tree/platform"
printf '#include "platform/clock.h"\n#include "engine/trains.h"\n' >"$tree/engine/fine.cpp"
printf '#include "engine/trains.h"\n#include <vector>\n' >"$tree/station/fine.cpp"
printf '#pragma once\n' >"$tree/platform/clock.h"
"$check" "$tree" "$lists" || { echo "a tree with downward includes only was refused"; exit 1; }

printf '#include "engine/trains.h"\n  #include "station/tovarek2.h"\n' >"$tree/engine/up.cpp"
printf '#include "view/track_view.h"\n' >"$tree/boards/across.h"
if out=$("$check" "$tree" "$lists"); then
  echo "an upward include passed the check"
  exit 1
fi
echo "$out"
grep -q "engine/up.cpp:2: engine/ includes station/tovarek2.h" <<<"$out"
grep -q "boards/across.h:1: boards/ includes view/track_view.h" <<<"$out"
[ "$(wc -l <<<"$out")" -eq 2 ]

# A tests tree: a suite reaches the layer it links and below, support/ at its own rank.
suites=$(mktemp -d)
trap 'rm -rf "$tree" "$suites"' EXIT
mkdir -p "$suites/engine" "$suites/station" "$suites/support"
printf 'target_link_libraries(test_support PUBLIC record)\ntovarek2_test_suite(engine engine)\ntovarek2_test_suite(station station)\n' \
  >"$suites/CMakeLists.txt"
printf '#include "engine/trains.h"\n#include "support/fixtures.h"\n' >"$suites/engine/fine_test.cpp"
printf '#include "station/tovarek2.h"\n#include "engine/trains.h"\n' >"$suites/station/fine_test.cpp"
printf '#include "record/station_record.h"\n' >"$suites/support/fixtures.h"
"$check" --tests "$suites" "$lists" || { echo "a tests tree with downward includes only was refused"; exit 1; }
printf '#include "station/tovarek2.h"\n' >"$suites/engine/up_test.cpp"
printf '#include "engine/trains.h"\n' >"$suites/support/up.h"
if out=$("$check" --tests "$suites" "$lists"); then
  echo "a test reaching above its layer passed the check"
  exit 1
fi
echo "$out"
grep -q "engine/up_test.cpp:1: engine/ includes station/tovarek2.h from a layer that is not below engine" <<<"$out"
grep -q "support/up.h:1: support/ includes engine/trains.h from a layer that is not below record" <<<"$out"
[ "$(wc -l <<<"$out")" -eq 2 ]
