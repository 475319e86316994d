#!/usr/bin/env bash
# The executable's command line: bad input is refused with exit status 2 and a
# message; a headless run of each review scene writes its screenshot.
set -u
game="$1"
program="$game"
# shellcheck source=tests/app/command_test_lib.sh
source "$(dirname "$0")/command_test_lib.sh"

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

finish
