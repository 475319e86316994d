#!/usr/bin/env bash
# Authored content is checked whole before the first frame, from the directory
# --content names: a copy with one fault stops the game with exit 2, naming the
# file and the field or key (the generation's files, duplicate keys, the layer
# table, --services), and a good copy's changed value is what the game plays.
set -u
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
program="$game"
here="$(cd "$(dirname "$0")" && pwd)"
content="$here/../../content"
# shellcheck source=tests/app/command_test_lib.sh
source "$here/command_test_lib.sh"

# expect_output WHAT FRAGMENT: the last run's output holds FRAGMENT (fixed string).
expect_output() {
  if grep -qF -- "$2" "$work/out"; then echo "ok: $1 names it"; else
    echo "FAIL: $1: no \"$2\" in the output"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1)); fi
}

# A fresh copy of the shipped content in $work/copy.
fresh_copy() { rm -rf "$work/copy" && cp -R "$content" "$work/copy"; }

# One fault a line: what | file under content/ | sed -E program | fragment of the message.
while IFS='|' read -r what file edit expected; do
  [ -n "$what" ] || continue
  fresh_copy
  sed -i -E "$edit" "$work/copy/$file"
  if cmp -s "$content/$file" "$work/copy/$file"; then
    echo "FAIL: $what: the edit changed nothing"; failures=$((failures + 1)); continue
  fi
  for scene in MainScene MissionSandbox; do
    expect_status 2 "$what ($scene)" --headless --mute --frames 1 --scene "$scene" --content "$work/copy" \
      --data-dir "$work/data"
    expect_output "$what ($scene)" "$expected"
  done
done <<'TABLE'
a mover speed of the wrong type|generation/section.json|s/"speed": 3.0/"speed": "fast"/|section.json: field "mover.speed"
a section moving down|generation/section.json|s/"y": 1 \}/"y": -1 }/|section.json: field "mover.direction": is (0, -1), not up
a rule list that is not one|generation/rules.json|0,/"groundGenerationRules": \[/s//"groundGenerationRules": 5, "_was": [/|rules.json: field "groundGenerationRules"
a planet with an unknown texture|generation/biomes.json|s/"ground_infernus"/"ground_nowhere"/|biomes.json: field "biomes[1].groundTexture"
a template group without a name|generation/ground_templates.json|0,/"name": "[^"]*"/s//"name": ""/|ground_templates.json: field
a planet's key twice|generation/biomes.json|s/"biomeName": "Infernus",/"biomeName": "Infernus", "biomeName": "Infernus",/|biomes.json: line 17, column 32: duplicate key "biomeName"
a section key twice|generation/section.json|s/"numberOfRows": 12,/"numberOfRows": 12, "numberOfRows": 10,/|section.json: line 3, column 23: duplicate key "numberOfRows"
a mission key twice|mission/mission.json|0,/\{/s//{ "_about": "twice",/|mission.json: line 2, column 3: duplicate key "_about"
a roster key twice|hangar/drills.json|0,/"drillCost": ([0-9]+)/s//"drillCost": \1, "drillCost": \1/|drills.json: line
a service setting twice|services/settings.json|0,/\{/s//{ "_comment": "twice",/|settings.json: line 2, column 3: duplicate key "_comment"
a layer named twice|physics/layers.json|s/"6": "Ground",/"6": "Ground", "6": "Rock",/|layers.json: line 8, column 20: duplicate key "6"
a layer table that is not JSON|physics/layers.json|s/"layers": \{/"layers": {,/|layers.json
a layer table without Ground|physics/layers.json|s/"6": "Ground",//|layers.json: no layer is named "Ground"
TABLE

# A good copy: the first planet (the sandbox's without --biome) given two heat
# zones a section, which the shipped one never has; the sandbox says so.
fresh_copy
sed -i -E '0,/"effectZoneGenerationRules": \[\]/s//"effectZoneGenerationRules": [{ "zoneType": "Heat", "minNumberOfZones": 2, "maxNumberOfZones": 2, "minWidth": 1, "maxWidth": 1, "minHeight": 1, "maxHeight": 1, "minDistanceBetweenZones": 0 }]/' \
  "$work/copy/generation/biomes.json"
expect_status 0 "a good copy with heat zones on Rrakis V" --headless --mute --scene MissionSandbox --frames 300 --seed 3 \
  --content "$work/copy" --data-dir "$work/data"
expect_output "the copy's zones are played" "Rrakis V: a section with 2 heat zones"
expect_status 0 "the same copy in the game" --headless --mute --frames 30 --content "$work/copy" --data-dir "$work/data"

# --services: a setting given twice is refused, not the last one taken.
printf '%s\n' '{"advert": {"loads": false},' '  "advert": {"loads": true}}' >"$work/services.json"
expect_status 2 "a --services key twice" --headless --mute --frames 1 --services "$work/services.json" --data-dir "$work/data"
expect_output "a --services key twice" 'services.json: at line 2, column 3: duplicate key "advert"'

finish
