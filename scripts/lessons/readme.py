"""The README's tables, written from the catalogue between their marker lines:
  <!-- NAME begins ... -->
  ...
  <!-- NAME ends -->
"programs", the programs and what each shows, and "gallery", each program's picture and what
to try in it."""

import re

import jinja2

from .render import TEMPLATES

TABLES = ("programs", "gallery")


def environment():
    return jinja2.Environment(loader=jinja2.FileSystemLoader(TEMPLATES), autoescape=False,
                              undefined=jinja2.StrictUndefined, trim_blocks=True,
                              lstrip_blocks=True, keep_trailing_newline=True)


def write_tables(text, course):
    """The README's text with its tables written anew. Raises ValueError where a table's
    markers are missing."""
    templates = environment()
    for name in TABLES:
        table = templates.get_template("readme_{}.md".format(name)).render(lessons=course.lessons)
        pattern = re.compile(r"(^<!-- {0} begins[^\n]*-->\n).*?(^<!-- {0} ends -->$)".format(name),
                             re.M | re.S)
        if not pattern.search(text):
            raise ValueError("the README has no markers for its {} table".format(name))
        text = pattern.sub(lambda m: m.group(1) + table + m.group(2), text, count=1)
    return text
