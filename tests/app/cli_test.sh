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
for value in nan NaN -nan inf -inf infinity 1e999; do
  expect_status 2 "dt $value" --headless --frames 1 --dt "$value" --data-dir "$work/data"
done
for value in nan inf -inf infinity 1e999 1e9 "" soon; do
  expect_status 2 "clock offset \"$value\"" --headless --frames 1 --clock-offset "$value" --data-dir "$work/data"
done
expect_status 0 "clock offset fractional, back" --headless --mute --frames 1 --clock-offset -12.5 --data-dir "$work/data"
# The offset holds for the whole run: a century back, the game's clock reads a
# year a hundred years ago (or 101 around New Year).
expect_status 0 "clock offset a century back" --headless --mute --frames 2 --clock-offset -52596000 \
  --data-dir "$work/data"
year="$(date +%Y)"
if grep -Eq "clock is shifted by -52596000 minutes: it reads ($((year - 100))|$((year - 101)))-" "$work/out"; then
  echo "ok: the shifted clock reads a century ago"
else
  echo "FAIL: the shifted clock does not read a century ago"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1))
fi

# A faulty upgrade config stops the game before anything runs, naming file and field.
cp -R "$(dirname "$0")/../../content" "$work/content"
sed -i 's/"shieldUpgrades": \[/"shieldUpgrades": "none", "_was": [/' "$work/content/hangar/upgrades/drill_0.json"
expect_status 2 "faulty upgrade config" --headless --mute --frames 1 --content "$work/content" --data-dir "$work/data"
if grep -q 'drill_0.json: field "shieldUpgrades": expected an array' "$work/out"; then
  echo "ok: the faulty config is named"
else
  echo "FAIL: the faulty config is not named"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1))
fi
# So does a faulty drill roster.
cp -R "$(dirname "$0")/../../content" "$work/roster"
sed -i -E 's/"drillCost": ([1-9][0-9]*)/"drillCost": -\1/' "$work/roster/hangar/drills.json"
expect_status 2 "faulty drill roster" --headless --mute --frames 1 --content "$work/roster" --data-dir "$work/data"
if grep -q 'drills.json: field "drills\[1\].drillCost"' "$work/out"; then
  echo "ok: the faulty roster is named"
else
  echo "FAIL: the faulty roster is not named"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1))
fi
expect_status 2 "unknown scene" --headless --scene Nowhere --data-dir "$work/data"
expect_status 2 "screenshot frame without file" --headless --screenshot-frame 3 --data-dir "$work/data"
expect_status 0 "help" --help
for scene in ArtSheet PhysicsPlayground WidgetGallery LevelGenerationReview HangarReview MissionSandbox AdvertReview \
  SplashScene MainScene TutorialScene AdManagerScene FirebaseServicesScene FacebookServicesScene; do
  expect_status 0 "headless $scene" --headless --scene "$scene" --frames 5 --screenshot "$work/$scene.png" \
    --screenshot-frame 3 --seed 4 --data-dir "$work/data"
  if ! [ -s "$work/$scene.png" ]; then echo "FAIL: no screenshot for $scene"; failures=$((failures + 1)); fi
done
if ! [ -f "$work/data/prefs.json" ]; then echo "FAIL: the store was not saved"; failures=$((failures + 1)); fi

# Whatever the umask, what the game writes for the player is the player's alone.
(umask 000 && "$game" --headless --mute --frames 2 --screenshot "$work/private.png" --trace "$work/private.jsonl" \
  --data-dir "$work/private-data" >/dev/null 2>&1)
for file in "$work/private.png" "$work/private.jsonl" "$work/private-data/prefs.json"; do
  mode="$(stat -c %a "$file" 2>/dev/null || echo missing)"
  if [ "$mode" = 600 ]; then echo "ok: $(basename "$file") is 0600"; else
    echo "FAIL: $file has mode $mode, expected 600"; failures=$((failures + 1)); fi
done
mode="$(stat -c %a "$work/private-data" 2>/dev/null || echo missing)"
if [ "$mode" = 700 ]; then echo "ok: the data directory is 0700"; else
  echo "FAIL: the data directory has mode $mode, expected 700"; failures=$((failures + 1)); fi

# --services FILE: the stand-ins' outcomes; a bad file stops the game naming the file and field.
printf '%s' '{"advert": {"loads": false}, "cloudSignIn": "failed"}' >"$work/services.json"
expect_status 0 "a services file is read" --headless --mute --frames 2 --services "$work/services.json" \
  --data-dir "$work/data"
services_cases=(
  '{"advert": {"loadDelaySeconds": -1}}|field "advert.loadDelaySeconds": -1 is out of range 0..60'
  '{"cloudSignIn": "maybe"}|field "cloudSignIn"'
  '{"adverts": {}}|adverts'
  '{"advert": |services.json'
)
for case in "${services_cases[@]}"; do
  printf '%s' "${case%%|*}" >"$work/bad-services.json"
  expect_status 2 "services file: ${case#*|}" --headless --frames 1 --services "$work/bad-services.json" \
    --data-dir "$work/data"
  if ! grep -qF -- "${case#*|}" "$work/out"; then
    echo "FAIL: the refusal does not say ${case#*|}"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1)); fi
done
expect_status 2 "a services file that is not there" --headless --frames 1 --services "$work/none.json" \
  --data-dir "$work/data"

finish
