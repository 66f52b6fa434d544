#!/usr/bin/env bash
# The benchmark's quick mode: a start-up row for the bare window and every program of the
# build, and a row for every drawing path of the three frame-rate programs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
table=$(bash "$root/scripts/bench" --quick)

fail() {
    echo "FAIL: $1" >&2
    echo "$table" >&2
    exit 1
}
rows() {
    grep -c -E "^\\| $1 \\|" <<<"$table" || true
}

[ "$(rows 'bare window \(one triangle\)')" = 1 ] || fail "the bare window's row"
while read -r program; do
    [ "$(rows "\`$program\` \\| [0-9.]+ \\| [0-9.]+ \\| –")" = 1 ] || fail "the start-up row of $program"
done <"$BUILD/programs.txt"
path_rows() {
    rows "\`$1\` \\| [a-z0-9, ]+ \\| – \\| [0-9.]+ \\| – \\| [0-9.]+ \\| [0-9.]+ \\| –"
}
[ "$(path_rows display_lists)" = 6 ] || fail "six paths of display_lists"
[ "$(path_rows vertex_arrays)" = 9 ] || fail "nine paths of vertex_arrays"
[ "$(path_rows fullscreen_antialiasing)" = 5 ] || fail "five modes of fullscreen_antialiasing"
echo "quick benchmark: passed"
