"""The OpenGL calls of a traced frame: read from apitrace's dump, folded where they repeat, and
linked to their pages in the public reference."""

import re
from dataclasses import dataclass

GL_REFERENCE = "https://registry.khronos.org/OpenGL-Refpages/gl2.1/xhtml/{}.xml"
GLUT_REFERENCE = "https://freeglut.sourceforge.net/docs/api.php#{}"

# Functions documented on the page of their partner.
SHARED_PAGES = {
    "glEnd": "glBegin",
    "glEndList": "glNewList",
    "glDisable": "glEnable",
    "glDisableClientState": "glEnableClientState",
    "glPopMatrix": "glPushMatrix",
    "glPopAttrib": "glPushAttrib",
    "glPopClientAttrib": "glPushClientAttrib",
    "glPopName": "glPushName",
    "glGetBoolean": "glGet",
    "glGetDouble": "glGet",
    "glGetFloat": "glGet",
    "glGetInteger": "glGet",
    "gluEndCurve": "gluBeginCurve",
    "gluEndSurface": "gluBeginSurface",
    "gluEndTrim": "gluBeginTrim",
    "gluEndPolygon": "gluBeginPolygon",
    "gluTessEndPolygon": "gluTessBeginPolygon",
    "gluTessEndContour": "gluTessBeginContour",
}
# OpenGL names that end like a type suffix but have none.
UNSUFFIXED = {"glEnd", "glIsEnabled"}

FUNCTION_NAME = re.compile(r"\b(?:glut|glu|glX|gl)[A-Z][A-Za-z0-9_]*\b")


def reference_url(name):
    """The public reference page of an OpenGL, GLU, GLX or GLUT function: the variants of one
    function (glVertex3f, glVertex3fv, glFogi, glFogfv ...) share their base's page."""
    if name.startswith("glut"):
        return GLUT_REFERENCE.format(name)
    base = re.sub(r"(ARB|EXT)$", "", name)
    # The evaluators: one page for each of glMap1 and glMap2, one for both glEvalMesh.
    base = re.sub(r"^(glMap[12])[fd]$", r"\1", base)
    base = re.sub(r"^(glEvalMesh|glEvalPoint)[12]$", r"\1", base)
    if re.match(r"^glMap[12]$|^glEval(Mesh|Point)$", base):
        return GL_REFERENCE.format(base)
    if base.startswith("gl") and not base.startswith(("glu", "glX")) and base not in UNSUFFIXED:
        counted = re.sub(r"[1-4](?:ub|us|ui|b|s|i|f|d)v?$", "", base)
        if counted != base:
            base = counted
        else:
            base = re.sub(r"(?:(?:ub|us|ui|b|s|i|f|d)v|v|i|f|d)$", "", base)
    return GL_REFERENCE.format(SHARED_PAGES.get(base, base))


@dataclass(frozen=True)
class Call:
    number: int
    name: str
    arguments: str  # "(...)" as apitrace wrote them, with what follows (" = value")


@dataclass(frozen=True)
class Run:
    """Items repeated `count` times in a row; `alike` is false where the repetitions are alike
    only in their shape (runs inside them repeat different numbers of times)."""
    count: int
    items: tuple
    alike: bool


CALL = re.compile(r"^(\d+) ([A-Za-z_][A-Za-z0-9_]*)(\(.*)$")


def parse_calls(text):
    """The calls in apitrace's dump of a frame, one "NUMBER NAME(ARGUMENTS)" a line."""
    calls = []
    for line in text.splitlines():
        match = CALL.match(line)
        if match:
            calls.append(Call(int(match.group(1)), match.group(2), match.group(3)))
    return calls


def fold(calls, longest_period=16):
    """Folds the runs of a frame into Calls and Runs: a call repeated at least eight times in a
    row (twice, if with the same arguments: a few calls that differ, such as the four glFogf of
    a fog set-up, are each worth reading), or a group of up to `longest_period` items repeated
    at least three times and over at least twelve items (a triangle's three coloured vertices
    stay in full). The first pass compares calls by name and runs by their count and contents;
    the second lets runs of the same contents but different counts match too (the characters
    of lines of text of different lengths), and then the run is not `alike`."""
    items = list(calls)
    for loose in (False, True):
        while True:
            folded = fold_pass(items, longest_period, loose)
            if len(folded) == len(items):
                break
            items = folded
    return items


def item_key(item, loose):
    if isinstance(item, Call):
        return item.name
    return ("run", None if loose else item.count, tuple(item_key(i, loose) for i in item.items))


def primitive(pattern):
    """Whether a group is not itself a shorter group repeated (two glVertex3dv are a run of
    one call, not a group of two)."""
    n = len(pattern)
    return not any(n % p == 0 and pattern == pattern[:p] * (n // p) for p in range(1, n))


def repeats(items, keys, i, period):
    """How many times the group of `period` items at `i` repeats in a row."""
    pattern = keys[i:i + period]
    count = 1
    while keys[i + count * period:i + (count + 1) * period] == pattern:
        count += 1
    return count


def worth_folding(items, i, count, period):
    if period == 1 and isinstance(items[i], Call):
        same = all(item.arguments == items[i].arguments for item in items[i:i + count])
        return count >= 8 or (count >= 2 and same)
    if period == 1:
        return count >= 2
    return count >= 3 and count * period >= 12


def fold_pass(items, longest_period, loose):
    keys = [item_key(item, loose) for item in items]
    exact = [item_key(item, False) for item in items] if loose else keys
    out, i = [], 0
    while i < len(items):
        best = None
        for period in range(1, longest_period + 1):
            if i + 2 * period > len(items):
                break
            count = repeats(items, keys, i, period)
            if (worth_folding(items, i, count, period) and primitive(keys[i:i + period])
                    and (best is None or count * period > best[0] * best[1])):
                best = (count, period)
        if best is None:
            out.append(items[i])
            i += 1
            continue
        count, period = best
        first = exact[i:i + period]
        alike = all(exact[i + k * period:i + (k + 1) * period] == first for k in range(count))
        out.append(Run(count, tuple(items[i:i + period]), alike))
        i += count * period
    return out
