#!/usr/bin/env bash
# The autopilot from the command line: `deepbore --autoplay` plays its missions
# headless from a new player's start, prints a line per mission, quits with
# status 0 and saves what the last claim left; `deepbore-tool balance` writes a
# header and a row per mission; bad flags are refused with status 2.
#   autoplay_cli_test.sh DEEPBORE DEEPBORE_TOOL
set -u
game="$1"
tool="$2"
program="$game"
# shellcheck source=tests/app/command_test_lib.sh
source "$(dirname "$0")/../../app/command_test_lib.sh"

# expect_equal WHAT ACTUAL EXPECTED
expect_equal() {
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: \"$2\", expected \"$3\""; failures=$((failures + 1)); fi
}

expect_status 2 "--missions without --autoplay" --headless --missions 3
expect_status 2 "--missions zero" --headless --autoplay --missions 0
expect_status 2 "an unknown policy" --headless --autoplay --autoplay-policy fast
echo "quit" >"$work/quit.txt"
expect_status 2 "--autoplay with --script" --headless --autoplay --script "$work/quit.txt"
grep -q "give one" "$work/out" || { echo "FAIL: the refusal does not say why"; failures=$((failures + 1)); }

expect_status 0 "three missions played headless" --headless --mute --seed 7 --data-dir "$work/data" --autoplay --missions 3
grep '^Mission ' "$work/out" >"$work/missions"
expect_equal "a line per mission" "$(grep -c . "$work/missions")" 3
expect_equal "the missions in order" "$(sed -E 's/^Mission ([0-9]+):.*/\1/' "$work/missions" | tr '\n' ' ')" "1 2 3 "
last_currency="$(tail -1 "$work/missions" | grep -oE 'currency [0-9]+' | grep -oE '[0-9]+')"
saved="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["values"]["Currency"]["int"])' "$work/data/prefs.json")"
expect_equal "the quit saved the currency the last claim left" "$saved" "$last_currency"
while read -r line; do
  bounty="$(echo "$line" | grep -oE 'bounty [0-9]+' | grep -oE '[0-9]+')"
  if [ "${bounty:-0}" -gt 0 ]; then echo "ok: a claim paid $bounty"; else
    echo "FAIL: a claim paid nothing: $line"; failures=$((failures + 1)); fi
done <"$work/missions"

program="$tool"
expect_status 2 "balance without --missions" balance
expect_status 2 "balance with an unknown policy" balance --missions 1 --policy fast
expect_status 1 "balance into a folder that does not exist" balance --missions 1 --out "$work/nowhere/b.csv"
expect_status 0 "a balance run of three missions" balance --missions 3 --seed 7 --session 2 --out "$work/balance.csv"
expect_equal "the header" "$(head -1 "$work/balance.csv")" \
  "mission,drill_id,shield_level,coolant_level,steer_level,offline_income_level,distance,bounty,currency,play_seconds,planet,death"
expect_equal "a row per mission" "$(tail -n +2 "$work/balance.csv" | grep -c .)" 3
expect_equal "every row has its twelve cells" "$(tail -n +2 "$work/balance.csv" | awk -F, '{print NF}' | sort -u)" 12
expect_equal "every mission ends by heat or a mine" \
  "$(tail -n +2 "$work/balance.csv" | cut -d, -f12 | grep -cvE '^(heat|mine)$' || true)" 0
expect_equal "the rows numbered across sessions" "$(tail -n +2 "$work/balance.csv" | cut -d, -f1 | tr '\n' ' ')" "1 2 3 "
"$tool" balance --missions 3 --seed 7 --session 2 >"$work/again.csv" 2>/dev/null
if cmp -s "$work/balance.csv" "$work/again.csv"; then echo "ok: one seed, the same rows"; else
  echo "FAIL: one seed gave two tables"; diff "$work/balance.csv" "$work/again.csv" | head; failures=$((failures + 1)); fi

finish
