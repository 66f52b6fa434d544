// OpenGL information: what the OpenGL and GLU implementations report about themselves,
// vendor, renderer, version and extensions, as text in the window. The extension lists are
// wrapped to the window's width and reflow whenever the window is resized.

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "common/glut_text.h"
#include "common/text_overlay.h"
#include "fundamentals/wrapped_list.h"

namespace {

// Menu identifiers.
enum { EXIT };

const int LINE_PITCH = 16;

// A string from glGetString or gluGetString, or "" if there is none.
const char *Text(const GLubyte *string)
{
    return string != nullptr ? reinterpret_cast<const char *>(string) : "";
}

// Draws `line` at the left edge on baseline *y and moves *y down to the next line.
void DrawLine(const char *line, int *y)
{
    DrawString(0, *y, line);
    *y -= LINE_PITCH;
}

void DrawLabelled(const char *label, const GLubyte *value, int *y)
{
    char line[2048];
    std::snprintf(line, sizeof line, "%s%s", label, Text(value));
    DrawLine(line, y);
}

void DrawWrappedList(const char *heading, const GLubyte *list, int width, int *y)
{
    WrapList(heading, Text(list), width, [y](const char *line) { DrawLine(line, y); });
}

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0.0, 0.0, 0.0);

    int y = glutGet(GLUT_WINDOW_HEIGHT) - 15;
    const int width = glutGet(GLUT_WINDOW_WIDTH);

    DrawLabelled("GL_VENDOR: ", glGetString(GL_VENDOR), &y);
    DrawLabelled("GL_RENDERER: ", glGetString(GL_RENDERER), &y);
    DrawLabelled("GL_VERSION: ", glGetString(GL_VERSION), &y);
    DrawWrappedList("GL_EXTENSIONS: ", glGetString(GL_EXTENSIONS), width, &y);
    DrawLabelled("GLU_VERSION: ", gluGetString(GLU_VERSION), &y);
    DrawWrappedList("GLU_EXTENSIONS: ", gluGetString(GLU_EXTENSIONS), width, &y);

    glFlush();
    glutSwapBuffers();
}

// Object coordinates are window pixels: gluOrtho2D over the window and an identity modelview
// matrix, which is never changed. A window with no width or height shows nothing, and a
// volume of no width or height is an error to OpenGL: the projection then stays the identity.
void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (width > 0 && height > 0)
        gluOrtho2D(0, width, 0, height);
    Display();
}

void Menu(int value)
{
    switch (value) {
    case EXIT:
        exit(0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(600, 600);
    CreateWindowUtf8("Wersja OpenGL");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);

    glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutMainLoop();
    return 0;
}
