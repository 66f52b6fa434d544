"""A session's lines as steps a learner takes by hand, and the scripts derived from a session:
one that saves a picture after each such step, and one for the trace of its last frame."""

import re
from dataclasses import dataclass

# Lines that set the session up or look at the program, which a learner does not do.
SESSION_ONLY = {"pump", "capture", "save", "time", "props", "stencil"}

KEY_NAMES = {" ": "Space", "\r": "Enter", "\x1b": "Esc", "\b": "Backspace", "\t": "Tab",
             "\x7f": "Delete"}
SPECIAL_NAMES = {"LEFT": "\u2190", "UP": "\u2191", "RIGHT": "\u2192", "DOWN": "\u2193",
                 "PAGE_UP": "Page Up", "PAGE_DOWN": "Page Down", "HOME": "Home", "END": "End",
                 "INSERT": "Insert"}


@dataclass(frozen=True)
class Step:
    """One step of a session: its kind (the harness's command), what it takes, as text to show
    (a menu path's labels, a key's name, numbers), and how many times in a row it is taken."""
    kind: str
    values: tuple
    count: int
    line: str


def parse_step(line):
    """The step of a session line, or None for a line of the session's own."""
    count = 1
    match = re.match(r"^(.*\S)\s+\*\s+(\d+)$", line)
    if match:
        line, count = match.group(1), int(match.group(2))
    command, _, rest = line.partition(" ")
    if command in SESSION_ONLY:
        return None
    words = tuple(rest.split())
    if command == "menu":
        return Step("menu", tuple(label.strip() for label in rest.split(">")), count, line)
    if command == "key":
        key = rest if len(rest) == 1 else chr(int(rest, 0))
        return Step("key", (KEY_NAMES.get(key, key),), count, line)
    if command == "special":
        name = SPECIAL_NAMES.get(rest, rest.replace("_", " ").title())
        return Step("special", (name,), count, line)
    if command in ("idle", "timer", "redisplay") and len(words) == 1:
        return Step(command, (int(words[0]) * count,), 1, line)
    known = {"drag": 5, "resize": 2, "click": 3}
    if known.get(command) == len(words):
        return Step(command, words, count, line)
    return Step("other", (line,), count, line)


def shown_steps(lines):
    """The steps of a session that a learner takes, with their lines' indices."""
    steps = []
    for index, line in enumerate(lines):
        step = parse_step(line)
        if step is not None:
            steps.append((index, step))
    return steps


def picture_script(lines, picture_path):
    """The session with a picture saved after each step a learner takes, `picture_path(n)`
    for the n-th (from 0). Every frame is captured here, so that each picture is the one that
    step left; the session's own "capture" lines only spare a frame-rate period the read-backs."""
    out, shown = [], 0
    for line in lines:
        if line.split(" ", 1)[0] == "capture":
            continue
        out.append(line)
        if parse_step(line) is not None:
            out.append("save " + picture_path(shown))
            shown += 1
    return out


def trace_script(lines):
    """The session for the trace, which reads no pixels back (its "capture" lines are left out,
    so that none of the session's own calls reach the trace). Idle frames that the session
    draws with capture off only wait for a frame-rate period to end so that the picture shows
    a rate; the trace records every call of every frame, so it draws one of them: the state
    they leave is the same."""
    out, off = [], False
    for line in lines:
        if line in ("capture off", "capture on"):
            off = line == "capture off"
            continue
        out.append("idle 1" if off and re.match(r"^idle \d+$", line) else line)
    return out
