"""The commands:
  site --build BUILD --out DIR [--readme DIR]
                                    runs every lesson's program and writes the lesson pages
                                    (and the Windows zip's README files)
  readme [--check] README           writes the README's tables of programs and of the gallery
                                    from the catalogue (with --check: fails where they differ)
  programs                          prints the programs of the catalogue, one a line, in order
"""

import argparse
import sys
import tempfile
from pathlib import Path

from . import catalogue, pages, readme

ROOT = Path(__file__).resolve().parents[2]


def site(options):
    with tempfile.TemporaryDirectory(prefix="lessons-site-") as work:
        problems = pages.build_site(ROOT, Path(options.build), work, Path(options.out),
                                    options.readme)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        print("no page written: the site in {} is as it was".format(options.out), file=sys.stderr)
        return 1
    print("{}: index.html and the lesson pages".format(options.out))
    return 0


def readme_tables(options):
    path = Path(options.readme)
    text = path.read_text(encoding="utf-8")
    written = readme.write_tables(text, catalogue.read_catalogue(ROOT))
    if options.check:
        if written != text:
            print("{}: its tables differ from the catalogue {}; bash scripts/gallery or "
                  "python3 -m lessons readme {} writes them".format(
                      path, catalogue.CATALOGUE, path), file=sys.stderr)
            return 1
        return 0
    path.write_text(written, encoding="utf-8")
    print("{}: tables written".format(path))
    return 0


def programs(options):
    for lesson in catalogue.read_catalogue(ROOT).lessons:
        print(lesson.program)
    return 0


def main():
    parser = argparse.ArgumentParser(prog="python3 -m lessons", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    command = commands.add_parser("site")
    command.add_argument("--build", required=True)
    command.add_argument("--out", required=True)
    command.add_argument("--readme")
    command.set_defaults(run=site)
    command = commands.add_parser("readme")
    command.add_argument("--check", action="store_true")
    command.add_argument("readme")
    command.set_defaults(run=readme_tables)
    commands.add_parser("programs").set_defaults(run=programs)
    options = parser.parse_args()
    try:
        return options.run(options)
    except (ValueError, OSError) as error:
        print(error, file=sys.stderr)
        return 1


sys.exit(main())
