#!/usr/bin/env bash
# The whole game played headless from scripts (tests/app/scripts/game_*.txt),
# starting at the splash as a player's run does, each story in a data directory
# of its own. What is checked is what a player keeps: the trace of each run (the
# events in their order, the analytics) and the saved store, prefs.json.
#   1. the first start: the start-up chain in order, the tutorial shown and
#      remembered; the next start shows no tutorial;
#   2. a mission: every event of the cycle once, in order;
#   3. its claim: the saved currency up by exactly the bounty, or twice that
#      through the rewarded video;
#   4. an upgrade and an unlock: paid at the authored prices, saved;
#   5. an absence: the offline income offered, claimed once, saved;
#   6. the reset: the store back to a new player's, the tutorial again;
#   7. a crash mid-mission: nothing saved before it is lost;
#   8. the pause: by Escape and by the focus, the mission standing still until
#      the player resumes;
#   9. the pause during the rewarded video: drawn above it, its countdown
#      standing still, the Return or tap that resumes answering nothing else;
#      and a video given up by its open limit never shown.
set -u
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
program="$game"
here="$(cd "$(dirname "$0")" && pwd)"
content="$(cd "$here/../../content" && pwd)"
# shellcheck source=tests/app/command_test_lib.sh
source "$here/command_test_lib.sh"

starting_currency=1000
# the extra minerals of AddMineralsButton
minerals_button=10000

# fresh_data: a new, empty data directory (a new player).
fresh_data() { mktemp -d "$work/data.XXXXXX"; }

# events RUN [NAME...]: the events raised in RUN, one a line in raise order (only
# those named, when names are given).
events() {
  python3 - "$work/$1.jsonl" "${@:2}" <<'EOF'
import json, sys
wanted = set(sys.argv[2:])
for line in open(sys.argv[1], encoding="utf-8"):
    record = json.loads(line)
    if record.get("kind") == "event" and (not wanted or record["name"] in wanted):
        print(record["name"])
EOF
}

# count RUN NAME: how many times the event NAME was raised in RUN.
count() { events "$1" "$2" | grep -c . || true; }

# analytics RUN NAME PARAM: the PARAM of every analytics event NAME of RUN, one a line.
analytics() {
  python3 - "$work/$1.jsonl" "$2" "$3" <<'EOF'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    record = json.loads(line)
    if record.get("kind") == "analytics" and record.get("name") == sys.argv[2]:
        print(record["params"][sys.argv[3]])
EOF
}

# pref DATA KEY [FIELD]: a saved value ("absent" when the key is missing); FIELD
# reads one member of a record saved as JSON text (a drill's).
pref() {
  python3 - "$1/prefs.json" "${@:2}" <<'EOF'
import json, sys
values = json.load(open(sys.argv[1], encoding="utf-8"))["values"]
entry = values.get(sys.argv[2])
if entry is None:
    print("absent")
    sys.exit()
value = next(iter(entry.values()))
if len(sys.argv) > 3:
    value = json.loads(value).get(sys.argv[3], "absent")
print(json.dumps(value) if isinstance(value, bool) else value)
EOF
}

# authored FILE EXPRESSION: a number from the game's content (FILE under content/,
# EXPRESSION over its JSON as `data`).
authored() {
  python3 - "$content/$1" "$2" <<'EOF'
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
print(eval(sys.argv[2]))
EOF
}

# before RUN FIRST SECOND: FIRST is raised (first time) before SECOND in RUN.
before() {
  local order
  order="$(events "$1" "$2" "$3" | awk '!seen[$0]++' | tr '\n' ' ')"
  [ "$order" = "$2 $3 " ]
}

# --- 1. The first start and the next ---------------------------------------------
data="$(fresh_data)"
play first "$data" game_first_run.txt
expect_run "a first start reaches the hangar and the tutorial's close button" first 0
for pair in "onGoogleMobileAdsInitialized onMainSceneStarted" "onGoogleMobileAdsInitialized onDisableSplashScreenCanvas" \
  "onMainSceneStarted onUnloadSplashScene" "onDisableSplashScreenCanvas onUnloadSplashScene" \
  "onUnloadSplashScene onSplashSceneUnloaded"; do
  set -- $pair
  if before first "$1" "$2"; then echo "ok: start-up: $1 before $2"; else
    echo "FAIL: start-up: $1 not before $2: $(events first | tr '\n' ' ')"; failures=$((failures + 1)); fi
