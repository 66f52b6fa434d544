#!/usr/bin/python3
"""The Polish spelling of the lesson pages' visible prose: hunspell with Debian's Polish
dictionary and the project's short list of words it lacks (scripts/lessons/locale/pl/words.txt).
What is not prose is left out: code, key names, program names, the program's own labels (its
menu as GLUT shows it, without diacritics, and the labels the prose quotes „as they stand”),
the traced calls, the source, and OpenGL, GLU and GLUT names.
    spelling_check.py SITE_DIR
Prints each unknown word with the pages it stands on; fails if there is any."""

import re
import subprocess
import sys
import tempfile
from html.parser import HTMLParser
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
WORDS = ROOT / "scripts" / "lessons" / "locale" / "pl" / "words.txt"

# Elements whose text is not prose, by tag or by class.
SKIPPED_TAGS = {"code", "kbd", "pre", "script", "style", "title"}
SKIPPED_CLASSES = {"menu-label", "program", "calls", "source", "languages", "no"}
VOID_TAGS = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
             "track", "wbr"}
# Identifiers: OpenGL, GLU and GLUT names, program names, anything with a digit or "_".
IDENTIFIER = re.compile(r"^(gl|glu|glut|glX|GL|GLU|GLUT|WGL)[A-Z_]|[_0-9]")
WORD = re.compile(r"[^\W\d_]+(?:[-'][^\W\d_]+)*")
# A label of the program's, quoted as it stands: its words are the program's, not the prose's.
QUOTED = re.compile(r"„[^”]*”")


class Prose(HTMLParser):
    def __init__(self):
        super().__init__()
        self.skipping = []  # for each open element, whether its text is left out
        self.words = []

    def handle_starttag(self, tag, attributes):
        if tag in VOID_TAGS:
            return
        classes = set((dict(attributes).get("class") or "").split())
        inside = bool(self.skipping) and self.skipping[-1]
        self.skipping.append(inside or tag in SKIPPED_TAGS or bool(classes & SKIPPED_CLASSES))

    def handle_endtag(self, tag):
        if tag not in VOID_TAGS and self.skipping:
            self.skipping.pop()

    def handle_data(self, data):
        if self.skipping and self.skipping[-1]:
            return
        for token in QUOTED.sub(" ", data).split():
            if not IDENTIFIER.search(token):
                # A letter on its own is named, not spelt ("„ś” czy „ł”).
                self.words += [word for word in WORD.findall(token) if len(word) > 1]


def page_words(page):
    parser = Prose()
    parser.feed(page.read_text(encoding="utf-8"))
    return parser.words


def word_list():
    """The project's words, comments and blank lines left out."""
    lines = WORDS.read_text(encoding="utf-8").splitlines() if WORDS.is_file() else []
    return [line.strip() for line in lines if line.strip() and not line.startswith("#")]


def unknown(words):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".dic") as personal:
        personal.write("\n".join(word_list()) + "\n")
        personal.flush()
        done = subprocess.run(["hunspell", "-d", "pl_PL", "-p", personal.name, "-l"],
                              input="\n".join(words), capture_output=True, text=True,
                              encoding="utf-8", check=True)
    return set(done.stdout.split())


def main():
    site = Path(sys.argv[1])
    pages = sorted(site.glob("*.html"))
    if not pages:
        print("no Polish pages in {}".format(site), file=sys.stderr)
        return 1
    where = {}
    for page in pages:
        for word in page_words(page):
            where.setdefault(word, set()).add(page.name)
    wrong = sorted(unknown(list(where)))
    for word in wrong:
        # hunspell checks a hyphenated word's parts, and names the part it does not know.
        pages_of = set().union(*(where[w] for w in where if word in w.split("-") or w == word))
        print("{}: {}".format(word, ", ".join(sorted(pages_of)[:5])), file=sys.stderr)
    if wrong:
        print("{} words unknown to the Polish dictionary: mend them, or list them with a reason "
              "in {}".format(len(wrong), WORDS.relative_to(ROOT)), file=sys.stderr)
        return 1
    print("the Polish spelling of {} pages: passed ({} words)".format(len(pages), len(where)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
