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
