"""Each lesson's program run headless for its page: once under the scripted session, saving a
picture after each step of its gallery session and reporting its menus, and once under apitrace
(scripts/trace) for the calls of its last frame. The caller provides the display and the
software renderer in the environment."""

import os
import subprocess
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path

from . import catalogue, steps


@dataclass
class Run:
    report: str = ""  # the session's report
    pictures: list = field(default_factory=list)  # one a step shown, in order
    calls: str = ""  # the last frame's calls as apitrace dumped them
    problems: list = field(default_factory=list)


def run_lessons(root, build, lessons, work):
    """Runs every lesson's program, two at a time (the machine's cores share the drawing)."""
    workers = max(1, min(4, os.cpu_count() or 1))
    with ThreadPoolExecutor(workers) as pool:
        runs = pool.map(lambda lesson: run_lesson(root, build, lesson, work), lessons)
        return dict(zip((lesson.program for lesson in lessons), runs))


def run_lesson(root, build, lesson, work):
    run = Run()
    folder = Path(work) / lesson.program
    folder.mkdir(parents=True, exist_ok=True)
    lines = catalogue.session_lines(root, lesson)
    run_pictures(build, lesson, lines, folder, run)
    run_trace(root, build, lesson, lines, folder, run)
    return run


def run_pictures(build, lesson, lines, folder, run):
    pictures = [folder / "step-{}.png".format(n) for n in range(len(steps.shown_steps(lines)))]
    script, report = folder / "pictures.script", folder / "report"
    script.write_text("\n".join(steps.picture_script(lines, lambda n: str(pictures[n]))) + "\n")
    environment = dict(os.environ, GLUT_SESSION_SCRIPT=str(script),
                       GLUT_SESSION_REPORT=str(report),
                       LD_PRELOAD=str(Path(build) / "tests" / "libglut_session.so"))
    done = subprocess.run([str(Path(build) / "bin" / lesson.program)], env=environment,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                          errors="replace", timeout=300)
    run.report = report.read_text(encoding="latin-1") if report.is_file() else ""
    run.pictures = pictures
    if done.returncode != 0:
        run.problems.append("its session ended with status {}: {}".format(
            done.returncode, done.stderr.strip()[-500:]))
    missing = [p.name for p in pictures if not p.is_file()]
    if missing:
        run.problems.append("no picture after a step: " + ", ".join(missing))


def run_trace(root, build, lesson, lines, folder, run):
    environment = dict(os.environ, BUILD=str(build), LESSONS_BUILT="1",
                       TRACE_FILE=str(folder / "frame.trace"))
    done = subprocess.run(["bash", str(Path(root) / "scripts" / "trace"), lesson.program]
                          + steps.trace_script(lines), env=environment, capture_output=True,
                          text=True, errors="replace", timeout=300)
    run.calls = done.stdout
    (folder / "frame.trace").unlink(missing_ok=True)
    if done.returncode != 0 or not run.calls.strip():
        run.problems.append("its session could not be traced: " + done.stderr.strip()[-500:])
