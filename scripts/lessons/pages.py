"""The lesson pages: gathered for every lesson and checked before anything is written, rendered
from the templates, and written into a new folder that replaces the old site only when every
page is done.

Where each part of a lesson's page comes from:
  its texts                    the catalogue (docs/lessons.toml): the summary, what it
                               shows, its controls, what to try
  the picture and its session  docs/gallery/PROGRAM.png and .session
  the picture after each step  the program's run under the scripted session
  the menu tree, callbacks     that run's report
  the calls of one frame       the program's run under apitrace (scripts/trace)
  the source                   the program's .cpp, highlighted by Pygments
"""

import json
import shutil
from dataclasses import dataclass
from pathlib import Path

from . import catalogue, report, runs, steps
from .calls import fold, parse_calls
from .render import page_environment, source_html


@dataclass
class LessonPage:
    lesson: catalogue.Lesson
    source_text: str
    report: report.Report
    steps: list  # (Step, picture file name)
    calls: list  # folded
    call_count: int
    trace_command: str
    step_pictures: list  # (run's picture path, file name in the site)


def gather(root, build, work):
    """A page record for each lesson of the build and the problems found on the way."""
    course = catalogue.read_catalogue(root)
    built = (Path(build) / "programs.txt").read_text().split()
    problems = catalogue.missing_texts(course) + compare_programs(course.lessons, built)
    lessons = [lesson for lesson in course.lessons if lesson.program in built]
    problems += [problem for lesson in lessons for problem in missing_files(root, lesson)]
    if problems:
        return course, [], problems
    lesson_runs = runs.run_lessons(root, build, lessons, work)
    pages = []
    for lesson in lessons:
        run = lesson_runs[lesson.program]
        problems += ["{}: {}".format(lesson.program, p) for p in run.problems]
        if not run.problems:
            pages.append(lesson_page(root, lesson, run))
    problems += ["{}: the session reported: {}".format(page.lesson.program, "; ".join(
        page.report.errors)) for page in pages if page.report.errors]
    return course, pages, problems


def compare_programs(lessons, built):
    listed = [lesson.program for lesson in lessons]
    return (["{}: built, but not in the catalogue".format(p) for p in built if p not in listed]
            + ["{}: in the catalogue, but not built".format(p) for p in listed if p not in built])


def missing_files(root, lesson):
    return ["{}: no page without its {} ({})".format(lesson.program, what, path)
            for what, path in (("source", lesson.source), ("session", lesson.session),
                               ("gallery picture", lesson.picture))
            if not (root / path).is_file()]


def lesson_page(root, lesson, run):
    source_text = (root / lesson.source).read_text(encoding="utf-8")
    lines = catalogue.session_lines(root, lesson)
    names = ["steps/{}-{}.png".format(lesson.program, n + 1) for n in range(len(run.pictures))]
    shown = [step for _, step in steps.shown_steps(lines)]
    calls = parse_calls(run.calls)
    trace_command = " ".join(["bash scripts/trace", lesson.program]
                             + ["'{}'".format(line) for line in steps.trace_script(lines)])
    return LessonPage(lesson, source_text, report.parse_report(run.report),
                      list(zip(shown, names)), fold(calls), len(calls), trace_command,
                      list(zip(run.pictures, names)))


# Where each language's pages stand in the site: the learners' own at its top.
FOLDERS = {"pl": "", "en": "en/"}
LANGUAGE_NAMES = {"pl": "Po polsku", "en": "In English"}


def render(root, course, pages):
    """Every file of the site as {relative path: text}."""
    files = {}
    for language in catalogue.LANGUAGES:
        files.update(render_language(course, pages, language))
    files["style.css"] = page_environment("en").get_template("style.css").render()
    return files


def counterparts(language, name):
    """The same page in the other languages: (language, its name for itself, link)."""
    up = "../" * FOLDERS[language].count("/")
    return [(other, LANGUAGE_NAMES[other], up + FOLDERS[other] + name)
            for other in catalogue.LANGUAGES if other != language]


