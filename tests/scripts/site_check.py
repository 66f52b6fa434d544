#!/usr/bin/python3
"""Checks the lesson pages in headless Chromium: every page stands in each language (Polish at
the top of the site, English in en/) with its `lang` right and a link to its counterpart that
resolves; every page loads with no console error, every image has loaded, every link to a local
file resolves (and an anchor in it exists), and each program's calls section holds the calls
that make its technique.
    site_check.py SITE_DIR PROGRAMS_FILE [--exe-folder DIR] [--screenshots DIR PAGE ...]
With --exe-folder (the unzipped Windows zip's top), each program's page must name the .exe
that runs it, and that file must be in DIR.
With --screenshots, also saves a full-page PNG of each PAGE ("index", "cube", ...), at a
desktop width and at a phone's."""

import argparse
import sys
import tempfile
from pathlib import Path
from urllib.parse import unquote, urlsplit

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# Calls that a program's frame must hold: the technique it teaches, in the state its gallery
# session leaves it.
TECHNIQUE_CALLS = {
    "square": ["glBegin", "glVertex3f", "glClear"],
    "cube": ["glOrtho", "glVertex3fv"],
    "gl_info": ["glRasterPos2i", "glBitmap"],
    "transformations": ["glTranslatef", "glRotatef", "glScalef", "glFrustum"],
    "modelling_stack": ["glPushMatrix", "glPopMatrix", "glTranslatef"],
    "transpose_matrix": ["glLoadTransposeMatrixf", "glMultTransposeMatrixf"],
    "global_ambient": ["glLightModelfv", "glColorMaterial", "glGetFloatv"],
    "normals_materials": ["glMaterialfv", "glNormal3fv"],
    "spotlight": ["glLightf", "glLightfv", "glGetLightfv"],
    "distance_fog": ["glFogf", "glFogfv", "glHint"],
    "volumetric_fog": ["glFogCoordPointer", "glFogi"],
    "blend_equation": ["glBlendEquation", "glLogicOp", "glReadPixels"],
    "transparency": ["glBlendFunc", "glDepthMask"],
    "fullscreen_antialiasing": ["glAccum", "glFrustum"],
    "motion_blur": ["glAccum"],
    "depth_buffer": ["glDrawBuffer", "glPolygonOffset"],
    "clipping": ["glScissor", "glClipPlane"],
    "wireframe_edges": ["glStencilFunc", "glStencilOp", "glViewport"],
    "halo_lines": ["glDepthFunc", "glLineWidth", "glColorMask"],
    "display_lists": ["glCallList"],
    "vertex_arrays": ["glDrawArrays", "glVertexPointer", "glColorPointer"],
    "indexed_vertex_arrays": ["glDrawRangeElements", "glNormalPointer", "glColorPointer"],
    "texture_1d": ["glTexParameteri", "glCallList"],
    "mipmaps_1d": ["glTexParameteri", "glCallList"],
    "polygon_tessellation": ["glBegin", "glVertex3dv"],
    "nurbs_curve": ["glMap1f", "glEvalMesh1", "glRenderMode", "glSelectBuffer"],
    "glut_fonts": ["glBitmap", "glRasterPos2i"],
    "bitmap_font": ["glBitmap", "glRasterPos2i"],
}

# Every image, link and stylesheet of the page, and the anchors it holds.
INSPECT = """
const images = [...document.images].map(i => [i.currentSrc || i.src, i.complete, i.naturalWidth]);
const links = [...document.querySelectorAll('a[href], link[href]')].map(a => a.href);
const ids = [...document.querySelectorAll('[id], a[name]')].map(e => e.id || e.name);
const calls = document.getElementById('calls');
const exes = [...document.querySelectorAll('code.exe')].map(e => e.textContent);
const alternates = [...document.querySelectorAll('link[rel=alternate][hreflang]')]
    .map(l => [l.hreflang, l.href]);
return {images, links, ids, exes, calls: calls ? calls.innerText : null,
        language: document.documentElement.lang, alternates};
"""


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", "--window-size=1280,900",
                 "--user-data-dir=" + tempfile.mkdtemp(prefix="site_check_chromium_")):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def local_path(url):
    parts = urlsplit(url)
    return Path(unquote(parts.path)), unquote(parts.fragment)


# Each language's folder in the site, and its counterparts'.
LANGUAGES = {"pl": "", "en": "en"}


