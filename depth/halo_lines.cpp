// Haloed lines: the edges of a sphere drawn so that front and back can be told apart without
// hiding the back ones. Every edge is first drawn 9 pixels wide into the depth buffer only,
// which leaves a band of its own depth along it; the edges are then drawn 3 pixels wide with
// the depth test GL_LEQUAL, so a line shows where the depth buffer holds its own depth and is
// cut where the band of a nearer line lies over it, a gap of about 3 pixels on either side of
// every line in front. The menu also shows the sphere filled, and all its edges with no
// hidden-line removal at all.
//
// Mouse: dragging with the left button turns the sphere, 500 degrees for a drag across the
// whole window.

#include <GL/freeglut.h>

#include <cstdlib>

#include "common/glut_text.h"
#include "common/named_colours.h"
#include "common/view.h"

namespace {

// Menu identifiers: the three drawing modes, then the exit entry.
enum { FILLED, EDGES, HALO, EXIT };

const double DRAG_FACTOR = 500.0; // degrees per window width or height

const GLdouble SPHERE_RADIUS = 3.0;
const GLint SPHERE_SLICES = 15;
const GLint SPHERE_STACKS = 15;
const GLfloat LINE_WIDTH = 3.0;
const GLfloat HALO_WIDTH = 9.0;

int draw_mode = EDGES;
float rotatex = 0.0, rotatey = 0.0;
DragState drag = DRAG_IDLE;

void DrawSphere()
{
    glutSolidSphere(SPHERE_RADIUS, SPHERE_SLICES, SPHERE_STACKS);
}

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(rotatex, 1.0, 0.0, 0.0);
    glRotatef(rotatey, 0.0, 1.0, 0.0);
    glEnable(GL_DEPTH_TEST);
    glColor4fv(named_colours[Green]);

    switch (draw_mode) {
    case FILLED:
        DrawSphere();
        break;
    case EDGES:
        // Every edge, front and back, with nothing hidden.
        glDisable(GL_DEPTH_TEST);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glLineWidth(LINE_WIDTH);
        DrawSphere();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_DEPTH_TEST);
        break;
    case HALO:
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        // The halos: wide lines that reach the depth buffer only, each band at its line's depth.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glLineWidth(HALO_WIDTH);
        DrawSphere();
        // The lines: each passes over its own band and fails under the band of a nearer line.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glLineWidth(LINE_WIDTH);
        glDepthFunc(GL_LEQUAL);
        DrawSphere();
        glDepthFunc(GL_LESS);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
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
    case FILLED:
    case EDGES:
    case HALO:
        draw_mode = value;
        Display();
        break;
    case EXIT:
        exit(0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Linie z halo");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);

    const int mode_menu = glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Obiekt wypełniony").bytes, FILLED);
    glutAddMenuEntry(GlutText("Krawędzie obiektu").bytes, EDGES);
    glutAddMenuEntry(GlutText("Efekt halo").bytes, HALO);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Tryb rysowania").bytes, mode_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutMainLoop();
    return 0;
}