done
for name in onGoogleMobileAdsInitialized onMainSceneStarted onDisableSplashScreenCanvas onUnloadSplashScene; do
  expect_equal "start-up: $name raised once" "$(count first "$name")" 1
done
expect_equal "the tutorial's showing is saved" "$(pref "$data" TutorialShowed)" 1
play second "$data" game_tutorial_gone.txt
expect_run "the next start shows no tutorial (its close button cannot be pressed)" second 3
if grep -qF 'no active object is named "TutorialCloseButton"' "$work/second.out"; then
  echo "ok: the next start fails on the missing tutorial, not elsewhere"
else
  echo "FAIL: the next start failed for another reason"; sed 's/^/  | /' "$work/second.out"; failures=$((failures + 1))
fi
expect_equal "the next start still reaches the hangar" "$(count second onMainSceneStarted)" 1

# --- 2, 3. A mission and its claim -------------------------------------------------
data="$(fresh_data)"
play mission "$data" game_mission.txt
expect_run "a mission from the launch to the hangar" mission 0
cycle=(onLaunchButtonPressed onReachedStartPosition onMissionStarted onDiedToOverheat onDiedToTrap
  onStartExplosionAnimation onDrillExploded onClaimBountyButtonPressed onBountyClaimed
  onCameraFinishedCuttingToHangar onDrillResetToHangar)
order="$(events mission "${cycle[@]}" | sed 's/^onDiedTo.*/death/' | tr '\n' ' ')"
expect_equal "the mission cycle, each event once and in order" "$order" \
  "onLaunchButtonPressed onReachedStartPosition onMissionStarted death onStartExplosionAnimation onDrillExploded onClaimBountyButtonPressed onBountyClaimed onCameraFinishedCuttingToHangar onDrillResetToHangar "
bounty="$(analytics mission bounty_collected amount)"
expect_equal "one bounty collected (the second claim press pays nothing)" "$(echo "$bounty" | grep -c .)" 1
if [ "${bounty:-0}" -ge 1 ] 2>/dev/null; then echo "ok: the bounty is $bounty"; else
  echo "FAIL: no bounty: \"$bounty\""; failures=$((failures + 1)); bounty=0; fi
expect_equal "the saved currency rose by exactly the bounty" "$(pref "$data" Currency)" $((starting_currency + bounty))

# The same mission, its bounty doubled by the rewarded video watched to the end.
data="$(fresh_data)"
play doubled "$data" game_mission_doubled.txt
expect_run "the same mission, claimed through the rewarded video" doubled 0
expect_equal "the video doubles the bounty" "$(analytics doubled bounty_collected amount)" $((2 * bounty))
expect_equal "the saved currency rose by the doubled bounty" "$(pref "$data" Currency)" $((starting_currency + 2 * bounty))

# --- 4. An upgrade and an unlock ---------------------------------------------------
data="$(fresh_data)"
play spend "$data" game_upgrade_unlock.txt
expect_run "extra minerals, a shield upgrade, a swipe and an unlock" spend 0
shield_cost="$(authored hangar/upgrades/drill_0.json 'data["shieldUpgrades"][1]["cost"]')"
drill_cost="$(authored hangar/drills.json 'data["drills"][1]["drillCost"]')"
expect_equal "the shield upgrade's analytics name its authored price" "$(analytics spend shield_upgraded cost)" "$shield_cost"
expect_equal "the first drill's shield level 1 is saved" "$(pref "$data" DrillData0 CurrentShieldUpgradeIndex)" 1
expect_equal "the first drill's other levels are untouched" \
  "$(pref "$data" DrillData0 CurrentCoolantUpgradeIndex) $(pref "$data" DrillData0 CurrentSteerUpgradeIndex)" "0 0"
