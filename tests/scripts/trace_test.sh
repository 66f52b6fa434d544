#!/usr/bin/env bash
# The call trace of cube's frame: its clear, its 24 line vertices and its swap, and none of the
# scripted session's own calls (which read the frame back only while capture is on).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export TRACE_FILE=$(mktemp --suffix=.trace)
trap 'rm -f "$TRACE_FILE"' EXIT
calls=$(bash "$root/scripts/trace" cube 2>/dev/null)

fail() {
    echo "FAIL: $1" >&2
    echo "$calls" >&2
    exit 1
}
count() {
    grep -c -E "^[0-9]+ $1" <<<"$calls" || true
}

[ "$(count 'glClear\(mask = GL_COLOR_BUFFER_BIT\)')" = 1 ] || fail "one clear of the colour buffer"
[ "$(count 'glBegin\(mode = GL_LINES\)')" = 1 ] || fail "one GL_LINES primitive"
[ "$(count 'glVertex3fv\(')" = 24 ] || fail "24 vertices"
[ "$(count 'glEnd\(\)')" = 1 ] || fail "one glEnd"
tail -n 1 <<<"$calls" | grep -q -E '^[0-9]+ glXSwapBuffers\(' || fail "the frame ends with its swap"
[ "$(count 'glXSwapBuffers\(')" = 1 ] || fail "one frame only"
head -n 1 <<<"$calls" | grep -q -E '^[0-9]+ glClearColor\(' || fail "the frame starts with the program's first call"
for call in glReadPixels glReadBuffer glPixelStorei glPushClientAttrib glGetError; do
    [ "$(count "$call\\(")" = 0 ] || fail "a call of the session: $call"
done
echo "trace of cube: passed"
