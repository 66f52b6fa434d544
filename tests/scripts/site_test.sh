#!/usr/bin/env bash
# The lesson pages: scripts/site builds them from this build into a folder of the test's own,
# and headless Chromium checks every page (tests/scripts/site_check.py).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SITE_DIR=$(mktemp -d)
export SITE_DIR
trap 'rm -rf "$SITE_DIR"' EXIT
bash "$root/scripts/site"
/usr/bin/python3 "$root/tests/scripts/site_check.py" "$SITE_DIR" "$BUILD/programs.txt"

# A registered program that the generator cannot make a page for is an error, named.
mkdir "$SITE_DIR/runs"
echo no_such_program >"$SITE_DIR/runs/programs.txt"
if message=$(/usr/bin/python3 "$root/scripts/site.py" --root "$root" --programs "$SITE_DIR/runs/programs.txt" \
    --runs "$SITE_DIR/runs" --out "$SITE_DIR/runs/out" 2>&1); then
    echo "FAIL: a page was written for a program that has none" >&2
    exit 1
fi
grep -q '^no_such_program: no page without a source' <<<"$message" ||
    { echo "FAIL: the missing page was not named: $message" >&2; exit 1; }
echo "a program without a page: an error, as it should be"
