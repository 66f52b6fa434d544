// Transparency: two opaque gold spheres and two translucent ruby spheres, set out as a cross
// and turned with the mouse. The opaque spheres are drawn first, writing the depth buffer. The
// translucent ones follow with alpha blending on and depth writes off: the depth test still
// hides what lies behind the gold, but a translucent surface does not hide the ones drawn
// after it. Each translucent sphere is drawn as its front faces and then its back faces, and
// of the two the farther one is drawn first, judged from the turn about the X axis.
//
// Mouse: dragging with the left button turns the spheres.

#include <GL/freeglut.h>

#include <cstdlib>

#include "blending/fold_degrees.h"
#include "common/glut_text.h"
#include "common/material_table.h"
#include "common/view.h"

namespace {

// Menu identifiers.
enum { FULL_WINDOW, ASPECT_1_1, EXIT };

const double DRAG_FACTOR = 120.0;

const GLdouble SPHERE_RADIUS = 0.8;
const GLint SPHERE_SLICES = 20;
const GLint SPHERE_STACKS = 20;
// Distance of each sphere's centre from the origin: the gold ones on the X axis, the ruby ones
// on the Y axis.
const GLfloat SPHERE_OFFSET = 1.2f;

int aspect = FULL_WINDOW;
DragState drag = DRAG_IDLE;
float rotatex = 0.0;
float rotatey = 0.0;
GLuint opaque_list = 0;
GLuint translucent_list = 0;

void DrawSphereAt(GLuint list, GLfloat x, GLfloat y)
{
    glPushMatrix();
    glTranslatef(x, y, 0.0);
    glCallList(list);
    glPopMatrix();
}

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Light 0 with its default parameters; the opaque spheres show only their front faces, so
    // one-sided lighting serves them.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0);

    glTranslatef(0.0, 0.0, -5.0);
    glRotatef(rotatex, 1.0, 0.0, 0.0);
    glRotatef(rotatey, 0.0, 1.0, 0.0);

    // Opaque first, with depth writes on.
    DrawSphereAt(opaque_list, SPHERE_OFFSET, 0.0);
    DrawSphereAt(opaque_list, -SPHERE_OFFSET, 0.0);

    // Translucent next: the back faces seen through the front ones are lit from their own side,
    // each surface is blended over what is already there, and the depth buffer keeps the
    // opaque spheres' depths only.
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);

    // Turning by a about X brings the upper sphere towards the viewer for a from 0 to 180 and
    // the lower one for a from 180 to 360; the two cover each other on the screen only around
    // 90 and 270 degrees. So the lower sphere goes first from 51 to 129 degrees, the upper one
    // otherwise.
    const int angle = FoldDegrees(rotatex);
    const GLfloat first_y = angle >= 51 && angle <= 129 ? -SPHERE_OFFSET : SPHERE_OFFSET;
    DrawSphereAt(translucent_list, 0.0, first_y);
    DrawSphereAt(translucent_list, 0.0, -first_y);

    glDepthMask(GL_TRUE);

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // In the 1:1 mode a window of zero width or height gets no projection call.
    ViewVolume volume;
    if (AspectVolume(aspect == ASPECT_1_1, 2.0, width, height, &volume))
        glFrustum(volume.left, volume.right, volume.bottom, volume.top, 3.0, 7.0);

    Display();
}

void MouseButton(int button, int state, int x, int y)
{
    TrackLeftButton(&drag, button, state, x, y);
}

void MouseMotion(int x, int y)
{
    if (DragRotate(&drag, x, y, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT),
                   DRAG_FACTOR, &rotatex, &rotatey))
        glutPostRedisplay();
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

// A gold sphere, and a ruby sphere drawn twice: with the back faces culled, which leaves its
// front half, then with the front faces culled, which leaves its back half.
void BuildDisplayLists()
{
    opaque_list = glGenLists(1);
    glNewList(opaque_list, GL_COMPILE);
    ApplyMaterial(GL_FRONT_AND_BACK, material_table[Gold]);
    glutSolidSphere(SPHERE_RADIUS, SPHERE_SLICES, SPHERE_STACKS);
    glEndList();

    translucent_list = glGenLists(1);
    glNewList(translucent_list, GL_COMPILE);
    ApplyMaterial(GL_FRONT_AND_BACK, material_table[Ruby]);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glutSolidSphere(SPHERE_RADIUS, SPHERE_SLICES, SPHERE_STACKS);
    glCullFace(GL_FRONT);
    glutSolidSphere(SPHERE_RADIUS, SPHERE_SLICES, SPHERE_STACKS);
    glDisable(GL_CULL_FACE);
    glEndList();
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Przezroczystość");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);

    const int aspect_menu = glutCreateMenu(Menu);
    AddAspectEntries(FULL_WINDOW, ASPECT_1_1);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Aspekt obrazu").bytes, aspect_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    BuildDisplayLists();

    glutMainLoop();
    return 0;
}
