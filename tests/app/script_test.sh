#!/usr/bin/env bash
# deepbore --script FILE: a bad script stops the game before its first frame with
# status 2 naming file and line; a headless run of the hangar plays keys, swipes
# and presses into it as a player would (checked in the trace and the saved
# store); a failing step is status 3 naming its line; `quit` saves, `crash` leaves
# the store as it was.
set -u
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
program="$game"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/app/command_test_lib.sh
source "$here/command_test_lib.sh"

# expect_output WHAT TEXT: the last run's output holds TEXT (fixed string).
expect_output() {
  if grep -qF -- "$2" "$work/out"; then echo "ok: $1"; else
    echo "FAIL: $1: no \"$2\" in the output"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1)); fi
}
# expect_count WHAT FILE PATTERN COUNT: FILE has COUNT lines matching PATTERN.
expect_count() {
  local found
  found="$(grep -c -- "$3" "$2" 2>/dev/null)"
  if [ "${found:-0}" -eq "$4" ]; then echo "ok: $1"; else
    echo "FAIL: $1: $found lines with $3 in $2, expected $4"; failures=$((failures + 1)); fi
}
hangar=(--headless --mute --scene HangarReview)

# -- Bad scripts: status 2, "FILE:LINE: why", nothing run -------------------------------
# Each case: the bad line (put at line 3, after a comment and a good line) | the message.
bad_lines=(
  'jump|unknown command "jump"'
  'wait|expected "wait SECONDS"'
  'wait 1 2|expected "wait SECONDS"'
  'wait soon|SECONDS "soon" is not a number'
  'wait nan|SECONDS nan is not a finite number'
  'wait inf|SECONDS inf is not a finite number'
  'wait -1|SECONDS -1 is negative'
  'wait 1e999|SECONDS 1e999 is out of range'
  'frames 0|N "0" is not a whole number'
  'frames 2.5|N "2.5" is not a whole number'
  'until|expected "until EVENT [SECONDS]"'
  'until onSelectedDrillChanged 0|SECONDS 0 leaves no time for the event'
  'key Q tap|"Q" is not a key the game reads'
  'key Right press|key action "press" is none of down, up, tap'
  'key tap|expected "key NAME down|up|tap"'
  'touch down 600 100|X 600 is outside the view (0 to 540)'
  'touch down 10 -5|Y -5 is outside the view (0 to 960)'
  'touch move 10 10|no touch is down'
  'touch press 10 10|touch action "press" is none of down, move, up'
  'swipe 0 0 10 10|expected "swipe X1 Y1 X2 Y2 SECONDS"'
  'swipe 0 0 10 10 -0.5|SECONDS -0.5 is negative'
  'press|expected "press NAME"'
  'drag Drill0 10 nan 1|DY nan is not a finite number'
  'screenshot|expected "screenshot FILE"'
  'pause now|expected "pause"'
)
for case in "${bad_lines[@]}"; do
  line="${case%%|*}"
  message="${case#*|}"
  printf '# a comment\nkey Right tap\n%s\n' "$line" >"$work/bad.txt"
  expect_status 2 "bad line: $line" "${hangar[@]}" --script "$work/bad.txt" --data-dir "$work/bad-data"
  expect_output "bad line named: $line" "bad.txt:3: $message"
done
# Lines the text alone shows to be wrong in their order.
printf 'touch down 10 10\nwait 0.1\ntouch down 20 20\n' >"$work/order.txt"
expect_status 2 "a second touch down" "${hangar[@]}" --script "$work/order.txt" --data-dir "$work/bad-data"
expect_output "a second touch down is named" "order.txt:3: the touch is already down (line 1)"
printf 'quit\n\n# nothing after\nwait 1\n' >"$work/after.txt"
expect_status 2 "a line after quit" "${hangar[@]}" --script "$work/after.txt" --data-dir "$work/bad-data"
expect_output "the line after quit is named" 'after.txt:4: nothing runs after "quit" (line 1)'
# A bad line 40 stops the game before frame 1: no command ran, nothing was saved.
{ for _ in $(seq 39); do echo "key Right tap"; done; echo "jump"; } >"$work/late.txt"
expect_status 2 "a bad last line" "${hangar[@]}" --script "$work/late.txt" --data-dir "$work/late-data"
expect_output "the bad last line is named" 'late.txt:40: unknown command "jump"'
if grep -q "Script .*late.txt:1" "$work/out" || [ -e "$work/late-data/prefs.json" ]; then
  echo "FAIL: something ran before the script was refused"; failures=$((failures + 1))
