#!/usr/bin/env bash
# The layers hold: engine/ includes nothing of the game, src/ nothing of content/
# or app/, and each src/<subsystem> only the subsystems it builds on.
# Usage: layering_test.sh ROOT "core:" "generation:core" "mission:core,generation" ...
set -u
root="$1"
shift
failures=0

# forbid DIR PATTERN WHY: every #include of DIR's files matching PATTERN is a fault.
forbid() {
  local dir="$1" pattern="$2" why="$3"
  [ -d "$root/$dir" ] || return 0
  local found
  found="$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"($pattern)/" "$root/$dir" || true)"
  if [ -n "$found" ]; then
    echo "FAIL: $why:"
    echo "$found" | sed "s|$root/||; s/^/  /"
    failures=$((failures + 1))
  fi
}

forbid engine "src|content|app" "engine/ includes game code"
forbid src "content|app" "src/ includes content/ or app/"

subsystems=()
for entry in "$@"; do subsystems+=("${entry%%:*}"); done
for entry in "$@"; do
  subsystem="${entry%%:*}"
  allowed=",${entry#*:},"
  others=()
  for other in "${subsystems[@]}"; do
    [ "$other" = "$subsystem" ] && continue
    case "$allowed" in *",$other,"*) ;; *) others+=("src/$other") ;; esac
  done
  [ ${#others[@]} -eq 0 ] && continue
  pattern="$(IFS='|'; echo "${others[*]}")"
  forbid "src/$subsystem" "$pattern" "src/$subsystem includes a subsystem it does not build on (it builds on: ${entry#*:})"
done

if [ "$failures" -eq 0 ]; then echo "layers hold: ${subsystems[*]}"; fi
[ "$failures" -eq 0 ]
