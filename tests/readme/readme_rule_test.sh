#!/usr/bin/env bash
# The README runner itself: a failing command fails it, a skip marker skips its block only
# when it gives a reason, and comments after a command are not run.
# usage: readme_rule_test.sh RUNNER SOURCE_DIR BUILD_DIR
set -uo pipefail
runner=$1 source_dir=$2 build_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

expect() {  # expect NAME WANTED_STATUS README_TEXT
  printf '%s' "$3" >"$work/README.md"
  "$runner" "$source_dir" "$build_dir" "$work/README.md" >"$work/out" 2>&1
  local got=$?
  if [ "$got" -ne "$2" ]; then
    echo "FAILED: $1: status $got, wanted $2"
    sed 's/^/    /' "$work/out"
    status=1
  else
    echo "ok: $1"
  fi
}

expect "commands that succeed pass" 0 $'# T\n\n    true\n    echo hi  # a comment\n'
expect "a failing command fails" 1 $'# T\n\n    true\n    false\n'
expect "a fenced block runs too" 1 $'# T\n\n```\nfalse\n```\n'
expect "a marked block is skipped" 0 \
  $'# T\n\n<!-- not run by tests/readme: it would end the world -->\n\n    false\n\nThen:\n\n    true\n'
expect "a marker without a reason fails" 1 $'# T\n\n<!-- not run by tests/readme -->\n\n    false\n\nThen:\n\n    true\n'
expect "a README without a command fails" 1 $'# T\n\nNothing to run.\n'
expect "a comment is not run" 0 $'# T\n\n    true  # false\n'
exit $status
