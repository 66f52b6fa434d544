// Modelling stack: a stepped pyramid of 92 unit wire cubes seen in perspective along its axis.
// Two block routines lay out a square of cubes by relative translations, each leaving the
// modelview matrix displaced; the pyramid routine brackets every use of them with
// glPushMatrix and glPopMatrix, so that each placement starts again from the same base.
//
// Keys: arrows turn the pyramid by one degree, "+" and "-" scale it.
// Mouse: dragging with the left button moves the pyramid; the mouse positions are unprojected
// onto the near plane through the matrices of the last frame, so the shift is measured in the
// scene's own units.

#include <GL/freeglut.h>

#include <cstdlib>

#include "common/glut_text.h"
#include "common/view.h"

namespace {

// Menu identifiers.
enum { FULL_WINDOW, ASPECT_1_1, EXIT };

const double SCALE_STEP = 0.1;
const double ROTATE_STEP = 1.0; // degrees

int aspect = FULL_WINDOW;
float scale = 1.0;
float rotatex = 0.0, rotatey = 0.0;
float translatex = 0.0, translatey = 0.0;
DragState drag = DRAG_IDLE;

// The relative steps between the cubes of the two blocks: the 3 x 3 block spirals out from
// its centre, the 2 x 2 block goes round from its upper-left cube.
const GLfloat SPIRAL_3X3[8][2] = {{1, 0}, {0, -1}, {-1, 0}, {-1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 0}};
const GLfloat ROUND_2X2[3][2] = {{1, 0}, {0, -1}, {-1, 0}};

// A cube at the current origin, then one after each relative step. The matrix is left at the
// last cube.
template <size_t STEPS> void WalkCubes(const GLfloat (&steps)[STEPS][2])
{
    glutWireCube(1.0);
    for (const GLfloat *step : steps) {
        glTranslatef(step[0], step[1], 0.0);
        glutWireCube(1.0);
    }
}

// A 3 x 3 square of cubes centred on the origin; leaves the matrix translated by (1, 1, 0).
void Block3x3()
{
    WalkCubes(SPIRAL_3X3);
}

// A 2 x 2 square of cubes with its upper-left cube at the origin; leaves the matrix translated
// by (0, -1, 0).
void Block2x2()
{
    WalkCubes(ROUND_2X2);
}

// One block at (x, y) from the current origin, with the matrix saved around it, so that the
// block's own displacement does not reach the next placement.
void Place(GLfloat x, GLfloat y, void (*block)())
{
    glPushMatrix();
    glTranslatef(x, y, 0.0);
    block();
    glPopMatrix();
}

// The six layers, base in the plane z = 0 and apex towards +Z; each layer above the base is
// lifted inside a bracket of its own. Leaves the matrix as it found it.
void DrawPyramid()
{
    // 6 x 6 from four 3 x 3 blocks.
    Place(1.5, 1.5, Block3x3);
    Place(1.5, -1.5, Block3x3);
    Place(-1.5, -1.5, Block3x3);
    Place(-1.5, 1.5, Block3x3);

    // 5 x 5 from two 3 x 3 and two 2 x 2 blocks; the two 3 x 3 blocks share the centre cube.
    glPushMatrix();
    glTranslatef(0.0, 0.0, 1.0);
    Place(1.0, 1.0, Block3x3);
    Place(1.0, -1.0, Block2x2);
    Place(-2.0, 2.0, Block2x2);
    Place(-1.0, -1.0, Block3x3);
    glPopMatrix();

    // 4 x 4 from four 2 x 2 blocks.
    glPushMatrix();
    glTranslatef(0.0, 0.0, 2.0);
    Place(0.5, -0.5, Block2x2);
    Place(0.5, 1.5, Block2x2);
    Place(-1.5, 1.5, Block2x2);
    Place(-1.5, -0.5, Block2x2);
    glPopMatrix();

    // 3 x 3.
    glPushMatrix();
    glTranslatef(0.0, 0.0, 3.0);
    Place(0.0, 0.0, Block3x3);
    glPopMatrix();

    // 2 x 2: lift and placement share one bracket.
    glPushMatrix();
    glTranslatef(0.0, 0.0, 4.0);
    glTranslatef(-0.5, 0.5, 0.0);
    Block2x2();
    glPopMatrix();

    // The apex.
    glPushMatrix();
    glTranslatef(0.0, 0.0, 5.0);
    glutWireCube(1.0);
    glPopMatrix();
}

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);

    // The shift comes before the scale and the rotations, so it acts in eye space.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -60.0);
    glTranslatef(translatex, translatey, 0.0);
    glScalef(scale, scale, scale);
    glRotatef(rotatex, 1.0, 0.0, 0.0);
    glRotatef(rotatey, 0.0, 1.0, 0.0);

    glColor3f(0.0, 0.0, 0.0);
    DrawPyramid();

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // A frustum 20 units wide at its near plane, 50 units from the eye, and 20 deep; in the 1:1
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
    if (drag.button_state != GLUT_DOWN)
        return;

    // The matrices the last frame left: the whole view transform, scale and rotation included.
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);

    // Both positions on the near plane (window depth 0), with y as GLUT counts it, from the
    // top; the vertical difference is taken the other way round to make up for that. A window
    // of zero width or height has no points to unproject, and the pyramid stays where it is.
    GLdouble old_x, old_y, old_z, new_x, new_y, new_z;
    if (viewport[2] > 0 && viewport[3] > 0 &&
        gluUnProject(drag.button_x, drag.button_y, 0.0, modelview, projection, viewport, &old_x,
                     &old_y, &old_z) == GL_TRUE &&
        gluUnProject(x, y, 0.0, modelview, projection, viewport, &new_x, &new_y, &new_z) ==
            GL_TRUE) {
        translatex = static_cast<float>(translatex + (new_x - old_x));
        translatey = static_cast<float>(translatey + (old_y - new_y));
    }

    drag.button_x = x;
    drag.button_y = y;
    glutPostRedisplay();
}

void Menu(int value)
{
    if (value == FULL_WINDOW || value == ASPECT_1_1) {
        aspect = value;
        Reproject(Reshape);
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
    CreateWindowUtf8("Stos modelowania");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutKeyboardFunc(Keyboard);
    glutSpecialFunc(SpecialKeys);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);

    const int aspect_menu = glutCreateMenu(Menu);
    AddAspectEntries(FULL_WINDOW, ASPECT_1_1);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Aspekt obrazu").bytes, aspect_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutMainLoop();
    return 0;
}
