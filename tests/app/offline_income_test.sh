#!/usr/bin/env bash
# The offline income across starts of the real game (headless, scripted, each
# story in a data directory of its own, the clock moved with --clock-offset):
#   1. a clock set back two hours and then put right pays nothing, cycle after
#      cycle, and the stored launch time never goes back;
#   2. a game killed after the offer (`crash`) offers the same income at the next
#      start; claimed, it is paid once (one ledger line) and the start after that
#      offers nothing;
#   3. the same, claimed doubled through the rewarded video: twice the income,
#      paid once, nothing offered after.
set -u
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
program="$game"
here="$(cd "$(dirname "$0")" && pwd)"
content="$(cd "$here/../../content" && pwd)"
# shellcheck source=tests/app/command_test_lib.sh
source "$here/command_test_lib.sh"
play_scripts="$work"  # the scripts are written by this test

starting_currency=1000
per_minute="$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["entries"][0]["IncomePerMinute"])' \
  "$content/hangar/upgrades/offline_income.json")"

cat >"$work/start_quit.txt" <<'SCRIPT'
until onMainSceneStarted 20
frames 30
quit
SCRIPT
cat >"$work/offered_crash.txt" <<'SCRIPT'
until onOfflineIncomeCalculated 20
crash
SCRIPT
cat >"$work/claim.txt" <<'SCRIPT'
until onOfflineIncomeCalculated 20
wait 0.3
press ClaimOfflineIncomeButton
until onOfflineIncomeClaimed 5
wait 0.3
quit
SCRIPT
# The advert stand-in answers in real time, far slower than headless frames:
# the sleeps give it that time (as tests/app/scripts/game_mission_doubled.txt).
cat >"$work/claim_doubled.txt" <<'SCRIPT'
sleep 1
until onOfflineIncomeCalculated 20
wait 0.3
press DoubleOfflineIncomeButton
sleep 0.3
wait 6
sleep 0.3
until onOfflineIncomeClaimed 30
wait 0.3
quit
SCRIPT

# offers RUN: how many times RUN offered an offline income.
offers() {
  python3 - "$work/$1.jsonl" <<'PY'
import json, sys
print(sum(1 for line in open(sys.argv[1], encoding="utf-8")
          if json.loads(line).get("kind") == "event" and json.loads(line).get("name") == "onOfflineIncomeCalculated"))
PY
}

# pref DATA KEY: the saved value of KEY, or "absent".
pref() {
  python3 - "$1/prefs.json" "$2" <<'PY'
import json, sys
entry = json.load(open(sys.argv[1], encoding="utf-8"))["values"].get(sys.argv[2])
print("absent" if entry is None else next(iter(entry.values())))
PY
}

# --- 1. The clock set back, then put right ---------------------------------------------
data="$(mktemp -d "$work/farm.XXXXXX")"
play first "$data" start_quit.txt
expect_run "a first start quits cleanly" first 0
stored="$(pref "$data" LastLaunchDateTime)"
for cycle in 1 2; do
  play back$cycle "$data" start_quit.txt --clock-offset -120
  expect_run "cycle $cycle: a start with the clock two hours back" back$cycle 0
  expect_equal "cycle $cycle: the clock set back offers nothing" "$(offers back$cycle)" 0
  expect_equal "cycle $cycle: the stored launch time did not go back" \
    "$(python3 -c 'import sys; print(int(sys.argv[1]) >= int(sys.argv[2]))' "$(pref "$data" LastLaunchDateTime)" "$stored")" True
  play right$cycle "$data" start_quit.txt
  expect_run "cycle $cycle: the next start at the true time" right$cycle 0
  expect_equal "cycle $cycle: the clock put right offers nothing" "$(offers right$cycle)" 0
  stored="$(pref "$data" LastLaunchDateTime)"
done
currency="$(pref "$data" Currency)"
[ "$currency" = absent ] && currency=$starting_currency
expect_equal "the currency is untouched by the cycles" "$currency" "$starting_currency"
expect_equal "nothing is pending" "$(pref "$data" PendingOfflineIncome)" absent

# --- 2. Killed after the offer ---------------------------------------------------------
data="$(mktemp -d "$work/crash.XXXXXX")"
income=$((60 * per_minute))
play first "$data" start_quit.txt
play offered "$data" offered_crash.txt --clock-offset 60
expect_run "an hour later the income is offered, then the game is killed" offered 0
expect_equal "the offered income is saved as pending" "$(pref "$data" PendingOfflineIncome)" "$income"
play again "$data" claim.txt --clock-offset 60
expect_run "the next start offers it again and it is claimed" again 0
expect_equal "offered once more" "$(offers again)" 1
expect_equal "the saved currency rose by the hour's income once" "$(pref "$data" Currency)" \
  $((starting_currency + income))
expect_equal "one ledger line for the claim, with the hour's income" \
  "$(grep -cF "Ledger: cause=offline delta=$income balance=$((starting_currency + income))" "$work/again.jsonl")" 1
expect_equal "the claim cleared the pending income" "$(pref "$data" PendingOfflineIncome)" absent
play after "$data" start_quit.txt --clock-offset 60
expect_run "a start after the claim" after 0
expect_equal "after the claim nothing is offered" "$(offers after)" 0
expect_equal "the currency stays" "$(pref "$data" Currency)" $((starting_currency + income))

# --- 3. Killed after the offer, then claimed doubled through the video -----------------
data="$(mktemp -d "$work/doubled.XXXXXX")"
play first "$data" start_quit.txt
play offered "$data" offered_crash.txt --clock-offset 60
play doubled "$data" claim_doubled.txt --clock-offset 60
expect_run "the income offered again is claimed through the video" doubled 0
expect_equal "the saved currency rose by twice the hour's income" "$(pref "$data" Currency)" \
  $((starting_currency + 2 * income))
expect_equal "the doubled claim cleared the pending income" "$(pref "$data" PendingOfflineIncome)" absent
play after_doubled "$data" start_quit.txt --clock-offset 60
expect_equal "after the doubled claim nothing is offered" "$(offers after_doubled)" 0

finish
