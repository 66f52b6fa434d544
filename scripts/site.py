#!/usr/bin/python3
"""Writes the lesson pages from what the project already keeps and what one run of each
program reports; scripts/site runs the programs and then this.

Sources of every part of a page:
  the picture               docs/gallery/PROGRAM.png (copied beside the pages)
  the session that drew it  scripts/gallery.sessions, with what to try
  the one line it shows     the README's table of programs
  what it shows, controls   the source's opening comment
  the menu tree             the session report of the program's run (RUNS/PROGRAM.report)
  the calls of one frame    apitrace's dump of that run's last frame (RUNS/PROGRAM.calls)
  the source                the program's .cpp, highlighted by Pygments
"""

import argparse
import html
import re
import shutil
import sys
from pathlib import Path

from pygments import highlight
from pygments.formatters import HtmlFormatter
from pygments.lexers import CppLexer

# The subsystems, by the folder that holds their programs' sources.
SUBSYSTEMS = {
    "fundamentals": "Fundamentals",
    "lighting": "Lighting and materials",
    "fog": "Fog",
    "blending": "Blending and accumulation",
    "depth": "Depth, clipping and outlines",
    "geometry": "Geometry throughput",
    "texturing": "Texturing",
    "glu": "GLU tessellation and NURBS",
    "text": "Text",
}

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


def link_functions(escaped_text):
    """Links every OpenGL, GLU and GLUT function name in HTML-escaped text."""
    return FUNCTION_NAME.sub(
        lambda m: '<a class="ref" href="{}"><code>{}</code></a>'.format(
            html.escape(reference_url(m.group(0))), m.group(0)),
        escaped_text)


def prose(text):
    """Comment or table text as HTML: escaped, `code` marked, function names linked."""
    escaped = html.escape(text, quote=False)
    escaped = re.sub(r"`([^`]+)`", r"<code>\1</code>", escaped)
    return link_functions(escaped)


# ----------------------------------------------------------------------------------------------
# What the project keeps.

def find_source(root, program):
    found = [p for p in root.glob("*/{}.cpp".format(program)) if p.parent.name in SUBSYSTEMS]
    return found[0] if len(found) == 1 else None


def read_sessions(path):
    """program -> (what to try, [steps])"""
    sessions = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split(" | ")
        if len(fields) != 3:
            continue
        steps = [s.strip() for s in fields[2].split(";") if s.strip()]
        sessions[fields[0].strip()] = (fields[1].strip(), steps)
    return sessions


def read_one_liners(readme):
    """program -> what it shows, from the README's table of programs."""
    lines = {}
    in_table = False
    for line in readme.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            in_table = line.strip() == "## Programs"
            continue
        match = re.match(r"^\| `([a-z0-9_]+)` \| (.*) \|$", line)
        if in_table and match:
            lines[match.group(1)] = match.group(2)
    return lines


def read_intro(readme):
    """The README's title and its first paragraph."""
    lines = readme.read_text(encoding="utf-8").splitlines()
    title = lines[0].lstrip("# ").strip()
    paragraph = []
    for line in lines[1:]:
        if line.strip():
            paragraph.append(line.strip())
        elif paragraph:
            break
    return title, " ".join(paragraph)


CONTROL_START = re.compile(r"^(Keys|Mouse|Menu):|^No keys")


def opening_comment(source_text):
    """The source's opening comment as (description blocks, control items). A block is
    ("p", text) or ("pre", text); indented lines keep their layout."""
    lines = []
    for line in source_text.splitlines():
        if not line.startswith("//"):
            break
        lines.append(line[3:] if line.startswith("// ") else line[2:])
    paragraphs, current = [], []
    for line in lines + [""]:
        if line.strip():
            current.append(line)
        elif current:
            paragraphs.append(current)
            current = []
    blocks, controls = [], []
    for paragraph in paragraphs:
        if CONTROL_START.match(paragraph[0]):
            for line in paragraph:
                if CONTROL_START.match(line) or not controls:
                    controls.append(line.strip())
                else:
                    controls[-1] += " " + line.strip()
            continue
        text, pre = [], []
        for line in paragraph:
            if line.startswith(" "):
                if text:
                    blocks.append(("p", " ".join(text)))
                    text = []
                pre.append(line)
            else:
                if pre:
                    blocks.append(indented_block(pre))
                    pre = []
                text.append(line.strip())
        if text:
            blocks.append(("p", " ".join(text)))
        if pre:
            blocks.append(indented_block(pre))
    return blocks, controls


