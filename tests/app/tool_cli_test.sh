#!/usr/bin/env bash
# The designers' tool: bad arguments are refused with exit status 2 and a
# message; each subcommand runs and prints what it is asked for; the game lists
# the template generator's review scene.
set -u
tool="$1"
game="${2:-}"
program="$tool"
# shellcheck source=tests/app/command_test_lib.sh
source "$(dirname "$0")/command_test_lib.sh"

expect_output() {
  local what="$1" pattern="$2"
  if ! grep -q -- "$pattern" "$work/out"; then
    echo "FAIL: $what: no line matching '$pattern'"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1))
  fi
}

expect_status 2 "no subcommand"
expect_status 2 "unknown subcommand" dig
expect_status 0 "help" --help

# sections
expect_status 2 "sections without a seed" sections --count 2
expect_status 2 "sections count not a number" sections --seed 1 --count many
expect_status 2 "sections count zero" sections --seed 1 --count 0
expect_status 2 "sections unknown biome" sections --seed 1 --count 1 --biome 3
expect_status 2 "sections step past the thresholds" sections --seed 1 --count 1 --step 99
expect_status 2 "sections negative step" sections --seed 1 --count 1 --step -1
expect_status 2 "sections missing content" sections --seed 1 --count 1 --content "$work/nowhere"
expect_output "the missing file is named" "$work/nowhere/generation/section.json"
expect_status 0 "sections" sections --seed 7 --count 2 --biome 1 --step 2
expect_output "section header" "^Section 2"
expect_output "the biome" "Infernus"
cp "$work/out" "$work/first"
"$tool" sections --seed 7 --count 2 --biome 1 --step 2 >"$work/second" 2>&1
if ! cmp -s "$work/first" "$work/second"; then echo "FAIL: sections: one seed, two outputs"; failures=$((failures + 1)); fi

# wiring
expect_status 2 "wiring unknown scene" wiring --scene Nowhere
expect_output "the scene is named" "Nowhere"
expect_status 0 "wiring" wiring --scene LevelGenerationReview
expect_output "the chain's first binding" "^  LevelGeneration: LevelSectionGenerator.GenerateSection"
expect_output "the rule step binding" "^  LevelGeneration: GroundGenerationRuleSwapper.SetNextRule, TrapGenerationRuleSwapper"
expect_status 0 "wiring as JSON" wiring --scene LevelGenerationReview --json
expect_output "JSON event" '"event": "onGenerateNewLevelSection"'
expect_output "JSON label" '"label": "LevelSectionGenerator.GenerateSection"'
expect_status 0 "wiring of a scene without events" wiring --scene TemplateGeneratorReview
expect_status 2 "wiring of an event the scene lacks" wiring --scene LevelGenerationReview --event onNothing
expect_output "the event is named" "onNothing"

# The mission cycle's table in docs/architecture.md is what the tool prints today:
# the block's first line is the command, the rest its output.
doc="$(dirname "$0")/../../docs/architecture.md"
block="$(sed -n '/^<!-- wiring: mission cycle -->$/,/^<!-- end wiring -->$/p' "$doc" | sed '1,2d;$d' | sed '$d')"
command_line="$(printf '%s\n' "$block" | head -n 1 | sed 's/^\$ deepbore-tool //')"
if [ -z "$command_line" ]; then
  echo "FAIL: docs/architecture.md has no mission cycle wiring block"; failures=$((failures + 1))
else
  # shellcheck disable=SC2086 # the command's words
  "$tool" $command_line >"$work/cycle.txt" 2>&1
  if [ "$(printf '%s\n' "$block" | tail -n +2)" = "$(cat "$work/cycle.txt")" ]; then
    echo "ok: the architecture notes show the mission cycle's wiring as it is"
  else
    echo "FAIL: docs/architecture.md's mission cycle wiring differs from the tool's (update the block):"
    diff <(printf '%s\n' "$block" | tail -n +2) "$work/cycle.txt" | head -20 | sed 's/^/  | /'
    failures=$((failures + 1))
  fi
fi

