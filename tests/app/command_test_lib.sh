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

# finish: prints the summary line and gives the script's exit status.
finish() {
  echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
  [ "$failures" -eq 0 ]
}
