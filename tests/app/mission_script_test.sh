#!/usr/bin/env bash
# The mission sandbox played headless from a script: every mission ends in one
# death (overheat or a mine) announced once, then one explosion, then one
# onDrillExploded; a mission without minerals pays the minimum bounty; the next
# mission starts by itself. Also: --drill refuses an unknown drill, and --biome
# puts the sandbox on a planet, zones included, or refuses a name no planet has.
set -u
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
program="$game"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/app/command_test_lib.sh
source "$here/command_test_lib.sh"

# count PATTERN: lines of the trace matching PATTERN (fixed string).
count() { grep -cF -- "$1" "$work/mission.jsonl" 2>/dev/null || true; }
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

# --biome: a name no planet has is refused, naming the planets.
expect_status 2 "--biome names no planet" "${sandbox[@]}" --biome Pluto --frames 1
if grep -qF "Rrakis V, Infernus, Jotnarra" "$work/out"; then echo "ok: the refusal names the planets"; else
  echo "FAIL: the refusal does not name the planets"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1)); fi
expect_status 2 "--biome takes no index past the last planet" "${sandbox[@]}" --biome 3 --frames 1

# planet_run NAME ARG: 40 s of the sandbox on --biome ARG, traced to $work/NAME.jsonl.
planet_run() {
  (cd "$work" && "$game" "${sandbox[@]}" --biome "$2" --frames 2400 --trace "$work/$1.jsonl" >"$work/out" 2>&1)
  local status=$?
  expect_equal "--biome $2 runs" "$status" 0
  [ "$status" -eq 0 ] || sed 's/^/  | /' "$work/out"
}
# lines NAME PATTERN: lines of that run's trace matching the extended regex PATTERN.
lines() { grep -cE -- "$2" "$work/$1.jsonl" 2>/dev/null || true; }
# at_least WHAT COUNT MIN
at_least() {
  if [ "$2" -ge "$3" ]; then echo "ok: $1 ($2)"; else echo "FAIL: $1: $2, expected at least $3"; failures=$((failures + 1)); fi
}

# The name in any case: the ice planet makes slow zones, never heat zones, and the
# drill boring down meets them (time in slow zones at a mission's end).
planet_run jotnarra "jOTNARRA"
at_least "the missions are on Jotnarra" "$(lines jotnarra '"Mission 1 on Jotnarra"')" 1
at_least "Jotnarra's sections have slow zones" "$(lines jotnarra 'Jotnarra: a section with 0 heat zones and [1-9] slow zone')" 1
expect_equal "Jotnarra makes no heat zones" "$(lines jotnarra 'a section with [1-9] heat zone')" 0
at_least "the drill was in a slow zone" "$(lines jotnarra 'in heat zones, ([1-9][0-9]*\.[0-9]|0\.[1-9]) s in slow zones')" 1

# The index: the volcanic planet makes heat zones, and the drill meets them.
planet_run infernus 1
at_least "the missions are on Infernus" "$(lines infernus '"Mission 1 on Infernus"')" 1
at_least "Infernus's sections have heat zones" "$(lines infernus 'Infernus: a section with [1-9] heat zones? and 0 slow zones')" 1
expect_equal "Infernus makes no slow zones" "$(lines infernus 'heat zones? and [1-9] slow zone')" 0
at_least "the drill was in a heat zone" "$(lines infernus '; ([1-9][0-9]*\.[0-9]|0\.[1-9]) s in heat zones')" 1

# Without --biome: Rrakis V, which has no zones at all.
expect_equal "the first mission above was on Rrakis V" "$(count '"Mission 1 on Rrakis V"')" 1
expect_equal "Rrakis V makes no zones" "$(count 'a section with')" 0

finish
