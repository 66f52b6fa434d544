// Transformations: the three basic modelview transformations on one wireframe object seen in
// perspective. The object is translated in the view plane by dragging, turned about the X and
// Y axes and scaled about its centre; the order of the calls in Display decides what each
// control means. The object is chosen from the "Obiekt" submenu.
//
// Keys: arrows turn the object by one degree, "+" and "-" scale it.
// Mouse: dragging with the left button moves the object with the pointer.

#include <GL/freeglut.h>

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

int aspect = FULL_WINDOW;
int object = FIRST_OBJECT; // the sphere
float scale = 1.0;
float rotatex = 0.0, rotatey = 0.0;
float translatex = 0.0, translatey = 0.0;
DragState drag = DRAG_IDLE;

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);

    // Read from the object outwards: turned about Y, then about X, scaled about its centre,
    // shifted in the view plane, and last moved into the middle of the depth range. The shift
    // is thus in eye space, whatever the scale and the rotation.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -60.0);
    glTranslatef(translatex, translatey, 0.0);
    glScalef(scale, scale, scale);
    glRotatef(rotatex, 1.0, 0.0, 0.0);
    glRotatef(rotatey, 0.0, 1.0, 0.0);

    glColor3f(0.0, 0.0, 0.0);
    DrawObject(wire_objects, FIRST_OBJECT, object);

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
    glutInitWindowSize(400, 400);
    CreateWindowUtf8("Przekształcenia");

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