NUMBERED = re.compile(r"^\s*\d+\.\s+")


def indented_block(lines):
    """Indented comment lines: a numbered list ("ol", [items]) where they number their items,
    otherwise ("pre", text), a table or formula whose columns must stay in line."""
    if not NUMBERED.match(lines[0]):
        return ("pre", "\n".join(lines))
    items = []
    for line in lines:
        if NUMBERED.match(line):
            items.append(NUMBERED.sub("", line))
        else:
            items[-1] += " " + line.strip()
    return ("ol", items)


# ----------------------------------------------------------------------------------------------
# What the run reports.

def unescape(field):
    """A text field of the session report: \\\\, \\t, \\n and \\xNN escapes, bytes in Latin-1
    (the menu font's code page)."""
    out = bytearray()
    i = 0
    while i < len(field):
        c = field[i]
        if c == "\\" and i + 1 < len(field):
            n = field[i + 1]
            if n == "x" and i + 3 < len(field):
                out.append(int(field[i + 2:i + 4], 16))
                i += 4
                continue
            out += {"t": b"\t", "n": b"\n"}.get(n, n.encode())
            i += 2
            continue
        out += c.encode("latin-1")
        i += 1
    return out.decode("latin-1")


def read_report(path):
    """The menus by id, the menu attached to each button, the initial window size, the
    callbacks registered (in order, each once) and any complaint of the session."""
    menus, attached, window, callbacks = {}, {}, None, []
    errors = []
    for line in path.read_text(encoding="latin-1").splitlines():
        f = line.split("\t")
        if f[0] == "menu" and len(f) == 2:
            menus.setdefault(int(f[1]), [])
        elif f[0] in ("entry", "submenu") and len(f) == 4:
            menus.setdefault(int(f[1]), []).append((unescape(f[2]), int(f[3]), f[0] == "submenu"))
        elif f[0] == "attach" and len(f) == 3:
            attached[int(f[2])] = int(f[1])
        elif f[0] == "callback" and len(f) == 2 and f[1] not in callbacks:
            callbacks.append(f[1])
        elif f[0] == "timer" and "timer" not in callbacks:
            callbacks.append("timer")
        elif f[0] == "init_window_size" and len(f) == 3:
            window = (int(f[1]), int(f[2]))
        elif f[0] == "harness_error":
            errors.append(unescape(f[1]) if len(f) > 1 else "?")
    return menus, attached, window, callbacks, errors


CALL = re.compile(r"^(\d+) ([A-Za-z_][A-Za-z0-9_]*)(\(.*)$")


def read_calls(path):
    calls = []
    for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
        match = CALL.match(line)
        if match:
            calls.append((int(match.group(1)), match.group(2), match.group(3)))
    return calls


def fold(calls, longest_period=16):
    """Folds the runs of a frame into items ("call", call) and ("run", count, items, alike):
    a call repeated at least eight times in a row (twice, if with the same arguments: a few
    calls that differ, such as the four glFogf of a fog set-up, are each worth reading), or a
    group of up to `longest_period` items repeated at least three times and over at least
    twelve items (a triangle's three coloured vertices stay in full). The first pass
    compares calls by name and runs by their count and contents; the second lets runs of the
    same contents but different counts match too (the characters of lines of text of
    different lengths), and then `alike` is false: the repetitions differ in their counts."""
    items = [("call", call) for call in calls]
    for loose in (False, True):
        while True:
            folded = fold_pass(items, longest_period, loose)
            if len(folded) == len(items):
                break
            items = folded
    return items


def item_key(item, loose):
    if item[0] == "call":
        return item[1][1]
    return ("run", None if loose else item[1], tuple(item_key(i, loose) for i in item[2]))


