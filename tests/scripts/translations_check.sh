#!/usr/bin/env bash
# The Polish catalogue of the templates' words: every word that Babel extracts from the
# templates is in it, translated, and none of its translations is fuzzy.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
lessons=$root/scripts/lessons
po=$lessons/locale/pl/LC_MESSAGES/lessons.po
pot=$(mktemp --suffix=.pot)
trap 'rm -f "$pot"' EXIT
(cd "$lessons" && pybabel -q extract -F babel.cfg --no-location -o "$pot" .)
msgcmp "$po" "$pot"
statistics=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1)
if grep -qE 'fuzzy|untranslated' <<<"$statistics"; then
    echo "FAIL: $po: $statistics" >&2
    exit 1
fi
echo "the Polish catalogue: $statistics"