# automaton
expect_status 2 "automaton grid too short" automaton --rows 3 --cols 3 --birth 5678 --continue 4 --generations 1 --grid 1110
expect_output "the count is named" "9"
expect_status 2 "automaton grid with a 2" automaton --rows 2 --cols 2 --birth 5678 --continue 4 --generations 1 --grid 1201
expect_status 2 "automaton negative birth" automaton --rows 2 --cols 2 --birth -5 --continue 4 --generations 1 --grid 1101
expect_status 2 "automaton rows zero" automaton --rows 0 --cols 2 --birth 5 --continue 4 --generations 1 --grid 11
expect_status 2 "automaton without a grid" automaton --rows 2 --cols 2 --birth 5 --continue 4 --generations 1
# A ring of eight around an empty centre: the centre has 8 neighbours (birth: it
# fills), edge cells 4 (continue: they stay), corners 2 (neither: they empty).
expect_status 0 "automaton" automaton --rows 3 --cols 3 --birth 5678 --continue 4 --generations 1 --grid 111/101/111
printf '010\n111\n010\n' >"$work/expected"
if ! cmp -s "$work/out" "$work/expected"; then echo "FAIL: automaton result"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1)); fi

# biome-chances
expect_status 2 "biome-chances unknown code" biome-chances --code 11 --draws 10 --seed 1
expect_output "the table's codes are listed" "100, 101, 110, 111"
expect_status 2 "biome-chances zero draws" biome-chances --code 100 --draws 0 --seed 1
expect_status 2 "biome-chances draws not a number" biome-chances --code 100 --draws lots --seed 1
expect_status 0 "biome-chances" biome-chances --code 101 --draws 20000 --seed 3
expect_output "Jotnarra's expected share" "Jotnarra .*44.55% (45/101)"
expect_output "Infernus's expected share" "Infernus .*9.90% (10/101)"

# tables
expect_status 0 "tables" tables
expect_output "a drill's ladder" "^  shield: [0-9]* levels"
expect_output "the base level" "^ *0 .*(base level, never paid)"
expect_output "the offline income table" "^Offline income: hangar/tables/offline_income.csv"
expect_output "the shipped configs match" "config hangar/upgrades/offline_income.json: matches the table"
cp -R "$(dirname "$0")/../../content/hangar" "$work/hangar-copy"
mkdir -p "$work/broken" && cp -R "$work/hangar-copy" "$work/broken/hangar"
# Line 3 of drill 1's table gets a coolant value that is not a number.
sed -i '3s/^\([^,]*,[^,]*,\)[^,]*/\1x1.5/' "$work/broken/hangar/tables/drill_1.csv"
cp "$work/broken/hangar/upgrades/drill_1.json" "$work/drill_1.before"
expect_status 2 "tables with a broken line" tables --content "$work/broken" --convert
expect_output "the broken cell is named" "hangar/tables/drill_1.csv:3:[0-9]*: CoolantValue: \"x1.5\" is not a number"
if cmp -s "$work/drill_1.before" "$work/broken/hangar/upgrades/drill_1.json"; then echo "ok: nothing converted"; else
  echo "FAIL: a config was written from a broken table"; failures=$((failures + 1)); fi
# A price changed in a table: the config differs until converted.
mkdir -p "$work/edited" && cp -R "$work/hangar-copy" "$work/edited/hangar"
sed -i '3s/^\([^,]*,\)[0-9]*/\1777/' "$work/edited/hangar/tables/drill_2.csv"
expect_status 1 "tables after an edit" tables --content "$work/edited"
expect_output "the edit shows" "config hangar/upgrades/drill_2.json: differs from the table"
expect_status 0 "tables --convert" tables --content "$work/edited" --convert
expect_output "the config is written" "config hangar/upgrades/drill_2.json: written"
if grep -q '"cost":777' "$work/edited/hangar/upgrades/drill_2.json"; then echo "ok: the new price is in the config"; else
  echo "FAIL: the new price is not in the config"; failures=$((failures + 1)); fi