def render_language(course, pages, language):
    environment = page_environment(language)
    folder = FOLDERS[language]
    lessons = [page.lesson for page in pages]
    common = dict(course=course, lessons=lessons, language=language,
                  up="../" * folder.count("/"), software_folder=ZIP_FOLDERS["software"])
    files = {folder + "index.html": environment.get_template("index.html").render(
        common, sections=catalogue.sections(lessons),
        counterparts=counterparts(language, "index.html"))}
    for position, page in enumerate(pages):
        name = page.lesson.program + ".html"
        files[folder + name] = environment.get_template("lesson.html").render(
            common, page=page, source=source_html(page.source_text),
            counterparts=counterparts(language, name),
            previous=pages[position - 1].lesson if position > 0 else None,
            next=pages[position + 1].lesson if position + 1 < len(pages) else None)
    return files


# The zip's texts for the learner, one a language, and where in the zip they point: its
# folders of the lesson pages, the sources and the programs beside Mesa's software OpenGL, as
# the build names them for the zip and the programs' messages.
README_NAMES = {"pl": "README.txt", "en": "README-en.txt"}
ZIP_FOLDERS = json.loads(
    (Path(__file__).resolve().parents[2] / "windows" / "zip_folders.json").read_text())


def menu_summary(page):
    """The menu on the right button as GLUT shows it, on one line: its entries, with a
    submenu's entries in brackets after its label."""
    def entries(menu_id, seen):
        out = []
        for entry in page.report.menus.get(menu_id, []):
            if entry.submenu and entry.value not in seen:
                out.append("{} ({})".format(entry.label, entries(entry.value, seen + (menu_id,))))
            else:
                out.append(entry.label)
        return ", ".join(out)
    menu = page.report.right_menu
    return entries(menu, ()) if menu is not None else ""


def windows_path(*parts):
    return "\\".join(part.strip("/").replace("/", "\\") for part in parts if part.strip("/"))


def render_readmes(course, pages):
    """The zip's README files, {name: bytes}: Windows' line ends and a byte-order mark, so
    that every Notepad shows the Polish letters."""
    texts = {}
    for language in catalogue.LANGUAGES:
        environment = page_environment(language)
        text = environment.get_template("readme.txt").render(
            course=course, pages=pages, top_menu=menu_summary,
            lessons_folder=windows_path(ZIP_FOLDERS["lessons"], FOLDERS[language]),
            sources_folder=ZIP_FOLDERS["sources"], software_folder=ZIP_FOLDERS["software"])
        texts[README_NAMES[language]] = ("\ufeff" + text.replace("\n", "\r\n")).encode("utf-8")
    return texts


def write_readmes(folder, texts):
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in texts.items():
        (folder / name).write_bytes(data)


def write(root, out, files, pages):
    """Writes the site into a new folder beside `out`, then puts it in the old one's place."""
    out = Path(out)
    new, old = out.with_name(out.name + ".new"), out.with_name(out.name + ".old")
    for folder in (new, old):
        shutil.rmtree(folder, ignore_errors=True)
    for relative, text in files.items():
        (new / relative).parent.mkdir(parents=True, exist_ok=True)
        (new / relative).write_text(text, encoding="utf-8")
    for page in pages:
        copy(root / page.lesson.picture, new / "gallery" / page.lesson.picture.name)
        for picture, name in page.step_pictures:
            copy(picture, new / name)
    if out.exists():
        out.rename(old)
    new.rename(out)
    shutil.rmtree(old, ignore_errors=True)


def copy(source, target):
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(source, target)


def build_site(root, build, work, out, readme_folder=None):
    """Returns the problems that kept the site from being written; none when it was. With a
    `readme_folder`, the Windows zip's README files are written there too."""
    course, pages, problems = gather(root, build, work)
    if problems:
        return problems
    write(root, out, render(root, course, pages), pages)
    if readme_folder:
        write_readmes(readme_folder, render_readmes(course, pages))
    return []
