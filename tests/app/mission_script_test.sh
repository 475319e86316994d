#!/usr/bin/env bash
# The mission sandbox played headless from a script: every mission ends in one
# death (overheat or a mine) announced once, then one explosion, then one
# onDrillExploded; a mission without minerals pays the minimum bounty; the next
# mission starts by itself. Also: --drill refuses an unknown drill.
set -u
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
program="$game"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/app/command_test_lib.sh
source "$here/command_test_lib.sh"

# count PATTERN: lines of the trace matching PATTERN (fixed string).
count() { grep -cF -- "$1" "$work/mission.jsonl" 2>/dev/null || true; }
# expect_equal WHAT ACTUAL EXPECTED
expect_equal() {
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: $2, expected $3"; failures=$((failures + 1)); fi
}

sandbox=(--headless --mute --scene MissionSandbox --data-dir "$work/data" --seed 7)

expect_status 2 "--drill names no drill" "${sandbox[@]}" --drill 7 --frames 1
expect_status 2 "--drill is a number" "${sandbox[@]}" --drill fast --frames 1

(cd "$work" && "$game" "${sandbox[@]}" --drill 0 --script "$here/scripts/mission_sandbox.txt" \
  --trace "$work/mission.jsonl" >"$work/out" 2>&1)
status=$?
expect_equal "two scripted missions run to the end" "$status" 0
[ "$status" -eq 0 ] || sed 's/^/  | /' "$work/out"

deaths=$(( $(count '"name":"onDiedToOverheat"') + $(count '"name":"onDiedToTrap"') ))
expect_equal "each mission dies once (no death pair raised twice)" "$deaths" 2
expect_equal "each death starts one explosion" "$(count '"name":"onStartExplosionAnimation"')" 2
expect_equal "each explosion ends the mission once" "$(count '"name":"onDrillExploded"')" 2
started="$(count '"name":"onMissionStarted"')"
if [ "$started" -ge 2 ]; then echo "ok: the next mission starts by itself"; else
  echo "FAIL: $started missions started"; failures=$((failures + 1)); fi

# "Mission 1 over: bounty 250, 31 m": a mission without minerals pays the minimum
# of 100, one with minerals what they were worth (never 0).
bounties="$(grep -oE 'Mission [0-9]+ over: bounty [0-9]+' "$work/mission.jsonl" | grep -oE '[0-9]+$')"
expect_equal "both missions report their bounty" "$(echo "$bounties" | grep -c .)" 2
minerals="$(grep -oE '"name":"(onMissionStarted|onMineralCollected)"' "$work/mission.jsonl" |
  awk '/onMissionStarted/ { if (n++) printf "%d ", m; m = 0; next } { m++ } END { printf "%d", m }')"
set -- $minerals
for bounty in $bounties; do
  collected="${1:-0}"
  shift || true
  if [ "$collected" -eq 0 ] && [ "$bounty" -ne 100 ]; then
    echo "FAIL: a mission without minerals paid $bounty, not the minimum"; failures=$((failures + 1))
  elif [ "$bounty" -lt 1 ]; then
    echo "FAIL: a mission paid nothing"; failures=$((failures + 1))
  else
    echo "ok: bounty $bounty after $collected minerals"
  fi
done
# The order of one mission: the death, then the explosion, then its end.
order="$(grep -oE '"name":"(onDiedToOverheat|onDiedToTrap|onStartExplosionAnimation|onDrillExploded)"' \
  "$work/mission.jsonl" | sed 's/"name":"//; s/"//' | sed 's/onDiedTo.*/death/' | tr '\n' ' ')"
expect_equal "death, explosion, end, twice" "$order" "death onStartExplosionAnimation onDrillExploded death onStartExplosionAnimation onDrillExploded "
if [ -s "$work/mission_end.png" ]; then echo "ok: the end of the mission was photographed"; else
  echo "FAIL: no mission_end.png"; failures=$((failures + 1)); fi

finish
