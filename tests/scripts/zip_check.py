#!/usr/bin/python3
"""The Windows zip as a learner unzips it: its README files, in Polish and in English, name each
program's .exe exactly once and no other, give the keys of every program that has keys, have
Windows' line ends and a byte-order mark, and name the zip's folders, which are there (the
programs again beside Mesa's DLLs in the software OpenGL's); its lesson pages work from the
unzipped folder (tests/scripts/site_check.py: both languages, every picture and link, each
page's .exe there).
    zip_check.py ZIP PROGRAMS_FILE"""

import re
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))

from lessons import catalogue  # noqa: E402
from lessons.pages import README_NAMES, ZIP_FOLDERS  # noqa: E402

KEY_HEADINGS = {"pl": "Klawisze:", "en": "Keys:"}


def check_readme(path, language, programs, keyed, problems):
    data = path.read_bytes()
    if not data.startswith(b"\xef\xbb\xbf"):
        problems.append("{}: no byte-order mark".format(path.name))
    if re.search(rb"(?<!\r)\n", data):
        problems.append("{}: a line that does not end in CR LF".format(path.name))
    text = data.decode("utf-8-sig")
    named = re.findall(r"\b([\w-]+)\.exe\b", text)
    for program in programs:
        if named.count(program) != 1:
            problems.append("{}: {}.exe named {} times".format(path.name, program,
                                                               named.count(program)))
    for other in sorted(set(named) - set(programs)):
        problems.append("{}: names {}.exe, which is no program".format(path.name, other))
    # A program's block runs from its .exe line to the next blank line.
    for program in keyed:
        block = re.search(r"^{}\.exe\r\n(.*?)\r\n\r\n".format(re.escape(program)), text, re.M | re.S)
        if not block or KEY_HEADINGS[language] not in block.group(1):
            problems.append("{}: no keys for {}".format(path.name, program))


# What the software OpenGL folder holds beside the programs: Mesa's DLLs.
SOFTWARE_OPENGL_DLLS = ("opengl32.dll", "libgallium_wgl.dll")


def check_folders(top, programs, problems):
    """The zip's folders are there, and each README names them; the software OpenGL folder
    holds every program beside Mesa's DLLs, and Mesa's licence is there."""
    for folder in ZIP_FOLDERS.values():
        if not (top / folder).is_dir():
            problems.append("no folder {} in the zip".format(folder))
        for name in README_NAMES.values():
            if (top / name).is_file() and folder not in (top / name).read_text("utf-8-sig"):
                problems.append("{} does not name the folder {}".format(name, folder))
    software = top / ZIP_FOLDERS["software"]
    for name in [program + ".exe" for program in programs] + list(SOFTWARE_OPENGL_DLLS):
        if not (software / name).is_file():
            problems.append("no {} in {}".format(name, ZIP_FOLDERS["software"]))
    if not (top / "licences" / "Mesa.txt").is_file():
        problems.append("no licence of Mesa in the zip")


def main():
    zip_path, programs_file = Path(sys.argv[1]), Path(sys.argv[2])
    programs = programs_file.read_text().split()
    keyed = [lesson.program for lesson in catalogue.read_catalogue(ROOT).lessons if lesson.keys]
    problems = []
    with tempfile.TemporaryDirectory(prefix="zip_check_") as unzipped:
        with zipfile.ZipFile(zip_path) as archive:
            archive.extractall(unzipped)
        top = next(Path(unzipped).iterdir())
        for language, name in README_NAMES.items():
            if not (top / name).is_file():
                problems.append("no {} in the zip".format(name))
            else:
                check_readme(top / name, language, programs, keyed, problems)
        check_folders(top, programs, problems)
        pages = subprocess.run(
            ["/usr/bin/python3", str(ROOT / "tests" / "scripts" / "site_check.py"),
             str(top / ZIP_FOLDERS["lessons"]), str(programs_file), "--exe-folder", str(top)])
        if pages.returncode != 0:
            problems.append("the unzipped lesson pages failed their check")
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    print("the zip's README files, folders and lesson pages: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
