// Clipping: the two ways of cutting part of a picture away. The scissor test keeps drawing
// inside a window rectangle 50 pixels in from the edges, whatever is drawn; user clip planes
// cut the object itself, in its own coordinates. The wireframe object is drawn twice, in blue
// with the plane x >= 0 and in red with the plane x <= 0, so it shows split into two halves
// that turn with it. The object is chosen from the "Obiekt" submenu.
//
// Keys: arrows turn the object by one degree, "+" and "-" scale it.
// Mouse: dragging with the left button moves the object with the pointer.

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>

#include "common/glut_text.h"
#include "common/object_menu.h"
#include "common/view.h"

namespace {

// Menu identifiers: the two aspect modes, the nine objects, then the exit entry.
enum {
    FULL_WINDOW,
    ASPECT_1_1,
    FIRST_OBJECT,
    EXIT = FIRST_OBJECT + OBJECT_COUNT,
};

const double SCALE_STEP = 0.1;
const double ROTATE_STEP = 1.0;  // degrees
const double DRAG_FACTOR = 22.0; // scene units for a drag across the whole window

const int SCISSOR_MARGIN = 50; // pixels

// Plane equations (a, b, c, d): a point is kept where a x + b y + c z + d >= 0.
const GLdouble RIGHT_HALF[4] = {1.0, 0.0, 0.0, 0.0}; // x >= 0
const GLdouble LEFT_HALF[4] = {-1.0, 0.0, 0.0, 0.0}; // x <= 0

int aspect = FULL_WINDOW;
int object = FIRST_OBJECT; // the sphere
float scale = 1.0;
float rotatex = 0.0, rotatey = 0.0;
float translatex = 0.0, translatey = 0.0;
DragState drag = DRAG_IDLE;

void Display()
{
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);

    // glClear obeys the scissor test, so the test is off while the whole window is cleared:
    // the margin around the box stays white, also where a larger window has just uncovered it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);

    // The box 50 pixels inside the window's edges. A window narrower or lower than twice the
    // margin leaves no box at all (OpenGL would reject a negative size).
    glScissor(SCISSOR_MARGIN, SCISSOR_MARGIN, std::max(width - 2 * SCISSOR_MARGIN, 0),
              std::max(height - 2 * SCISSOR_MARGIN, 0));
    glEnable(GL_SCISSOR_TEST);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -60.0);
    glTranslatef(translatex, translatey, 0.0);
    glScalef(scale, scale, scale);
    glRotatef(rotatex, 1.0, 0.0, 0.0);
    glRotatef(rotatey, 0.0, 1.0, 0.0);

    // OpenGL takes the planes through the modelview matrix current here, so they are fixed
    // in the object's coordinates and turn with it.
    glClipPlane(GL_CLIP_PLANE0, RIGHT_HALF);
    glClipPlane(GL_CLIP_PLANE1, LEFT_HALF);

    // Pass 0: the half x >= 0 in blue; pass 1: the half x <= 0 in red. A point on the plane
    // x = 0 belongs to both.
    for (int i = 0; i < 2; ++i) {
        glColor3f(i, 0.0, 1 - i);
        glEnable(GL_CLIP_PLANE0 + i);
        glDisable(GL_CLIP_PLANE1 - i);
        DrawObject(wire_objects, FIRST_OBJECT, object);
    }

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // A frustum 20 units wide at its near plane, 50 units from the eye, and 70 deep; in the 1:1
    // mode a window of zero width or height gets no projection call.
    ViewVolume volume;
    if (AspectVolume(aspect == ASPECT_1_1, 10.0, width, height, &volume))
        glFrustum(volume.left, volume.right, volume.bottom, volume.top, 50.0, 70.0);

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

void SpecialKeys(int key, int, int)
{
    ArrowRotate(key, ROTATE_STEP, &rotatex, &rotatey);
    Reproject(Reshape);
}

void MouseButton(int button, int state, int x, int y)
{
    TrackLeftButton(&drag, button, state, x, y);
}

void MouseMotion(int x, int y)
{
    if (DragPan(&drag, x, y, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT), DRAG_FACTOR,
                &translatex, &translatey))
        glutPostRedisplay();
}

void Menu(int value)
{
    if (value == FULL_WINDOW || value == ASPECT_1_1) {
        aspect = value;
        Reproject(Reshape);
    } else if (value >= FIRST_OBJECT && value < FIRST_OBJECT + OBJECT_COUNT) {
        object = value;
        Display();
    } else if (value == EXIT) {
        exit(0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Okrawanie i obcinanie");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutKeyboardFunc(Keyboard);
    glutSpecialFunc(SpecialKeys);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);

    const int aspect_menu = glutCreateMenu(Menu);
    AddAspectEntries(FULL_WINDOW, ASPECT_1_1);

    const int object_menu = glutCreateMenu(Menu);
    AddObjectEntries(wire_objects, FIRST_OBJECT);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Aspekt obrazu").bytes, aspect_menu);
    glutAddSubMenu(GlutText("Obiekt").bytes, object_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutMainLoop();
    return 0;
}
