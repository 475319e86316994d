#!/usr/bin/env bash
# The executable's command line: bad input is refused with exit status 2 and a
# message; a headless run of each review scene writes its screenshot.
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

expect_status() {
  local expected="$1" what="$2"
  shift 2
  "$game" "$@" >"$work/out" 2>&1
  local status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL: $what: exit $status, expected $expected"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1))
  elif [ "$expected" -eq 2 ] && ! [ -s "$work/out" ]; then
    echo "FAIL: $what: no message"; failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

expect_status 2 "unknown flag" --no-such-flag --data-dir "$work/data"
expect_status 2 "frames not a number" --frames many --data-dir "$work/data"
expect_status 2 "frames zero" --frames 0 --data-dir "$work/data"
expect_status 2 "dt out of range" --dt 5 --data-dir "$work/data"
expect_status 2 "unknown scene" --headless --scene Nowhere --data-dir "$work/data"
expect_status 2 "screenshot frame without file" --headless --screenshot-frame 3 --data-dir "$work/data"
expect_status 0 "help" --help
for scene in ArtSheet PhysicsPlayground WidgetGallery; do
  expect_status 0 "headless $scene" --headless --scene "$scene" --frames 5 --screenshot "$work/$scene.png" \
    --screenshot-frame 3 --seed 4 --data-dir "$work/data"
  if ! [ -s "$work/$scene.png" ]; then echo "FAIL: no screenshot for $scene"; failures=$((failures + 1)); fi
done
if ! [ -f "$work/data/prefs.json" ]; then echo "FAIL: the store was not saved"; failures=$((failures + 1)); fi

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
