#!/usr/bin/env bash
# Which OpenGL a program started by scripts/run gets: on a display the script did not start
# (the learner's own), whatever the desktop has, so no LIBGL_ALWAYS_SOFTWARE unless the learner
# set it; headless, Mesa's software renderer on the script's virtual display. The program is a
# stand-in in a build of its own that writes down its environment.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
mkdir -p "$build/bin"
echo show_environment >"$build/programs.txt"
cat >"$build/bin/show_environment" <<'EOF'
#!/bin/sh
env >"$ENVIRONMENT_FILE"
EOF
chmod +x "$build/bin/show_environment"
export BUILD=$build LESSONS_BUILT=1 ENVIRONMENT_FILE=$build/environment

fail() {
    echo "FAIL: $1" >&2
    cat "$build/log" >&2
    exit 1
}
# The value of a variable in the program's environment, or "unset".
seen() {
    grep -E "^$1=" "$ENVIRONMENT_FILE" | cut -d= -f2- || echo unset
}

# Runs scripts/run with the environment given as NAME=value pairs (DISPLAY and
# LIBGL_ALWAYS_SOFTWARE are unset first, as in a shell that never set them).
run() {
    rm -f "$ENVIRONMENT_FILE"
    env -u DISPLAY -u LIBGL_ALWAYS_SOFTWARE "$@" bash "$root/scripts/run" show_environment \
        >"$build/log" 2>&1 || fail "scripts/run failed ($*)"
    [ -s "$ENVIRONMENT_FILE" ] || fail "the program did not run ($*)"
}

# The learner's display (the stand-in never connects to it).
run DISPLAY=:77
[ "$(seen DISPLAY)" = :77 ] || fail "the program is not on the learner's display"
[ "$(seen LIBGL_ALWAYS_SOFTWARE)" = unset ] || fail "the software renderer is forced on the learner's display"

# A learner who asks for the software renderer keeps it.
run DISPLAY=:77 LIBGL_ALWAYS_SOFTWARE=1
[ "$(seen LIBGL_ALWAYS_SOFTWARE)" = 1 ] || fail "the learner's own LIBGL_ALWAYS_SOFTWARE is lost"

# No display: the script's virtual one, with the software renderer.
run
display=$(seen DISPLAY)
[ "$display" != unset ] && [ "$display" != :77 ] || fail "the program is not on a virtual display"
[ "$(seen LIBGL_ALWAYS_SOFTWARE)" = 1 ] || fail "the virtual display is not pinned to the software renderer"
echo "scripts/run's renderer: passed"