expect_equal "the second drill's unlock is saved" "$(pref "$data" DrillData1 IsUnlocked)" true
expect_equal "the third drill stays locked" "$(pref "$data" DrillData2 IsUnlocked)" false
expect_equal "the currency paid the upgrade and the unlock at their prices" "$(pref "$data" Currency)" \
  $((starting_currency + minerals_button - shield_cost - drill_cost))

# --- 5. The offline income after an absence --------------------------------------------
data="$(fresh_data)"
play away "$data" game_first_run.txt
expect_run "a first run quits cleanly (its launch time saved)" away 0
[ "$(pref "$data" LastLaunchDateTime)" != absent ] && echo "ok: the launch time is saved" ||
  { echo "FAIL: no LastLaunchDateTime saved"; failures=$((failures + 1)); }
play back "$data" game_offline_claim.txt --clock-offset 45
expect_run "45 minutes later the offline income panel is offered and claimed" back 0
per_minute="$(authored hangar/upgrades/offline_income.json 'data["entries"][0]["IncomePerMinute"]')"
expect_equal "claimed once (the second press finds the panel gone)" "$(count back onOfflineIncomeClaimed)" 1
expect_equal "the saved currency rose by 45 minutes of income" "$(pref "$data" Currency)" \
  $((starting_currency + 45 * per_minute))

# --- 6. The reset ----------------------------------------------------------------------
data="$(fresh_data)"
play progress "$data" game_upgrade_unlock.txt
play reset "$data" game_reset.txt
expect_run "options, reset, cancel, reset, confirm, then the tutorial again" reset 0
expect_equal "the reset ran once (the cancel did nothing)" \
  "$(grep -cF 'GameResetter: resetting the player' "$work/reset.jsonl")" 1
currency="$(pref "$data" Currency)"
[ "$currency" = absent ] && currency=$starting_currency
expect_equal "the currency is a new player's" "$currency" "$starting_currency"
for drill in 0 1 2; do
  for level in CurrentShieldUpgradeIndex CurrentCoolantUpgradeIndex CurrentSteerUpgradeIndex; do
    value="$(pref "$data" "DrillData$drill" "$level")"
    [ "$value" = absent ] || [ "$value" = 0 ] || {
      echo "FAIL: drill $drill keeps $level $value after the reset"; failures=$((failures + 1)); }
  done
done
expect_equal "the second drill is locked again" "$(pref "$data" DrillData1 IsUnlocked)" false
expect_equal "the first drill stays unlocked" "$(pref "$data" DrillData0 IsUnlocked)" true
offline_level="$(pref "$data" OfflineIncomeUpgradeIndex)"
[ "$offline_level" = absent ] && offline_level=0
expect_equal "the offline income is back at its first level" "$offline_level" 0

# --- 7. A crash in the middle of a mission ---------------------------------------------
data="$(fresh_data)"
play crash "$data" game_crash_mid_mission.txt
expect_run "the crash ends the process at once" crash 0
if grep -qF '"text":"Ran ' "$work/crash.jsonl"; then
  echo "FAIL: the crashed run ended normally"; failures=$((failures + 1))
else
  echo "ok: the crashed run never reached its clean end"
fi
crash_bounty="$(analytics crash bounty_collected amount)"
expected_currency=$((starting_currency + minerals_button - shield_cost + ${crash_bounty:-0}))
# What is on disk right after the crash, then after a normal start and quit on it.
for moment in "after the crash" "after the restart"; do
  if [ "$moment" = "after the restart" ]; then
    play restart "$data" game_restart.txt
    expect_run "the game starts normally after the crash and launches" restart 0
  fi
  expect_equal "$moment: the currency of the claim before it is kept" "$(pref "$data" Currency)" "$expected_currency"
  expect_equal "$moment: the shield upgrade is kept" "$(pref "$data" DrillData0 CurrentShieldUpgradeIndex)" 1
  expect_equal "$moment: the tutorial's showing is kept" "$(pref "$data" TutorialShowed)" 1