def primitive(pattern):
    """Whether a group is not itself a shorter group repeated (two glVertex3dv are a run of
    one call, not a group of two)."""
    n = len(pattern)
    return not any(n % p == 0 and pattern == pattern[:p] * (n // p) for p in range(1, n))


def fold_pass(items, longest_period, loose):
    keys = [item_key(item, loose) for item in items]
    exact = [item_key(item, False) for item in items] if loose else keys
    out, i = [], 0
    while i < len(items):
        best = None
        for period in range(1, longest_period + 1):
            if i + 2 * period > len(items):
                break
            pattern = keys[i:i + period]
            count = 1
            while keys[i + count * period:i + (count + 1) * period] == pattern:
                count += 1
            if period == 1 and items[i][0] == "call":
                same = all(item[1][2] == items[i][1][2] for item in items[i:i + count])
                enough = count >= 8 or (count >= 2 and same)
            elif period == 1:
                enough = count >= 2
            else:
                enough = count >= 3 and count * period >= 12 and primitive(pattern)
            if enough and (best is None or count * period > best[0] * best[1]):
                best = (count, period)
        if best is None:
            out.append(items[i])
            i += 1
        else:
            count, period = best
            first = exact[i:i + period]
            alike = all(exact[i + k * period:i + (k + 1) * period] == first for k in range(count))
            out.append(("run", count, items[i:i + period], alike))
            i += count * period
    return out


# ----------------------------------------------------------------------------------------------
# HTML.

CSS = """
:root { --ink: #1d1d1f; --muted: #5f6368; --rule: #d9d9de; --paper: #ffffff; --tint: #f5f6f8;
        --link: #1558b0; }
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; }
body { margin: 0; color: var(--ink); background: var(--paper);
       font: 16px/1.55 system-ui, -apple-system, "Segoe UI", "DejaVu Sans", sans-serif; }
main, header.site, nav.lessons { max-width: 72rem; margin: 0 auto; padding: 0 1rem; }
header.site { padding-top: 1.2rem; }
header.site p { margin: .2rem 0; color: var(--muted); }
a { color: var(--link); }
a.ref { text-decoration: none; }
a.ref:hover code, a.ref:focus code { text-decoration: underline; }
code, kbd, pre, .calls { font-family: "DejaVu Sans Mono", Menlo, Consolas, monospace; font-size: .9em; }
kbd { border: 1px solid var(--rule); border-bottom-width: 2px; border-radius: 3px; padding: 0 .3em;
      background: var(--tint); white-space: nowrap; }
h1 { font-size: 1.7rem; margin: .4rem 0 .2rem; }
h1 + .lead { margin-top: 0; font-size: 1.1rem; }
h2 { font-size: 1.3rem; margin: 2rem 0 .6rem; border-bottom: 1px solid var(--rule); padding-bottom: .2rem; }
h3 { font-size: 1.05rem; margin: 1.2rem 0 .4rem; }
nav.lessons { display: grid; grid-template-columns: 1fr auto 1fr; gap: .4rem 1.2rem;
              padding-top: .8rem; padding-bottom: .4rem; border-bottom: 1px solid var(--rule); }
nav.lessons .next { text-align: right; }
.muted { color: var(--muted); }
pre { white-space: pre-wrap; overflow-wrap: anywhere; background: var(--tint); padding: .6rem .8rem;
      border-radius: 4px; }

/* The index. */
ul.grid { list-style: none; padding: 0; margin: 0; display: grid; gap: 1rem;
          grid-template-columns: repeat(auto-fill, minmax(10rem, 1fr)); }
ul.grid li { border: 1px solid var(--rule); border-radius: 6px; overflow: hidden; background: var(--paper); }
ul.grid a.card { display: block; color: inherit; text-decoration: none; height: 100%; }
ul.grid img { display: block; width: 100%; height: auto; aspect-ratio: 1 / 1; object-fit: contain;
              background: var(--tint); border-bottom: 1px solid var(--rule); }
ul.grid .text { padding: .5rem .7rem .7rem; }
ul.grid .name { font-weight: 600; color: var(--link); overflow-wrap: anywhere; }
ul.grid .number { color: var(--muted); font-weight: normal; }
ul.grid a.card:hover .name { text-decoration: underline; }
ul.grid .text p { margin: .2rem 0 0; font-size: .92rem; }

/* A program's page. */
.top { display: grid; gap: 1rem 1.6rem; grid-template-columns: minmax(0, 1fr); align-items: start; }
@media (min-width: 52rem) { .top { grid-template-columns: minmax(0, 26rem) minmax(0, 1fr); } }
.top h2 { margin-top: 0; }
figure { margin: 0; }
figure img { display: block; max-width: 100%; height: auto; border: 1px solid var(--rule); }
figcaption { font-size: .9rem; color: var(--muted); margin-top: .3rem; }
ol.steps { padding-left: 1.4rem; }
ol.steps li { margin: .2rem 0; }
.menu-label { font-weight: 600; }
ul.menu li > .menu-label { font-weight: normal; }
ul.menu li.submenu > .menu-label { font-weight: 600; }
ul.menu, ul.menu ul { list-style: none; padding-left: 1.1rem; margin: .2rem 0; border-left: 2px solid var(--rule); }
ul.menu { padding-left: .8rem; }
ul.menu li { margin: .1rem 0; }
ul.menu.leaves { columns: 12rem 3; column-gap: 1.5rem; max-width: 44rem; }
ul.menu.leaves li { break-inside: avoid; margin: 0 0 .2rem; }
.submenu > .menu-label::after { content: " \\25B8"; color: var(--muted); }
dl.controls dt { font-weight: 600; margin-top: .5rem; }
dl.controls dd { margin-left: 1.2rem; }

.calls { background: var(--tint); border-radius: 4px; padding: .5rem 0; overflow-x: auto; }
.calls .line { display: flex; gap: .8rem; padding: 0 .8rem; white-space: nowrap; }
.calls .no { flex: 0 0 4.5em; text-align: right; color: var(--muted); }
.calls .count { color: #a0361b; font-weight: 600; }
.calls .call { white-space: pre; }
.calls .args { color: var(--muted); }
.calls .run { border-left: 3px solid #e3b7a8; margin: .2rem 0 .2rem 5.3em; }
.calls .run-head { color: #a0361b; font-weight: 600; padding: 0 .8rem; }

.source { background: var(--tint); border-radius: 4px; overflow-x: auto; }
.source pre { background: none; white-space: pre; overflow-wrap: normal; margin: 0; padding: .6rem 0; }
.source .linenos { color: #9aa0a6; padding: 0 .8em 0 .6em; user-select: none; }
.source a[href^="#L-"] { color: #9aa0a6; text-decoration: none; }

@media (max-width: 40rem) {
  body { font-size: 15px; }
  .calls .no { display: none; }
  nav.lessons { font-size: .9rem; }
  .calls .run { margin-left: 2rem; }
}
@media print {
  nav.lessons, .noprint { display: none; }
  body { font-size: 10.5pt; }
  a { color: inherit; }
  h2 { break-after: avoid; }
  figure, ul.grid li { break-inside: avoid; }
  .calls, .source { overflow: visible; background: none; }
  .calls .line, .calls .call, .source pre { white-space: pre-wrap; overflow-wrap: anywhere; }
}
"""

KEY_NAMES = {" ": "Space", "\r": "Enter", "\x1b": "Esc", "\b": "Backspace", "\t": "Tab",
             "\x7f": "Delete"}
SPECIAL_NAMES = {"LEFT": "\u2190", "UP": "\u2191", "RIGHT": "\u2192", "DOWN": "\u2193",
                 "PAGE_UP": "Page Up", "PAGE_DOWN": "Page Down", "HOME": "Home", "END": "End",
                 "INSERT": "Insert"}


def times(count):
    return "" if count == 1 else " {} times".format(count)


def key_html(text):
    return "<kbd>{}</kbd>".format(html.escape(text))


def step_html(step):
    """One session step as a learner would take it by hand; None for the session's own."""
    count = 1
    match = re.match(r"^(.*\S)\s+\*\s+(\d+)$", step)
    if match:
        step, count = match.group(1), int(match.group(2))
    command, _, rest = step.partition(" ")
    words = rest.split()
    if command == "menu":
        labels = [label.strip() for label in rest.split(">")]
        path = " \u203a ".join('<span class="menu-label">{}</span>'.format(html.escape(l))
                               for l in labels)
        return "Open the menu with the right mouse button and choose {}{}.".format(path, times(count))
    if command == "key":
        if len(rest) == 1:
            key = rest
        else:
            key = chr(int(rest, 0))
        return "Press {}{}.".format(key_html(KEY_NAMES.get(key, key)), times(count))
    if command == "special":
        return "Press {}{}.".format(key_html(SPECIAL_NAMES.get(rest, rest.replace("_", " ").title())),
                                    times(count))
    if command == "drag" and len(words) == 5:
        return ("Drag with the left mouse button from ({}, {}) to ({}, {}){}."
                .format(*words[:4], times(count)))
    if command == "resize" and len(words) == 2:
        return "Resize the window to {} \u00d7 {} pixels.".format(*words)
    if command == "idle":
        return "Let it run for {} idle frames.".format(int(rest) * count)
    if command == "timer":
        return "Let its timer tick {} times.".format(int(rest) * count)
    if command == "redisplay":
        return "Let it redraw {} times.".format(int(rest) * count)
    if command == "move" and len(words) == 2:
        return "Move the pointer to ({}, {}).".format(*words)
    if command in ("press", "release") and len(words) == 3:
        return "{} the {} mouse button at ({}, {}).".format(
            "Press" if command == "press" else "Release", words[0], words[1], words[2])
    if command in ("pump", "capture", "save", "time"):
        return None
    return "<code>{}</code>".format(html.escape(step))


def steps_html(steps, window):
    """The steps as an ordered list; a press and a release at one place are one click, and
    clicks in a row are one step."""
    items = []
    start = "Start the program"
    if window:
        start += " (its window opens at {} \u00d7 {} pixels)".format(*window)
    items.append(start + ".")
    clicks = []

    def flush_clicks():
        if clicks:
            places = ", ".join("({}, {})".format(x, y) for x, y in clicks)
            items.append("Click the left mouse button at {}{}.".format(
                places, " in turn" if len(clicks) > 1 else ""))
            clicks.clear()

    i = 0
    while i < len(steps):
        press = re.match(r"^press left (\d+) (\d+)$", steps[i])
        if press and i + 1 < len(steps) and steps[i + 1] == "release left {} {}".format(*press.groups()):
            clicks.append(press.groups())
            i += 2
            continue
        flush_clicks()
        text = step_html(steps[i])
        if text:
            items.append(text)
        i += 1
    flush_clicks()
    return "<ol class=\"steps\">\n{}\n</ol>".format(
        "\n".join("<li>{}</li>".format(item) for item in items))


def menu_html(menus, menu_id, seen=()):
    if menu_id in seen or menu_id not in menus:
        return ""
    lines = []
    for label, value, submenu in menus[menu_id]:
        shown = '<span class="menu-label">{}</span>'.format(html.escape(label))
        if submenu:
            lines.append('<li class="submenu">{}\n{}</li>'.format(
                shown, menu_html(menus, value, seen + (menu_id,))))
        else:
            lines.append("<li>{}</li>".format(shown))
    # A long menu of plain entries (the materials) is set in columns where there is room.
    leaves = len(lines) > 6 and not any(submenu for _, _, submenu in menus[menu_id])
    return '<ul class="menu{}">\n{}\n</ul>'.format(" leaves" if leaves else "", "\n".join(lines))


def call_line(call, count=None):
    """One call as apitrace dumped it, its number first; with `count`, the first of a run."""
    number, name, rest = call
    if len(rest) > 240:
        rest = rest[:240] + "\u2026"
    link = '<a class="ref" href="{}"><code>{}</code></a>'.format(html.escape(reference_url(name)), name)
    counted = ('<span class="count"> \u00d7 {}</span><span class="muted">, the first: </span>'
               .format(count) if count else "")
    return ('<div class="line"><span class="no">{}</span><span class="call">{}{}'
            '<span class="args">{}</span></span></div>').format(number, link, counted, html.escape(rest))


def calls_html(items):
    out = []
    for item in items:
        if item[0] == "call":
            out.append(call_line(item[1]))
        elif len(item[2]) == 1 and item[2][0][0] == "call":
            out.append(call_line(item[2][0][1], item[1]))
        else:
            out.append('<div class="run"><div class="run-head">\u00d7 {}, {}:</div>\n{}</div>'.format(
                item[1], "each time" if item[3] else "the first time (the counts inside vary)",
                calls_html(item[2])))
    return "\n".join(out)


def source_html(text):
    formatter = HtmlFormatter(linenos="inline", lineanchors="L", anchorlinenos=True,
                              cssclass="source")
    highlighted = highlight(text, CppLexer(), formatter)
    return re.sub(
        r'<span class="(n|nf|nb)">((?:glut|glu|glX|gl)[A-Z][A-Za-z0-9_]*)</span>',
        lambda m: '<a class="ref" href="{}"><span class="{}">{}</span></a>'.format(
            html.escape(reference_url(m.group(2))), m.group(1), m.group(2)),
        highlighted)


def breakable(name):
    """A program's name that may break after its underscores on a narrow screen."""
    return name.replace("_", "_<wbr>")


def block_html(kind, content):
    if kind == "ol":
        return "<ol>\n{}\n</ol>".format("\n".join("<li>{}</li>".format(prose(i)) for i in content))
    return "<{0}>{1}</{0}>".format(kind, prose(content))


def page(title, body, nav=""):
    return """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<link rel="stylesheet" href="style.css">
</head>
<body>
{nav}
{body}
</body>
</html>
""".format(title=html.escape(title), nav=nav, body=body)


def main():
    arguments = argparse.ArgumentParser(description=__doc__)
    arguments.add_argument("--root", type=Path, required=True)
    arguments.add_argument("--programs", type=Path, required=True)
    arguments.add_argument("--runs", type=Path, required=True)
    arguments.add_argument("--out", type=Path, required=True)
    options = arguments.parse_args()
    root, out = options.root, options.out

    programs = [p for p in options.programs.read_text().split() if p]
    sessions = read_sessions(root / "scripts" / "gallery.sessions")
    one_liners = read_one_liners(root / "README.md")

    problems = []
    lessons = []
    for program in programs:
        source = find_source(root, program)
        picture = root / "docs" / "gallery" / (program + ".png")
        report = options.runs / (program + ".report")
        calls = options.runs / (program + ".calls")
        missing = [what for what, ok in (
            ("a source in one of the subsystem folders", source is not None),
            ("a line in scripts/gallery.sessions", program in sessions),
            ("a line in the README's table of programs", program in one_liners),
            ("a gallery picture", picture.is_file()),
            ("a session report", report.is_file()),
            ("a traced frame", calls.is_file() and calls.stat().st_size > 0)) if not ok]
        if missing:
            problems.append("{}: no page without {}".format(program, ", ".join(missing)))
            continue
        lessons.append((program, source, picture, report, calls))
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1

    (out / "gallery").mkdir(parents=True, exist_ok=True)
    for old in list(out.glob("*.html")) + list((out / "gallery").glob("*.png")):
        old.unlink()
    css = CSS + "\n/* Pygments */\n" + HtmlFormatter(style="default").get_style_defs(".source")
    (out / "style.css").write_text(css, encoding="utf-8")

    groups = {}
    for program, source, *_ in lessons:
        groups.setdefault(source.parent.name, []).append(program)

    # The index.
    sections = []
    for folder, members in groups.items():
        cards = []
        for program in members:
            cards.append(
                '<li><a class="card" href="{p}.html"><img src="gallery/{p}.png" alt="{p}" '
                'width="250" height="250"><div class="text"><span class="name"><span class="number">'
                '{n}.</span> {name}</span><p>{line}</p></div></a></li>'.format(
                    p=program, name=breakable(program), n=programs.index(program) + 1,
                    line=prose(one_liners[program])))
        sections.append('<section>\n<h2>{}</h2>\n<ul class="grid">\n{}\n</ul>\n</section>'.format(
            html.escape(SUBSYSTEMS[folder]), "\n".join(cards)))
    title, intro = read_intro(root / "README.md")
    index_body = """<header class="site">
<h1>{title}</h1>
<p>{intro}</p>
<p>The programs in the order of the lessons. Each one's page shows its picture and the
session that drew it, what to try, its controls and menu, the OpenGL calls of that frame and
its whole source.</p>
</header>
<main>
{sections}
</main>""".format(title=html.escape(title), intro=prose(intro), sections="\n".join(sections))
    (out / "index.html").write_text(page(title, index_body), encoding="utf-8")

    # The programs' pages.
    for position, (program, source, picture, report, calls_path) in enumerate(lessons):
        shutil.copyfile(picture, out / "gallery" / (program + ".png"))
        source_text = source.read_text(encoding="utf-8")
        blocks, controls = opening_comment(source_text)
        menus, attached, window, callbacks, errors = read_report(report)
        if errors:
            print("{}: the session reported: {}".format(program, "; ".join(errors)), file=sys.stderr)
            return 1
        try_text, steps = sessions[program]
        calls = read_calls(calls_path)
        folded = fold(calls)

        previous_link, next_link = '<span></span>', '<span class="next"></span>'
        if position > 0:
            previous_link = '<a href="{}.html">\u2190 {}</a>'.format(
                lessons[position - 1][0], breakable(lessons[position - 1][0]))
        if position + 1 < len(lessons):
            next_link = '<a class="next" href="{}.html">{} \u2192</a>'.format(
                lessons[position + 1][0], breakable(lessons[position + 1][0]))
        nav = '<nav class="lessons">{}<a href="index.html">All lessons</a>{}</nav>'.format(
            previous_link, next_link)

        description = "\n".join(block_html(kind, content) for kind, content in blocks)
        control_items = []
        for item in controls:
            match = re.match(r"^(Keys|Mouse|Menu):\s*(.*)$", item)
            if match:
                control_items.append("<dt>{}</dt><dd>{}</dd>".format(match.group(1), prose(match.group(2))))
            else:
                control_items.append("<dd>{}</dd>".format(prose(item)))
        input_callbacks = [c for c in callbacks if c in ("keyboard", "special", "mouse", "motion")]
        if control_items:
            controls_html = '<dl class="controls">{}</dl>'.format("\n".join(control_items))
        elif not input_callbacks:
            controls_html = "<p>No keys and no mouse beyond the menu: the program registers no keyboard or mouse callback.</p>"
        else:
            controls_html = '<p class="muted">The source names no keys or mouse controls of its own.</p>'
        controls_html += '\n<p class="muted">The GLUT callbacks it registers: {}.</p>'.format(
            ", ".join(callbacks) or "none")
        right_menu = attached.get(2)
        menu_part = (menu_html(menus, right_menu) if right_menu is not None
                     else '<p class="muted">The program attaches no menu.</p>')
        trace_command = "bash scripts/trace {} {}".format(
            program, " ".join("'{}'".format(s) for s in steps))
        relative_source = source.relative_to(root).as_posix()

        body = """<main>
<header>
<p class="muted">{subsystem} \u00b7 lesson {number} of {total}</p>
<h1><code>{program}</code></h1>
<p class="lead">{one_liner}</p>
</header>
<section class="top" id="picture">
<figure><a href="gallery/{program}.png"><img src="gallery/{program}.png" width="500" height="500"
alt="{program}: its window at the end of the session beside it"></a>
<figcaption>The window at the end of the session.</figcaption></figure>
<div>
<h2>The session that drew it</h2>
{steps}
<h3>What to try</h3>
<p>{try_text}</p>
</div>
</section>
<section id="shows">
<h2>What it shows</h2>
{description}
</section>
<section id="controls">
<h2>Controls</h2>
{controls}
<h3>The menu (right mouse button)</h3>
<p class="muted">As the program builds it, with the labels as GLUT shows them: its menu font
has Latin-1 letters only, so "ś", "ł" or "ą" lose their marks ("Wyjście" reads "Wyjscie").</p>
{menu}
</section>
<section id="calls">
<h2>The calls of one frame</h2>
<p>The {count} OpenGL calls of the last frame of the session above, from its first call to
its buffer swap, as apitrace recorded them; runs of the same call are folded into one line
with their count. To trace it yourself:</p>
<pre class="command">{trace_command}</pre>
<div class="calls">
{calls}
</div>
</section>
<section id="source">
<h2>The source: <code>{relative_source}</code></h2>
{source}
</section>
</main>""".format(
            subsystem=html.escape(SUBSYSTEMS[source.parent.name]), number=position + 1,
            total=len(lessons), program=program, one_liner=prose(one_liners[program]),
            steps=steps_html(steps, window),
            try_text=prose(try_text), description=description, controls=controls_html,
            menu=menu_part, count=len(calls), trace_command=html.escape(trace_command),
            calls=calls_html(folded), relative_source=html.escape(relative_source),
            source=source_html(source_text))
        (out / (program + ".html")).write_text(page(program + " \u2014 " + title, body, nav),
                                              encoding="utf-8")

    written = [p for p in programs if not (out / (p + ".html")).is_file()]
    if written:
        print("no page written for: " + " ".join(written), file=sys.stderr)
        return 1
    print("{}: index.html and {} program pages".format(out, len(lessons)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
