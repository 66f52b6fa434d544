#!/usr/bin/env bash
# The lesson pages: scripts/site builds them from this build into a folder of the test's own;
# headless Chromium checks every page (tests/scripts/site_check.py) and the W3C's Nu checker
# finds no error in their HTML or their stylesheet. A build whose programs the catalogue does not
# know is refused, by name, and leaves the pages as they were.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/common.sh"
SITE_DIR=$(mktemp -d)
export SITE_DIR
at_exit 'rm -rf "$SITE_DIR"'
bash "$root/scripts/site"
/usr/bin/python3 "$root/tests/scripts/site_check.py" "$SITE_DIR" "$BUILD/programs.txt"
java -jar "$(html_checker)" --errors-only --also-check-css "$SITE_DIR"/*.html "$SITE_DIR/style.css"
echo "the Nu HTML checker: no error"

# A build with a program that has no lesson: named, and the old site untouched.
fake=$(mktemp -d)
at_exit 'rm -rf "$fake"'
mkdir -p "$fake/bin" "$fake/tests"
ln -s "$BUILD/bin/square" "$fake/bin/square"
ln -s "$BUILD/tests/libglut_session.so" "$fake/tests/"
printf 'square\nno_such_program\n' >"$fake/programs.txt"
before=$(cd "$SITE_DIR" && find . -type f -exec sha256sum {} + | sort)
if message=$(lessons_tool site --build "$fake" --out "$SITE_DIR" 2>&1); then
    echo "FAIL: pages were written for a build with a program that has no lesson" >&2
    exit 1
fi
grep -q '^no_such_program: built, but not in the catalogue' <<<"$message" ||
    { echo "FAIL: the program without a lesson was not named: $message" >&2; exit 1; }
[ "$(cd "$SITE_DIR" && find . -type f -exec sha256sum {} + | sort)" = "$before" ] ||
    { echo "FAIL: the refused build changed the pages" >&2; exit 1; }
echo "a program without a lesson: refused, the pages as they were"