done
if ls "$data" | grep -q corrupt; then echo "FAIL: a store was found corrupt after the crash"; failures=$((failures + 1)); else
  echo "ok: no store was found corrupt after the crash"; fi

# --- 8. The pause --------------------------------------------------------------------
data="$(fresh_data)"
play pause "$data" game_pause.txt
expect_run "a mission paused twice, resumed and played to its end" pause 0
# Each pause to its resume: the frames run, the game's time and the distance not.
spans="$(python3 - "$work/pause.jsonl" <<'EOF'
import json, sys
span = None
for line in open(sys.argv[1], encoding="utf-8"):
    r = json.loads(line)
    text = r.get("text", "")
    if text == "PauseController: the game is paused":
        span = {"frame": r["frame"], "time": r["time"], "moves": 0, "focus back": False}
    elif span is not None and text.endswith(": resume"):
        span["focus back"] = True
    elif span is not None and r.get("name") == "onDistanceTraveledChanged":
        span["moves"] += 1
    elif span is not None and text == "PauseController: the game resumes":
        print(r["frame"] - span["frame"] >= 30, r["time"] == span["time"], span["moves"], span["focus back"])
        span = None
EOF
)"
expect_equal "Escape pauses, then the focus lost: the frames run, time and distance stand still, until the tap" \
  "$spans" "True True 0 False"$'\n'"True True 0 True"
expect_equal "the mission ends once, after the pauses" "$(count pause onDrillExploded)" 1
depth="$(pref "$data" BestDepth)"
if [ "$depth" -ge 1 ] 2>/dev/null; then echo "ok: the mission's depth is saved as the best ($depth)"; else
  echo "FAIL: the best depth saved is \"$depth\""; failures=$((failures + 1)); fi

# --- 9. The pause during the rewarded video -------------------------------------------
# first_after RUN TEXT EVENT: "after" when the log line TEXT came before the first
# raise of EVENT, else "before".
first_after() {
  python3 - "$work/$1.jsonl" "$2" "$3" <<'EOF'
import json, sys
seen = False
for line in open(sys.argv[1], encoding="utf-8"):
    r = json.loads(line)
    if r.get("text") == sys.argv[2]:
        seen = True
    elif r.get("kind") == "event" and r.get("name") == sys.argv[3]:
        print("after" if seen else "before")
        break
EOF
}
# lines RUN TEXT: how many log lines TEXT the run wrote.
lines() {
  python3 - "$work/$1.jsonl" "$2" <<'EOF'
import json, sys
print(sum(1 for line in open(sys.argv[1], encoding="utf-8") if json.loads(line).get("text") == sys.argv[2]))
EOF
}

data="$(fresh_data)"
play video_return "$data" game_advert_pause_return.txt
expect_run "the video paused by the focus and resumed by Return" video_return 0
expect_equal "the Return resumes only: the video plays on and doubles the bounty" \
  "$(analytics video_return bounty_collected amount)" $((2 * bounty))

data="$(fresh_data)"
play video_tap "$data" game_advert_pause_tap.txt
expect_run "the video paused longer than it lasts, resumed by a tap" video_tap 0
expect_equal "the tap reaches the pause above the video, and the video waits for it" \
  "$(first_after video_tap "PauseController: the game resumes" onBountyClaimed)" after
expect_equal "the video watched after the pause doubles the bounty" \
  "$(analytics video_tap bounty_collected amount)" $((2 * bounty))

data="$(fresh_data)"
echo '{"advert":{"loadDelaySeconds":3}}' >"$work/slow_advert.json"
play video_given_up "$data" game_advert_given_up.txt --services "$work/slow_advert.json"
expect_run "a video loading into its open limit's frame" video_given_up 0
expect_equal "given up: the bounty claimed once, undoubled" "$(analytics video_given_up bounty_collected amount)" "$bounty"
expect_equal "the open limit is logged" "$(lines video_given_up \
  "Error when trying to play rewarded ad when claiming mission bounty: the advert did not open within 10 seconds")" 1
expect_equal "the given-up video never appears" "$(lines video_given_up "LocalAdvertOverlay: the video is shown")" 0

finish
