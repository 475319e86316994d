#!/usr/bin/env bash
# The data directory as two real processes see it:
#   1. a second game on a directory in use is refused at start (status 2, the
#      directory named) and the first keeps every gain;
#   2. a game killed with SIGKILL does not block the next start;
#   3. a data directory deleted while playing is made again by the next save;
#   4. a game whose saves fail says so at exit (status 1, no claim that the
#      saves are there).
set -u
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
program="$game"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/app/command_test_lib.sh
source "$here/command_test_lib.sh"

starting_currency=1000
minerals_button=10000

# currency DATA: the saved currency, or "none" while nothing is saved.
currency() {
  python3 - "$1/prefs.json" <<'PY' 2>/dev/null || echo none
import json, sys
print(json.load(open(sys.argv[1], encoding="utf-8"))["values"]["Currency"]["int"])
PY
}

# start RUN DATA SCRIPT: starts the game in the background; its pid in $pid.
start() {
  "$game" --headless --mute --seed 7 --data-dir "$2" --script "$here/scripts/$3" >"$work/$1.out" 2>&1 &
  pid=$!
}

# wait_for_currency DATA VALUE: until the saved currency is VALUE (at most 30 s).
wait_for_currency() {
  local tries=0
  while [ "$(currency "$1")" != "$2" ] && [ "$tries" -lt 300 ]; do sleep 0.1; tries=$((tries + 1)); done
  [ "$(currency "$1")" = "$2" ]
}

# --- 1. A second game on a directory in use ----------------------------------------
data="$(mktemp -d "$work/data.XXXXXX")"
start first "$data" data_dir_hold.txt
first=$pid
if wait_for_currency "$data" $((starting_currency + minerals_button)); then
  "$game" --headless --mute --seed 7 --data-dir "$data" --script "$here/scripts/data_dir_start.txt" \
    >"$work/second.out" 2>&1
  status=$?
  expect_equal "a second game on the same directory is refused" "$status" 2
  if grep -q "another game is running on the data directory '$data'" "$work/second.out"; then
    echo "ok: the refusal names the directory"
  else
    echo "FAIL: the refusal does not name the directory:"; sed 's/^/  | /' "$work/second.out"; failures=$((failures + 1))
  fi
else
  echo "FAIL: the first game saved no minerals:"; sed 's/^/  | /' "$work/first.out"; failures=$((failures + 1))
fi
wait "$first"
expect_equal "the first game ends cleanly" "$?" 0
expect_equal "the first game keeps both purchases" "$(currency "$data")" $((starting_currency + 2 * minerals_button))
if grep -q "Could not save" "$work/first.out"; then
  echo "FAIL: the first game could not save:"; grep "Could not save" "$work/first.out" | sed 's/^/  | /'
  failures=$((failures + 1))
else
  echo "ok: the first game saved every time"
fi

# --- 2. A killed game does not block the next ----------------------------------------
data="$(mktemp -d "$work/data.XXXXXX")"
start killed "$data" data_dir_hold.txt
if wait_for_currency "$data" $((starting_currency + minerals_button)); then
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  "$game" --headless --mute --seed 7 --data-dir "$data" --script "$here/scripts/data_dir_start.txt" \
    >"$work/after_kill.out" 2>&1
  status=$?
  expect_equal "a start after a killed game works" "$status" 0
  expect_equal "the killed game's purchase is there" "$(currency "$data")" $((starting_currency + minerals_button))
else
  echo "FAIL: the game to kill saved no minerals:"; sed 's/^/  | /' "$work/killed.out"; failures=$((failures + 1))
  kill -KILL "$pid" 2>/dev/null
fi

# --- 3. The data directory deleted while playing -------------------------------------
data="$(mktemp -d "$work/data.XXXXXX")"
start deleted "$data" data_dir_hold.txt
if wait_for_currency "$data" $((starting_currency + minerals_button)); then
  rm -rf "$data"
  wait "$pid"
  expect_equal "a game whose directory was deleted ends cleanly" "$?" 0
  expect_equal "its next save made the directory again" "$(currency "$data")" $((starting_currency + 2 * minerals_button))
else
  echo "FAIL: the game saved no minerals:"; sed 's/^/  | /' "$work/deleted.out"; failures=$((failures + 1))
  wait "$pid"
fi

# --- 4. Saves that fail ------------------------------------------------------------------
data="$(mktemp -d "$work/data.XXXXXX")"
mkdir "$data/prefs.json"
"$game" --headless --mute --seed 7 --data-dir "$data" --script "$here/scripts/data_dir_start.txt" \
  >"$work/failing.out" 2>&1
expect_equal "a game whose saves fail ends with status 1" "$?" 1
if grep -q "progress is not being saved to $data" "$work/failing.out" && ! grep -q "saves are in" "$work/failing.out"; then
  echo "ok: the exit line says the progress is not saved"
else
  echo "FAIL: the exit line:"; tail -3 "$work/failing.out" | sed 's/^/  | /'; failures=$((failures + 1))
fi

finish