else echo "ok: nothing ran before the script was refused"; fi
expect_status 2 "a missing script" "${hangar[@]}" --script "$work/none.txt" --data-dir "$work/bad-data"
expect_output "the missing script is named" "none.txt: cannot read the script"
expect_status 2 "a directory as the script" "${hangar[@]}" --script "$work" --data-dir "$work/bad-data"
expect_status 2 "--screenshot with a script and no frame" "${hangar[@]}" --script "$here/scripts/hangar_swipe.txt" \
  --screenshot "$work/x.png" --data-dir "$work/bad-data"

# -- The example script: a key tap and a swipe each turn the carousel; quit saves ---------
(cd "$work" && "$game" "${hangar[@]}" --script "$here/scripts/hangar_swipe.txt" --trace "$work/swipe.jsonl" \
  --data-dir "$work/data" >"$work/out" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then echo "ok: the example script runs"; else
  echo "FAIL: the example script: exit $status"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1)); fi
expect_count "the key and the swipe each turn right" "$work/swipe.jsonl" '"name":"onPlayerSwipedRightInHangar"' 2
expect_count "no turn to the left" "$work/swipe.jsonl" '"name":"onPlayerSwipedLeftInHangar"' 0
if [ -s "$work/hangar_swipe.png" ]; then echo "ok: the script's screenshot"; else
  echo "FAIL: the script's screenshot was not written"; failures=$((failures + 1)); fi
expect_count "quit saved the selection two drills on" "$work/data/prefs.json" '"SelectedDrillIndex": {"int": 2}' 1

# A drag from a world object's centre (through the main camera): the drill at the
# centre dragged leftwards turns the carousel again; the left arrow turns it back.
printf 'drag Drill0 -200 0 0.25\nuntil onPlayerSwipedRightInHangar 2\nwait 0.5\nkey Left tap\nuntil onPlayerSwipedLeftInHangar 2\n' \
  >"$work/drag.txt"
rm -rf "$work/drag-data"
expect_status 0 "drag a world object" "${hangar[@]}" --script "$work/drag.txt" --trace "$work/drag.jsonl" \
  --data-dir "$work/drag-data"
expect_count "the drag turned right once" "$work/drag.jsonl" '"name":"onPlayerSwipedRightInHangar"' 1
expect_count "the key turned left once" "$work/drag.jsonl" '"name":"onPlayerSwipedLeftInHangar"' 1
expect_count "the script's end quits and saves" "$work/drag-data/prefs.json" '"SelectedDrillIndex": {"int": 0}' 1

# -- Failing steps: status 3 naming the line, the game still quits cleanly ----------------
printf 'wait 0.1\npress Nobody Here\n' >"$work/nobody.txt"
expect_status 3 "press on no object" "${hangar[@]}" --script "$work/nobody.txt" --data-dir "$work/fail-data"
expect_output "the missing object is named" 'nobody.txt:2: no active object is named "Nobody Here"'
printf 'press LeftOutOfBoundsTarget\n' >"$work/offscreen.txt"
expect_status 3 "press on an object off the screen" "${hangar[@]}" --script "$work/offscreen.txt" \
  --data-dir "$work/fail-data"
expect_output "the object off the screen is named" 'offscreen.txt:1: "LeftOutOfBoundsTarget" is off the screen'
printf 'wait 0.1\n\nuntil onDrillUnlocked 0.5\nquit\n' >"$work/until.txt"
expect_status 3 "until reaching its limit" "${hangar[@]}" --script "$work/until.txt" --data-dir "$work/fail-data"
expect_output "the until line is named" 'until.txt:3: "onDrillUnlocked" was not raised within 0.5 s (30 frames)'

# -- --frames says how long the run is, whatever the script's length ----------------------
printf 'wait 100\n' >"$work/long.txt"
expect_status 0 "--frames cuts a long script short" "${hangar[@]}" --script "$work/long.txt" --frames 10 \
  --data-dir "$work/frames-data"
expect_output "ten frames ran" "Ran 10 frames"
printf 'frames 3\n' >"$work/short.txt"
expect_status 0 "--frames runs past a short script" "${hangar[@]}" --script "$work/short.txt" --frames 30 \
  --data-dir "$work/frames-data"
