// Cube: the twelve edges of a cube under a parallel projection, looking straight down the
// Z axis, so the front and back faces coincide and the picture is a square outline. The menu
// switches between stretching the view volume over the whole window and keeping its
// proportions.

#include <GL/freeglut.h>

#include <cstdlib>

#include "common/glut_text.h"
#include "common/view.h"

namespace {

// Menu identifiers.
enum { FULL_WINDOW, ASPECT_1_1, EXIT };

int aspect = FULL_WINDOW;

// The edges of the cube with corners at +-1, one pair of vertices per edge: first the face
// x = 1, then the face x = -1, then the four edges that join them.
const GLfloat CUBE_EDGES[24][3] = {
    {1.0, 1.0, 1.0},   {1.0, -1.0, 1.0},   {1.0, -1.0, 1.0},   {1.0, -1.0, -1.0}, {1.0, -1.0, -1.0},
    {1.0, 1.0, -1.0},  {1.0, 1.0, -1.0},   {1.0, 1.0, 1.0},    {-1.0, 1.0, 1.0},  {-1.0, -1.0, 1.0},
    {-1.0, -1.0, 1.0}, {-1.0, -1.0, -1.0}, {-1.0, -1.0, -1.0}, {-1.0, 1.0, -1.0}, {-1.0, 1.0, -1.0},
    {-1.0, 1.0, 1.0},  {1.0, 1.0, 1.0},    {-1.0, 1.0, 1.0},   {1.0, -1.0, 1.0},  {-1.0, -1.0, 1.0},
    {1.0, -1.0, -1.0}, {-1.0, -1.0, -1.0}, {1.0, 1.0, -1.0},   {-1.0, 1.0, -1.0},
};

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glColor3f(0.0, 0.0, 0.0);
    glBegin(GL_LINES);
    for (const GLfloat *vertex : CUBE_EDGES)
        glVertex3fv(vertex);
    glEnd();

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // A parallel projection of half-width 2; near -2 and far 2 put the clipping planes at
    // z = 2 and z = -2, so the whole cube lies inside. In the 1:1 mode a window of zero width
    // or height gets no projection call and the matrix stays the identity.
    ViewVolume volume;
    if (AspectVolume(aspect == ASPECT_1_1, 2.0, width, height, &volume))
        glOrtho(volume.left, volume.right, volume.bottom, volume.top, -2.0, 2.0);

    Display();
}

void Menu(int value)
{
    switch (value) {
    case FULL_WINDOW:
    case ASPECT_1_1:
        aspect = value;
        Reproject(Reshape);
        break;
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
    CreateWindowUtf8("Sześcian 1");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);

    // The aspect entries stand in the main menu itself, without a submenu.
    glutCreateMenu(Menu);
    AddAspectEntries(FULL_WINDOW, ASPECT_1_1);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutMainLoop();
    return 0;
}
