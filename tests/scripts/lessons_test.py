"""The pure pieces of the lesson tools: the reference page of a function's name, and the folding
of a frame's repeated calls."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))

from lessons.calls import Call, Run, fold, reference_url  # noqa: E402

GL = "https://registry.khronos.org/OpenGL-Refpages/gl2.1/xhtml/{}.xml"


class ReferenceUrl(unittest.TestCase):
    CASES = [
        ("glVertex3f", GL.format("glVertex")),
        ("glVertex3fv", GL.format("glVertex")),
        ("glColor4ub", GL.format("glColor")),
        ("glFogi", GL.format("glFog")),
        ("glFogfv", GL.format("glFog")),
        ("glRotatef", GL.format("glRotate")),
        ("glGetFloatv", GL.format("glGet")),
        ("glEnd", GL.format("glBegin")),
        ("glDisableClientState", GL.format("glEnableClientState")),
        ("glIsEnabled", GL.format("glIsEnabled")),
        ("glMap1f", GL.format("glMap1")),
        ("glEvalMesh1", GL.format("glEvalMesh")),
        ("glLoadTransposeMatrixfARB", GL.format("glLoadTransposeMatrix")),
        ("glBlendEquationEXT", GL.format("glBlendEquation")),
        ("gluPerspective", GL.format("gluPerspective")),
        ("gluTessEndPolygon", GL.format("gluTessBeginPolygon")),
        ("glXSwapBuffers", GL.format("glXSwapBuffers")),
        ("glutSolidTeapot", "https://freeglut.sourceforge.net/docs/api.php#glutSolidTeapot"),
    ]

    def test_each_name_links_to_its_page(self):
        for name, url in self.CASES:
            with self.subTest(name=name):
                self.assertEqual(reference_url(name), url)


def calls(*items):
    """Calls numbered from 1: each item "name" or ("name", "(arguments)")."""
    out = []
    for number, item in enumerate(items, 1):
        name, arguments = (item, "({})".format(number)) if isinstance(item, str) else item
        out.append(Call(number, name, arguments))
    return out


def shape(items):
    """A folded frame written short: a call by its name, a run as (count, alike, [shape])."""
    return [item.name if isinstance(item, Call) else (item.count, item.alike, shape(item.items))
            for item in items]


class Fold(unittest.TestCase):
    CASES = [
        ("eight calls of one function fold", calls(*["glVertex3f"] * 8),
         [(8, True, ["glVertex3f"])]),
        ("seven that differ stay apart", calls(*["glVertex3f"] * 7), ["glVertex3f"] * 7),
        ("two with the same arguments fold", calls(("glFogf", "(a)"), ("glFogf", "(a)")),
         [(2, True, ["glFogf"])]),
        ("a group of three, four times over twelve calls, folds",
         calls(*["glColor3f", "glNormal3f", "glVertex3f"] * 4),
         [(4, True, ["glColor3f", "glNormal3f", "glVertex3f"])]),
        ("three times over nine calls stays in full",
         calls(*["glColor3f", "glNormal3f", "glVertex3f"] * 3),
         ["glColor3f", "glNormal3f", "glVertex3f"] * 3),
        ("lines of text of different lengths fold loosely, not alike",
         calls(*[name for length in (9, 12, 10, 9, 11, 8)
                 for name in ["glRasterPos2i"] + ["glBitmap"] * length]),
         [(6, False, ["glRasterPos2i", (9, True, ["glBitmap"])])]),
        ("calls around a run stay", calls("glClear", *["glVertex2i"] * 10, "glFlush"),
         ["glClear", (10, True, ["glVertex2i"]), "glFlush"]),
    ]

    def test_cases(self):
        for name, frame, folded in self.CASES:
            with self.subTest(name):
                self.assertEqual(shape(fold(frame)), folded)

    def test_a_run_keeps_its_first_calls(self):
        run = fold(calls(*["glVertex3f"] * 8))[0]
        self.assertIsInstance(run, Run)
        self.assertEqual(run.items[0].number, 1)


if __name__ == "__main__":
    unittest.main()