expect_output "thirty frames ran" "Ran 30 frames"
expect_status 0 "a script ends the run" "${hangar[@]}" --script "$work/short.txt" --data-dir "$work/frames-data"
expect_output "the first frame and three more ran" "Ran 4 frames"

# -- crash: the process ends at once; the store is left as the last quit saved it ----------
cp "$work/data/prefs.json" "$work/saved.json"
printf 'key Right tap\nwait 0.5\npause\nresume\ncrash\n' >"$work/crash.txt"
expect_status 0 "crash" "${hangar[@]}" --script "$work/crash.txt" --trace "$work/crash.jsonl" --data-dir "$work/data"
if cmp -s "$work/saved.json" "$work/data/prefs.json"; then echo "ok: the crash saved nothing"; else
  echo "FAIL: the crash changed the store"; failures=$((failures + 1)); fi
expect_count "the crash happened after the turn" "$work/crash.jsonl" '"name":"onPlayerSwipedRightInHangar"' 1
expect_count "the crash did not say goodbye" "$work/crash.jsonl" '"text":"Ran ' 0
# The next start reads the store the crash left intact: no repair, no backup, no
# fresh start.
printf 'quit\n' >"$work/quit.txt"
expect_status 0 "a start after the crash" "${hangar[@]}" --script "$work/quit.txt" --data-dir "$work/data"
if grep -qi "interrupted save\|cannot be read\|restored from backup\|empty preferences" "$work/out"; then
  echo "FAIL: the store was not intact after the crash"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1))
else echo "ok: the store was intact after the crash"; fi

# -- Files that are no script, and input quoted in messages --------------------------------
# A device or a FIFO is refused without being opened: read, /dev/zero and
# /dev/urandom never end (memory grows by a gigabyte a second) and a FIFO waits for a
# writer. (timeout: a hang is a failure, not a stuck suite.)
mkfifo "$work/fifo.txt"
for device in /dev/zero /dev/urandom "$work/fifo.txt"; do
  timeout 20 "$game" "${hangar[@]}" --script "$device" --data-dir "$work/bad-data" >"$work/out" 2>&1
  status=$?
  if [ "$status" -eq 2 ]; then echo "ok: $device is refused"; else
    echo "FAIL: $device as the script: exit $status, expected 2"; failures=$((failures + 1)); fi
  expect_output "$device is refused by name" "$device: cannot read the script: it is not a regular file"
done
# A 10 MB number and a 5 MB name ending in a NUL: the message quotes a short piece of each.
{ printf 'wait '; head -c 10000000 /dev/zero | tr '\0' '9'; printf '\n'; } >"$work/huge.txt"
{ printf 'key '; head -c 5000000 /dev/zero | tr '\0' 'K'; printf '\0 tap\n'; } >"$work/name.txt"
nines="$(printf '9%.0s' $(seq 60))" kays="$(printf 'K%.0s' $(seq 60))"
for case in "huge|SECONDS $nines... (10000000 bytes) is out of range" \
  "name|\"$kays... (5000001 bytes)\" is not a key the game reads"; do
  script="${case%%|*}"
  expect_status 2 "$script.txt is refused" "${hangar[@]}" --script "$work/$script.txt" --data-dir "$work/bad-data"
  expect_output "$script.txt is quoted in part" "$script.txt:1: ${case#*|}"
  size="$(wc -c <"$work/out")"
  if [ "$size" -lt 1000 ]; then echo "ok: $script.txt gives a short message"; else
    echo "FAIL: $script.txt: $size bytes of output"; head -c 300 "$work/out" | sed 's/^/  | /'; failures=$((failures + 1)); fi
done

# -- A trace that cannot be written (a full disk): said once, and the run fails -----------
{ for _ in $(seq 200); do echo "wait 0.01"; done; echo quit; } >"$work/long.txt"
(ulimit -f 4; trap '' XFSZ; "$game" "${hangar[@]}" --script "$work/long.txt" --trace "$work/full.jsonl" \
  --data-dir "$work/full-data" >"$work/out" 2>&1)
status=$?
if [ "$status" -eq 1 ]; then echo "ok: a trace cut short fails the run"; else
  echo "FAIL: a trace cut short: exit $status, expected 1"; sed 's/^/  | /' "$work/out" | tail -5; failures=$((failures + 1)); fi
expect_count "the failure is said once" "$work/out" "The trace file $work/full.jsonl could not be written (File too large)" 1
expect_count "the game still saved" "$work/full-data/prefs.json" '"SelectedDrillIndex"' 1

finish