def check_languages(site, page, language, seen, problems):
    """The page's `lang`, and its links to the same page in the other languages."""
    if seen["language"] != language:
        problems.append("{}: lang is {!r}, not {!r}".format(page, seen["language"], language))
    alternates = dict(seen["alternates"])
    for other, folder in LANGUAGES.items():
        if other == language:
            continue
        expected = (site / folder / page.name).resolve()
        if other not in alternates:
            problems.append("{}: no link to its {} counterpart".format(page, other))
        elif local_path(alternates[other])[0].resolve() != expected:
            problems.append("{}: links to {} as its {} counterpart, not to {}".format(
                page, alternates[other], other, expected))
        elif not expected.is_file():
            problems.append("{}: its {} counterpart {} is not there".format(page, other, expected))


def check_exe(page, program, seen, exe_folder, problems):
    """The page names its program's .exe, and the zip holds it."""
    name = program + ".exe"
    if name not in seen["exes"]:
        problems.append("{}: names no {} (it names {})".format(page, name, seen["exes"]))
    elif not (exe_folder / name).is_file():
        problems.append("{}: {} is not in {}".format(page, name, exe_folder))


def check_page(driver, site, page, program, problems, anchors, language, exe_folder=None):
    driver.get(page.as_uri())
    for entry in driver.get_log("browser"):
        if entry.get("level") == "SEVERE":
            problems.append("{}: console error: {}".format(page.name, entry.get("message")))
    seen = driver.execute_script(INSPECT)
    check_languages(site, page, language, seen, problems)
    if exe_folder is not None and program is not None:
        check_exe(page, program, seen, exe_folder, problems)
    anchors[page.resolve()] = set(seen["ids"])
    if not seen["images"] and program is not None:
        problems.append("{}: no picture".format(page.name))
    for src, complete, width in seen["images"]:
        if not complete or width <= 0:
            problems.append("{}: image not loaded: {}".format(page.name, src))
    pending = []
    for url in seen["links"]:
        if not url.startswith("file:"):
            continue
        target, fragment = local_path(url)
        if not target.is_file():
            problems.append("{}: broken link: {}".format(page.name, url))
        elif fragment:
            pending.append((page.name, target.resolve(), fragment))
    if program is not None:
        calls = seen["calls"]
        if calls is None:
            problems.append("{}: no calls section".format(page.name))
        else:
            for name in TECHNIQUE_CALLS.get(program, []):
                if name + "(" not in calls and name + " \u00d7" not in calls:
                    problems.append("{}: the calls of its frame lack {}".format(page.name, name))
    return pending


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("site", type=Path)
    arguments.add_argument("programs", type=Path)
    arguments.add_argument("--exe-folder", type=Path)
    arguments.add_argument("--screenshots", nargs="+", metavar=("DIR", "PAGE"))
    options = arguments.parse_args()
    site = options.site.resolve()
    programs = options.programs.read_text().split()

    problems = []
    missing_table = [p for p in programs if p not in TECHNIQUE_CALLS]
    if missing_table:
        problems.append("no technique calls listed for: " + " ".join(missing_table))
    driver = browser()
    try:
        anchors, pending = {}, []
        for language, folder in LANGUAGES.items():
            pages = [(site / folder / "index.html", None)]
            pages += [(site / folder / (p + ".html"), p) for p in programs]
            for page, program in pages:
                if not page.is_file():
                    problems.append("no page {}".format(page.relative_to(site)))
                    continue
                pending += check_page(driver, site, page, program, problems, anchors, language,
                                      options.exe_folder)
        for name, target, fragment in pending:
            if target in anchors and fragment not in anchors[target]:
                problems.append("{}: link to a missing anchor: {}#{}".format(name, target.name, fragment))
        if options.screenshots:
            folder = Path(options.screenshots[0])
            folder.mkdir(parents=True, exist_ok=True)
            for name in options.screenshots[1:]:
                for label, width in (("desktop", 1280), ("phone", 400)):
                    driver.set_window_size(width, 900)
                    driver.get((site / (name + ".html")).as_uri())
                    height = driver.execute_script("return document.documentElement.scrollHeight")
                    driver.set_window_size(width, min(height, 6000))
                    shot = folder / "{}-{}.png".format(name, label)
                    driver.save_screenshot(str(shot))
                    print(shot)
    finally:
        driver.quit()
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    print("{} pages checked in Chromium: passed".format((len(programs) + 1) * len(LANGUAGES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
