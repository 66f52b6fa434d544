// Wireframe edges: the outline of a solid drawn with the stencil buffer. The object is drawn
// four times into the stencil buffer only, each time through a viewport moved by a pixel to
// the left, right, down and up, which marks its silhouette grown by about a pixel all round;
// drawn once more in place with stencil 0, it leaves a rim of stencil 1 just outside its true
// silhouette, hole included, and a rectangle over the whole window drawn where the stencil is
// 1 paints that rim yellow. The menu chooses a red torus or a green cube, and whether to show
// the lit object, its outline, or both.
//
// Mouse: dragging with the left button turns the object, 500 degrees for a drag across the
// whole window.

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>

#include "common/glut_text.h"
#include "common/named_colours.h"
#include "common/view.h"

namespace {

// Menu identifiers: the two objects, the three drawing modes, then the exit entry.
enum { TORUS, CUBE, OBJECT_ONLY, OUTLINE_ONLY, OBJECT_AND_OUTLINE, EXIT };

const double DRAG_FACTOR = 500.0; // degrees per window width or height

GLuint torus_list = 0, cube_list = 0;
GLuint object_list = 0;
int draw_mode = OBJECT_AND_OUTLINE;
float rotatex = 0.0, rotatey = 0.0;
DragState drag = DRAG_IDLE;

// The rim round the object's silhouette, in yellow, with the colour buffer left untouched
// everywhere else.
void DrawOutline()
{
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);

    // Every fragment of the object, seen or hidden, unlit, writes stencil 1 and no colour.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);

    // Four copies through viewports that move the picture's origin by a pixel left, right,
    // down and up; each also changes the viewport's width or height by a pixel, so a copy lies
    // a pixel off at one edge of the window and two at the other. The sizes are held at zero
    // or more, which only a window without width or height would need.
    glViewport(-1, 0, std::max(width - 1, 0), height);
    glCallList(object_list);
    glViewport(1, 0, width + 1, height);
    glCallList(object_list);
    glViewport(0, -1, width, std::max(height - 1, 0));
    glCallList(object_list);
    glViewport(0, 1, width, height + 1);
    glCallList(object_list);

    // The object in place clears its own area back to 0, leaving the rim.
    glViewport(0, 0, width, height);
    glStencilFunc(GL_ALWAYS, 0, 0);
    glCallList(object_list);

    // The rim in yellow: the whole window, −5..5 under the projection, where the stencil is 1.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 1, 1);
    glPushMatrix();
    glLoadIdentity();
    glColor3fv(named_colours[Yellow]);
    glRecti(-5, -5, 5, 5);
    glPopMatrix();

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glDisable(GL_STENCIL_TEST);
}

void Display()
{
    glClearColor(0.0, 0.0, 1.0, 1.0);
    // Drawing the object alone needs no stencil contents, so the stencil buffer is left as it
    // is then.
    if (draw_mode == OBJECT_ONLY) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(rotatex, 1.0, 0.0, 0.0);
    glRotatef(rotatey, 0.0, 1.0, 0.0);

    // Light 0 at its defaults; the object's colour is its ambient and diffuse reflectance.
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_DEPTH_TEST);

    switch (draw_mode) {
    case OBJECT_ONLY:
        glCallList(object_list);
        break;
    case OUTLINE_ONLY:
        DrawOutline();
        break;
    case OBJECT_AND_OUTLINE:
        // The lit object covers exactly the area left at stencil 0; the rim stays yellow.
        DrawOutline();
        glCallList(object_list);
        break;
    }

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-5.0, 5.0, -5.0, 5.0, -5.0, 5.0);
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
    case TORUS:
        object_list = torus_list;
        Display();
        break;
    case CUBE:
        object_list = cube_list;
        Display();
        break;
    case OBJECT_ONLY:
    case OUTLINE_ONLY:
    case OBJECT_AND_OUTLINE:
        draw_mode = value;
        Display();
        break;
    case EXIT:
        exit(0);
    }
}

void BuildDisplayLists()
{
    torus_list = glGenLists(1);
    glNewList(torus_list, GL_COMPILE);
    glColor4fv(named_colours[Red]);
    glutSolidTorus(1.0, 2.0, 20, 20);
    glEndList();

    cube_list = glGenLists(1);
    glNewList(cube_list, GL_COMPILE);
    glColor4fv(named_colours[Green]);
    glutSolidCube(4.0);
    glEndList();

    object_list = torus_list;
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Krawędzie");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);

    const int object_menu = glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Torus").bytes, TORUS);
    glutAddMenuEntry(GlutText("Sześcian").bytes, CUBE);

    const int mode_menu = glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Tylko obiekt").bytes, OBJECT_ONLY);
    glutAddMenuEntry(GlutText("Tylko krawędzie szkieletowe").bytes, OUTLINE_ONLY);
    glutAddMenuEntry(GlutText("Obiekt i krawędzie szkieletowe").bytes, OBJECT_AND_OUTLINE);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Obiekt").bytes, object_menu);
    glutAddSubMenu(GlutText("Tryb rysowania").bytes, mode_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    BuildDisplayLists();

    glutMainLoop();
    return 0;
}
