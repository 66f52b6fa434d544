#!/usr/bin/env bash
# The lesson pages that the site fixture built into $SITE_DIR: headless Chromium checks every
# page of both languages (tests/scripts/site_check.py), and the W3C's Nu checker finds no error
# in their HTML or their stylesheet. Then a build whose programs the catalogue does not know is
# refused, by name, and leaves the pages as they were.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/common.sh"
/usr/bin/python3 "$root/tests/scripts/site_check.py" "$SITE_DIR" "$BUILD/programs.txt"
java -jar "$(html_checker)" --errors-only --also-check-css "$SITE_DIR"/*.html "$SITE_DIR"/*/*.html \
    "$SITE_DIR/style.css"
echo "the Nu HTML checker: no error"

# A build with a program that has no lesson: named, and the pages untouched (a copy of them).
work=$(mktemp -d)
at_exit 'rm -rf "$work"'
mkdir -p "$work/build/bin" "$work/build/tests"
ln -s "$BUILD/bin/square" "$work/build/bin/square"
ln -s "$BUILD/tests/libglut_session.so" "$work/build/tests/"
printf 'square\nno_such_program\n' >"$work/build/programs.txt"
cp -r "$SITE_DIR" "$work/site"
before=$(cd "$work/site" && find . -type f -exec sha256sum {} + | sort)
if message=$(lessons_tool site --build "$work/build" --out "$work/site" 2>&1); then
    echo "FAIL: pages were written for a build with a program that has no lesson" >&2
    exit 1
fi
grep -q '^no_such_program: built, but not in the catalogue' <<<"$message" ||
    { echo "FAIL: the program without a lesson was not named: $message" >&2; exit 1; }
[ "$(cd "$work/site" && find . -type f -exec sha256sum {} + | sort)" = "$before" ] ||
    { echo "FAIL: the refused build changed the pages" >&2; exit 1; }
echo "a program without a lesson: refused, the pages as they were"
