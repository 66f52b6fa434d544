// Depth buffer: two uses of the depth buffer beyond hiding surfaces. A square just in front of
// the red cube's front face is drawn into the depth buffer only, with colour writes switched
// off, so the cube's front face fails the depth test behind it and the inside of the cube
// shows through a square window: a yellow sphere turning without pause and the five inner
// walls, blue at the back, lime and green at the sides, cyan at the top and bottom. Both solids also get a black wireframe; polygon offset pushes
// their filled faces back so that the lines on them are drawn whole. The menu switches the
// cross-section square and the offset on and off.
//
// Keys: the arrows turn the cube by one degree.
// Mouse: dragging with the left button turns the cube.

#include <GL/freeglut.h>

#include <cstdlib>

#include "common/glut_text.h"
#include "common/named_colours.h"
#include "common/view.h"

namespace {

// Menu identifiers.
enum { SECTION_PLANE, POLYGON_OFFSET, EXIT };

const double ARROW_STEP = 1.0;    // degrees
const double DRAG_FACTOR = 120.0; // degrees per window width or height
const double ANGLE_STEP = 0.2;    // degrees the sphere turns on every frame
const GLfloat SCALE = 1.15f;

const GLdouble SPHERE_RADIUS = 0.5;
const GLint SPHERE_SLICES = 10;
const GLint SPHERE_STACKS = 10;
const GLdouble CUBE_SIZE = 2.0;

// The inner walls of the cube: back, left, top, right and bottom, each wound counter-clockwise
// as seen from inside the cube, so that with back faces culled a wall is drawn only while its
// inner side faces the viewer. There is no front wall.
struct Wall {
    NamedColour colour;
    GLfloat corners[4][3];
};

const Wall INNER_WALLS[] = {
    {Blue, {{-1.0, -1.0, -1.0}, {1.0, -1.0, -1.0}, {1.0, 1.0, -1.0}, {-1.0, 1.0, -1.0}}},
    {Lime, {{-1.0, 1.0, 1.0}, {-1.0, -1.0, 1.0}, {-1.0, -1.0, -1.0}, {-1.0, 1.0, -1.0}}},
    {Cyan, {{1.0, 1.0, 1.0}, {-1.0, 1.0, 1.0}, {-1.0, 1.0, -1.0}, {1.0, 1.0, -1.0}}},
    {Green, {{1.0, -1.0, 1.0}, {1.0, 1.0, 1.0}, {1.0, 1.0, -1.0}, {1.0, -1.0, -1.0}}},
    {Cyan, {{-1.0, -1.0, 1.0}, {1.0, -1.0, 1.0}, {1.0, -1.0, -1.0}, {-1.0, -1.0, -1.0}}},
};

// The cross-section square, just in front of the cube's front face at z = 1.
const GLfloat SECTION_Z = 1.001f;
const GLfloat SECTION_HALF = 0.6f;

bool section_plane = true;
bool polygon_offset = true;
float angle = 0.0;
float rotatex = 0.0, rotatey = 0.0;
DragState drag = DRAG_IDLE;

// Pushes the filled faces that follow back by one unit of depth slope and one of resolution,
// so that the wireframe drawn over them afterwards wins the depth test.
void BeginOffset()
{
    if (polygon_offset)
        glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0, 1.0);
}

void EndOffset()
{
    if (polygon_offset)
        glDisable(GL_POLYGON_OFFSET_FILL);
}

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -5.0);
    glRotatef(rotatex, 1.0, 0.0, 0.0);
    glRotatef(rotatey, 0.0, 1.0, 0.0);
    glScalef(SCALE, SCALE, SCALE);
    glEnable(GL_DEPTH_TEST);

    // The sphere, a little further round on every frame, whatever asked for the frame.
    glPushMatrix();
    angle = static_cast<float>(angle + ANGLE_STEP);
    glRotatef(angle, 1.0, 1.0, 0.0);
    glColor3fv(named_colours[Yellow]);
    BeginOffset();
    glutSolidSphere(SPHERE_RADIUS, SPHERE_SLICES, SPHERE_STACKS);
    glColor3fv(named_colours[Black]);
    glutWireSphere(SPHERE_RADIUS, SPHERE_SLICES, SPHERE_STACKS);
    EndOffset();
    glPopMatrix();

    glEnable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    for (const Wall &wall : INNER_WALLS) {
        glColor3fv(named_colours[wall.colour]);
        for (const GLfloat *corner : wall.corners)
            glVertex3fv(corner);
    }
    glEnd();
    glDisable(GL_CULL_FACE);

    // The square reaches the depth buffer only: with no colour buffer to draw into, its
    // fragments write nothing but their depth.
    if (section_plane) {
        glDrawBuffer(GL_NONE);
        glBegin(GL_QUADS);
        glVertex3f(-SECTION_HALF, -SECTION_HALF, SECTION_Z);
        glVertex3f(SECTION_HALF, -SECTION_HALF, SECTION_Z);
        glVertex3f(SECTION_HALF, SECTION_HALF, SECTION_Z);
        glVertex3f(-SECTION_HALF, SECTION_HALF, SECTION_Z);
        glEnd();
        glDrawBuffer(GL_BACK);
    }

    // Where the square lies in front, the cube's front face and its edges fail the depth test.
    glColor3fv(named_colours[Red]);
    BeginOffset();
    glutSolidCube(CUBE_SIZE);
    glColor3fv(named_colours[Black]);
    glutWireCube(CUBE_SIZE);
    EndOffset();

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-2.0, 2.0, -2.0, 2.0, 3.0, 7.0);
    Display();
}

void SpecialKeys(int key, int, int)
{
    if (ArrowRotate(key, ARROW_STEP, &rotatex, &rotatey))
        Reproject(Reshape);
    else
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
    case SECTION_PLANE:
        section_plane = !section_plane;
        Display();
        break;
    case POLYGON_OFFSET:
        polygon_offset = !polygon_offset;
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
    CreateWindowUtf8("Bufor Z");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutSpecialFunc(SpecialKeys);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);

    glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Płaszczyzna przekroju: rysowana/nierysowana").bytes, SECTION_PLANE);
    glutAddMenuEntry(GlutText("Przesunięcie wartości głębi: włącz/wyłącz").bytes, POLYGON_OFFSET);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutIdleFunc(Display);

    glutMainLoop();
    return 0;
}
