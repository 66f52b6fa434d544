// Square: the bare GLUT skeleton. One red square given straight in normalised device
// coordinates: with the projection and modelview matrices left at identity, the clip volume
// is -1..1 on every axis, so the square (0..1, 0..1) fills the upper-right quarter.

#include <GL/freeglut.h>

#include <cstdlib>

#include "common/glut_text.h"

namespace {

// Menu identifiers.
enum { EXIT };

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);

    glColor3f(1.0, 0.0, 0.0);

    // No matrix is touched: both matrices stay at OpenGL's initial identity.
    glBegin(GL_POLYGON);
    glVertex3f(0.0, 0.0, 0.0);
    glVertex3f(0.0, 1.0, 0.0);
    glVertex3f(1.0, 1.0, 0.0);
    glVertex3f(1.0, 0.0, 0.0);
    glEnd();

    glFlush();
    glutSwapBuffers();
}

// No glViewport here: the viewport keeps the extent it got when the context was first made
// current, so the square keeps its size and place in pixels when the window grows.
void Reshape(int, int)
{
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
    glutInitWindowSize(400, 400);
    CreateWindowUtf8("Kwadrat 1");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);

    glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutMainLoop();
    return 0;
}
