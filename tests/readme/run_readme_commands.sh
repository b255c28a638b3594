#!/usr/bin/env bash
# Runs every command of README's code blocks as a new user would type it, from a folder
# where build/ is the build and the source tree's files are beside it, and fails if one
# fails. The rules:
#   - A code block is an indented (four spaces) or fenced (```) block; each of its lines is
#     one command, and "  # ..." at the end of a line is a comment.
#   - A block whose last non-blank line before it is
#       <!-- not run by tests/readme: REASON -->
#     is skipped, and the reason is printed; a marker without a reason is itself a failure.
#   - A command that starts the desktop program (build/bin/tovarek2 or scripts/run-demo) runs
#     under xvfb-run with SDL's dummy audio driver and --quit-after 3 added at its end.
#   - Nothing reaches the user's own folders: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME are
#     empty temporary folders, so the programs find the demo beside themselves.
# usage: run_readme_commands.sh SOURCE_DIR BUILD_DIR [README]
set -uo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
readme=${3:-$source_dir/README.md}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/home" "$work/data" "$work/config"
for entry in "$source_dir"/*; do
  [ "$(basename "$entry")" = build ] || ln -s "$entry" "$work/run/$(basename "$entry")"
done
ln -s "$build_dir" "$work/run/build"

# One line per command: "run<TAB>command" or "skip<TAB>reason" (once per skipped block),
# or "bad<TAB>line" for a marker without a reason.
commands=$(awk '
  function flush_marker() { marker = ""; }
  /^```/ {
    if (!fenced) { fenced = 1; block_start(); next } else { fenced = 0; next }
  }
  fenced { emit($0); next }
  /^    / && (in_indented || previous_blank) {
    if (!in_indented) { in_indented = 1; block_start() }
    emit(substr($0, 5)); previous_blank = 0; next
  }
  /^[[:space:]]*$/ { previous_blank = 1; next }
  {
    in_indented = 0; previous_blank = 0
    if ($0 ~ /^<!-- not run by tests\/readme/) {
      reason = $0
      sub(/^<!-- not run by tests\/readme:?[[:space:]]*/, "", reason)
      sub(/[[:space:]]*-->[[:space:]]*$/, "", reason)
      if (reason == "") print "bad\t" $0
      marker = reason
    } else {
      marker = ""
    }
  }
  function block_start() {
    skipping = marker != ""
    if (skipping) print "skip\t" marker
    marker = ""
  }
  function emit(line) {
    if (skipping) return
    sub(/[[:space:]][[:space:]]+#[[:space:]].*$/, "", line)
    sub(/^[[:space:]]+/, "", line)
    if (line != "") print "run\t" line
  }
' "$readme")

passed=0
failed=0
skipped=0
while IFS=$'\t' read -r kind text; do
  case "$kind" in
    "") continue ;;
    skip)
      echo "skipped block: $text"
      skipped=$((skipped + 1))
      continue
      ;;
    bad)
      echo "FAILED: a skip marker must give its reason: $text"
      failed=$((failed + 1))
      continue
      ;;
  esac
  command=$text
  case "$command" in
    build/bin/tovarek2 | build/bin/tovarek2\ * | scripts/run-demo*)
      command="xvfb-run -a -s '-screen 0 1280x1024x24' $command --quit-after 3"
      ;;
  esac
  echo "== $text"
  output=$(cd "$work/run" && env -u QT_QPA_PLATFORM HOME="$work/home" \
    XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy \
    timeout 120 bash -o pipefail -c "$command" 2>&1 </dev/null)
  status=$?
  if [ $status -eq 0 ]; then
    passed=$((passed + 1))
  else
    echo "FAILED with status $status: $text"
    echo "$output" | tail -n 20
    failed=$((failed + 1))
  fi
done <<<"$commands"

if [ $((passed + failed)) -eq 0 ]; then
  echo "no command found in $readme"
  exit 1
fi
echo "$passed passed, $failed failed, $skipped skipped"
[ $failed -eq 0 ]
