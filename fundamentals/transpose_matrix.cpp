// Transpose matrices: the modelview matrix loaded and multiplied with matrices written row by
// row, as one reads them on paper, through glLoadTransposeMatrixf and glMultTransposeMatrixf
// (core since OpenGL 1.3, before that the ARB_transpose_matrix extension). OpenGL itself
// keeps its matrices column by column.
//
// Keys: "+" and "-" change the scale on the matrix's diagonal.

#include <GL/freeglut.h>
#include <GL/glext.h>

#include <cstdlib>

#include "common/glut_text.h"
#include "common/startup_check.h"
#include "common/view.h"

namespace {

// Menu identifiers.
enum { EXIT };

const double SCALE_STEP = 0.01;

float scale = 1.0;

// Entry points fetched at start-up: the core functions or the extension's.
PFNGLLOADTRANSPOSEMATRIXFARBPROC glLoadTransposeMatrixf = nullptr;
PFNGLMULTTRANSPOSEMATRIXFARBPROC glMultTransposeMatrixf = nullptr;

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0, 0.0, 0.0);
    glMatrixMode(GL_MODELVIEW);

    // Row-major: element [row * 4 + column].
    const GLfloat identity[16] = {
        1.0, 0.0, 0.0, 0.0, //
        0.0, 1.0, 0.0, 0.0, //
        0.0, 0.0, 1.0, 0.0, //
        0.0, 0.0, 0.0, 1.0, //
    };
    glLoadTransposeMatrixf(identity);

    const GLfloat scaling[16] = {
        scale, 0.0,   0.0,   0.0, //
        0.0,   scale, 0.0,   0.0, //
        0.0,   0.0,   scale, 0.0, //
        0.0,   0.0,   0.0,   1.0, //
    };
    glMultTransposeMatrixf(scaling);

    glRectf(-0.5, -0.5, 0.5, 0.5);

    glFlush();
    glutSwapBuffers();
}

// No aspect mode: the square stretches with the window.
void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(-1.0, 1.0, -1.0, 1.0);
    Display();
}

void Keyboard(unsigned char key, int, int)
{
    if (key == '+')
        StepUp(&scale, SCALE_STEP);
    else if (key == '-')
        StepDown(&scale, SCALE_STEP);
    Reproject(Reshape);
}

void Menu(int value)
{
    switch (value) {
    case EXIT:
        exit(0);
    }
}

void ExtensionSetup()
{
    const int version = OpenGLVersion();
    const FeaturePath path = FeatureOffered(version, 13, {"GL_ARB_transpose_matrix"});
    FetchEntryPoint(&glLoadTransposeMatrixf, path, "glLoadTransposeMatrixf",
                    "glLoadTransposeMatrixfARB");
    FetchEntryPoint(&glMultTransposeMatrixf, path, "glMultTransposeMatrixf",
                    "glMultTransposeMatrixfARB");
    if (glLoadTransposeMatrixf == nullptr || glMultTransposeMatrixf == nullptr)
        StartupFailure({"Brak rozszerzenia ARB_transpose_matrix!"});
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("ARB_transpose_matrix");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutKeyboardFunc(Keyboard);

    glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    ExtensionSetup();

    glutMainLoop();
    return 0;
}
