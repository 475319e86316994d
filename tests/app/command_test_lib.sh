# Shared by the command-line test scripts: source it after setting `program` to
# the executable under test. It makes a scratch directory ($work, removed on
# exit), counts failures and prints the closing "N passed, N failed" line.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect_status STATUS WHAT ARGS...: runs "$program" ARGS..., keeping its output in
# $work/out; a refusal (status 2) must also say why.
expect_status() {
  local expected="$1" what="$2"
  shift 2
  "$program" "$@" >"$work/out" 2>&1
  local status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL: $what: exit $status, expected $expected"; sed 's/^/  | /' "$work/out"; failures=$((failures + 1))
  elif [ "$expected" -eq 2 ] && ! [ -s "$work/out" ]; then
    echo "FAIL: $what: no message"; failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

# expect_equal WHAT ACTUAL EXPECTED
expect_equal() {
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: \"$2\", expected \"$3\""; failures=$((failures + 1)); fi
}

# play RUN DATA SCRIPT [ARGS...]: one start of "$game" (headless, mute, seed 7) on
# the data directory DATA with SCRIPT, a file in $play_scripts (default
# tests/app/scripts); the trace goes to $work/RUN.jsonl, the console to
# $work/RUN.out. Sets $status.
play() {
  local run="$1" data="$2" script="$3"
  shift 3
  "$game" --headless --mute --seed 7 --data-dir "$data" --trace "$work/$run.jsonl" \
    --script "${play_scripts:-$(dirname "${BASH_SOURCE[0]}")/scripts}/$script" "$@" >"$work/$run.out" 2>&1
  status=$?
}

# expect_run WHAT RUN STATUS: the run ended with STATUS (its console shown if not).
expect_run() {
  if [ "$status" -eq "$3" ]; then echo "ok: $1"; else
    echo "FAIL: $1: exit $status, expected $3"; sed 's/^/  | /' "$work/$2.out"; failures=$((failures + 1))
  fi
}

# finish: prints the summary line and gives the script's exit status.
finish() {
  echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
  [ "$failures" -eq 0 ]
}
