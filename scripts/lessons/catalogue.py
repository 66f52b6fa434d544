"""The lesson catalogue (docs/lessons.toml) and the gallery's sessions (docs/gallery/*.session):
every tool that needs a lesson's name, folder, texts or session reads them through here."""

import tomllib
from dataclasses import dataclass
from pathlib import Path

CATALOGUE = Path("docs") / "lessons.toml"
GALLERY = Path("docs") / "gallery"

# The languages of the course, the learners' first: every text stands in each of them.
LANGUAGES = ("pl", "en")


@dataclass(frozen=True)
class Course:
    title: dict  # language -> text
    intro: dict
    lessons: list


@dataclass(frozen=True)
class Subsystem:
    folder: str
    title: dict  # language -> text


@dataclass(frozen=True)
class Lesson:
    """A lesson's texts are {language: text}; the optional ones may be empty."""
    number: int  # its place in the course, from 1
    program: str
    subsystem: Subsystem
    summary: dict  # the one line it shows
    shows: dict  # what it shows, in paragraphs (see blocks.py)
    try_text: dict  # what to try in it
    keys: dict  # its own keys, optional
    mouse: dict  # what the mouse does, optional
    menu: dict  # what its menu offers, optional
    controls: dict  # a word on its controls where it has no keys or mouse, optional

    @property
    def source(self):
        """The program's source, relative to the project's root."""
        return Path(self.subsystem.folder) / (self.program + ".cpp")

    @property
    def session(self):
        """The session that draws its gallery picture, relative to the project's root."""
        return GALLERY / (self.program + ".session")

    @property
    def picture(self):
        return GALLERY / (self.program + ".png")


def read_catalogue(root):
    """The course, its lessons in their order. Raises ValueError, naming the record, where a
    record lacks a field or a program comes twice."""
    data = tomllib.loads((root / CATALOGUE).read_text(encoding="utf-8"))
    course = data.get("course", {})
    lessons, seen = [], set()
    for entry in data.get("subsystem", []):
        subsystem = Subsystem(entry["folder"], texts(entry, "title", entry["folder"]))
        for record in entry.get("lesson", []):
            program = record.get("program")
            if not program or program in seen:
                raise ValueError("{}: a lesson without a program, or one named twice: {}".format(
                    CATALOGUE, program))
            seen.add(program)
            lessons.append(Lesson(
                len(lessons) + 1, program, subsystem, texts(record, "summary", program),
                texts(record, "shows", program), texts(record, "try", program),
                *(optional_texts(record, field) for field in OPTIONAL)))
    return Course(texts(course, "title", "the course"), texts(course, "intro", "the course"),
                  lessons)


OPTIONAL = ("keys", "mouse", "menu", "controls")


def optional_texts(record, field):
    return dict(record.get(field, {}))


def texts(record, field, owner):
    """A field's texts by language, which must be there."""
    value = record.get(field, {})
    if not isinstance(value, dict) or not value:
        raise ValueError("{}: {} has no {}".format(CATALOGUE, owner, field))
    return dict(value)


def missing_texts(course):
    """Where a text of the catalogue lacks a language: a required field in any, an optional
    one given in some languages and not in others."""
    missing = []
    owners = [("the course", {"title": course.title, "intro": course.intro})]
    owners += [(lesson.subsystem.folder, {"title": lesson.subsystem.title})
               for lesson in course.lessons]
    owners += [(lesson.program, {"summary": lesson.summary, "shows": lesson.shows,
                                 "try": lesson.try_text, **{f: getattr(lesson, f) for f in OPTIONAL}})
               for lesson in course.lessons]
    for owner, fields in owners:
        for name, value in fields.items():
            lacking = [language for language in LANGUAGES if not value.get(language)]
            if lacking and (name not in OPTIONAL or len(lacking) < len(LANGUAGES)):
                missing.append("{}: {} has no {} text".format(owner, name, ", ".join(lacking)))
    return sorted(set(missing))


def session_lines(root, lesson):
    """The session's lines as the harness reads them: comments and blank lines left out."""
    lines = (root / lesson.session).read_text(encoding="utf-8").splitlines()
    return [line.strip() for line in lines if line.strip() and not line.strip().startswith("#")]


def sections(lessons):
    """The lessons grouped by subsystem, in their order: [(Subsystem, [Lesson])]."""
    groups = []
    for lesson in lessons:
        if not groups or groups[-1][0] != lesson.subsystem:
            groups.append((lesson.subsystem, []))
        groups[-1][1].append(lesson)
    return groups
