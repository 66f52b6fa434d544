"""What a program's run under the scripted session reports (tests/harness/glut_session.cpp
writes it): its menus as it built them, the menu on each button, its first window size, the
GLUT callbacks it registered and any step the session could not take."""

from dataclasses import dataclass, field


@dataclass(frozen=True)
class MenuEntry:
    label: str  # as GLUT shows it, in its Latin-1 menu font
    value: int  # the identifier, or the submenu's id
    submenu: bool


@dataclass
class Report:
    menus: dict = field(default_factory=dict)  # id -> [MenuEntry]
    attached: dict = field(default_factory=dict)  # button -> menu id
    window: tuple = None  # (width, height) it asked for
    callbacks: list = field(default_factory=list)  # in registration order, each once
    errors: list = field(default_factory=list)  # what the session could not do

    @property
    def right_menu(self):
        """The id of the menu on the right button (GLUT's button 2), or None."""
        return self.attached.get(2)


def field_text(text):
    """A text field of the report. The harness writes C's escapes (\\\\ and \\xNN for the
    bytes outside printable ASCII), which Python's own codec reads; the bytes are Latin-1."""
    return text.encode("ascii").decode("unicode_escape")


def parse_report(text):
    report = Report()
    for line in text.splitlines():
        f = line.split("\t")
        if f[0] == "menu" and len(f) == 2:
            report.menus.setdefault(int(f[1]), [])
        elif f[0] in ("entry", "submenu") and len(f) == 4:
            report.menus.setdefault(int(f[1]), []).append(
                MenuEntry(field_text(f[2]), int(f[3]), f[0] == "submenu"))
        elif f[0] == "attach" and len(f) == 3:
            report.attached[int(f[2])] = int(f[1])
        elif f[0] == "callback" and len(f) == 2 and f[1] not in report.callbacks:
            report.callbacks.append(f[1])
        elif f[0] == "timer" and "timer" not in report.callbacks:
            report.callbacks.append("timer")
        elif f[0] == "init_window_size" and len(f) == 3:
            report.window = (int(f[1]), int(f[2]))
        elif f[0] == "harness_error":
            report.errors.append(field_text(f[1]) if len(f) > 1 else "?")
    return report