expect_status 0 "tables after converting" tables --content "$work/edited"
expect_output "now it matches" "config hangar/upgrades/drill_2.json: matches the table"
# A converted config gone: missing, status 1 until converted again.
rm "$work/edited/hangar/upgrades/drill_1.json"
expect_status 1 "tables with a config missing" tables --content "$work/edited"
expect_output "the missing config shows" "config hangar/upgrades/drill_1.json: missing; run deepbore-tool tables --convert"
expect_status 0 "tables --convert writes it back" tables --content "$work/edited" --convert
# A fourth drill takes the roster, its table and --convert, no code: the tables
# follow the roster's IDs. The game then refuses the roster by name while the
# planets' chance table (generation/biome_chances.json) serves three drills.
mkdir -p "$work/four" && cp -R "$work/hangar-copy" "$work/four/hangar"
python3 - "$work/four/hangar/drills.json" <<'PY'
import json, sys
path = sys.argv[1]
roster = json.load(open(path))
fourth = dict(roster["drills"][-1], drillID=3, drillName="Borer", drillCost=30000)
roster["drills"].append(fourth)
json.dump(roster, open(path, "w"), indent=2)
PY
cp "$work/four/hangar/tables/drill_2.csv" "$work/four/hangar/tables/drill_3.csv"
expect_status 1 "tables with a fourth drill not yet converted" tables --content "$work/four"
expect_output "the fourth drill's ladder" "^Drill 3: hangar/tables/drill_3.csv"
expect_output "its config is missing" "config hangar/upgrades/drill_3.json: missing"
expect_status 0 "tables --convert with a fourth drill" tables --content "$work/four" --convert
expect_output "its config is written" "config hangar/upgrades/drill_3.json: written"
expect_status 0 "tables after converting the fourth drill" tables --content "$work/four"
if [ -n "$game" ]; then
  cp -R "$(dirname "$0")/../../content" "$work/four-content" && rm -rf "$work/four-content/hangar" &&
    cp -R "$work/four/hangar" "$work/four-content/hangar"
  program="$game"
  expect_status 2 "the game with four drills" --headless --mute --frames 1 --content "$work/four-content" \
    --data-dir "$work/data"
  expect_output "the roster the chance table cannot serve" "drills.json: 4 drills, but the planets' chance table serves rosters of 3"
  # With the chance table's eight four-digit codes the game takes the roster: the
  # carousel shows four drills (three swipes reach the fourth, a fourth wraps to
  # the first, a swipe back wraps to the fourth), which is unlocked and launched.
  python3 - "$work/four-content/generation/biome_chances.json" <<'PY'
import itertools, json, sys
codes = [{"unlockCode": "1" + "".join(bits),
          "biomes": [{"biomeID": 0, "chance": 40}, {"biomeID": 1, "chance": 70}, {"biomeID": 2, "chance": 100}]}
         for bits in itertools.product("01", repeat=3)]
json.dump({"unlockCodes": codes}, open(sys.argv[1], "w"), indent=2)
PY
  {
    echo "until onUnloadSplashScene 20"
    echo "press TutorialCloseButton"
    for direction in -200 -200 -200 -200 200; do
      printf 'drag DrillSelector %s 0 0.3\nuntil onSelectedDrillChanged 5\nwait 0.6\n' "$direction"
    done
    for press in 1 2 3 4; do printf 'press AddMineralsButton\nuntil onCurrencyChanged 5\n'; done
    printf 'press UnlockButton\nuntil onDrillUnlocked 5\nwait 0.3\npress LaunchButton\nuntil onMissionStarted 10\nquit\n'
  } >"$work/four.txt"
  mkdir -p "$work/four-data"
  expect_status 0 "the game with four drills and a table of their codes" --headless --mute --content "$work/four-content" \
    --data-dir "$work/four-data" --script "$work/four.txt" --trace "$work/four.jsonl"
  four_prefs() {
    python3 - "$work/four-data/prefs.json" <<'PY'
import json, sys
values = json.load(open(sys.argv[1], encoding="utf-8"))["values"]
drills = [json.loads(next(iter(values["DrillData%d" % i].values())))["IsUnlocked"] for i in range(4)]
print(next(iter(values["SelectedDrillIndex"].values())), " ".join(str(d).lower() for d in drills))
PY
  }
  if [ "$(four_prefs)" = "3 true false false true" ]; then echo "ok: the fourth drill was selected, unlocked and launched"
  else echo "FAIL: four drills: selected index and unlocked flags are '$(four_prefs)', expected '3 true false false true'"
    failures=$((failures + 1)); fi
  program="$tool"
fi
expect_status 2 "tables missing content" tables --content "$work/nowhere"
expect_output "the missing roster is named" "$work/nowhere/hangar/drills.json"
mkdir -p "$work/tableless/hangar" && cp "$work/hangar-copy/drills.json" "$work/tableless/hangar/"
expect_status 2 "tables missing a table" tables --content "$work/tableless"
expect_output "the missing table is named" "$work/tableless/hangar/tables/drill_0.csv"

# The review scene is registered in the game.
if [ -n "$game" ]; then
  if "$game" --headless --scene TemplateGeneratorReview --frames 30 --data-dir "$work/data" >"$work/out" 2>&1; then
    echo "ok: the game runs TemplateGeneratorReview"
  else
    echo "FAIL: the game cannot run TemplateGeneratorReview"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1))
  fi
fi

finish
